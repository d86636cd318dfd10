// Tables of the standards as interpolation tables: CInterpolationTable (points x, y) and
// CInterpolationGrid (values z over an x and a y axis), clamped at the edges.
#pragma once

#include <cstddef>
#include <type_traits>

#include "afxtempl.h"

// Lookups interpolate on a straight line between neighbouring points and hold the edge
// value outside the table. A table or axis of fewer than two values has no segment: the
// lookup throws CInvalidArgException*, as the arrays do for a bad index. Two neighbouring
// points with one x give the value of the upper one (no division by zero).
class CInterpolationTable {
 public:
  // Result codes of Lookup.
  static constexpr int kInnen = 0;
  static constexpr int kUnterhalb = 1;
  static constexpr int kOberhalb = 2;

  CInterpolationTable() = default;

  // Builders append x in ascending order; the lookup relies on it.
  void AddPoint(const double& x, const double& y);
  void Clear();
  bool HasPoints() const { return m_nAnzahl != 0; }
  // Throws when quelle is this table.
  CInterpolationTable& CopyFrom(const CInterpolationTable& quelle);
  int Lookup(const double& x, double* y) const;

  int GetAnzahl() const { return m_nAnzahl; }

 private:
  CArray<double, double> m_X;
  CArray<double, double> m_Y;
  int m_nAnzahl = 0;
};

class CInterpolationGrid {
 public:
  // Result codes of Lookup, summed over the two axes: 0, 1, 2, 4, 5, 6, 8, 9 or 10.
  static constexpr int kInnen = 0;
  static constexpr int kXUnterhalb = 1;
  static constexpr int kXOberhalb = 2;
  static constexpr int kYUnterhalb = 4;
  static constexpr int kYOberhalb = 8;

  CInterpolationGrid() = default;

  // The direction of an axis is fixed when its second value is added.
  void AddX(const double& x);
  void AddY(const double& y);
  void AddZ(const double& z);
  // One row of exactly GetXAnzahl() values for the next y value: z0 and the further
  // doubles. Add the axes first and the rows in the order of the y values.
  template <class... Rest>
  void AddRow(double z0, Rest... rest) {
    static_assert((std::is_convertible_v<Rest, double> && ...), "AddRow takes doubles");
    const double row[] = {z0, static_cast<double>(rest)...};
    AddRowValues(row, 1 + sizeof...(Rest));
  }
  int GetIndex(int i, int j) const { return j * m_nX + i; }
  // Throws when quelle is this grid.
  CInterpolationGrid& CopyFrom(const CInterpolationGrid& quelle);
  int Lookup(const double& x, const double& y, double* z) const;

  int GetXAnzahl() const { return m_nX; }
  int GetYAnzahl() const { return m_nY; }

 private:
  // Throws unless count equals the x count: a row of another length would shift every
  // value after it.
  void AddRowValues(const double* values, std::size_t count);
  double Z(int i, int j) const { return m_Z[GetIndex(i, j)]; }

  CArray<double, double> m_X;
  CArray<double, double> m_Y;
  CArray<double, double> m_Z;
  int m_nX = 0;
  int m_nY = 0;
  int m_bXAufsteigend = 0;
  int m_bYAufsteigend = 0;
};
