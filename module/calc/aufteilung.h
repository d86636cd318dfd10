// The split of a storage volume into parts of at most the largest size a loss formula
// holds for, whose losses then add up.
#pragma once

#include <vector>

namespace kalm::calc {

// Parts of at most S litres, the full parts first: 2500 l at S = 1000 gives 1000, 1000,
// 500. A rest within 1e-10 of 0 is no part; V not above 0 gives none, S not above 0 one.
std::vector<double> TeileVolumen(double V, double S);

}  // namespace kalm::calc
