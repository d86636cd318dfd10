// Drinking-water storages and the auxiliary energy of hot-water generators.
#include "calc/speicher_tw.h"

#include <vector>

#include <algorithm>
#include <array>
#include <cmath>

#include "calc/anlagenkennwerte.h"
#include "calc/aufteilung.h"
#include "calc/aufwandszahl_heizung.h"
#include "calc/aufwandszahl_tw.h"
#include "calc/rechenprotokoll.h"
#include "calc/solaranlage_berechnung.h"
#include "calc/speicher_verluste.h"
#include "calc/strang_heizung.h"
#include "calc/strang_trinkwasser.h"
#include "calc/trinkwasser_detail.h"
#include "frame/variante.h"
#include "model/erzeuger.h"
#include "model/speicher.h"

namespace kalm::calc {

namespace {

// One row per storage kind, so that CalcQTWS can handle them with one formula. The zeros are
// deliberate: a bivalent storage gets its volume from CalcVSol and CalcVAux, and the small storage
// gets its loss from the area alone and is not split.
constexpr std::array<sTWSpeicherArt, 6> kTWSpeicherArten = {{
    {CKalmSpeicher::kIndirekt, L"Indirekt beheizte(r) Speicher", 6.0, 0.7, 1000.0, 0.4, 0.2, 0.4, 50.0, 1.2},
    {CKalmSpeicher::kBivalentSolar, L"Bivalente(r) Solarspeicher", 0.0, 0.0, 1000.0, 0.4, 0.2, 0.4, 50.0, 1.2},
    {CKalmSpeicher::kElektroNacht, L"Elektro- Nachtpeicher", 8.5, 0.7, 1000.0, 0.29, 0.019, 0.8, 55.0, 1.0},
    {CKalmSpeicher::kElektroTag, L"Elektro- Tagesspeicher", 4.0, 0.7, 1000.0, 0.29, 0.019, 0.8, 55.0, 1.0},
    {CKalmSpeicher::kElektroKlein, L"Elektro- Kleinspeicher", 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 55.0, 1.0},
    {CKalmSpeicher::kGasbeheizt, L"Gasbeheizte(r) Trinkwasserspeicher", 4.0, 0.7, 500.0, 2.0, 0.033, 1.1, 55.0, 1.0},
}};

// Returns 0 for a base not above 0, so that a missing area or volume cannot produce NaN or, with a
// negative exponent, infinity.
double Potenz(double x, double e) { return x > 0.0 ? std::pow(x, e) : 0.0; }

}  // namespace

// Null for a kind outside the table. That includes kind 0, whose products carry interpolation
// tables instead; callers must check.
const sTWSpeicherArt* FindTWSpeicherArt(int art) {
  for (const sTWSpeicherArt& a : kTWSpeicherArten) {
    if (a.Art == art) return &a;
  }
  return nullptr;
}

// Daily loss for the volume V in litres. An indirect storage of 300 l gives 0.4 + 0.2 · 300^0.4 =
// 2.36 kWh/d.
double BereitschaftsverlustTWSpeicher(const sTWSpeicherArt& art, double V) {
  return art.qB_b + art.qB_c * Potenz(V, art.qB_Exponent);
}

double BereitschaftsverlustKleinspeicher(double A) { return 0.0045 * A; }

// Turns a daily loss, stated for a difference of 45 K, into an annual one per m² at the actual
// surroundings. With weight 1.2, 50 °C and 20 °C the factor is 1.2 · 30/45 = 0.8.
double TWSpeicherverlust(double gewicht, double theta_s, double theta_u, double qBS, double A) {
  if (A <= 0.0) return 0.0;
  return gewicht * (theta_s - theta_u) / 45.0 * kTageTW * qBS / A;
}

// Power in W and, below, run time in h/a: A = 100 gives 49.9 W and 220 h, hence 0.11 kWh/(m²a) in
// CalcQTWSHE.
double LadepumpenleistungTW(double A) { return 44.0 + 0.059 * A; }
double LadepumpenlaufzeitTW(double A) { return 170.0 + 5.0 * Potenz(A, 0.5); }

// Credits only the part of the year that falls in the heating season, and of that 85 %.
double HeizwaermegutschriftTWSpeicher(double t_HP, double qTWS) { return t_HP / kTageTW * (1.0 - 0.15) * qTWS; }

// The loss of the whole volume, counted only for the share held by the standby part: 150.7 l and
// 126.2 l give 2.297 · 0.544 = 1.25 kWh/d. An empty storage loses nothing, and the check avoids
// dividing by zero.
double BereitschaftsverlustBivalent(double V_aux, double V_sol) {
  const double V = V_aux + V_sol;
  if (V <= 0.0) return 0.0;
  return (0.4 + 0.2 * std::pow(V, 0.4)) * V_aux / V;
}

// P_HE is in kW here, so there is no division by 1000, unlike the formulas that work with a power
// in W.
double HilfsenergieKesselTW(double Phi_TW, double P_HE, double A) {
  if (A <= 0.0) return 0.0;
  return Phi_TW * kTageTW * 24.0 * P_HE / A;
}

// Already in kW: Q_N = 20 gives 0.045 · 20^0.48 = 0.19. Do not divide it by 1000 as is done with
// product values.
double HilfsleistungKesselTWStandard(double Q_N) { return 0.045 * Potenz(Q_N, 0.48); }

// 2500 kWh at 10 kW run 250 h; at 5 kW the 500 h are cut to 400. An unknown power, passed as -1,
// takes the maximum and avoids the division.
double LaufzeitWaermepumpeTW(double Q_TW, double P_N) {
  constexpr double kLaufzeitMax = 400.0;  // [h/a]
  if (P_N <= 0.0) return kLaufzeitMax;
  return std::min(kLaufzeitMax, Q_TW / P_N);
}

// In W: A = 100 gives 126.2 for water-water and 75.7 for the other kind.
double HilfsleistungWaermepumpeTWStandard(double A, bool wasserWasser) {
  return (wasserWasser ? 2.0 : 1.2) * Potenz(A, 0.9);
}

double SolarpumpenleistungStandard(double A) { return 0.05 * A + 30.0; }

// The division by α relates the pump energy to the heat the solar system delivers rather than to
// the whole demand. With 35 W, A = 100 and α = 0.69 it is 0.89. Without a solar share the result
// is 0 instead of infinite.
double HilfsenergieSolarpumpe(double P, double A, double alpha) {
  if (A <= 0.0 || alpha <= 0.0) return 0.0;
  return P * 1750.0 / (1000.0 * A * alpha);
}

// Derives the hot-water part from the auxiliary energy qgHE by the ratio of the heat fQTW · x2 to
// the remaining heat. With fQTW = 0.5, x2 = 20, h = 80 and qgHE = 1 this is 10/90 = 0.111.
double HilfsenergieBiomasseTW(double fQTW, double qgHE, double x2, double h) {
  const double nenner = x2 + h - fQTW * x2;
  if (nenner <= 0.0) return 0.0;
  return fQTW * qgHE * x2 / nenner;
}

}  // namespace kalm::calc

