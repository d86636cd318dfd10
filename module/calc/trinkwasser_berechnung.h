// The formulas of the hot-water line's distribution and coverage shares after DIN V 4701-10
// (the line's Calculate and its steps are in trinkwasser_berechnung.cpp).
#pragma once

namespace kalm::calc {

// DIN V 4701-10:2003-08, 5.1.2, Gl. (5.1-4): the circulation pump of a new installation,
// P = 27 + 0.008 · A [W] and the running-time factor z = 10 + 1 / (0.07 + 50 / A) over the
// line's area A [m²] (z = 10 for A not above 0).
double ZirkulationspumpenLeistung(double A);
double ZirkulationsLaufzeitFaktor(double A);
// DIN V 4701-10:2003-08, 5.1.2: q(TW,d,HE) = P · 350 · z / (1000 · A); 0 for A not above 0.
double HilfsenergieZirkulation(double P, double z, double A);

// Rounded half up to two decimals, floor(100 · x + 0.5) / 100, as the shares are shown.
double RundeAnteil(double x);
// DIN V 4701-10:2003-08, 5.1.4, Tabelle 5.1-8: the shares of basic and peak generator
// beside the solar share α3: with a peak generator 95 % of the rest (rounded) and the
// remainder, else all of it.
struct sTWAnteile {
  double alpha1 = 0.0, alpha2 = 0.0;
};
sTWAnteile TWAnteile(double alpha3, bool mitSpitzenerzeuger);

}  // namespace kalm::calc
