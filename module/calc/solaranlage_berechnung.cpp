// The solar share of drinking-water heating and the volumes of a bivalent solar storage.
#include "calc/solaranlage_berechnung.h"

#include <algorithm>
#include <cmath>

#include "calc/anlagenkennwerte.h"
#include "calc/strang_trinkwasser.h"
#include "calc/trinkwasser_detail.h"
#include "catalogues/solar_katalog.h"
#include "frame/calclog.h"
#include "frame/variante.h"
#include "model/speicher.h"

namespace kalm::calc {

namespace {
// -1 marks a value as not given. The comparison has a tolerance because the value is a double; a
// real 0 is kept as entered.
double Standard(double wert, double vorgabe) { return std::fabs(wert + 1.0) <= 1e-10 ? vorgabe : wert; }
// Zero for a base not above 0, where std::pow with these fractional exponents would give NaN for a
// negative area.
double Potenz(double A, double x) { return A > 0.0 ? std::pow(A, x) : 0.0; }
}  // namespace

// Any nonzero collector kind uses the second row. Each value is replaced on its own: a flat-plate
// product that gives only eta0 = 0.8 yields 0.8, 3.5, 0.02, 0.9, 6.4.
sKollektorWerte KollektorWerte(const CKalmSolaranlage& solar) {
  const sKollektorWerte& s = kKollektorStandard[solar.KollektorTyp != 0 ? 1 : 0];
  return {Standard(solar.GetEta0(), s.eta0), Standard(solar.GetA1(), s.a1), Standard(solar.GetA2(), s.a2),
          Standard(solar.GetIAM(), s.IAM), Standard(solar.GetC(), s.c)};
}

// For A = 100 the volumes are 150.7 l and 126.2 l, so the share is 150.7 / 276.9 = 0.544. The
// check on the sum avoids 0/0 for an area not above 0.
double HilfsanteilStandard(double A) {
  const double aux = VAuxStandard(A);
  const double summe = VSolStandard(A) + aux;
  return summe > 0.0 ? aux / summe : 0.0;
}

double VAuxStandard(double A) { return 6.0 * Potenz(A, 0.7); }
double VSolStandard(double A) { return 2.0 * Potenz(A, 0.9); }

// Exactly 1000 l still counts as small. With the standard volumes, A = 490 gives about 986 l
// (small) and A = 500 about 1002 l (large). The result switches the formula in most of the factors
// below.
bool IstGrosseSolaranlage(double V_aux, double V_sol) { return V_aux + V_sol > kGrenzeGrosseAnlage + 1e-10; }

// With the flat-plate standard values the small system yields about 258.8 and the large one about
// 354.4 per m². Only the small formula has a constant term.
double SystemertragJeFlaeche(const sKollektorWerte& k, bool gross) {
  if (gross) return 355.0 * k.eta0 - 26.8 * k.a1 - 992.0 * k.a2 + 221.0 * k.IAM - 0.655 * k.c;
  return 271.0 * k.eta0 - 18.8 * k.a1 - 653.0 * k.a2 + 172.0 * k.IAM - 0.792 * k.c - 20.7;
}

// For Ac = 5 and Q_TW = 2500 the small formula gives -2.73 + 0.6 · 6.215 = 0.999. The factor falls
// as the collector grows relative to the demand, and turns negative in a small system above about
// 0.0106 m² per kWh/a. The guard keeps the logarithm and the division defined.
double KorrekturSolarflaeche(double Ac, double Q_TW, bool gross) {
  if (Ac <= 0.0 || Q_TW <= 0.0) return 0.0;
  return (gross ? -2.9 : -2.73) - 0.6 * std::log(Ac / Q_TW);
}

// The small formula is a parabola in litres per kWh/a with its peak of about 1.06 near r = 0.098.
// Without solar volume it still gives 0.8, whereas the large one gives 0.
double KorrekturSolarvolumen(double V_sol, double Q_TW, bool gross) {
  if (Q_TW <= 0.0) return 0.0;
  const double r = V_sol / Q_TW;
  if (gross) return r > 0.0 ? 1.207 * std::pow(r, 0.07) : 0.0;
  return 5.305 * r + 0.8 - 27.02 * r * r;
}

// Large systems are not corrected, and this is decided before the demand is looked at. Small
// example: 150.7 l at 2500 kWh/a gives 1.12 - 0.142 = 0.978.
double KorrekturHilfsvolumen(double V_aux, double Q_TW, bool gross) {
  if (gross) return 1.0;
  if (Q_TW <= 0.0) return 0.0;
  return 1.12 - 2.36 * V_aux / Q_TW;
}

// Returns the neutral factor 1 for large systems and wherever V_aux or the demand could not serve
// in the formula. With Q_TW = 2500, qBs = 1.25 and V_aux = 150.7 it gives 1.22 - 0.192 = 1.028.
double KorrekturSpeicherverlust(double Q_TW, double qBs, double V_aux, bool gross) {
  if (gross || V_aux <= 1e-10 || Q_TW <= 0.0) return 1.0;
  return 1.22 - 0.464 * std::sqrt(Q_TW) * qBs / V_aux;
}

// At θu = 20 and qBs = 1.25 this is 1.2 · 30/45 · 350 · 1.25 = 350 kWh/a. Above 50 °C it would
// turn negative; the weight below is then 0 and cancels it.
double SolarSpeicherverlust(double theta_u, double qBs) { return 1.2 * (50.0 - theta_u) / 45.0 * 350.0 * qBs; }

// Below 50 °C the difference 50 - θu cancels in the product with SolarSpeicherverlust, so the
// storage term of CalcSolarAnteil does not depend on θu there. At 50 °C and above the guard avoids
// a division by zero.
double KorrekturSpeichertemperatur(double theta_u) {
  return 50.0 - theta_u > 0.0 ? 47.0 / (50.0 - theta_u) : 0.0;
}

}  // namespace kalm::calc

