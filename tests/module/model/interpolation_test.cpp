// Interpolation tables and grids: values and result codes at, between and beyond the
// points, both axis directions, and the refusal of tables without a segment.
#include "model/interpolation.h"

#include <gtest/gtest.h>

#include "model/kennlinie.h"
#include "wirft.h"

namespace {

// Drives the interpolation table, the two-axis grid and the curve function InterpolateAnVal
// through small cases worked out by hand. Points or axis values go in first; a query then writes
// the value through its output argument and returns a code for where it lay. Table and grid throw
// when an axis has no segment, which WirftUngueltig detects, while InterpolateAnVal accepts short
// curves and answers by code. In a grid the x axis is filled before the rows, because a row's
// length is checked against it.
TEST(InterpolationTable, WerteUndCodes) {
  CInterpolationTable t;
  t.AddPoint(0, 10);
  t.AddPoint(90, 20);
  struct Fall {
    double x, y;
    int code;
  };
  // x = 45 lies halfway, so y = 10 + 10 * 45 / 90 = 15. Outside the points the edge value is held,
  // not extrapolated. The first point still counts as inside, the last one as beyond.
  const Fall faelle[] = {
      {45, 15, CInterpolationTable::kInnen},   {0, 10, CInterpolationTable::kInnen},
      {-5, 10, CInterpolationTable::kUnterhalb}, {100, 20, CInterpolationTable::kOberhalb},
      {90, 20, CInterpolationTable::kOberhalb},  {90 + 1e-11, 20, CInterpolationTable::kOberhalb},
      {90 - 1e-11, 20, CInterpolationTable::kOberhalb},  // within the tolerance the point is reached
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.x);
    // No case expects -99, so a match proves that Lookup wrote the value.
    double y = -99;
    EXPECT_EQ(t.Lookup(f.x, &y), f.code);
    EXPECT_NEAR(y, f.y, 1e-12);
  }

  CInterpolationTable flach;
  flach.AddPoint(0, 29);
  flach.AddPoint(90, 29);
  for (double x : {-10.0, 0.0, 33.0, 90.0, 200.0}) {
    double y = 0;
    flach.Lookup(x, &y);
    EXPECT_DOUBLE_EQ(y, 29);
  }
}

TEST(InterpolationTable, WenigerAlsZweiPunkteWirft) {
  CInterpolationTable t;
  EXPECT_FALSE(t.HasPoints());
  double y = 7;
  EXPECT_TRUE(WirftUngueltig([&] { t.Lookup(1.0, &y); }));
  t.AddPoint(5, 50);
  EXPECT_TRUE(t.HasPoints());
  // One point is not a segment: even x = 5, exactly on it, throws, and y keeps its 7.
  for (double x : {0.0, 5.0, 10.0}) EXPECT_TRUE(WirftUngueltig([&] { t.Lookup(x, &y); }));
  EXPECT_EQ(y, 7);
  t.Clear();
  EXPECT_FALSE(t.HasPoints());
}

TEST(InterpolationTable, GleicheXWerteTeilenNichtDurchNull) {
  // A step at each edge: the edge point's own value holds outside.
  CInterpolationTable t;
  t.AddPoint(0, 1);
  t.AddPoint(0, 2);
  t.AddPoint(10, 3);
  t.AddPoint(10, 4);
  double y = 0;
  EXPECT_EQ(t.Lookup(-1, &y), CInterpolationTable::kUnterhalb);
  EXPECT_DOUBLE_EQ(y, 1);
  EXPECT_EQ(t.Lookup(20, &y), CInterpolationTable::kOberhalb);
  EXPECT_DOUBLE_EQ(y, 4);
  // Inside, the segment runs from the last point at x = 0 (y = 2) to the first at x = 10 (y = 3),
  // so the middle gives 2.5.
  EXPECT_EQ(t.Lookup(5, &y), CInterpolationTable::kInnen);
  EXPECT_DOUBLE_EQ(y, 2.5);
}

TEST(InterpolationTable, CopyFrom) {
  CInterpolationTable a;
  a.AddPoint(0, 1);
  a.AddPoint(1, 3);
  CInterpolationTable b;
  b.AddPoint(7, 7);
  // CopyFrom replaces the content: had (7, 7) stayed, the count below would be 3.
  b.CopyFrom(a);
  double y = 0;
  EXPECT_EQ(b.Lookup(0.5, &y), 0);
  EXPECT_DOUBLE_EQ(y, 2);
  EXPECT_EQ(b.GetAnzahl(), 2);
  EXPECT_TRUE(WirftUngueltig([&] { a.CopyFrom(a); }));
}

// x ascending 0, 10; y descending 100, 0; rows (1, 2) at y = 100 and (3, 4) at y = 0.
void FuelleBeispielgitter(CInterpolationGrid& g) {
  g.AddX(0);
  g.AddX(10);
  g.AddY(100);
  g.AddY(0);
  g.AddRow(1.0, 2.0);
  g.AddRow(3.0, 4.0);
}

