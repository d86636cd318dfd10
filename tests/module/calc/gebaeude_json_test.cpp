// The JSON building description: every problem is named by its field and nothing is applied.
#include <gtest/gtest.h>

#include <string>

#include "berechnung_fixture.h"
#include "calc/strang_lueftung.h"
#include "frame/anlage_ordner.h"

namespace {

TEST_F(BerechnungTest, BeschreibungMitFehlernWirdAbgelehnt) {
  struct Fall {
    const char* aenderung;  // applied to the sample's description
    const char* meldung;
  };
  const Fall faelle[] = {
      {R"({"variant": {"colour": 1}})", "variant.colour: unknown field"},
      {R"({"variant": {"edition": 3}})", "variant.edition: must be a whole number from 0 to 2"},
      {R"({"variant": {"issue_date": "15.01.2024"}})", "variant.issue_date: must be a date YYYY-MM-DD"},
      {R"({"variant": {"storey_height": 0.5}})", "variant.storey_height: must be a number from 1 to 10"},
      {R"({"variant": {"night_setback": 1}})", "variant.night_setback: must be true or false"},
      {R"({"extra": []})", "extra: unknown field"},
      {R"({"consumption": {"station": "1067"}})", "consumption.station: must be a postcode of five digits or empty"},
      {R"({"consumption": {"records": [{"kind": 7}]}})", "consumption.records[0].kind: must be a whole number from 0 to 6"},
      {R"({"consumption": {"records": [{"start": "2021-02-30"}]}})",
       "consumption.records[0].start: must be a date YYYY-MM-DD"},
      {R"({"consumption": {"records": [{"start": "2021-01-01"}]}})", "consumption.records[0].end: missing"},
      {R"({"consumption": {"usage": [{"share": 1.5}]}})", "consumption.usage[0].share: must be a number from 0 to 1"},
      {R"({"variant": {"thermal_bridges_new": 4}})", "variant.thermal_bridges_new: must be a whole number from 0 to 3"},
      {R"({"variant": {"thermal_bridges_existing_value": -0.1}})",
       "variant.thermal_bridges_existing_value: must be a number from 0 to 1"},
      {R"({"variant": {"setback_hours": 21}})", "variant.setback_hours: must be a number from 0 to 20"},
      {R"({"variant": {"setback_temperature": 19.5}})", "variant.setback_temperature: must be a number from 0 to 19"},
      {R"({"variant": {"heating_surfaces": "yes"}})", "variant.heating_surfaces: must be true or false"},
      {R"({"variant": {"heating_surfaces_dH_T": -1}})", "variant.heating_surfaces_dH_T: must be a number from 0 to"},
      {R"({"variant": {"input_method": 1}, "quick_entry": {"ave": 1.1}})",
       "quick_entry.ave: must be a number from 0.2 to 1.05"},
      {R"({"variant": {"input_method": 1}, "quick_entry": {"an": 1e9}})", "quick_entry.an: must be a number from 0 to"},
      {R"({"quick_entry": {"qh": 60}})", "quick_entry: needs variant.input_method 1"},
      {R"({"variant": {"input_method": 1}, "short_procedure": {}})", "short_procedure: needs variant.input_method 2"},
      {R"({"variant": {"input_method": 2}, "short_procedure": {"region": 2}})",
       "short_procedure.region: must be a whole number from 0 to 1"},
      // No row houses in the new federal states; two age classes of high-rise buildings.
      {R"({"variant": {"input_method": 2}, "short_procedure": {"region": 1, "house_type": 1}})",
       "short_procedure.age_class: the typology has no age class for this house type and region"},
      {R"({"variant": {"input_method": 2}, "short_procedure": {"house_type": 4, "age_class": 2}})",
       "short_procedure.age_class: must be below 2 for this house type and region"},
      {R"({"variant": {"input_method": 2}, "short_procedure": {"area_mode": 1}})",
       "short_procedure.living_area: missing (area_mode 1)"},
      {R"({"variant": {"input_method": 2}, "short_procedure": {"area_mode": 1, "living_area": 100, "an": 120}})",
       "short_procedure.an: is derived from living_area in area_mode 1"},
      {R"({"lines": {"ventilation": 0}})", "lines.ventilation: must be a whole number from 1 to 20"},
      {R"({"lines": {"cooling": 1}})", "lines.cooling: unknown field"},
      {R"({"lines": 2})", "lines: must be an object"},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.aenderung);
    nlohmann::json b = MusterBeschreibung();
    b.merge_patch(nlohmann::json::parse(f.aenderung));
    CKalmVariante* v = GetVarianteAt(0);
    std::string fehler;
    EXPECT_FALSE(kalm::beispiel::BaueGebaeude(*v, b.dump(), fehler));
    EXPECT_NE(fehler.find(f.meldung), std::string::npos) << fehler;
    EXPECT_EQ(v->m_Bauteile.GetCount(), 0);
    EXPECT_EQ(v->m_VerbrauchWohnen.GetSize(), 0);
  }
  // Component problems are all listed at once, with their positions.
  nlohmann::json b = MusterBeschreibung();
  b["components"][3]["U"] = "-1";
  b["components"][5]["orientation"] = "Süd";
  b["components"][7].erase("U");
  b["components"][9]["gs"] = 160;
  std::string fehler;
  EXPECT_FALSE(kalm::beispiel::BaueGebaeude(*GetVarianteAt(0), b.dump(), fehler));
  for (const char* m : {"components[3].U: must be a U-value text above 0", "components[5].orientation: must be one of",
                        "components[7].U: missing", "components[9].gs: must be a number from 0 to 100"}) {
    EXPECT_NE(fehler.find(m), std::string::npos) << m << "\n" << fehler;
  }
  EXPECT_FALSE(kalm::beispiel::BaueGebaeude(*GetVarianteAt(0), "{\"variant\": ", fehler));
  EXPECT_EQ(fehler.rfind("not JSON", 0), 0u);
  EXPECT_EQ(GetVarianteAt(0)->m_Bauteile.GetCount(), 0);
}

