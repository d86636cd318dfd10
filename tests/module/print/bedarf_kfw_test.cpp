// The demand page's and the KfW proof page's variables on small fixtures: the base variant
// by quick entry (A_N 200 m²) with the results set as a calculation leaves them.
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "calc/referenzgebaeude.h"
#include "druck_fixture.h"
#include "frame/variante_ergebnis.h"
#include "model/regenerativ.h"
#include "print/bedarf_seite.h"
#include "print/druck_fueller.h"
#include "../support/musterhaus.h"

namespace kalm::test {
namespace {

using Tabelle = std::vector<std::pair<std::string, std::string>>;

void Erwarte(const CDataTree& r, const Tabelle& soll, const char* fall) {
  const std::map<std::string, std::string> ist = Werte(&r);
  for (const auto& [name, wert] : soll) {
    const auto it = ist.find(name);
    const std::string gefunden = it == ist.end() ? "<none>" : it->second;
    EXPECT_EQ(gefunden, wert) << fall << ": " << name;
  }
}

class Bedarf : public DruckTest {
 protected:
  void SetUp() override {
    DruckTest::SetUp();
    CKalmVariante& v = *b_;
    v.enAusweisArt = 0;
    v.enRegelwerk = 2;
    v.enGebaeudeZustand = 0;
    v.enEingabeVerfahren = 1;  // quick entry: A_N and H_T' as entered
    v.m_dSeAN = 200.0;
    v.m_dSeHT = 0.35;
    v.m_nDruckOption = 0;
    Setze(enRechenStatus::Waermebilanz, 1);
    Setze(enRechenStatus::Anlage, 1);
    v.m_dQE = 18000.0;  // (18000 + 1000) / 200 = 95.0 final energy
    v.m_dHilfsenergie = 1000.0;
    v.m_dQP = 20000.0;  // 100.0 primary energy
    v.m_dqp = 100.0;
    v.m_dqpMax = 110.5;
    v.m_dqpMaxAngewandt = 93.9;
    v.m_dHTMaxTabelle = 0.4;
    v.m_dHTMax = 0.34;
    v.m_dCO2 = 25.06;
    v.m_Druckdaten.SommerlicherWaermeschutz = 1;
    v.m_Druckdaten.AlternativGeprueft = 1;
    v.m_Druckdaten.AlternativWarmwasser = 1;
    v.m_Druckdaten.LueftungMitWrg = 1;
    v.m_Regenerativ.Reset();
    if (v.m_Brennstoffe.Liste.GetSize() == 0) v.m_Brennstoffe.InitBrennstoffListe();
  }
  void Setze(enRechenStatus s, int wert) { b_->m_nRechenStatus[StatusIndex(s)] = wert; }
  void Endenergie(double kwh, int traeger, int verwendung) {
    auto* e = new sEndenergie;
    e->Kwh = kwh;
    e->Traeger = traeger;
    e->Verwendung = static_cast<enEndenergieVerwendung>(verwendung);
    b_->m_Endenergie.AddTail(e);
  }
  const CBrennstoff& Traeger(int i) const { return b_->m_Brennstoffe.Liste[i]; }
};

// A calculated GEG page: head, values, check boxes, the substitute block with t = 15 % (no
// renewable fulfilment) and the checks not both met, and the picture as a file.
TEST_F(Bedarf, CalculatedPage) {
  CDataTree r;
  FillBedarf(&r, b_, htPrj());
  Erwarte(r,
          {{"VAR_REG", ""}, {"VAR_CO2", "25.1"}, {"VAR_SOMMER", "X"}, {"VAR_SQE", "100.00"}, {"VAR_AnfWert", "110.50"},
           {"VAR_HT", "0.35"}, {"VAR_AnfHT", "0.40"}, {"VAR_4701", "X"}, {"VAR_ENDENERGIE", "95.0"},
           {"VAR_PARAGRAPH9", ""}, {"VAR_PARAGRAPH3", ""}, {"AF_SA_BB", "X"}, {"AF_SA_Heiz", ""}, {"AF_SA_WW", "X"},
           {"AF_SA_Luef", ""}, {"AF_SA_Kuel", ""}, {"AF_SA_FL", ""}, {"AF_SA_SL", ""}, {"AF_SA_oLWR", ""},
           {"AF_SA_mLWR", "X"}, {"VAR_15PROZENT_N", ""}, {"VAR_15PROZENT", "<none>"}, {"VAR_ISTPROZ", "15.0"},
           {"VAR_ADDQP", "93.90"}, {"VAR_ADDHT", "0.34"}, {"VAR_ART1", "<none>"}},
          "calculated");
  const std::string bild = Werte(&r)["VAR_PICTURE"];
  EXPECT_TRUE(std::filesystem::is_regular_file(bild)) << bild;
  // The written order: head first, the scale after VAR_SOMMER, the block last.
  const std::vector<CDataTree::Value>& w = r.GetValues();
  ASSERT_GE(w.size(), 8u);
  EXPECT_EQ(w[0].Name.ToUtf8(), "VAR_ADDRESSE");
  EXPECT_EQ(w[5].Name.ToUtf8(), "VAR_CO2");
  EXPECT_EQ(w[7].Name.ToUtf8(), "VAR_PICTURE");
  EXPECT_EQ(w.back().Name.ToUtf8(), "VAR_ADDHT");
}

// The substitute block: both checks met ticks the 15 % box; a fulfilment of 20 % gives t =
// 0.15 x 0.8 = 12 % and the other box; an existing building or renewables that fulfil the
// duty write all five empty; the entries follow without limit (fulfilment first).
TEST_F(Bedarf, SubstituteBlockAndRenewableEntries) {
  Setze(enRechenStatus::HTStrichMaxAngewandt, 1);
  Setze(enRechenStatus::QpMaxAngewandt, 1);
  CDataTree a;
  FillBedarf(&a, b_, htPrj());
  Erwarte(a, {{"VAR_15PROZENT_N", "X"}, {"VAR_15PROZENT", "<none>"}}, "t = 15, met");

  b_->m_Regenerativ.Anteile[kAnteilSolarFlaeche] = 10.0;  // solar thermal by area
  b_->m_Regenerativ.Erfuellung[0] = 20.0;
  b_->m_Regenerativ.Anteile[2] = 5.0;  // geothermal heat, fulfilling nothing
  CDataTree b;
  FillBedarf(&b, b_, htPrj());
  Erwarte(b,
          {{"VAR_15PROZENT_N", "<none>"}, {"VAR_15PROZENT", "X"}, {"VAR_ISTPROZ", "12.0"}, {"VAR_ART1", "Solarthermie"},
           {"VAR_ANT1", "20.0"}, {"VAR_ART2", "Geothermie"}, {"VAR_ANT2", "0.0"}, {"VAR_ART3", "<none>"}},
          "t = 12");

  for (int faelle = 0; faelle < 2; ++faelle) {
    if (faelle == 0) b_->enGebaeudeZustand = 1;
    if (faelle == 1) {
      b_->enGebaeudeZustand = 0;
      Setze(enRechenStatus::Regenerativ, 1);
    }
    CDataTree c;
    FillBedarf(&c, b_, htPrj());
    Erwarte(c,
            {{"VAR_15PROZENT_N", ""}, {"VAR_15PROZENT", ""}, {"VAR_ISTPROZ", ""}, {"VAR_ADDQP", ""}, {"VAR_ADDHT", ""},
             {"VAR_ART1", "Solarthermie"}},
            faelle == 0 ? "existing" : "renewables fulfil");
    CDataTree alt;
    FillBedarfAlt(&alt, b_, htPrj());
    Erwarte(alt, {{"VAR_15PROZENT", ""}, {"VAR_ISTPROZ", ""}, {"VAR_ADDQP", ""}, {"VAR_ADDHT", ""}},
            faelle == 0 ? "2009 existing" : "2009 renewables fulfil");
    EXPECT_EQ(Werte(&alt).count("VAR_15PROZENT_N"), 0u);
  }
}

// Without a successful calculation: both arrows -1 (checked through the picture's data
// below), the values "-", no final energy, no renewable block; 2009 writes its substitute
// block anyway (with "-" for maxima of 0) and no final-energy table.
TEST_F(Bedarf, WithoutResults) {
  Setze(enRechenStatus::Anlage, 0);
  b_->m_Regenerativ.Anteile[0] = 10.0;
  CDataTree r;
  FillBedarf(&r, b_, htPrj());
  Erwarte(r,
          {{"VAR_SQE", "-"}, {"VAR_AnfWert", "-"}, {"VAR_HT", "-"}, {"VAR_AnfHT", "-"}, {"VAR_ENDENERGIE", "-"},
           {"VAR_15PROZENT_N", "<none>"}, {"VAR_15PROZENT", "<none>"}, {"VAR_ISTPROZ", "<none>"},
           {"VAR_ART1", "<none>"}, {"AF_SA_mLWR", "X"}},
          "not calculated");
  EXPECT_EQ(r.GetValues().back().Name.ToUtf8(), "AF_SA_mLWR");

  b_->m_dqpMax = 0.0;
  b_->m_dqpMaxAngewandt = 0.0;
  Endenergie(1000, Traeger(0).Flag, 1);
  CDataTree alt;
  FillBedarfAlt(&alt, b_, htPrj());
  Erwarte(alt,
          {{"VAR_ADDRESSE", Wert(&r, L"VAR_ADDRESSE")}, {"VAR_REG", "<none>"}, {"VAR_SQE", "-"}, {"VAR_18599", ""},
           {"VAR_PARAGRAPH9", ""}, {"VAR_15PROZENT", ""}, {"VAR_ISTPROZ", "-"}, {"VAR_ADDQP", "-"},
           {"VAR_ADDHT", "0.34"}, {"E_Traeger1", "<none>"}, {"AF_SA_BB", "X"}},
          "2009 not calculated");
}

// The 2009 final-energy table per m² (A_N 200): carriers in first-seen order, uses 1 and 2
// heating, 3 hot water, 4 cooling, 5 auxiliary; empty cells for sums of 0; a carrier the
// fuel choice lacks is skipped and keeps its number; four carriers give one row "variiert".
TEST_F(Bedarf, FinalEnergyTable2009) {
  b_->enRegelwerk = 0;
  const int a = Traeger(0).Flag, b = Traeger(1).Flag, c = Traeger(2).Flag;
  const int fehlt = 0x40000000;
  Endenergie(2000, a, 1);  // 10.0
  Endenergie(1000, fehlt, 1);
  Endenergie(500, a, 2);   // + 2.5 heating
  Endenergie(300, a, 3);   // 1.5
  Endenergie(100, c, 5);   // 0.5, auxiliary only
  Endenergie(40, a, 4);    // 0.2
  CDataTree r;
  FillBedarfAlt(&r, b_, htPrj());
  Erwarte(r,
          {{"E_Traeger1", Traeger(0).Name.ToUtf8()}, {"EB_Heiz1", "12.5"}, {"EB_WW1", "1.5"}, {"EB_K1", "0.2"},
           {"EB_HG1", ""}, {"EB_Ges1", "14.2"}, {"E_Traeger2", "<none>"}, {"EB_Ges2", "<none>"},
           {"E_Traeger3", Traeger(2).Name.ToUtf8()}, {"EB_Heiz3", ""}, {"EB_WW3", ""}, {"EB_K3", ""},
           {"EB_HG3", "0.5"}, {"EB_Ges3", "0.5"}},
          "three carriers");
  (void)b;

  // A fourth carrier: one row over the variant's sums, 2200 + 800 heating and ventilation,
  // 600 hot water, cooling 2.5 kWh/(m²a) on 40 m² = 100, auxiliary 1000, Q(E) 18000.
  Endenergie(10, b, 1);
  b_->m_dHzWert[0] = 2200;
  b_->m_dLuWert[0] = 800;
  b_->m_dTwWert[0] = 0;
  b_->m_nKuehlArt = 0;
  CDataTree v;
  FillBedarfAlt(&v, b_, htPrj());
  Erwarte(v,
          {{"E_Traeger1", "variiert"}, {"EB_Heiz1", "15.0"}, {"EB_WW1", ""}, {"EB_HG1", "5.0"}, {"EB_Ges1", "95.0"},
           {"E_Traeger2", "<none>"}},
          "four carriers");
}

// Label modes: 1 the variants (two recommendations and a further variant: the first two
// -1), 2 the KfW markers of the twin's q_p (fixed markers without one), 0 none.
TEST_F(Bedarf, ComparisonListByLabelMode) {
  b_->m_Tipps.Add(sTipp());
  b_->m_Tipps.Add(sTipp());
  auto* zweite = dynamic_cast<CKalmVariante*>(item_->AddChild(nullptr));
  ASSERT_NE(zweite, nullptr);
  CArray<double, double> werte;
  item_->GetVariantenPrimaerenergieangabe(werte);
  ASSERT_EQ(werte.GetSize(), 3);  // two recommendations and the further variant
  EXPECT_EQ(werte[0], -1.0);
  EXPECT_EQ(werte[1], -1.0);
  zweite->m_dQP = 0.0;
  CArray<EnergieDaten> liste;
  b_->m_nDruckOption = 1;
  GetBedarfVergleich(*b_, liste);
  ASSERT_EQ(liste.GetSize(), 3);
  CStringArray namen;
  item_->GetVariantenNamen(namen);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(liste[i].wert1, 0.0);
    EXPECT_EQ(liste[i].wert2, static_cast<float>(werte[i])) << i;
    EXPECT_EQ(liste[i].text1, namen[i]) << i;
    EXPECT_TRUE(liste[i].text2.IsEmpty());
  }

