// The geometric figures as plain formulas: rounding, B', A_N from Ve, C_wirk, window share.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "calc/geometrie.h"

namespace {

TEST(GeometrieFormeln, RundeHalbAuf) {
  struct Fall {
    double x;
    int stellen;
    double r;
  } const faelle[] = {{319.968, 1, 320.0}, {0.81666, 2, 0.82}, {0.605, 2, 0.61}, {-0.05, 1, 0.0},
                      {-0.06, 1, -0.1},   {790.5, 0, 791.0},   {2.25, 1, 2.3}};
  for (const Fall& f : faelle) EXPECT_NEAR(RundeHalbAuf(f.x, f.stellen), f.r, 1e-12) << f.x << " " << f.stellen;
}

TEST(GeometrieFormeln, CharakteristischesBodenmass) {
  // DIN EN ISO 13370: B' = A / (0.5 P); the box 12 × 8 m: 96 / 20 = 4.8 m.
  EXPECT_NEAR(CharakteristischesBodenmass(96.0, 40.0), 4.8, 1e-12);
  EXPECT_NEAR(CharakteristischesBodenmass(80.0, 60.0), 80.0 / 30.0, 1e-12);
  EXPECT_EQ(CharakteristischesBodenmass(96.0, 0.0), 0.0);
  EXPECT_EQ(CharakteristischesBodenmass(96.0, 1e-11), 0.0);
  EXPECT_EQ(CharakteristischesBodenmass(96.0, std::numeric_limits<double>::quiet_NaN()), 0.0);
}

TEST(GeometrieFormeln, NutzflaecheAusVolumen) {
  struct Fall {
    double ve, h, an;
  } const faelle[] = {
      {1000.0, 2.5, 320.0},  {1000.0, 2.75, 320.0}, {1000.0, 3.0, 320.0},
      {1000.0, 2.5 - 1e-11, 320.0},                      // within the tolerance
      {1000.0, 3.01, 1000.0 / 3.01 - 40.0},               // (1/h - 0.04) × Ve
      {1000.0, 2.4, 1000.0 / 2.4 - 40.0},   {1000.0, 1.0, 960.0}, {1000.0, 10.0, 60.0},
      {480.0, 2.5, 153.6},
  };
  for (const Fall& f : faelle) EXPECT_NEAR(NutzflaecheAusVolumen(f.ve, f.h), f.an, 1e-9) << f.h;
}

TEST(GeometrieFormeln, WirksameWaermespeicherfaehigkeit) {
  // c_wirk: heavy 50, light 15 Wh/(m³K); with night set-back 18 and 12.
  EXPECT_EQ(WirksameWaermespeicherfaehigkeit(480.0, true, false), 24000.0);
  EXPECT_EQ(WirksameWaermespeicherfaehigkeit(480.0, false, false), 7200.0);
  EXPECT_EQ(WirksameWaermespeicherfaehigkeit(480.0, true, true), 8640.0);
  EXPECT_EQ(WirksameWaermespeicherfaehigkeit(480.0, false, true), 5760.0);
}

TEST(GeometrieFormeln, Fensterflaechenanteil) {
  EXPECT_NEAR(Fensterflaechenanteil(17.0, 183.0), 0.085, 1e-12);
  EXPECT_EQ(Fensterflaechenanteil(0.0, 100.0), 0.0);
  // Counts below 0 may cancel the areas: no division by (nearly) zero.
  EXPECT_EQ(Fensterflaechenanteil(20.0, -20.0), 0.0);
  EXPECT_EQ(Fensterflaechenanteil(20.0, -30.0), 0.0);
}

}  // namespace
