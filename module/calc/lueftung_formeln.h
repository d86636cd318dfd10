// Formulas of the ventilation line's duct losses after DIN V 4701-10.
#pragma once

namespace kalm::calc {

// DIN V 4701-10:2003-08, 5.4.2: supply-air temperature [°C] behind a heat exchanger with heat
// pump of heat-provision degree eta (fraction): ((a + 0.5) · b − 7.8 · η) · 2.5 + 6 + 14 · η,
// (a, b) = (1.7, 5.2) from η = 0.6 on, else (1.8, 3.8).
double ZuluftTemperaturWaermepumpe(double eta);
// DIN V 4701-10:2003-08, 5.4.2: supply-air temperature [°C] behind a heat exchanger alone,
// 3.3 + 16.7 · η.
double ZuluftTemperaturWaermeuebertrager(double eta);
// DIN V 4701-10:2003-08, 5.4.2: q(h,d) [kWh/(m²a)] of one duct section,
// |U · 0.001 · L · (θ(L) − θ(u)) · f · d · 24| / A; 0 without area A [m²].
double KanalWaermeverlust(double U, double L, double theta_L, double theta_u, double f, double d, double A);

}  // namespace kalm::calc
