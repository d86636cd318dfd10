// The formulas of the consumption certificate over plain numbers: weather correction,
// vacancy allowances and the flat allowances of residential buildings.
#pragma once

#include <cmath>

// Below this vacancy share no allowance is given [fraction].
inline constexpr double kLeerstandMin = 0.05;
// The largest vacancy share an allowance is given for [fraction].
inline constexpr double kLeerstandMax = 0.3;
// Flat allowance for cooling of a fully cooled residential building [kWh/(m²a)].
inline constexpr double kKuehlZuschlagVoll = 6.0;
// Flat allowance for decentral hot-water heating of a residential building [kWh/(m²a)].
inline constexpr double kDezentralWarmwasserZuschlag = 20.0;

// Regeln für Energieverbrauchswerte im Wohngebäudebestand (2015), Leerstand: the vacancy
// share 1 - occupancy, rounded half up to whole percent [fraction].
inline double Leerstandsanteil(double belegung) { return std::floor(100.0 * (1.0 - belegung) + 0.5) / 100.0; }

// Weather-corrected heating part of a period's energy: H = f × (1 − s) × E [kWh].
inline double HeizungsanteilBereinigt(double f, double s, double E) { return f * (1.0 - s) * E; }

// Hot-water part of a period's energy, never weather-corrected: W = s × E [kWh].
inline double WarmwasseranteilEnergie(double s, double E) { return s * E; }

// Vacancy allowance of the heating part per m²: c × v × H / A [kWh/(m²a)]; c is 1 for a
// residential and 0.5 for a non-residential building.
inline double LeerstandZuschlagHeizung(double c, double v, double H, double A) { return c * v * H / A; }

// Vacancy allowance of the hot-water part per m²: 0.5 × v × W / A [kWh/(m²a)].
inline double LeerstandZuschlagWarmwasser(double v, double W, double A) { return 0.5 * v * W / A; }

// Vacancy allowance of electricity per m²: v × E / A [kWh/(m²a)].
inline double LeerstandZuschlagStrom(double v, double E, double A) { return v * E / A; }

// Flat cooling allowance: cooled area share × 6 [kWh/(m²a)].
inline double KuehlZuschlag(double A_kuehl, double A) { return A_kuehl / A * kKuehlZuschlagVoll; }

// CO2 of one period [kg/(m²a)]: factor [g/kWh] × value [kWh/(m²a)] × occupancy, g to kg.
inline double CO2Verbrauch(double f_CO2, double wert, double v) { return f_CO2 * wert * (1.0 - v) * 0.001; }
