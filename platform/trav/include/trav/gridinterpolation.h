// CGridInterpolation2D: a two-dimensional table of values over row and column keys,
// interpolated on straight lines in both directions.
#pragma once

#include <cstddef>
#include <vector>

class CGridInterpolation2D {
 public:
  // werte holds zeilen × spalten doubles row by row: the first row holds the column keys
  // after a corner cell (ignored), the first column the row keys; the rest are the values.
  // Keys ascend strictly. Fewer than one key on an axis, keys that do not ascend or a
  // key or value that is not finite throw CInvalidArgException*.
  CGridInterpolation2D(const double* werte, int zeilen, int spalten);
  template <std::size_t Z, std::size_t S>
  explicit CGridInterpolation2D(const double (&werte)[Z][S])
      : CGridInterpolation2D(&werte[0][0], static_cast<int>(Z), static_cast<int>(S)) {}

  // The value at (row key, column key), interpolated between the neighbouring keys of
  // each axis. Outside its keys a coordinate is held at its nearest key, never
  // extrapolated (a NaN coordinate at the first key); gehalten, when given, tells whether
  // that happened. The flag is part of the suite's signature and has no effect.
  double GetZ(double zeilenKey, double spaltenKey, bool bFlag, bool* gehalten = nullptr) const;

  int GetZeilenAnzahl() const { return static_cast<int>(m_Zeilen.size()); }
  int GetSpaltenAnzahl() const { return static_cast<int>(m_Spalten.size()); }

 private:
  double Wert(std::size_t zeile, std::size_t spalte) const { return m_Werte[zeile * m_Spalten.size() + spalte]; }

  std::vector<double> m_Zeilen;   // row keys
  std::vector<double> m_Spalten;  // column keys
  std::vector<double> m_Werte;    // values, row by row
};
