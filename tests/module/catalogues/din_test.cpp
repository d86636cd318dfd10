// The DIN V 4701-10 factor tables: F(Δθ) (Table 5.3-8) and the coverage share of an
// exhaust-air/water heat pump, as the heat-transfer builder fills them.
#include <gtest/gtest.h>

#include "catalogues/din_faktoren.h"
#include "din_tabellen_fixture.h"

namespace {

class DinTabellen : public TabellenTest {
 protected:
  void SetUp() override {
    TabellenTest::SetUp();
    BuildUebergabeCatalogue();
  }
};

TEST_F(DinTabellen, FDeltaThetaVectors) {
  // x = test-bench spread Δθ(M), y = operating spread Δθ(B); values from the standard's
  // table. The caller limits y to 3..10; beyond it the grid holds the edge row anyway.
  struct Fall {
    double x, y, f;
  } const faelle[] = {
      {7, 7, 1.0},     {7, 3, 0.959},  {7, 10, 1.031}, {7, 2, 0.959},   {7, 12, 1.031},
      {3, 3, 1.0},     {15, 3, 0.877}, {3, 10, 1.072}, {15, 10, 0.949},  // the four corners
      {6, 3, 0.96},    {7, 3, 0.959},                                    // 0.96 before 0.959
      {7.5, 3, 0.954},                                                   // (0.959 + 0.949) / 2
      {7, 3.5, 0.9595},                                                  // (0.959 + 0.96) / 2
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(testing::Message() << "x " << f.x << " y " << f.y);
    EXPECT_NEAR(Wert(g_FDeltaThetaGrid, f.x, f.y), f.f, 1e-12);
  }
}

TEST_F(DinTabellen, FDeltaThetaIsOneOnTheDiagonalAndEachRowIsTheRowAboveShifted) {
  ASSERT_EQ(g_FDeltaThetaGrid.GetXAnzahl(), 13);
  ASSERT_EQ(g_FDeltaThetaGrid.GetYAnzahl(), 8);
  double summe = 0;
  for (int y = 3; y <= 10; ++y) {
    EXPECT_DOUBLE_EQ(Wert(g_FDeltaThetaGrid, y, y), 1.0) << y;
    for (int x = 3; x <= 15; ++x) {
      summe += Wert(g_FDeltaThetaGrid, x, y);
      if (x < 15 && y < 10) {
        EXPECT_DOUBLE_EQ(Wert(g_FDeltaThetaGrid, x + 1, y + 1), Wert(g_FDeltaThetaGrid, x, y)) << x << "/" << y;
      }
    }
  }
  // The sum of the 104 printed values.
  EXPECT_NEAR(summe, 101.268, 1e-9);
}

TEST_F(DinTabellen, CoverageShareVectors) {
  ASSERT_EQ(g_DinTable1dA.GetAnzahl(), 16);
  struct Fall {
    double x, y;
  } const faelle[] = {
      {0.19, 0.61}, {0.1, 0.61},   {0.0, 0.61},  {0.77, 1.0}, {0.9, 1.0},
      {0.21, 0.655},                             // (0.61 + 0.7) / 2
      {0.62, 0.99}, {0.65, 0.99},  {0.7, 0.99}, {0.73, 0.99},  // flat from 0.62 to 0.73
      {0.75, 0.995},                             // (0.99 + 1.0) / 2
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.x);
    EXPECT_NEAR(Wert(g_DinTable1dA, f.x), f.y, 1e-12);
  }
  // The sum of the 16 printed shares.
  double summe = 0;
  for (double x : {0.19, 0.23, 0.27, 0.31, 0.35, 0.38, 0.42, 0.46, 0.5, 0.54, 0.58, 0.62, 0.65, 0.69, 0.73, 0.77}) {
    summe += Wert(g_DinTable1dA, x);
  }
  EXPECT_NEAR(summe, 14.43, 1e-9);
}

}  // namespace
