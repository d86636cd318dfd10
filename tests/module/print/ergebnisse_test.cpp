// The results report's tree on fixture variants: quick entry with A_N 200 m² (Ve 625 m³),
// or envelope input without components, with the results a calculation leaves.
#include <map>
#include <string>
#include <vector>

#include "druck_fixture.h"
#include "frame/variante_ergebnis.h"
#include "print/druck_fueller.h"

namespace kalm::test {
namespace {

// Compares the tree that FillErgebnisse writes for the results report with the exact texts
// expected for a few states of one variant. SetUp puts fixed inputs and stored results into b_
// without running a calculation; a test alters some of them, calls Baum and checks the values,
// mostly through Erwarte. Baum has to be called again after a change to b_, since that call turns
// the variant into texts. The variables lie under the first child of the root's first child; the
// monthly balance adds a second root child with three tables.
constexpr const char* kFehlt = "<none>";

class Ergebnisse : public DruckTest {
 protected:
  void SetUp() override {
    DruckTest::SetUp();
    CKalmVariante& v = *b_;
    v.enAusweisArt = 0;
    v.enRegelwerk = 2;
    v.enGebaeudeZustand = 0;
    v.enEingabeVerfahren = 1;
    v.m_nBilanzVerfahren = 1;
    // With Ve = 200 / 0.32 = 625 m³ the expected figures follow: QH is 60 x 200 = 12000 and QHBV
    // is 12000 / 625 = 19.20.
    v.m_dSeAN = 200.0;
    v.m_dSeQh = 60.0;
    v.m_dSeHT = 0.38;
    v.m_nBauweise = 1;
    v.m_bNachtabsenkung = 0;
    // Status 0 in all entries stands for never calculated, although the results below are filled
    // in; the first test relies on that mix.
    for (int& s : v.m_nRechenStatus) s = 0;
    v.m_dQP = 20000.0;
    v.m_dqp = 100.0;
    v.m_dQPVe = 32.0;
    v.m_deP = 1.25;
    v.m_dHTMaxTabelle = 0.40;
    v.m_dHTMax = 0.34;
    // The two values differ, so a report that printed 93.9 as Qp,max in place of 110.50 would
    // fail.
    v.m_dqpMax = 110.5;
    v.m_dqpMaxAngewandt = 93.9;
  }
  void Setze(enRechenStatus s, int wert) { b_->m_nRechenStatus[StatusIndex(s)] = wert; }
  const CDataTree* Baum() {
    FillErgebnisse(engine_.get(), b_);
    return engine_->GetDataPtr();
  }
  // Checks just the names listed in soll, so further variables in ist go unnoticed. kFehlt as the
  // expected text demands that the name is absent, which is different from a name written with an
  // empty text.
  void Erwarte(const std::map<std::string, std::string>& ist, const std::vector<std::pair<std::string, std::string>>& soll,
               const char* fall) {
    for (const auto& [name, wert] : soll) {
      const auto it = ist.find(name);
      EXPECT_EQ(it == ist.end() ? kFehlt : it->second, wert) << fall << ": " << name;
    }
  }
};

// Quick entry, never calculated: QP, QPB and EP are numbers all the same, the proof gives
// its missing-input texts, and neither envelope variables nor tables follow.
TEST_F(Ergebnisse, QuickEntryWithoutCalculation) {
  const CDataTree* baum = Baum();
  ASSERT_NE(baum, nullptr);
  ASSERT_EQ(baum->GetChildCount(), 1);
  EXPECT_EQ(Werte(baum->GetChild(0)), (std::map<std::string, std::string>{{"NAME", ""}}));
  const auto r = Werte(baum->GetChild(0)->GetChild(0));
  Erwarte(r,
          {{"NACHWEISVERFAHREN", "Schnelleingabe"}, {"EPVERFAHREN", "Tabellenverfahren nach DIN V 4701-10"},
           {"GEBAEUDETYP", "Wohngeb\u00e4ude mit weniger als 3 Vollgeschossen. Mit normalen Innentemperaturen, schwere Bauweise."},
           {"WWBEREITUNG", "Normal (nicht \u00fcberwiegend elektrisch)."},
           {"NACHTABSENKUNG", "Ohne Ber\u00fccksichtigung der Nachtabsenkung."}, {"SONSTIGES", "-"}, {"QP", "20000"},
           {"QH", "12000"}, {"QW", "2500"}, {"QPB", "100.00"}, {"QHB", "60.00"}, {"QWB", "12.50"}, {"QPBV", "32.00"},
           {"QHBV", "19.20"}, {"QWBV", "4.00"}, {"EP", "1.25"}, {"QPC", "-"}, {"QPCA", "-"}, {"QPCV", "-"},
           {"HT_PRUEFUNG", "Fehlende Angaben, siehe Protokoll."}, {"QP_PRUEFUNG", "Fehlende Angaben, siehe Protokoll."},
           {"VE", "625.0"}, {"AN", "200.0"}, {"GES_AF", kFehlt}, {"HTStrich", kFehlt}, {"CWIRK", kFehlt}},
          "quick entry");
  // The order of the first and last writes.
  const auto& w = baum->GetChild(0)->GetChild(0)->GetValues();
  // front and back on an empty container are undefined, so the test has to stop here.
  ASSERT_FALSE(w.empty());
  EXPECT_EQ(w.front().Name.ToUtf8(), "NACHWEISVERFAHREN");
  EXPECT_EQ(w.back().Name.ToUtf8(), "AN");
}

// Calculated: the proof with two blanks before the relief; Ve 0 drops QHBV and QWBV; the
// night setback; a twin's NAME and no relief.
TEST_F(Ergebnisse, ProofNightSetbackVeZeroAndTwin) {
  // With these three entries at 0, as in the test above, the report gives the missing-input text
  // in place of the proof.
  Setze(enRechenStatus::Waermebilanz, 1);
  Setze(enRechenStatus::Anlage, 1);
  Setze(enRechenStatus::QpMax, 1);
  b_->enGebaeudeZustand = 1;
  b_->m_bNachtabsenkung = 1;
  b_->m_dAbschaltdauer = 7.0;
  b_->m_dAbsenkTemperatur = 15.0;
  b_->m_nWarmwasserArt = 1;
  b_->m_nBauweise = 0;
  Erwarte(Werte(Baum()->GetChild(0)->GetChild(0)),
          {{"NACHTABSENKUNG", "Abschaltdauer 7.0h, Abgesenkte Temperatur: 15.0\u00b0"},
           {"WWBEREITUNG", "\u00dcberwiegend elektrisch."},
           {"GEBAEUDETYP", "Wohngeb\u00e4ude mit weniger als 3 Vollgeschossen. Mit normalen Innentemperaturen, leichte Bauweise."},
           {"QP_PRUEFUNG", "Qp = 100.00 kWh/(m\u00b2a)  \u2264  Qp,max = 110.50 kWh/(m\u00b2a)         Bestand: Qp,ref + 40%"},
           {"HT_PRUEFUNG", "HT' = 0.38 W/(m\u00b2K)  >  HT'max = 0.40 W/(m\u00b2K)        Bestand: HT'max + 40%"},
           {"HT_PRUEFUNG2", "Keine versch\u00e4rfte HT'-Pr\u00fcfung erforderlich"}, {"QP_PRUEFUNG2", ""}},
          "existing, calculated");

  // Ve follows A_N to 0, so the two quotients by Ve are left out. QPBV stays at 32.00 because it
  // comes from the stored m_dQPVe, and the proof falls back to the missing-input text although the
  // statuses are still 1.
  b_->m_dSeAN = 0.0;
  Erwarte(Werte(Baum()->GetChild(0)->GetChild(0)),
          {{"QHBV", kFehlt}, {"QWBV", kFehlt}, {"QPBV", "32.00"}, {"VE", "0.0"}, {"QP_PRUEFUNG", "Fehlende Angaben, siehe Protokoll."}},
          "Ve 0");
  b_->m_dSeAN = 200.0;

  // enGebaeudeZustand is still 1, so it is the twin flag alone that removes the relief from the
  // end of the text.
  b_->m_bIstReferenz = 1;
  const CDataTree* baum = Baum();
  EXPECT_EQ(Werte(baum->GetChild(0))["NAME"], "Referenzgeb\u00e4ude");
  Erwarte(Werte(baum->GetChild(0)->GetChild(0)),
          {{"QP_PRUEFUNG", "Qp = 100.00 kWh/(m\u00b2a)  \u2264  Qp,max = 110.50 kWh/(m\u00b2a)  "}}, "twin");
  b_->m_bIstReferenz = 0;
}

// Envelope input: the envelope variables; the heating-period procedure stops there, the
// monthly balance adds R2 with its tables (row sums of the unrounded months).
TEST_F(Ergebnisse, EnvelopeInputAndMonthlyTables) {
  b_->enEingabeVerfahren = 0;
  b_->m_nBilanzVerfahren = 0;
  b_->m_dHTSumme = 101.24;
  b_->m_dHT = 120.84;
  b_->m_dBilanz1 = 86.76;
  b_->m_dHtFh = 3.0;
  const CDataTree* baum = Baum();
  ASSERT_EQ(baum->GetChildCount(), 1) << "no tables for the heating-period procedure";
  // Without components the area is 0, and the share in GES_AF must still read 0.0% and not the
  // outcome of 0 / 0.
  Erwarte(Werte(baum->GetChild(0)->GetChild(0)),
          {{"NACHWEISVERFAHREN", "Heizperiodenverfahren"}, {"GES_FXUA", "101.2"}, {"HTStrich", "120.8"}, {"HV", "86.8"},
           {"FBH", "3.0"}, {"GES_AF", "0.0 m\u00b2 (0.0%)"}, {"A", "0.0"}},
          "heating period");

  b_->m_nBilanzVerfahren = 1;
  b_->m_bIstReferenz = 1;
  auto monat = [&](enMonatsWert w, double wert) {
    for (double& x : b_->m_dMonat[MonatsZeile(w)]) x = wert;
  };
  // Rows not set below then hold zeros and not leftover values.
  for (int z = 0; z < kMonatsWerte; ++z) monat(static_cast<enMonatsWert>(z), 0.0);
  monat(enMonatsWert::Solar, 10.4);        // 12 x 10.4 = 124.8 -> 125 (not 12 x 10 = 120)
  monat(enMonatsWert::Intern, 20.0);
  monat(enMonatsWert::Transmission, 100.4);  // 1204.8
  monat(enMonatsWert::Gewinne, 30.4);
  monat(enMonatsWert::Eta, 0.5);
  monat(enMonatsWert::Verluste, 150.0);
  monat(enMonatsWert::Heizwaerme, 134.8);  // 1617.6
  baum = Baum();
  // Two children, not three: the second call replaces the tree of the first.
  ASSERT_EQ(baum->GetChildCount(), 2);
  const CDataTree* r2 = baum->GetChild(1);
  EXPECT_EQ(Werte(r2)["NAME"], "Referenzgeb\u00e4ude");
  ASSERT_EQ(r2->GetChildCount(), 3);
  // The whole map is compared, so this table must not carry a second heading.
  EXPECT_EQ(Werte(r2->GetChild(0)), (std::map<std::string, std::string>{
                                        {"TABELLENUEBERSCHRIFT", "W\u00e4rmegewinne (Qg) [kWh]"}, {"LINKSOBEN", ""}}));
  EXPECT_EQ(Werte(r2->GetChild(1))["TABELLENUEBERSCHRIFT2"], "abzgl. opaker Gewinne und reduziert durch Nachtabsenkung");
  EXPECT_EQ(Werte(r2->GetChild(2))["TABELLENUEBERSCHRIFT"], "Bilanzierung Heizw\u00e4rmebedarf [kWh]");
  // Each row: label, W1 ... W12, sum.
  auto zeile = [&](int tabelle, int nr) { return Werte(r2->GetChild(tabelle)->GetChild(nr)); };
  const std::vector<std::string> bez = {"Fenster", "WG", "TWD", "Intern", "Gesamt", "Transmission", "L\u00fcftung",
                                        "Nachtabsenk.", "opake Baut.", "Gesamt", "Gewinne (Qg)", "Ausnutzung",
                                        "nutzb. Gew.", "Verluste (Ql)", "Heizw\u00e4rmeb."};
  // i runs on across the tables: table 1, row 0 is label 5, Transmission.
  for (int t = 0, i = 0; t < 3; ++t) {
    ASSERT_EQ(r2->GetChild(t)->GetChildCount(), 5);
    for (int n = 0; n < 5; ++n, ++i) {
      EXPECT_EQ(zeile(t, n)["BEZ"], bez[i]);
      // BEZ, twelve months and ZEILENSUMME make 14; the utilisation row keeps to it, as its empty
      // sum is still written.
      EXPECT_EQ(r2->GetChild(t)->GetChild(n)->GetValueCount(), 14) << bez[i];
    }
  }
  Erwarte(zeile(0, 0), {{"W1", "10"}, {"W12", "10"}, {"ZEILENSUMME", "125"}}, "windows");
  Erwarte(zeile(0, 4), {{"W1", "30"}, {"ZEILENSUMME", "365"}}, "gains total 30.4 x 12 = 364.8");
  Erwarte(zeile(1, 0), {{"W6", "100"}, {"ZEILENSUMME", "1205"}}, "transmission");
  Erwarte(zeile(2, 1), {{"W1", "0.500"}, {"ZEILENSUMME", ""}}, "utilisation");
  // The test sets no month values for this row: it is worked out as 0.5 x 30.4 = 15.2 a month.
  // Adding up the printed 15s would give 180.
  Erwarte(zeile(2, 2), {{"W1", "15"}, {"ZEILENSUMME", "182"}}, "usable gains 15.2 x 12 = 182.4");
  Erwarte(zeile(2, 4), {{"W1", "135"}, {"ZEILENSUMME", "1618"}}, "heat demand");
  b_->m_bIstReferenz = 0;
}

}  // namespace
}  // namespace kalm::test
