// Page 3 of a residential consumption certificate: the scale, the periods and the boxes.
// The newer editions put the periods past the page's six rows on a continuation sheet.
#include "consumption/verbrauchsdaten.h"
#include "frame/uebersetzen.h"
#include "frame/variante.h"
#include "print/druck_fueller.h"
#include "print/druck_kopf.h"
#include "print/verbrauch_werte.h"
#include "trav/datatree.h"

using namespace kalm::druck;

namespace {

// Rows of the page of the newer editions, and of the first page of 2009.
constexpr int kZeilenSeite = 6;
constexpr int kZeilenSeiteAlt = 4;
// The scale of the residential page: both arrows from the building, fixed scale.
constexpr int kSkalaModus = 3;

const char* const kWeitereDaten = "Weitere Verbrauchsdaten auf gesondertem Blatt";

double Einfach(double wert) { return static_cast<double>(static_cast<float>(wert)); }

// The final energy for heat; empty while the results are not complete, so that the page
// never shows the -1 of a calculation that has not run.
void SchreibeqV(CDataTree* r, const CKalmVariante& v) {
  if (!v.m_Verbrauch.IsVollstaendig()) {
    r->AddValue(L"qV", L"");
    return;
  }
  SchreibeZahl(r, L"qV", v.m_Verbrauch.GetEndenergieWaerme(), L"%.1f");
}

void SchreibeWarmwasserKreuze(CDataTree* r, const CKalmVariante& v) {
  SchreibeKreuz(r, L"CHECK_WW", v.m_Verbrauch.MitWarmwasser != 0);
  SchreibeKreuz(r, L"CHECK_NWW", v.m_Verbrauch.MitWarmwasser == 0);
}

void SchreibeSkala(CDataTree* r, CKalmVariante* v, CProjekt* prj, double wert1, double wert2) {
  const CArray<EnergieDaten> keine;
  const EnergieDaten bau(Einfach(wert1), Einfach(wert2), CString(), CString());
  SchreibeSkalaBild(r, L"VAR_PICTURE", prj, bau, keine, kSkalaModus, true, &v->enRegelwerk);
}

// One row of the newer page; the patterns carry "%d" on the page, none on the sheet.
void SchreibeZeile(CDataTree* r, const CVerbrauchsdaten& d, int n) {
  const auto name = [n](const wchar_t* muster, const wchar_t* stamm) { return n > 0 ? Nummeriert(muster, n) : CString(stamm); };
  SchreibeBeginn(r, name(L"TIME1%d", L"TIME1"), d);
  SchreibeEnde(r, name(L"TIME2%d", L"TIME2"), d);
  SchreibeTraeger(r, name(L"E_Traeger%d", L"E_Traeger"), d);
  SchreibeFaktor(r, name(L"f%d", L"f"), d);
  SchreibeEnergie(r, name(L"QV%d", L"QV"), d);
  SchreibeWarmwasser(r, name(L"QWW%d", L"QWW"), d);
  SchreibeHeizung(r, name(L"QHZ%d", L"QHZ"), d);
  SchreibeKlimafaktor(r, name(L"FK%d", L"FK"), d);
}

// One row of the 2009 pages.
void SchreibeZeileAlt(CDataTree* r, const CVerbrauchsdaten& d, int n) {
  SchreibeTraeger(r, Nummeriert(L"E_Traeger%d", n), d);
  SchreibeBeginn(r, Nummeriert(L"TIME1%d", n), d);
  SchreibeEnde(r, Nummeriert(L"TIME2%d", n), d);
  SchreibeEnergie(r, Nummeriert(L"QV%d", n), d);
  SchreibeWarmwasser(r, Nummeriert(L"QWW%d", n), d);
  SchreibeKlimafaktor(r, Nummeriert(L"FK%d", n), d);
  SchreibeKennwert(r, Nummeriert(L"qHZG%d", n), d.GetKennwertHeizung());
  SchreibeKennwert(r, Nummeriert(L"qW%d", n), d.GetKennwertWarmwasser());
  SchreibeKennwert(r, Nummeriert(L"QG%d", n), d.GetKennwert());
}

}  // namespace

void FillVerbrauchWG(CDataTree* record, CKalmVariante* variante, CProjekt* projekt) {
  const CVerbrauchsdatenListe& liste = variante->m_VerbrauchWohnen;
  const int anzahl = static_cast<int>(liste.GetSize());
  SchreibeAdresse(record, projekt);
  SchreibeDaten(record, variante);
  SchreibeSkala(record, variante, projekt, variante->m_Verbrauch.GetEndenergieWaerme(),
                variante->m_Verbrauch.GetPrimaerenergieWaerme());
  SchreibeZahl(record, L"VAR_CO2", variante->m_Verbrauch.CO2, L"%.1f");
  // The line promises the continuation sheet, so it stands exactly when the sheet has rows.
  record->AddValue(L"TEXT", anzahl > kZeilenSeite ? KalmText(kWeitereDaten) : CString());
  SchreibeWarmwasserKreuze(record, *variante);
  SchreibeKreuz(record, L"LU_KUEHLUNG", variante->m_Druckdaten.Kuehlung != 0);
  SchreibeqV(record, *variante);
  for (int i = 0; i < anzahl && i < kZeilenSeite; ++i) {
    if (liste[i] != nullptr) SchreibeZeile(record, *liste[i], i + 1);
  }
  if (anzahl <= kZeilenSeite) return;
  CDataTree* blatt = record->AddChild();
  for (int i = kZeilenSeite; i < anzahl; ++i) {
    if (liste[i] != nullptr) SchreibeZeile(blatt->AddChild(), *liste[i], 0);
  }
}

void FillVerbrauchWGAlt(CDataTree* record, CKalmVariante* variante, CProjekt* projekt) {
  const CVerbrauchsdatenListe& liste = variante->m_VerbrauchWohnen;
  SchreibeAdresse(record, projekt);
  const double qV = variante->m_Verbrauch.GetEndenergieWaerme();
  SchreibeSkala(record, variante, projekt, qV, qV);
  record->AddValue(L"TEXT", NeedsVerbrauchsseiteA(true, liste) ? KalmText(kWeitereDaten) : CString());
  SchreibeWarmwasserKreuze(record, *variante);
  SchreibeKreuz(record, L"CHECK_KAELTE", variante->m_Druckdaten.Kuehlung != 0);
  SchreibeqV(record, *variante);
  for (int i = 0; i < liste.GetSize() && i < kZeilenSeiteAlt; ++i) {
    if (liste[i] != nullptr) SchreibeZeileAlt(record, *liste[i], i + 1);
  }
}

void FillVerbrauchWGAltWerte(CDataTree* record, CKalmVariante* variante, CProjekt* projekt) {
  const CVerbrauchsdatenListe& liste = variante->m_VerbrauchWohnen;
  SchreibeAdresse(record, projekt);
  SchreibeqV(record, *variante);
  for (int i = kZeilenSeiteAlt; i < liste.GetSize(); ++i) {
    if (liste[i] != nullptr) SchreibeZeileAlt(record, *liste[i], i - kZeilenSeiteAlt + 1);
  }
}