  // Mode 2 without a twin: the two fixed markers of the new editions, 250 and 125.
  b_->m_nDruckOption = 2;
  GetBedarfVergleich(*b_, liste);
  ASSERT_EQ(liste.GetSize(), 2);
  EXPECT_EQ(liste[0].wert2, 250.0);
  EXPECT_EQ(liste[1].wert2, 125.0);
  // With a twin of q_p 80: the new building's four levels, 100 % first.
  CreateReferenceVariant(b_->m_pReferenz, *b_);
  b_->m_pReferenz->m_dqp = 80.0;
  GetBedarfVergleich(*b_, liste);
  ASSERT_EQ(liste.GetSize(), 4);
  EXPECT_EQ(liste[0].wert2, 80.0);
  EXPECT_EQ(liste[3].wert2, 32.0);
  EXPECT_EQ(liste[3].text1.ToUtf8(), "KfW-Effizienzhaus 40");

  b_->m_nDruckOption = 0;
  GetBedarfVergleich(*b_, liste);
  EXPECT_EQ(liste.GetSize(), 0);
}

// The scale's values per m² in single precision, -1 each without results or A_N.
TEST_F(Bedarf, ScaleValues) {
  EnergieDaten e = GetBedarfSkalaWerte(*b_, 200.0f);
  EXPECT_EQ(e.wert1, 95.0);
  EXPECT_EQ(e.wert2, 100.0);
  e = GetBedarfSkalaWerte(*b_, 3.0f);
  EXPECT_EQ(e.wert1, static_cast<double>(19000.0f / 3.0f));  // single precision
  EXPECT_NE(e.wert1, 19000.0 / 3.0);
  EXPECT_EQ(GetBedarfSkalaWerte(*b_, 0.0f).wert1, -1.0);
  Setze(enRechenStatus::Waermebilanz, 0);
  e = GetBedarfSkalaWerte(*b_, 200.0f);
  EXPECT_EQ(e.wert1, -1.0);
  EXPECT_EQ(e.wert2, -1.0);
}

// The KfW proof page: q_p,Ref 100 and H_T',Ref 0.400 from the twin (the sample's 392 m²
// envelope with H_T 156.8 W/K).
class KfW : public DruckTest {
 protected:
  void SetUp() override {
    DruckTest::SetUp();
    CKalmVariante& v = *b_;
    v.enAusweisArt = 0;
    v.enRegelwerk = 2;
    v.enEingabeVerfahren = 1;
    v.m_dSeAN = 200.0;
    CreateReferenceVariant(v.m_pReferenz, v);
    CKalmVariante& t = *v.m_pReferenz;
    t.enEingabeVerfahren = 0;
    for (const MusterBauteil& bt : kMusterhausBauteile) FuegeBauteilHinzu(t, bt);
    t.m_dHT = 156.8;
    t.m_dqp = 100.0;
  }
  const CDataTree* Fuelle(int zustand, double qp, double ht) {
    b_->enGebaeudeZustand = zustand;
    b_->m_dqp = qp;
    b_->m_dSeHT = ht;
    baum_.cleanUp();
    FillKfWNachweis(&baum_, b_, htPrj());
    return baum_.GetChildCount() == 1 ? baum_.GetChild(0) : nullptr;
  }
  CDataTree baum_;
};

TEST_F(KfW, NewBuildingThreeLevels) {
  const CDataTree* r = Fuelle(0, 55.0004, 0.2204);
  ASSERT_NE(r, nullptr);
  EXPECT_TRUE(baum_.GetValues().empty());  // all in the appended record
  const std::string bmp = (htGetRootPath() + L"Kalm\\Support\\").ToUtf8();
  const std::string ja = bmp + "NachweisErbracht.bmp", nein = bmp + "NachweisNichtErbracht.bmp";
  Erwarte(*r,
          {{"NAME", "KfW-Nachweis, Neubau-F\u00f6rderprogramm 153"},
           {"QP_REF", "100.000"},
           {"HT_REF", "0.400"},
           {"QP_IST", "55.000"},
           {"HT_IST", "0.220"},
           {"HPRUEF1", "1. Pr\u00fcfung: Maximaler Transmissionsw\u00e4rmeverlust"},
           {"QPRUEF1", "2. Pr\u00fcfung: Maximaler Prim\u00e4renergiebedarf"},
           {"TEXT1", "KfW-Effizienzhaus 40      Mindestanforderungen: 40% von qp,Ref und 55% von HT'Ref"},
           // level 1: 40.000 and 0.220 (55 %); H_T' equal after rounding is met
           {"HT_PRUEFUNG1", "HT' = 0.220 W/(m\u00b2K)  \u2264  HT'Ref(55%) = 0.220 W/(m\u00b2K)"},
           {"QP_PRUEFUNG1", "Qp = 55.000 kWh/(m\u00b2a)  >  Qp,Ref(40%) = 40.000 kWh/(m\u00b2a)"},
           {"NACHWEISQP_BMP1", nein},
           {"NACHWEISHT_BMP1", ja},
           // level 2: 55.000 against 55.000 is met
           {"QP_PRUEFUNG2", "Qp = 55.000 kWh/(m\u00b2a)  \u2264  Qp,Ref(55%) = 55.000 kWh/(m\u00b2a)"},
           {"NACHWEISQP_BMP2", ja},
           {"TEXT3", "KfW-Effizienzhaus 70      Mindestanforderungen: 70% von qp,Ref und 85% von HT'Ref"},
           {"HT_PRUEFUNG3", "HT' = 0.220 W/(m\u00b2K)  \u2264  HT'Ref(85%) = 0.340 W/(m\u00b2K)"},
           {"QP_PRUEFUNG3", "Qp = 55.000 kWh/(m\u00b2a)  \u2264  Qp,Ref(70%) = 70.000 kWh/(m\u00b2a)"},
           {"HPRUEF4", "<none>"},
           {"TEXT4", "<none>"}},
          "new");
  EXPECT_TRUE(std::filesystem::is_regular_file(Wert(r, L"VAR_PICTURE")));

  // 55.0006 rounds to 55.001: above the 55 % level; H_T' 0.221 above level 1's 0.220.
  r = Fuelle(0, 55.0006, 0.221);
  ASSERT_NE(r, nullptr);
  Erwarte(*r,
          {{"QP_IST", "55.001"},
           {"QP_PRUEFUNG2", "Qp = 55.001 kWh/(m\u00b2a)  >  Qp,Ref(55%) = 55.000 kWh/(m\u00b2a)"},
           {"NACHWEISQP_BMP2", nein},
           {"HT_PRUEFUNG1", "HT' = 0.221 W/(m\u00b2K)  >  HT'Ref(55%) = 0.220 W/(m\u00b2K)"},
           {"NACHWEISHT_BMP1", nein}},
          "just above");
}

TEST_F(KfW, ExistingBuildingSixLevels) {
  const CDataTree* r = Fuelle(2, 90.0, 0.5);
  ASSERT_NE(r, nullptr);
  Erwarte(*r,
          {{"NAME", "KfW-Nachweis, Altbau-F\u00f6rderprogramme 151/430"},
           {"TEXT1", "KfW-Effizienzhaus 55      Mindestanforderungen: 55% von qp,Ref und 70% von HT'Ref"},
           {"TEXT5", "KfW-Effizienzhaus 115      Mindestanforderungen: 115% von qp,Ref und 130% von HT'Ref"},
           {"TEXT6", "KfW-Effizienzhaus Denkmal 160      Mindestanforderungen: 160% von qp,Ref und 175% von HT'Ref"},
           // 1.15 x 100 = 115.000 and 1.30 x 0.4 = 0.520: both met at level 5
           {"QP_PRUEFUNG5", "Qp = 90.000 kWh/(m\u00b2a)  \u2264  Qp,Ref(115%) = 115.000 kWh/(m\u00b2a)"},
           {"HT_PRUEFUNG5", "HT' = 0.500 W/(m\u00b2K)  \u2264  HT'Ref(130%) = 0.520 W/(m\u00b2K)"},
           {"HT_PRUEFUNG6", "HT' = 0.500 W/(m\u00b2K)  \u2264  HT'Ref(175%) = 0.700 W/(m\u00b2K)"},
           {"QP_PRUEFUNG4", "Qp = 90.000 kWh/(m\u00b2a)  \u2264  Qp,Ref(100%) = 100.000 kWh/(m\u00b2a)"},
           {"HT_PRUEFUNG3", "HT' = 0.500 W/(m\u00b2K)  >  HT'Ref(100%) = 0.400 W/(m\u00b2K)"},
           {"HPRUEF6", "1. Pr\u00fcfung: Maximaler Transmissionsw\u00e4rmeverlust"},
           {"HPRUEF7", "<none>"}},
          "existing");
}

// Without a twin the page is not prepared and the filler writes nothing.
TEST_F(KfW, WithoutTwinNothing) {
  delete b_->m_pReferenz;
  b_->m_pReferenz = nullptr;
  CDataTree r;
  FillKfWNachweis(&r, b_, htPrj());
  EXPECT_EQ(r.GetChildCount(), 0);
}

}  // namespace
}  // namespace kalm::test
