// The characteristic values of installations without product data, as cited pure functions.
#include "calc/anlagenkennwerte.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// The age curves see no year after 1994: later installations are not "old".
constexpr int kLetztesAltJahr = 1994;

// One cell of an efficiency curve: (a · lg P + b) / d; a = 0 gives a constant.
struct LgZelle {
  double a;
  double b;
  double d;
};
using LgKurve = std::array<LgZelle, 3>;  // year classes: before 1978, 1978..1986, 1987..1994

constexpr LgZelle Lg(double a, double b, double d = 100.0) { return {a, b, d}; }
constexpr LgZelle Konst(double wert) { return {0.0, wert, 1.0}; }

// DIN V 4701-12:2004-02, efficiencies of heating boilers of existing installations by age
// class; curve 3 constant-temperature, 7 low-temperature, 10 condensing gas, 11 condensing oil.
constexpr std::array<LgKurve, 12> kKesselWirkungsgrad = {{
    {Lg(3, 70), Lg(3, 74), Lg(3, 74)},
    {Lg(3, 72), Lg(3, 75), Lg(3, 75)},
    {Lg(3, 76), Lg(3, 78), Lg(3, 78)},
    {Lg(3, 75), Lg(3, 77.5), Lg(3, 80)},
    {Lg(3, 78), Lg(3, 80), Lg(3, 80)},
    {Lg(1.5, 86), Lg(1.5, 86), Lg(1.5, 86)},
    {Konst(0.84), Konst(0.84), Konst(0.84)},
    {Lg(1.5, 82), Lg(1.5, 82), Lg(1.5, 86)},
    {Lg(1.5, 85), Lg(1.5, 85), Lg(1.5, 86)},
    {Konst(0.0), Konst(0.0), Konst(0.0)},
    {Lg(1, 95), Lg(1, 95), Lg(1, 97.5)},
    {Lg(1, 95, 105), Lg(1, 95, 105), Lg(1, 97.5, 105)},
}};

// DIN V 4701-12:2004-02, efficiencies of hot-water generators of existing installations.
constexpr std::array<LgKurve, 10> kTwWirkungsgrad = {{
    {Lg(2, 77), Lg(2, 79), Lg(2, 79)},
    {Lg(2, 78), Lg(2, 80), Lg(2, 80)},
    {Lg(2, 79.5), Lg(2, 82.5), Lg(2, 82.5)},
    {Lg(2, 80), Lg(2, 82), Lg(2, 84)},
    {Lg(2, 82.5), Lg(2, 84), Lg(2, 84)},
    {Lg(1.5, 85.5), Lg(1.5, 85.5), Lg(1.5, 85.5)},
    {Konst(0.86), Konst(0.86), Konst(0.88)},
    {Lg(1.5, 84), Lg(1.5, 84), Lg(1.5, 86)},
    {Lg(1.5, 86), Lg(1.5, 86), Lg(1.5, 86)},
    {Lg(1, 89), Lg(1, 89), Lg(1, 91)},
}};

// One cell of a stand-by curve: c · P^e / 100; e = 0 gives the constant c / 100.
struct PotenzZelle {
  double c;
  double e;
};
using PotenzKurve = std::array<PotenzZelle, 3>;  // year classes: before 1978, 1978, 1979..1994

// DIN V 4701-12:2004-02, stand-by loss q(B,70) of boilers of existing installations.
constexpr std::array<PotenzKurve, 12> kBereitschaftsverlust = {{
    {{{12.5, -0.28}, {12.5, -0.28}, {12.5, -0.28}}},
    {{{12.5, -0.28}, {12.5, -0.28}, {10.5, -0.28}}},
    {{{8.0, -0.27}, {7.0, -0.3}, {7.0, -0.3}}},
    {{{9.0, -0.28}, {7.5, -0.31}, {7.5, -0.31}}},
    {{{9.0, -0.28}, {7.5, -0.31}, {7.5, -0.31}}},
    {{{6.0, -0.32}, {6.0, -0.32}, {6.0, -0.32}}},
    {{{2.2, 0.0}, {2.2, 0.0}, {2.2, 0.0}}},
    {{{7.0, -0.37}, {7.0, -0.37}, {7.0, -0.37}}},
    {{{7.0, -0.37}, {7.0, -0.37}, {7.0, -0.37}}},
    {{{7.0, -0.37}, {7.0, -0.37}, {7.0, -0.37}}},
    {{{7.0, -0.37}, {7.0, -0.37}, {7.0, -0.37}}},
    {{{7.0, -0.37}, {7.0, -0.37}, {7.0, -0.37}}},
}};

