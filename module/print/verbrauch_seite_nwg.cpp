// Page 3 of a non-residential consumption certificate: the heat and electricity scales, the
// periods, the usage categories and what the electricity holds. The newer editions put the
// periods past the page's five rows on a continuation sheet.
#include "consumption/verbrauch.h"
#include "consumption/verbrauchsdaten.h"
#include "frame/uebersetzen.h"
#include "frame/variante.h"
#include "print/druck_fueller.h"
#include "print/druck_kopf.h"
#include "print/verbrauch_werte.h"
#include "trav/datatree.h"

using namespace kalm::druck;

namespace {

// Rows of the newer page; heat and electricity rows of the 2009 page.
constexpr int kZeilenSeite = 5;
constexpr int kZeilenGruppeAlt = 3;
// From five categories on, the 2009 page's fourth line says that more follow.
constexpr int kKategorienAlt = 5;

const char* const kWeitereDaten = "Weitere Verbrauchsdaten auf gesondertem Blatt";

constexpr SkalaTexte kSkalaWaerme{"Vergleichswert Hzg + WW", "", "Endenergieverbrauch Wärme",
                                  "[Pflichtangabe in Immobilienanzeigen]"};
constexpr SkalaTexte kSkalaStrom{"Vergleichswert Strom", "", "Endenergieverbrauch Strom",
                                 "[Pflichtangabe in Immobilienanzeigen]"};
constexpr SkalaTexte kSkalaWaermeAlt{"Vergleichswert Hzg + WW", "", "", ""};
constexpr SkalaTexte kSkalaStromAlt{"Vergleichswert Strom", "", "", ""};

// qV of the newer page (primary energy) and of both 2009 pages (final energy): heat plus
// electricity, empty while the results are not complete.
void SchreibeqV(CDataTree* r, const sVerbrauchskennwerte& k, bool primaer) {
  if (!k.IsVollstaendig()) {
    r->AddValue(L"qV", L"");
    return;
  }
  const double qV = primaer ? k.GetPrimaerenergieWaerme() + k.GetPrimaerenergieStrom()
                            : k.GetEndenergieWaerme() + k.GetEndenergieStrom();
  SchreibeZahl(r, L"qV", qV, L"%.1f");
}

// One row of the newer page, heat or electricity; no number on the continuation sheet.
void SchreibeZeile(CDataTree* r, const CVerbrauchsdaten& d, int n) {
  const auto name = [n](const wchar_t* stamm) { return n > 0 ? CString(stamm) + Nummeriert(L"%d", n) : CString(stamm); };
  SchreibeBeginn(r, name(L"TIME1"), d);
  SchreibeEnde(r, name(L"TIME2"), d);
  SchreibeTraeger(r, name(L"E_Traeger"), d);
  SchreibeFaktor(r, name(L"f"), d);
  SchreibeEnergie(r, name(L"QV"), d);
  if (d.IsStrom()) {
    r->AddValue(name(L"QWW"), L"");
    r->AddValue(name(L"QHZ"), L"");
    r->AddValue(name(L"FK"), L"");
    SchreibeEnergie(r, name(L"QE"), d);
    return;
  }
  SchreibeZahl(r, name(L"QWW"), d.AnteilWarmwasser * d.Energie, L"%.0f");
  SchreibeHeizung(r, name(L"QHZ"), d);
  SchreibeKlimafaktor(r, name(L"FK"), d);
  r->AddValue(name(L"QE"), L"");
}

// A heat row of the 2009 pages; the extended page leaves out the per-area parts of an
// electricity record.
void SchreibeWaermeZeileAlt(CDataTree* r, const CVerbrauchsdaten& d, int n) {
  SchreibeTraeger(r, Nummeriert(L"E_Traeger%d", n), d);
  SchreibeBeginn(r, Nummeriert(L"TIME1%d", n), d);
  SchreibeEnde(r, Nummeriert(L"TIME2%d", n), d);
  SchreibeEnergie(r, Nummeriert(L"QV%d", n), d);
  SchreibeWarmwasser(r, Nummeriert(L"QWW%d", n), d);
  if (!d.IsStrom()) {
    SchreibeKlimafaktor(r, Nummeriert(L"FK%d", n), d);
    SchreibeKennwert(r, Nummeriert(L"qHZG%d", n), d.GetKennwertHeizung());
    SchreibeKennwert(r, Nummeriert(L"qW%d", n), d.GetKennwertWarmwasser());
  }
  SchreibeKennwert(r, Nummeriert(L"QG%d", n), d.GetKennwert());
}

void SchreibeStromZeileAlt(CDataTree* r, const CVerbrauchsdaten& d, int n) {
  SchreibeTraeger(r, Nummeriert(L"E_TraegerS%d", n), d);
  SchreibeBeginn(r, Nummeriert(L"TIMES1%d", n), d);
  SchreibeEnde(r, Nummeriert(L"TIMES2%d", n), d);
  SchreibeEnergie(r, Nummeriert(L"QVS%d", n), d);
  SchreibeKennwert(r, Nummeriert(L"QVS_%d", n), d.GetKennwert());
}

// The usage categories of the newer page: name, share and both comparison values; an
// unknown category writes nothing and keeps its number.
void SchreibeKategorien(CDataTree* r, const CNutzungsanteile& mix) {
  for (int i = 0; i < mix.Kategorien.GetSize(); ++i) {
    const sGebaeudeKategorie* k = GetKalmVerbrauch()->FindGebaeudeKategorie(mix.Kategorien[i]);
    if (k == nullptr) continue;
    const double anteil = i < mix.Anteile.GetSize() ? mix.Anteile[i] : -1.0;
    r->AddValue(Nummeriert(L"VAR_KAT%d", i + 1), k->Name);
    SchreibeZahl(r, Nummeriert(L"VAR_A%d", i + 1), anteil * 100.0, L"%.0f");
    SchreibeZahl(r, Nummeriert(L"VAR_QVS%d", i + 1), k->VergleichswertWaerme, L"%.0f");
    SchreibeZahl(r, Nummeriert(L"VAR_QVS_%d", i + 1), k->VergleichswertStrom, L"%.0f");
  }
}

void SchreibeKategorienAlt(CDataTree* r, const CNutzungsanteile& mix) {
  const int anzahl = static_cast<int>(mix.Kategorien.GetSize());
  if (anzahl == 0) {
    r->AddValue(L"VAR_KAT1", KalmText("n.e."));
    return;
  }
  for (int i = 0; i < anzahl; ++i) {
    const sGebaeudeKategorie* k = GetKalmVerbrauch()->FindGebaeudeKategorie(mix.Kategorien[i]);
    if (k == nullptr) continue;
    const double anteil = i < mix.Anteile.GetSize() ? mix.Anteile[i] : -1.0;
    CString text;
    text.Format(L"%s (%.0f%%)", k->Name, anteil * 100.0);
    r->AddValue(Nummeriert(L"VAR_KAT%d", i + 1), text);
  }
  if (anzahl >= kKategorienAlt) r->AddValue(L"VAR_KAT4", L"...");
}

}  // namespace

