// The certificate's renewable texts and its list of renewable entries.
#include "energie_fixture.h"
#include "model/regenerativ.h"

namespace kalm::test {
namespace {

using A = enRegenerativArt;

// The tests write shares and fulfilments by hand into the variant's renewable record and then read
// the getters back as values, so each expected percentage can be traced to a line of the same
// test. enRegelwerk selects the wording: 0 and 1 give the EEWärmeG texts, 2 the GEG ones.
class RegenerativTexteTest : public EnergieTest {
 protected:
  sRegenerativNutzung& R() { return v_->m_Regenerativ; }
  // Share and fulfilment of a kind are set together. Writing 0.0 for both takes a kind out again,
  // which the biomass test uses to move from one bucket to the others.
  void Setze(A art, double anteil, double erfuellung) {
    Anteil(R(), art) = anteil;
    Erfuellung(R(), art) = erfuellung;
  }
  CString Text() { return Aus([](CKalmVariante& v, CString& o) { v.GetRegenerativText(o); }); }
  CString Arten() { return Aus([](CKalmVariante& v, CString& o) { v.GetRegenerativArtenText(o); }); }
  CString Verwendung() { return Aus([](CKalmVariante& v, CString& o) { v.GetRegenerativVerwendungText(o); }); }
  std::vector<sRegenerativEintrag> Eintraege(bool gegForm) {
    CArray<sRegenerativEintrag, const sRegenerativEintrag&> liste;
    // The list starts with a stale entry, so a getter that appends without emptying the list first
    // gives one entry too many, and the test for nothing renewable would see a list that is not
    // empty.
    liste.Add(sRegenerativEintrag{L"stale", 1.0, 2.0});
    const int n = v_->GetRegenerativEintraege(liste, gegForm);
    EXPECT_EQ(n, liste.GetSize());
    std::vector<sRegenerativEintrag> out;
    for (INT_PTR i = 0; i < liste.GetSize(); ++i) out.push_back(liste[i]);
    return out;
  }
};

TEST_F(RegenerativTexteTest, NothingRenewable) {
  EXPECT_EQ(Text(), CString(L"Keine erneuerbaren Energien"));
  EXPECT_EQ(Arten(), CString(L"Keine erneuerbaren Energien"));
  EXPECT_EQ(Verwendung(), CString(L"keine"));
  EXPECT_TRUE(Eintraege(true).empty());
}

TEST_F(RegenerativTexteTest, SolarThermalByAreaHeatOrBoth) {
  struct Fall {
    int regelwerk;
    double flaeche, waerme, erfuellung;
    const wchar_t* text;
  } const faelle[] = {
      {1, 12.5, 0.0, 100.0, L"Solarthermie (12.5% Fläche/ 100.0% nach EEWärmeG)"},
      {0, 0.0, 9.0, 60.0, L"Solarthermie (9.0% Wärme/ 60.0% nach EEWärmeG)"},
      {2, 4.0, 15.0, 100.0, L"Solarthermie (4.0% Fläche/ 15.0% Wärme/ 100.0% nach GEG)"},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(CString(f.text).ToUtf8());
    v_->enRegelwerk = f.regelwerk;
    // The record keeps its values from row to row, so both solar figures are rewritten each time.
    // Otherwise the 12.5 % area of the first row would also appear in the second, which expects
    // the heat share alone. A figure of 0 is left out of the text.
    R().Anteile[kAnteilSolarFlaeche] = f.flaeche;
    Setze(A::Solarthermie, f.waerme, f.erfuellung);
    EXPECT_EQ(Text(), CString(f.text));
    EXPECT_EQ(Arten(), CString(L"Solarthermie"));
  }
}

TEST_F(RegenerativTexteTest, KindsInTheirOrderJoinedByCommas) {
  v_->enRegelwerk = 1;
  // The kinds are set in another order than the one expected: solar heat comes first in the text
  // although geothermal heat was set before it, and solid biomass, set last, moves in ahead of
  // district heat.
  Setze(A::Geothermie, 25.0, 50.0);
  Setze(A::Solarthermie, 7.5, 50.0);
  Setze(A::FernwaermeKwkAbwaerme, 10.0, 20.0);
  EXPECT_EQ(Text(), CString(L"Solarthermie (7.5% Wärme/ 50.0% nach EEWärmeG), Geothermie (25.0% Wärme/ 50.0% nach "
                            L"EEWärmeG), Fernwärme aus KWK/Abwärme (10.0% Wärme/ 20.0% nach EEWärmeG)"));
  EXPECT_EQ(Arten(), CString(L"Solarthermie, Geothermie, Fernwärme aus KWK/Abwärme"));
  Setze(A::BiomasseFest, 5.0, 10.0);
  EXPECT_EQ(Arten(), CString(L"Solarthermie, Geothermie, Biomasse, Fernwärme aus KWK/Abwärme"));
}

TEST_F(RegenerativTexteTest, GaseousBiomassBucketsByEdition) {
  // Only the single bucket of the older editions: GEG texts list nothing, the entries do.
  v_->enRegelwerk = 2;
  Setze(A::BiomasseGasfoermig, 30.0, 100.0);
  EXPECT_EQ(Text(), CString(L"Keine erneuerbaren Energien"));
  EXPECT_EQ(Arten(), CString(L"Keine erneuerbaren Energien"));
  auto e = Eintraege(true);
  ASSERT_EQ(e.size(), 1u);
  EXPECT_EQ(e[0].Art, CString(L"gasförmige Biomasse"));
  EXPECT_EQ(e[0].Wert1, 30.0);
  EXPECT_EQ(e[0].Wert2, 100.0);

  v_->enRegelwerk = 1;
  EXPECT_EQ(Text(), CString(L"gasförmige Biomasse (30.0% Wärme/ 100.0% nach EEWärmeG)"));
  EXPECT_EQ(Arten(), CString(L"Biomasse"));

  // GEG 2020 with the CHP and condensing-boiler buckets; the entry sums them.
  v_->enRegelwerk = 2;
  Setze(A::BiomasseGasfoermig, 0.0, 0.0);
  Setze(A::BiomasseGasKwk, 15.0, 50.0);
  Setze(A::BiomasseGasBrennwert, 25.0, 50.0);
  EXPECT_EQ(Text(), CString(L"gasförmige Biomasse aus Kraft-Wärme-Kopplung (15.0% Wärme/ 50.0% nach GEG), "
                            L"gasförmige Biomasse aus Brennwertkessel (25.0% Wärme/ 50.0% nach GEG)"));
  // With false the two values change places: Wert1 is the fulfilment 50 + 50 = 100 and Wert2 the
  // share 15 + 25 = 40.
  e = Eintraege(false);  // the older form: fulfilment first
  ASSERT_EQ(e.size(), 1u);
  EXPECT_EQ(e[0].Wert1, 100.0);
  EXPECT_EQ(e[0].Wert2, 40.0);
}

TEST_F(RegenerativTexteTest, PhotovoltaicsInGegTextsByItsFulfilment) {
  v_->enRegelwerk = 2;
  // Only the fulfilment is set, so the text carries one percentage and no heat share. The same
  // record under edition 1 counts as nothing renewable.
  Erfuellung(R(), A::Photovoltaik) = 100.0;
  EXPECT_EQ(Text(), CString(L"Photovoltaik (100.0% nach GEG)"));
  v_->enRegelwerk = 1;
  EXPECT_EQ(Text(), CString(L"Keine erneuerbaren Energien"));
}

TEST_F(RegenerativTexteTest, EntriesInTheOlderAndTheGegForm) {
  v_->enRegelwerk = 2;
  R().Anteile[kAnteilSolarFlaeche] = 2.0;
  Setze(A::Solarthermie, 7.5, 50.0);
  Setze(A::Geothermie, 60.0, 120.0);
  Setze(A::Umweltwaerme, 40.0, 80.0);
  Setze(A::BiomasseFest, 5.0, 10.0);
  Setze(A::FernwaermeKwkAbwaerme, 4.0, 8.0);
  struct Erwartet {
    const wchar_t* art;
    double wert1, wert2;
  };
  // The GEG form puts geothermal and ambient heat into one entry, 60 + 40 = 100 and 120 + 80 =
  // 200, without a cap at 100. The older form keeps them apart, puts the fulfilment first and
  // gives a share only for solid biomass (10, 5). The solar area of 2.0 shows in neither.
  const Erwartet geg[] = {{L"solarthermische Anlagen", 7.5, 50.0},
                          {L"Geothermie oder Umweltwärme", 100.0, 200.0},
                          {L"feste Biomasse", 5.0, 10.0},
                          {L"Fernwärme oder Fernkälte", 4.0, 8.0}};
  const Erwartet alt[] = {{L"Solarthermie", 50.0, 0.0},
                          {L"Geothermie", 120.0, 0.0},
                          {L"Umweltwärme", 80.0, 0.0},
                          {L"feste Biomasse", 10.0, 5.0},
                          {L"Fernwärme aus KWK/Abwärme", 8.0, 0.0}};
  auto pruefe = [](const std::vector<sRegenerativEintrag>& ist, const auto& soll) {
    // A failed ASSERT leaves only this lambda, which is enough to keep the loop from reading past
    // the end of the expected rows.
    ASSERT_EQ(ist.size(), std::size(soll));
    for (std::size_t i = 0; i < ist.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(ist[i].Art, CString(soll[i].art));
      EXPECT_DOUBLE_EQ(ist[i].Wert1, soll[i].wert1);
      EXPECT_DOUBLE_EQ(ist[i].Wert2, soll[i].wert2);
    }
  };
  pruefe(Eintraege(true), geg);
  pruefe(Eintraege(false), alt);
  v_->enRegelwerk = 1;  // the GEG form needs GEG 2020
  pruefe(Eintraege(true), alt);
}

TEST_F(RegenerativTexteTest, UsesInListOrder) {
  // The uses appear as they were added and are not sorted by code: 3 then 1 gives ventilation
  // before heating. Code 4 has no text and must clear the output, not leave the old one.
  R().Verwendungen.Add(3);
  R().Verwendungen.Add(1);
  EXPECT_EQ(Verwendung(), CString(L"Lüftung, Heizung"));
  R().Verwendungen.Add(2);
  EXPECT_EQ(Verwendung(), CString(L"Lüftung, Heizung, Trinkwasser"));
  CString text = L"stale";
  CKalmVariante::GetVerwendungText(text, 4);
  EXPECT_EQ(text, CString());
}

TEST_F(RegenerativTexteTest, ConsumptionCertificatesShowTheEnteredTexts) {
  // Certificate kind 1 takes its texts from the print data. While these are empty, the same
  // fallback texts appear as for an empty calculated record.
  v_->enAusweisArt = 1;
  Setze(A::Geothermie, 60.0, 120.0);  // a calculated record is not read
  EXPECT_EQ(Text(), CString(L"Keine erneuerbaren Energien"));
  EXPECT_EQ(Verwendung(), CString(L"keine"));
  v_->m_Druckdaten.RegenerativArt = L"Holz, Solar";
  v_->m_Druckdaten.RegenerativVerwendung = L"Heizung";
  // The entered text stays whole: only the calculated lists lose a trailing ", ".
  EXPECT_EQ(Text(), CString(L"Holz, Solar"));
  EXPECT_EQ(Arten(), CString(L"Holz, Solar"));
  EXPECT_EQ(Verwendung(), CString(L"Heizung"));
}

}  // namespace
}  // namespace kalm::test
