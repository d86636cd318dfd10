// e(H,g) of the generator kinds, worked by hand from DIN V 4701-10/-12: 2900 Kd, 185 d,
// radiators at 70/55 °C, A = 150 m², nominal output 10 kW (lg P = 1), q_h = 100 with no
// losses or credits, so Q(gb) = 15000 kWh/a and Φ(H) = 15000 / (10 · 185 · 24) = 0.33784.
#include "calc/aufwandszahl_heizung.h"

#include <cmath>

#include "calc/anlagenkennwerte.h"
#include "heizung_fixture.h"

using kalm::host::OutputKind;

namespace {

constexpr double kA = 150.0;
constexpr double kPhi = 15000.0 / (10.0 * 185.0 * 24.0);

// The boiler method step by step: q(B,θ), f(Φ), f(c), η(K), e(H,g).
double KesselHand(double eta30, double qB70, double thetaKm, bool brennwert, bool aussen, double k = 1.0) {
  const double qBt = qB70 * (thetaKm - 20.0) / 50.0;
  const double fPhi = (1.0 + (1.0 / 0.3 - 1.0) * qBt) / (1.0 + (1.0 / kPhi - 1.0) * qBt);
  const double fc = aussen ? 1.0 : 25.0 * qBt;
  const double etaK = k * eta30 + qBt * (1.0 - fc) / kPhi;
  return brennwert ? 1.0 / (fPhi * (etaK + 0.003 * (30.0 - thetaKm))) : 1.0 / (fPhi * etaK);
}

class AufwandszahlTest : public HeizungTest {
 protected:
  double Rechne(CKalmErzeuger& e, int traeger, int aussen = 0, double vl = 70.0, double rl = 55.0,
                double anteil = 1.0) {
    return CalcAufwandszahlHeizung(e, V, *m_pStrang, kA, anteil, aussen, traeger, vl, rl, 1, &m_bFehler);
  }
  CKalmHeizungStrang* m_pStrang = Strang();
  bool m_bFehler = false;
  // θ(K,m) of 70/55 °C, balanced: Φ(HP)^(1/1.3) with Φ(HP) = (20 − (19 − 2900/185)) / 32.
  const double p = std::pow((20.0 - (19.0 - 2900.0 / 185.0)) / 32.0, 1.0 / 1.3);
  const double thetaBW = 35.0 * p + 20.0;
  const double thetaNT = 0.5 * (35.0 * p + 20.0 + 50.0 * p + 20.0);
  // q(B,70) of a new boiler other than constant-temperature: (10 / 0.42)^-0.4 · 0.06.
  const double qB70 = std::pow(10.0 / 0.42, -0.4) * 0.06;
};

TEST_F(AufwandszahlTest, BoilersWithDinDefaults) {
  const struct {
    const char* fall;
    int typ, traeger, aussen;
    double erwartet, gerundet;
  } faelle[] = {
      // η(30) = (98 + 1)/100; the oil boiler's (98 + 1)/105 · 1.05 is the same.
      {"Brennwert Gas", 4, 2, 0, KesselHand(0.99, qB70, thetaBW, true, false), 1.0242},
      {"Brennwert Öl", 4, 1, 0, KesselHand(99.0 / 105.0, qB70, thetaBW, true, false, 1.05), 1.0242},
      {"außerhalb", 4, 2, 1, KesselHand(0.99, qB70, thetaBW, true, true), 1.0428},
      {"Niedertemperatur", 8, 2, 0, KesselHand(0.905, qB70, thetaNT, false, false), 1.0775},
      {"Konstanttemperatur", 1, 2, 0, KesselHand(0.845, std::pow(10.0 / 0.42, -0.4) * 0.12, 70.0, false, false),
       1.1484},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.fall);
    CKalmErzeuger e;
    SetzeErzeuger(e, 3, 2, f.typ, 10.0);
    const double eHg = Rechne(e, f.traeger, f.aussen);
    EXPECT_NEAR(eHg, f.erwartet, 1e-12);
    EXPECT_NEAR(eHg, f.gerundet, 5e-5);
    EXPECT_DOUBLE_EQ(e.GetRechenQN(), 10.0);  // min(10, 0.42 · 150^0.7 = 14.0)
    EXPECT_NEAR(e.GetRechenPhiH(), kPhi, 1e-12);
    EXPECT_FALSE(m_bFehler);
  }
  EXPECT_EQ(AnzahlMeldungen(), 0u);  // DIN products, group 2: no info
}

