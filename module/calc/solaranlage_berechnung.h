// The solar share of drinking-water heating after DIN V 4701-10: collector areas, the
// standby and solar volumes of a bivalent storage and α(solar) of a hot-water line.
#pragma once

// The members CKalmSolaranlage::CalcKollektorflaeche, CalcKollektorflaecheHeizung,
// CalcSolarAnteil and CKalmSpeicher::CalcVAux, CalcVSol are in solaranlage_berechnung.cpp.
#include "model/solaranlage.h"

namespace kalm::calc {

// DIN V 4701-10/A1:2012-07, 5.1.4.6: the collector's characteristic values and their
// standard values by collector kind (flat-plate, evacuated tube).
struct sKollektorWerte {
  double eta0, a1, a2, IAM, c;
};
inline constexpr sKollektorWerte kKollektorStandard[2] = {
    {0.77, 3.5, 0.02, 0.9, 6.4},    // flat-plate
    {0.71, 1.0, 0.009, 0.99, 11.0},  // evacuated tube
};
// The product's values, each -1 (not given) replaced by the standard of its kind.
sKollektorWerte KollektorWerte(const CKalmSolaranlage& solar);

// DIN V 4701-10/A1:2012-07, 5.1.4.6: share of the storage volume heated by the back-up,
// 6 · A^0.7 / (2 · A^0.9 + 6 · A^0.7); 0 for A not above 0.
double HilfsanteilStandard(double A);
// DIN V 4701-10/A1:2012-07, 5.1.4.6: V(aux) = 6 · A^0.7 and V(sol) = 2 · A^0.9 [l].
double VAuxStandard(double A);
double VSolStandard(double A);
// The system is large above 1000 l of V(aux) + V(sol).
inline constexpr double kGrenzeGrosseAnlage = 1000.0;  // [l]
bool IstGrosseSolaranlage(double V_aux, double V_sol);

// DIN V 4701-10/A1:2012-07, 5.1.4.6: the yield of the system per m² of collector [kWh/(m²a)].
double SystemertragJeFlaeche(const sKollektorWerte& k, bool gross);
// f(slr) = −2.73 (small) or −2.9 (large) − 0.6 · ln(Ac / Q(TW)); Ac [m²], Q(TW) [kWh/a] > 0.
double KorrekturSolarflaeche(double Ac, double Q_TW, bool gross);
// f(S,Vsol), f(S,Vaux) and f(S,loss) of the storage.
double KorrekturSolarvolumen(double V_sol, double Q_TW, bool gross);
double KorrekturHilfsvolumen(double V_aux, double Q_TW, bool gross);
double KorrekturSpeicherverlust(double Q_TW, double qBs, double V_aux, bool gross);
// DIN V 4701-10/A1:2012-07, 5.1.4.6: the storage term Q(TW,s) = 1.2 · (50 − θu)/45 · 350 · q(B,s)
// and its weight f(s,θ) = 47 / (50 − θu).
double SolarSpeicherverlust(double theta_u, double qBs);
double KorrekturSpeichertemperatur(double theta_u);
inline constexpr double kfSt = 73.0 / 70.0;
inline constexpr double kfSan = 5.0 / 6.0;
inline constexpr double kfDsolKlein = 0.963;

}  // namespace kalm::calc
