// The formulas of e(TW,g) as pure functions over plain numbers.
#include <algorithm>
#include <array>
#include <cmath>

#include "calc/aufwandszahl_tw.h"
#include "calc/rechentyp.h"

namespace kalm::calc {

namespace {

// Supplies the arithmetic behind e(TW,g) for boilers, biomass and heat pumps, from plain numbers
// in to plain numbers out. For a boiler the results feed one another: the design output Q(N) goes
// into the load ratio and the table defaults, and these go into the expenditure figure. The
// functions keep no state and report no errors; input that allows no figure gives 0 or false,
// which the caller has to test.
constexpr double kKombikesselLeistung = 24.0;  // [kW] the limit of a combination boiler

// Both the marker -1 and a plain 0 count as not given, so the design output falls through to the
// next source.
bool Gegeben(double P) { return std::fabs(P + 1.0) > 1e-10 && P > 0.0; }

// DIN V 4701-10:2003-08, Anhang C.1, Tabelle C.1-4 (hot-water generation of boilers).
constexpr std::array<sKesselTWVorgabe, 7> kKesselTWVorgaben = {{
    {RechenTypBit(enRechenTyp::Konstanttemperaturkessel), 3, 85.0, 2.0, 0.12},
    {RechenTypBit(enRechenTyp::Niedertemperaturkessel), 7, 88.5, 1.5, 0.06},
    {RechenTypBit(enRechenTyp::NiedertemperaturKombikessel), 7, 88.5, 1.5, 0.0},
    {RechenTypBit(enRechenTyp::Brennwertkessel), 9, 92.0, 1.0, 0.06},
    {RechenTypBit(enRechenTyp::BrennwertkesselVerbessert), 9, 94.0, 1.0, 0.06},
    {RechenTypBit(enRechenTyp::BrennwertKombikessel), 9, 92.0, 1.0, 0.0},
    {RechenTypBit(enRechenTyp::BrennwertKombikesselVerbessert), 9, 94.0, 1.0, 0.0},
}};

}  // namespace

// The first given source wins: P(TW), then P(N), then the default. With Q_neu = 14, a new
// non-combination boiler of P(TW) = 30 kW gets min(30, 14) = 14 kW; the same boiler before 1995
// keeps its 30 kW.
double AuslegungsleistungTWKessel(double P_TW, double P_N, bool kombikessel, bool vor1995, double Q_start,
                                  double Q_neu) {
  const double grenze = kombikessel ? kKombikesselLeistung : Q_neu;
  if (Gegeben(P_TW)) {
    if (vor1995) return kombikessel ? kKombikesselLeistung : P_TW;
    return std::min(P_TW, grenze);
  }
  if (Gegeben(P_N)) return vor1995 ? P_N : std::min(P_N, Q_neu);
  return kombikessel ? kKombikesselLeistung : Q_start;
}

// 14 kW could deliver 14 · 350 · 24 = 117600 kWh/a, so a demand of 1875 kWh/a gives about 0.016.
// The 0 for a missing output makes AufwandszahlTWKessel return 0 too.
double LastverhaeltnisTW(double Q_TW, double Q_N) {
  if (Q_N <= 0.0) return 0.0;
  return Q_TW / (Q_N * kTageTW * 24.0);
}

double KesseltemperaturTW(int erzeugerTyp, double A) {
  constexpr int kGleitend = RechenTypBit(enRechenTyp::Brennwertkessel) |
                            RechenTypBit(enRechenTyp::Niedertemperaturkessel) |
                            RechenTypBit(enRechenTyp::NiedertemperaturKombikessel) |
                            RechenTypBit(enRechenTyp::BrennwertKombikessel) |
                            RechenTypBit(enRechenTyp::BrennwertkesselVerbessert) |
                            RechenTypBit(enRechenTyp::BrennwertKombikesselVerbessert);
  // Kinds outside the mask get the constant 70 °C. For the others 150 m² gives 35.3 °C, and the
  // cap of 55 °C takes hold from 10000 m².
  if ((erzeugerTyp & kGleitend) == 0) return 70.0;
  return std::min(55.0, 35.0 + 0.002 * A);
}

double AufwandszahlTWKessel(double Phi_TW, double t_HP, double qBtheta, double eta100) {
  if (Phi_TW <= 0.0 || eta100 <= 0.0) return 0.0;
  // With Φ = 0.02, t(HP) = 175, q = 0.02 and η = 0.9 this is (1 + 49 · 0.5 · 0.02) / 0.9 = 1.66.
  // At Φ = 1 the stand-by part vanishes and 1/η remains.
  return (1.0 + (1.0 / Phi_TW - 1.0) * (1.0 - t_HP / kTageTW) * qBtheta) / eta100;
}

const sKesselTWVorgabe* FindKesselTWVorgabe(int erzeugerTyp) {
  for (const sKesselTWVorgabe& v : kKesselTWVorgaben) {
    // Compared for equality, not as a mask: a value with several bits set finds no row. The
    // pointer refers to the constant table and is not the caller's to free.
    if (v.ErzeugerTyp == erzeugerTyp) return &v;
  }
  return nullptr;
}

double Eta100StandardTW(const sKesselTWVorgabe* vorgabe, double Q_N) {
  if (vorgabe == nullptr || Q_N <= 0.0) return 0.0;
  return (vorgabe->EtaBasis + vorgabe->EtaFaktor * std::log10(Q_N)) / 100.0;
}

double qB70StandardTW(const sKesselTWVorgabe* vorgabe, double Q_N, bool kleinspeicher) {
  if (vorgabe == nullptr) return 0.0;
  // Combination boilers take fixed values that need no Q(N), hence this test stands before the one
  // on the output.
  if (vorgabe->qBFaktor == 0.0) return kleinspeicher ? kqB70KombiKleinspeicher : kqB70Kombi;
  if (Q_N <= 0.0) return 0.0;
  return std::pow(Q_N / 0.42, -0.4) * vorgabe->qBFaktor;
}

double AnteilSommerbetriebTW(double t_HP, double s) {
  if (1.0 - s <= 1e-10) return 0.0;
  // With t(HP) = 175 and s = 0.5 this is (0.5 − 0.4) / 0.5 = 0.2. At s = 0.7 the numerator turns
  // negative and the clamp gives 0.
  return std::clamp((1.0 - t_HP / kTageTW - 0.8 * s) / (1.0 - s), 0.0, 1.0);
}

bool AufwandszahlBiomasseSommer(double g, double x2, double j, double k, double a, double& i, double& e) {
  // Cleared first, so a call that returns false leaves no stale figures behind.
  i = 0.0;
  e = 0.0;
  if (x2 <= 0.0 || j <= 0.0 || k <= 0.0 || a <= 0.0) return false;
  i = g * kTageTW / x2;
  e = ((1.0 - i) / j + i / k) / a;
  return true;
}

double ArbeitszahlLuftWasserTW(double eps7, double eps2, double eps10, double F_dtheta) {
  // The weights add up to 0.878, not 1: three equal ε of 3.0 give 2.634 before F(Δθ).
  return (kGewichtLuftWasserTW[0] * eps7 + kGewichtLuftWasserTW[1] * eps2 + kGewichtLuftWasserTW[2] * eps10) *
         F_dtheta;
}

double KorrekturWrgTW(double theta_um, double etaWRG, double t_HP) {
  return 1.0 - 0.02 * (kThetaAbluft - theta_um) * etaWRG * t_HP / kTageTW;
}

double AufwandszahlWaermepumpeTW(double beta) { return beta > 0.0 ? 1.0 / beta : 0.0; }

// Needs points in ascending x. Through (100, 1.4) and (200, 1.2), A = 150 gives 1.3 and A = 500
// gives 1.2. An empty curve leaves y untouched.
bool KurveGehalten(const CAnValArray& kurve, double A, double& y) {
  const INT_PTR n = kurve.GetSize();
  if (n == 0) return false;
  if (n == 1 || A <= kurve[0].x) {
    y = kurve[0].y;
    return true;
  }
  for (INT_PTR o = 1; o < n; ++o) {
    // The tolerance moves an A lying on a point into the following interval, where it yields that
    // point's own y.
    if (kurve[o].x > A + 1e-10) {
      const cAnVal& u = kurve[o - 1];
      const cAnVal& p = kurve[o];
      const double dx = p.x - u.x;
      y = dx > 0.0 ? u.y + (p.y - u.y) * (A - u.x) / dx : u.y;
      return true;
    }
  }
  y = kurve[n - 1].y;
  return true;
}

}  // namespace kalm::calc
