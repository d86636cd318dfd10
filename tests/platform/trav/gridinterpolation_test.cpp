// CGridInterpolation2D: values on, between and beyond its keys on each side, the held
// flag, and the refusal of malformed tables.
#include "trav/gridinterpolation.h"

#include <gtest/gtest.h>

#include <limits>

#include "afx.h"

namespace {

// The fuel cell's primary-energy factor f_p that the heating and hot-water calculations
// look up (no low-temperature heating, with circulation): rows A [m²], columns q_h
// [kWh/(m²a)], a corner cell 0.
constexpr double kFp[8][7] = {
    {0, 15, 30, 50, 75, 100, 150},
    {100, 0.50, 0.57, 0.64, 0.73, 0.76, 0.84},
    {125, 0.51, 0.60, 0.69, 0.77, 0.80, 0.87},
    {150, 0.55, 0.66, 0.75, 0.81, 0.84, 0.90},
    {200, 0.66, 0.75, 0.82, 0.87, 0.89, 0.93},
    {250, 0.73, 0.82, 0.87, 0.90, 0.92, 0.95},
    {300, 0.79, 0.86, 0.90, 0.93, 0.94, 0.96},
    {400, 0.86, 0.92, 0.94, 0.96, 0.96, 0.96},
};

bool WirftUngueltig(const double* werte, int zeilen, int spalten) {
  try {
    CGridInterpolation2D grid(werte, zeilen, spalten);
  } catch (CInvalidArgException* e) {
    e->Delete();
    return true;
  }
  return false;
}

TEST(GridInterpolation2D, OnBetweenAndBeyondTheKeys) {
  const CGridInterpolation2D grid(kFp);
  EXPECT_EQ(grid.GetZeilenAnzahl(), 7);
  EXPECT_EQ(grid.GetSpaltenAnzahl(), 6);
  struct Fall {
    double a, q, fp;
    bool gehalten;
  } const faelle[] = {
      {100, 15, 0.50, false},  {400, 150, 0.96, false}, {200, 50, 0.82, false}, {125, 150, 0.87, false},
      {175, 40, 0.745, false},  // A 150: (0.66 + 0.75) / 2, A 200: (0.75 + 0.82) / 2; then halfway
      {350, 15, 0.825, false},  // (0.79 + 0.86) / 2
      {100, 62.5, 0.685, false},  // (0.64 + 0.73) / 2
      {450, 15, 0.86, true},   {450, 100, 0.96, true},  // beyond the last row: the 400 m² row
      {1000, 15, 0.86, true},  // extrapolating the 300 and 400 m² rows would give 1.28
      {50, 30, 0.57, true},    {200, 10, 0.66, true},   {200, 200, 0.93, true},  // the other three sides
      {50, 200, 0.84, true},   {1000, 5, 0.86, true},   // beyond two sides at once
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(testing::Message() << "A " << f.a << " q " << f.q);
    bool gehalten = !f.gehalten;
    EXPECT_NEAR(grid.GetZ(f.a, f.q, false, &gehalten), f.fp, 1e-12);
    EXPECT_EQ(gehalten, f.gehalten);
    EXPECT_EQ(grid.GetZ(f.a, f.q, true), grid.GetZ(f.a, f.q, false));  // the flag changes nothing
  }
  const double nan = std::numeric_limits<double>::quiet_NaN();
  bool gehalten = false;
  EXPECT_EQ(grid.GetZ(nan, 15, false, &gehalten), 0.50);
  EXPECT_TRUE(gehalten);
}

TEST(GridInterpolation2D, RefusesMalformedTables) {
  EXPECT_TRUE(WirftUngueltig(nullptr, 8, 7));
  EXPECT_TRUE(WirftUngueltig(&kFp[0][0], 1, 7));  // no row key
  EXPECT_TRUE(WirftUngueltig(&kFp[0][0], 8, 1));  // no column key
  const double fallend[3][3] = {{0, 2, 1}, {10, 1, 2}, {20, 3, 4}};
  EXPECT_TRUE(WirftUngueltig(&fallend[0][0], 3, 3));
  const double doppelt[3][3] = {{0, 1, 2}, {10, 1, 2}, {10, 3, 4}};
  EXPECT_TRUE(WirftUngueltig(&doppelt[0][0], 3, 3));
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double luecke[2][3] = {{0, 1, 2}, {10, 1, nan}};
  EXPECT_TRUE(WirftUngueltig(&luecke[0][0], 2, 3));

  // One key on an axis: that axis is constant.
  const double eineZeile[2][3] = {{0, 1, 3}, {10, 5, 9}};
  const CGridInterpolation2D grid(eineZeile);
  EXPECT_DOUBLE_EQ(grid.GetZ(10, 2, false), 7);
  bool gehalten = false;
  EXPECT_DOUBLE_EQ(grid.GetZ(20, 2, false, &gehalten), 7);
  EXPECT_TRUE(gehalten);
}

}  // namespace
