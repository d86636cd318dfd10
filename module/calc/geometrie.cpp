// The geometric figures of a variant.
#include "calc/geometrie.h"

#include <cmath>

namespace {

constexpr double kEps = 1e-10;

}  // namespace

double RundeHalbAuf(double x, int stellen) {
  const double faktor = std::pow(10.0, stellen);
  return std::floor(x * faktor + 0.5) / faktor;
}

// DIN EN ISO 13370:2008-04, characteristic dimension of the floor: B' = A / (0.5 P).
double CharakteristischesBodenmass(double A,   // [m²] floor area
                                   double P) {  // [m] exposed perimeter
  if (!(std::fabs(P) > kEps)) return 0.0;
  return A / (0.5 * P);
}

// EnEV 2009, Anlage 1 Nr. 1.3.3: A_N = 0.32 m⁻¹ · V_e; for a mean storey height h_G above
// 3 m or below 2.5 m A_N = (1/h_G - 0.04 m⁻¹) · V_e.
double NutzflaecheAusVolumen(double V_e,    // [m³]
                             double h_G) {  // [m]
  if (h_G >= 2.5 - kEps && h_G <= 3.0 + kEps) return 0.32 * V_e;
  return (1.0 / h_G - 0.04) * V_e;
}

// DIN V 4108-6:2003-06, effective heat capacity C_wirk = c_wirk · V_e with c_wirk 50 Wh/(m³K)
// for heavy and 15 Wh/(m³K) for light construction; for the reduction by night set-back
// 18 and 12 Wh/(m³K).
double WirksameWaermespeicherfaehigkeit(double V_e, bool schwer, bool nachtabsenkung) {
  const double c_wirk = nachtabsenkung ? (schwer ? 18.0 : 12.0) : (schwer ? 50.0 : 15.0);  // [Wh/(m³K)]
  return c_wirk * V_e;
}

// EnEV 2009, Anlage 1: window share of the facade f = A_w / (A_w + A_AW).
double Fensterflaechenanteil(double A_w, double A_AW) {
  const double summe = A_w + A_AW;
  if (!(summe > kEps)) return 0.0;
  return A_w / summe;
}
