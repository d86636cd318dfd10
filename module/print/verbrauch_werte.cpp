// The values the consumption, notice and cover pages share.
#include "print/verbrauch_werte.h"

#include <cmath>

#include "consumption/verbrauch.h"
#include "consumption/verbrauchsdaten.h"
#include "frame/uebersetzen.h"
#include "frame/variante.h"
#include "print/druck_kopf.h"
#include "trav/datatree.h"

namespace kalm::druck {
namespace {

// Meter kinds whose hot-water part is printed.
constexpr int kHeizungWarmwasser = 0;
constexpr int kWarmwasser = 2;
// The scales of the consumption pages: both arrows from the building record.
constexpr int kSkalaModus = 3;

// The scale takes its values in single precision, as the drawing does.
double Einfach(double wert) { return static_cast<double>(static_cast<float>(wert)); }

// An empty line stays empty (the arrow's own text shows), the others are translated.
CString Zeile(const char* text) { return text != nullptr && *text != '\0' ? KalmText(text) : CString(); }

void SchreibeSkala(CDataTree* r, LPCTSTR name, CKalmVariante* v, CProjekt* prj, double gebaeude,
                   double vergleich, const SkalaTexte& t) {
  CArray<EnergieDaten> liste;
  if (vergleich > 0.0) liste.Add(EnergieDaten(0.0, Einfach(vergleich), Zeile(t.vergleich1), Zeile(t.vergleich2)));
  const EnergieDaten bau(Einfach(gebaeude), Einfach(gebaeude), Zeile(t.gebaeude1), Zeile(t.gebaeude2));
  SchreibeSkalaBild(r, name, prj, bau, liste, kSkalaModus, false, &v->enRegelwerk);
}

}  // namespace

CString Nummeriert(const wchar_t* muster, int n) {
  CString name;
  name.Format(muster, n);
  return name;
}

void SchreibeBeginn(CDataTree* r, const CString& name, const CVerbrauchsdaten& d) {
  r->AddValue(name, FormatDatumTTMMJJJJ(d.Beginn));
}

void SchreibeEnde(CDataTree* r, const CString& name, const CVerbrauchsdaten& d) {
  r->AddValue(name, FormatDatumTTMMJJJJ(d.Ende));
}

void SchreibeTraeger(CDataTree* r, const CString& name, const CVerbrauchsdaten& d) { r->AddValue(name, d.Brennstoff.Name); }

void SchreibeFaktor(CDataTree* r, const CString& name, const CVerbrauchsdaten& d) {
  SchreibeZahl(r, name, d.GetPrimaerenergiefaktor(), L"%g");
}

void SchreibeEnergie(CDataTree* r, const CString& name, const CVerbrauchsdaten& d) {
  SchreibeZahl(r, name, d.Energie, L"%.0f");
}

void SchreibeWarmwasser(CDataTree* r, const CString& name, const CVerbrauchsdaten& d) {
  if (d.Art == kHeizungWarmwasser) {
    SchreibeZahl(r, name, d.AnteilWarmwasser * d.Energie, L"%.0f");
  } else if (d.Art == kWarmwasser) {
    SchreibeZahl(r, name, d.Energie, L"%.0f");
  } else {
    r->AddValue(name, L"");
  }
}

void SchreibeHeizung(CDataTree* r, const CString& name, const CVerbrauchsdaten& d) {
  SchreibeZahl(r, name, (1.0 - d.AnteilWarmwasser) * d.Energie, L"%.0f");
}

void SchreibeKlimafaktor(CDataTree* r, const CString& name, const CVerbrauchsdaten& d) {
  SchreibeZahl(r, name, d.GetKlimafaktor(), L"%.2f");
}

void SchreibeKennwert(CDataTree* r, const CString& name, double wert) {
  if (std::isfinite(wert) && wert <= 0.0) {
    r->AddValue(name, L"");
    return;
  }
  SchreibeZahl(r, name, wert, L"%.1f");
}

CString HauptnutzungText(const CNutzungsanteile& mix) {
  const int nummer = mix.Kategorien.GetSize() > 0 ? mix.Kategorien[0] : -1;
  const double anteil = mix.Anteile.GetSize() > 0 ? mix.Anteile[0] : -1.0;
  const sGebaeudeKategorie* k = GetKalmVerbrauch()->FindGebaeudeKategorie(nummer);
  if (k == nullptr) return L"-";
  CString text;
  text.Format(L"%s (%.0f%%)", k->Name, anteil * 100.0);
  return text;
}

void SchreibeStromInhalt(CDataTree* r, const sDruckdaten& d) {
  static constexpr const wchar_t* kNamen[] = {L"CHECK_HZ", L"CHECK_EWW", L"CHECK_LU",
                                              L"CHECK_BEL", L"CHECK_KU", L"CHECK_SONST"};
  for (int i = 0; i < 6; ++i) SchreibeKreuz(r, kNamen[i], d.Ints[i] != 0);
  constexpr int kSonstiges = 5;
  r->AddValue(L"VAR_SONST", d.Ints[kSonstiges] != 0 ? d.Text2 : CString());
}

void SchreibeSkalaWaerme(CDataTree* r, CKalmVariante* v, CProjekt* prj, const SkalaTexte& texte) {
  SchreibeSkala(r, L"VAR_PICTURE", v, prj, v->m_Verbrauch.GetEndenergieWaerme(),
                v->m_Verbrauch.Nutzung.GetVergleichswertWaerme(), texte);
}

void SchreibeSkalaStrom(CDataTree* r, CKalmVariante* v, CProjekt* prj, const SkalaTexte& texte) {
  SchreibeSkala(r, L"VAR_PICTURE2", v, prj, v->m_Verbrauch.GetEndenergieStrom(),
                v->m_Verbrauch.Nutzung.GetVergleichswertStrom(), texte);
}

CString TextOderStrich(const CString& text) { return text.IsEmpty() ? CString(L"-") : text; }

CString BaujahrText(const CString& baujahr, const CString& aenderung, const wchar_t* trenner) {
  CString text = baujahr;
  if (!aenderung.IsEmpty()) text += trenner + aenderung;
  return TextOderStrich(text);
}

}  // namespace kalm::druck
