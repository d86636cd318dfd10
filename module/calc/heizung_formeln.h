// Formulas of the heating line's distribution and coverage shares after DIN V 4701-10.
#pragma once

namespace kalm::calc {

// DIN V 4701-10:2003-08, 5.2.2 (Verteilung): the loss of one pipe section,
// T = U / 1000 · L · (θ(HK,m) − θ(u)) · f · t(HP) · 24 [kWh/a].
double Leitungsverlust(double U, double L, double theta, double theta_u, double f, double t_HP);

// DIN V 4701-10:2003-08, 5.2.2: distribution pump power P [W] of a new installation by
// emitter kind and spread Δθ [K] over the area A [m²]; 0 for other kinds.
double VerteilPumpenleistung(int systemArt, double dTheta, double A);

// DIN V 4701-10:2003-08, 5.2.2: q(d,HE) = P · t(HP) · 24 / (f · 1000 · A), with the control
// factor f = 1.4 − 20 / A of a controlled pump when that is at least 1, else 1.
double VerteilHilfsenergie(double P, double t_HP, bool geregelt, double A);

// DIN V 4701-10:2003-08, 5.3.4.2: the dimensionless ratio of an exhaust-air/
// water heat pump's share, x = (n / 0.4 · 9.3 − 2.0) / (3 · q / (q^0.25 + 2.4)); q > 0.
double WpAnteilKennzahl(double n, double q);

// The heating-load figure 3 · q / (q^0.25 + 2.4) of the net demand q [kWh/(m²a)]; 0 for q
// not above 0.
double HeizlastKennwert(double q);

}  // namespace kalm::calc
