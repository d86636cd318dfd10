// Mean temperatures of heating circuits and boilers over the heating period, after the
// partial-load method of DIN V 4701-12.
#pragma once

class CKalmErzeuger;
class CKalmVariante;

// θ(K,m) [°C] of a boiler at the line's design temperatures θ(VL), θ(RL) [°C] and the kind
// of its heat-transfer system; -1 for a generator kind that is no boiler kind.
double CalcMittlereErzeugertemperatur(const CKalmErzeuger& erzeuger, CKalmVariante& variante, double vorlauf,
                                      double ruecklauf, const int& systemArt);

namespace kalm::calc {

// DIN V 4701-12:2004-02, 5.3: mean indoor temperature, design indoor and outdoor temperature.
inline constexpr double kThetaInnenMittel = 19.0;  // θ(i,m) [°C]
inline constexpr double kThetaInnenNorm = 20.0;    // θ(i,norm) [°C]
inline constexpr double kThetaAussenMin = -12.0;   // θ(u,min) [°C]

// DIN V 4701-12:2004-02, 5.3: θ(u,m) = θ(i,m) − G(t) / t(HP) [°C]; G(t) [Kd/a], t(HP) [d/a].
// θ(i,m) when there are no heating days.
double MittlereAussentemperatur(double G_t, double t_HP);
// DIN V 4701-12:2004-02, 5.3: Φ(HP) = (θ(i,norm) − θ(u,m)) / (θ(i,norm) − θ(u,min)).
double MittlereBelastungHeizperiode(double theta_um);
// DIN V 4701-12:2004-02, 5.3: a design temperature θ [°C] brought to the heating period,
// (θ − θ(b)) · Φ(HP)^(1/n) + θ(b), with the emitter exponent n.
double MittlereSystemtemperatur(double theta, double theta_b, double Phi_HP, double n);

// The inputs of the mean circuit temperatures that 4701-12 derives from the variant.
struct sHeizperiodenBelastung {
  double thetaUm = 0.0;  // θ(u,m) [°C]
  double PhiHP = 0.0;    // Φ(HP), after the oversizing of an old installation
  double thetaB = 0.0;   // θ(b) [°C]
  double thetaRL = 0.0;  // θ(RL)' [°C]
};
// θ(u,m), Φ(HP) (with the oversizing of an old installation), θ(b) and θ(RL)' of the
// variant, with their formula and value lines in the log.
sHeizperiodenBelastung BerechneHeizperiodenBelastung(CKalmVariante& variante, double vorlauf, double ruecklauf);

}  // namespace kalm::calc
