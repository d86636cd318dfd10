// The ventilation line's calculation: supply-air temperatures and duct losses by hand, then
// the line on the sample's diagram with a fixture unit of each kind.
#include <gtest/gtest.h>

#include "berechnung_fixture.h"
#include "calc/lu_erzeuger.h"
#include "calc/lueftung_formeln.h"
#include "calc/strang_heizung.h"
#include "calc/strang_lueftung.h"
#include "frame/variante.h"

namespace {

using namespace kalm::calc;

// DIN V 4701-10 5.4.2: ((a + 0.5) · b − 7.8 · η) · 2.5 + 6 + 14 · η.
TEST(LueftungFormeln, ZuluftTemperaturHinterWaermepumpe) {
  struct Fall {
    double eta, theta;
  } faelle[] = {
      {0.8, 30.2},  // (2.2 · 5.2 − 6.24) · 2.5 + 6 + 11.2
      {0.5, 25.1},  // (2.3 · 3.8 − 3.9) · 2.5 + 6 + 7
      {0.6, 31.3},  // the limit takes the upper pair: (11.44 − 4.68) · 2.5 + 6 + 8.4
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.eta);
    EXPECT_NEAR(ZuluftTemperaturWaermepumpe(f.eta), f.theta, 1e-9);
  }
  EXPECT_NEAR(ZuluftTemperaturWaermeuebertrager(0.8), 16.66, 1e-9);
}

// A roof duct, U not given (0.45), 10 m, θ 16.66 °C against 5 °C, 275 days, 150 m²:
// 0.45 · 0.001 · 10 · 11.66 · 1.0 · 275 · 24 / 150 = 2.30868 kWh/(m²a).
TEST(LueftungFormeln, KanalverlustEinesAbschnitts) {
  LuftKanalAbschnitt k;
  k.Lage = LuftKanalAbschnitt::kAussenDach;
  k.Art = LuftKanalAbschnitt::kZuluft;
  k.Laenge = 10.0;
  CluErzeuger wrg;
  wrg.Art = CluErzeuger::kWaermeuebertrager;
  wrg.EtaWrg = 0.8;
  EXPECT_DOUBLE_EQ(k.GetUWert(), 0.45);
  EXPECT_NEAR(k.GetLufttemperatur(wrg), 16.66, 1e-9);
  EXPECT_DOUBLE_EQ(k.GetUmgebungstemperatur(), 5.0);
  EXPECT_DOUBLE_EQ(k.GetAnrechnungsfaktor(), 1.0);
  EXPECT_NEAR(KanalWaermeverlust(k.GetUWert(), 10.0, 16.66, 5.0, 1.0, 275.0, 150.0), 2.30868, 1e-9);
  // Inside the envelope: 0.85, ambient 20 °C, 15 % counted; the cellar is 13 °C.
  k.Lage = LuftKanalAbschnitt::kInnen;
  EXPECT_DOUBLE_EQ(k.GetUWert(), 0.85);
  EXPECT_DOUBLE_EQ(k.GetUmgebungstemperatur(), 20.0);
  EXPECT_DOUBLE_EQ(k.GetAnrechnungsfaktor(), 0.15);
  EXPECT_DOUBLE_EQ(k.GetLufttemperatur(wrg), 20.0);
  k.Lage = LuftKanalAbschnitt::kAussenKeller;
  EXPECT_DOUBLE_EQ(k.GetUmgebungstemperatur(), 13.0);
  // A line without area loses nothing rather than dividing by 0.
  EXPECT_EQ(KanalWaermeverlust(0.45, 10.0, 16.66, 5.0, 1.0, 275.0, 0.0), 0.0);
}

constexpr int kFixtureId = 9001;
constexpr int kVerbundId = 9002;
constexpr double kWrg = 12.0, kGitter = 7.0, kVerbundGitter = 3.0, kHilf = 2.5, kE = 0.4, kEVerbund = 0.3;

