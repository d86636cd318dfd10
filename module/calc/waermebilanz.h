// The heat balance of a residential building as free functions over plain numbers: losses,
// gains, night set-back, utilisation factor and heat demand of the monthly balance, and the
// older heating-period procedure.
#pragma once

namespace kalm::calc {

// Indoor set-point of the balance [°C].
inline constexpr double kSollTemperatur = 19.0;
// Below this a value counts as 0.
inline constexpr double kNull = 1e-10;

// Monthly loss [kWh] of a heat-loss coefficient H [W/K] over `tage` days at the mean
// outdoor temperature theta_e [°C].
// DIN V 4108-6:2003-06, 5.2 (Q_l = H · (θ_i − θ_e) · t)
double MonatsVerlust(double H, int tage, double theta_e);

// H_T [W/K] = ΔU_WB · A + Σ(Fx·U·A) + ΔH_T,FH, rounded half up to 0.1, in this order so
// that ties fall alike. sigma [W/K], dU_WB [W/(m²K)], A [m²], dH_FH [W/K].
// DIN V 4108-6:2003-06, 6.1.1
double Transmissionswaermeverlust(double sigma, double dU_WB, double A, double dH_FH);

// Air volume V [m³] from the gross volume V_e: 0.76 · V_e for a small building (one- or
// two-family house), else 0.8 · V_e.
// DIN V 4108-6:2003-06, 6.2 (Nettovolumen)
double BeheiztesLuftvolumen(double V_e, bool kleinesGebaeude);

// H_V [W/K] = 0.34 · n · V; n [1/h], V [m³]; ρ·c_p of air 0.34 Wh/(m³K).
// DIN V 4108-6:2003-06, 6.2
double Lueftungswaermeverlust(double n, double V);

// H_V [W/K] of the heating-period procedure by ventilation kind (0 window ventilation,
// 1 tested air-tightness, 2 obvious leaks; other kinds 0), V_e [m³].
// DIN V 4108-6:2003-06, Anhang D, Tabelle D.3 (Heizperiodenverfahren)
double LueftungswaermeverlustHeizperiode(int lueftungsart, double V_e);

// Monthly internal gains [kWh] = q_i · A_N · 24 · days / 1000; q_i [W/m²], A_N [m²].
// DIN V 4108-6:2003-06, 6.3
double InterneGewinneMonat(double q_i, double A_N, int tage);

// Annual internal gains [kWh/a] of the heating-period procedure from h = (H_T+H_V)/A_N
// [W/(m²K)]: 22, 29 or 36 kWh/m² · A_N.
// DIN V 4108-6:2003-06, Anhang D, Tabelle D.3
double InterneGewinneHeizperiode(double A_N, double h, bool neubau);

// Solar gain [kWh] of glazing in one month: I · Ff · Fs · Fc · g · F_W · A · d, with I
// [W/m²], A [m²] and d = days · 24 / 1000 [kh].
// DIN V 4108-6:2003-06, 6.4.1
double SolarGewinnFenster(double I, double Ff, double Fs, double Fc, double g, double F_W, double A, double d);

// Form factor F_f towards the sky: 0.5 above 45° inclination, else 1.0.
// DIN V 4108-6:2003-06, 6.4.2 (Abstrahlung)
double FormfaktorHimmel(double neigung);

// Solar gain [kWh] of transparent thermal insulation in one month: (q · I − ε · 10 · U · A ·
// F_f · R_se · 5) · d with q = α · Ff · Fs · A · g · U / U_e (0 when U_e is not above 0).
// DIN V 4108-6:2003-06, 6.4.4 (transparente Wärmedämmung)
double SolarGewinnTWD(double I, double alpha, double Ff, double Fs, double A, double g, double U, double U_e,
                      double eps, double F_f, double R_se, double d);

// Solar gain [kWh] of an opaque component in one month: U · A · R_se · (α · I − ε · 5 ·
// F_f · 10) · d, radiation to the sky with h_r = 5 ε W/(m²K) and Δθ_er = 10 K; without
// absorption (α 0) the net loss to the sky is not counted.
// DIN V 4108-6:2003-06, 6.4.2
double SolarGewinnOpak(double U, double A, double R_se, double alpha, double I, double eps, double F_f, double d);

// The mean values of the components towards a sun space: glazed g, Fc, Ff weighted by area
// over A_w, opaque U and α over A_o. A weight over an area sum of 0 is 0.
struct sWintergartenMittel {
  double A_w = 0.0, g = 0.0, Fc = 0.0, Ff = 0.0;  // [m²], [-]
  double A_o = 0.0, U = 0.0, alpha = 0.0;         // [m²], [W/(m²K)], [-]
};

// Monthly gain [kWh] of a sun space: direct gains through its inner glazed and opaque
// components plus the indirect share (1 − Fx) of the absorbed gains; k = Ff · Fs · Fc · F_W · g
// of the sun space's own glazing, I_c [W/m²] on it, I_H horizontal, alpha_c and A_c its
// absorption and area; 1/7.692307692307692 = R_se 0.13 m²K/W.
// DIN V 4108-6:2003-06, 6.4.3 (unbeheizte Glasvorbauten)
double SolarGewinnWintergarten(const sWintergartenMittel& m, double Fx, double k, double F_W, double I_c, double I_H,
                               double alpha_c, double A_c, double d);

// Solar gain [kWh/a] of a glazed component in the heating-period procedure: I · 0.567 · g ·
// A with I [kWh/m²] from EinstrahlungHeizperiode.
// DIN V 4108-6:2003-06, Anhang D
double SolarGewinnHeizperiode(double I, double g, double A);

// Irradiance sum [kWh/m²] of the heating period by situation: inclination below 30°, south
// ("S", "SO", "SW"), north ("N", "NO", "NW"), or any other orientation; and by
// h = (H_T+H_V)/A_N (< 2 or new building, > 4, otherwise).
enum class enLageHeizperiode { Flach = 0, Sued = 1, Nord = 2, Sonstige = 3 };
// DIN V 4108-6:2003-06, Anhang D, Tabelle D.3
double EinstrahlungHeizperiode(enLageHeizperiode lage, double h, bool neubau);

// Loss and gain factors (f_l [kKh], f_g [-]) of the heating-period procedure by h.
// DIN V 4108-6:2003-06, Anhang D
struct sHeizperiodeFaktoren {
  double f_l, f_g;
};
sHeizperiodeFaktoren HeizperiodeFaktoren(double h, bool neubau);

// Q_h [kWh/a] = H · f_l − Q_gains · f_g, not below 0.
// DIN V 4108-6:2003-06, Anhang D
double HeizwaermeHeizperiode(double H, double f_l, double Q_gewinne, double f_g);

// The building figures of the night set-back: coefficients [W/K], ζ and k_si [-], time
// constants [h]. gueltig is false when H_ce's denominator or H_sb is not above 0: then no
// reduction is computed.
struct sNachtabsenkung {
  double H_sb = 0.0, H_ic = 0.0, H_d = 0.0, H_ce = 0.0;
  double zeta = 0.0, k_si = 0.0, tau_P = 0.0, tau_T = 0.0;
  bool gueltig = false;
};
// From H_T, H_V, H_W [W/K], A_N [m²] and C [Wh/K].
// DIN V 4108-6:2003-06, Anhang C (Nachtabschaltung, Nachtabsenkung)
sNachtabsenkung NachtabsenkungKennwerte(double H_T, double H_V, double H_W, double A_N, double C);

// The intermediate temperatures [°C] and times [h] of one month's set-back and x_j [Wh].
struct sNachtabsenkungMonat {
  double theta_C0, theta_Cred, theta_ipp, theta_Cpp, theta_end, theta_C1, theta_C2, theta_C3;
  double t_nh, t_rest, t_bh;
  double x;
};
// One month at θ_e with set-back duration t_sb [h] and temperature θ_red [°C]; n [1/h] the
// air change. ln of a value not above 0 gives 0 h.
// DIN V 4108-6:2003-06, Anhang C
sNachtabsenkungMonat NachtabsenkungMonat(const sNachtabsenkung& k, double H_T, double H_V, double n, double C,
                                         double theta_e, double t_sb, double theta_red);

// Monthly reduction ΔQ_il [kWh] = days · x_j / 1000.
// DIN V 4108-6:2003-06, Anhang C
double NachtabsenkungReduktion(int tage, double x_j);

// Time constant τ [h] = C / (H_T + H_V); 0 when the sum is not above 0.
// DIN V 4108-6:2003-06, 6.5.2
double Zeitkonstante(double C, double H_T, double H_V);

// Numerical parameter a = 1 + τ / 16 h.
// DIN V 4108-6:2003-06, 6.5.2 (a_0 = 1, τ_0 = 16 h)
double NumerischerParameter(double tau);

// Gain/loss ratio γ = Q_g / Q_l; 0 when |Q_l| is not above 1e-10.
// DIN V 4108-6:2003-06, 6.5.2
double GewinnVerlustVerhaeltnis(double Q_g, double Q_l);

// Utilisation factor η = (1 − γ^a) / (1 − γ^(a+1)); a / (a+1) at γ = 1; 0 for γ not above 0.
// DIN V 4108-6:2003-06, 6.5.2
double Ausnutzungsgrad(double gamma, double a);

// Monthly heat demand Q_h,M [kWh] = Q_l − η · Q_g; a month with a surplus of gains needs no
// heat, so it counts 0, not below.
// DIN V 4108-6:2003-06, 5.2
double HeizwaermeMonat(double Q_l, double eta, double Q_g);

}  // namespace kalm::calc
