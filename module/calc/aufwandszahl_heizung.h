// The generator expenditure figure e(H,g) of a heating generator after DIN V 4701-10, with
// the partial-load method of DIN V 4701-12 for boilers.
#pragma once

#include "mfc/cstring.h"

class CKalmErzeuger;
class CKalmHeizungStrang;
class CKalmVariante;

// e(H,g) of one generator of the line. A [m²] the area it serves, anteil its share of the
// line's heat, ausserhalb nonzero outside the thermal envelope, traeger its energy-carrier
// flag, θ(VL), θ(RL) [°C] and the kind of the line's heat-transfer system. Leaves Q(N),
// Φ(H) and the biomass values in the generator. A generator with a share above 0 whose
// e(H,g) cannot be formed gives 0 and a counted error; pFehler, when given, is set then.
double CalcAufwandszahlHeizung(CKalmErzeuger& erzeuger, CKalmVariante& variante, CKalmHeizungStrang& strang,
                               const double& A, const double& anteil, int ausserhalb, int traeger,
                               const double& vorlauf, const double& ruecklauf, int systemArt, bool* pFehler = nullptr);

namespace kalm::calc {

// The input page "Anlagentechnik", which the installation's findings name.
inline constexpr int kSeiteAnlagentechnik = 7;

// Calculation types of a generator product (CKalmErzeuger::BerechnungsTyp).
enum class enBerechnungsTyp : int {
  Tabelle = 0,
  Kessel = 2,
  Biomasse = 3,
  WpSoleWasser = 4,
  WpWasserWasser = 5,
  WpLuftWasser = 6,
  WpAbluftWasser = 7,
  Solar = 11,
  KesselVor1995 = 19,
};

// Energy-carrier flags the generator formulas tell apart.
inline constexpr int kTraegerHeizoel = 1;
inline constexpr int kTraegerStrom = 512;
inline constexpr int kTraegerScheitholz = 2048;
inline constexpr int kTraegerPellets = 4096;
inline constexpr int kTraegerKwkFossil = 0x100000;

// The age curve (DIN V 4701-12:2004-02, Anhang C) of the built-in boilers before 1995,
// catalogue ids 48 to 54; -1 for any other id.
int KesselVor1995Kurve(int katalogId);
// The default of a boiler before 1995 without the product value: the age curve at (year,
// curve, Q(N)); the info istVor1995 when the installation is not before 1995, and 0 with the
// info keinVor1995 for a boiler without curve (both counted).
double KesselVor1995Wert(CKalmVariante& var, int kurve, int jahr, double Q_N, const char* istVor1995,
                         const char* keinVor1995, double (*kurvenwert)(int, int, double));
// The finding of an expenditure figure: the counted error of a part whose figure cannot be
// formed, else the uncounted info that a manufacturer's product runs on DIN defaults.
void MeldeAufwandszahl(CKalmVariante& var, const CKalmErzeuger& erzeuger, bool fehler, bool herstellerStandard);
// A generator restricted to editions that the variant's edition refuses: one counted error,
// without the name prefix, naming the line and the generator, for input page seite.
void PruefeErzeugerRegelwerk(CKalmVariante& var, int seite, const CString& strang, const CKalmErzeuger& erzeuger);
bool IstBrennwertKessel(int erzeugerTyp);
bool IstNichtBrennwertKessel(int erzeugerTyp);

// DIN V 4701-12:2004-02, 5.3 (Teillastverfahren Kessel):
// q(B,θ) = q(B,70) · (θ(K,m) − 20) / (70 − 20).
double BereitschaftsverlustBeiTemperatur(double qB70, double thetaKm);
// DIN V 4701-12:2004-02, 5.3 (Teillastverfahren Kessel):
// Φ(H) = Q(gb) / (Q(N) · t(HP) · 24); 0 without output or days.
double AuslastungHeizung(double Q_gb, double Q_N, double t_HP);
// DIN V 4701-12:2004-02, 5.3 (Teillastverfahren Kessel):
// f(Φ) = (1 + (1/0.3 − 1) · q(B,θ)) / (1 + (1/Φ(H) − 1) · q(B,θ)).
double TeillastFaktor(double qBtheta, double Phi_H);
// DIN V 4701-12:2004-02, 5.3 (Teillastverfahren Kessel):
// η(K) = k · η(30) + q(B,θ) · (1 − f(c)) / Φ(H), k = 1.05 for
// an oil-fired condensing boiler, else 1.
double KesselWirkungsgrad(double eta30, double qBtheta, double f_c, double Phi_H, bool oelBrennwert);
// DIN V 4701-12:2004-02, 5.3 (Teillastverfahren Kessel):
// e(H,g) = 1 / (f(Φ) · η(K)), for condensing boilers with the
// bonus 0.003 · (30 − θ(K,m)); 0 when the denominator is not above 0.
double AufwandszahlKessel(double fPhi, double etaK, bool brennwert, double thetaKm);
// DIN V 4701-10:2003-08, Anhang C.3, standard values: η(30) of boilers from 1995 by kind at Q(N) [kW].
double Eta30Standard(int erzeugerTyp, double Q_N, int traeger);
// DIN V 4701-10:2003-08, Anhang C.3, standard values: q(B,70) of boilers from 1995 by kind at Q(N) [kW].
double BereitschaftsverlustStandard(int erzeugerTyp, double Q_N);

// DIN V 4701-10:2003-08, 5.3.4.2: the weights of ε(−7/35), ε(2/35), ε(10/35) of an air/water
// heat pump at the mean temperature θ [°C], straight lines from 31.5 to 50 °C (not held).
struct sLuftWasserGewichte {
  double w7 = 0, w2 = 0, w10 = 0;
};
sLuftWasserGewichte LuftWasserGewichte(double theta);

// DIN V 4701-10:2003-08, 5.3.5 (Biomasse-Wärmeerzeuger): the values of the method.
struct sBiomasseWerte {
  double a = 0, P = 0, b = 0, x1 = 0, x2 = 0, c = 0, d = 0, e = 0, Chi = 0, g = 0, h = 0, i = 0, j = 0, k = 0, l = 0;
  double A = 0, t = 0;  // [m²], heating days [d/a]
  bool direkt = false;  // inside the envelope with direct heat output
};
// DIN V 4701-10:2003-08, 5.3.5: the standard values by carrier (log wood, pellets; all 0
// for another carrier): a, b = bJeP · P, e, g = gJeP · P, j and k = kJeJ · j; a of pellets
// by direct heat output inside the envelope.
struct sBiomasseStandard {
  double a = 0, bJeP = 0, e = 0, gJeP = 0, j = 0, kJeJ = 0;
};
sBiomasseStandard BiomasseStandardwerte(int traeger, bool direkt);
// e(H,g) of the values; false when a, b, e, j or k is not above 0. No load (h + x2 = 0)
// gives e(H,g) = 0.
bool BiomasseAufwandszahl(sBiomasseWerte& w, double& eHg);

}  // namespace kalm::calc
