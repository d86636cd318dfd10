// The print members of a JSON building description: the sample's project texts, print data,
// recommendations and registration applied; bad members named by their field, nothing applied.
#include <gtest/gtest.h>

#include <string>

#include "berechnung_fixture.h"
#include "model/tipp.h"

namespace {

// Only the registration, the two electricity flags and the dwelling count are set here. The other
// expected values come from the sample description, so a change to the sample has to be matched
// below.
TEST_F(BerechnungTest, DruckangabenDesMusters) {
  nlohmann::json b = MusterBeschreibung();
  b["registration"] = "HE-2024-000001";
  // Each inner pair starts with a string, so nlohmann::json builds an object with two members from
  // this list, not an array of arrays.
  b["print_data"]["electricity_includes"] = {{"lighting", true}, {"other", true}};
  b["print_data"]["dwellings"] = "3";
  CKalmVariante& v = Baue(b);
  CProjekt* p = htPrj();
  EXPECT_EQ(p->GetText(enPrjText::GebBezeichnung), L"Kastenhaus");
  EXPECT_EQ(p->GetText(enPrjText::GebStrasse), L"Am Probehang 3");
  EXPECT_EQ(p->GetText(enPrjText::GebPlz), L"34117");
  EXPECT_EQ(p->GetText(enPrjText::AusName), L"Energieberatung Beispiel GmbH");
  EXPECT_EQ(p->GetText(enPrjText::AusOrt), L"Kassel");
  EXPECT_EQ(p->GetText(enPrjText::EigName), L"Erika Mustermann");
  EXPECT_EQ(p->GetText(enPrjText::AuftPlz), L"34117");
  EXPECT_EQ(p->GetText(enPrjText::Datum), L"15.01.2024");
  const sDruckdaten& d = v.m_Druckdaten;
  EXPECT_EQ(d.Anlass, 0);
  EXPECT_EQ(d.Baujahr, L"2023");
  EXPECT_EQ(CString(d.Wohneinheiten), L"3");
  EXPECT_EQ(d.Fensterlueftung, 1);
  EXPECT_EQ(d.Schachtlueftung, 0);
  EXPECT_EQ(d.SommerlicherWaermeschutz, 1);
  EXPECT_EQ(d.AlternativHeizung, 1);
  // The two flags set above land at index 3 and 5; the four uses the description leaves out must
  // read 0.
  const int strom[6] = {0, 0, 0, 1, 0, 1};  // heating, hot water, ventilation, lighting, cooling, other
  for (int i = 0; i < 6; ++i) EXPECT_EQ(d.Ints[i], strom[i]) << i;
  EXPECT_EQ(d.Gebaeudeteil, L"Gebäudeteil");  // not described: the default stays
  EXPECT_EQ(v.m_Tipp.Beschreibung, L"Dach zusätzlich dämmen");
  EXPECT_EQ(v.m_Tipp.Art, 1);
  EXPECT_DOUBLE_EQ(v.m_Tipp.KostenProKWh, 0.12);
  // Stops the test on a wrong size, because element 0 is read next.
  ASSERT_EQ(v.m_Tipps.GetSize(), 1);
  EXPECT_EQ(v.m_Tipps[0].Name, L"Tipp 1");
  EXPECT_DOUBLE_EQ(v.m_Tipps[0].Amortisation, 30.0);
  EXPECT_EQ(v.m_strRegistriernummer, L"HE-2024-000001");
}

// Each case puts one fault into an otherwise unchanged sample, so the refusal can only come from
// that fault.
TEST_F(BerechnungTest, DruckangabenMitFehlernWerdenAbgelehnt) {
  const struct {
    // A JSON merge patch for the sample, and a part of the error text it must cause.
    const char* aenderung;
    const char* meldung;
  } faelle[] = {
      {R"({"project": {"issuer": {"colour": "rot"}}})", "project.issuer.colour: unknown field"},
      {R"({"project": {"building": {"street": 3}}})", "project.building.street: must be a text"},
      {R"({"print_data": {"reason": 5}})", "print_data.reason: must be a whole number from 0 to 4"},
      {R"({"print_data": {"cooling": 1}})", "print_data.cooling: must be true or false"},
      {R"({"print_data": {"electricity_includes": {"gas": true}}})", "print_data.electricity_includes.gas: unknown field"},
      {R"({"recommendations": {"further": [{"kind": 2}]}})",
       "recommendations.further[0].kind: must be a whole number from 0 to 1"},
      {R"({"recommendations": {"own": {"payback": -1}}})", "recommendations.own.payback: must be a number from 0 to 1000"},
      {R"({"registration": 12})", "registration: must be a text"},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.aenderung);
    nlohmann::json b = MusterBeschreibung();
    // A merge patch goes into objects member by member, so the siblings of a changed field
    // survive, but it replaces arrays whole: "further" then holds just the faulty entry, hence
    // index [0] in its message.
    b.merge_patch(nlohmann::json::parse(f.aenderung));
    CKalmVariante* v = GetVarianteAt(0);
    // A marker that differs from the sample's "Am Probehang 3": if texts were applied before the
    // fault is found, the check below would see the street overwritten.
    htPrj()->SetText(enPrjText::GebStrasse, L"vorher");
    std::string fehler;
    EXPECT_FALSE(kalm::beispiel::BaueGebaeude(*v, b.dump(), fehler));
    EXPECT_NE(fehler.find(f.meldung), std::string::npos) << fehler;
    EXPECT_EQ(htPrj()->GetText(enPrjText::GebStrasse), L"vorher");
    // The sample brings one further recommendation, so a size of 0 shows that none was added
    // before the refusal.
    EXPECT_EQ(v->m_Tipps.GetSize(), 0);
  }
}

}  // namespace
