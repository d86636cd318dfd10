// The geometric figures of a variant as free functions over plain numbers: rounding, the
// characteristic floor dimension B', A_N from the volume, the effective heat capacity and
// the window share.
#pragma once

// floor(x · 10^n + 0.5) / 10^n, the rounding of every geometric figure.
double RundeHalbAuf(double x, int stellen);

// B' [m] of the ground floor of area A [m²] and exposed perimeter P [m]; 0 when |P| is
// not above 1e-10.
double CharakteristischesBodenmass(double A, double P);

// A_N [m²] of a residential building from V_e [m³] and the mean storey height h_G [m]
// (h_G > 0), unrounded.
double NutzflaecheAusVolumen(double V_e, double h_G);

// C_wirk [Wh/K] from V_e [m³]: heavy or light construction, with the values for night
// set-back where asked.
double WirksameWaermespeicherfaehigkeit(double V_e, bool schwer, bool nachtabsenkung);

// f = A_w / (A_w + A_AW) from window area A_w and opaque wall area A_AW [m²]; 0 when the sum
// is not above 1e-10.
double Fensterflaechenanteil(double A_w, double A_AW);
