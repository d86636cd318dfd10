// The heating line's calculation after DIN V 4701-10: credits, transfer, buffer storage,
// distribution, coverage shares, generators, totals, CO2 and the generator heat records.
#include <algorithm>
#include <cmath>

#include "calc/anlagenkennwerte.h"
#include "calc/aufwandszahl_heizung.h"
#include "calc/erzeuger_temperatur.h"
#include "calc/heizung_formeln.h"
#include "calc/kwk_tabellen.h"
#include "calc/rechenprotokoll.h"
#include "calc/rechentyp.h"
#include "calc/strang_heizung.h"
#include "calc/strang_lueftung.h"
#include "calc/strang_trinkwasser.h"
#include "calc/uebergabesystem.h"
#include "catalogues/din_faktoren.h"
#include "frame/calclog.h"
#include "frame/kalm_modul.h"
#include "frame/uebersetzen.h"
#include "frame/variante.h"
#include "host/ausgabe.h"
#include "model/brennstoff.h"
#include "model/speicher.h"

using namespace kalm::calc;
using kalm::calc::enMeldeArt;
using kalm::calc::MeldeBerechnungWerte;

namespace {

// Computes the energy demand of one heating line, mostly as yearly figures per m² of the area it
// serves. Calculate drives the run: it resets the results, checks the generators and then fills
// Ergebnis step by step, each step reading what the earlier ones left there. Credits and heat
// quantities are read from the results of linked hot-water and ventilation lines as they stand, so
// those must be up to date. The free functions at the top hold the plain formulas and touch no
// state.
constexpr double kEps = 1e-10;
// The input page the edition check of the basic generator names.
constexpr int kSeiteErzeugerPruefung = 10;

constexpr int Bit(enRechenTyp t) { return RechenTypBit(t); }

// Compares for equality instead of masking bits, so the value has to be exactly one of the listed
// kinds.
bool IstIn(int wert, std::initializer_list<enRechenTyp> liste) {
  return std::any_of(liste.begin(), liste.end(), [wert](enRechenTyp t) { return wert == Bit(t); });
}

// Null when the line has no owner or the owner is not a CKalmVariante; the callers test for that.
CKalmVariante* FindeVariante(const CKalmHeizungStrang* strang) {
  return dynamic_cast<CKalmVariante*>(StrangVariante(strang));
}

}  // namespace

namespace kalm::calc {

double Leitungsverlust(double U, double L, double theta, double theta_u, double f, double t_HP) {
  return U / 1000.0 * L * (theta - theta_u) * f * t_HP * 24.0;
}

// Steps, not an interpolation, with the limits belonging to the lower class. For 200 m² of free
// radiators: 62 W at a spread of 10 K, 50.2 W at 20 K. Integrated surfaces need 110 W at any
// spread.
double VerteilPumpenleistung(int systemArt, double dTheta, double A) {
  if (systemArt == CWaermeuebergabeSystem::kFreieHeizflaechen) {
    if (dTheta <= 10.0) return 0.085 * A + 45.0;
    if (dTheta <= 15.0) return 0.059 * A + 44.0;
    return 0.046 * A + 41.0;
  }
  if (systemArt == CWaermeuebergabeSystem::kIntegrierteHeizflaechen) return 0.15 * A + 80.0;
  return 0.0;
}

double VerteilHilfsenergie(double P, double t_HP, bool geregelt, double A) {
  if (A <= 0.0) return 0.0;
  // The control factor reaches 1.0 at 50 m². Below that it would raise the demand of a controlled
  // pump, so 1.0 is used. At 200 m² it is 1.3: 62 W over 200 days become 62 × 4800 / (1.3 × 1000 ×
  // 200) = 1.14 kWh/(m²a).
  const double fRegel = 1.4 - 20.0 / A;
  const double f = geregelt && fRegel >= 1.0 ? fRegel : 1.0;
  return P * t_HP * 24.0 / (f * 1000.0 * A);
}

// The divisor is the figure of HeizlastKennwert without its guard, so q must be above 0. With n =
// 0.4 and q = 50: 7.3 / 29.65 = 0.246.
double WpAnteilKennzahl(double n, double q) { return (n / 0.4 * 9.3 - 2.0) / (3.0 * q / (std::pow(q, 0.25) + 2.4)); }

// The guard keeps a negative q away from pow, which would return NaN. Example: q = 50 gives 150 /
// (2.659 + 2.4) = 29.65.
double HeizlastKennwert(double q) { return q > 0.0 ? 3.0 * q / (std::pow(q, 0.25) + 2.4) : 0.0; }

}  // namespace kalm::calc

// ---- services -------------------------------------------------------------------------

