// The results report of a demand variant or its reference twin: procedures, building
// description, annual figures, the requirement proof, the envelope figures and, for the
// monthly balance, the three monthly tables.
#include <cmath>

#include "QHTBase.h"
#include "frame/uebersetzen.h"
#include "frame/variante.h"
#include "frame/variante_ergebnis.h"
#include "print/druck_fueller.h"
#include "print/druck_kopf.h"
#include "print/nachweis_report.h"
#include "trav/datatree.h"
#include "trav/printengine.h"

namespace {

// Fills one data tree with the results report of a variant. The first record's child takes the
// procedure texts, annual figures and proofs, which are written for each variant given. Envelope
// input adds the envelope figures, and the monthly balance adds a second record with the gains,
// losses and balance tables. Early returns end the report at these two points, so the order of the
// blocks decides what each kind of variant gets. The table helpers read the variant's monthly rows
// in place and leave rounding to the output format.
constexpr int kHuellflaechen = 0;
constexpr int kSchnelleingabe = 1;
constexpr int kKurzverfahren = 2;
// Volumes up to this size count as zero and are not used as a divisor.
constexpr double kVeNull = 1e-10;

using Monatswerte = double[kMonate];

// Points into the variant's own table, so the row holds kMonate values and is valid only as long
// as the variant.
const double* Monat(const CKalmVariante& v, enMonatsWert w) { return v.m_dMonat[MonatsZeile(w)]; }

double Summe(const double* m) {
  double s = 0.0;
  for (int j = 0; j < kMonate; ++j) s += m[j];
  return s;
}

CString Verfahren(const CKalmVariante& v) {
  switch (v.enEingabeVerfahren) {
    // Only envelope input looks at the balance procedure: 1 is the monthly balance, any other
    // value the heating period. FillErgebnisse uses the same two tests to decide on the monthly
    // tables.
    case kHuellflaechen: return v.m_nBilanzVerfahren == 1 ? CString(L"Monatsbilanzverfahren") : CString(L"Heizperiodenverfahren");
    case kSchnelleingabe: return CString(L"Schnelleingabe");
    case kKurzverfahren: return CString(L"Kurzverfahren");
    default: return CString();
  }
}

CString Gebaeudetyp(const CKalmVariante& v) {
  CString t;
  switch (v.GetGebaeudeKategorie()) {
    case 0: t = KalmText("Wohngeb\u00e4ude mit weniger als 3 Vollgeschossen. "); break;
    case 1: t = KalmText("Wohngeb\u00e4ude mit mehr als 3 Vollgeschossen. "); break;
    case 2: t = KalmText("B\u00fcrogeb\u00e4ude."); break;
    default: t = KalmText("Andere Geb\u00e4ude. "); break;
  }
  t += KalmText("Mit normalen Innentemperaturen, ");
  // Any value other than 0 counts as heavy construction.
  t += v.m_nBauweise == 0 ? KalmText("leichte Bauweise.") : KalmText("schwere Bauweise.");
  return t;
}

// One row of a monthly table: the label, the twelve months and the row sum, that of the
// unrounded months unless the annual figure is given.
void Zeile(CDataTree* tabelle, const wchar_t* bez, const double* m, const double* summe = nullptr) {
  CDataTree* z = tabelle->AddChild();
  z->AddValue(L"BEZ", bez);
  for (int j = 0; j < kMonate; ++j) {
    CString name;
    // The layout's columns count from 1, so j = 0 fills W1 and j = 11 fills W12.
    name.Format(L"W%d", j + 1);
    SchreibeZahl(z, name, m[j], L"%.0f");
  }
  // Rounded months need not add up to the printed sum: twelve months of 10.4 print as 10 each, but
  // the sum 124.8 prints as 125.
  SchreibeZahl(z, L"ZEILENSUMME", summe != nullptr ? *summe : Summe(m), L"%.0f");
}

CDataTree* Tabelle(CDataTree* r2, const wchar_t* titel, const wchar_t* titel2) {
  CDataTree* t = r2->AddChild();
  t->AddValue(L"TABELLENUEBERSCHRIFT", titel);
  // Without a second title the key is left out altogether.
  if (titel2 != nullptr) t->AddValue(L"TABELLENUEBERSCHRIFT2", titel2);
  t->AddValue(L"LINKSOBEN", L"");
  return t;
}

void Monatstabellen(CDataTree* r2, const CKalmVariante& v) {
  const double* fenster = Monat(v, enMonatsWert::Solar);
  const double* wg = Monat(v, enMonatsWert::SolarWintergarten);
  const double* twd = Monat(v, enMonatsWert::SolarTWD);
  const double* intern = Monat(v, enMonatsWert::Intern);
  Monatswerte gesamt;
  // This total is added up here from the four rows shown; the balance table below takes its gains
  // from the variant's stored row instead.
  for (int j = 0; j < kMonate; ++j) gesamt[j] = fenster[j] + wg[j] + twd[j] + intern[j];
  CDataTree* g = Tabelle(r2, L"W\u00e4rmegewinne (Qg) [kWh]", nullptr);
  Zeile(g, L"Fenster", fenster);
  Zeile(g, L"WG", wg);
  Zeile(g, L"TWD", twd);
  Zeile(g, L"Intern", intern);
  Zeile(g, L"Gesamt", gesamt);

  CDataTree* l = Tabelle(r2, L"W\u00e4rmeverluste (QI) [kWh]", L"abzgl. opaker Gewinne und reduziert durch Nachtabsenkung");
  const double transmission = v.GetTransmissionsverlustJahr();
  const double lueftung = v.GetLueftungsverlustJahr();
  // Transmission and ventilation close with the variant's annual figures, which may differ from
  // the sum of the months beside them. The other rows are summed by Zeile.
  Zeile(l, L"Transmission", Monat(v, enMonatsWert::Transmission), &transmission);
  Zeile(l, L"L\u00fcftung", Monat(v, enMonatsWert::Lueftung), &lueftung);
  Zeile(l, L"Nachtabsenk.", Monat(v, enMonatsWert::Nachtabsenkung));
  Zeile(l, L"opake Baut.", Monat(v, enMonatsWert::SolarOpak));
  Zeile(l, L"Gesamt", Monat(v, enMonatsWert::Verluste));

  const double* qg = Monat(v, enMonatsWert::Gewinne);
  const double* eta = Monat(v, enMonatsWert::Eta);
  Monatswerte nutzbar;
  // Usable gains are formed month by month, for example 500 kWh at 0.9 gives 450 kWh; the row sum
  // adds these products and uses no mean utilisation.
  for (int j = 0; j < kMonate; ++j) nutzbar[j] = qg[j] * eta[j];
  CDataTree* b = Tabelle(r2, L"Bilanzierung Heizw\u00e4rmebedarf [kWh]", nullptr);
  Zeile(b, L"Gewinne (Qg)", qg);
  {
    // Written without Zeile, because a ratio needs decimals (0.873 would print as 1) and a sum of
    // twelve ratios has no meaning.
    CDataTree* z = b->AddChild();
    z->AddValue(L"BEZ", L"Ausnutzung");
    for (int j = 0; j < kMonate; ++j) {
      CString name;
      name.Format(L"W%d", j + 1);
      SchreibeZahl(z, name, eta[j], L"%.3f");
    }
    z->AddValue(L"ZEILENSUMME", L"");
  }
  Zeile(b, L"nutzb. Gew.", nutzbar);
  Zeile(b, L"Verluste (Ql)", Monat(v, enMonatsWert::Verluste));
  Zeile(b, L"Heizw\u00e4rmeb.", Monat(v, enMonatsWert::Heizwaerme));
}

}  // namespace

