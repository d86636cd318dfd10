// Straight-line lookups in the one- and two-dimensional tables, clamped at the edges.
#include "model/interpolation.h"

namespace {

// A value within this distance of a point counts as reaching it.
constexpr double kToleranz = 1e-10;

struct Achse {
  int Oben;        // index of the upper neighbour; the lower one is Oben - 1
  double Wert;     // the coordinate, clamped to the axis
  bool AmAnfang;   // clamped to the first value
  bool AmEnde;     // clamped to the last value
};

// Walks the axis from its first value to the first one lying beyond x (by more than the
// tolerance, in the axis direction). Indexes outside the array throw through CArray.
Achse SucheAchse(const CArray<double, double>& werte, int anzahl, double x, bool aufsteigend) {
  int i = 0;
  while (i < anzahl) {
    const double v = werte[i];
    const bool jenseits = aufsteigend ? v > x + kToleranz : v < x - kToleranz;
    if (jenseits) break;
    ++i;
  }
  Achse a{i, x, false, false};
  if (i == anzahl) {
    a.Oben = anzahl - 1;
    a.Wert = werte[anzahl - 1];
    a.AmEnde = true;
  } else if (i == 0) {
    a.Oben = 1;
    a.Wert = werte[0];
    a.AmAnfang = true;
  }
  return a;
}

// Position of the coordinate between the two neighbours, 0..1. Two neighbours with one
// value can only meet at a clamped edge: the edge's own value applies there.
double Anteil(const CArray<double, double>& werte, const Achse& a) {
  const double x0 = werte[a.Oben - 1];
  const double x1 = werte[a.Oben];
  if (x1 == x0) return a.AmAnfang ? 0.0 : 1.0;
  return (a.Wert - x0) / (x1 - x0);
}

}  // namespace

void CInterpolationTable::AddPoint(const double& x, const double& y) {
  ++m_nAnzahl;
  m_X.Add(x);
  m_Y.Add(y);
}

void CInterpolationTable::Clear() {
  m_X.RemoveAll();
  m_Y.RemoveAll();
  m_nAnzahl = 0;
}

CInterpolationTable& CInterpolationTable::CopyFrom(const CInterpolationTable& quelle) {
  if (&quelle == this) AfxThrowInvalidArgException();
  m_X.RemoveAll();
  m_Y.RemoveAll();
  m_X.Append(quelle.m_X);
  m_Y.Append(quelle.m_Y);
  m_nAnzahl = quelle.m_nAnzahl;
  return *this;
}

int CInterpolationTable::Lookup(const double& x, double* y) const {
  const int n = static_cast<int>(m_X.GetSize());
  const Achse a = SucheAchse(m_X, n, x, true);
  const double t = Anteil(m_X, a);
  const double y0 = m_Y[a.Oben - 1];
  const double y1 = m_Y[a.Oben];
  *y = y0 + (y1 - y0) * t;
  return a.AmEnde ? kOberhalb : a.AmAnfang ? kUnterhalb : kInnen;
}

void CInterpolationGrid::AddX(const double& x) {
  ++m_nX;
  m_X.Add(x);
  if (m_nX == 2) m_bXAufsteigend = m_X[1] > m_X[0] ? 1 : 0;
}

void CInterpolationGrid::AddY(const double& y) {
  ++m_nY;
  m_Y.Add(y);
  if (m_nY == 2) m_bYAufsteigend = m_Y[1] > m_Y[0] ? 1 : 0;
}

void CInterpolationGrid::AddZ(const double& z) { m_Z.Add(z); }

void CInterpolationGrid::AddRowValues(const double* values, std::size_t count) {
  if (count != static_cast<std::size_t>(m_nX)) AfxThrowInvalidArgException();
  for (std::size_t k = 0; k < count; ++k) m_Z.Add(values[k]);
}

CInterpolationGrid& CInterpolationGrid::CopyFrom(const CInterpolationGrid& quelle) {
  if (&quelle == this) AfxThrowInvalidArgException();
  m_X.RemoveAll();
  m_Y.RemoveAll();
  m_Z.RemoveAll();
  m_X.Append(quelle.m_X);
  m_Y.Append(quelle.m_Y);
  m_Z.Append(quelle.m_Z);
  m_nX = quelle.m_nX;
  m_nY = quelle.m_nY;
  m_bXAufsteigend = quelle.m_bXAufsteigend;
  m_bYAufsteigend = quelle.m_bYAufsteigend;
  return *this;
}

int CInterpolationGrid::Lookup(const double& x, const double& y, double* z) const {
  const bool xAuf = m_bXAufsteigend != 0;
  const bool yAuf = m_bYAufsteigend != 0;
  const Achse ax = SucheAchse(m_X, m_nX, x, xAuf);
  const Achse ay = SucheAchse(m_Y, m_nY, y, yAuf);
  const double tx = Anteil(m_X, ax);
  const double ty = Anteil(m_Y, ay);

  const int i0 = ax.Oben - 1;
  const int i1 = ax.Oben;
  const int j0 = ay.Oben - 1;
  const int j1 = ay.Oben;
  const double a = Z(i0, j0) + (Z(i1, j0) - Z(i0, j0)) * tx;
  const double b = Z(i0, j1) + (Z(i1, j1) - Z(i0, j1)) * tx;
  *z = a + (b - a) * ty;

  // The last value of a descending axis is its smallest.
  int code = kInnen;
  if (ax.AmEnde) code += xAuf ? kXOberhalb : kXUnterhalb;
  if (ax.AmAnfang) code += xAuf ? kXUnterhalb : kXOberhalb;
  if (ay.AmEnde) code += yAuf ? kYOberhalb : kYUnterhalb;
  if (ay.AmAnfang) code += yAuf ? kYUnterhalb : kYOberhalb;
  return code;
}