TEST(InterpolationGrid, WerteUndCodesBeiderRichtungen) {
  CInterpolationGrid g;
  FuelleBeispielgitter(g);
  struct Fall {
    double x, y, z;
    int code;
  };
  // The codes are sums of bits: 1 for x below, 2 for x beyond, 4 for y below, 8 for y beyond; (-5,
  // 150) gives 1 + 8 = 9. (5, 50) is the mean of all four corners, 2.5. Reaching the last value of
  // an axis already counts as outside, so (10, 0) gives 2 + 4 = 6.
  const Fall faelle[] = {
      {5, 50, 2.5, 0},  {-1, 50, 2.0, 1}, {5, 200, 1.5, 8}, {20, -10, 4.0, 6},
      {0, 100, 1.0, 0},  // reaching the first value of a descending axis is inside
      {-5, 150, 1.0, 9}, {15, 150, 2.0, 10}, {-5, -5, 3.0, 5}, {10, 0, 4.0, 6},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(testing::Message() << f.x << ", " << f.y);
    double z = 0;
    EXPECT_EQ(g.Lookup(f.x, f.y, &z), f.code);
    EXPECT_NEAR(z, f.z, 1e-12);
  }
}

TEST(InterpolationGrid, AbsteigendeXAchse) {
  CInterpolationGrid g;
  g.AddX(10);
  g.AddX(0);
  g.AddY(0);
  g.AddY(1);
  g.AddRow(10.0, 0.0);
  g.AddRow(10.0, 0.0);
  double z = 0;
  EXPECT_EQ(g.Lookup(2.5, 0.5, &z), 0);
  EXPECT_DOUBLE_EQ(z, 2.5);
  // Below and beyond go by value, not by position: 20 is beyond although it lies before the first
  // entry of this descending axis.
  EXPECT_EQ(g.Lookup(20, 0.5, &z), CInterpolationGrid::kXOberhalb);
  EXPECT_DOUBLE_EQ(z, 10);
  EXPECT_EQ(g.Lookup(-20, 0.5, &z), CInterpolationGrid::kXUnterhalb);
  EXPECT_DOUBLE_EQ(z, 0);
}

TEST(InterpolationGrid, ZeilenAchsenUndFehler) {
  CInterpolationGrid g;
  for (double x : {0.0, 1.0, 2.0}) g.AddX(x);
  g.AddY(0);
  g.AddY(1);
  g.AddRow(0.0, 1.0, 2.0);
  EXPECT_TRUE(WirftUngueltig([&] { g.AddRow(1.0, 2.0); }));  // a short row would shift the rest
  double z = 0;
  EXPECT_TRUE(WirftUngueltig([&] { g.Lookup(0.5, 0.5, &z); }));  // second row missing
  g.AddRow(10.0, 11.0, 12.0);
  // The refused short row left nothing behind, so this full row is row 1. At x = 1.5 the rows give
  // 1.5 and 11.5, and halfway between them is 6.5.
  EXPECT_EQ(g.Lookup(1.5, 0.5, &z), 0);
  EXPECT_DOUBLE_EQ(z, 6.5);
  // Rows are stored one after another: 1 * 3 + 2 = 5.
  EXPECT_EQ(g.GetIndex(2, 1), 5);

  CInterpolationGrid kopie;
  kopie.CopyFrom(g);
  EXPECT_EQ(kopie.Lookup(1.5, 0.5, &z), 0);
  EXPECT_DOUBLE_EQ(z, 6.5);
  EXPECT_TRUE(WirftUngueltig([&] { g.CopyFrom(g); }));

  CInterpolationGrid eineAchse;
  eineAchse.AddX(0);
  eineAchse.AddY(0);
  eineAchse.AddY(1);
  eineAchse.AddRow(1.0);
  eineAchse.AddRow(2.0);
  EXPECT_TRUE(WirftUngueltig([&] { eineAchse.Lookup(0, 0.5, &z); }));
}

TEST(Kennlinie, InterpolateAnVal) {
  CAnValArray kurve;
  kurve.Add({100, 2.0});
  kurve.Add({200, 1.5});
  struct Fall {
    double x, y;
    int code;
  };
  // Unlike the table, the curve is continued below its first point: at 0 the slope of -0.005 gives
  // 2.0 + 0.5 = 2.5. Beyond the last point its value 1.5 is held.
  const Fall faelle[] = {{150, 1.75, 0}, {300, 1.5, 1}, {0, 2.5, -1}, {200 - 1e-11, 1.5, 1}, {100, 2.0, 0}};
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.x);
    double y = -99;
    EXPECT_EQ(InterpolateAnVal(kurve, f.x, y), f.code);
    EXPECT_NEAR(y, f.y, 1e-12);
  }

  double y = 7;
  EXPECT_EQ(InterpolateAnVal(CAnValArray(), 1, y), -1);
  EXPECT_EQ(y, 7);
  CAnValArray einPunkt;
  einPunkt.Add({100, 3});
  // A single point gives no slope to continue below it, so y stays untouched; beyond it, its value
  // is held. Code -1 therefore does not prove that y was written.
  EXPECT_EQ(InterpolateAnVal(einPunkt, 50, y), -1);
  EXPECT_EQ(y, 7);
  EXPECT_EQ(InterpolateAnVal(einPunkt, 150, y), 1);
  EXPECT_EQ(y, 3);

  CAnValArray stufe;  // equal x below the query range: no division by zero
  stufe.Add({100, 3});
  stufe.Add({100, 4});
  EXPECT_EQ(InterpolateAnVal(stufe, 50, y), -1);
  EXPECT_EQ(y, 3);
}

}  // namespace