class LueftungBerechnungTest : public BerechnungTest {
 protected:
  void SetUp() override {
    BerechnungTest::SetUp();
    v = &Musterhaus();
    ASSERT_TRUE(v->Calculate(true));
    lu = v->m_Diagramm.pLuStrang;
    ASSERT_NE(lu, nullptr);
    verbund = Einheit(kVerbundId, CluErzeuger::kWaermepumpe, kVerbundGitter, kEVerbund);
    unit = Einheit(kFixtureId, CluErzeuger::kWaermeuebertrager, kGitter, kE);
    unit->Verbund = verbund;
  }
  void TearDown() override {
    for (INT_PTR i = g_LuErzeuger.GetSize() - 1; i >= 0; --i) {
      if (g_LuErzeuger[i] == unit || g_LuErzeuger[i] == verbund) {
        delete g_LuErzeuger[i];
        g_LuErzeuger.RemoveAt(i);
      }
    }
    BerechnungTest::TearDown();
  }
  static CluErzeuger* Einheit(int id, int art, double gitter, double e) {
    auto* u = new CluErzeuger;
    u->Id = id;
    u->Art = art;
    u->WrgKurve.AddPoint(0.0, kWrg);
    u->WrgKurve.AddPoint(2.0, kWrg);
    u->WaermeGitter.AddX(0.0);
    u->WaermeGitter.AddX(500.0);
    u->WaermeGitter.AddY(0.0);
    u->WaermeGitter.AddY(2.0);
    u->WaermeGitter.AddRow(gitter, gitter);
    u->WaermeGitter.AddRow(gitter, gitter);
    u->HilfsKurve.AddPoint(0.0, kHilf);
    u->HilfsKurve.AddPoint(2.0, kHilf);
    u->Aufwandszahl = e;
    u->EtaWrg = 0.8;
    g_LuErzeuger.Add(u);
    return u;
  }
  // The line on the fixture unit, calculated alone.
  void Rechne() {
    lu->Aktiv = 1;
    lu->LuErzeugerId = unit->Id;
    lu->SetBerechnungNoetig();
    lu->Calculate();
  }
  double Dq(double n) const { return v->GetGradstunden() * 0.85 * (n - 0.4); }

  CKalmVariante* v = nullptr;
  CKalmLueftungStrang* lu = nullptr;
  CluErzeuger* unit = nullptr;
  CluErzeuger* verbund = nullptr;
};

// Which q(h,g) and e(L,g) each kind sets: q1 the recovery table, q2 the heat pump, q3 the
// register (the grids are constant, so the look-up point does not matter); kinds 6 and 7
// take q2 and e2 from the linked unit. The registers here are independent (e3 = the unit's).
TEST_F(LueftungBerechnungTest, JedeGeraeteartSetztIhreAnteile) {
  struct Fall {
    int art;
    double q1, q2, q3, e2, e3;
  } faelle[] = {
      {1, 0, 0, 0, 0, 0},
      {2, kWrg, 0, 0, 0, 0},
      {3, 0, kGitter, 0, kE, 0},
      {4, kWrg, kGitter, 0, kE, 0},
      {5, kWrg, 0, kGitter, 0, kE},
      {6, 0, kVerbundGitter, kGitter, kEVerbund, kE},
      {7, kWrg, kVerbundGitter, kGitter, kEVerbund, kE},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.art);
    unit->Art = f.art;
    Rechne();
    const sLueftungStrangErgebnis& r = lu->Ergebnis;
    EXPECT_DOUBLE_EQ(r.qhg[0], f.q1);
    EXPECT_DOUBLE_EQ(r.qhg[1], f.q2);
    EXPECT_DOUBLE_EQ(r.qhg[2], f.q3);
    EXPECT_DOUBLE_EQ(r.eLg[0], 0.0);
    EXPECT_DOUBLE_EQ(r.eLg[1], f.e2);
    EXPECT_DOUBLE_EQ(r.eLg[2], f.e3);
    EXPECT_DOUBLE_EQ(r.qLgHE[0], kHilf);
    // q(h,L) = Σ q(h,g) − q(h,d) − q(h,ce) − Δq(h,n); the fixture has no duct tables.
    EXPECT_NEAR(r.qhL, f.q1 + f.q2 + f.q3 - r.qhd - r.qhce - Dq(lu->Luftwechsel), 1e-9);
    EXPECT_NEAR(r.QLE_Summe, f.q2 * f.e2 + f.q3 * f.e3, 1e-12);
  }
}

TEST_F(LueftungBerechnungTest, InaktiverStrangGibtNull) {
  Rechne();
  ASSERT_GT(lu->Ergebnis.qhL, 0.0);
  lu->Aktiv = 0;
  lu->Ergebnis.fpStrom = 3.0;
  lu->SetBerechnungNoetig();
  EXPECT_EQ(lu->Calculate(), 1);
  EXPECT_EQ(lu->Ergebnis.qhL, 0.0);
  EXPECT_EQ(lu->Ergebnis.qhg[0], 0.0);
  EXPECT_EQ(lu->Ergebnis.QP, 0.0);
  EXPECT_EQ(lu->Ergebnis.fpStrom, 3.0);
  EXPECT_EQ(lu->ErzeugerWaerme[0].ErzeugerTyp, -1);
  EXPECT_EQ(lu->ErzeugerWaerme[0].BerechnungsTyp, 1);
}

