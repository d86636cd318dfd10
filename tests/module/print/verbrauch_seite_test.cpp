// The consumption pages: the row values of a record, the residential page with its rows,
// boxes and continuation sheet, the 2009 pages and their extended page, and the
// non-residential pages with heat and electricity rows, categories and what the
// electricity holds. Expected values are worked out by hand in the comments.
#include <limits>

#include "print/druck_fueller.h"
#include "seiten_fixture.h"

namespace kalm::test {
namespace {

constexpr int kHeizungWw = 0;
constexpr int kWarmwasser = 2;
constexpr int kStrom = 3;

class VerbrauchSeite : public SeitenTest {
 protected:
  void SetUp() override {
    SeitenTest::SetUp();
    b_->enAusweisArt = 1;
  }
  // Complete results: heat 120 + hot water 20.5 = 140.5 final, 130 + 22 = 152 primary;
  // electricity 30 final, 54 primary.
  void Ergebnisse() {
    sVerbrauchskennwerte& k = b_->m_Verbrauch;
    k.Gueltig = 1;
    k.Heizung = 120.0;
    k.Warmwasser = 20.5;
    k.ZuschlagKuehlung = 0.0;
    k.Strom = 30.0;
    k.PrimaerHeizung = 130.0;
    k.PrimaerWarmwasser = 22.0;
    k.PrimaerKuehlung = 0.0;
    k.PrimaerStrom = 54.0;
    k.CO2 = 39.24;
    k.MitWarmwasser = 1;
  }
  // n joint-meter periods from 2001 on, 1000 kWh more each year.
  void Perioden(int n) {
    for (int i = 0; i < n; ++i) Periode(2001 + i, kHeizungWw, 10000.0 + 1000.0 * i, 0.18)->Fp = 1.1;
  }
};

// One joint meter (24000 kWh, share 0.18, climate factor 1.1: hot water 4320, heating
// 19680), one hot-water meter of 3000 kWh whose share the calculation set to 1 (heating
// 0), and an own factor 0 that is printed as 0, not the fuel's.
TEST_F(VerbrauchSeite, ResidentialPageInOrder) {
  Ergebnisse();
  b_->m_Druckdaten.Kuehlung = 1;
  CVerbrauchsdaten* a = Periode(2021, kHeizungWw, 24000.0, 0.18);
  a->Fp = 1.1;
  a->Klimafaktor = 1.1;
  CVerbrauchsdaten* w = Periode(2022, kWarmwasser, 3000.0, 1.0);
  w->Fp = 0.0;
  FillVerbrauchWG(&r_, b_, htPrj());
  Eintraege ist = Dump(r_);
  ASSERT_GE(ist.size(), 6u);
  // The scale's picture file is the host's.
  const bool bild = ist[5].first == "VAR_PICTURE";
  if (bild) ist.erase(ist.begin() + 5);
  const Eintraege soll{{"VAR_ADDRESSE", "Domstraße 1  50667  Köln"},
                       {"VAR_REG", "NW-2024-004711"},
                       {"VAR_DAT", "01.05.2014 (Kalm 2014)"},
                       {"VAR_DATUM", "05.03.2031"},
                       {"VAR_AUSDAT", "05.03.2021"},
                       {"VAR_CO2", "39.2"},
                       {"TEXT", ""},
                       {"CHECK_WW", "X"},
                       {"CHECK_NWW", ""},
                       {"LU_KUEHLUNG", "X"},
                       {"qV", "140.5"},
                       {"TIME11", "01.01.2021"},
                       {"TIME21", "31.12.2021"},
                       {"E_Traeger1", "Erdgas"},
                       {"f1", "1.1"},
                       {"QV1", "24000"},
                       {"QWW1", "4320"},
                       {"QHZ1", "19680"},
                       {"FK1", "1.10"},
                       {"TIME12", "01.01.2022"},
                       {"TIME22", "31.12.2022"},
                       {"E_Traeger2", "Erdgas"},
                       {"f2", "0"},
                       {"QV2", "3000"},
                       {"QWW2", "3000"},
                       {"QHZ2", "0"},
                       {"FK2", "1.00"}};
  EXPECT_EQ(ist, soll);
  EXPECT_EQ(r_.GetChildCount(), 0);
}

// Past the page's six rows the periods go to one child record, a row record each with the
// names unnumbered, and TEXT names that sheet; with five or six periods there is none.
TEST_F(VerbrauchSeite, ResidentialContinuationSheet) {
  const struct {
    int perioden;
    int blattZeilen;
  } faelle[] = {{5, 0}, {6, 0}, {7, 1}, {8, 2}};
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.perioden);
    b_->DeleteVerbrauchsdaten();
    Perioden(f.perioden);
    CDataTree r;
    FillVerbrauchWG(&r, b_, htPrj());
    EXPECT_EQ(Wert(&r, L"TEXT"), f.blattZeilen > 0 ? "Weitere Verbrauchsdaten auf gesondertem Blatt" : "");
    EXPECT_EQ(Wert(&r, L"TIME16"), f.perioden >= 6 ? "01.01.2006" : "<none>");
    EXPECT_EQ(Wert(&r, L"TIME17"), "<none>");
    ASSERT_EQ(r.GetChildCount(), f.blattZeilen > 0 ? 1 : 0);
    if (f.blattZeilen == 0) continue;
    const CDataTree* blatt = r.GetChild(0);
    EXPECT_EQ(blatt->GetValueCount(), 0);
    ASSERT_EQ(blatt->GetChildCount(), f.blattZeilen);
    // Period 7: 2007, 16000 kWh, hot water 0.18 x 16000 = 2880, heating 13120.
    const Eintraege sieben{{"TIME1", "01.01.2007"}, {"TIME2", "31.12.2007"}, {"E_Traeger", "Erdgas"},
                           {"f", "1.1"},          {"QV", "16000"},        {"QWW", "2880"},
                           {"QHZ", "13120"},      {"FK", "1.00"}};
    EXPECT_EQ(Dump(*blatt->GetChild(0)), sieben);
    if (f.blattZeilen == 2) {
      EXPECT_EQ(Wert(blatt->GetChild(1), L"QV"), "17000");
    }
  }
}

