// Mean circuit and boiler temperatures.
#include "calc/erzeuger_temperatur.h"

#include <cmath>

#include "calc/anlagenkennwerte.h"
#include "calc/rechentyp.h"
#include "calc/strang_heizung.h"
#include "frame/calclog.h"
#include "frame/variante.h"
#include "model/erzeuger.h"

namespace kalm::calc {

// Turns design temperatures into means over the heating period. The outdoor mean follows from
// degree days and heating days, the mean load from that outdoor mean, and the load together with
// the emitter exponent scales a flow or return temperature towards a base temperature.
// BerechneHeizperiodenBelastung gathers these inputs from the variant and has to run before
// MittlereSystemtemperatur is applied. CalcMittlereErzeugertemperatur then picks a fixed value,
// the return mean or the mean of flow and return, depending on the kind of boiler.
double MittlereAussentemperatur(double G_t, double t_HP) {
  return t_HP > 0.0 ? kThetaInnenMittel - G_t / t_HP : kThetaInnenMittel;
}

// An outdoor mean of 4 °C gives (20 - 4) / 32 = 0.5. The result is not clamped and turns negative
// above 20 °C.
double MittlereBelastungHeizperiode(double theta_um) {
  return (kThetaInnenNorm - theta_um) / (kThetaInnenNorm - kThetaAussenMin);
}

double MittlereSystemtemperatur(double theta, double theta_b, double Phi_HP, double n) {
  // A load or exponent not above 0 yields the base temperature itself and avoids a division by
  // zero or the root of a negative number. Example: 55 °C, base 20 °C, load 0.5 and n = 1.3 give
  // 35 × 0.587 + 20 = 40.5 °C.
  const double p = Phi_HP > 0.0 && n > 0.0 ? std::pow(Phi_HP, 1.0 / n) : 0.0;
  return (theta - theta_b) * p + theta_b;
}

sHeizperiodenBelastung BerechneHeizperiodenBelastung(CKalmVariante& variante, double vorlauf, double ruecklauf) {
  sHeizperiodenBelastung b;
  const double G_t = variante.GetGradtagzahl();
  const double t_HP = variante.GetHeiztage();
  b.thetaUm = MittlereAussentemperatur(G_t, t_HP);
  WriteCalcLog(L"θ(u,m) = θ(i,m) - G(t) / t(HP)");
  WriteCalcLog(L"θ(u,m) = %.5g - %.5g / %.5g = %.5g", kThetaInnenMittel, G_t, t_HP, b.thetaUm);
  b.PhiHP = MittlereBelastungHeizperiode(b.thetaUm);
  WriteCalcLog(L"Φ(HP) = θ(i,norm) - θ(u,m) / (θ(i,norm) - θ(u,min))");
  WriteCalcLog(L"Φ(HP) = %.5g - %.5g / (%.5g - %.5g) = %.5g", kThetaInnenNorm, b.thetaUm, kThetaInnenNorm,
               kThetaAussenMin, b.PhiHP);
  // The correction has to come before the load is used, since MittlereSystemtemperatur raises the
  // corrected value to 1/n.
  if (variante.IsAltanlage()) {
    const double fUe = OldCircuitOversizing();
    WriteCalcLog(L"Altanlage: Korrektur durch Überdimensionierungsfaktor f(Ü,HK)");
    WriteCalcLog(L"Φ(HP) = Φ(HP) / f(Ü,HK)");
    WriteCalcLog(L"Φ(HP) = %.5g / %.5g", b.PhiHP, fUe);
    b.PhiHP /= fUe;
    WriteCalcLog(L"Φ(HP) = %.5g", b.PhiHP);
  }
  // A balanced system keeps its design return and scales towards 20 °C. Otherwise both the base
  // and the return are replaced by values that depend on the flow temperature.
  if (variante.IsHydraulischAbgeglichen()) {
    b.thetaB = kThetaInnenNorm;
    b.thetaRL = ruecklauf;
  } else {
    b.thetaB = UnbalancedBaseTemperature(vorlauf);
    b.thetaRL = RaisedReturnTemperature(vorlauf, ruecklauf);
  }
  return b;
}

}  // namespace kalm::calc