// Auxiliary power [W]: k · P^e + m · P + c.
struct HilfsZelle {
  double k;
  double e;
  double m;
  double c;
};
constexpr HilfsZelle kKeine{0, 0, 0, 0};
constexpr HilfsZelle kGeblaese{15, 0.48, 0, 0};
constexpr HilfsZelle kGeblaeseTw{45, 0.48, 0, 0};
constexpr HilfsZelle kLinear{0, 0, 0.148, 40};
// Kinds 3 and 4 of the heating column carry a hundredth of their neighbours' value, as the
// table has it.
constexpr HilfsZelle kGeblaeseHundertstel{0.15, 0.48, 0, 0};

// DIN V 4701-12:2004-02, auxiliary power of heating generators of existing installations.
constexpr std::array<HilfsZelle, 12> kHilfsleistungHeizung = {
    kGeblaese, kKeine,    kLinear,   kGeblaeseHundertstel, kGeblaeseHundertstel, kLinear,
    kGeblaese, kGeblaese, kGeblaese, kKeine,               kGeblaese,            kGeblaese,
};
// DIN V 4701-12:2004-02, auxiliary power of hot-water generators of existing installations.
constexpr std::array<HilfsZelle, 10> kHilfsleistungTw = {
    kGeblaeseTw, kKeine,      kLinear,     kGeblaeseTw, kGeblaeseTw,
    kLinear,     kGeblaeseTw, kGeblaeseTw, kGeblaeseTw, kGeblaeseTw,
};

int AltJahr(int year) { return std::min(year, kLetztesAltJahr); }

double LgWert(const LgZelle& z, double P) {
  if (z.a == 0.0) return z.b / z.d;
  if (!(P > 0.0)) return 0.0;
  return (z.a * std::log10(P) + z.b) / z.d;
}

double HilfsWert(const HilfsZelle& z, double P) {
  double wert = z.m * P + z.c;
  if (z.k != 0.0) {
    if (!(P > 0.0)) return z.c;
    wert += z.k * std::pow(P, z.e);
  }
  return wert;
}

template <std::size_t N>
double LgKurvenWert(const std::array<LgKurve, N>& tabelle, int year, int curve, double P) {
  if (curve < 0 || curve >= static_cast<int>(N)) return 0.0;
  const int y = AltJahr(year);
  const int klasse = y < 1978 ? 0 : (y <= 1986 ? 1 : 2);
  return LgWert(tabelle[static_cast<std::size_t>(curve)][static_cast<std::size_t>(klasse)], P);
}

// Sum of f over the parts of V: whole 1000-litre parts and the rest (2500 l: 1000, 1000, 500).
template <class F>
double UeberTeilvolumen(double V, F f) {
  constexpr double kTeil = 1000.0;  // [l] largest part the loss formulas hold for
  double summe = 0.0;
  double rest = V;
  while (rest > kTeil) {
    summe += f(kTeil);
    rest -= kTeil;
  }
  if (rest > 0.0) summe += f(rest);
  return summe;
}

}  // namespace

// DIN V 4701-10:2003-08, design heating output of the reference installation.
double CalcHeizleistung(double A) {
  if (!(A > 0.0)) return 0.0;
  return 0.42 * std::pow(A, 0.7);
}

// DIN V 4701-12:2004-02, design output of existing installations by age class.
double CalcHeizleistungBestand(double A, int year) {
  if (!(A > 0.0)) return 0.0;
  if (year < 1978) return 3.5 * std::pow(A, 0.5);
  if (year < 1987) return 2.2 * std::pow(A, 0.55);
  if (year <= kLetztesAltJahr) return 1.2 * std::pow(A, 0.6);
  return 0.0;
}