// n = 0.3 is held to 0.35 with a warning on the variant; the twin takes it as it is.
TEST_F(LueftungBerechnungTest, LuftwechselKorrekturWarntNurAmVariante) {
  kalm::host::ClearRecords();
  EXPECT_NEAR(CKalmLueftungStrang::CalcLuftwechselKorrektur(*v, 0.3), Dq(0.35), 1e-9);
  EXPECT_EQ(Mit("minLw = 0.35").size(), 1u);
  ASSERT_NE(v->m_pReferenz, nullptr);
  kalm::host::ClearRecords();
  EXPECT_NEAR(CKalmLueftungStrang::CalcLuftwechselKorrektur(*v->m_pReferenz, 0.3),
              v->m_pReferenz->GetGradstunden() * 0.85 * (0.3 - 0.4), 1e-9);
  EXPECT_TRUE(Mit("minLw").empty());
}

// The simplified duct loss by location, from the unit's tables; count 2 doubles q(h,d) and not q(h,g).
TEST_F(LueftungBerechnungTest, PauschalerKanalverlustUndAnzahl) {
  for (auto [kurve, q] : {std::pair{CluErzeuger::kKanalInnen, 1.5}, std::pair{CluErzeuger::kKanalDach, 2.5},
                          std::pair{CluErzeuger::kKanalKeller, 3.5}}) {
    unit->KanalKurven[kurve].AddPoint(0.0, q);
    unit->KanalKurven[kurve].AddPoint(1000.0, q);
  }
  struct Fall {
    int lage;
    double q;
  } faelle[] = {{0, 1.5}, {2, 2.5}, {3, 3.5}, {1, 0.0}};
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.lage);
    lu->KanalLage = f.lage;
    Rechne();
    EXPECT_DOUBLE_EQ(lu->Ergebnis.qhd, f.q);
  }
  lu->KanalLage = 0;
  lu->Anzahl = 2;
  Rechne();
  EXPECT_DOUBLE_EQ(lu->Ergebnis.qhd, 3.0);
  EXPECT_DOUBLE_EQ(lu->Ergebnis.qhg[0], kWrg);
}

// A duct section without length is an error naming the line; it adds nothing.
TEST_F(LueftungBerechnungTest, AbschnittOhneLaengeIstEinFehler) {
  LuftKanalAbschnitt k;
  k.Laenge = 0.0;
  lu->Kanaele.Add(k);
  kalm::host::ClearRecords();
  const int vorher = v->GetFehler();
  Rechne();
  EXPECT_EQ(lu->Ergebnis.qhd, 0.0);
  EXPECT_EQ(Mit("Es muss eine Leitungslänge").size(), 1u);
  EXPECT_EQ(v->GetFehler(), vorher + 1);
}

// An unknown unit leaves nothing of the earlier run, names line and id and gives 0.
TEST_F(LueftungBerechnungTest, UnbekannteEinheit) {
  Rechne();
  ASSERT_GT(lu->Ergebnis.qhg[0], 0.0);
  kalm::host::ClearRecords();
  lu->LuErzeugerId = 4711;
  lu->SetBerechnungNoetig();
  EXPECT_EQ(lu->Calculate(), 0);
  EXPECT_EQ(lu->Ergebnis.qhg[0], 0.0);
  EXPECT_EQ(lu->Ergebnis.QLE_Summe, 0.0);
  EXPECT_EQ(Mit("4711").size(), 1u);
}

// Transfer: supply air not above 20 °C gives 0 whatever the flags; inner-wall outlets
// without control 9.6 (DIN V 4701-10 table of air heating).
TEST_F(LueftungBerechnungTest, Uebergabe) {
  lu->LufttemperaturUeber20 = 0;
  Rechne();
  EXPECT_EQ(lu->Ergebnis.qhce, 0.0);
  lu->LufttemperaturUeber20 = 1;
  lu->AuslaesseAussenwand = 0;
  lu->Einzelraumregelung = 0;
  lu->ZentraleVorregelung = 0;
  Rechne();
  EXPECT_DOUBLE_EQ(lu->Ergebnis.qhce, 9.6);
}

// A register fed by the boiler of the diagram: e3 = 1.2 · e(H,g) of this run's heating line,
// and its final energy is booked on the boiler's carrier.
TEST_F(LueftungBerechnungTest, RegisterAmKesselDesDiagramms) {
  unit->Art = CluErzeuger::kUebertragerRegister;
  unit->RegisterUnabhaengig = 0;
  lu->Aktiv = 1;
  lu->LuErzeugerId = unit->Id;
  v->SetModifiedKomplett();
  ASSERT_TRUE(v->Calculate(true));
  const CKalmHeizungStrang* hz = v->m_Diagramm.pHzStrang;
  ASSERT_GT(hz->Ergebnis.eg[0], 0.0);
  EXPECT_NEAR(lu->Ergebnis.eLg[2], 1.2 * hz->Ergebnis.eg[0], 1e-12);
  EXPECT_NEAR(lu->Ergebnis.fpRegister, hz->Ergebnis.fp[0], 1e-12);
  EXPECT_EQ(lu->ErzeugerWaerme[2].BerechnungsTyp, hz->GrundErzeuger.BerechnungsTyp);
}

}  // namespace