// The shared test for a chosen storage; an object whose Id is 0 or negative stands for none.
bool kalm::calc::detail::SpeicherVorhanden(const CKalmSpeicher* s) { return s != nullptr && s->Id > 0; }

using namespace kalm::calc;
using kalm::calc::detail::LogEbene;
using kalm::calc::detail::SpeicherVorhanden;

namespace {

// -1 means not given, compared with a tolerance. Zero counts as given.
bool Gegeben(double w) { return std::fabs(w + 1.0) > 1e-10; }

// A product's table at A; a single point gives its value.
double Tabellenwert(const CAnValArray& tabelle, double A) {
  double y = 0.0;
  if (tabelle.GetSize() == 1) return tabelle[0].y;
  InterpolateAnVal(tabelle, A, y);
  return y;
}

// q(B,S) [kWh/d] of one part of V litres of the kind, from 1995 or by the age rule.
double TeilBereitschaftsverlust(const CKalmSpeicher& s, const sTWSpeicherArt& art, CKalmVariante& v, double V,
                                const double& A, bool vor1995) {
  // Must come first: this kind depends on the area alone, and the age rules below would otherwise
  // treat it as an ordinary electric storage.
  if (art.Art == CKalmSpeicher::kElektroKlein) return BereitschaftsverlustKleinspeicher(A);
  if (!vor1995) {
    const double qB = BereitschaftsverlustTWSpeicher(art, V);
    if (art.Art != CKalmSpeicher::kBivalentSolar) return qB;
    // Of a bivalent storage only the standby part is kept warm by the back-up, so its loss is
    // scaled by that share: the product's own, else V(aux) over V. The check on V prevents a
    // division by zero.
    const double a = Gegeben(s.Hilfsanteil) ? s.Hilfsanteil : (V > 0.0 ? CKalmSpeicher::CalcVAux(&s, A) / V : 0.0);
    return qB * a;
  }
  const int jahr = v.GetBaujahrAnlage();
  switch (art.Art) {
    case CKalmSpeicher::kIndirekt:
    case CKalmSpeicher::kBivalentSolar:
      return OldIndirectStorageLoss(jahr, V, A);
    case CKalmSpeicher::kGasbeheizt:
      return OldGasStorageLoss(jahr, V);
    // Only the night and day electric storages arrive here; the small one has returned above.
    default:
      return OldElectricStorageLoss(jahr, V, A);
  }
}

// The storage's volume by the kind's default when the product gives none.
double TWSpeicherVolumen(const CKalmSpeicher& s, const sTWSpeicherArt& art, CKalmVariante& v, const double& A,
                         bool vor1995) {
  if (s.Volumen > 0.0) return s.Volumen;
  if (art.Art == CKalmSpeicher::kBivalentSolar) return CKalmSpeicher::CalcVSol(&s, A) + CKalmSpeicher::CalcVAux(&s, A);
  if (art.Art == CKalmSpeicher::kIndirekt && vor1995) return CalcSpeichervolumenBestand(v.GetBaujahrAnlage(), A, -1.0);
  return art.VolumenFaktor * Potenz(A, art.VolumenExponent);
}

// DIN V 4701-10:2003-08, 5.1.3: the factor (θs − θu)/45 with its weight; a bivalent storage
// weighs 1.2 only behind an electric heater.
double Verlustgewicht(const sTWSpeicherArt& art, CKalmTrinkwasserStrang& strang) {
  if (art.Art != CKalmSpeicher::kBivalentSolar) return art.Gewicht;
  return strang.GetGrundEnergietraeger() == kTraegerStrom ? 1.2 : 1.0;
}

}  // namespace

