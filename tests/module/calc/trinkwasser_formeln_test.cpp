// The hot-water formulas over plain numbers; every expected value is worked out by hand in
// the comment beside it (DIN V 4701-10 formulas, standard climate 2900 Kd and 185 d).
#include <gtest/gtest.h>

#include <cmath>

#include "calc/aufwandszahl_tw.h"
#include "calc/rechentyp.h"
#include "calc/solaranlage_berechnung.h"
#include "calc/speicher_tw.h"
#include "calc/trinkwasser_berechnung.h"
#include "model/kennlinie.h"

using namespace kalm::calc;

namespace {
constexpr int kBrennwert = RechenTypBit(enRechenTyp::Brennwertkessel);
constexpr int kKonstant = RechenTypBit(enRechenTyp::Konstanttemperaturkessel);
constexpr int kBrennwertKombi = RechenTypBit(enRechenTyp::BrennwertKombikessel);
constexpr int kNtKombi = RechenTypBit(enRechenTyp::NiedertemperaturKombikessel);
}  // namespace

TEST(ZirkulationTW, PumpAndAuxiliaryEnergyAt100m2) {
  // P = 27 + 0.008 · 100 = 27.8 W; z = 10 + 1/(0.07 + 0.5) = 11.7544;
  // q(TW,d,HE) = 27.8 · 350 · 11.7544 / 100000 = 1.1437.
  EXPECT_NEAR(ZirkulationspumpenLeistung(100.0), 27.8, 1e-12);
  EXPECT_NEAR(ZirkulationsLaufzeitFaktor(100.0), 11.754386, 1e-6);
  EXPECT_NEAR(HilfsenergieZirkulation(27.8, ZirkulationsLaufzeitFaktor(100.0), 100.0), 1.1437, 5e-5);
  EXPECT_EQ(HilfsenergieZirkulation(27.8, 10.0, 0.0), 0.0);
}

TEST(AnteileTW, RoundedSplitBesideTheSolarShare) {
  struct Fall {
    double alpha3;
    bool spitze;
    double a1, a2;
  };
  // 0.67 · 0.95 = 0.6365 → 0.64; 1 − 0.64 − 0.33 = 0.03.
  const Fall faelle[] = {{0.0, true, 0.95, 0.05}, {0.33, true, 0.64, 0.03}, {0.33, false, 0.67, 0.0},
                         {0.0, false, 1.0, 0.0}};
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.alpha3);
    const sTWAnteile a = TWAnteile(f.alpha3, f.spitze);
    EXPECT_NEAR(a.alpha1, f.a1, 1e-12);
    EXPECT_NEAR(a.alpha2, f.a2, 1e-12);
  }
  EXPECT_DOUBLE_EQ(RundeAnteil(0.125), 0.13);  // half up
}

TEST(AufwandszahlTWFormeln, CondensingGasBoilerAt150m2And10kW) {
  // A = 150, P(N) = 10 kW: 0.42 · 150^0.7 = 14.01 kW > 10, so Q(N) = 10 (new installation).
  const double Q_N = AuslegungsleistungTWKessel(-1.0, 10.0, false, false, 14.0, 0.42 * std::pow(150.0, 0.7));
  EXPECT_DOUBLE_EQ(Q_N, 10.0);
  const sKesselTWVorgabe* v = FindKesselTWVorgabe(kBrennwert);
  ASSERT_NE(v, nullptr);
  // η(100) = (92 + lg 10)/100 = 0.93; q(B,70) = (10/0.42)^-0.4 · 0.06 = 0.016883.
  EXPECT_NEAR(Eta100StandardTW(v, Q_N), 0.93, 1e-12);
  const double qB70 = qB70StandardTW(v, Q_N, false);
  EXPECT_NEAR(qB70, 0.016883, 5e-7);
  EXPECT_NEAR(KesseltemperaturTW(kBrennwert, 150.0), 35.3, 1e-12);
  // Σq = 20, A = 150, share 1: Q(TW) = 3000 kWh/a; Φ = 3000 / (10 · 350 · 24) = 0.035714.
  const double Phi = LastverhaeltnisTW(3000.0, Q_N);
  EXPECT_NEAR(Phi, 0.035714, 5e-7);
  // q(B,θ) = 0.016883 · 15.3 / 50 = 0.0051663;
  // combined: (1 + 27 · (1 − 185/350) · 0.0051663) / 0.93 = 1.14598; alone: 1.22526.
  const double qBt = qB70 * (35.3 - 20.0) / 50.0;
  EXPECT_NEAR(AufwandszahlTWKessel(Phi, 185.0, qBt, 0.93), 1.14598, 5e-6);
  EXPECT_NEAR(AufwandszahlTWKessel(Phi, 0.0, qBt, 0.93), 1.22526, 5e-6);
  // No load and no efficiency give no figure.
  EXPECT_EQ(AufwandszahlTWKessel(0.0, 185.0, qBt, 0.93), 0.0);
  EXPECT_EQ(AufwandszahlTWKessel(Phi, 185.0, qBt, 0.0), 0.0);
}