TEST_F(AufwandszahlTest, ProductEfficiencyOfAnOilCondensingBoilerTakesTheFactor105) {
  CKalmErzeuger e;
  SetzeErzeuger(e, 3, 2, 4, 10.0);
  e.Eta30 = 96.0;
  EXPECT_NEAR(Rechne(e, 1), KesselHand(0.96, qB70, thetaBW, true, false, 1.05), 1e-12);
}

TEST_F(AufwandszahlTest, BoilerBefore1995ByItsAgeCurve) {
  // Id 48 is curve 0: in 1987..1994 η(30) = (3 · lg 10 + 74)/100 = 0.77, q(B,70) = 0.06560; a
  // constant-temperature boiler runs at 70 °C. A new building still takes the curve (its year
  // held at 1994) and says twice, counted, that the generator is a boiler before 1995.
  const double erwartet = KesselHand(0.77, 0.0656, 70.0, false, false);
  CKalmErzeuger e;
  SetzeErzeuger(e, 48, 19, 1, 10.0);
  EXPECT_NEAR(Rechne(e, 1), erwartet, 1e-4);
  const auto infos = Meldungen(OutputKind::Info);
  ASSERT_EQ(infos.size(), 2u);
  EXPECT_EQ(infos[0], L" (V1) Wirkungsgradberechnung: Der Wärmeerzeuger im Heizungsstrang ist ein Kesseltyp vor 1995.");
  EXPECT_EQ(infos[1],
            L" (V1) Bereitschaftsverlustberechnung: Der Wärmeerzeuger im Heizungsstrang ist ein Kesseltyp vor 1995.");
  EXPECT_EQ(V.GetFehler(), 2);

  kalm::host::ClearRecords();
  V.Vor1995 = true;
  V.Baujahr = 1987;
  EXPECT_NEAR(Rechne(e, 1), erwartet, 1e-4);
  V.m_bIstReferenz = 1;
  V.Vor1995 = false;
  EXPECT_NEAR(Rechne(e, 1), erwartet, 1e-4);
  EXPECT_EQ(AnzahlMeldungen(), 0u);

  // Another id has no curve: both values 0 and the "kein Kesseltyp" infos.
  V.m_bIstReferenz = 0;
  V.Vor1995 = true;
  CKalmErzeuger fremd;
  SetzeErzeuger(fremd, 3, 19, 1, 10.0);
  Rechne(fremd, 1);
  const auto kein = Meldungen(OutputKind::Info);
  ASSERT_EQ(kein.size(), 2u);
  EXPECT_EQ(kein[0], L" (V1) Wirkungsgradberechnung: Der Wärmeerzeuger im Heizungsstrang ist kein Kesseltyp vor 1995");
}

TEST_F(AufwandszahlTest, PreNinetyFiveIdsMapToTheirCurves) {
  const int kurven[][2] = {{48, 0}, {49, 1}, {50, 2}, {51, 5}, {52, 6}, {53, 4}, {54, 8}, {47, -1}, {55, -1}};
  for (const auto& k : kurven) EXPECT_EQ(kalm::calc::KesselVor1995Kurve(k[0]), k[1]) << k[0];
}

TEST_F(AufwandszahlTest, HeatPumpsAt35To28) {
  // Balanced: θ = 28 + 7/2 = 31.5 °C, F(θ) = 1.068, F(Δθ) at (7 K, 7 K) = 1.0 (Table 5.3-8).
  // Air/water at 31.5 °C: weights 0.103, 0.903, 0.061 with ε 2.6, 3.1, 4.0.
  const struct {
    int typ;
    double erwartet, gerundet;
  } faelle[] = {
      {4, 1.0 / (1.068 * 4.0), 0.2341},
      {5, 1.0 / (1.068 * 4.9), 0.1911},
      {6, 1.0 / (0.103 * 2.6 + 0.903 * 3.1 + 0.061 * 4.0), 0.3020},
      {7, 1.0 / (1.068 * 3.8), 0.2464},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.typ);
    CKalmErzeuger e;
    SetzeErzeuger(e, 10, f.typ, 0x40, 10.0);
    const double eHg = Rechne(e, 512, 1, 35.0, 28.0);
    EXPECT_NEAR(eHg, f.erwartet, 1e-12);
    EXPECT_NEAR(eHg, f.gerundet, 5e-5);
  }
  EXPECT_EQ(AnzahlMeldungen(), 0u);
}

