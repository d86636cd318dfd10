// The current building's certificate project (made on first use), its variants, the default
// subtree of a new variant, and two text conversions with static buffers.
#pragma once

#include "mfc/cstring.h"

class CKalmProjektItem;

// The current building's certificate project; when it has none, the catalogues are loaded
// and one is made with its first variant. Null only while the host has no building.
CKalmProjektItem* GetProjektItem();

// Makes the current building's certificate project with one variant registered with the
// host, and answers it; a project that exists is answered as it is. Null while the host
// has no building.
CKalmProjektItem* CreateProjektItem();

class CKalmVariante;
class CProElement;

// The default subtree of a new variant: installation data with hot-water, ventilation and
// heating data, one registered line in each (in the variant's arrays), and the schemata
// with a second line of each kind (outside them). Answers 1 when the first catalogue
// diagram became the current one, 0 when the catalogue is empty.
int CreateVariantenDaten(CKalmVariante* variante);

// The variants of the current building's certificate project (made on first use).
int GetVariantenAnzahl();
// Null outside 0..count-1.
CKalmVariante* GetVarianteAt(int index);
// The variant's position; 0 for null and for a variant of another project.
int GetVarianteIndex(CKalmVariante* variante);
// The base variant, the base index pulled back to the last variant first; null without one.
CKalmVariante* GetBasisVariante();
bool IsBasisVariante(const CProElement* element);
// The variant the user works on: the current element when it is a variant, else the base
// variant; either one's twin while its show-twin flag is set and it has one.
CKalmVariante* GetAktuelleVariante();
// The element itself when it is a variant, else its first owner that is; null when none.
CKalmVariante* FindVariante(const CProElement* element);
// The first variant whose reference twin is the element; null when none.
CKalmVariante* FindVarianteZuReferenz(const CProElement* element);

// Kept as stored group ids depend on them: the low eight bits of each character, and each
// byte widened as a signed 8-bit value (0x80..0xFF become 0xFF80..0xFFFF). At most 1023
// characters, a longer text is cut; each answers its static buffer, which the next call
// overwrites.
const char* WideToNarrowStatic(CString text);
const wchar_t* NarrowToWideStatic(const char* text);
