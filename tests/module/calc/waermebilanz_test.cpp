// The heat-balance formulas of DIN V 4108-6, one month or one component at a time, each
// expected value worked out by hand from the formula written above it.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "calc/waermebilanz.h"

namespace {

using namespace kalm::calc;

TEST(WaermebilanzTest, VerlusteUndGewinneEinesMonats) {
  // Q = H · 24 · d · (19 − θe) / 1000: 100 W/K in January (31 d, 1.0 °C) = 100·24·31·18/1000.
  EXPECT_NEAR(MonatsVerlust(100.0, 31, 1.0), 1339.2, 1e-9);
  // Above the set-point the "loss" is negative; the balance takes it as it comes.
  EXPECT_NEAR(MonatsVerlust(100.0, 31, 20.0), -74.4, 1e-9);
  // H_V = 0.34 · n · V with V = 0.76 · 480 = 364.8 m³ (small building) or 0.8 · 480 = 384 m³.
  EXPECT_NEAR(BeheiztesLuftvolumen(480.0, true), 364.8, 1e-9);
  EXPECT_NEAR(BeheiztesLuftvolumen(480.0, false), 384.0, 1e-9);
  EXPECT_NEAR(Lueftungswaermeverlust(0.7, 364.8), 86.8224, 1e-9);
  // Q_i = 5 W/m² · 153.6 m² · 24 · 31 / 1000.
  EXPECT_NEAR(InterneGewinneMonat(5.0, 153.6, 31), 571.392, 1e-9);
}

TEST(WaermebilanzTest, TransmissionGerundetInDerReihenfolgeDerFormel) {
  // 0.05 · 392 + 101.2 + 0 = 120.8 (the box); 0.05 · 1 + 10.0 = 10.05 rounds half up to 10.1.
  EXPECT_DOUBLE_EQ(Transmissionswaermeverlust(101.2, 0.05, 392.0, 0.0), 120.8);
  EXPECT_DOUBLE_EQ(Transmissionswaermeverlust(10.0, 0.05, 1.0, 0.0), 10.1);
  EXPECT_DOUBLE_EQ(Transmissionswaermeverlust(10.0, 0.05, 1.0, 2.0), 12.1);
}

TEST(WaermebilanzTest, Heizperiodenverfahren) {
  struct Fall {
    double h;
    bool neu;
    double Q_i, I_sued, f_l, f_g;
  };
  // A_N 100 m²: 22, 36 or 29 kWh/m²; the south row 270 / 584 / 410 kWh/m²; (66, 0.95),
  // (82, 0.85), (75, 0.9). A new building always takes the first column.
  const Fall faelle[] = {
      {1.0, false, 2200.0, 270.0, 66.0, 0.95},
      {5.0, false, 3600.0, 584.0, 82.0, 0.85},
      {3.0, false, 2900.0, 410.0, 75.0, 0.90},
      {5.0, true, 2200.0, 270.0, 66.0, 0.95},
      {2.0, false, 2900.0, 410.0, 75.0, 0.90},  // 2 and 4 themselves are "otherwise"
      {4.0, false, 2900.0, 410.0, 75.0, 0.90},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(testing::Message() << "h " << f.h << " neu " << f.neu);
    EXPECT_DOUBLE_EQ(InterneGewinneHeizperiode(100.0, f.h, f.neu), f.Q_i);
    EXPECT_DOUBLE_EQ(EinstrahlungHeizperiode(enLageHeizperiode::Sued, f.h, f.neu), f.I_sued);
    const sHeizperiodeFaktoren k = HeizperiodeFaktoren(f.h, f.neu);
    EXPECT_DOUBLE_EQ(k.f_l, f.f_l);
    EXPECT_DOUBLE_EQ(k.f_g, f.f_g);
  }
  EXPECT_DOUBLE_EQ(EinstrahlungHeizperiode(enLageHeizperiode::Flach, 5.0, false), 745.0);
  EXPECT_DOUBLE_EQ(EinstrahlungHeizperiode(enLageHeizperiode::Nord, 3.0, false), 215.0);
  EXPECT_DOUBLE_EQ(EinstrahlungHeizperiode(enLageHeizperiode::Sonstige, 1.0, false), 155.0);
  // H_V by ventilation kind: 0.19, 0.163, 0.27 · V_e; an unknown kind 0.
  EXPECT_NEAR(LueftungswaermeverlustHeizperiode(0, 100.0), 19.0, 1e-9);
  EXPECT_NEAR(LueftungswaermeverlustHeizperiode(1, 100.0), 16.3, 1e-9);
  EXPECT_NEAR(LueftungswaermeverlustHeizperiode(2, 100.0), 27.0, 1e-9);
  EXPECT_EQ(LueftungswaermeverlustHeizperiode(3, 100.0), 0.0);
  // Q = I · 0.567 · g · A = 270 · 0.567 · 0.6 · 10; Q_h = H · f_l − gains · f_g, not below 0.
  EXPECT_NEAR(SolarGewinnHeizperiode(270.0, 0.6, 10.0), 918.54, 1e-9);
  EXPECT_NEAR(HeizwaermeHeizperiode(200.0, 66.0, 4000.0, 0.95), 9400.0, 1e-9);
  EXPECT_EQ(HeizwaermeHeizperiode(10.0, 66.0, 4000.0, 0.95), 0.0);
}

TEST(WaermebilanzTest, SolareGewinne) {
  // Glazing: 59 W/m² · 0.7 · 0.9 · 1.0 · 0.6 · 0.9 · 9 m² · 0.744 kh = 134.4008 kWh.
  EXPECT_NEAR(SolarGewinnFenster(59.0, 0.7, 0.9, 1.0, 0.6, 0.9, 9.0, 31 * 24.0 / 1000.0), 134.40077, 1e-4);

  // The sky form factor changes above 45° only.
  EXPECT_EQ(FormfaktorHimmel(0.0), 1.0);
  EXPECT_EQ(FormfaktorHimmel(45.0), 1.0);
  EXPECT_EQ(FormfaktorHimmel(45.001), 0.5);
  EXPECT_EQ(FormfaktorHimmel(90.0), 0.5);

  // Opaque: U · A · R_se · (α · I − ε · 5 · F_f · 10) · d. South wall of the box in January:
  // 0.24 · 51 · 0.04 · (0.5 · 59 − 0.8 · 5 · 0.5 · 10) · 0.744 = 0.4896 · 9.5 · 0.744.
  EXPECT_NEAR(SolarGewinnOpak(0.24, 51.0, 0.04, 0.5, 59.0, 0.8, 0.5, 0.744), 3.4604928, 1e-7);
  // F_f 1.0 (flat roof) doubles the sky term: 0.2 · 96 · 0.04 · (0.8 · 29 − 40) · 0.744.
  EXPECT_NEAR(SolarGewinnOpak(0.2, 96.0, 0.04, 0.8, 29.0, 0.8, 1.0, 0.744), -9.5993856, 1e-7);
  // Without absorption the net loss to the sky is not counted; a small α keeps it.
  EXPECT_EQ(SolarGewinnOpak(1.0, 1.0, 0.04, 0.0, 100.0, 0.8, 1.0, 1.0), 0.0);
  EXPECT_NEAR(SolarGewinnOpak(1.0, 1.0, 0.04, 0.001, 100.0, 0.8, 1.0, 1.0), 0.04 * (0.1 - 40.0), 1e-12);

  // Transparent insulation: q = 0.9 · 0.8 · 0.9 · 10 · 0.5 · 0.5 / 1.0 = 1.62;
  // (1.62 · 100 − 0.8 · 10 · 0.5 · 10 · 0.5 · 0.04 · 5) · 1 = 162 − 4 = 158.
  EXPECT_NEAR(SolarGewinnTWD(100.0, 0.9, 0.8, 0.9, 10.0, 0.5, 0.5, 1.0, 0.8, 0.5, 0.04, 1.0), 158.0, 1e-9);
  // U_e not above 0: no gain term, only the loss to the sky.
  EXPECT_NEAR(SolarGewinnTWD(100.0, 0.9, 0.8, 0.9, 10.0, 0.5, 0.5, 0.0, 0.8, 0.5, 0.04, 1.0), -4.0, 1e-9);
}

TEST(WaermebilanzTest, WintergartenMitEinemGlasUndEinemOpakenBauteil) {
  // Glazed 10 m² (g 0.6, Fc 1, Ff 0.7), opaque 20 m² (U 0.5, α 0.6), Fx 0.7; the sun space's
  // glazing k = 0.7 · 0.9 · 1 · 0.9 · 0.75 = 0.42525; I_c 100, I_H 150, α_c 0.3, A_c 30, d 1.
  // Q_sd = (20 · 0.6 · 0.5 · 0.13 + 0.7 · 1 · 0.9 · 0.6 · 10) · k · 100 = 4.56 · 42.525 = 193.914
  // Q_si = 0.3 · k · (150 · 0.3 · 30 − 0.6 · 100 · 20 · 0.5 · 0.13) = 0.127575 · 1272 = 162.2754
  sWintergartenMittel m;
  m.A_w = 10.0;
  m.g = 0.6;
  m.Fc = 1.0;
  m.Ff = 0.7;
  m.A_o = 20.0;
  m.U = 0.5;
  m.alpha = 0.6;
  EXPECT_NEAR(SolarGewinnWintergarten(m, 0.7, 0.42525, 0.9, 100.0, 150.0, 0.3, 30.0, 1.0), 356.1894, 1e-4);
  // Without inner components only the indirect share of the floor remains: 0.3 · k · 1350.
  EXPECT_NEAR(SolarGewinnWintergarten(sWintergartenMittel{}, 0.7, 0.42525, 0.9, 100.0, 150.0, 0.3, 30.0, 1.0),
              172.22625, 1e-6);
}

TEST(WaermebilanzTest, AusnutzungsgradUndHeizwaerme) {
  struct Fall {
    double gamma, a, eta;
  };
  const Fall faelle[] = {
      {0.0, 2.0, 0.0},                    // no gains
      {-0.5, 2.0, 0.0},                   // gains against a net gain of heat
      {1.0, 2.0, 2.0 / 3.0},              // a / (a + 1)
      {1.0 + 1e-11, 2.0, 2.0 / 3.0},      // within 1e-10 of 1
      {0.5, 2.0, 0.75 / 0.875},           // (1 − 0.25) / (1 − 0.125)
      {2.0, 2.0, 3.0 / 7.0},              // (1 − 4) / (1 − 8)
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(testing::Message() << "gamma " << f.gamma);
    EXPECT_NEAR(Ausnutzungsgrad(f.gamma, f.a), f.eta, 1e-9);
  }
  // γ = Q_g / Q_l, 0 without losses; τ = C / (H_T + H_V), 0 without both; a = 1 + τ / 16.
  EXPECT_DOUBLE_EQ(GewinnVerlustVerhaeltnis(50.0, 200.0), 0.25);
  EXPECT_EQ(GewinnVerlustVerhaeltnis(50.0, 0.0), 0.0);
  EXPECT_NEAR(Zeitkonstante(24000.0, 120.8, 86.8224), 115.594464, 1e-6);
  EXPECT_EQ(Zeitkonstante(24000.0, 0.0, 0.0), 0.0);
  EXPECT_DOUBLE_EQ(NumerischerParameter(16.0), 2.0);
  // Q_h = Q_l − η · Q_g, a surplus month counts 0.
  EXPECT_DOUBLE_EQ(HeizwaermeMonat(100.0, 0.5, 100.0), 50.0);
  EXPECT_EQ(HeizwaermeMonat(100.0, 1.0, 150.0), 0.0);
  EXPECT_EQ(HeizwaermeMonat(-36.0, 0.0, 600.0), 0.0);
}

// The box (H_T 120.8, H_V 86.8224, H_W 21.3 W/K, A_N 153.6 m², heavy: C = 18 · 480 Wh/K with
// night set-back) in January (θe 1.0 °C), 7 h set-back to 15 °C, n 0.7, worked through the
// equations of DIN V 4108-6 Anhang C by hand:
//   H_sb = 207.6224, H_ic = 4 · 153.6 / 0.13 = 4726.1538, H_d = 108.1224,
//   H_ce = H_ic · 99.5 / (H_ic − 99.5) = 101.6398, ζ = 0.978947, k_si = 0.977634,
//   τ_P = ζ · 8640 / (k_si · H_sb) = 41.6699 h, τ_T = ζ · 8640 / (H_ce + H_ic) = 1.75196 h;
//   θ_C0 = 18.62104, θ_end = 1 + k_si · 17.62104 · e^(−7/41.6699) = 15.56305 > 15: the room
//   stays above the set-back temperature, t_nh = 7, θ_C1 = θ_C2 = 1 + 14.56305 / k_si = 15.89621;
//   θ_ipp = 1 + 46.5 · (120.8 + 0.5 · 86.8224 / 0.7) / H_sb = 41.94425, θ_Cpp = 41.08225;
//   x = (41.08225 − 15.89621) · k_si / 22.94425 = 1.073155, t_bh = ln x · τ_P = 2.942006 h,
//   θ_C3 = 41.08225 − 22.94425 / k_si = 17.61309;
//   x_j = H_sb · (18 · 7 − 22.94425 · 2.942006) − 8640 · ζ · (18.62104 − 17.61309) = 3620.100;
//   ΔQ_il = 31 · 3620.100 / 1000 = 112.2231 kWh.
TEST(WaermebilanzTest, NachtabsenkungDesMusterhausesImJanuar) {
  const double C = 18.0 * 480.0;
  const sNachtabsenkung k = NachtabsenkungKennwerte(120.8, 86.8224, 21.3, 153.6, C);
  ASSERT_TRUE(k.gueltig);
  EXPECT_NEAR(k.H_ic, 4726.1538, 1e-4);
  EXPECT_NEAR(k.H_ce, 101.63983, 1e-4);
  EXPECT_NEAR(k.zeta, 0.9789469, 1e-7);
  EXPECT_NEAR(k.k_si, 0.9776342, 1e-7);
  EXPECT_NEAR(k.tau_P, 41.669885, 1e-5);
  EXPECT_NEAR(k.tau_T, 1.7519600, 1e-6);
  const sNachtabsenkungMonat m = NachtabsenkungMonat(k, 120.8, 86.8224, 0.7, C, 1.0, 7.0, 15.0);
  EXPECT_NEAR(m.theta_end, 15.563046, 1e-5);
  EXPECT_DOUBLE_EQ(m.t_nh, 7.0);
  EXPECT_EQ(m.t_rest, 0.0);
  EXPECT_NEAR(m.theta_C2, 15.896211, 1e-5);
  EXPECT_NEAR(m.theta_ipp, 41.944253, 1e-5);
  EXPECT_NEAR(m.t_bh, 2.9420059, 1e-6);
  EXPECT_NEAR(m.theta_C3, 17.613092, 1e-5);
  EXPECT_NEAR(m.x, 3620.1003, 1e-3);
  EXPECT_NEAR(NachtabsenkungReduktion(31, m.x), 112.22311, 1e-4);
}

// Inputs at the edges never give NaN or infinity: a building whose H_ce has no positive
// denominator (A_N tiny) gets no reduction; no air change, no set-back time, a set-back
// temperature below the outdoor one.
TEST(WaermebilanzTest, NachtabsenkungOhneNaN) {
  const sNachtabsenkung klein = NachtabsenkungKennwerte(120.8, 86.8224, 21.3, 1.0, 8640.0);
  EXPECT_FALSE(klein.gueltig);
  EXPECT_EQ(NachtabsenkungMonat(klein, 120.8, 86.8224, 0.7, 8640.0, 1.0, 7.0, 15.0).x, 0.0);
  EXPECT_FALSE(NachtabsenkungKennwerte(0.0, 0.0, 0.0, 153.6, 8640.0).gueltig);
  const sNachtabsenkung k = NachtabsenkungKennwerte(120.8, 86.8224, 21.3, 153.6, 8640.0);
  struct Fall {
    double n, theta_e, t_sb, theta_red;
  };
  const Fall faelle[] = {{0.0, 1.0, 7.0, 15.0}, {0.7, 1.0, 0.0, 15.0}, {0.7, 10.0, 7.0, 5.0},
                         {0.7, 19.0, 7.0, 15.0}, {0.7, -20.0, 20.0, 0.0}, {0.7, 25.0, 7.0, 19.0}};
  for (const Fall& f : faelle) {
    SCOPED_TRACE(testing::Message() << "n " << f.n << " θe " << f.theta_e << " t_sb " << f.t_sb);
    const sNachtabsenkungMonat m = NachtabsenkungMonat(k, 120.8, 86.8224, f.n, 8640.0, f.theta_e, f.t_sb, f.theta_red);
    for (double w : {m.t_nh, m.t_rest, m.t_bh, m.theta_C1, m.theta_C2, m.theta_C3, m.x}) EXPECT_TRUE(std::isfinite(w));
    EXPECT_GE(m.t_bh, 0.0);
  }
}

}  // namespace
