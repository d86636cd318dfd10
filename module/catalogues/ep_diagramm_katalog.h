// The installation-diagram catalogue files below "Kalm\Support\": the filter file and the
// scrambled diagram tables, their line grammars, and where they are.
#pragma once

#include <string_view>
#include <vector>

#include "afxtempl.h"
#include "catalogues/ep_diagramm.h"
#include "catalogues/ep_diagramm_filter.h"

class CKalmVariante;

namespace kalm::diagramme {

// KalmDiagramme_1 to _10; a further file is never read.
inline constexpr int kMaxTabellenDateien = 10;

CString FilterDateiPfad();
// n from 1 to kMaxTabellenDateien.
CString TabellenDateiPfad(int n);

// The lines of an 8-bit text as a text-mode read gives them (split at "\n", a "\r" before
// it dropped; no line after a final "\n"), each byte decoded by Windows-1252.
std::vector<CString> Zeilen(std::string_view bytes);

// Appends the filters the lines define, each at its "BEGINN_FILTER:".
void LeseFilter(const std::vector<CString>& zeilen, CTypedPtrArray<CPtrArray, CKalmEpDiagrammFilter*>& filter);

// Appends the diagrams the lines define, each at its "DIAGRAMM:", owned by the variant,
// their lines constructed for it and filled from the catalogues.
void LeseDiagramme(const std::vector<CString>& zeilen, CKalmVariante* variante,
                   CTypedPtrArray<CPtrArray, CKalmEpDiagramm*>& katalog);

}  // namespace kalm::diagramme