double CKalmHeizungStrang::GetHeizkoerperExponent(const int& systemArt) {
  // The default also serves the electric systems and an unknown one; the latter is only noted in
  // the log and the calculation goes on.
  double n = 1.3;
  switch (systemArt) {
    case CWaermeuebergabeSystem::kIntegrierteHeizflaechen:
      WriteCalcLog(L"Heizkörper-Exponent für FBH");
      n = 1.1;
      break;
    case CWaermeuebergabeSystem::kFreieHeizflaechen:
      WriteCalcLog(L"Heizkörper-Exponent für HK");
      break;
    case CWaermeuebergabeSystem::kElektroDirekt:
    case CWaermeuebergabeSystem::kElektroSpeicher:
      WriteCalcLog(L"Heizkörper-Exponent für HK (Annahme für alle Elektro-Erzeuger)");
      break;
    default:
      WriteCalcLog(L"Fehler: Heizkörper-Exponent für unbekanntes Verteilsystem");
      break;
  }
  WriteCalcLog(L"n = %.5g", n);
  return n;
}

double CKalmHeizungStrang::CalcHeizkreistemperatur(CKalmVariante& variante, double vorlauf, double ruecklauf,
                                                   const int& systemArt) {
  IncLogTiefe();
  WriteCalcLog(L"Berechnung der mittleren Heizkreistemperatur:");
  const double n = GetHeizkoerperExponent(systemArt);
  // Uses the same load and base temperatures as the boiler temperature, so circuit and boiler rest
  // on the same assumptions. Here flow and return are averaged for each kind of system.
  const sHeizperiodenBelastung b = BerechneHeizperiodenBelastung(variante, vorlauf, ruecklauf);
  const double rlm = MittlereSystemtemperatur(b.thetaRL, b.thetaB, b.PhiHP, n);
  const double vlm = MittlereSystemtemperatur(vorlauf, b.thetaB, b.PhiHP, n);
  const double theta = 0.5 * (vlm + rlm);
  WriteCalcLog(L"θ(RL,m) = %.5g", rlm);
  WriteCalcLog(L"θ(VL,m) = %.5g", vlm);
  WriteCalcLog(L"θ(HK,m) = 0.5 * (θ(VL,m) + θ(RL,m))");
  WriteCalcLog(L"θ(HK,m) = 0.5 * (%.5g + %.5g)", vlm, rlm);
  WriteCalcLog(L"θ(HK,m) = %.5g", theta);
  DecLogTiefe();
  return theta;
}

double CKalmHeizungStrang::CalcVerteilverlust(CKalmVariante& variante, const CWaermeuebergabeSystem& system,
                                              int horizontal, int vertikal, double vorlauf, double ruecklauf,
                                              double A) {
  // A system that is not central has no pipe losses here. The test of A also guards the division
  // at the end.
  if (system.Zentral == 0 || A <= 0.0) return 0.0;
  const double theta = CalcHeizkreistemperatur(variante, vorlauf, ruecklauf, system.Art);
  const double t = variante.GetHeiztage();
  // Positions 1 to 3 are charged with the full loss against 13 °C, position 0 with only 15 % of
  // the loss against 20 °C. Any other horizontal value leaves T1 at 0.
  const bool aussen = [](int w) { return w >= 1 && w <= 3; }(horizontal);
  double T1 = 0.0;
  if (horizontal == 0 || aussen) {
    // The horizontal length depends on where the vertical strands run: for 200 m² it is 32.5 m
    // with vertikal 0, else 38.5 m.
    const double L1 = vertikal == 0 ? 0.025 * A + 27.5 : 0.05 * A + 28.5;
    T1 = horizontal == 0 ? Leitungsverlust(0.255, L1, theta, 20.0, 0.15, t)
                         : Leitungsverlust(0.2, L1, theta, 13.0, 1.0, t);
  }
  double T2 = T1;  // any other value of the strands repeats T1
  if (vertikal == 0 || (vertikal >= 1 && vertikal <= 3)) {
    T2 = Leitungsverlust(0.255, 0.075 * A, theta, 20.0, vertikal == 0 ? 0.15 : 1.0, t);
  }
  // The connecting pipes do not depend on the two positions. For 200 m² they are 110 m long, and 8
  // % of their loss counts.
  const double T3 = Leitungsverlust(0.255, 0.55 * A, theta, 20.0, 0.1 * 0.8, t);
  return (T1 + T2 + T3) / A;
}