// The thermal-bridge sets and the heating surfaces reach H_T = Σ U·A + ΔU_WB·A + ΔH_T,FH
// (DIN V 4108-6:2003-06, 6.1.1). The sample's Σ U·A is 101.2 W/K over A = 392 m²
// (monatsbilanz_test.cpp).
TEST_F(BerechnungTest, BeschreibungSetztWaermebrueckenUndHeizflaechen) {
  struct Fall {
    const char* aenderung;
    double H_T;  // [W/K]
  } const faelle[] = {
      // Own value 0.15: 101.2 + 0.15 · 392 + 10 = 170.0.
      {R"({"variant": {"thermal_bridges_new": 0, "thermal_bridges_new_value": 0.15, "heating_surfaces": true,
           "heating_surfaces_dH_T": 10}})", 170.0},
      // Surfaces named but switched off: 101.2 + 0.05 · 392 = 120.8, the sample's.
      {R"({"variant": {"heating_surfaces": false, "heating_surfaces_dH_T": 10}})", 120.8},
      // An existing building takes the existing set, choice 2: 0.15 W/(m²K); 101.2 + 58.8 = 160.0.
      {R"({"variant": {"status": 1, "thermal_bridges_new": 0, "thermal_bridges_new_value": 0.5,
           "thermal_bridges_existing": 2}})", 160.0},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.aenderung);
    kalm::host::NewProject();
    nlohmann::json b = MusterBeschreibung();
    b.merge_patch(nlohmann::json::parse(f.aenderung));
    CKalmVariante& v = Baue(b);
    v.Calculate(true);
    EXPECT_NEAR(v.m_dHT, f.H_T, 1e-9);
  }
  nlohmann::json b = MusterBeschreibung();
  b.merge_patch(nlohmann::json::parse(R"({"variant": {"night_setback": true, "setback_hours": 9, "setback_temperature": 12}})"));
  kalm::host::NewProject();
  CKalmVariante& v = Baue(b);
  EXPECT_EQ(v.m_bNachtabsenkung, 1);
  EXPECT_EQ(v.m_dAbschaltdauer, 9.0);
  EXPECT_EQ(v.m_dAbsenkTemperatur, 12.0);
}

