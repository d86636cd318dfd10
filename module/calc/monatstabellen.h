// The month tables of the heat balance: days per month and the mean outdoor temperature of
// the reference climate, one row per climate the editions use.
#pragma once

#include <array>

namespace kalm::calc {

inline constexpr std::array<int, 12> kMonatsTage{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

// Mean outdoor temperature θ_e [°C], January first.
// Row 0: DIN V 4108-6:2003-06, Anhang D, Tabelle D.5 (Referenzklima Deutschland), edition 2009.
// Row 1: DIN V 18599-10:2011-12, Anhang E, Tabelle E.1 (Referenzklima Potsdam), the later editions.
inline constexpr std::array<std::array<double, 12>, 2> kAussentemperatur{{
    {-1.3, 0.6, 4.1, 9.5, 12.9, 15.7, 18.0, 18.3, 14.4, 9.1, 4.7, 1.3},
    {1.0, 1.9, 4.7, 9.2, 14.1, 16.7, 19.0, 18.6, 14.3, 9.5, 4.1, 0.9},
}};

// The temperature row of an edition: 0 for "Kalm 2009" (0), 1 for every later one.
constexpr int AussentemperaturZeile(int regelwerk) { return regelwerk == 0 ? 0 : 1; }

}  // namespace kalm::calc