// Takes the loss from the product's table for kind 0, else from the kind's formula over one or
// more parts. It also stores the result in speicher.Verlust, which CalcQhTWS reads, so it must run
// before that method. An absent storage or an unknown kind gives 0.
double CKalmSpeicher::CalcQTWS(CKalmSpeicher& speicher, CKalmVariante& variante, const double& A, int lage,
                               CKalmTrinkwasserStrang& strang) {
  WriteCalcLog(L"q(TW,S) wird ermittelt:");
  LogEbene ebene;
  double q = 0.0;
  const sTWSpeicherArt* art = FindTWSpeicherArt(speicher.SpeicherArt);
  if (!SpeicherVorhanden(&speicher)) {
    WriteCalcLog(L"Kein Speicher vorhanden (keine Verlustenergie");
  } else if (speicher.SpeicherArt == 0) {
    WriteCalcLog(L"Nach Tabellen-Interpolation");
    // Products carry separate tables for a place inside (lage 0) and outside the heated area.
    q = Tabellenwert(lage == 0 ? speicher.qTWs_il : speicher.qTWs_al, A);
  } else if (art != nullptr) {
    WriteCalcLog(L"%s", art->Name);
    LogEbene teil;
    const bool vor1995 = variante.IsAnlageVor1995();
    const double theta_u = variante.GetUmgebungstemperatur(lage);
    const bool hersteller = Gegeben(speicher.GetBereitschaftsverlust());
    // The parts: one of the whole volume with a manufacturer's q(B,S), before 1995 (the age
    // rule takes the whole volume) and for the small storage; else parts of at most S.
    std::vector<double> teile;
    if (hersteller || art->Teilvolumen <= 0.0) {
      // A placeholder for one pass of the loop. Its volume is not used, because the loss comes
      // from the manufacturer or, for the small storage, from the area.
      teile.push_back(0.0);
    } else {
      const double V = TWSpeicherVolumen(speicher, *art, variante, A, vor1995);
      teile = vor1995 ? std::vector<double>{V} : TeileVolumen(V, art->Teilvolumen);
    }
    // The rest of a bivalent storage is an indirectly heated one.
    const sTWSpeicherArt* restArt = art->Art == kBivalentSolar ? FindTWSpeicherArt(kIndirekt) : art;
    // Runs backwards, so the rest parts are summed first and part 0, the one of the actual kind,
    // comes last. The test i-- > 0 ends the loop correctly although i is unsigned.
    for (std::size_t i = teile.size(); i-- > 0;) {
      const sTWSpeicherArt& a = i == 0 ? *art : *restArt;
      if (i > 0) WriteCalcLog(L"Rest-Volumen: %.5g\nplusVal: %.5g", teile[i], 0.0);
      // The manufacturer's figure covers the whole storage. It is counted once because that case
      // has exactly one part.
      const double qBS = hersteller ? speicher.GetBereitschaftsverlust()
                                    : TeilBereitschaftsverlust(speicher, a, variante, teile[i], A, vor1995);
      const double R = q;
      q = R + TWSpeicherverlust(Verlustgewicht(a, strang), a.Temperatur, theta_u, qBS, A);
      if (a.Art == kElektroKlein) {
        WriteCalcLog(L"q(Tw,S) = (55 - θ(U,m)) / 45 * t(TW) * q(B,S) / A(N,Strang)");
        WriteCalcLog(L"q(Tw,S) = (55 - %.5g)/45 * %.5g * %.5g / %.5g", theta_u, kTageTW, qBS, A);
      } else if (a.Temperatur == 55.0) {
        WriteCalcLog(L"q(Tw,S) = q(Tw,S,1000) + (55 - θ(U,m))/45 * t(TW) * q(B,S) / A(N,Strang)");
        WriteCalcLog(L"q(Tw,S) = %.5g + (55 - %.5g)/45 * %.5g * %.5g / %.5g", R, theta_u, kTageTW, qBS, A);
      } else {
        WriteCalcLog(L"q(Tw,S) = q(Tw,S,1000) + %.5g * (50 - θ(U,m))/45 * t(TW) * q(B,S) / A(N,Strang)",
                     Verlustgewicht(a, strang));
        WriteCalcLog(L"q(Tw,S) = %.5g + %.5g * (50 - %.5g)/45 * %.5g * %.5g / %.5g", R, Verlustgewicht(a, strang),
                     theta_u, kTageTW, qBS, A);
      }
    }
  }
  WriteCalcLog(L"q(Tw,S) = %.5g", q);
  // Written in every case, also as 0, so that a loss from an earlier run cannot reach CalcQhTWS.
  speicher.Verlust = q;
  return q;
}