using namespace kalm::calc;

double CKalmSolaranlage::CalcKollektorflaeche(const CKalmSolaranlage& solar, const double& A) {
  return KollektorflaecheTrinkwasser(solar.KollektorTyp != 0, A);
}

double CKalmSolaranlage::CalcKollektorflaecheHeizung(const CKalmSolaranlage& solar, const double& A) {
  return KollektorflaecheHeizung(solar.KollektorTyp != 0, A);
}

namespace {

// Decides between product data and the standard formulas; a product without a volume is treated
// like no product.
bool HatVolumen(const CKalmSpeicher* s) { return s != nullptr && s->Volumen > 0.0; }

// The product's auxiliary share, else the standard split of the volumes.
double HilfsanteilSpeicher(const CKalmSpeicher& s, const double& A) {
  // CalcVAux and CalcVSol both take the share from here, so for a product the two volumes always
  // add up to its total volume.
  if (std::fabs(s.Hilfsanteil + 1.0) > 1e-10) {
    WriteCalcLog(L"Anteil(aux) aus Produktdaten");
    return s.Hilfsanteil;
  }
  WriteCalcLog(L"Anteil(aux) wird berechnet");
  const double anteil = HilfsanteilStandard(A);
  WriteCalcLog(L"Anteil(aux) = 6 * A(N,Strang)^0.7 / (2 * A(N,Strang)^0.9 + 6 * A(N,Strang)^0.7)");
  WriteCalcLog(L"Anteil(aux) = 6 * %.5g^0.7 / (2 * %.5g^0.9 + 6 * %.5g^0.7)", A, A, A);
  return anteil;
}

}  // namespace

// A product of 300 l without a share of its own gives 0.544 · 300 = 163.3 l at A = 100; without a
// product the formula gives 150.7 l.
double CKalmSpeicher::CalcVAux(const CKalmSpeicher* speicher, const double& A) {
  WriteCalcLog(L"V(aux) wird ermittelt:");
  IncLogTiefe();
  double V = 0.0;
  if (!HatVolumen(speicher)) {
    V = VAuxStandard(A);
    WriteCalcLog(L"V(aux) = 6 * A(N,Strang)^0.7");
    WriteCalcLog(L"V(aux) = 6 * %.5g^0.7", A);
  } else {
    WriteCalcLog(L"V(aux) aus Produktdaten");
    const double anteil = HilfsanteilSpeicher(*speicher, A);
    WriteCalcLog(L"Anteil(aux) = %.5g", anteil);
    V = anteil * speicher->Volumen;
    WriteCalcLog(L"V(aux) = Anteil(aux) * V(Speicher)");
    WriteCalcLog(L"V(aux) = %.5g * %.5g", anteil, speicher->Volumen);
  }
  WriteCalcLog(L"V(aux) = %.5g", V);
  DecLogTiefe();
  return V;
}

// The counterpart of CalcVAux: the 300 l product leaves (1 - 0.544) · 300 = 136.7 l for the solar
// part.
double CKalmSpeicher::CalcVSol(const CKalmSpeicher* speicher, const double& A) {
  WriteCalcLog(L"V(sol) wird ermittelt:");
  IncLogTiefe();
  double V = 0.0;
  if (!HatVolumen(speicher)) {
    WriteCalcLog(L"V(sol) wird berechnet");
    V = VSolStandard(A);
    WriteCalcLog(L"V(sol) = 2 * A(N,Strang)^0.9");
    WriteCalcLog(L"V(sol) = 2 * %.5g^0.9", A);
  } else {
    const double anteil = HilfsanteilSpeicher(*speicher, A);
    V = (1.0 - anteil) * speicher->Volumen;
    WriteCalcLog(L"V(sol) = (1 - Anteil(aux)) * V(Speicher)");
    WriteCalcLog(L"V(sol) = (1-%.5g) * %.5g", anteil, speicher->Volumen);
  }
  WriteCalcLog(L"V(sol) = %.5g", V);
  DecLogTiefe();
  return V;
}

