// EnergieDaten: one value of the efficiency scale, also the element of its comparison list.
#pragma once

#include <utility>

#include "mfc/cstring.h"

struct EnergieDaten {
  EnergieDaten() = default;
  // The strings are taken by value, as callers hand over temporaries.
  EnergieDaten(double w1, double w2, CString t1, CString t2)
      : wert1(w1), wert2(w2), text1(std::move(t1)), text2(std::move(t2)) {}

  // A negative value is "not available".
  double wert1 = 0.0;  // [kWh/(m²a)] the upper arrow's value; 0 in comparison entries
  double wert2 = 0.0;  // [kWh/(m²a)] the lower arrow's value, or a comparison marker's position
  CString text1;       // first label line; a comparison marker's only label
  CString text2;       // second label line
};