double GeneratorEfficiencyByAge(int year, int curve, double P) { return LgKurvenWert(kKesselWirkungsgrad, year, curve, P); }

double HotWaterEfficiencyByAge(int year, int curve, double P) { return LgKurvenWert(kTwWirkungsgrad, year, curve, P); }

double StandbyLossByAge(int year, int curve, double P) {
  if (curve < 0 || curve >= static_cast<int>(kBereitschaftsverlust.size())) return 0.0;
  const int y = AltJahr(year);
  const int klasse = y < 1978 ? 0 : (y == 1978 ? 1 : 2);
  const PotenzZelle& z = kBereitschaftsverlust[static_cast<std::size_t>(curve)][static_cast<std::size_t>(klasse)];
  if (z.e == 0.0) return z.c / 100.0;
  if (!(P > 0.0)) return 0.0;
  return z.c * std::pow(P, z.e) / 100.0;
}

double AuxPowerByKind(int kind, double P) {
  if (kind < 0 || kind >= static_cast<int>(kHilfsleistungHeizung.size())) return 0.0;
  return HilfsWert(kHilfsleistungHeizung[static_cast<std::size_t>(kind)], P);
}

double HotWaterAuxPowerByKind(int kind, double P) {
  if (kind < 0 || kind >= static_cast<int>(kHilfsleistungTw.size())) return 0.0;
  return HilfsWert(kHilfsleistungTw[static_cast<std::size_t>(kind)], P);
}

// DIN V 4701-12:2004-02, expenditure figures and coefficients of performance of existing
// generators without a curve.
double OldStorageHeatingExpenditure() { return 1.08; }
double OldDirectHeatingExpenditure() { return 1.02; }
double OldElectricWaterHeaterExpenditure(int year) {
  if (year < 1980) return 1.01;
  if (year <= kLetztesAltJahr) return 1.0;
  return -1.0;
}
double OldDistrictHeatWaterExpenditure() { return 1.14; }
double OldWaterHeatPumpCop(int year) {
  if (year < 1979) return 3.4;
  if (year <= kLetztesAltJahr) return 3.8;
  return -1.0;
}
double OldAirHeatPumpCop() { return 2.9; }
double OldGasWaterHeaterEfficiency() { return 0.82; }

// DIN V 4701-12:2004-02, storage volume of existing installations from the area.
double CalcSpeichervolumenBestand(int year, double A, double V) {
  constexpr double kKleinstVolumen = 10.0;  // [l] a given volume up to this counts as none
  if (V > kKleinstVolumen) return V;
  if (year < 1980) return 0.42 * A - 4.2e-6 * A * A + 205.0;
  if (year <= kLetztesAltJahr) return 0.35 * A - 3.5e-6 * A * A + 170.0;
  return V;
}

// DIN V 4701-12:2004-02, stand-by loss of electric storages, per part of at most 1000 l.
double OldElectricStorageLoss(int year, double V, double A) {
  double faktor = 0.0;
  if (year < 1989) {
    faktor = 1.4;
  } else if (year <= kLetztesAltJahr) {
    faktor = 1.25;
  } else {
    return 0.0;
  }
  const double V_s = CalcSpeichervolumenBestand(year, A, V);
  return UeberTeilvolumen(V_s, [faktor](double V_k) { return (0.29 + 0.019 * std::pow(V_k, 0.8)) * faktor; });
}

// DIN V 4701-12:2004-02, stand-by loss of gas-heated storages.
double OldGasStorageLoss(int year, double V) {
  if (year > kLetztesAltJahr) return 0.0;
  const double q = 2.0 + 0.033 * std::pow(std::max(V, 0.0), 1.1);
  return year < 1985 ? q * 1.4 : q;
}