double CKalmHeizungStrang::CalcVerteilHilfsenergie(CKalmVariante& variante, const CWaermeuebergabeSystem& system,
                                                   int pumpenRegelung, double vorlauf, double ruecklauf, double A) {
  if (system.Zentral == 0 || pumpenRegelung == kPumpeImErzeuger || A <= 0.0) return 0.0;
  double P = 0.0;
  const bool kreis = system.Art == CWaermeuebergabeSystem::kFreieHeizflaechen ||
                     system.Art == CWaermeuebergabeSystem::kIntegrierteHeizflaechen;
  // For old water circuits the pump power follows from the share of the design heat load that
  // falls on this area: 50 m² of 200 m² take a quarter of it. The spread is not used then.
  if (kreis && variante.IsAnlageVor1995()) {
    const double A_N = variante.GetAN(true);
    const double Phi = A_N > 0.0 ? variante.GetAuslegungsheizlast() * A / A_N : 0.0;
    P = OldDistributionPumpPower(variante.GetBaujahrAnlage(), Phi);
  } else {
    P = VerteilPumpenleistung(system.Art, vorlauf - ruecklauf, A);
  }
  return VerteilHilfsenergie(P, variante.GetHeiztage(), pumpenRegelung == kPumpeGeregelt, A);
}

template <class Strang, class Wert>
double CKalmHeizungStrang::SummeUeberBeziehungen(CStrangBeziehungen& liste, Wert wert) {
  // Adds up wert over the linked lines. An entry whose line is gone is removed from the list, so a
  // call can change the relations. The restart sets the sum back to 0 so that no entry counts
  // twice, and it ends because the list gets shorter each time. Since wert may run again for the
  // same line, it must have no side effects.
  double summe = 0.0;
  for (int i = 0; i < liste.GetCount();) {
    Strang* s = nullptr;
    double anteil = 0.0;
    // The getters differ by the type of line, so the choice is made at compile time; only the
    // matching call has to compile.
    if constexpr (std::is_same_v<Strang, CKalmTrinkwasserStrang>) {
      liste.GetTrinkwasserStrang(i, s, anteil);
    } else {
      liste.GetLueftungStrang(i, s, anteil);
    }
    if (s == nullptr) {
      // A line that no longer exists: dropped for good, and the sum starts over.
      liste.RemoveAt(i);
      summe = 0.0;
      i = 0;
      continue;
    }
    summe += wert(*s, anteil);
    ++i;
  }
  return summe;
}

double CKalmHeizungStrang::GetTwWaermeMenge() {
  CKalmVariante* v = FindeVariante(this);
  if (v == nullptr || !v->IsWohngebaeude()) return 0.0;
  const double A_N = v->GetAN(true);
  // Yearly heat of a hot-water line, limited to the part its base generator covers. Example: 200
  // m² × 12.5 kWh/(m²a) × 1.0 × share 0.5 × 2 lines = 2500 kWh/a.
  auto menge = [&](CKalmTrinkwasserStrang& tw) {
    return A_N * (tw.Ergebnis.qTW * tw.GrundAnteil) * tw.Anteil * tw.Anzahl;
  };
  // With method 3 the variant has one designated hot-water line, which counts only if this heating
  // line supplies it.
  if (v->GetAnlagenVerfahren() == 3) {
    CKalmTrinkwasserStrang* tw = v->GetDiagrammTrinkwasserStrang();
    return tw != nullptr && tw->GetHeizungStrang() == this ? menge(*tw) : 0.0;
  }
  double x2 = 0.0;
  for (int i = 0; i < v->GetTrinkwasserStrangAnzahl(); ++i) {
    CKalmTrinkwasserStrang* tw = v->GetTrinkwasserStrang(i);
    if (tw != nullptr && tw->GetHeizungStrang() == this) x2 += menge(*tw);
  }
  return x2;
}

double CKalmHeizungStrang::CalcWpKennwert() {
  CKalmVariante* v = FindeVariante(this);
  if (v == nullptr) return 0.0;
  double L = 0.0;
  double K = 0.0;
  if (v->GetAnlagenVerfahren() == 3) {
    const CKalmLueftungStrang* lu = v->GetDiagrammLueftungStrang();
    // With method 3 the ventilation value is taken unweighted and the air-change correction K
    // stays 0.
    if (lu != nullptr) L = lu->Ergebnis.qhg[0];
  } else {
    // Converts values per m² of a ventilation line into values per m² of this heating line. A zero
    // divisor leaves L and K at 0, so the plain q_h is used.
    const double nenner = Anzahl * Anteil;
    if (nenner > 0.0) {
      L = SummeUeberBeziehungen<CKalmLueftungStrang>(GetLuBeziehungen(), [&](CKalmLueftungStrang& lu, double s) {
        return s * lu.Ergebnis.qhg[0] * lu.Anteil * lu.Anzahl / nenner;
      });
      K = SummeUeberBeziehungen<CKalmLueftungStrang>(GetLuBeziehungen(), [&](CKalmLueftungStrang& lu, double s) {
        return CKalmLueftungStrang::CalcLuftwechselKorrektur(*v, lu.Luftwechsel) * s * lu.Anteil * lu.Anzahl / nenner;
      });
    }
  }
  return HeizlastKennwert(v->GetQh() - L + K);
}

