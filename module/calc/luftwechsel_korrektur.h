// The air-change correction of the heating demand.
#pragma once

namespace kalm::calc {
// DIN V 4701-10:2003-08, 5.1: Δq(h,n) = G(t) · 24 / 1000 · 0.85 · (n − 0.4) [kWh/(m²a)], with
// the degree hours [kKh/a] and the air change n [1/h].
double LuftwechselKorrektur(double gradstunden, double n);
}  // namespace kalm::calc
