// What the consumption pages, the notice and the cover page share: the row values of a
// consumption record, the main usage text, the electricity-content boxes and the two scales
// of a non-residential building. Used inside module/print only.
#pragma once

#include "mfc/cstring.h"

class CDataTree;
class CKalmVariante;
class CNutzungsanteile;
class CProjekt;
class CVerbrauchsdaten;
struct sDruckdaten;

namespace kalm::druck {

// The name made of the pattern and the running number ("TIME1%d" and 2 give TIME12).
CString Nummeriert(const wchar_t* muster, int n);

// Row values of one consumption record, each written under the name given.
void SchreibeBeginn(CDataTree* r, const CString& name, const CVerbrauchsdaten& d);
void SchreibeEnde(CDataTree* r, const CString& name, const CVerbrauchsdaten& d);
void SchreibeTraeger(CDataTree* r, const CString& name, const CVerbrauchsdaten& d);
void SchreibeFaktor(CDataTree* r, const CString& name, const CVerbrauchsdaten& d);
void SchreibeEnergie(CDataTree* r, const CString& name, const CVerbrauchsdaten& d);
// By meter kind: the share of a joint meter, the whole energy of a hot-water meter, else empty.
void SchreibeWarmwasser(CDataTree* r, const CString& name, const CVerbrauchsdaten& d);
// The heating part by the share, for every kind.
void SchreibeHeizung(CDataTree* r, const CString& name, const CVerbrauchsdaten& d);
void SchreibeKlimafaktor(CDataTree* r, const CString& name, const CVerbrauchsdaten& d);
// A per-area value "%.1f" when above 0, else empty.
void SchreibeKennwert(CDataTree* r, const CString& name, double wert);

// The first usage's "%s (%.0f%%)" of category name and share, "-" when the mix is empty or
// its category is unknown; a missing share counts as -1.
CString HauptnutzungText(const CNutzungsanteile& mix);

// CHECK_HZ, CHECK_EWW, CHECK_LU, CHECK_BEL, CHECK_KU, CHECK_SONST and VAR_SONST.
void SchreibeStromInhalt(CDataTree* r, const sDruckdaten& d);

// The texts of a non-residential scale pair: the comparison marker's two lines (kept only
// when the comparison value is above 0) and the building's two lines (empty: the arrow's own).
struct SkalaTexte {
  const char* vergleich1;
  const char* vergleich2;
  const char* gebaeude1;
  const char* gebaeude2;
};
// VAR_PICTURE: heat (heating and hot water) against the mix's heat comparison value.
void SchreibeSkalaWaerme(CDataTree* r, CKalmVariante* v, CProjekt* prj, const SkalaTexte& texte);
// VAR_PICTURE2: electricity against the mix's electricity comparison value.
void SchreibeSkalaStrom(CDataTree* r, CKalmVariante* v, CProjekt* prj, const SkalaTexte& texte);

// The text written as is, "-" when it is empty.
CString TextOderStrich(const CString& text);
// Building year, then the separator and the change year when there is one; "-" when empty.
CString BaujahrText(const CString& baujahr, const CString& aenderung, const wchar_t* trenner);

}  // namespace kalm::druck