double CKalmHeizungStrang::CalcPufferspeicherVolumen(double A, int berechnungsTyp) {
  // An entered volume above 0 takes precedence over the one derived from the storage product and
  // the area.
  if (FilterSpeicher.Wert > 0.0) return FilterSpeicher.Wert;
  return CKalmSpeicher::CalcPufferVolumen(FindSpeicherProdukt(), A, berechnungsTyp);
}

void CKalmHeizungStrang::CheckErzeuger() {
  // Runs the generator check outside a calculation; its messages are the purpose and the result is
  // ignored.
  if (CKalmVariante* v = FindeVariante(this)) PruefeErzeuger(*v);
}

// ---- the calculation -------------------------------------------------------------------

int CKalmHeizungStrang::Calculate(bool full) {
  IncLogTiefe();
  WriteCalcLog(L"\n///////////////////////////////////////////////////////////////////");
  WriteCalcLog(L"Heizungsstrang: %s", Bezeichnung().GetString());
  int ergebnis = 1;
  CKalmVariante* v = nullptr;
  // A line that is not marked keeps its stored results and reports success.
  if (!IsBerechnungNoetig()) {
    ergebnis = 1;
  } else if ((v = FindeVariante(this)) == nullptr) {
    ergebnis = 0;
  } else if (!full) {
    // Only the shares; the line stays marked so that the next full run computes it.
    CalcDeckungsanteile(*v);
    ergebnis = 0;
  } else {
    // The mark is cleared before the outcome is known, and this method does not set it again when
    // a generator fails.
    ResetNeedToCalc();
    // Starting from an empty result means that a run which stops early leaves zeros instead of old
    // figures.
    Ergebnis = sHeizungStrangErgebnis{};
    for (int i = 0; i < 3; ++i) {
      ErzeugerWaerme[i].Waerme = 0.0;
      ErzeugerWaerme[i].Nutzung = 0;
      ErzeugerWaerme[i].Energietraeger = nullptr;
    }
    // The area of one line, without Anzahl, which CalcSummen multiplies in later. The negated
    // comparisons below also catch NaN.
    const double A = v->GetAN(false) * Anteil;
    if (!(A > 0.0) || !(Anzahl > 0)) {
      // Nothing to calculate: results stay 0 (the plausibility checks report the shares).
      WriteCalcLog(L"A(N,Strang) = %.5g, Anzahl = %d: keine Berechnung", A, Anzahl);
    } else {
      bool ok = PruefeErzeuger(*v);
      CalcBedarf(*v);
      // The call stands to the left of && so that the generators are calculated even if the check
      // before has already failed.
      ok = CalcErzeuger(*v) && ok;
      // CalcSummen needs the expenditure figures, auxiliary energies and primary factors set by
      // CalcErzeuger, and CalcCO2 needs the final energies set by CalcSummen. The order must
      // therefore stay.
      CalcSummen(*v);
      CalcCO2(*v);
      BildeErzeugerWaerme(*v);
      ergebnis = ok ? 1 : 0;
    }
  }
  DecLogTiefe();
  return ergebnis;
}

bool CKalmHeizungStrang::PruefeErzeuger(CKalmVariante& v) {
  bool ok = true;
  // A missing base generator makes the run fail, but the edition check below still takes place.
  if (GrundErzeuger.ErzeugerTyp == 0) {
    MeldeBerechnungWerte(v, enMeldeArt::Fehler, kSeiteAnlagentechnik, true,
                         " (%s) Kein Grunderzeuger vorhanden. (falsche Datenbasis ?)");
    ok = false;
  }
  PruefeErzeugerRegelwerk(v, kSeiteErzeugerPruefung, Bezeichnung(), GrundErzeuger);
  return ok;
}

void CKalmHeizungStrang::CalcGutschriften(CKalmVariante& v) {
  if (v.GetAnlagenVerfahren() == 3) {
    // With method 3 the credits are taken over as they are, without weighting by shares; a missing
    // line leaves its credit at 0.
    if (const CKalmTrinkwasserStrang* tw = v.GetDiagrammTrinkwasserStrang()) Ergebnis.qhTW = tw->Ergebnis.qhTW;
    if (const CKalmLueftungStrang* lu = v.GetDiagrammLueftungStrang()) Ergebnis.qhL = lu->Ergebnis.qhL;
    return;
  }
  Ergebnis.qhTW = SummeUeberBeziehungen<CKalmTrinkwasserStrang>(
      GetTwBeziehungen(true),
      [&](CKalmTrinkwasserStrang& tw, double s) { return s * tw.Ergebnis.qhTW * tw.Anteil * tw.Anzahl / Anteil; });
  // Refers the credit to the area of this line: 10 kWh/(m²a) from a ventilation line serving half
  // the building becomes 5 for a heating line serving all of it. Anteil and Anzahl must be above
  // 0, which Calculate tests before its work starts.
  Ergebnis.qhL = SummeUeberBeziehungen<CKalmLueftungStrang>(GetLuBeziehungen(), [&](CKalmLueftungStrang& lu, double s) {
    return s * lu.Ergebnis.qhL * lu.Anteil * lu.Anzahl / (Anzahl * Anteil);
  });
}