TEST(AufwandszahlTWFormeln, DesignOutputRule) {
  struct Fall {
    double P_TW, P_N;
    bool kombi, vor1995;
    double Q;
  };
  const double neu = 14.0, start = 12.0;
  const Fall faelle[] = {
      {-1.0, -1.0, true, false, 24.0},   // combination boiler without outputs: 24 kW, even large
      {-1.0, -1.0, false, false, 12.0},  // else the design output of the start
      {30.0, -1.0, true, false, 24.0},   // 30 kW hot-water output of a combination boiler: 24
      {30.0, -1.0, false, false, 14.0},  // min(P(TW), 0.42 · A^0.7)
      {30.0, -1.0, false, true, 30.0},   // before 1995 the product value
      {30.0, -1.0, true, true, 24.0},
      {-1.0, 20.0, false, false, 14.0},  // only P(N): min(P(N), 0.42 · A^0.7)
      {-1.0, 20.0, false, true, 20.0},
      {0.0, -1.0, false, false, 12.0},   // an output of 0 counts as not given
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(testing::Message() << f.P_TW << " " << f.P_N << " " << f.kombi << " " << f.vor1995);
    EXPECT_DOUBLE_EQ(AuslegungsleistungTWKessel(f.P_TW, f.P_N, f.kombi, f.vor1995, start, neu), f.Q);
  }
}

TEST(AufwandszahlTWFormeln, BoilerDefaultsByKind) {
  // 24 kW: (92 + lg 24)/100 = 0.93380; (24/0.42)^-0.4 · 0.06 = 0.011917.
  const sKesselTWVorgabe* bw = FindKesselTWVorgabe(kBrennwert);
  EXPECT_NEAR(Eta100StandardTW(bw, 24.0), 0.9338, 5e-5);
  EXPECT_NEAR(qB70StandardTW(bw, 24.0, false), 0.0119, 5e-5);
  // Combination boilers: 0.022 with a small storage, else 0.012.
  EXPECT_DOUBLE_EQ(qB70StandardTW(FindKesselTWVorgabe(kBrennwertKombi), 24.0, true), 0.022);
  EXPECT_DOUBLE_EQ(qB70StandardTW(FindKesselTWVorgabe(kNtKombi), 24.0, false), 0.012);
  // Constant temperature at 10 kW: (85 + 2)/100; (10/0.42)^-0.4 · 0.12 = 0.033767.
  EXPECT_NEAR(Eta100StandardTW(FindKesselTWVorgabe(kKonstant), 10.0), 0.87, 1e-12);
  EXPECT_NEAR(qB70StandardTW(FindKesselTWVorgabe(kKonstant), 10.0, false), 0.033767, 5e-6);
  // Improved condensing boiler: (94 + lg 10)/100.
  EXPECT_NEAR(Eta100StandardTW(FindKesselTWVorgabe(RechenTypBit(enRechenTyp::BrennwertkesselVerbessert)), 10.0),
              0.95, 1e-12);
  // A kind without a row has no default.
  EXPECT_EQ(FindKesselTWVorgabe(RechenTypBit(enRechenTyp::WpSoleWasser)), nullptr);
  EXPECT_EQ(Eta100StandardTW(nullptr, 10.0), 0.0);
  // θ(K,m): 35 + 0.002 · A up to 10000 m², then 55; constant temperature 70.
  EXPECT_DOUBLE_EQ(KesseltemperaturTW(kBrennwert, 10000.0), 55.0);
  EXPECT_DOUBLE_EQ(KesseltemperaturTW(kBrennwert, 20000.0), 55.0);
  EXPECT_DOUBLE_EQ(KesseltemperaturTW(kKonstant, 150.0), 70.0);
}

