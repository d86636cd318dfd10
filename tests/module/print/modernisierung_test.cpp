// The modernisation pages: the newer table of recommendations, the 2009 comparison with its
// savings and the additional page.
#include "model/tipp.h"
#include "print/druck_fueller.h"
#include "seiten_fixture.h"

namespace kalm::test {
namespace {

sTipp Tipp(const wchar_t* name, const wchar_t* bauteil, int art, double amortisation, double kosten) {
  sTipp t;
  t.Name = name;
  t.Beschreibung = CString(L"Beschreibung ") + name;
  t.Bauteil = bauteil;
  t.Art = art;
  t.Amortisation = amortisation;
  t.KostenProKWh = kosten;
  t.EndenergieGeschaetzt = -1.0;
  return t;
}

class Modernisierung : public SeitenTest {
 protected:
  void SetUp() override {
    SeitenTest::SetUp();
    Bedarf(*b_, 200.0, 125.0, 40.0);
  }
  // A demand variant on 100 m² (quick entry) with these figures per m².
  static void Bedarf(CKalmVariante& v, double qp, double qe, double co2) {
    v.enAusweisArt = 0;
    v.enEingabeVerfahren = 1;
    v.m_dSeAN = 100.0;
    v.m_dQP = qp * 100.0;
    v.m_dQE = qe * 100.0 - 500.0;
    v.m_dHilfsenergie = 500.0;
    v.m_dCO2 = co2;
  }
  CKalmVariante* WeitereVariante(const wchar_t* name) {
    auto* v = dynamic_cast<CKalmVariante*>(item_->AddChild(nullptr));
    v->SetBezeichnung(name);
    v->enRegelwerk = b_->enRegelwerk;
    return v;
  }
  std::string GebTyp() const {
    CString t;
    b_->GetGebaeudetypText(t);
    return t.ToUtf8();
  }
};

// A payback time of 0 prints "-", a cost of 0.12 as it is; a free-text component prints
// "Sonstiges".
TEST_F(Modernisierung, NewerPageInOrder) {
  b_->m_Tipps.Add(Tipp(L"Tipp 1", L"Fenster", 1, 0.0, 0.12));
  b_->m_Tipps.Add(Tipp(L"Tipp 2", L"Wintergarten", 0, 15.0, 0.0));
  b_->m_Druckdaten.Int1 = 1;
  b_->m_Druckdaten.Int2 = 1;
  b_->m_Druckdaten.Erlaeuterungen = L"Siehe Beiblatt.";
  FillModernisierung(&r_, b_, htPrj());
  const Eintraege soll{{"VAR_REG", "NW-2024-004711"},
                       {"VAR_DAT", "01.05.2014 (Kalm 2014)"},
                       {"VAR_DATUM", "05.03.2031"},
                       {"VAR_AUSDAT", "05.03.2021"},
                       {"VAR_ADRESSE", "Domstraße 1 50667 Köln"},
                       {"VAR_GEBAUDETYP", GebTyp()},
                       {"VAR_ERL", "Siehe Beiblatt."},
                       {"VAR_NR1", "1"},
                       {"VAR_ANL1", "Fenster"},
                       {"VAR_BES1", "Beschreibung Tipp 1"},
                       {"VAR_GRM1", ""},
                       {"VAR_EIM1", "X"},
                       {"VAR_AM1", "-"},
                       {"VAR_KOS1", "0.12"},
                       {"VAR_NR2", "2"},
                       {"VAR_ANL2", "Sonstiges"},
                       {"VAR_BES2", "Beschreibung Tipp 2"},
                       {"VAR_GRM2", "X"},
                       {"VAR_EIM2", ""},
                       {"VAR_AM2", "15"},
                       {"VAR_KOS2", "-"},
                       {"VAR_EINSPARJA", "X"},
                       {"VAR_EINSPARNEIN", ""},
                       {"VAR_BLATT2", "X"},
                       {"VAR_AUSSTELLER1", "Ing.-Büro Muster"},
                       {"VAR_AUSSTELLER2", "Ing.-Büro Muster"},
                       {"VAR_AUSSTELLER3", "Hauptweg 7"},
                       {"VAR_AUSSTELLER4", "10115 Berlin"}};
  EXPECT_EQ(Dump(r_), soll);
}

TEST_F(Modernisierung, TwelveRecommendationsAndNone) {
  for (int i = 1; i <= 12; ++i) b_->m_Tipps.Add(Tipp(L"T", L"Fenster", 1, 1.0, 1.0));
  FillModernisierung(&r_, b_, htPrj());
  EXPECT_EQ(Wert(&r_, L"VAR_NR10"), "10");
  EXPECT_EQ(Wert(&r_, L"VAR_NR11"), "<none>");
  // None: no numbered variables, "nicht möglich" ticked, the sheet box empty though set.
  b_->m_Tipps.RemoveAll();
  b_->m_Druckdaten.Int1 = 1;
  b_->m_Druckdaten.Int2 = 1;
  CDataTree keine;
  FillModernisierung(&keine, b_, htPrj());
  EXPECT_EQ(Wert(&keine, L"VAR_NR1"), "<none>");
  EXPECT_EQ(Wert(&keine, L"VAR_EINSPARJA"), "");
  EXPECT_EQ(Wert(&keine, L"VAR_EINSPARNEIN"), "X");
  EXPECT_EQ(Wert(&keine, L"VAR_BLATT2"), "");
}

// qp 200 against a variant's 150: 25 % saved; qe 125 against 100: 20 %; CO2 40 against 30:
// 25 %. The saving boxes are written empty, then with the result.
TEST_F(Modernisierung, OlderComparisonWithAFurtherVariant) {
  b_->enRegelwerk = 0;
  CKalmVariante* v = WeitereVariante(L"Dämmung");
  Bedarf(*v, 150.0, 100.0, 30.0);
  v->m_Tipp.Beschreibung = L"Außenwand dämmen";
  FillModernisierungAlt(&r_, b_, htPrj());
  const Eintraege soll{{"VAR_ADRESSE", "Domstraße 1 50667 Köln"},
                       {"VAR_GEBAUDETYP", GebTyp()},
                       {"VAR_VAR1", "Dämmung"},
                       {"VAR_TIPP1", "Außenwand dämmen"},
                       {"VAR_BLATT2", ""},
                       {"VAR_QP0", "200.0"},
                       {"VAR_QE0", "125.0"},
                       {"VAR_CO0", "40.0"},
                       {"VAR_QP1", "150.0"},
                       {"VAR_QP1PROZ", "25"},
                       {"VAR_QE1", "100.0"},
                       {"VAR_QE1PROZ", "20"},
                       {"VAR_CO1", "30.0"},
                       {"VAR_CO1PROZ", "25"},
                       {"VAR_EINSPARJA", ""},
                       {"VAR_EINSPARNEIN", ""},
                       {"VAR_EINSPARJA", "X"},
                       {"VAR_EINSPARNEIN", ""},
                       {"VAR_AUSSTELLER1", "Ing.-Büro Muster"},
                       {"VAR_AUSSTELLER2", "Ing.-Büro Muster"},
                       {"VAR_AUSSTELLER3", "Hauptweg 7"},
                       {"VAR_AUSSTELLER4", "10115 Berlin"}};
  EXPECT_EQ(Dump(r_), soll);
  EXPECT_EQ(Wert(&r_, L"VAR_EINSPARJA"), "X");
}

// A recommendation with -1 in all three lists: its values and percentages empty, no saving.
TEST_F(Modernisierung, OlderRecommendationWithoutFigures) {
  b_->enRegelwerk = 0;
  b_->m_Tipps.Add(Tipp(L"Tipp 1", L"Fenster", 1, 0.0, 0.0));
  FillModernisierungAlt(&r_, b_, htPrj());
  EXPECT_EQ(Auszug(r_, {"VAR_QP1", "VAR_QP1PROZ", "VAR_QE1", "VAR_QE1PROZ", "VAR_CO1", "VAR_CO1PROZ"}),
            (Eintraege{{"VAR_QP1", ""}, {"VAR_QP1PROZ", ""}, {"VAR_QE1", ""}, {"VAR_QE1PROZ", ""}, {"VAR_CO1", ""},
                       {"VAR_CO1PROZ", ""}}));
  EXPECT_EQ(Wert(&r_, L"VAR_EINSPARJA"), "");
  EXPECT_EQ(Wert(&r_, L"VAR_EINSPARNEIN"), "X");
}

// A consumption certificate whose entries are all recommendations without a final-energy
// estimate: the saving boxes stay empty, written once; only its own final energy shows.
TEST_F(Modernisierung, OlderConsumptionCertificateWithRecommendationsOnly) {
  b_->enRegelwerk = 0;
  b_->enAusweisArt = 1;
  b_->m_Tipps.Add(Tipp(L"Tipp 1", L"Fenster", 1, 0.0, 0.0));
  b_->m_Tipps.Add(Tipp(L"Tipp 2", L"Fenster", 1, 0.0, 0.0));
  FillModernisierungAlt(&r_, b_, htPrj());
  EXPECT_EQ(Wert(&r_, L"VAR_QP0"), "<none>");
  EXPECT_EQ(Wert(&r_, L"VAR_QE0"), "0.0");
  EXPECT_EQ(Wert(&r_, L"VAR_QP1"), "<none>");
  EXPECT_EQ(Auszug(r_, {"VAR_EINSPARJA", "VAR_EINSPARNEIN"}),
            (Eintraege{{"VAR_EINSPARJA", ""}, {"VAR_EINSPARNEIN", ""}}));
}

// Five alternatives: the first page shows one, the additional page the second to the
// fourth; the fifth is printed nowhere.
TEST_F(Modernisierung, OlderAdditionalPage) {
  b_->enRegelwerk = 0;
  for (const wchar_t* name : {L"A", L"B", L"C", L"D", L"E"}) b_->m_Tipps.Add(Tipp(name, L"Fenster", 1, 0.0, 0.0));
  FillModernisierungAlt(&r_, b_, htPrj());
  EXPECT_EQ(Wert(&r_, L"VAR_VAR1"), "A");
  EXPECT_EQ(Wert(&r_, L"VAR_BLATT2"), "X");
  EXPECT_EQ(Wert(&r_, L"VAR_QE4"), "");
  EXPECT_EQ(Wert(&r_, L"VAR_QE5"), "<none>");
  CDataTree zusatz;
  FillModernisierungZusatzAlt(&zusatz, b_, htPrj());
  const Eintraege soll{{"VAR_ADRESSE", "Domstraße 1 50667 Köln"}, {"VAR_GEBAUDETYP", GebTyp()},
                       {"VAR_VAR2", "B"},     {"VAR_TIPP2", "Beschreibung B"},
                       {"VAR_VAR3", "C"},     {"VAR_TIPP3", "Beschreibung C"},
                       {"VAR_VAR4", "D"},     {"VAR_TIPP4", "Beschreibung D"}};
  EXPECT_EQ(Dump(zusatz), soll);
}

// Without A_N the demand figures are 0 and no alternative is compared.
TEST_F(Modernisierung, OlderPageWithoutArea) {
  b_->enRegelwerk = 0;
  b_->m_dSeAN = 0.0;
  b_->m_Tipps.Add(Tipp(L"A", L"Fenster", 1, 0.0, 0.0));
  FillModernisierungAlt(&r_, b_, htPrj());
  EXPECT_EQ(Auszug(r_, {"VAR_VAR1", "VAR_QP0", "VAR_QE0"}),
            (Eintraege{{"VAR_VAR1", "A"}, {"VAR_QP0", "0.0"}, {"VAR_QE0", "0.0"}}));
  EXPECT_EQ(Wert(&r_, L"VAR_QE1"), "<none>");
  EXPECT_EQ(Wert(&r_, L"VAR_EINSPARNEIN"), "X");
}

}  // namespace
}  // namespace kalm::test