// Auxiliary energy of the storage's loading pump. It is 0 when the pump sits in the generator,
// when there is no storage, or for kinds other than 0, indirect and bivalent.
double CKalmSpeicher::CalcQTWSHE(CKalmSpeicher& speicher, CKalmVariante& variante, const double& A,
                                 int pumpeImErzeuger) {
  WriteCalcLog(L"q(TW,S,HE) wird ermittelt:");
  LogEbene ebene;
  double q = 0.0;
  if (pumpeImErzeuger != 0) {
    WriteCalcLog(L"Umwälzpumpe ist im Erzeuger");
  } else if (!SpeicherVorhanden(&speicher)) {
    WriteCalcLog(L"Kein Speicher vorhanden");
  } else if (speicher.SpeicherArt == 0) {
    WriteCalcLog(L"Aus Tabelle interpoliert");
    WriteCalcLog(L"A(N,Strang) = %.5g", A);
    // An empty table is reported in the log and leaves q at 0 rather than being interpolated.
    if (speicher.qTWs_HE.GetSize() == 0) {
      WriteCalcLog(L"************************************************Fehler!");
    } else {
      q = Tabellenwert(speicher.qTWs_HE, A);
    }
  } else if (speicher.SpeicherArt != kIndirekt && speicher.SpeicherArt != kBivalentSolar) {
    WriteCalcLog(L"Berechnung nicht definiert");
  } else {
    WriteCalcLog(L"%s",
                 speicher.SpeicherArt == kIndirekt ? L"Indirekt beheizter Speicher" : L"Bivalenter Solarspeicher");
    double P = 0.0, t = 0.0;
    if (variante.IsAnlageVor1995()) {
      const int jahr = variante.GetBaujahrAnlage();
      // The age rules for power and run time need a volume, so one is estimated from year and area
      // when the product gives none.
      const double V = speicher.Volumen > 0.0 ? speicher.Volumen : CalcSpeichervolumenBestand(jahr, A, -1.0);
      P = OldLoadingPumpPower(jahr, V, A);
      t = OldLoadingPumpRunTime(jahr, V, A);
    } else {
      P = LadepumpenleistungTW(A);
      WriteCalcLog(L"P(Pumpe) = 44 + 0.059 * A(N,Strang)");
      WriteCalcLog(L"P(Pumpe) = 44 + 0.059 * %.5g", A);
      WriteCalcLog(L"P(Pumpe) = %.5g", P);
      t = LadepumpenlaufzeitTW(A);
      WriteCalcLog(L"t(P) = 170 + 5 * A(N,Strang)^0.5");
      WriteCalcLog(L"t(P) = 170 + 5 * %.5g ^0.5", A);
      WriteCalcLog(L"t(P) = %.5g", t);
    }
    q = SpezifischeHilfsenergie(P, t, A);
    WriteCalcLog(L"q(TW,HE) = P(Pumpe) * t(P) / (1000 * An)");
    WriteCalcLog(L"q(TW,HE) = %.5g * %.5g / (1000 * %.5g)", P, t, A);
  }
  WriteCalcLog(L"q(Tw,HE) = %.5g", q);
  return q;
}

