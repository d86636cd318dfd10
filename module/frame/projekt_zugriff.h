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

class CKalmAnlageDaten;
class CKalmHeizungDaten;
class CKalmHeizungStrang;
class CKalmLueftungDaten;
class CKalmLueftungStrang;
class CKalmTrinkwasserDaten;
class CKalmTrinkwasserStrang;

// The installation folders of the variant (null: GetAktuelleVariante); null when missing.
CKalmAnlageDaten* GetAnlageDaten(CKalmVariante* variante);
CKalmHeizungDaten* GetHeizungDaten(CKalmVariante* variante);
CKalmLueftungDaten* GetLueftungDaten(CKalmVariante* variante);
CKalmTrinkwasserDaten* GetTrinkwasserDaten(CKalmVariante* variante);
// The lines in the folder; 0 without one.
int GetHeizungStrangAnzahl(CKalmVariante* variante);
int GetLueftungStrangAnzahl(CKalmVariante* variante);
int GetTrinkwasserStrangAnzahl(CKalmVariante* variante);
// The line at that position in the current variant's folder; outside 0..count-1 MFC's
// invalid-argument exception.
CKalmHeizungStrang* GetHeizungStrang(int index);
CKalmLueftungStrang* GetLueftungStrang(int index);
CKalmTrinkwasserStrang* GetTrinkwasserStrang(int index);

// The project's climate values for the variant's installation age. A value of 0 or less
// stored in the project is first replaced by its default (275/185 d/a, 3600/2900 Kd/a);
// without a project 185 and 2900.
double GetHeiztage(CKalmVariante* variante);    // [d/a]
double GetGradtagzahl(CKalmVariante* variante);  // [Kd/a]
double GetGradstunden(CKalmVariante* variante);  // [kKh/a]
// θ(U,m) [°C] of an installation part by its location (0 inside under the roof,
// 1 outside, 2 outside under the roof, 3 outside in the basement), with log lines.
double GetUmgebungstemperatur(CKalmVariante* variante, int lage);

// Kept as stored group ids depend on them: the low eight bits of each character, and each
// byte widened as a signed 8-bit value (0x80..0xFF become 0xFF80..0xFFFF). At most 1023
// characters, a longer text is cut; each answers its static buffer, which the next call
// overwrites.
const char* WideToNarrowStatic(CString text);
const wchar_t* NarrowToWideStatic(const char* text);
