// The H_T' table lookup and the PV credit.
#include "model/anforderungswerte.h"

#include <algorithm>

double GetHTStrichMaxTabelle(int lage, double A_N) {
  const int zeilenLage = lage == 0 || lage == 1 ? lage : -1;
  for (const sHTStrichMaxZeile& zeile : kHTStrichMaxTabelle) {
    if (zeile.Lage == zeilenLage && !(A_N > zeile.ANBis)) return zeile.HTStrich;
  }
  return 0.0;  // not reached: each position ends with a row without a bound
}

// GEG 2020 § 23 Abs. 2 to 4.
double PVAnrechnung(double P,        // [kW] nominal power
                    double P_min,    // [kW] minimum power for the share of the demand
                    double Q_el,     // [kWh/a] electrical demand of the installation
                    double Q_p_ref,  // [kWh/a] primary energy of the reference building
                    const sPVAnrechnungsWerte& werte) {
  const double anteil = P > P_min ? werte.AnteilStrombedarf : 0.0;
  return std::min(werte.ErtragJeKW * P + anteil * Q_el, werte.AnteilDeckel * Q_p_ref);
}