// The part of the storage loss that helps to heat the building, which exists only for a storage
// inside (lage 0).
double CKalmSpeicher::CalcQhTWS(CKalmSpeicher& speicher, CKalmVariante& variante, const double& A, int lage) {
  WriteCalcLog(L"q(h,TW,S) wird ermittelt:");
  LogEbene ebene;
  double q = 0.0;
  if (!SpeicherVorhanden(&speicher)) {
    WriteCalcLog(L"Kein Speicher (keine Verlustenergie)");
  } else {
    if (speicher.SpeicherArt == 0) WriteCalcLog(L"Interpolation aus Tabelle:");
    if (lage != 0) {
      WriteCalcLog(L"Lage: außerhalb (keine Verlustenergie)");
    } else {
      WriteCalcLog(L"Lage: innerhalb");
      if (speicher.SpeicherArt == 0) {
        WriteCalcLog(L"A(N,Strang) = %.5g", A);
        // Kind 0 has its own table for the gain and does not depend on the stored loss.
        q = Tabellenwert(speicher.qhTWs, A);
      } else {
        const double t_HP = variante.GetHeiztage();
        // Relies on the value that CalcQTWS left in the storage; called earlier, it would credit
        // the loss of a previous calculation.
        q = HeizwaermegutschriftTWSpeicher(t_HP, speicher.Verlust);
        WriteCalcLog(L"q(h,TW,S) = (t(HP)/ TTW) * (1 - F(a)) * Q(TW,s)");
        WriteCalcLog(L"q(h,TW,S) = (%.5g/ %.5g) * (1 - %.5g) * %.5g", t_HP, kTageTW, 0.15, speicher.Verlust);
      }
    }
  }
  WriteCalcLog(L"q(h,TW,S) = %.5g", q);
  return q;
}