TEST_F(AufwandszahlTest, HeatPumpAbove60DegreesWarns) {
  // 70/55 °C unbalanced: θ(RL)' = 62.5, θ = (62.5 + 70)/2 = 66.25 °C; spread 15 K held at 10 K.
  V.Abgeglichen = false;
  CKalmErzeuger e;
  SetzeErzeuger(e, 10, 4, 0x40, 10.0);
  EXPECT_NEAR(Rechne(e, 512, 1), 1.0 / (0.853 * 4.0 * 1.031), 1e-12);
  const auto w = Meldungen(OutputKind::Warning);
  ASSERT_EQ(w.size(), 2u);  // the spread and the temperature
  EXPECT_EQ(w[1],
            L" (V1) Nach dem Produktdatenverfahren ist der Wärmeerzeuger im\nHeizungsstrang für die "
            L"eingestellte Systemtemperatur nicht geeignet!\nDie Ergebnisse entsprechen nicht mehr der DIN V "
            L"4701-10.");
}

TEST_F(AufwandszahlTest, BiomassLogWood) {
  // a = 0.4, P = b = 10, x1 = 3 · 100 / (100^0.25 + 2.4) = 53.935, x2 = 0, no buffer.
  // c = (x1 · 0.4 · 150 / 3000) / (10 · 0.4) = 0.26967; Χ = 20971 · 0.4 · 10 · c (1 − c) /
  // (0.8 · 150 · 30) = 4.589; g = 15, h = 150 · 100; i = Χ · 15 / (15000 / 185) = 0.8490;
  // j = 0.7, k = 0.595, l = 0 outside: e = (1 − i)/0.7 + i/0.595 = 1.6426.
  m_pStrang->Ergebnis.qH = 100.0;
  CKalmErzeuger e;
  SetzeErzeuger(e, 41, 3, 0x400000, 10.0);
  const double x1 = 300.0 / (std::pow(100.0, 0.25) + 2.4);
  const double c = (x1 * 0.4 * 150.0 / 3000.0) / 4.0;
  const double chi = 20971.0 * 4.0 * c * (1.0 - c) / (120.0 * 30.0);
  const double i = chi * 15.0 / (15000.0 / 185.0);
  const double eHg = Rechne(e, 2048, 1);
  EXPECT_NEAR(eHg, (1.0 - i) / 0.7 + i / 0.595, 1e-12);
  EXPECT_NEAR(eHg, 1.6426, 5e-5);
  EXPECT_NEAR(e.GetRechenChi(), 4.589, 5e-4);
  EXPECT_NEAR(i, 0.8490, 5e-5);
  EXPECT_DOUBLE_EQ(e.GetRechenP(), 10.0);
  EXPECT_DOUBLE_EQ(e.GetRechenB(), 10.0);
  EXPECT_DOUBLE_EQ(e.GetRechenG(), 15.0);
  EXPECT_DOUBLE_EQ(e.GetRechenH(), 15000.0);
  EXPECT_DOUBLE_EQ(e.GetRechenX2(), 0.0);
  EXPECT_FALSE(m_bFehler);
}

TEST_F(AufwandszahlTest, GeneratorsWithoutAFigure) {
  // Each gives 0 and one counted error while its share is above 0; with share 0 nothing.
  const struct {
    const char* fall;
    int id, berechnungsTyp, typ, traeger;
  } faelle[] = {
      {"Typ ohne Verfahren", 5, 8, 0x10000, 2},
      {"keine Zusatzheizung", 0, 0, 0, 1024},
      {"Biomasse mit eigenem Energieträger", 41, 3, 0x400000, 0x2000},
      {"Tabelle ohne Wert", 17, 0, 0x2000, 2},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.fall);
    kalm::host::ClearRecords();
    V.ResetFehler();
    m_pStrang->Ergebnis.qH = 100.0;
    CKalmErzeuger e;
    SetzeErzeuger(e, f.id, f.berechnungsTyp, f.typ, 10.0);
    e.eg = -1.0;
    e.Name = L"X";
    EXPECT_EQ(Rechne(e, f.traeger, 1, 70.0, 55.0, 0.0), 0.0);
    EXPECT_FALSE(m_bFehler);
    EXPECT_EQ(Rechne(e, f.traeger, 1), 0.0);
    EXPECT_TRUE(m_bFehler);
    const auto fehler = Meldungen(OutputKind::Error);
    ASSERT_EQ(fehler.size(), 1u);
    EXPECT_EQ(fehler[0], L" (V1) Aufwandszahlberechnung: Für den Wärmeerzeuger X ist keine Aufwandszahl berechenbar.");
    EXPECT_EQ(V.GetFehler(), 1);
  }
}