// The quick-entry and short-procedure members reach the variant: the short procedure's q_h
// is its age class's ("Massivbau 1949-1957" of small multi-family houses, old states: 184
// kWh/(m²a)); a living area of 120 m² of a building that is no one- or two-family house gives
// A_N = 120 x 1.2 = 144 m².
TEST_F(BerechnungTest, BeschreibungOhneHuelle) {
  nlohmann::json b = MusterBeschreibung();
  b.erase("components");
  b["variant"]["input_method"] = 1;
  b["quick_entry"] = nlohmann::json::parse(R"({"an": 150, "ave": 0.6, "qh": 100, "ht": 0.55, "qh_ref": 70})");
  std::string fehler;
  CKalmVariante* v = GetVarianteAt(0);
  ASSERT_TRUE(kalm::beispiel::BaueGebaeude(*v, b.dump(), fehler)) << fehler;
  EXPECT_EQ(v->m_dSeAN, 150.0);
  EXPECT_EQ(v->m_dSeAVe, 0.6);
  EXPECT_EQ(v->m_dSeQh, 100.0);
  EXPECT_EQ(v->m_dSeHT, 0.55);
  EXPECT_EQ(v->m_dSeQhRef, 70.0);

  b.erase("quick_entry");
  b["variant"]["input_method"] = 2;
  b["variant"]["building_type"] = 2;
  b["short_procedure"] =
      nlohmann::json::parse(R"({"region": 0, "house_type": 2, "age_class": 3, "area_mode": 1, "living_area": 120})");
  ASSERT_TRUE(kalm::beispiel::BaueGebaeude(*v, b.dump(), fehler)) << fehler;
  EXPECT_EQ(v->m_nKvHaustyp, 2);
  EXPECT_EQ(v->m_nKvBaualter, 3);
  EXPECT_EQ(v->m_nKvFlaecheAls, 1);
  EXPECT_EQ(v->m_dKvQh, 184.0);
  EXPECT_EQ(v->m_dWohnflaeche, 120.0);
  EXPECT_EQ(v->m_dKvAN, 144.0);
}

// Lines per kind: the missing ones come through the folders, named and numbered as a
// user's new line; a kind not named keeps what the variant has (the sample removes the
// default lines: none).
TEST_F(BerechnungTest, BeschreibungLegtStraengeAn) {
  nlohmann::json b = MusterBeschreibung();
  b.merge_patch(nlohmann::json::parse(R"({"variant": {"installation_method": 2}, "lines": {"heating": 2, "ventilation": 3}})"));
  CKalmVariante& v = Baue(b);
  ASSERT_EQ(v.GetHeizungStrangAnzahl(), 2);
  ASSERT_EQ(v.GetLueftungStrangAnzahl(), 3);
  EXPECT_EQ(v.GetTrinkwasserStrangAnzahl(), 0);
  CKalmLueftungDaten* lu = GetLueftungDaten(&v);
  ASSERT_NE(lu, nullptr);
  CString namen;
  for (POSITION pos = lu->GetFirstChild(); pos != nullptr;) namen += lu->GetNextChild(pos)->Bezeichnung() + L";";
  EXPECT_EQ(namen, CString(L"LU-Strang 1;LU-Strang 2;LU-Strang 3;"));
  EXPECT_GT(v.GetLueftungStrang(1)->GetPin(), 0);
  EXPECT_NE(v.GetLueftungStrang(1)->GetPin(), v.GetLueftungStrang(2)->GetPin());
}

}  // namespace
