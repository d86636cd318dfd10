// The heat-balance formulas of DIN V 4108-6; each guards its divisions and logarithms so
// that no NaN or infinity leaves it.
#include "calc/waermebilanz.h"

#include <algorithm>
#include <cmath>

#include "calc/geometrie.h"

namespace kalm::calc {

namespace {

constexpr double kRhoCpLuft = 0.34;        // [Wh/(m³K)]
// A reciprocal, so the sun-space formulas divide by it: x / 7.692 equals x · 0.13.
constexpr double kRse = 7.692307692307692;  // 1 / R_se of 0.13 m²K/W
constexpr double kStrahlung = 5.0;         // h_r / ε [W/(m²K)]
constexpr double kDeltaThetaHimmel = 10.0; // Δθ_er [K]
constexpr double kTau0 = 16.0;             // [h]
// Stands for "no limit" where the standard's ratio has no positive denominator.
constexpr double kUnbegrenzt = 1e27;

// ln x, or 0 for x not above 0 (no time without a positive ratio).
double LnOderNull(double x) { return x > 0.0 ? std::log(x) : 0.0; }

}  // namespace

// 24 · tage gives hours and / 1000 turns Wh into kWh: H = 200, 30 days and 4 °C outside give 200 ·
// 720 · 15 / 1000 = 2160 kWh. A month warmer than 19 °C gives a negative loss, which is not cut
// off here.
double MonatsVerlust(double H, int tage, double theta_e) {
  return H * 24.0 * tage * (kSollTemperatur - theta_e) / 1000.0;
}

double Transmissionswaermeverlust(double sigma, double dU_WB, double A, double dH_FH) {
  return RundeHalbAuf(dU_WB * A + sigma + dH_FH, 1);
}

double BeheiztesLuftvolumen(double V_e, bool kleinesGebaeude) { return (kleinesGebaeude ? 0.76 : 0.8) * V_e; }

double Lueftungswaermeverlust(double n, double V) { return kRhoCpLuft * n * V; }

double LueftungswaermeverlustHeizperiode(int lueftungsart, double V_e) {
  switch (lueftungsart) {
    case 0: return 0.19 * V_e;
    case 1: return 0.163 * V_e;
    case 2: return 0.27 * V_e;
    default: return 0.0;
  }
}

double InterneGewinneMonat(double q_i, double A_N, int tage) { return q_i * A_N * 24.0 * tage / 1000.0; }

// A new building takes the lowest value whatever its h, and exactly 2 or 4 falls in the middle
// class. EinstrahlungHeizperiode and HeizperiodeFaktoren split h the same way, so the three must
// keep the same limits.
double InterneGewinneHeizperiode(double A_N, double h, bool neubau) {
  if (h < 2.0 || neubau) return A_N * 22.0;
  if (h > 4.0) return A_N * 36.0;
  return A_N * 29.0;
}

double SolarGewinnFenster(double I, double Ff, double Fs, double Fc, double g, double F_W, double A, double d) {
  return I * Ff * Fs * Fc * g * F_W * A * d;
}

// The kNull margin keeps an inclination of 45° with rounding noise in the 1.0 case.
double FormfaktorHimmel(double neigung) { return neigung > 45.0 + kNull ? 0.5 : 1.0; }

double SolarGewinnTWD(double I, double alpha, double Ff, double Fs, double A, double g, double U, double U_e,
                      double eps, double F_f, double R_se, double d) {
  const double q = U_e > 0.0 ? alpha * Ff * Fs * A * g * U / U_e : 0.0;
  return (q * I - eps * kDeltaThetaHimmel * U * A * F_f * R_se * kStrahlung) * d;
}

double SolarGewinnOpak(double U, double A, double R_se, double alpha, double I, double eps, double F_f, double d) {
  const double Q = U * A * R_se * (alpha * I - eps * kStrahlung * F_f * kDeltaThetaHimmel) * d;
  // With absorption the result may be negative: α = 0.5, I = 20, ε = 0.9 and F_f = 1 give 10 - 45
  // = -35 in the bracket, and that loss is kept. Only for α = 0 is it raised to 0.
  return std::fabs(alpha) > kNull ? Q : std::max(0.0, Q);
}

double SolarGewinnWintergarten(const sWintergartenMittel& m, double Fx, double k, double F_W, double I_c, double I_H,
                               double alpha_c, double A_c, double d) {
  const double Q_sd = (m.A_o * m.alpha * m.U / kRse + m.Ff * m.Fc * F_W * m.g * m.A_w) * k * I_c;
  // The part absorbed by the opaque inner components is already in Q_sd, so it is subtracted here
  // and does not count twice. Fx = 1 leaves the direct gains alone.
  const double Q_si = (1.0 - Fx) * k * (I_H * alpha_c * A_c - m.alpha * I_c * m.A_o * m.U / kRse);
  return (Q_sd + Q_si) * d;
}

double SolarGewinnHeizperiode(double I, double g, double A) { return I * 0.567 * g * A; }

double EinstrahlungHeizperiode(enLageHeizperiode lage, double h, bool neubau) {
  // Columns: h < 2 or new, h > 4, otherwise.
  static constexpr double kTabelle[4][3] = {{225, 745, 455}, {270, 584, 410}, {100, 400, 215}, {155, 480, 300}};
  const int spalte = (h < 2.0 || neubau) ? 0 : (h > 4.0 ? 1 : 2);
  // The enumerator is the row index, so the order of enLageHeizperiode and the rows of the table
  // must change together.
  return kTabelle[static_cast<int>(lage)][spalte];
}

sHeizperiodeFaktoren HeizperiodeFaktoren(double h, bool neubau) {
  if (h < 2.0 || neubau) return {66.0, 0.95};
  if (h > 4.0) return {82.0, 0.85};
  return {75.0, 0.9};
}

double HeizwaermeHeizperiode(double H, double f_l, double Q_gewinne, double f_g) {
  return std::max(0.0, H * f_l - Q_gewinne * f_g);
}

// H_ce is chosen so that H_ic and H_ce in series equal H_sb - H_d. With H_T = 200, H_V = 100, H_W
// = 50 and A_N = 130: H_sb = 300, H_ic = 4000, H_d = 150, H_ce = 4000 · 150 / 3850 = 155.8, ζ =
// 0.9625 and k_si = 0.964.
sNachtabsenkung NachtabsenkungKennwerte(double H_T, double H_V, double H_W, double A_N, double C) {
  sNachtabsenkung k;
  k.H_sb = H_T + H_V;
  k.H_ic = 4.0 * A_N / 0.13;
  k.H_d = H_W + H_V;
  const double nenner = k.H_ic - k.H_sb + k.H_d;
  // The negated comparisons also catch NaN. An early return leaves gueltig false, and
  // NachtabsenkungMonat then yields zeros.
  if (!(nenner > kNull) || !(k.H_sb > kNull) || !(k.H_ic > kNull)) return k;
  k.H_ce = k.H_ic * (k.H_sb - k.H_d) / nenner;
  if (!(k.H_ic + k.H_ce > kNull)) return k;
  k.zeta = k.H_ic / (k.H_ic + k.H_ce);
  k.k_si = k.H_ic / (k.H_ic + k.H_d);
  k.tau_P = k.zeta * C / (k.k_si * k.H_sb);
  k.tau_T = k.zeta * C / (k.H_ce + k.H_ic);
  // Both time constants are divisors in the month's exponentials, so a C of 0 must not count as
  // valid.
  k.gueltig = k.tau_P > kNull && k.tau_T > kNull;
  return k;
}

sNachtabsenkungMonat NachtabsenkungMonat(const sNachtabsenkung& k, double H_T, double H_V, double n, double C,
                                         double theta_e, double t_sb, double theta_red) {
  sNachtabsenkungMonat m{};
  if (!k.gueltig) return m;
  const double te = theta_e;
  m.theta_C0 = te + k.zeta * (kSollTemperatur - te);
  m.theta_Cred = te + k.zeta * (theta_red - te);
  // H_V / n is 0.34 · V; without air change the term is taken as 0.
  const double hv_n = n > kNull ? 0.5 * H_V / n : 0.0;
  // hv_n is the ventilation loss scaled to an air change of 0.5 1/h; at n = 0.5 it is H_V itself
  // and the rise over te is 1.5 · 31 = 46.5 K.
  m.theta_ipp = te + 1.5 * 31.0 * (H_T + hv_n) / k.H_sb;
  m.theta_Cpp = te + k.zeta * (m.theta_ipp - te);
  // Free cooling over the whole set-back.
  m.theta_end = te + k.k_si * (m.theta_C0 - te) * std::exp(-t_sb / k.tau_P);
  if (theta_red > m.theta_end + kNull) {
    // The set-back temperature is reached after t_nh; it is held for the rest.
    const double x = theta_red > te + kNull ? k.k_si * (m.theta_C0 - te) / (theta_red - te) : kUnbegrenzt;
    // A ratio below 1 would give a negative time and becomes 0 h. kUnbegrenzt gives ln 1e27, about
    // 62 time constants, which is long but finite.
    m.t_nh = std::max(0.0, LnOderNull(x)) * k.tau_P;
    // Without cooling time the component temperature is still the initial one; otherwise it is
    // worked back from the indoor temperature theta_red through k_si.
    m.theta_C1 = std::fabs(m.t_nh) <= kNull ? m.theta_C0 : te + (theta_red - te) / k.k_si;
    m.t_rest = t_sb - m.t_nh;
    m.theta_C2 = m.t_rest > kNull ? m.theta_Cred + (m.theta_C1 - m.theta_Cred) * std::exp(-m.t_rest / k.tau_T)
                                  : m.theta_C1;
  } else {
    // The set-back ends before theta_red is reached, so all of it is free cooling and the holding
    // term drops out of x.
    m.t_nh = t_sb;
    m.theta_C1 = std::fabs(t_sb) <= kNull ? m.theta_C0 : te + (m.theta_end - te) / k.k_si;
    m.t_rest = 0.0;
    m.theta_C2 = m.theta_C1;
  }
  // Re-heating with the boost of the heating system.
  const double x = m.theta_ipp > kSollTemperatur + kNull
                       ? (m.theta_Cpp - m.theta_C2) * k.k_si / (m.theta_ipp - kSollTemperatur)
                       : kUnbegrenzt;
  m.t_bh = std::max(0.0, LnOderNull(x) * k.tau_P);
  // This is the component temperature at which the indoor temperature, theta_ipp + k_si ·
  // (theta_C3 - theta_Cpp), is back at the set-point.
  m.theta_C3 = std::fabs(m.t_bh) <= kNull ? m.theta_C2 : m.theta_Cpp + (kSollTemperatur - m.theta_ipp) / k.k_si;
  // Each phase adds its temperature deficit times its hours; the boost phase counts negative when
  // theta_ipp lies above the set-point. The second part takes off the heat drawn from the building
  // mass and not yet returned to it.
  m.x = k.H_sb * ((kSollTemperatur - te) * m.t_nh + (kSollTemperatur - theta_red) * m.t_rest +
                  (kSollTemperatur - m.theta_ipp) * m.t_bh) -
        C * k.zeta * (m.theta_C0 - m.theta_C1 + m.theta_C2 - m.theta_C3);
  return m;
}

double NachtabsenkungReduktion(int tage, double x_j) { return tage * x_j / 1000.0; }

double Zeitkonstante(double C, double H_T, double H_V) {
  const double H = H_T + H_V;
  return H > kNull ? C / H : 0.0;
}

double NumerischerParameter(double tau) { return 1.0 + tau / kTau0; }

// A negative loss with positive gains gives a negative ratio, for which Ausnutzungsgrad returns 0.
double GewinnVerlustVerhaeltnis(double Q_g, double Q_l) { return std::fabs(Q_l) <= kNull ? 0.0 : Q_g / Q_l; }

double Ausnutzungsgrad(double gamma, double a) {
  // At γ = 1 the general formula is 0/0, and this is its limit. For a = 2, γ = 1 gives 0.667 and γ
  // = 0.5 gives 0.75 / 0.875 = 0.857.
  if (std::fabs(gamma - 1.0) <= kNull) return a / (a + 1.0);
  if (gamma > kNull) return (1.0 - std::pow(gamma, a)) / (1.0 - std::pow(gamma, a + 1.0));
  return 0.0;
}

double HeizwaermeMonat(double Q_l, double eta, double Q_g) { return std::max(0.0, Q_l - eta * Q_g); }

}  // namespace kalm::calc