void FillErgebnisse(CPrintEngine* engine, CKalmVariante* variante) {
  // Static, because the engine is given its address and needs the tree after this function has
  // returned. All calls share it, so a new report replaces the one before.
  static CDataTree baum;
  baum.cleanUp();
  // Comes before the check of the variant, so without one the engine gets an empty tree and not
  // the previous report.
  if (engine != nullptr) engine->SetDataPtr(&baum);
  if (variante == nullptr) return;
  CKalmVariante& v = *variante;
  using namespace kalm::druck;

  const CString name = v.m_bIstReferenz ? CString(L"Referenzgeb\u00e4ude") : CString();
  CDataTree* r1 = baum.AddChild();
  r1->AddValue(L"NAME", name);
  // The figures hang on a child of the named record, not on the record itself.
  CDataTree* r = r1->AddChild();

  r->AddValue(L"NACHWEISVERFAHREN", Verfahren(v));
  r->AddValue(L"EPVERFAHREN", L"Tabellenverfahren nach DIN V 4701-10");
  r->AddValue(L"GEBAEUDETYP", Gebaeudetyp(v));
  r->AddValue(L"WWBEREITUNG", v.m_nWarmwasserArt == 1 ? KalmText("\u00dcberwiegend elektrisch.")
                                                      : KalmText("Normal (nicht \u00fcberwiegend elektrisch)."));
  CString kuehlung;
  CKalmVariante::GetKuehlungText(kuehlung, v.GetKuehlungsart());
  r->AddValue(L"KUEHLGERAET", kuehlung);
  CString nacht = L"Ohne Ber\u00fccksichtigung der Nachtabsenkung.";
  if (v.m_bNachtabsenkung != 0) {
    // Replaces the default text; 7 hours and 15 degrees give "Abschaltdauer 7.0h, Abgesenkte
    // Temperatur: 15.0°".
    nacht.Format(L"Abschaltdauer %.1fh, Abgesenkte Temperatur: %.1f\u00b0", v.m_dAbschaltdauer, v.m_dAbsenkTemperatur);
  }
  r->AddValue(L"NACHTABSENKUNG", nacht);
  // The note needs both a reference building and envelope input; otherwise a dash is printed.
  r->AddValue(L"SONSTIGES", v.m_pReferenz != nullptr && v.enEingabeVerfahren == kHuellflaechen
                                ? CString(L"Qp,max wird nach dem Kalm-Referenzgeb\u00e4udeverfahren berechnet.")
                                : CString(L"-"));

  // Determined once, so the figures per volume and both proofs rest on the same volume.
  const NachweisLage lage = GetNachweisLage(v);
  SchreibeZahl(r, L"QP", v.m_dQP, L"%.0f");
  SchreibeZahl(r, L"QH", v.GetQhAbsolut(), L"%.0f");
  SchreibeZahl(r, L"QW", v.GetQtwAbsolut(), L"%.0f");
  // m_dqp and m_dQP are two fields that differ only in case; mixing them up still compiles.
  SchreibeZahl(r, L"QPB", v.m_dqp, L"%.2f");
  SchreibeZahl(r, L"QHB", v.GetQh(), L"%.2f");
  SchreibeZahl(r, L"QWB", v.GetQtwSpezifisch(), L"%.2f");
  SchreibeZahl(r, L"QPBV", v.m_dQPVe, L"%.2f");
  if (std::fabs(lage.ve) > kVeNull) {
    // Absolute demand over volume: 20000 / 500 prints as 40.00. With a volume of zero both keys
    // stay unwritten.
    SchreibeZahl(r, L"QHBV", v.GetQhAbsolut() / lage.ve, L"%.2f");
    SchreibeZahl(r, L"QWBV", v.GetQtwAbsolut() / lage.ve, L"%.2f");
  }
  SchreibeZahl(r, L"EP", v.m_deP, L"%.2f");
  if (v.GetKuehlflaeche() > 0.0) {
    SchreibeZahl(r, L"QPC", v.m_dKuehlQP, L"%.0f");
    SchreibeZahl(r, L"QPCA", v.m_dKuehlQPAN, L"%.2f");
    SchreibeZahl(r, L"QPCV", v.m_dKuehlQPVe, L"%.2f");
  } else {
    // Without a cooled area the three keys get a dash, so the report does not show a computed
    // zero.
    r->AddValue(L"QPC", L"-");
    r->AddValue(L"QPCA", L"-");
    r->AddValue(L"QPCV", L"-");
  }
  SchreibeHTNachweis(r, v, lage);
  SchreibeQpNachweis(r, v, lage, L"  ");
  SchreibeZahl(r, L"VE", lage.ve, L"%.1f");
  SchreibeZahl(r, L"AN", v.GetAN(false), L"%.1f");

  if (v.enEingabeVerfahren != kHuellflaechen) return;
  CString af;
  // The share is a fraction, hence the factor 100: 30 m² and 0.25 give "30.0 m² (25.0%)".
  af.Format(L"%.1f m\u00b2 (%.1f%%)", v.GetFensterflaeche(), 100.0 * v.GetFensterflaechenanteil());
  r->AddValue(L"GES_AF", af);
  SchreibeZahl(r, L"A", v.GetHuellflaeche(false), L"%.1f");
  SchreibeZahl(r, L"AZUVE", v.GetAVe(), L"%.2f");
  SchreibeZahl(r, L"GES_FXUA", v.m_dHTSumme, L"%.1f");
  CString duwb;
  // Only the project can format the U-value; without one the key is still written, with no text.
  if (htPrj() != nullptr) htPrj()->uWertToString(duwb, v.GetWBZuschlag());
  r->AddValue(L"DUWB", duwb);
  SchreibeZahl(r, L"FBH", v.m_dHtFh, L"%.1f");
  SchreibeZahl(r, L"HTStrich", v.m_dHT, L"%.1f");
  SchreibeZahl(r, L"HV", v.m_dBilanz1, L"%.1f");
  SchreibeZahl(r, L"QS", v.m_dSolar1, L"%.1f");
  SchreibeZahl(r, L"QI", v.m_dBilanz2, L"%.1f");
  // The same monthly row as "opake Baut." in the loss table, here summed with one decimal.
  SchreibeZahl(r, L"OPAK", Summe(Monat(v, enMonatsWert::SolarOpak)), L"%.1f");
  SchreibeZahl(r, L"LUFT", v.GetLuftwechsel(), L"%.2f");
  SchreibeZahl(r, L"CWIRK", v.GetWaermespeicherfaehigkeit(false), L"%.1f");

  if (v.m_nBilanzVerfahren != 1) return;
  CDataTree* r2 = baum.AddChild();
  // The tables form a second record beside the first, so the name has to be written again.
  r2->AddValue(L"NAME", name);
  Monatstabellen(r2, v);
}
