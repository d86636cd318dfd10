// The consumption report in the host's report area: its two columns for residential and
// non-residential certificates, the editions, the notices and the page's refresh.
#include "consumption/verbrauch_ausgabe.h"
#include "consumption/verbrauch_report.h"
#include "pages/verbrauch_page.h"
#include "verbrauch_test_hilfe.h"

namespace {

using kalm::test::Periode;
using Spalte = std::vector<std::string>;

// A null list and an empty list both give an empty vector, so a caller can't tell them apart.
// Blank entries are kept, so an index into the result is the entry's position in the report
// column, spacer lines included. UTF-8 lets the texts be compared with the literals below.
Spalte Texte(const CStringList* liste) {
  Spalte texte;
  if (liste == nullptr) return texte;
  // GetNext returns the entry at pos and moves pos on, so the loop header needs no step of its
  // own.
  for (POSITION pos = liste->GetHeadPosition(); pos != nullptr;) texte.push_back(liste->GetNext(pos).ToUtf8());
  return texte;
}

class ReportTest : public kalm::test::VerbrauchTest {
 protected:
  Spalte Links() const { return Texte(kalm::host::GetReportArea().links); }
  Spalte Rechts() const { return Texte(kalm::host::GetReportArea().rechts); }
  std::string Variante() const { return "Variante:  " + v_->Bezeichnung().ToUtf8(); }
  // Appends one entry a year in ascending order, so index 1 is 2022 and index 2 is 2023. A second
  // call in the same test would append the years again.
  static void LadeJahre() {
    for (int jahr : {2021, 2022, 2023}) {
      auto* k = new sKlimafaktoren;
      k->Beginn = COleDateTime(jahr, 1, 1, 0, 0, 0);
      k->Ende = COleDateTime(jahr, 12, 31, 0, 0, 0);
      k->Faktor = 1.0;
      GetKalmVerbrauch()->m_Klimafaktoren.Add(k);
    }
  }
};

// The sample house with decentral hot water as well (see verbrauch_rechnung_test.cpp):
// vacancy (645.75 + 67.5)/150 = 4.755, cooling 1.6, decentral 20, final heat 170.455 + 20 =
// 190.455, primary 188.6205 + 1.1 × 20 = 210.6205.
TEST_F(ReportTest, WohngebaeudeGEGMitAllenZuschlaegen) {
  // Amounts become kWh/(m²a) through 10 kWh/m³ and 150 m²: 2400 gives 160, 2250 gives 150, 2550
  // gives 170. The last value is the hand-entered climate factor, so the 1.0 of LadeJahre doesn't
  // enter the result.
  Neu({{0, 2021, 2400, 1, 1.10}, {0, 2022, 2250, 0.9, 1.05}, {0, 2023, 2550, 1, 0.95}});
  v_->m_Druckdaten.Kuehlung = 1;
  v_->m_dKuehlflaeche = 40.0;
  v_->m_Verbrauch.DezentralWarmwasser = 1;
  projekt_->m_strWetterstation = L"01067";
  LadeJahre();
  ASSERT_TRUE(GetKalmVerbrauch()->CalcVerbrauch(v_));
  FillVerbrauchReport(v_);
  EXPECT_EQ(Links(), (Spalte{Variante(), "Hauptnutzungsart: Wohngebäude \t ", "", "Aktuelle Wetterstation: 01067 \t ",
                             "verfügbarer Zeitraum: 1.1.2021 - 31.12.2023 \t "}));
  // A tab parts label and value, and figures are right-aligned with one decimal: 4.755 appears as
  // 4.8 and 210.6205 as 210.6.
  EXPECT_EQ(Rechts(), (Spalte{"", "Verbrauchskennwerte:", "",
                              "Pauschaler Zuschlag für Leerstand \t    4.8 $ kWh/(m²a)",
                              "Pauschaler Zuschlag für Kühlung \t    1.6 $ kWh/(m²a)",
                              "Pauschaler Zuschlag für dezentrale WWB \t   20.0 $ kWh/(m²a)", "",
                              "Endenergieverbrauch (Heizung + Trinkwasser + Kühlung) \t  190.5 $ kWh/(m²a)", "",
                              "Primärenergieverbrauch (Heizung + Trinkwasser + Kühlung) \t  210.6 $ kWh/(m²a)"}));
}

// Heat 152 + 8 = 160, electricity 20; primary 160 × 1.1 + 20 × 1.8 = 212.
TEST_F(ReportTest, NichtwohngebaeudeMitElektro) {
  // Must come before Neu, which picks the residential or non-residential list by the building at
  // the moment of the call.
  htPrj()->setGebTyp(4);
  v_->m_Verbrauch.Nutzung.Parse(L"1.000;2;");
  for (int jahr : {2021, 2022, 2023}) {
    Neu(Periode{0, jahr, 2400, 1, 1.0});
    // Kinds above 2 store the amount as energy instead of fuel: 3000 kWh / 150 m² = 20.
    Neu(Periode{3, jahr, 3000});
  }
  ASSERT_TRUE(GetKalmVerbrauch()->CalcVerbrauch(v_));
  FillVerbrauchReport(v_);
  EXPECT_EQ(Links(), (Spalte{Variante(), "Hauptnutzungsart: Gerichtsgebäude <= 3.500 m² \t ", "",
                             "Aktuelle Wetterstation: nicht gewählt \t ", "manuelle Klimafaktoreneingabe \t "}));
  // At full occupancy the vacancy line stays, with an empty value, so the entries after it keep
  // their positions.
  EXPECT_EQ(Rechts(), (Spalte{"", "Verbrauchskennwerte:", "", "Pauschaler Zuschlag für Leerstand \t ", "",
                              "Endenergieverbrauch (Heizung + Trinkwasser) \t  160.0 $ kWh/(m²a)", "",
                              "Endenergieverbrauch (Elektro, Beleuchtung, Kälte, ...) \t   20.0 $ kWh/(m²a)", "",
                              "Primärenergieverbrauch (Heizung + Trinkwasser + Elektro) \t  212.0 $ kWh/(m²a)"}));
}

// 2009: no allowance lines for cooling and decentral hot water, no primary line, the older
// label; a chosen station whose data are missing says so.
TEST_F(ReportTest, Edition2009UndStationOhneDaten) {
  v_->enRegelwerk = 0;
  // Switched on so that the missing cooling line is due to the edition and not to a house without
  // cooling.
  v_->m_Druckdaten.Kuehlung = 1;
  // LadeJahre is left out on purpose. The calculation still succeeds because each record brings
  // its own factor of 1.
  projekt_->m_strWetterstation = L"01067";
  Neu({{0, 2021, 2400, 1, 1}, {0, 2022, 2400, 1, 1}, {0, 2023, 2400, 1, 1}});
  ASSERT_TRUE(GetKalmVerbrauch()->CalcVerbrauch(v_));
  FillVerbrauchReport(v_);
  EXPECT_EQ(Links()[4], "verfügbarer Zeitraum: keine Klimadaten geladen \t ");
  EXPECT_EQ(Rechts(), (Spalte{"", "Verbrauchskennwerte:", "", "Pauschaler Zuschlag für Leerstand \t ", "",
                              "Verbrauchskennwert (Heizung + Trinkwasser) \t  160.0 $ kWh/(m²a)"}));
}

// An overlap error: "Report beachten!" for every consumption figure.
TEST_F(ReportTest, FehlerZeigtReportBeachten) {
  htPrj()->setGebTyp(4);
  v_->m_Verbrauch.Nutzung.Parse(L"1.000;2;");
  // 2022 comes twice, so both the fuel and the electricity records cover the same dates two times.
  for (int jahr : {2021, 2022, 2022}) {
    Neu(Periode{0, jahr, 2400, 1, 1.0});
    Neu(Periode{3, jahr, 3000});
  }
  EXPECT_FALSE(GetKalmVerbrauch()->CalcVerbrauch(v_));
  FillVerbrauchReport(v_);
  const Spalte r = Rechts();
  // Indices 5, 7 and 9 are the places these lines have in the full list of
  // NichtwohngebaeudeMitElektro, blank lines counted.
  EXPECT_EQ(r[5], "Endenergieverbrauch (Heizung + Trinkwasser) \t Report beachten!");
  EXPECT_EQ(r[7], "Endenergieverbrauch (Elektro, Beleuchtung, Kälte, ...) \t Report beachten!");
  EXPECT_EQ(r[9], "Primärenergieverbrauch (Heizung + Trinkwasser + Elektro) \t Report beachten!");
}

// The steps build on each other: each refresh shows the state left by the one before plus the
// change just made. No calculation runs here.
TEST_F(ReportTest, OhneNutzungUndSeitenRefresh) {
  htPrj()->setGebTyp(4);
  CKalmVerbrauchPage seite;
  seite.m_pVariante = v_;
  seite.RefreshPageReport();
  EXPECT_EQ(Links()[1], "Hauptnutzungsart: nicht gewählt \t ");
  // An allowance no calculation has given is shown as such.
  htPrj()->setGebTyp(0);
  v_->m_Verbrauch.DezentralWarmwasser = 1;
  seite.RefreshPageReport();
  // Index 5 is the same place as in the full residential list, although cooling isn't set here.
  EXPECT_EQ(Rechts()[5], "Pauschaler Zuschlag für dezentrale WWB \t nicht berechnet");
  // A demand certificate gets the proof report in place of this one.
  v_->enAusweisArt = 0;
  v_->m_Verbrauch.DezentralWarmwasser = 0;
  seite.RefreshPageReport();
  EXPECT_TRUE(Links().empty());
  EXPECT_EQ(kalm::host::GetReportArea().tree, &v_->m_Druckbaum);
  // Without a variant the report area stays as it is.
  FillVerbrauchReport(nullptr);
  // Has meaning only after the demand refresh above, which put this variant's tree into the report
  // area.
  EXPECT_EQ(kalm::host::GetReportArea().tree, &v_->m_Druckbaum);
}

// kalm calc's block: the sample house's figures (verbrauch_rechnung_test.cpp) and where
// each factor came from.
TEST_F(ReportTest, ErgebnisblockFuerKalmCalc) {
  // The -1 leaves record 2 without a hand-entered factor, so it takes the loaded 2022 entry.
  Neu({{0, 2021, 2400, 1, 1.10}, {0, 2022, 2250, 0.9, -1}, {0, 2023, 2550, 1, 0.95}});
  v_->m_Druckdaten.Kuehlung = 1;
  v_->m_dKuehlflaeche = 40.0;
  projekt_->m_strWetterstation = L"01067";
  LadeJahre();
  GetKalmVerbrauch()->m_strPlz = L"01067";
  // Set before the calculation, which reads them. The 2021 entry stays at 1.0 and differs from
  // record 1's 1.10, hence "(hand)" there.
  GetKalmVerbrauch()->m_Klimafaktoren[1]->Faktor = 1.05;
  GetKalmVerbrauch()->m_Klimafaktoren[2]->Faktor = 0.95;
  ASSERT_TRUE(GetKalmVerbrauch()->CalcVerbrauch(v_));
  const std::string text = FormatVerbrauchErgebnis(*v_, L"  ").ToUtf8();
  // The figures fit a split of 82 % heating and 18 % hot water. Record 1: 131.2 × 1.10 + 28.8 =
  // 173.120. Record 2: 123 × 1.05 + 27 = 156.15, plus 129.15 × 0.1 + 27 × 0.05 = 14.265 for
  // vacancy at occupancy 0.9, gives 170.415. Heating primary is 139.605 × 1.1. Only the presence
  // of each fragment is checked, not the order.
  for (const char* teil : {"  station: 01067 Dresden, climate period: 1.1.2021 - 31.12.2023\n",
                           "record 1: 01.01.2021 - 31.12.2021, heating and hot water, value 173.120 kWh/(m²a), "
                           "factor 1.100 (hand)\n",
                           "record 2: 01.01.2022 - 31.12.2022, heating and hot water, value 170.415 kWh/(m²a), "
                           "factor 1.050 (climate data)\n",
                           // 0.95 entered by hand equals the file's: named as the file's.
                           "factor 0.950 (climate data)\n", "heating: 139.605 kWh/(m²a), primary 153.566\n",
                           "cooling allowance: 1.600 kWh/(m²a), primary 2.880\n", "CO2: 39.162 kg/(m²a)\n",
                           "final heat 170.455, final electricity 0.000, primary heat 188.621"}) {
    EXPECT_NE(text.find(teil), std::string::npos) << teil << "\n" << text;
  }
  projekt_->m_strWetterstation.Empty();
  v_->m_VerbrauchWohnen[0]->Belegung = 0.2;
  // The array holds plain pointers and RemoveAt drops only the slot, so the record is deleted
  // first. Leaving the slot in place would hand the next calculation a dangling pointer.
  delete v_->m_VerbrauchWohnen[2];
  v_->m_VerbrauchWohnen.RemoveAt(2);
  // The return value is not checked here; the outcome is read from the certificate line of the
  // text.
  GetKalmVerbrauch()->CalcVerbrauch(v_);
  const std::string ohne = FormatVerbrauchErgebnis(*v_, L"").ToUtf8();
  EXPECT_NE(ohne.find("station: none, climate factors: manual\n"), std::string::npos) << ohne;
  EXPECT_NE(ohne.find("certificate: not complete\n"), std::string::npos) << ohne;
}

}  // namespace