TEST(AufwandszahlTWFormeln, HeatPumpsAndOthers) {
  // Air/water without product values: (0.08 · 2.6 + 0.745 · 3.1 + 0.053 · 4.0) · 1.031 = 2.81411
  // → 0.35535; before 1995 2.9 for all three: 0.878 · 2.9 · 1.031 = 2.62517 → 0.38093.
  EXPECT_NEAR(AufwandszahlWaermepumpeTW(ArbeitszahlLuftWasserTW(2.6, 3.1, 4.0, 1.031)), 0.3554, 5e-5);
  EXPECT_NEAR(AufwandszahlWaermepumpeTW(ArbeitszahlLuftWasserTW(2.9, 2.9, 2.9, 1.031)), 0.3809, 5e-5);
  // θ(u,m) = 19 − 2900/185 = 3.3243; F(2) = 1 − 0.02 · 16.6757 · 0.8 · 185/350 = 0.85897.
  const double theta_um = 19.0 - 2900.0 / 185.0;
  EXPECT_NEAR(KorrekturWrgTW(theta_um, 0.8, 185.0), 0.8590, 5e-5);
  EXPECT_DOUBLE_EQ(KorrekturWrgTW(theta_um, 0.0, 185.0), 1.0);
  EXPECT_EQ(AufwandszahlWaermepumpeTW(0.0), 0.0);
  // f(QTW) = 1 − 185/350 = 0.47143 without solar; 0 for s = 1; held to 0 above s = 0.589.
  EXPECT_NEAR(AnteilSommerbetriebTW(185.0, 0.0), 0.4714, 5e-5);
  EXPECT_EQ(AnteilSommerbetriebTW(185.0, 1.0), 0.0);
  EXPECT_EQ(AnteilSommerbetriebTW(185.0, 0.7), 0.0);
  double i = 0.0, e = 0.0;
  EXPECT_FALSE(AufwandszahlBiomasseSommer(15.0, 0.0, 0.7, 0.595, 0.4, i, e));
  // g = 15, x2 = 3000: i = 15 · 350 / 3000 = 1.75; e = ((1 − 1.75)/0.7 + 1.75/0.595)/0.4 = 4.67437.
  EXPECT_TRUE(AufwandszahlBiomasseSommer(15.0, 3000.0, 0.7, 0.595, 0.4, i, e));
  EXPECT_NEAR(e, 4.67437, 5e-5);
}

TEST(AufwandszahlTWFormeln, CurvesAreHeldAtTheirEnds) {
  CAnValArray kurve;
  kurve.Add({100.0, 1.50});
  kurve.Add({200.0, 1.40});
  struct Fall {
    double A, e;
  };
  // Below the first point the first value (the heating tables would extrapolate to 1.55).
  for (const Fall f : {Fall{50.0, 1.50}, Fall{150.0, 1.45}, Fall{300.0, 1.40}, Fall{200.0, 1.40}}) {
    double y = 0.0;
    ASSERT_TRUE(KurveGehalten(kurve, f.A, y));
    EXPECT_NEAR(y, f.e, 1e-12) << f.A;
  }
  CAnValArray eins;
  eins.Add({100.0, 1.2});
  double y = 0.0;
  EXPECT_TRUE(KurveGehalten(eins, 500.0, y));
  EXPECT_DOUBLE_EQ(y, 1.2);
  EXPECT_FALSE(KurveGehalten(CAnValArray{}, 100.0, y));
}

TEST(SpeicherTWFormeln, IndirectStorageAt150m2) {
  // V = 6 · 150^0.7 = 200.18 l; q(B,S) = 0.4 + 0.2 · 200.18^0.4 = 2.0657 kWh/d;
  // q(TW,S) = 1.2 · 30/45 · 350 · 2.0657 / 150 = 3.8560; q(h,TW,S) = 185/350 · 0.85 · 3.856 = 1.7324.
  const sTWSpeicherArt* art = FindTWSpeicherArt(12);
  ASSERT_NE(art, nullptr);
  const double V = art->VolumenFaktor * std::pow(150.0, art->VolumenExponent);
  EXPECT_NEAR(V, 200.18, 5e-3);
  const double qB = BereitschaftsverlustTWSpeicher(*art, V);
  EXPECT_NEAR(qB, 2.0657, 5e-5);
  const double q = TWSpeicherverlust(art->Gewicht, art->Temperatur, 20.0, qB, 150.0);
  EXPECT_NEAR(q, 3.8560, 5e-5);
  EXPECT_NEAR(HeizwaermegutschriftTWSpeicher(185.0, q), 1.7324, 5e-5);
  // P = 44 + 0.059 · 150 = 52.85 W; t = 170 + 5 · 150^0.5 = 231.24 h; 52.85 · 231.24 / 150000.
  EXPECT_NEAR(LadepumpenleistungTW(150.0) * LadepumpenlaufzeitTW(150.0) / 150000.0, 0.081473, 5e-7);
  // Gas storage: q(B,S) = 2.0 + 0.033 · 500^1.1 = 2 + 0.033 · 930.82 = 32.717;
  // electric 0.29 + 0.019 · 1000^0.8 = 0.29 + 0.019 · 251.19 = 5.0626.
  EXPECT_NEAR(BereitschaftsverlustTWSpeicher(*FindTWSpeicherArt(17), 500.0), 32.717, 5e-3);
  EXPECT_NEAR(BereitschaftsverlustTWSpeicher(*FindTWSpeicherArt(14), 1000.0), 5.0626, 5e-4);
  EXPECT_DOUBLE_EQ(FindTWSpeicherArt(17)->Teilvolumen, 500.0);
  EXPECT_EQ(FindTWSpeicherArt(18), nullptr);  // a heating buffer is no drinking-water storage
}