void CKalmHeizungStrang::CalcUebergabe(CKalmVariante& v) {
  const CWaermeuebergabeSystem* R = GetUebergabeSystem();
  Ergebnis.qce = 0.0;
  if (R != nullptr) {
    // Age, both temperatures and the surface must all match. The surface is compared as text, so a
    // changed catalogue name would switch the surcharge off.
    const bool zuschlag = v.IsAnlageVor1995() && VorlaufTemperatur >= 90.0 && RuecklaufTemperatur >= 70.0 &&
                          R->Flaeche == L"Freie Heizflächen";
    Ergebnis.qce = R->qce + OldTransferSurcharge(zuschlag);
  }
  Ergebnis.qceHE = ZusatzVentilatoren != 0 ? 0.5 : 0.0;
}

void CKalmHeizungStrang::CalcPufferspeicher(CKalmVariante& v) {
  IncLogTiefe();
  WriteCalcLog(L"Berechnung Heizungs-Pufferspeicher");
  // Zeroed first because three of the four branches below leave the values untouched.
  Ergebnis.qs = Ergebnis.qsHE = 0.0;
  CKalmSpeicher* speicher = IsZentral() ? FindSpeicherProdukt() : nullptr;
  if (!IsZentral()) {
    WriteCalcLog(L"Speicher ist nicht sinnvoll.");
  } else if (speicher == nullptr) {
    WriteCalcLog(L"Kein Speicher alloziert");
  } else if (speicher->Id <= 0) {
    WriteCalcLog(L"Kein Speicher vorhanden");
  } else {
    WriteCalcLog(L"Speicher vorhanden");
    // Unlike the generator area in CalcErzeuger, this one includes Anzahl, so it covers the
    // identical lines together. CalcVerteilung does the same.
    const double A = v.GetAN(false) * Anteil * Anzahl;
    const CWaermeuebergabeSystem* R = GetUebergabeSystem();
    Ergebnis.qs = CKalmSpeicher::CalcQHS(speicher, v, A, SpeicherAufstellung, VorlaufTemperatur, RuecklaufTemperatur,
                                         R != nullptr ? R->Art : 0, *this);
    Ergebnis.qsHE = CKalmSpeicher::CalcQHSHE(speicher, v, A);
  }
  WriteCalcLog(L"q(S) = %.5g", Ergebnis.qs);
  WriteCalcLog(L"q(S,HE) = %.5g", Ergebnis.qsHE);
  DecLogTiefe();
}

void CKalmHeizungStrang::CalcVerteilung(CKalmVariante& v) {
  const CWaermeuebergabeSystem* R = GetUebergabeSystem();
  Ergebnis.qd = Ergebnis.qdHE = 0.0;
  if (R == nullptr) return;
  const double A = v.GetAN(false) * Anteil * Anzahl;
  Ergebnis.qd =
      CalcVerteilverlust(v, *R, VerteilungHorizontal, VerteilungVertikal, VorlaufTemperatur, RuecklaufTemperatur, A);
  Ergebnis.qdHE = CalcVerteilHilfsenergie(v, *R, PumpenRegelung, VorlaufTemperatur, RuecklaufTemperatur, A);
}

