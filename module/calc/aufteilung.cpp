// Volume split of storages.
#include "calc/aufteilung.h"

#include <cstddef>

namespace kalm::calc {

std::vector<double> TeileVolumen(double V, double S) {
  constexpr double kEps = 1e-10;
  std::vector<double> teile;
  if (V <= kEps) return teile;
  if (S <= 0.0) return {V};
  // Bounded: an absurd volume must not build millions of parts; the last takes the rest.
  constexpr std::size_t kMaxTeile = 10000;
  double rest = V;
  while (rest > S + kEps && teile.size() + 1 < kMaxTeile) {
    teile.push_back(S);
    rest -= S;
  }
  if (rest > kEps) teile.push_back(rest);
  return teile;
}

}  // namespace kalm::calc