// Without records and results: no rows, no TEXT, and qV empty rather than -1.0.
TEST_F(VerbrauchSeite, NoRecordsAndNoResults) {
  FillVerbrauchWG(&r_, b_, htPrj());
  EXPECT_EQ(Wert(&r_, L"qV"), "");
  EXPECT_EQ(Wert(&r_, L"TEXT"), "");
  EXPECT_EQ(Wert(&r_, L"TIME11"), "<none>");
  EXPECT_EQ(Wert(&r_, L"CHECK_NWW"), "X");
  for (auto fuelle : {FillVerbrauchWGAlt, FillVerbrauchWGAltWerte}) {
    CDataTree r;
    fuelle(&r, b_, htPrj());
    EXPECT_EQ(Wert(&r, L"qV"), "");
  }
}

// A number that is not finite prints "-" in its cells.
TEST_F(VerbrauchSeite, NumbersThatAreNotFinite) {
  Periode(2021, kHeizungWw, std::numeric_limits<double>::quiet_NaN(), 0.18)->Fp = 1.1;
  FillVerbrauchWG(&r_, b_, htPrj());
  EXPECT_EQ(Auszug(r_, {"QV1", "QWW1", "QHZ1", "TIME11"}),
            (Eintraege{{"TIME11", "01.01.2021"}, {"QV1", "-"}, {"QWW1", "-"}, {"QHZ1", "-"}}));
}