void CKalmHeizungStrang::CalcDeckungsanteile(CKalmVariante& v) {
  // Shares entered by the user stay untouched; the rules below would overwrite them.
  if (DeckungsModus == kDeckungBenutzer) return;
  const int g = GrundErzeuger.ErzeugerTyp;
  const int p = SpitzenErzeuger.ErzeugerTyp;
  const bool solar = SolarUnterstuetzung != 0;
  using T = enRechenTyp;
  const bool kessel =
      IstIn(g, {T::Konstanttemperaturkessel, T::Brennwertkessel, T::Niedertemperaturkessel,
                T::NiedertemperaturKombikessel, T::BrennwertKombikessel, T::FernwaermeHeizwerk, T::FernwaermeKwk,
                T::ElektroHeizstab, T::GasSpeicherwasserheizer, T::ElektroSpeicherwasserheizer, T::ElektroDirektheizung,
                T::ElektroSpeicherheizung, T::BrennwertkesselVerbessert, T::BrennwertKombikesselVerbessert, T::Biomasse,
                T::ElektroDurchlauferhitzer, T::Brennstoffzelle, T::KwkImGebaeude});
  const bool wp = IstIn(g, {T::WpSoleWasser, T::WpWasserWasser, T::WpLuftWasser, T::WpAbluftWasser, T::TwWpAbluftZuluft,
                            T::TwWpAbluftZuluftWrg, T::TwWpKellerluft});
  const bool spitzeVoll =
      IstIn(p, {T::Konstanttemperaturkessel, T::Brennwertkessel, T::Niedertemperaturkessel,
                T::NiedertemperaturKombikessel, T::BrennwertKombikessel, T::WpSoleWasser, T::WpWasserWasser,
                T::WpLuftWasser, T::WpAbluftWasser, T::TwWpAbluftZuluft, T::TwWpAbluftZuluftWrg, T::TwWpKellerluft,
                T::FernwaermeHeizwerk, T::FernwaermeKwk, T::GasSpeicherwasserheizer, T::BrennwertkesselVerbessert,
                T::BrennwertKombikesselVerbessert, T::Brennstoffzelle, T::KwkImGebaeude});
  const bool spitzeElektro = IstIn(p, {T::ElektroHeizstab, T::ElektroSpeicherwasserheizer, T::ElektroDirektheizung,
                                       T::ElektroSpeicherheizung, T::ElektroDurchlauferhitzer});
  // In each of the following cases the three shares add up to 1. The order matters: general rules
  // first, then the exhaust-air special case, then the fallback for combinations not covered.
  GrundAnteil = SpitzenAnteil = SolarAnteil = 0.0;
  // A boiler, or a heat pump without a peak generator, covers everything but the solar part. A
  // peak generator entered beside a boiler gets a share of 0.
  if (kessel || (wp && p == 0)) {
    GrundAnteil = solar ? 0.9 : 1.0;
    SolarAnteil = solar ? 0.1 : 0.0;
  } else if (wp && spitzeVoll) {
    // Solar takes 10 % first, and the remaining 90 % is split 80 to 20: 0.9 × 0.8 = 0.72.
    GrundAnteil = solar ? 0.72 : 0.8;
    SpitzenAnteil = solar ? 0.18 : 0.2;
    SolarAnteil = solar ? 0.1 : 0.0;
  } else if (wp && spitzeElektro) {
    // With an electric peak the 5 % stays fixed, and solar reduces only the base share.
    GrundAnteil = solar ? 0.85 : 0.95;
    SpitzenAnteil = 0.05;
    SolarAnteil = solar ? 0.1 : 0.0;
  }
  // Replaces the fixed 0.95 and 0.05 by a table value. An instantaneous electric heater as peak is
  // not in this list and keeps the fixed shares.
  if (g == Bit(T::WpAbluftWasser) && !solar &&
      IstIn(p,
            {T::ElektroDirektheizung, T::ElektroHeizstab, T::ElektroSpeicherwasserheizer, T::ElektroSpeicherheizung})) {
    const double n = v.GetAnlagenLuftwechsel();
    const double q = v.GetQh() + CKalmLueftungStrang::CalcLuftwechselKorrektur(v, n);
    // Stays at 1.0 when the corrected demand is not above 0, a range in which WpAnteilKennzahl
    // must not be called.
    double grund = 1.0;
    if (q > 0.0) g_DinTable1dA.Lookup(WpAnteilKennzahl(n, q), &grund);
    GrundAnteil = grund;
    SpitzenAnteil = 1.0 - grund;
  }
  // Reached when no rule matched, for example a heat pump with a biomass peak, or when the table
  // returned 0.
  if (std::fabs(GrundAnteil) <= kEps) {
    GrundAnteil = solar ? 0.72 : 0.8;
    SpitzenAnteil = solar ? 0.18 : 0.2;
    SolarAnteil = solar ? 0.1 : 0.0;
  }
}

