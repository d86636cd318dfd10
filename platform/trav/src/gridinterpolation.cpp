// CGridInterpolation2D: bilinear interpolation over two ascending key axes, held at the
// outermost keys.
#include "trav/gridinterpolation.h"

#include <cmath>
#include <cstddef>

#include "mfc/exception.h"

namespace {

struct Stelle {
  std::size_t Unten;  // index of the lower neighbouring key
  double Anteil;      // 0 at the lower key, 1 at the upper one
  bool Gehalten;      // the coordinate lay outside the keys
};

// Where x lies on the keys. Outside, or with a single key, x is held at the nearest key.
Stelle Suche(const std::vector<double>& keys, double x) {
  const std::size_t n = keys.size();
  if (std::isnan(x)) return {0, 0.0, true};
  if (x <= keys.front()) return {0, 0.0, x < keys.front()};
  if (x >= keys.back()) return {n >= 2 ? n - 2 : 0, n >= 2 ? 1.0 : 0.0, x > keys.back()};
  std::size_t oben = 1;
  while (keys[oben] < x) ++oben;
  const double k0 = keys[oben - 1];
  const double k1 = keys[oben];
  return {oben - 1, (x - k0) / (k1 - k0), false};
}

}  // namespace

CGridInterpolation2D::CGridInterpolation2D(const double* werte, int zeilen, int spalten) {
  if (werte == nullptr || zeilen < 2 || spalten < 2) AfxThrowInvalidArgException();
  const auto z = static_cast<std::size_t>(zeilen);
  const auto s = static_cast<std::size_t>(spalten);
  for (std::size_t i = 1; i < z; ++i) m_Zeilen.push_back(werte[i * s]);
  for (std::size_t j = 1; j < s; ++j) m_Spalten.push_back(werte[j]);
  for (std::size_t i = 1; i < z; ++i) {
    for (std::size_t j = 1; j < s; ++j) m_Werte.push_back(werte[i * s + j]);
  }
  auto aufsteigend = [](const std::vector<double>& keys) {
    for (std::size_t i = 0; i < keys.size(); ++i) {
      if (!std::isfinite(keys[i]) || (i > 0 && !(keys[i] > keys[i - 1]))) return false;
    }
    return true;
  };
  if (!aufsteigend(m_Zeilen) || !aufsteigend(m_Spalten)) AfxThrowInvalidArgException();
  for (double v : m_Werte) {
    if (!std::isfinite(v)) AfxThrowInvalidArgException();
  }
}

double CGridInterpolation2D::GetZ(double zeilenKey, double spaltenKey, bool /*bFlag*/, bool* gehalten) const {
  const Stelle zs = Suche(m_Zeilen, zeilenKey);
  const Stelle ss = Suche(m_Spalten, spaltenKey);
  if (gehalten != nullptr) *gehalten = zs.Gehalten || ss.Gehalten;

  const std::size_t z0 = zs.Unten;
  const std::size_t z1 = m_Zeilen.size() > 1 ? z0 + 1 : z0;
  const std::size_t s0 = ss.Unten;
  const std::size_t s1 = m_Spalten.size() > 1 ? s0 + 1 : s0;
  const double unten = Wert(z0, s0) + (Wert(z0, s1) - Wert(z0, s0)) * ss.Anteil;
  const double oben = Wert(z1, s0) + (Wert(z1, s1) - Wert(z1, s0)) * ss.Anteil;
  return unten + (oben - unten) * zs.Anteil;
}
