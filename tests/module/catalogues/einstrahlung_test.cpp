// The monthly irradiance tables of the 2009 and 2014 editions and their lookup: vectors,
// the orientation map, counts, symmetry, sums, the month check and a NaN inclination.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <utility>

#include "catalogues/einstrahlung.h"
#include "din_tabellen_fixture.h"
#include "../model/wirft.h"

namespace {

class Einstrahlung : public TabellenTest {
 protected:
  void SetUp() override {
    TabellenTest::SetUp();
    BuildIrradianceTables();
  }
};

constexpr int kSet2009 = 0;
constexpr int kSet2014 = 1;

TEST_F(Einstrahlung, LookupVectors) {
  // Set, month (0 = January), orientation code, inclination [°], W/m² from the tables.
  struct Fall {
    int set, monat, code;
    double neigung, wert;
  } const faelle[] = {
      {kSet2009, 0, 9, 0, 33},    {kSet2009, 0, 9, 45, 33},   {kSet2014, 0, 9, 90, 29},  // horizontal, any inclination
      {kSet2014, 0, 5, 0, 50},    {kSet2014, 0, 5, 10, 50},   // below 30° the 30° value, not the horizontal 29
      {kSet2014, 0, 5, 50, 57 + (61 - 57) * 5.0 / 15},         // 58.33…
      {kSet2009, 6, 5, 75, 208 + (135 - 208) * 15.0 / 30},     // 171.5
      {kSet2014, 11, 5, -5, 26},  {kSet2014, 11, 5, 120, 29},  // clamped to 0 and 90
      {kSet2014, 0, 4, 30, 46},   {kSet2014, 0, 6, 30, 40},    // 2014: south-east and south-west differ
      {kSet2009, 0, 4, 30, 45},   {kSet2009, 0, 6, 30, 45},
      {kSet2009, 0, 1, 30, 20},   {kSet2009, 0, 0, 30, 20},   {kSet2009, 0, 10, 30, 20},  // north, and other codes
      {kSet2009, 0, -3, 30, 20},
      {kSet2009, 0, 2, 90, 14},   {kSet2009, 0, 3, 60, 30},   {kSet2009, 0, 7, 45, 32}, {kSet2009, 0, 8, 90, 14},
      {kSet2014, 5, 3, 45, 217},  {kSet2014, 5, 7, 45, 201},  {kSet2014, 5, 8, 60, 144}, {kSet2014, 5, 2, 60, 157},
      {kSet2009, 11, 1, 90, 10},  {kSet2014, 11, 1, 90, 7},   // the last cells
      {2, 0, 9, 0, 29},                                       // any non-zero set reads 2014
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(testing::Message() << "set " << f.set << " month " << f.monat << " code " << f.code << " at "
                                    << f.neigung);
    EXPECT_NEAR(GetSolareEinstrahlung(f.set, f.monat, f.code, f.neigung), f.wert, 1e-9);
  }
}

TEST_F(Einstrahlung, OrientationCodesMapToColumns) {
  struct Fall {
    int code, spalte;
  } const faelle[] = {{9, 0}, {5, 1}, {4, 2}, {6, 3}, {3, 4}, {7, 5}, {8, 6}, {2, 7}, {1, 8}, {0, 8}, {10, 8}, {-1, 8}};
  for (const Fall& f : faelle) EXPECT_EQ(MapOrientierung(f.code), f.spalte) << f.code;
}

TEST_F(Einstrahlung, MonthOutsideTheYearThrowsAndNaNInclinationGivesANumber) {
  for (int monat : {-1, 12, 1000}) {
    for (int set : {kSet2009, kSet2014}) {
      EXPECT_TRUE(WirftUngueltig([&] { GetSolareEinstrahlung(set, monat, 5, 30.0); })) << monat;
    }
  }
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double wert = GetSolareEinstrahlung(kSet2014, 0, 5, nan);
  EXPECT_FALSE(std::isnan(wert));
  EXPECT_EQ(wert, 50);  // taken as 0°, which reads the 30° value
}

TEST_F(Einstrahlung, CountsOrderAndSymmetryOfTheSets) {
  for (const CInterpolationTable* set : {g_IrradianceTables2009, g_IrradianceTables2014}) {
    int punkte = 0;
    for (int i = 0; i < kEinstrahlungTabellen; ++i) {
      SCOPED_TRACE(i);
      const int n = set[i].GetAnzahl();
      EXPECT_EQ(n, i % 9 == 0 ? 2 : 4);
      punkte += n;
      if (i % 9 == 0) {
        EXPECT_EQ(Wert(set[i], 0), Wert(set[i], 90));  // two equal points
      }
    }
    EXPECT_EQ(punkte, 408);
  }
  // 2009: south-east = south-west, east = west, north-east = north-west, every month and
  // inclination.
  for (int monat = 0; monat < 12; ++monat) {
    for (double neigung : {30.0, 45.0, 60.0, 90.0}) {
      for (auto [a, b] : {std::pair{4, 6}, std::pair{3, 7}, std::pair{2, 8}}) {
        EXPECT_EQ(GetSolareEinstrahlung(kSet2009, monat, a, neigung), GetSolareEinstrahlung(kSet2009, monat, b, neigung))
            << monat << " " << neigung << " " << a;
      }
    }
  }
}

TEST_F(Einstrahlung, SumsOfThePrintedSets) {
  // Each month: the horizontal value once, then columns 1 to 8 at their four inclinations.
  for (auto [set, summe] : {std::pair{kSet2009, 40674.0}, std::pair{kSet2014, 38583.0}}) {
    double s = 0;
    for (int monat = 0; monat < 12; ++monat) {
      s += GetSolareEinstrahlung(set, monat, 9, 0);
      for (int code = 1; code <= 8; ++code) {
        for (double neigung : {30.0, 45.0, 60.0, 90.0}) s += GetSolareEinstrahlung(set, monat, code, neigung);
      }
    }
    EXPECT_EQ(s, summe) << set;
  }
}

TEST_F(Einstrahlung, FreeingAllAndBuildingAgainGivesOneCopy) {
  FreeAlleKataloge();
  EXPECT_FALSE(g_IrradianceTables2009[0].HasPoints());
  EXPECT_FALSE(g_IrradianceTables2014[107].HasPoints());
  BuildIrradianceTables();
  EXPECT_EQ(g_IrradianceTables2009[0].GetAnzahl(), 2);
  EXPECT_EQ(g_IrradianceTables2014[107].GetAnzahl(), 4);
  EXPECT_EQ(GetSolareEinstrahlung(kSet2014, 11, 1, 90), 7);
}

}  // namespace