bool CKalmHeizungStrang::CalcErzeuger(CKalmVariante& v) {
  IncLogTiefe();
  WriteCalcLog(L"\n\nBerechnung Heizungserzeuger.");
  const CWaermeuebergabeSystem* R = GetUebergabeSystem();
  const int k = R != nullptr ? R->Art : 0;
  const double A = v.GetAN(false) * Anteil;
  // Starting with the error set skips both the expenditure figure and the auxiliary energy of a
  // missing base generator.
  bool fehler1 = GrundErzeuger.ErzeugerTyp == 0;  // reported by the generator check
  bool fehler2 = false;
  WriteCalcLog(L"\n\nAufwandszahl Heizung-Grunderzeuger");
  if (!fehler1) {
    Ergebnis.eg[0] = CalcAufwandszahlHeizung(GrundErzeuger, v, *this, A, GrundAnteil, GrundErzeugerAusserhalb,
                                             GrundEnergietraeger, VorlaufTemperatur, RuecklaufTemperatur, k, &fehler1);
  }
  WriteCalcLog(L"\n\nAufwandszahl Heizung-Spitzenerzeuger");
  Ergebnis.eg[1] = CalcAufwandszahlHeizung(SpitzenErzeuger, v, *this, A, SpitzenAnteil, SpitzenErzeugerAusserhalb,
                                           SpitzenEnergietraeger, VorlaufTemperatur, RuecklaufTemperatur, k, &fehler2);
  // The third slot belongs to solar heat: its zero expenditure figure and factor make CalcSummen
  // count no final or primary energy for it.
  Ergebnis.eg[2] = 0.0;
  WriteCalcLog(L"\n\nHilfsenergie Heizung-Grunderzeuger");
  Ergebnis.qgHE[0] = fehler1 ? 0.0 : CKalmErzeuger::CalcQgHE(GrundErzeuger, v, *this, A);
  WriteCalcLog(L"\n\nHilfsenergie Heizung-Spitzenerzeuger");
  // An Id of 0 means that there is no peak generator, hence no auxiliary energy.
  Ergebnis.qgHE[1] = fehler2 || SpitzenErzeuger.Id == 0 ? 0.0 : CKalmErzeuger::CalcQgHE(SpitzenErzeuger, v, *this, A);
  Ergebnis.qgHE[2] = 0.0;
  Ergebnis.fp[0] = v.GetPrimaerenergiefaktor(GrundEnergietraeger);
  Ergebnis.fp[1] = v.GetPrimaerenergiefaktor(SpitzenEnergietraeger);
  Ergebnis.fp[2] = 0.0;
  // A bit test, as opposed to the comparisons of generator kinds. For these carriers the general
  // factor set above can be replaced by the table value, which depends on the circulation of a
  // hot-water line. Without such a line the general factor stays.
  if ((GrundEnergietraeger & kTraegerKwkFossil) != 0) {
    CKalmTrinkwasserStrang* tw = nullptr;
    if (v.GetAnlagenVerfahren() == 3) {
      tw = v.GetDiagrammTrinkwasserStrang();
    } else {
      for (int i = 0; i < v.GetTrinkwasserStrangAnzahl(); ++i) {
        CKalmTrinkwasserStrang* t = v.GetTrinkwasserStrang(i);
        // No break: if several hot-water lines are linked, the last one decides.
        if (t != nullptr && t->GetHeizungStrang() == this) tw = t;
      }
    }
    if (tw != nullptr) {
      bool gehalten = false;
      // The flow temperature is rounded to whole degrees first: 35.4 °C still counts as a 35 °C
      // system, 35.5 °C does not.
      CalcKwkPrimaerenergiefaktor(Ergebnis.fp[0], v.GetQh(), A, std::floor(VorlaufTemperatur + 0.5) <= 35.0,
                                  tw->Zirkulation != 0, GrundErzeuger.Id, &gehalten);
      if (gehalten)
        WriteCalcLog(L"f(p) der KWK-Tabelle am Tabellenrand: A(N,Strang) = %.5g, q(h) = %.5g", A, v.GetQh());
    }
  }
  WriteCalcLog(L"\n\nPrimärenergiefaktor Heizung-Grunderzeuger: %.5g", Ergebnis.fp[0]);
  WriteCalcLog(L"\n\nPrimärenergiefaktor Heizung-Spitzenerzeuger: %.5g", Ergebnis.fp[1]);
  DecLogTiefe();
  return !fehler1 && !fehler2;
}

void CKalmHeizungStrang::CalcSummen(CKalmVariante& v) {
  sHeizungStrangErgebnis& r = Ergebnis;
  const double alpha[3] = {GrundAnteil, SpitzenAnteil, SolarAnteil};
  r.qEGesamt = r.qPGesamt = 0.0;
  // Transfer, distribution and storage electricity counts in full; only the part of the generators
  // is weighted by their shares in the loop.
  r.qHEGesamt = r.qceHE + r.qdHE + r.qsHE;
  for (int i = 0; i < 3; ++i) {
    // Example with q_H = 80, share 0.8, expenditure figure 1.1 and primary factor 1.1: 70.4 final
    // and 77.4 kWh/(m²a) primary energy.
    r.qE[i] = alpha[i] * r.qH * r.eg[i];
    r.qP[i] = r.qE[i] * r.fp[i];
    r.qHE[i] = alpha[i] * r.qgHE[i];
    r.qEGesamt += r.qE[i];
    r.qPGesamt += r.qP[i];
    r.qHEGesamt += r.qHE[i];
  }
  // Auxiliary energy is valued as electricity and kept out of qPGesamt; the two are only joined in
  // QP.
  r.qPHE = v.GetPrimaerenergiefaktor(kTraegerStrom) * r.qHEGesamt;
  const double A = v.GetAN(false) * Anteil;
  // From per m² to kWh/a for the identical lines together: 100 m² × 70.4 × 2 = 14080.
  r.QE = A * r.qEGesamt * Anzahl;
  r.QHE = r.qHEGesamt * A * Anzahl;
  r.QP = (r.qPHE + r.qPGesamt) * A * Anzahl;
}