// Daily standby loss as CalcSolarAnteil uses it. The manufacturer's value wins; otherwise the
// formula for bivalent storages is applied to the volumes from CalcVSol and CalcVAux, whatever the
// storage's kind.
double CKalmSpeicher::CalcQBS(const CKalmSpeicher& speicher, const double& A) {
  WriteCalcLog(L"q(B,S) wird ermittelt:");
  LogEbene ebene;
  double q = 0.0;
  if (Gegeben(speicher.GetBereitschaftsverlust())) {
    WriteCalcLog(L"q(B,S) vom Hersteller:");
    q = speicher.GetBereitschaftsverlust();
  } else {
    const double V_sol = CalcVSol(&speicher, A);
    const double V_aux = CalcVAux(&speicher, A);
    q = BereitschaftsverlustBivalent(V_aux, V_sol);
    WriteCalcLog(L"q(B,s) = (0.4 + 0.2 * (V(aux) + V(sol))^0.4 * V(aux)) / (V(aux) + V(sol))");
    WriteCalcLog(L"q(B,s) = (0.4 + 0.2 * (%.5g+%.5g )^0.4 * %.5g ) / (%.5g +%.5g)", V_aux, V_sol, V_aux, V_aux,
                 V_sol);
  }
  WriteCalcLog(L"q(B,S) = %.5g", q);
  return q;
}

namespace {


// P(HE) [kW] of a boiler heating water, with the fall-back and its message.
double HilfsleistungKesselTW(CKalmErzeuger& g, CKalmVariante& v, const double& A) {
  const bool vor1995 = v.IsAnlageVor1995();
  const bool typ19 = g.BerechnungsTyp == static_cast<int>(enBerechnungsTyp::KesselVor1995);
  // The two boiler kinds keep their product power in different fields; the older kind reads the
  // one that heat pumps use too.
  const double produkt = typ19 ? g.GetHilfsleistungWaermepumpe() : g.GetHilfsleistungKessel();
  // A product power of exactly 0 is accepted and gives no auxiliary energy; only -1 or another
  // negative value leads on to the calculation.
  if (Gegeben(produkt) && produkt >= 0.0) {
    WriteCalcLog(L"P(HE) aus Produktdaten");
    // Product values are in W, the result in kW.
    return produkt / 1000.0;
  }
  WriteCalcLog(L"P(HE) berechnet");
  const double Q_N = g.GetRechenQN();
  if (typ19 && !vor1995) {
    MeldeBerechnungWerte(v, enMeldeArt::Hinweis, kSeiteAnlagentechnik, true,
                         " (%s) TW-Erzeuger-Hilfsenergie: Der TW-Wärmeerzeuger ist ein Kesseltyp vor 1995");
  }
  // A newer boiler in a newer installation needs no curve. The remaining combinations go on to a
  // curve chosen by the generator's id.
  if (!typ19 && !vor1995) return HilfsleistungKesselTWStandard(Q_N);
  const int kurve = typ19 ? KesselVor1995Kurve(g.Id) : KesselAb1995Kurve(g.Id, kKurveBrennwertTW);
  if (kurve >= 0) {
    // The curve is read at a heating power derived from the area, by the building-age rule for old
    // installations, not at the boiler's nominal power.
    const double Phi_n = vor1995 ? CalcHeizleistungBestand(A, v.GetBaujahrAnlage()) : CalcHeizleistung(A);
    return HotWaterAuxPowerByKind(kurve, Phi_n) / 1000.0;
  }
  MeldeBerechnungWerte(v, enMeldeArt::Hinweis, kSeiteAnlagentechnik, true,
                       " (%s) TW-Erzeuger-Hilfsenergie: Der TW-Wärmeerzeuger ist kein Kesseltyp vor 1995");
  // No curve fits here. The reference twin then counts no auxiliary energy, while a real variant
  // falls back on the standard formula of its boiler kind.
  if (v.m_bIstReferenz != 0) return 0.0;
  return typ19 ? HilfsleistungKesselStandard(Q_N) : HilfsleistungKesselTWStandard(Q_N);
}

}  // namespace

