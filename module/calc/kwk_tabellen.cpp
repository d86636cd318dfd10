// The four fuel-cell tables, each built once on first use.
#include "calc/kwk_tabellen.h"

#include "trav/gridinterpolation.h"

namespace {

// Manufacturer's certificate of the fuel-cell heating device: f_p over rows A = 100 .. 400 m²
// and columns q_h = 15 .. 150 kWh/(m²a); the first row and column hold the keys.
using Tabelle = double[8][7];
// Picked when both flags are false. A row is one area and a column one demand, so A = 150 and q_h
// = 50 meet at 0.74.
constexpr Tabelle kOhneNtOhneZirk = {
    {0, 15, 30, 50, 75, 100, 150},
    {100, 0.52, 0.60, 0.65, 0.73, 0.76, 0.84},
    {125, 0.54, 0.62, 0.69, 0.78, 0.80, 0.87},
    {150, 0.58, 0.66, 0.74, 0.81, 0.84, 0.89},
    {200, 0.63, 0.74, 0.80, 0.86, 0.88, 0.92},
    {250, 0.70, 0.80, 0.86, 0.89, 0.91, 0.94},
    {300, 0.75, 0.84, 0.87, 0.92, 0.93, 0.95},
    {400, 0.84, 0.90, 0.93, 0.95, 0.95, 0.95},
};
constexpr Tabelle kOhneNtMitZirk = {
    {0, 15, 30, 50, 75, 100, 150},
    {100, 0.50, 0.57, 0.64, 0.73, 0.76, 0.84},
    {125, 0.51, 0.60, 0.69, 0.77, 0.80, 0.87},
    {150, 0.55, 0.66, 0.75, 0.81, 0.84, 0.90},
    {200, 0.66, 0.75, 0.82, 0.87, 0.89, 0.93},
    {250, 0.73, 0.82, 0.87, 0.90, 0.92, 0.95},
    {300, 0.79, 0.86, 0.90, 0.93, 0.94, 0.96},
    {400, 0.86, 0.92, 0.94, 0.96, 0.96, 0.96},
};
constexpr Tabelle kNtOhneZirk = {
    {0, 15, 30, 50, 75, 100, 150},
    {100, 0.52, 0.57, 0.64, 0.71, 0.74, 0.81},
    {125, 0.53, 0.61, 0.68, 0.75, 0.78, 0.84},
    {150, 0.55, 0.65, 0.72, 0.79, 0.81, 0.87},
    {200, 0.61, 0.72, 0.79, 0.83, 0.86, 0.90},
    {250, 0.67, 0.78, 0.83, 0.87, 0.89, 0.92},
    {300, 0.73, 0.82, 0.86, 0.89, 0.91, 0.93},
    {400, 0.80, 0.87, 0.90, 0.93, 0.93, 0.93},
};
constexpr Tabelle kNtMitZirk = {
    {0, 15, 30, 50, 75, 100, 150},
    {100, 0.49, 0.55, 0.63, 0.70, 0.74, 0.81},
    {125, 0.51, 0.59, 0.68, 0.75, 0.78, 0.84},
    {150, 0.53, 0.65, 0.73, 0.80, 0.82, 0.87},
    {200, 0.64, 0.74, 0.80, 0.84, 0.86, 0.90},
    {250, 0.72, 0.80, 0.84, 0.88, 0.89, 0.93},
    {300, 0.78, 0.84, 0.87, 0.90, 0.92, 0.94},
    {400, 0.84, 0.89, 0.92, 0.94, 0.94, 0.94},
};

// All four grids are built together on the first call, whichever one is asked for. Being static,
// they outlive the call, so the returned reference stays valid for the caller.
const CGridInterpolation2D& Gitter(bool niedertemperatur, bool zirkulation) {
  static const CGridInterpolation2D ohneNtOhneZirk(kOhneNtOhneZirk);
  static const CGridInterpolation2D ohneNtMitZirk(kOhneNtMitZirk);
  static const CGridInterpolation2D ntOhneZirk(kNtOhneZirk);
  static const CGridInterpolation2D ntMitZirk(kNtMitZirk);
  if (niedertemperatur) return zirkulation ? ntMitZirk : ntOhneZirk;
  return zirkulation ? ohneNtMitZirk : ohneNtOhneZirk;
}

}  // namespace

bool CalcKwkPrimaerenergiefaktor(double& fp, const double& qh, const double& A, bool niedertemperatur, bool zirkulation,
                                 int produktId, bool* pGehalten) {
  // Cleared before the product check, so the caller's flag is also defined when another product
  // ends the call early.
  if (pGehalten != nullptr) *pGehalten = false;
  if (produktId != kKwkProduktId) return false;
  // The area goes first because it keys the rows, the reverse of this function's own parameter
  // order. fp is written even when the result is false: without either flag, A = 450 and q_h = 50
  // hold the edge value 0.93, yet the range check fails. A caller must therefore test the result
  // and not fp.
  fp = Gitter(niedertemperatur, zirkulation).GetZ(A, qh, false, pGehalten);
  return IsKwkTabellenbereich(qh, A);
}

// The demand has no lower limit here, so q_h = 10 passes although the first column key is 15.
bool IsKwkTabellenbereich(const double& qh, const double& A) {
  if (A < 100.0 || A > 400.0 || qh > 150.0) return false;
  if (A >= 300.0 && qh > 100.0) return false;
  // Larger areas have already been rejected, so the equality covers just the upper limit: q_h = 80
  // fails at A = 400 but passes at A = 399. In the 400 row the columns 100 and 150 merely repeat
  // the value at 75.
  if (A == 400.0 && qh > 75.0) return false;
  return true;
}