void CKalmHeizungStrang::CalcCO2(CKalmVariante& v) {
  auto faktor = [&](int traeger) {
    const CBrennstoff* b = v.GetEnergietraeger(traeger);
    // A carrier that the variant does not list counts with 0 emissions; the log line is the only
    // trace of it.
    if (b == nullptr) {
      WriteCalcLog(L"Kein Energieträger %d in der Brennstoffauswahl: CO2 = 0", traeger);
      return 0.0;
    }
    return b->CO2 * 0.001;
  };
  sHeizungStrangErgebnis& r = Ergebnis;
  const double cStrom = faktor(kTraegerStrom);
  const double cGrund = faktor(GrundEnergietraeger);
  const double cSpitze = faktor(SpitzenEnergietraeger);
  // Multiplying by Anteil refers the emissions to the area of the whole variant instead of that of
  // the line.
  r.CO2Hilf = r.qHEGesamt * cStrom * Anteil;
  r.CO2Grund = r.qE[0] * cGrund * Anteil;
  r.CO2Spitze = r.qE[1] * cSpitze * Anteil;
  r.CO2Solar = 0.0;
  r.CO2Gesamt = r.CO2Grund + r.CO2Hilf + r.CO2Spitze;
  // The results are stored by now; the rest only formats text, which is skipped while no log is
  // open.
  if (!IsCalcLogOffen()) return;
  WriteCalcLog(L"\n///////////////////Heizungsstrang CO2-Emissionen///////////////////////////");
  WriteCalcLog(L"%s/ %s", v.Bezeichnung().GetString(), Bezeichnung().GetString());
  WriteCalcLog(L"");
  WriteCalcLog(
      L"CO2_HE = qeHE * (An(strang)/An) * CO2b = %.2f kWh/(m²(Strang)a) * %.2f (m²(Strang)/m²) * %.2f "
      L"kg/(m²a) = %.2f kg/(m²a)",
      r.qHEGesamt, Anteil, cStrom, r.CO2Hilf);
  WriteCalcLog(
      L"CO2_H1 = qeH1 * (An(strang)/An) * CO2b = %.2f kWh/(m²(Strang)a) * %.2f (m²(Strang)/m²) * %.2f "
      L"kg/(m²a) = %.2f kg/(m²a)",
      r.qE[0], Anteil, cGrund, r.CO2Grund);
  WriteCalcLog(
      L"CO2_H2 = qeH2 * (An(strang)/An) * CO2b = %.2f kWh/(m²(Strang)a) * %.2f (m²(Strang)/m²) * %.2f "
      L"kg/(m²a) = %.2f kg/(m²a)",
      r.qE[1], Anteil, cSpitze, r.CO2Spitze);
  WriteCalcLog(L"CO2_HZ = %.2f kg/(m²a)", r.CO2Gesamt);
}

void CKalmHeizungStrang::BildeErzeugerWaerme(CKalmVariante& v) {
  const double A = v.GetAN(false) * Anteil;
  const double qH = Ergebnis.qH;
  auto setze = [&](sErzeugerWaerme& w, double alpha, CKalmErzeuger& gen, int traeger) {
    // Heat delivered by this generator in kWh/a, before its losses: 100 m² × 80 × 0.8 = 6400.
    // Anzahl is not included.
    w.Waerme = A * qH * alpha;
    w.BerechnungsTyp = gen.BerechnungsTyp;
    // Set even when the share is 0. Calculate clears it beforehand, so 1 shows that the record was
    // filled by a completed run.
    w.Nutzung = 1;
    w.Energietraeger = v.GetEnergietraeger(traeger);
    w.ErzeugerTyp = gen.ErzeugerTyp;
  };
  setze(ErzeugerWaerme[0], GrundAnteil, GrundErzeuger, GrundEnergietraeger);
  setze(ErzeugerWaerme[1], SpitzenAnteil, SpitzenErzeuger, SpitzenEnergietraeger);
  // Solar heat has neither a generator product nor an energy carrier, so its record is written
  // directly instead of through setze.
  ErzeugerWaerme[2].Waerme = A * qH * SolarAnteil;
  ErzeugerWaerme[2].BerechnungsTyp = static_cast<int>(enBerechnungsTyp::Solar);
  ErzeugerWaerme[2].Nutzung = 1;
  ErzeugerWaerme[2].Energietraeger = nullptr;
}