// Chooses the method by BerechnungsTyp and returns the auxiliary energy per m² of the line's area.
// A type without a branch gives 0. The heat pump and solar branches read values of the line, so
// its losses and its solar share must be calculated before.
double CKalmErzeuger::CalcQTWgHE(CKalmErzeuger& erzeuger, CKalmVariante& variante, CKalmTrinkwasserStrang& strang,
                                 const double& A) {
  WriteCalcLog(L"Berechnung q(TW,g,HE) von %s", erzeuger.Name);
  LogEbene ebene;
  erzeuger.Rechenkennzahl = 0;
  double q = 0.0;
  switch (erzeuger.BerechnungsTyp) {
    case 0: {
      WriteCalcLog(L"Tabellenverfahren (interpoliert)");
      // A curve of the product takes precedence; the single value is used only when there is none
      // to read.
      if (!KurveGehalten(erzeuger.qTWgHEAn, A, q)) {
        // -1 and -2 are markers that select a formula instead of being values: at A = 100 they
        // give 0.8 · 0.631 = 0.505 and 0.5 · 0.631 = 0.315.
        if (std::fabs(erzeuger.qTWgHE + 1.0) <= 1e-10) {
          q = 0.8 * Potenz(A, -0.1);
        } else if (std::fabs(erzeuger.qTWgHE + 2.0) <= 1e-10) {
          q = 0.5 * Potenz(A, -0.1);
        } else {
          q = erzeuger.qTWgHE;
        }
      }
      break;
    }
    case 19:
    case 2: {
      const bool typ19 = erzeuger.BerechnungsTyp == static_cast<int>(enBerechnungsTyp::KesselVor1995);
      WriteCalcLog(L"%s", typ19 ? L"Öl oder Gaskessel (vor 1995)" : L"Öl oder Gaskessel (nach 1995)");
      const double P_HE = HilfsleistungKesselTW(erzeuger, variante, A);
      const double Phi = erzeuger.GetRechenPhiTW();
      q = HilfsenergieKesselTW(Phi, P_HE, A);
      WriteCalcLog(L"q(TW,g,HE) = Φ(TW) * t(TW) * 24 * P(HE) / A(N,Strang)");
      WriteCalcLog(L"q(TW,g,HE) = %.5g * %.5g * 24 * %.5g / %.5g", Phi, kTageTW, P_HE, A);
      break;
    }
    case 3: {
      WriteCalcLog(L"Biomasse-Erzeuger");
      // The biomass boiler's auxiliary energy is calculated for heating and then apportioned to
      // hot water, so without a heating line there is nothing to apportion.
      CKalmHeizungStrang* hz = strang.GetHeizungStrang();
      if (hz == nullptr) {
        WriteCalcLog(L"Kein zuständiger Heizungsstrang vorhanden -> keine Hilfsenergie");
      } else if (strang.NurHeizperiode != 0) {
        WriteCalcLog(L"Kessel ist nur in Heizperiode aktiv -> keine Hilfsenergie");
      } else {
        const double qg = CKalmErzeuger::CalcQgHE(erzeuger, variante, *hz, A);
        const double f = erzeuger.GetRechenfQTW(), x2 = erzeuger.GetRechenX2(), h = erzeuger.GetRechenH();
        q = HilfsenergieBiomasseTW(f, qg, x2, h);
        WriteCalcLog(L"q(TW,g,HE) = q(g,HE) * f(QTW) * Q(TW) / ( Q(TW) + Q(H) - f(QTW) * Q(TW) )");
        WriteCalcLog(L"q(TW,g,HE) = %.5g * %.5g * %.5g / ( %.5g + %.5g - %.5g * %.5g )", qg, f, x2, x2, h, f, x2);
      }
      break;
    }
    case 4:
    case 5: {
      const bool wasser = erzeuger.BerechnungsTyp == static_cast<int>(enBerechnungsTyp::WpWasserWasser);
      WriteCalcLog(L"%s", wasser ? L"Wärmepumpe Wasser-Wasser" : L"Wärmepumpe Sole-Wasser");
      // The hot-water power is preferred over the general one. If neither is above 0, the -1 makes
      // LaufzeitWaermepumpeTW return its maximum of 400 h.
      const double P_n = erzeuger.NennleistungTW > 0.0 ? erzeuger.NennleistungTW
                         : erzeuger.Nennleistung > 0.0  ? erzeuger.Nennleistung
                                                        : -1.0;
      const sTrinkwasserStrangErgebnis& e = strang.Ergebnis;
      // The heat to be made in a year: demand plus transfer, distribution and storage losses per
      // m², times the area. CalcSolarAnteil uses the same sum.
      const double Q_TW = (variante.GetQtwSpezifisch() + e.qTWce + e.qTWd + e.qTWs) * A;
      const double t = LaufzeitWaermepumpeTW(Q_TW, P_n);
      const double produkt = erzeuger.GetHilfsleistungWaermepumpe();
      // In W, as SpezifischeHilfsenergie expects; a given 0 is kept and does not trigger the
      // standard value.
      const double P_HE = Gegeben(produkt) && produkt >= 0.0 ? produkt : HilfsleistungWaermepumpeTWStandard(A, wasser);
      q = SpezifischeHilfsenergie(P_HE, t, A);
      WriteCalcLog(L"q(TW,g,HE) = P(HE) * t(P) / ( 1000 * A(N,Strang) )");
      WriteCalcLog(L"q(TW,g,HE) = %.5g * %.5g / ( 1000 * %.5g )", P_HE, t, A);
      break;
    }
    case 6:
    case 7:
    case 8:
    case 9:
      WriteCalcLog(L"Wärmepumpe Luft-Wasser, Abluft-Wasser, Abluft-Zuluft-Wasser, Kellerluft-Wasser");
      WriteCalcLog(L"keine Hilfsenergie");
      break;
    case 10:
      WriteCalcLog(L"Gas-Vorratswasserheizer");
      WriteCalcLog(L"keine Hilfsenergie");
      break;
    case 11: {
      const double produkt = erzeuger.GetHilfsleistungWaermepumpe();
      const double P_HE = Gegeben(produkt) && produkt >= 0.0 ? produkt : SolarpumpenleistungStandard(A);
      // The share must already be stored in the line. While it is 0 the pump energy is 0 as well.
      const double alpha = strang.SolarAnteil;
      q = HilfsenergieSolarpumpe(P_HE, A, alpha);
      WriteCalcLog(L"q(TW,g,HE) = P(HE) * 1750 / ( 1000 * A(N,Strang) * α(solar) )");
      WriteCalcLog(L"q(TW,g,HE) = %.5g * 1750 / ( 1000 * %.5g * %.5g )", P_HE, A, alpha);
      break;
    }
    default:
      break;
  }
  WriteCalcLog(L"q(TW,g,HE) = %.5g", q);
  return q;
}
