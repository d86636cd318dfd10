// The JSON building description: every problem is named by its field and nothing is applied.
#include <gtest/gtest.h>

#include <string>

#include "berechnung_fixture.h"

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

}  // namespace