// 2009: rows 1 to 4 with the per-area values; the fifth period is row 1 of the second
// record. 24000 kWh, share 0.18, climate factor 1.1, 150 m²: heating 1.1 x 24000 x 0.82 /
// 150 = 144.32, hot water 0.18 x 24000 / 150 = 28.8, total 173.12.
TEST_F(VerbrauchSeite, OlderResidentialPages) {
  Ergebnisse();
  b_->enRegelwerk = 0;
  CVerbrauchsdaten* a = Periode(2000, kHeizungWw, 24000.0, 0.18);
  a->Klimafaktor = 1.1;
  a->Bezugsflaeche = 150.0;
  Perioden(4);
  b_->m_VerbrauchWohnen[4]->Bezugsflaeche = 150.0;
  b_->m_VerbrauchWohnen[4]->AnteilWarmwasser = 1.0;  // heating part per area 0: empty
  FillVerbrauchWGAlt(&r_, b_, htPrj());
  const Namen kopf{"VAR_ADDRESSE", "TEXT", "CHECK_WW", "CHECK_NWW", "CHECK_KAELTE", "qV"};
  EXPECT_EQ(Auszug(r_, kopf), (Eintraege{{"VAR_ADDRESSE", "Domstraße 1  50667  Köln"},
                                         {"TEXT", "Weitere Verbrauchsdaten auf gesondertem Blatt"},
                                         {"CHECK_WW", "X"},
                                         {"CHECK_NWW", ""},
                                         {"CHECK_KAELTE", ""},
                                         {"qV", "140.5"}}));
  const Eintraege zeile1{{"E_Traeger1", "Erdgas"}, {"TIME11", "01.01.2000"}, {"TIME21", "31.12.2000"},
                         {"QV1", "24000"},        {"QWW1", "4320"},        {"FK1", "1.10"},
                         {"qHZG1", "144.3"},      {"qW1", "28.8"},         {"QG1", "173.1"}};
  EXPECT_EQ(Auszug(r_, {"E_Traeger1", "TIME11", "TIME21", "QV1", "QWW1", "FK1", "qHZG1", "qW1", "QG1"}), zeile1);
  EXPECT_EQ(Wert(&r_, L"QV4"), "12000");
  EXPECT_EQ(Wert(&r_, L"QV5"), "<none>");
  CDataTree zweite;
  FillVerbrauchWGAltWerte(&zweite, b_, htPrj());
  // Period 5: 13000 kWh all hot water on 150 m²: 86.7 per m², no heating part.
  const Eintraege soll{{"VAR_ADDRESSE", "Domstraße 1  50667  Köln"},
                       {"qV", "140.5"},
                       {"E_Traeger1", "Erdgas"},
                       {"TIME11", "01.01.2004"},
                       {"TIME21", "31.12.2004"},
                       {"QV1", "13000"},
                       {"QWW1", "13000"},
                       {"FK1", "1.00"},
                       {"qHZG1", ""},
                       {"qW1", "86.7"},
                       {"QG1", "86.7"}};
  EXPECT_EQ(Dump(zweite), soll);
  // Four periods need no second sheet.
  b_->DeleteVerbrauchsdaten();
  Perioden(4);
  CDataTree vier;
  FillVerbrauchWGAlt(&vier, b_, htPrj());
  EXPECT_EQ(Wert(&vier, L"TEXT"), "");
}

class VerbrauchSeiteNWG : public VerbrauchSeite {
 protected:
  void SetUp() override {
    VerbrauchSeite::SetUp();
    Nichtwohngebaeude();
  }
  void Mix(std::vector<double> anteile, std::vector<int> kategorien) {
    CNutzungsanteile& mix = b_->m_Verbrauch.Nutzung;
    mix.Anteile.RemoveAll();
    mix.Kategorien.RemoveAll();
    for (double a : anteile) mix.Anteile.Add(a);
    for (int k : kategorien) mix.Kategorien.Add(k);
  }
};

// Six periods, the second and fifth electricity: rows 1 to 5 mixed in list order, the sixth
// on the sheet, TEXT written. qV is primary heat + electricity: 152 + 54 = 206.
TEST_F(VerbrauchSeiteNWG, NewerPageRowsAndSheet) {
  Ergebnisse();
  for (int i = 0; i < 6; ++i) {
    const bool strom = i == 1 || i == 4;
    CVerbrauchsdaten* d = Periode(2001 + i, strom ? kStrom : kHeizungWw, 10000.0 + 1000.0 * i, strom ? 0.0 : 0.05);
    d->Fp = strom ? 1.8 : 1.1;
  }
  FillVerbrauchNWG(&r_, b_, htPrj());
  EXPECT_EQ(Wert(&r_, L"qV"), "206.0");
  EXPECT_EQ(Wert(&r_, L"VAR_CO2"), "39.2");
  EXPECT_EQ(Wert(&r_, L"TEXT"), "Weitere Verbrauchsdaten auf gesondertem Blatt");
  // A heat row: 10000 kWh, share 0.05: hot water 500, heating 9500, no electricity.
  EXPECT_EQ(Auszug(r_, {"TIME11", "TIME21", "E_Traeger1", "f1", "QV1", "QWW1", "QHZ1", "FK1", "QE1"}),
            (Eintraege{{"TIME11", "01.01.2001"}, {"TIME21", "31.12.2001"}, {"E_Traeger1", "Erdgas"},
                       {"f1", "1.1"}, {"QV1", "10000"}, {"QWW1", "500"}, {"QHZ1", "9500"}, {"FK1", "1.00"}, {"QE1", ""}}));
  // An electricity row: the energy as electricity only.
  EXPECT_EQ(Auszug(r_, {"f2", "QV2", "QWW2", "QHZ2", "FK2", "QE2"}),
            (Eintraege{{"f2", "1.8"}, {"QV2", "11000"}, {"QWW2", ""}, {"QHZ2", ""}, {"FK2", ""}, {"QE2", "11000"}}));
  EXPECT_EQ(Wert(&r_, L"QE5"), "14000");
  EXPECT_EQ(Wert(&r_, L"TIME16"), "<none>");
  ASSERT_EQ(r_.GetChildCount(), 1);
  ASSERT_EQ(r_.GetChild(0)->GetChildCount(), 1);
  EXPECT_EQ(Dump(*r_.GetChild(0)->GetChild(0)),
            (Eintraege{{"TIME1", "01.01.2006"}, {"TIME2", "31.12.2006"}, {"E_Traeger", "Erdgas"}, {"f", "1.1"},
                       {"QV", "15000"}, {"QWW", "750"}, {"QHZ", "14250"}, {"FK", "1.00"}, {"QE", ""}}));
  // Five periods fit the page.
  b_->DeleteVerbrauchsdaten();
  Perioden(5);
  CDataTree fuenf;
  FillVerbrauchNWG(&fuenf, b_, htPrj());
  EXPECT_EQ(Wert(&fuenf, L"TEXT"), "");
  EXPECT_EQ(fuenf.GetChildCount(), 0);
}