TEST_F(AufwandszahlTest, NoLoadGivesZeroWithoutError) {
  CKalmErzeuger e;
  SetzeErzeuger(e, 3, 2, 4, 10.0);
  EXPECT_EQ(Rechne(e, 2, 0, 70.0, 55.0, 0.0), 0.0);
  EXPECT_EQ(e.GetRechenPhiH(), 0.0);
  CKalmErzeuger holz;
  SetzeErzeuger(holz, 41, 3, 0x400000, 10.0);
  m_pStrang->Ergebnis.qH = 0.0;
  V.Qh = 0.0;  // h = x2 = 0 and x1 = 0
  EXPECT_EQ(Rechne(holz, 2048, 0), 0.0);
  EXPECT_FALSE(m_bFehler);
  EXPECT_EQ(AnzahlMeldungen(), 0u);
}

TEST_F(AufwandszahlTest, ManufacturersBoilerWithoutValuesTakesTheDinFigureAndSaysSoOnce) {
  m_pStrang->GrundErzeugerGruppe = 7;
  CKalmErzeuger& e = *m_pStrang->GetGrundErzeuger();
  SetzeErzeuger(e, 900, 2, 4, 10.0);
  e.Name = L"Hersteller-Kessel";
  EXPECT_NEAR(Rechne(e, 2), KesselHand(0.99, qB70, thetaBW, true, false), 1e-12);
  const auto infos = Meldungen(OutputKind::Info);
  ASSERT_EQ(infos.size(), 1u);
  EXPECT_EQ(infos[0],
            L" (V1) Für den Wärmeerzeuger Hersteller-Kessel fehlen Herstellerangaben; es werden "
            L"DIN-Standardwerte verwendet.");
  EXPECT_EQ(V.GetFehler(), 0);
}

TEST_F(AufwandszahlTest, TableCurveAndItsExtrapolation) {
  CKalmErzeuger e;
  SetzeErzeuger(e, 20, 0, 0x2000, -1.0);
  e.egAn.Add(cAnVal{100.0, 1.30});
  e.egAn.Add(cAnVal{200.0, 1.20});
  EXPECT_NEAR(Rechne(e, 2), 1.25, 1e-12);
  EXPECT_NEAR(CalcAufwandszahlHeizung(e, V, *m_pStrang, 50.0, 1.0, 0, 2, 70.0, 55.0, 1), 1.35, 1e-12);
  EXPECT_NEAR(CalcAufwandszahlHeizung(e, V, *m_pStrang, 300.0, 1.0, 0, 2, 70.0, 55.0, 1), 1.20, 1e-12);
  CKalmErzeuger direkt;
  SetzeErzeuger(direkt, 31, 0, 0x40000, -1.0);
  direkt.eg = 1.0;
  EXPECT_DOUBLE_EQ(Rechne(direkt, 512), 1.0);
  V.Vor1995 = true;
  EXPECT_DOUBLE_EQ(Rechne(direkt, 512), 1.02);
  CKalmErzeuger speicher, fern;
  SetzeErzeuger(speicher, 32, 0, 0x80000, -1.0);
  SetzeErzeuger(fern, 17, 0, 0x2000, -1.0);
  EXPECT_DOUBLE_EQ(Rechne(speicher, 512), 1.08);
  EXPECT_DOUBLE_EQ(Rechne(fern, 0x2000), 1.02);
}