// DIN V 4701-12:2004-02, stand-by loss of indirectly heated storages, per part of 1000 l.
double OldIndirectStorageLoss(int year, double V, double A) {
  if (year > kLetztesAltJahr) return 0.0;
  double k = 0.0;
  double e = 0.0;
  if (year < 1978) {
    k = 0.27;
    e = 0.5;
  } else if (year <= 1985) {
    k = 0.23;
    e = 0.4;
  } else {
    k = 0.21;
    e = 0.4;
  }
  const double V_s = CalcSpeichervolumenBestand(year, A, V);
  return UeberTeilvolumen(V_s, [k, e](double V_k) { return 0.4 + k * std::pow(V_k, e); });
}

// DIN V 4701-12:2004-02, storage loading pump of existing installations.
double OldLoadingPumpPower(int year, double V, double A) {
  const double V_s = std::max(CalcSpeichervolumenBestand(year, A, V), 0.0);
  return 44.0 + 0.0045 * std::pow(V_s, 1.43);
}

double OldLoadingPumpRunTime(int year, double V, double A) {
  double e = 0.0;
  if (year < 1978) {
    e = 0.97;
  } else if (year <= 1985) {
    e = 0.88;
  } else if (year <= kLetztesAltJahr) {
    e = 0.77;
  } else {
    return 0.0;
  }
  const double V_s = std::max(CalcSpeichervolumenBestand(year, A, V), 0.0);
  return 180.0 + 1.2 * std::pow(V_s, e);
}

// Design heat load: the specific losses at a temperature difference of 32 K.
double DesignHeatLoadHuelle(double H_T, double H_V) {
  constexpr double kDeltaTheta = 32.0;  // [K] temperature difference of the design case
  return (H_T + H_V) * kDeltaTheta;
}

double DesignHeatLoadKennwert(double q_h, double A_N) { return (q_h + 31.0) * A_N * 32.0 / 66.0; }

double DesignHeatLoad(int eingabeVerfahren, double H_T, double H_V, double q_h, double A_N) {
  switch (eingabeVerfahren) {
    case 0:
      return DesignHeatLoadHuelle(H_T, H_V);
    case 1:
    case 2:
      return DesignHeatLoadKennwert(q_h, A_N);
    default:
      return 0.0;
  }
}

// DIN V 4701-12:2004-02, heating circuits and pumps of existing installations.
double OldCircuitOversizing() { return 1.2; }

double OldDistributionPumpPower(int year, double Phi) {
  const double x = Phi / 1000.0;
  if (year < 1987) return 3.7 * x + 163.0 - 0.001 * x * x;
  if (year <= kLetztesAltJahr) return 1.9 * x + 66.0 - 0.0003 * x * x;
  return 0.0;
}

double RaisedReturnTemperature(double a, double b) { return (a - b) * 0.5 + b; }

double UnbalancedBaseTemperature(double theta) { return 0.3 * theta + 14.0; }

double OldTransferSurcharge(bool flag) { return flag ? 3.0 : 0.0; }

double OldCirculationPumpPower(double A) { return 0.062 * A + 27.0; }

double OldCirculationRunTimeFactor(double A) {
  // 7 / A grows without bound as A goes to 0; the factor then tends to 7.5.
  if (!(A > 0.0)) return 7.5;
  return 1.0 / (7.0 / A + 0.06) + 7.5;
}

double NutzflaecheAusWohnflaeche(double wohnflaeche, bool bFaktor135) {
  if (!(wohnflaeche > 0.0)) return 0.0;
  return std::floor(wohnflaeche * (bFaktor135 ? 1.35 : 1.2) + 0.5);
}

double WohnflaecheAusNutzflaeche(double A_N, bool bFaktor135) {
  if (!(A_N > 0.0)) return 0.0;
  return std::floor(A_N / (bFaktor135 ? 1.35 : 1.2) + 0.5);
}

// DIN V 4701-10:2003-08, standard collector areas of solar drinking-water heating.
double KollektorflaecheTrinkwasser(bool bRoehre, double A) {
  if (!(A > 0.0)) return 0.0;
  return (bRoehre ? 0.066 : 0.09) * std::pow(A, 0.8);
}

double KollektorflaecheHeizung(bool bRoehre, double A) {
  constexpr double kHeizungsFaktor = 1.8;  // larger field with heating support
  return kHeizungsFaktor * KollektorflaecheTrinkwasser(bRoehre, A);
}