// The categories of the category table: 4 "Verwaltungsgebäude <= 3.500 m²" 80/20, 1034
// "Bürogebäude, nur beheizt" 105/35. An unknown one writes nothing and keeps its number; a
// share missing from a damaged mix reads -1.
TEST_F(VerbrauchSeiteNWG, UsageCategoriesOfTheNewerPage) {
  Mix({0.5, 0.2}, {4, 999, 1034});
  FillVerbrauchNWG(&r_, b_, htPrj());
  const Eintraege soll{{"VAR_KAT1", "Verwaltungsgebäude <= 3.500 m²"}, {"VAR_A1", "50"}, {"VAR_QVS1", "80"},
                       {"VAR_QVS_1", "20"}, {"VAR_KAT3", "Bürogebäude, nur beheizt"}, {"VAR_A3", "-100"},
                       {"VAR_QVS3", "105"}, {"VAR_QVS_3", "35"}};
  EXPECT_EQ(Auszug(r_, {"VAR_KAT1", "VAR_A1", "VAR_QVS1", "VAR_QVS_1", "VAR_KAT2", "VAR_A2", "VAR_KAT3", "VAR_A3",
                        "VAR_QVS3", "VAR_QVS_3"}),
            soll);
  Mix({}, {});
  CDataTree ohne;
  FillVerbrauchNWG(&ohne, b_, htPrj());
  EXPECT_EQ(Wert(&ohne, L"VAR_KAT1"), "<none>");
}

TEST_F(VerbrauchSeiteNWG, ElectricityContentsAndHotWater) {
  b_->m_Druckdaten.Ints[0] = 1;  // heating
  b_->m_Druckdaten.Ints[3] = 1;  // built-in lighting
  b_->m_Druckdaten.Text2 = L"Aufzug";
  FillVerbrauchNWG(&r_, b_, htPrj());
  const Namen namen{"CHECK_WW", "CHECK_HZ", "CHECK_EWW", "CHECK_LU", "CHECK_BEL", "CHECK_KU", "CHECK_SONST", "VAR_SONST"};
  EXPECT_EQ(Auszug(r_, namen), (Eintraege{{"CHECK_WW", ""}, {"CHECK_HZ", "X"}, {"CHECK_EWW", ""}, {"CHECK_LU", ""},
                                          {"CHECK_BEL", "X"}, {"CHECK_KU", ""}, {"CHECK_SONST", ""}, {"VAR_SONST", ""}}));
  b_->m_Druckdaten.Ints[5] = 1;  // other
  CDataTree sonst;
  FillVerbrauchNWGAlt(&sonst, b_, htPrj());
  EXPECT_EQ(Wert(&sonst, L"CHECK_SONST"), "X");
  EXPECT_EQ(Wert(&sonst, L"VAR_SONST"), "Aufzug");
}