TEST_F(AufwandszahlTest, GeneratorAuxiliaryEnergy) {
  // Boiler from 1995: P(HE) = 0.015 · Q(N)^0.48 kW; q(g,HE) = Φ(H) / 0.3 · t(HP) · 24 · P(HE) / A.
  CKalmErzeuger kessel;
  SetzeErzeuger(kessel, 3, 2, 4, 10.0);
  Rechne(kessel, 2);
  const double qKessel = kPhi / 0.3 * 185.0 * 24.0 * 0.015 * std::pow(10.0, 0.48) / kA;
  EXPECT_NEAR(CKalmErzeuger::CalcQgHE(kessel, V, *m_pStrang, kA), qKessel, 1e-12);
  kessel.Kennwert08 = 60.0;  // the product's 60 W
  EXPECT_NEAR(CKalmErzeuger::CalcQgHE(kessel, V, *m_pStrang, kA), kPhi / 0.3 * 185.0 * 24.0 * 0.060 / kA, 1e-12);
  EXPECT_EQ(AnzahlMeldungen(), 0u);

  // Boiler before 1995 in a new installation: the curve of id 48 at Φn = 0.42 · A^0.7, with a
  // counted info; an id without a curve falls back to 0.015 · Q(N)^0.48 with another info.
  CKalmErzeuger alt;
  SetzeErzeuger(alt, 48, 19, 1, 10.0);
  Rechne(alt, 1);
  kalm::host::ClearRecords();
  V.ResetFehler();
  EXPECT_NEAR(CKalmErzeuger::CalcQgHE(alt, V, *m_pStrang, kA),
              alt.GetRechenPhiH() / 0.3 * 185.0 * 24.0 * AuxPowerByKind(0, 0.42 * std::pow(kA, 0.7)) / 1000.0 / kA,
              1e-12);
  alt.Id = 60;
  EXPECT_NEAR(CKalmErzeuger::CalcQgHE(alt, V, *m_pStrang, kA),
              alt.GetRechenPhiH() / 0.3 * 185.0 * 24.0 * 0.015 * std::pow(10.0, 0.48) / kA, 1e-12);
  const auto infos = Meldungen(OutputKind::Info);
  ASSERT_EQ(infos.size(), 3u);
  EXPECT_EQ(infos[0], L" (V1) Erzeuger-Hilfsenergie: Der Wärmeerzeuger im Heizungsstrang ist ein Kesseltyp vor 1995");
  EXPECT_EQ(infos[2], L" (V1) Erzeuger-Hilfsenergie: Der Wärmeerzeuger im Heizungsstrang ist kein Kesseltyp vor 1995");
  EXPECT_EQ(V.GetFehler(), 3);

  // Brine heat pump: 1.2 · A^0.9 W · 1600 h / A; air/water none.
  CKalmErzeuger wp;
  SetzeErzeuger(wp, 10, 4, 0x40, 10.0);
  EXPECT_NEAR(CKalmErzeuger::CalcQgHE(wp, V, *m_pStrang, kA), 1.2 * std::pow(kA, 0.9) / 1000.0 * 1600.0 / kA, 1e-12);
  wp.BerechnungsTyp = 6;
  EXPECT_EQ(CKalmErzeuger::CalcQgHE(wp, V, *m_pStrang, kA), 0.0);
  wp.BerechnungsTyp = 8;
  EXPECT_EQ(CKalmErzeuger::CalcQgHE(wp, V, *m_pStrang, kA), 0.0);

  // Biomass from the values its e(H,g) left: no fan flag, so Q(HE,g,z) = 0.05 and P(el,sb)
  // = 10 W; t(sb) = (h / t(HP) + x2 / 350 − Χ · g) / b.
  m_pStrang->Ergebnis.qH = 100.0;
  CKalmErzeuger holz;
  SetzeErzeuger(holz, 41, 3, 0x400000, 10.0);
  Rechne(holz, 2048, 1);
  const double chi = holz.GetRechenChi();
  const double t_sb = (15000.0 / 185.0 - chi * 15.0) / 10.0;
  EXPECT_NEAR(CKalmErzeuger::CalcQgHE(holz, V, *m_pStrang, kA), (chi * 0.05 + 0.001 * 10.0 * t_sb) * 185.0 / kA, 1e-12);
  holz.Kennzahl20 = 1;  // with fan: 0.02 + 0.02 · P and 10 + 10 · P, plus position 21
  holz.Kennwert21 = 5.0;
  EXPECT_NEAR(CKalmErzeuger::CalcQgHE(holz, V, *m_pStrang, kA),
              (chi * (0.02 + 0.02 * 10.0) + 0.001 * (110.0 + 5.0) * t_sb) * 185.0 / kA, 1e-12);
}

TEST_F(AufwandszahlTest, DesignOutputOfANominal30KwBoiler) {
  // New: min(30, 0.42 · 150^0.7 = 14.01); before 1995 the nominal 30 kW.
  CKalmErzeuger e;
  SetzeErzeuger(e, 3, 2, 4, 30.0);
  Rechne(e, 2);
  EXPECT_NEAR(e.GetRechenQN(), 0.42 * std::pow(kA, 0.7), 1e-12);
  V.Vor1995 = true;
  V.Baujahr = 1990;
  Rechne(e, 2);
  EXPECT_DOUBLE_EQ(e.GetRechenQN(), 30.0);
  // Without a nominal output the design output of the area stays.
  e.Nennleistung = -1.0;
  V.Vor1995 = false;
  Rechne(e, 2);
  EXPECT_NEAR(e.GetRechenQN(), 0.42 * std::pow(kA, 0.7), 1e-12);
}

}  // namespace
