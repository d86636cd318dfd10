// The generator expenditure figure e(TW,g) of a hot-water generator after DIN V 4701-10,
// with the stand-by method of DIN V 4701-12 for boilers.
#pragma once

#include "model/kennlinie.h"

class CKalmErzeuger;
class CKalmTrinkwasserStrang;
class CKalmVariante;

// e(TW,g) of one generator of the line. A [m²] = A_N × share × count of the line, anteil the
// generator's share of the line's hot water, kombiniert nonzero when it also heats (the
// line's link resolves to a heating line; the peak generator always 0). Leaves Q(N), Φ(TW)
// and for biomass x2 and f(QTW) in the generator. A part with a share above 0 whose figure
// cannot be formed gives 0 with a counted error; pFehler, when given, is set then.
double CalcAufwandszahlTW(CKalmErzeuger& erzeuger, CKalmVariante& variante, CKalmTrinkwasserStrang& strang,
                          const double& A, const double& anteil, int kombiniert, bool* pFehler = nullptr);

namespace kalm::calc {

// DIN V 4701-10:2003-08, 5.1.4: operating days of hot-water generation [d/a].
inline constexpr double kTageTW = 350.0;

// DIN V 4701-10:2003-08, 5.1.4.2: design output Q(N) [kW] of a boiler for hot water from
// the nominal hot-water output P(TW) and the nominal output P(N) [kW] (each -1 or not above
// 0 when not given), a combination boiler being limited to 24 kW. Q_start is the design
// output of the installation's age, Q_neu = 0.42 · A^0.7.
double AuslegungsleistungTWKessel(double P_TW, double P_N, bool kombikessel, bool vor1995, double Q_start,
                                  double Q_neu);
// DIN V 4701-10:2003-08, 5.1.4.2: Φ(TW) = Q(TW) / (Q(N) · 350 · 24); 0 without output.
double LastverhaeltnisTW(double Q_TW, double Q_N);
// DIN V 4701-12:2004-02, 5.3: θ(K,m) [°C] of a boiler heating water: 35 + 0.002 · A, at most
// 55, for low-temperature and condensing kinds, else 70.
double KesseltemperaturTW(int erzeugerTyp, double A);
// DIN V 4701-10:2003-08, 5.1.4.2, Gl. (5.1-12):
// e(TW,g) = (1 + (1/Φ(TW) − 1) · (1 − t(HP)/350) · q(B,θ)) / η(100); 0 for Φ(TW) or η(100)
// not above 0.
double AufwandszahlTWKessel(double Phi_TW, double t_HP, double qBtheta, double eta100);

// DIN V 4701-10:2003-08, Anhang C.1, Tabelle C.1-4: η(100) and q(B,70) of boilers heating
// water by kind, for new installations (formulas over L = lg Q(N)) and before 1995 (the
// hot-water age curve named in the row).
struct sKesselTWVorgabe {
  int ErzeugerTyp;      // one enRechenTyp bit
  int KurveVor1995;     // curve of the hot-water efficiency and stand-by loss by age
  double EtaBasis;      // η(100) = (EtaBasis + EtaFaktor · L) / 100
  double EtaFaktor;
  double qBFaktor;      // q(B,70) = (Q(N)/0.42)^-0.4 · qBFaktor; 0: combination boiler
};
const sKesselTWVorgabe* FindKesselTWVorgabe(int erzeugerTyp);
// Combination boilers (qBFaktor 0): q(B,70) with and without a small storage.
inline constexpr double kqB70KombiKleinspeicher = 0.022;
inline constexpr double kqB70Kombi = 0.012;
// η(100) and q(B,70) of a new installation by the row; 0, 0 without one.
double Eta100StandardTW(const sKesselTWVorgabe* vorgabe, double Q_N);
double qB70StandardTW(const sKesselTWVorgabe* vorgabe, double Q_N, bool kleinspeicher);

// DIN V 4701-10:2003-08, 5.1.4.3 (Biomasse): f(QTW) = (1 − t/350 − 0.8 · s) / (1 − s), the
// share of the hot water made outside the heating period, s the solar share; 0 for s = 1,
// held within 0 … 1.
double AnteilSommerbetriebTW(double t_HP, double s);
// DIN V 4701-10:2003-08, 5.1.4.3: i = g · 350 / x2 and e(bio) = ((1 − i)/j + i/k) / a;
// false when x2, j, k or a is not above 0.
bool AufwandszahlBiomasseSommer(double g, double x2, double j, double k, double a, double& i, double& e);

// DIN V 4701-10:2003-08, 5.1.4.4: β(WP) of an air/water heat pump for hot water at 55/45 °C,
// (0.08 · ε(−7/35) + 0.745 · ε(2/35) + 0.053 · ε(10/35)) · F(Δθ).
inline constexpr double kGewichtLuftWasserTW[3] = {0.08, 0.745, 0.053};
double ArbeitszahlLuftWasserTW(double eps7, double eps2, double eps10, double F_dtheta);
// DIN V 4701-10:2003-08, 5.1.4.4, Gl. (5.1.4-35): F(2) = 1 − 0.02 · (20 − θ(u,m)) · η(WRG) ·
// t(HP) / 350 of an exhaust-air hot-water heat pump with heat recovery.
inline constexpr double kThetaAbluft = 20.0;  // θ(L,m) [°C]
double KorrekturWrgTW(double theta_um, double etaWRG, double t_HP);
// DIN V 4701-10:2003-08, 5.1.4.4, Gl. (5.1.4-33): e(TW,g) = 1 / β(WP), β = ε(N) · F(1) · F(2);
// 0 for β not above 0.
double AufwandszahlWaermepumpeTW(double beta);

// DIN V 4701-10:2003-08, Anhang C.1: η(Speicher) of a gas storage water heater.
inline constexpr double kEtaGasSpeicherStandard = 0.82;

// Curves e(TW,g) over A: the straight line between the neighbouring points, A held to the
// first and last point; a single point gives its value. False for an empty curve.
// (The heating tables extrapolate below the first point: InterpolateAnVal.)
bool KurveGehalten(const CAnValArray& kurve, double A, double& y);

}  // namespace kalm::calc