void FillVerbrauchNWG(CDataTree* record, CKalmVariante* variante, CProjekt* projekt) {
  const CVerbrauchsdatenListe& liste = variante->m_VerbrauchNichtwohnen;
  const int anzahl = static_cast<int>(liste.GetSize());
  SchreibeAdresse(record, projekt);
  SchreibeDaten(record, variante);
  SchreibeSkalaWaerme(record, variante, projekt, kSkalaWaerme);
  SchreibeZahl(record, L"VAR_CO2", variante->m_Verbrauch.CO2, L"%.1f");
  SchreibeSkalaStrom(record, variante, projekt, kSkalaStrom);
  // The line promises the continuation sheet, so it stands exactly when the sheet has rows.
  record->AddValue(L"TEXT", anzahl > kZeilenSeite ? KalmText(kWeitereDaten) : CString());
  SchreibeKreuz(record, L"CHECK_WW", variante->m_Verbrauch.MitWarmwasser != 0);
  SchreibeStromInhalt(record, variante->m_Druckdaten);
  SchreibeqV(record, variante->m_Verbrauch, true);
  for (int i = 0; i < anzahl && i < kZeilenSeite; ++i) {
    if (liste[i] != nullptr) SchreibeZeile(record, *liste[i], i + 1);
  }
  SchreibeKategorien(record, variante->m_Verbrauch.Nutzung);
  if (anzahl <= kZeilenSeite) return;
  CDataTree* blatt = record->AddChild();
  for (int i = kZeilenSeite; i < anzahl; ++i) {
    if (liste[i] != nullptr) SchreibeZeile(blatt->AddChild(), *liste[i], 0);
  }
}

void FillVerbrauchNWGAlt(CDataTree* record, CKalmVariante* variante, CProjekt* projekt) {
  const CVerbrauchsdatenListe& liste = variante->m_VerbrauchNichtwohnen;
  SchreibeAdresse(record, projekt);
  SchreibeSkalaWaerme(record, variante, projekt, kSkalaWaermeAlt);
  SchreibeSkalaStrom(record, variante, projekt, kSkalaStromAlt);
  record->AddValue(L"TEXT", NeedsVerbrauchsseiteA(false, liste) ? KalmText(kWeitereDaten) : CString());
  SchreibeKreuz(record, L"CHECK_WW", variante->m_Verbrauch.MitWarmwasser != 0);
  SchreibeStromInhalt(record, variante->m_Druckdaten);
  SchreibeqV(record, variante->m_Verbrauch, false);
  int n = 0;
  for (int i = 0; i < liste.GetSize() && n < kZeilenGruppeAlt; ++i) {
    if (liste[i] != nullptr && !liste[i]->IsStrom()) SchreibeWaermeZeileAlt(record, *liste[i], ++n);
  }
  n = 0;
  for (int i = 0; i < liste.GetSize() && n < kZeilenGruppeAlt; ++i) {
    if (liste[i] != nullptr && liste[i]->IsStrom()) SchreibeStromZeileAlt(record, *liste[i], ++n);
  }
  SchreibeKategorienAlt(record, variante->m_Verbrauch.Nutzung);
}

void FillVerbrauchNWGAltWerte(CDataTree* record, CKalmVariante* variante, CProjekt* projekt) {
  const CVerbrauchsdatenListe& liste = variante->m_VerbrauchNichtwohnen;
  SchreibeAdresse(record, projekt);
  // The same value as the first page's, so that one certificate shows one figure.
  SchreibeqV(record, variante->m_Verbrauch, false);
  int waerme = 0;
  int strom = 0;
  int n = 0;
  for (int i = 0; i < liste.GetSize(); ++i) {
    const CVerbrauchsdaten* d = liste[i];
    if (d == nullptr) continue;
    const int platz = ++(d->IsStrom() ? strom : waerme);
    if (platz > kZeilenGruppeAlt) SchreibeWaermeZeileAlt(record, *d, ++n);
  }
}