// 2009: four electricity and two heat periods give heat rows 1 and 2 and electricity rows 1
// to 3; the fourth electricity period is row 1 of the extended page. qV is final heat +
// electricity, 140.5 + 30 = 170.5, on both pages.
TEST_F(VerbrauchSeiteNWG, OlderPagesHeatAndElectricityRows) {
  Ergebnisse();
  b_->enRegelwerk = 0;
  for (int i = 0; i < 6; ++i) {
    CVerbrauchsdaten* d = Periode(2001 + i, i < 4 ? kStrom : kHeizungWw, 1000.0 * (i + 1), i < 4 ? 0.0 : 0.05);
    d->Bezugsflaeche = 100.0;
  }
  FillVerbrauchNWGAlt(&r_, b_, htPrj());
  EXPECT_EQ(Wert(&r_, L"qV"), "170.5");
  EXPECT_EQ(Wert(&r_, L"TEXT"), "Weitere Verbrauchsdaten auf gesondertem Blatt");
  // Heat row 1 is period 5: 5000 kWh, share 0.05 on 100 m²: heating 47.5, hot water 2.5.
  EXPECT_EQ(Auszug(r_, {"E_Traeger1", "TIME11", "QV1", "QWW1", "FK1", "qHZG1", "qW1", "QG1"}),
            (Eintraege{{"E_Traeger1", "Erdgas"}, {"TIME11", "01.01.2005"}, {"QV1", "5000"}, {"QWW1", "250"},
                       {"FK1", "1.00"}, {"qHZG1", "47.5"}, {"qW1", "2.5"}, {"QG1", "50.0"}}));
  EXPECT_EQ(Wert(&r_, L"QV2"), "6000");
  EXPECT_EQ(Wert(&r_, L"QV3"), "<none>");
  // Electricity row 1 is period 1: 1000 kWh on 100 m².
  EXPECT_EQ(Auszug(r_, {"E_TraegerS1", "TIMES11", "TIMES21", "QVS1", "QVS_1"}),
            (Eintraege{{"E_TraegerS1", "Erdgas"}, {"TIMES11", "01.01.2001"}, {"TIMES21", "31.12.2001"},
                       {"QVS1", "1000"}, {"QVS_1", "10.0"}}));
  EXPECT_EQ(Wert(&r_, L"QVS3"), "3000");
  EXPECT_EQ(Wert(&r_, L"QVS4"), "<none>");
  EXPECT_EQ(Wert(&r_, L"VAR_KAT1"), "n.e.");
  CDataTree zweite;
  FillVerbrauchNWGAltWerte(&zweite, b_, htPrj());
  const Eintraege soll{{"VAR_ADDRESSE", "Domstraße 1  50667  Köln"},
                       {"qV", "170.5"},
                       {"E_Traeger1", "Erdgas"},
                       {"TIME11", "01.01.2004"},
                       {"TIME21", "31.12.2004"},
                       {"QV1", "4000"},
                       {"QWW1", ""},
                       {"QG1", "40.0"}};
  EXPECT_EQ(Dump(zweite), soll);
  // Results not complete: qV empty on both pages.
  b_->m_Verbrauch.Gueltig = 0;
  for (auto fuelle : {FillVerbrauchNWGAlt, FillVerbrauchNWGAltWerte, FillVerbrauchNWG}) {
    CDataTree r;
    fuelle(&r, b_, htPrj());
    EXPECT_EQ(Wert(&r, L"qV"), "");
  }
}

// Five categories on the 2009 page: entries 1 to 3 and 5, the fourth line "..." written last.
TEST_F(VerbrauchSeiteNWG, OlderPageCategories) {
  b_->enRegelwerk = 0;
  Mix({0.4, 0.2, 0.2, 0.1, 0.1}, {4, 1034, 1, 2, 6});
  FillVerbrauchNWGAlt(&r_, b_, htPrj());
  const Eintraege soll{{"VAR_KAT1", "Verwaltungsgebäude <= 3.500 m² (40%)"},
                       {"VAR_KAT2", "Bürogebäude, nur beheizt (20%)"},
                       {"VAR_KAT3", "Parlamentsgebäude (20%)"},
                       {"VAR_KAT4", "Gerichtsgebäude <= 3.500 m² (10%)"},
                       {"VAR_KAT5", "Ministerien (10%)"},
                       {"VAR_KAT4", "..."}};
  EXPECT_EQ(Auszug(r_, {"VAR_KAT1", "VAR_KAT2", "VAR_KAT3", "VAR_KAT4", "VAR_KAT5"}), soll);
  EXPECT_EQ(Wert(&r_, L"VAR_KAT4"), "...");
}

}  // namespace
}  // namespace kalm::test