using namespace kalm::calc;

double CalcMittlereErzeugertemperatur(const CKalmErzeuger& erzeuger, CKalmVariante& variante, double vorlauf,
                                      double ruecklauf, const int& systemArt) {
  // Raises the log indentation; DecLogTiefe before the single return has to undo it, so an early
  // return would shift later log lines.
  IncLogTiefe();
  WriteCalcLog(L"Berechnung der mittleren Erzeuger-Temperatur:");
  double theta = -1.0;
  const auto art = static_cast<enRechenTyp>(erzeuger.ErzeugerTyp);
  switch (art) {
    case enRechenTyp::Konstanttemperaturkessel:
    case enRechenTyp::Biomasse:
      WriteCalcLog(L"Kesseltyp: Konstanttemperatur, Biomasseerzeuger");
      // Fixed value: the design temperatures of the line have no influence on these kinds.
      theta = 70.0;
      break;
    case enRechenTyp::Brennwertkessel:
    case enRechenTyp::Niedertemperaturkessel:
    case enRechenTyp::NiedertemperaturKombikessel:
    case enRechenTyp::BrennwertKombikessel:
    case enRechenTyp::BrennwertkesselVerbessert:
    case enRechenTyp::BrennwertKombikesselVerbessert: {
      WriteCalcLog(L"Kesseltyp: Niedertemperatur- und Brennwertkessel");
      const double n = CKalmHeizungStrang::GetHeizkoerperExponent(systemArt);
      const sHeizperiodenBelastung b = BerechneHeizperiodenBelastung(variante, vorlauf, ruecklauf);
      const double rlm = MittlereSystemtemperatur(b.thetaRL, b.thetaB, b.PhiHP, n);
      WriteCalcLog(L"θ(RL,m) = Φ(HP)^(1/n) * (θ(VL,max) + θ(RL,min)) + θ(RL,min)");
      WriteCalcLog(L"θ(RL,m) = %.5g^(1/%.5g) * (%.5g + %.5g) + %.5g", b.PhiHP, n, b.thetaRL, b.thetaB, b.thetaB);
      WriteCalcLog(L"θ(RL,m) = %.5g", rlm);
      const double vlm = MittlereSystemtemperatur(vorlauf, b.thetaB, b.PhiHP, n);
      WriteCalcLog(L"θ(VL,m) = Φ(HP)^(1/n) * (θ(VL,max) + θ(VL,min)) + θ(VL,min)");
      WriteCalcLog(L"θ(VL,m) = %.5g^(1/%.5g) * (%.5g + %.5g) + %.5g", b.PhiHP, n, vorlauf, b.thetaB, b.thetaB);
      WriteCalcLog(L"θ(VL,m) = %.5g", vlm);
      // With means of 40 °C flow and 34 °C return, a low-temperature boiler gets 37 °C and a
      // condensing boiler 34 °C, because condensation depends on the return.
      if (art == enRechenTyp::Niedertemperaturkessel || art == enRechenTyp::NiedertemperaturKombikessel) {
        theta = 0.5 * (vlm + rlm);
        WriteCalcLog(L"θ(K,m) = 0.5 * (θ(VL,m) + θ(RL,m))");
        WriteCalcLog(L"θ(K,m) = 0.5 * (%.5g + %.5g)", vlm, rlm);
      } else {
        theta = rlm;
        WriteCalcLog(L"θ(K,m) = θ(RL,m))            (BW-Kessel)");
      }
      break;
    }
    default:
      WriteCalcLog(L"Fehler: Unbekannter Kesseltyp");
      break;
  }
  WriteCalcLog(L"θ(K,m) = %.5g", theta);
  DecLogTiefe();
  return theta;
}
