// The characteristic values of installations without product data. Expected values are
// the tables' formulas evaluated by hand at P = 1 kW and P = 10 kW (lg P = 0 and 1), or,
// where marked, with a calculator from the stated formula.
#include <gtest/gtest.h>

#include <functional>

#include "calc/anlagenkennwerte.h"

namespace {

// One row of a table: a label, a call put off until the row is checked, and the number it must
// give. Rows are brace-initialised in the order of the fields, so moving a field means rewriting
// every table below.
struct Fall {
  // Only the pointer is kept, which is enough for the string literals used here, as they last for
  // the whole program.
  const char* name;
  // Takes no arguments, so functions with different parameter lists fit into one table: each
  // lambda fixes its own year, curve, power or area. The call runs inside Pruefe, under the row's
  // trace, and not while the table is built.
  std::function<double()> wert;
  // Where the result has no short decimal form, a row may hold the expression instead, such as
  // 98.5 / 105 = 0.938095..., since a value typed with a few digits would miss a tolerance of
  // 1e-12.
  double erwartet;
};

// Checks n rows against one absolute tolerance. The array arrives as a pointer and has lost its
// length, so the caller passes std::size of the table. The tolerance does not scale with the
// value: a row expecting 0.022 and one expecting 98 would get the same margin.
void Pruefe(const Fall* faelle, std::size_t n, double toleranz) {
  for (std::size_t i = 0; i < n; ++i) {
    // All rows fail at the same source line, so the trace adds the row's label to the message. It
    // ends with each pass of the loop and cannot leak into the next row.
    SCOPED_TRACE(faelle[i].name);
    // EXPECT_NEAR accepts a difference equal to the tolerance, so 0.0 demands equality, and a NaN
    // result fails. It does not end the test, so the rows after a failing one are still checked.
    EXPECT_NEAR(faelle[i].wert(), faelle[i].erwartet, toleranz);
  }
}

// Year limits are tested on both sides, as they differ by curve: boiler curve 0 steps from 1977 to
// 1978 (0.73 to 0.77), boiler curve 3 from 1986 to 1987, stand-by curve 1 only from 1978 to 1979
// (0.125 to 0.105). Curve numbers without a value must give 0, and these are not just the ends of
// the range: boiler curve 9 gives 0 while 10 and 11 have values.
TEST(AnlagenkennwerteTest, AgeCurvesByYearClassAndCap) {
  const Fall faelle[] = {
      {"boiler curve 0 before 1978", [] { return GeneratorEfficiencyByAge(1977, 0, 10); }, 0.73},
      {"boiler curve 0 from 1978", [] { return GeneratorEfficiencyByAge(1978, 0, 10); }, 0.77},
      {"boiler curve 3 up to 1986", [] { return GeneratorEfficiencyByAge(1986, 3, 10); }, 0.805},
      {"boiler curve 3 from 1987", [] { return GeneratorEfficiencyByAge(1987, 3, 10); }, 0.83},
      // A later year is capped at 1994.
      {"boiler curve 3 in 2010", [] { return GeneratorEfficiencyByAge(2010, 3, 10); }, 0.83},
      {"boiler curve 6 constant", [] { return GeneratorEfficiencyByAge(1970, 6, 10); }, 0.84},
      {"boiler curve 11 divides by 105", [] { return GeneratorEfficiencyByAge(1990, 11, 10); }, 98.5 / 105},
      {"boiler curve 9", [] { return GeneratorEfficiencyByAge(1990, 9, 10); }, 0.0},
      {"boiler curve 12", [] { return GeneratorEfficiencyByAge(1990, 12, 10); }, 0.0},
      {"boiler curve -1", [] { return GeneratorEfficiencyByAge(1990, -1, 10); }, 0.0},
      {"boiler lg P = 0", [] { return GeneratorEfficiencyByAge(1990, 10, 1); }, 0.975},
      // No power: no efficiency rather than lg 0.
      {"boiler P = 0", [] { return GeneratorEfficiencyByAge(1990, 10, 0); }, 0.0},
      {"hot water curve 6 from 1987", [] { return HotWaterEfficiencyByAge(1987, 6, 10); }, 0.88},
      {"hot water curve 9 before 1978", [] { return HotWaterEfficiencyByAge(1970, 9, 10); }, 0.90},
      {"hot water curve 2 in 1980", [] { return HotWaterEfficiencyByAge(1980, 2, 10); }, 0.845},
      {"hot water curve 10", [] { return HotWaterEfficiencyByAge(1980, 10, 10); }, 0.0},
      {"stand-by curve 1 in 1978", [] { return StandbyLossByAge(1978, 1, 1); }, 0.125},
      {"stand-by curve 1 from 1979", [] { return StandbyLossByAge(1979, 1, 1); }, 0.105},
      {"stand-by curve 2 in 1978", [] { return StandbyLossByAge(1978, 2, 1); }, 0.07},
      {"stand-by curve 4 before 1978", [] { return StandbyLossByAge(1977, 4, 1); }, 0.09},
      {"stand-by curve 6 constant", [] { return StandbyLossByAge(1990, 6, 50); }, 0.022},
      {"stand-by curve 11", [] { return StandbyLossByAge(1990, 11, 1); }, 0.07},
      {"stand-by curve 12", [] { return StandbyLossByAge(1990, 12, 1); }, 0.0},
  };
  // Rounding in double arithmetic is the only error expected here, so the margin can be this
  // tight.
  Pruefe(faelle, std::size(faelle), 1e-12);
}

// Heating and hot water number their kinds separately: at P = 1, kind 3 is 0.15 for heating but 45
// for hot water. The last kind with a value differs too, 11 against 9, and the number after it
// must give 0.
TEST(AnlagenkennwerteTest, AuxiliaryPowerByKind) {
  // The linear kinds are checked at P = 100 because P = 1 would not show how the result splits
  // into a fixed part and a slope.
  const Fall faelle[] = {
      {"heating kind 0", [] { return AuxPowerByKind(0, 1); }, 15.0},
      {"heating kind 1", [] { return AuxPowerByKind(1, 50); }, 0.0},
      {"heating kind 2 linear", [] { return AuxPowerByKind(2, 100); }, 54.8},
      // Kinds 3 and 4 carry a hundredth of their neighbours, as the table has it.
      {"heating kind 3", [] { return AuxPowerByKind(3, 1); }, 0.15},
      {"heating kind 9", [] { return AuxPowerByKind(9, 1); }, 0.0},
      {"heating kind 11", [] { return AuxPowerByKind(11, 1); }, 15.0},
      {"heating kind 12", [] { return AuxPowerByKind(12, 1); }, 0.0},
      {"hot water kind 3", [] { return HotWaterAuxPowerByKind(3, 1); }, 45.0},
      {"hot water kind 5 linear", [] { return HotWaterAuxPowerByKind(5, 100); }, 54.8},
      {"hot water kind 9", [] { return HotWaterAuxPowerByKind(9, 1); }, 45.0},
      {"hot water kind 10", [] { return HotWaterAuxPowerByKind(10, 1); }, 0.0},
  };
  Pruefe(faelle, std::size(faelle), 1e-12);
}

// "No value" has two forms that callers must tell apart: from 1995 the losses, pump figures and
// old output give 0, while the storage volume, electric water heater and water heat pump give -1.
TEST(AnlagenkennwerteTest, OutputsVolumesAndYearLimits) {
  // Some rows worked through: a given volume of 10 is replaced by one derived from the area
  // (246.958), whereas 10.5 is returned as it is. The raised return temperature is the mean (70 +
  // 50) / 2 = 60. The envelope's 4800 equals (100 + 50) · 32. With A = 0 the run-time factor stays
  // finite at 7.5.
  const Fall faelle[] = {
      // Calculator: 0.42 · 100^0.7, 2.2 · 100^0.55, 1.2 · 100^0.6.
      {"design output", [] { return CalcHeizleistung(100); }, 10.549923012},
      {"design output A = 0", [] { return CalcHeizleistung(0); }, 0.0},
      {"old output before 1978", [] { return CalcHeizleistungBestand(100, 1977); }, 35.0},
      {"old output up to 1986", [] { return CalcHeizleistungBestand(100, 1986); }, 27.696359059},
      {"old output 1994", [] { return CalcHeizleistungBestand(100, 1994); }, 19.018718310},
      {"old output 1995", [] { return CalcHeizleistungBestand(100, 1995); }, 0.0},
      {"storage volume from A, V 10 l", [] { return CalcSpeichervolumenBestand(1970, 100, 10); }, 246.958},
      {"storage volume given 10.5 l", [] { return CalcSpeichervolumenBestand(1970, 100, 10.5); }, 10.5},
      {"storage volume 1980..1994", [] { return CalcSpeichervolumenBestand(1990, 100, -1); }, 204.965},
      {"storage volume from 1995", [] { return CalcSpeichervolumenBestand(1995, 100, -1); }, -1.0},
      {"gas storage 1984", [] { return OldGasStorageLoss(1984, 0); }, 2.8},
      {"gas storage 1985", [] { return OldGasStorageLoss(1985, 0); }, 2.0},
      {"gas storage 1995", [] { return OldGasStorageLoss(1995, 500); }, 0.0},
      // Calculator: 0.4 + 0.27 · 1000^0.5.
      {"indirect storage before 1978", [] { return OldIndirectStorageLoss(1970, 1000, 0); }, 8.938149682},
      {"indirect storage 1995", [] { return OldIndirectStorageLoss(1995, 1000, 0); }, 0.0},
      // Calculator: 2 · (0.29 + 0.019 · 1000^0.8) · 1.4 + (0.29 + 0.019 · 500^0.8) · 1.4.
      {"electric storage 2500 l", [] { return OldElectricStorageLoss(1980, 2500, 0); }, 18.418817565},
      {"electric storage 1995", [] { return OldElectricStorageLoss(1995, 2500, 0); }, 0.0},
      // Calculator: 44 + 0.0045 · 1000^1.43 and 180 + 1.2 · 1000^0.77.
      {"loading pump power", [] { return OldLoadingPumpPower(1990, 1000, 0); }, 131.743006989},
      {"loading pump run time", [] { return OldLoadingPumpRunTime(1990, 1000, 0); }, 425.008553360},
      {"loading pump run time 1995", [] { return OldLoadingPumpRunTime(1995, 1000, 0); }, 0.0},
      {"distribution pump before 1987", [] { return OldDistributionPumpPower(1980, 10000); }, 199.9},
      {"distribution pump 1987..1994", [] { return OldDistributionPumpPower(1990, 10000); }, 84.97},
      {"distribution pump 1995", [] { return OldDistributionPumpPower(1995, 10000); }, 0.0},
      {"circulation pump", [] { return OldCirculationPumpPower(100); }, 33.2},
      {"circulation run-time factor", [] { return OldCirculationRunTimeFactor(100); }, 1 / 0.13 + 7.5},
      {"circulation run-time factor A = 0", [] { return OldCirculationRunTimeFactor(0); }, 7.5},
      {"raised return temperature", [] { return RaisedReturnTemperature(70, 50); }, 60.0},
      {"unbalanced base temperature", [] { return UnbalancedBaseTemperature(50); }, 29.0},
      {"transfer surcharge", [] { return OldTransferSurcharge(true); }, 3.0},
      {"no transfer surcharge", [] { return OldTransferSurcharge(false); }, 0.0},
      {"electric water heater 1979", [] { return OldElectricWaterHeaterExpenditure(1979); }, 1.01},
      {"electric water heater 1980", [] { return OldElectricWaterHeaterExpenditure(1980); }, 1.0},
      {"electric water heater 1995", [] { return OldElectricWaterHeaterExpenditure(1995); }, -1.0},
      {"water heat pump 1978", [] { return OldWaterHeatPumpCop(1978); }, 3.4},
      {"water heat pump 1994", [] { return OldWaterHeatPumpCop(1994); }, 3.8},
      {"water heat pump 1995", [] { return OldWaterHeatPumpCop(1995); }, -1.0},
      {"design heat load envelope", [] { return DesignHeatLoad(0, 100, 50, 0, 0); }, 4800.0},
      {"design heat load quick entry", [] { return DesignHeatLoad(1, 0, 0, 35, 100); }, 3200.0},
      {"design heat load short procedure", [] { return DesignHeatLoad(2, 0, 0, 35, 100); }, 3200.0},
      {"design heat load other method", [] { return DesignHeatLoad(3, 100, 50, 35, 100); }, 0.0},
      // Calculator: 0.09 · 100^0.8 and 0.066 · 100^0.8.
      {"collector area flat", [] { return KollektorflaecheTrinkwasser(false, 100); }, 3.582964535},
      {"collector area tube", [] { return KollektorflaecheTrinkwasser(true, 100); }, 2.627507326},
      {"collector area heating", [] { return KollektorflaecheHeizung(false, 100); }, 1.8 * 3.582964535},
  };
  // The calculator values carry nine decimals and can be off by about 5e-10, so 1e-12 would reject
  // correct results. The exact rows of this table share the wider margin.
  Pruefe(faelle, std::size(faelle), 1e-8);
}

// The flag selects the divisor or factor: 1.35 when true, 1.2 when false. The two conversions do
// not undo each other, because both round to whole numbers: 52.9 becomes 63, and 63 / 1.2 = 52.5.
TEST(AnlagenkennwerteTest, AreaConversionsRoundHalfUp) {
  // The negative row shows that such an area is caught before rounding: -5 / 1.35 = -3.7 would
  // otherwise give -4 instead of 0.
  const Fall faelle[] = {
      {"100 / 1.2 = 83.33", [] { return WohnflaecheAusNutzflaeche(100, false); }, 83.0},
      {"100 / 1.35 = 74.07", [] { return WohnflaecheAusNutzflaeche(100, true); }, 74.0},
      {"no area", [] { return WohnflaecheAusNutzflaeche(0, false); }, 0.0},
      {"negative area", [] { return WohnflaecheAusNutzflaeche(-5, true); }, 0.0},
      {"100 · 1.35", [] { return NutzflaecheAusWohnflaeche(100, true); }, 135.0},
      // 52.9 · 1.2 = 63.48 rounds down, 53 · 1.2 = 63.6 up.
      {"52.9 · 1.2", [] { return NutzflaecheAusWohnflaeche(52.9, false); }, 63.0},
      {"53 · 1.2", [] { return NutzflaecheAusWohnflaeche(53, false); }, 64.0},
      {"no living area", [] { return NutzflaecheAusWohnflaeche(0, false); }, 0.0},
  };
  // Whole numbers of this size are exact in a double, so no margin is needed, and an unrounded
  // 63.48 would fail.
  Pruefe(faelle, std::size(faelle), 0.0);
}

}  // namespace
