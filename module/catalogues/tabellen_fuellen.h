// Filling the module's interpolation tables from constexpr arrays laid out as the standards
// print them.
#pragma once

#include <cstddef>
#include <utility>

#include "model/interpolation.h"

namespace kalm::kataloge {

// The x values, then the y values, then one row of z values per y value, in the arrays'
// order; AddRow checks each row's length against the x axis.
template <std::size_t NX, std::size_t NY>
void FillGrid(CInterpolationGrid& grid, const double (&x)[NX], const double (&y)[NY], const double (&z)[NY][NX]) {
  for (double v : x) grid.AddX(v);
  for (double v : y) grid.AddY(v);
  for (const auto& zeile : z) {
    [&]<std::size_t... I>(std::index_sequence<I...>) { grid.AddRow(zeile[I]...); }(std::make_index_sequence<NX>{});
  }
}

// The points (x[i], y[i]) in the arrays' order.
template <std::size_t N>
void FillTable(CInterpolationTable& tabelle, const double (&x)[N], const double (&y)[N]) {
  for (std::size_t i = 0; i < N; ++i) tabelle.AddPoint(x[i], y[i]);
}

// Empties a grid: both axes and the values.
inline void ClearGrid(CInterpolationGrid& grid) { grid.CopyFrom(CInterpolationGrid()); }

}  // namespace kalm::kataloge