// Needs the line's qTWce, qTWd and qTWs in strang.Ergebnis, so these must be calculated first.
// Without a storage both summands become 0, and so does the share. Example: Ac = 5, Q_TW = 2500, A
// = 100, f_NA = 1 and θu = 20 with standard values give about 1249 + 477 kWh/a, a share of 0.69.
double CKalmSolaranlage::CalcSolarAnteil(CKalmSolaranlage& solar, CKalmVariante& variante,
                                         CKalmTrinkwasserStrang& strang) {
  WriteCalcLog(L"Berechnung Anteil-Solaranlage α(solar)");
  IncLogTiefe();
  // The destructor takes the log level back on every way out, including the early return below.
  struct Tiefe {
    ~Tiefe() { DecLogTiefe(); }
  } tiefe;

  // The area served by all equal lines together: 400 m² with a share of 0.25 and two lines is 200
  // m².
  const double A = variante.GetAN(false) * strang.Anteil * strang.Anzahl;
  CKalmSpeicher* S = strang.GetSpeicher();
  // A storage object without a valid id counts as absent; the null pointer then steers all the
  // checks below.
  if (!kalm::calc::detail::SpeicherVorhanden(S)) S = nullptr;
  double V_sol = 0.0, V_aux = 0.0;
  if (S != nullptr) {
    V_sol = CKalmSpeicher::CalcVSol(S, A);
    V_aux = CKalmSpeicher::CalcVAux(S, A);
  }
  const bool gross = S != nullptr && IstGrosseSolaranlage(V_aux, V_sol);
  const sTrinkwasserStrangErgebnis& e = strang.Ergebnis;
  const double Q_TW = (variante.GetQtwSpezifisch() + e.qTWce + e.qTWd + e.qTWs) * A;  // [kWh/a]
  const sKollektorWerte k = KollektorWerte(solar);
  const double Ac = strang.GetKollektorflaeche();
  // Without collector or without heat to make there is no share (and no ln of 0).
  if (Ac <= 0.0 || Q_TW <= 0.0) return 0.0;

  const double Q_sys = SystemertragJeFlaeche(k, gross) * Ac;
  double f_NA = 0.0;
  g_SolarOrientationGrid.Lookup(strang.GetKollektorAusrichtung(), strang.GetKollektorNeigung(), &f_NA);
  const double f_slr = KorrekturSolarflaeche(Ac, Q_TW, gross);
  const double f_dsol = gross ? 1.0 : kfDsolKlein;
  double f_SVsol = 0.0, f_SVaux = 0.0, f_Sloss = 0.0, qBs = 0.0;
  if (S != nullptr) {
    f_SVsol = KorrekturSolarvolumen(V_sol, Q_TW, gross);
    f_SVaux = KorrekturHilfsvolumen(V_aux, Q_TW, gross);
    qBs = CKalmSpeicher::CalcQBS(*S, A);
    f_Sloss = KorrekturSpeicherverlust(Q_TW, qBs, V_aux, gross);
  }
  const double theta_u = variante.GetUmgebungstemperatur(strang.SpeicherAufstellung);
  const double f_stheta = KorrekturSpeichertemperatur(theta_u);
  const double Q_TWs = SolarSpeicherverlust(theta_u, qBs);
  WriteCalcLog(L"Q(TW,s) = 1.2 * (50 - (U,m))/45 * tTW * q(B,s)");
  WriteCalcLog(L"Q(TW,s) = 1.2 * (50 - %.5g)/45 * %.5g * %.5g", theta_u, 350.0, qBs);
  WriteCalcLog(L"Q(TW,s) = %.5g", Q_TWs);
  const double Q_TWsol =
      Q_sys * f_NA * f_slr * f_dsol * f_SVsol * f_SVaux * f_Sloss + Q_TWs * f_stheta * kfSt * kfSan;
  WriteCalcLog(
      L"Q(TW,sol) = Q(sys) * f(NA) * f(slr) * f(dsol) * f(S,Vsol) * f(S,Vaux) * f(S,loss)  +  Q(TW,s) * f(s,teta) * "
      L"f(St) * f(san)");
  WriteCalcLog(L"Q(TW,sol) = %.5g * %.5g * %.5g * %.5g * %.5g * %.5g * %.5g  +  %.5g * %.5g * %.5g * %.5g", Q_sys,
               f_NA, f_slr, f_dsol, f_SVsol, f_SVaux, f_Sloss, Q_TWs, f_stheta, kfSt, kfSan);
  WriteCalcLog(L"Q(TW,sol) = %.5g", Q_TWsol);
  // The correction factors can push the yield below zero or above the demand; the share is kept
  // within 0 to 1 because it divides the demand among generators.
  const double alpha = std::clamp(Q_TWsol / Q_TW, 0.0, 1.0);
  WriteCalcLog(L"α(solar) = Q(TW,sol) / Q(TW)");
  WriteCalcLog(L"α(solar) = %.5g/%.5g                     [0...1]", Q_TWsol, Q_TW);
  WriteCalcLog(L"α(solar) = %.5g", alpha);
  return alpha;
}