TEST(SpeicherTWFormeln, GeneratorAuxiliaryEnergy) {
  // Brine heat pump at 150 m² without output: t(P) = 400 h; P(HE) = 1.2 · 150^0.9 = 109.06 W;
  // 109.06 · 400 / 150000 = 0.29083.
  EXPECT_DOUBLE_EQ(LaufzeitWaermepumpeTW(3000.0, -1.0), 400.0);
  EXPECT_DOUBLE_EQ(LaufzeitWaermepumpeTW(3000.0, 10.0), 300.0);
  const double P = HilfsleistungWaermepumpeTWStandard(150.0, false);
  EXPECT_NEAR(P * 400.0 / 150000.0, 0.29083, 5e-6);
  // Solar pump at 100 m²: (0.05 · 100 + 30) · 1750 / (1000 · 100 · 0.5) = 1.225; α = 0 gives 0.
  EXPECT_NEAR(HilfsenergieSolarpumpe(SolarpumpenleistungStandard(100.0), 100.0, 0.5), 1.225, 1e-12);
  EXPECT_EQ(HilfsenergieSolarpumpe(35.0, 100.0, 0.0), 0.0);
  // Boiler: 0.045 · 10^0.48 = 0.045 · 3.01995 = 0.135898 kW;
  // q = Φ(TW) · 350 · 24 · P(HE) / A = 0.035714 · 8400 · 0.135898 / 150 = 0.27180.
  EXPECT_NEAR(HilfsleistungKesselTWStandard(10.0), 0.135898, 5e-6);
  EXPECT_NEAR(HilfsenergieKesselTW(0.035714, 0.135898, 150.0), 0.27180, 5e-5);
  EXPECT_EQ(HilfsenergieBiomasseTW(0.5, 2.0, 0.0, 0.0), 0.0);
}

TEST(SolarFormeln, VolumesAndFactorsAt150m2) {
  // V(aux) = 6 · 150^0.7 = 200.18; V(sol) = 2 · 150^0.9 = 181.77; together small (≤ 1000 l).
  EXPECT_NEAR(VAuxStandard(150.0), 200.18, 5e-3);
  EXPECT_NEAR(VSolStandard(150.0), 181.77, 5e-3);
  EXPECT_NEAR(BereitschaftsverlustBivalent(VAuxStandard(150.0), VSolStandard(150.0)), 1.3401, 5e-5);
  EXPECT_FALSE(IstGrosseSolaranlage(600.0, 400.0));   // exactly 1000 l: small
  EXPECT_TRUE(IstGrosseSolaranlage(600.0, 400.1));
  EXPECT_NEAR(HilfsanteilStandard(150.0), 200.18 / 381.95, 5e-5);
  // Flat-plate defaults: 271 · 0.77 − 18.8 · 3.5 − 653 · 0.02 + 172 · 0.9 − 0.792 · 6.4 − 20.7
  // = 208.67 − 65.8 − 13.06 + 154.8 − 5.0688 − 20.7 = 258.8412.
  EXPECT_NEAR(SystemertragJeFlaeche(kKollektorStandard[0], false), 258.8412, 1e-9);
  // f(slr) = −2.73 − 0.6 · ln(5/1875) = 0.82616.
  EXPECT_NEAR(KorrekturSolarflaeche(5.0, 1875.0, false), 0.82616, 5e-6);
  EXPECT_EQ(KorrekturSolarflaeche(5.0, 0.0, false), 0.0);
  EXPECT_DOUBLE_EQ(KorrekturSpeicherverlust(1875.0, 1.0, 0.0, false), 1.0);
}
