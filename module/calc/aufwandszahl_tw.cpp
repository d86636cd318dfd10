// e(TW,g) of one generator of a hot-water line, by the generator's calculation type.
#include "calc/aufwandszahl_tw.h"

#include <cmath>

#include "calc/anlagenkennwerte.h"
#include "calc/aufwandszahl_heizung.h"
#include "calc/erzeuger_korrektur.h"
#include "calc/erzeuger_temperatur.h"
#include "calc/rechenprotokoll.h"
#include "calc/rechentyp.h"
#include "calc/strang_beziehungen.h"
#include "calc/strang_heizung.h"
#include "calc/strang_trinkwasser.h"
#include "calc/trinkwasser_detail.h"
#include "calc/uebergabesystem.h"
#include "frame/calclog.h"
#include "frame/variante.h"
#include "model/erzeuger.h"

using namespace kalm::calc;
using kalm::calc::enMeldeArt;
using kalm::calc::MeldeBerechnungWerte;

namespace {

// A share at or below this counts as none: CalcAufwandszahlTW then raises no error for a generator
// without a figure.
constexpr double kEps = 1e-10;
// DIN V 4701-10:2003-08, 5.1.4.4: the operating spread of hot-water heat pumps at 55/45 °C [K].
constexpr double kSpreizungTW = 10.0;
// DIN V 4701-10:2003-08, Tabelle 5.3-8: F(Δθ) at the test spread 7 K (Tabelle 5.3-12) and
// that operating spread, the standard value of a brine/water hot-water heat pump [-].
constexpr double kFDeltaThetaSoleTW = 1.031;
// DIN V 4701-10:2003-08, 5.1.4.4: the mean temperature of hot-water heat pumps [°C].
constexpr double kThetaWaermepumpeTW = 50.0;

// Holds the inputs and state of one CalcAufwandszahlTW call. Each method returns e(TW,g) and
// reports a missing figure through berechenbar, because a returned 0 can also be a valid result.
// The references reach the caller's objects, so values set on gen remain there after the
// calculation.
struct Rechnung : StandardwertWahl {
  CKalmErzeuger& gen;
  CKalmVariante& var;
  CKalmTrinkwasserStrang& strang;
  double A;
  double anteil;
  // Nonzero makes Kessel take the heating days out of the standby loss charged to hot water.
  int kombiniert;
  bool hersteller;               // a manufacturer's product: defaults are reported
  // The methods only ever clear this flag. CalcAufwandszahlTW turns it into an error when the
  // generator has a share.
  bool berechenbar = true;       // false: the type has no figure for this generator

  bool Vor1995() { return var.IsAnlageVor1995(); }

  double Tabelle();
  double Kessel(bool vor1995Typ);
  double Biomasse();
  double Waermepumpe(enBerechnungsTyp typ);
  double Abluftwaermepumpe(bool mitWrg);
  double Gasspeicher();
};

// Tries three sources in order: the product's curve at area A, then for an installation before
// 1995 the age-based figures of district heat and electric heaters, and last the product's fixed
// eTWg. Other generator types in an old installation also end at eTWg.
double Rechnung::Tabelle() {
  WriteCalcLog(L"Berechnungstyp: Tabellenverfahren (interpolierter e(TW,g)");
  double e = 0.0;
  if (KurveGehalten(gen.eTWgAn, A, e)) return e;
  const int typ = gen.ErzeugerTyp;
  if (Vor1995()) {
    if (typ == RechenTypBit(enRechenTyp::FernwaermeHeizwerk) || typ == RechenTypBit(enRechenTyp::FernwaermeKwk)) {
      return OldDistrictHeatWaterExpenditure();
    }
    if (typ == RechenTypBit(enRechenTyp::ElektroDurchlauferhitzer) ||
        typ == RechenTypBit(enRechenTyp::ElektroSpeicherwasserheizer)) {
      // The year is held at 1994, so a later year such as 1998 is looked up as 1994.
      return OldElectricWaterHeaterExpenditure(std::min(var.GetBaujahrAnlage(), 1994));
    }
  }
  return gen.eTWg;
}

// Forms the boiler figure from full-load efficiency, standby loss and hot-water load ratio Φ(TW).
// vor1995Typ selects the catalogue boilers with an age curve. Other boilers use standard values by
// kind, or age curves when the installation itself is before 1995. Reads the line's loss results,
// which must be calculated beforehand.
double Rechnung::Kessel(bool vor1995Typ) {
  WriteCalcLog(L"%s", vor1995Typ ? L"Berechnungstyp: Kessel nach 4701-12" : L"Berechnungstyp: Öl/Gas - Kessel");
  const double q_tw = var.GetQtwSpezifisch();
  // With 0 days the factor (1 - t(HP)/t(TW)) is 1 and hot water bears the standby loss of the
  // whole period. For a combined boiler with heating days equal to half of t(TW), it bears only
  // half.
  const double t_HP = kombiniert != 0 ? var.GetHeiztage() : 0.0;
  const int typ = gen.ErzeugerTyp;
  const bool kombi = typ == RechenTypBit(enRechenTyp::NiedertemperaturKombikessel) ||
                     typ == RechenTypBit(enRechenTyp::BrennwertKombikessel);
  // GetRechenQN still returns the building load that CalcAufwandszahlTW stored, so this call must
  // come before the SetRechenQN below replaces it with the design output.
  const double Q_N = AuslegungsleistungTWKessel(gen.NennleistungTW, gen.Nennleistung, kombi, Vor1995(),
                                                gen.GetRechenQN(), CalcHeizleistung(A));
  gen.SetRechenQN(Q_N);
  const int jahr = var.GetBaujahrAnlage();

  double eta100 = 0.0;
  double qB70 = 0.0;
  if (vor1995Typ) {
    const int kurve = KesselVor1995Kurve(gen.Id);
    // Product values are percentages and the formulas need fractions: 92 becomes 0.92. The age
    // curve's value is used undivided. KesselVor1995Wert, which can report findings, is called
    // only when the product value is missing.
    auto vorgabe = [&](double produkt, const char* istVor1995, const char* keinVor1995, double (*f)(int, int, double)) {
      if (IstPositivAngegeben(produkt)) return produkt / 100.0;
      return KesselVor1995Wert(var, kurve, jahr, Q_N, istVor1995, keinVor1995, f);
    };
    eta100 = vorgabe(gen.Eta100, " (%s) Wirkungsgradberechnung: Der TW-Wärmeerzeuger ist ein Kesseltyp vor 1995.",
                     " (%s) Wirkungsgradberechnung: Der TW-Wärmeerzeuger ist kein Kesseltyp vor 1995",
                     HotWaterEfficiencyByAge);
    qB70 = vorgabe(gen.qB70, " (%s) Bereitschaftsverlustberechnung: Der TW-Wärmeerzeuger ist ein Kesseltyp vor 1995.",
                   " (%s) Bereitschaftsverlustberechnung: Der TW-Wärmeerzeuger ist kein Kesseltyp vor 1995",
                   StandbyLossByAge);
  } else {
    // Null for a boiler kind without an entry. The age-curve defaults below then become 0, so the
    // null tests must stay in front of v->KurveVor1995.
    const sKesselTWVorgabe* v = FindKesselTWVorgabe(typ);
    if (Vor1995()) {
      eta100 = Wert(gen.Eta100, v != nullptr ? HotWaterEfficiencyByAge(jahr, v->KurveVor1995, Q_N) : 0.0, 100.0);
      qB70 = Wert(gen.qB70, v != nullptr ? StandbyLossByAge(jahr, v->KurveVor1995, Q_N) : 0.0, 100.0);
    } else {
      eta100 = Wert(gen.Eta100, Eta100StandardTW(v, Q_N), 100.0);
      qB70 = Wert(gen.qB70, qB70StandardTW(v, Q_N, gen.MitKleinspeicher != 0), 100.0);
    }
    // A boiler kind without standard values has no figure.
    if (eta100 <= 0.0) berechenbar = false;
  }

  const sTrinkwasserStrangErgebnis& r = strang.Ergebnis;
  // Demand and losses are per m², hence the factor A; the share leaves this generator's part. With
  // 12.5 + 1 + 4 + 2.5 = 20, an area of 150 and a share of 0.5, Q(TW) is 1500.
  const double Q_TW = (q_tw + r.qTWce + r.qTWd + r.qTWs) * A * anteil;
  const double Phi = LastverhaeltnisTW(Q_TW, Q_N);
  gen.SetRechenPhiTW(Phi);
  WriteCalcLog(L"Φ(TW) = Q(TW) / (Q(N) * t(TW) * 24)");
  WriteCalcLog(L"Φ(TW) = %.5g / %.5g * %.5g * 24)", Q_TW, Q_N, kTageTW);
  WriteCalcLog(L"Φ(TW) = %.5g", Phi);
  const double thetaKm = KesseltemperaturTW(typ, A);
  // Uses the same correction as the heating side: a loss of 0.02 at 70 °C becomes 0.02 * (50 - 20)
  // / 50 = 0.012 at a boiler temperature of 50 °C.
  const double qBt = BereitschaftsverlustBeiTemperatur(qB70, thetaKm);
  WriteCalcLog(L"q(B,θ) = q(B,70) * (θ(K,m) - 20) / (70 - 20)");
  WriteCalcLog(L"q(B,θ) = %.5g * (%.5g - 20) / (70 - 20)", qB70, thetaKm);
  WriteCalcLog(L"q(B,θ) = %.5g", qBt);
  double e = 0.0;
  // The formula divides by Φ(TW). A zero share or area gives zero load, so that case is reported
  // and e stays 0.
  if (Phi > 0.0) {
    e = AufwandszahlTWKessel(Phi, t_HP, qBt, eta100);
  } else {
    MeldeBerechnungWerte(var, enMeldeArt::Fehler, kSeiteAnlagentechnik, true,
                " (%s) Aufwandszahlberechnung: Der TW-Wärmeerzeuger darf nicht mit 0%% Anteil angesetzt werden");
  }
  WriteCalcLog(L"e(TW,g) = (1 + (1/Φ(TW)-1) * (1-t(HP)/t(TW)) * q(B,θ) ) / η(100)");
  WriteCalcLog(L"e(TW,g) = (1 + (1/%.5g-1) * (1-%.5g/%.5g) * %.5g ) / %.5g", Phi, t_HP, kTageTW, qBt, eta100);
  return e;
}

// Combines two figures of the same generator: e_H from the heating calculation of the connected
// heating line, and e_bio for hot water alone in summer. The heating line's demand must be current
// before either is formed, so this method recalculates it first.
double Rechnung::Biomasse() {
  // The finding does not end the calculation; the figure is still formed below.
  if (Vor1995()) {
    MeldeBerechnungWerte(var, enMeldeArt::Fehler, kSeiteAnlagentechnik, true,
                " (%s) Wirkungsgradberechnung: Der TW-Wärmeerzeuger ist kein Kesseltyp vor 1995");
  }
  const double t = var.GetHeiztage();
  CKalmHeizungStrang* H = strang.GetHeizungStrang();
  // Without a heating line there is no e(H,g) to build on. The result is 0, and CalcAufwandszahlTW
  // leaves out its closing log line.
  if (H == nullptr) return 0.0;
  // H's e(H,g) and x2 read the results of the hot-water lines it heats or credits and its
  // own demand: those demand parts first, so that a first run gives what a second one gives.
  if (CStrangVariante* sv = StrangVariante(&var)) {
    const CStrangBeziehungen& liste = H->GetTwBeziehungen(true);
    // A hot-water line counts if H is its own heating line or if H's relation list holds its pin.
    // The null test comes first because the diagram line is passed in unchecked.
    auto bedient = [&](CKalmTrinkwasserStrang* tw) {
      if (tw == nullptr) return false;
      if (tw->GetHeizungStrang() == H) return true;
      for (int i = 0; i < liste.GetCount(); ++i) {
        if (static_cast<int>(liste.GetNummer(i)) == tw->GetPin()) return true;
      }
      return false;
    };
    // Method 3 works with the single diagram line; the other methods go through the variant's list
    // of lines.
    if (sv->GetAnlagenVerfahren() == 3) {
      if (bedient(sv->GetDiagrammTrinkwasserStrang())) sv->GetDiagrammTrinkwasserStrang()->CalcBedarf(var);
    } else {
      for (int i = 0; i < sv->GetTrinkwasserStrangAnzahl(); ++i) {
        CKalmTrinkwasserStrang* tw = sv->GetTrinkwasserStrang(i);
        if (bedient(tw)) tw->CalcBedarf(var);
      }
    }
  }
  // Kept outside the block above so that H's demand is calculated even when StrangVariante gives
  // null; x2 and e_H below depend on it.
  H->CalcBedarf(var);

  double e_bio = 0.0;
  // A line that runs only in the heating period needs no summer figure; e_bio stays 0 and is not
  // used.
  if (strang.NurHeizperiode == 0) {
    const int K = strang.GetGrundEnergietraeger();
    const sBiomasseStandard standard = BiomasseStandardwerte(K, gen.GetMitDirekterWaermeabgabe() != 0);
    // The biomass values compare with -1 exactly, as for heating; 0 or less is not given.
    auto wert = [&](double produkt, double standard) {
      if (produkt != -1.0 && produkt > 0.0) return produkt;
      // Records that a default was used, so that CalcAufwandszahlTW can report it for a
      // manufacturer's product.
      standardVerwendet = true;
      return standard;
    };
    // P must precede g and j must precede k, since the defaults of g and k scale with the value
    // actually chosen. A heating load of 13 gives a default P of 10, and g then defaults to 10 *
    // gJeP.
    const double P = wert(gen.Nennleistung, CalcHeizleistung(A) - 3.0);
    const double g = wert(gen.GetBiomasseG(), standard.gJeP * P);
    const double a = wert(gen.GetBiomasseA(), standard.a);
    const double j = wert(gen.GetBiomasseJ(), standard.j);
    const double k = wert(gen.GetBiomasseK(), standard.kJeJ * j);
    // Valid only after the CalcBedarf calls above.
    const double x2 = H->GetTwWaermeMenge();
    gen.SetRechenX2(x2);
    double i = 0.0;
    if (x2 <= 0.0) {
      // No hot water reaches this generator: the load of the boilers' zero share.
      MeldeBerechnungWerte(var, enMeldeArt::Fehler, kSeiteAnlagentechnik, true,
                  " (%s) Aufwandszahlberechnung: Der TW-Wärmeerzeuger darf nicht mit 0%% Anteil angesetzt werden");
      gen.SetRechenfQTW(0.0);
      return 0.0;
    }
    if (!AufwandszahlBiomasseSommer(g, x2, j, k, a, i, e_bio)) berechenbar = false;
  }

  // The heating figure needs the heating line's area, not the hot-water area A: 300 m² with a
  // share of 0.5 and 2 lines gives 300 m².
  const double A_H = var.GetAN(false) * H->Anteil * H->Anzahl;
  const CWaermeuebergabeSystem* R = H->GetUebergabeSystem();
  const int systemArt = R != nullptr ? R->Art : 0;
  bool fehlerH = false;
  // Calculates with gen but with the base generator's share, placement and carrier from H. The
  // call leaves its own Q(N), Φ(H) and biomass values in gen, replacing the Q(N) set by
  // CalcAufwandszahlTW. A failure returns 0, which would pass as a real figure in the mix below,
  // so fehlerH is carried into berechenbar.
  const double e_H = CalcAufwandszahlHeizung(gen, var, *H, A_H, H->GrundAnteil, H->GrundErzeugerAusserhalb,
                                             H->GrundEnergietraeger, H->VorlaufTemperatur, H->RuecklaufTemperatur,
                                             systemArt, &fehlerH);
  if (fehlerH) berechenbar = false;
  if (strang.NurHeizperiode != 0) {
    gen.SetRechenfQTW(0.0);
    return e_H;
  }
  const double f = AnteilSommerbetriebTW(t, strang.SolarAnteil);
  gen.SetRechenfQTW(f);
  // f is the summer share. With f = 0.4, e_H = 1.5 and e_bio = 2.0 the result is 0.6 * 1.5 + 0.4 *
  // 2.0 = 1.7.
  return (1.0 - f) * e_H + f * e_bio;
}

// Builds the seasonal performance factor β(WP) from the test COPs and temperature corrections,
// then converts it to e(TW,g). Air/water weights three test points; brine/water and water/water
// use one COP and a separate factor F(θ) for the mean temperature.
double Rechnung::Waermepumpe(enBerechnungsTyp typ) {
  const int jahr = std::min(var.GetBaujahrAnlage(), 1994);
  double beta = 0.0;
  if (typ == enBerechnungsTyp::WpLuftWasser) {
    WriteCalcLog(L"Berechnungstyp: Heizungswärmepumpe Luft/Wasser.");
    double eps[3] = {2.6, 3.1, 4.0};
    // Epsilon1 decides for all three test points: once it is given, Epsilon2 and Epsilon3 are
    // taken without a check of their own.
    if (IstPositivAngegeben(gen.Epsilon1)) {
      eps[0] = gen.Epsilon1;
      eps[1] = gen.Epsilon2;
      eps[2] = gen.Epsilon3;
    } else {
      standardVerwendet = true;
      // Before 1995 a single age-based COP stands for all three test points.
      if (Vor1995()) eps[0] = eps[1] = eps[2] = OldAirHeatPumpCop();
    }
    const double F_dt = CalcFDeltaTheta(gen, var, kSpreizungTW);
    beta = ArbeitszahlLuftWasserTW(eps[0], eps[1], eps[2], F_dt);
    WriteCalcLog(L"β(WP) = (ε(-7/35) * F(-7°C) + ε(2/35) * F(2°C) + ε(10/35) * F(10°C)) * F(ΔT)");
    WriteCalcLog(L"β(WP) = (%.5g * %.5g + %.5g * %.5g + %.5g * %.5g) * %.5g = %.5g", eps[0], kGewichtLuftWasserTW[0],
                 eps[1], kGewichtLuftWasserTW[1], eps[2], kGewichtLuftWasserTW[2], F_dt, beta);
  } else {
    const bool sole = typ == enBerechnungsTyp::WpSoleWasser;
    WriteCalcLog(L"%s", sole ? L"Berechnungstyp: Heizungswärmepumpe Sole/Wasser."
                      : L"Berechnungstyp: Heizungswärmepumpe Wasser/Wasser.");
    const double eps = Wert(gen.Epsilon1, Vor1995() ? OldWaterHeatPumpCop(jahr) : (sole ? 4.0 : 4.9));
    double F_dt = 0.0;
    if (sole) {
      // The product's value or the standard one, without the table lines of the heating side.
      const bool hersteller = IstAngegeben(gen.GetFDeltaThetaHersteller());
      WriteCalcLog(L"%s", hersteller ? L"F(Δθ) -> aus Herstellerangabe"
                                     : L"F(Δθ) -> Standardwert bei TW: Prüfspreizung = 7K (Tabelle 5.3-12), "
                                       L"Betriebsspreizung = 10K (55/45°C)");
      F_dt = hersteller ? gen.GetFDeltaThetaHersteller() : kFDeltaThetaSoleTW;
      WriteCalcLog(L"F(Δθ) = %.5g", F_dt);
    } else {
      F_dt = CalcFDeltaTheta(gen, var, kSpreizungTW);
    }
    const double F_t = CalcFTheta(gen, kThetaWaermepumpeTW);
    // A brine heat pump on defaults with F(θ) = 1 reaches 4.0 * 1.031 = 4.124, an expenditure of
    // about 0.242.
    beta = F_t * eps * F_dt;
    if (sole) {
      WriteCalcLog(L"F(θ) = %.5g               Tabelle 5.3.7 (Standardwert bei TW: 55°/45°C)", F_t);
      WriteCalcLog(L"β(WP) = ε(0/35) * F(θ) * F(Δθ)");
    } else {
      WriteCalcLog(L"β(WP) = ε(10/35) * F(T) * F(ΔT)");
    }
    WriteCalcLog(L"β(WP) = %.5g * %.5g * %.5g = %.5g", eps, F_t, F_dt, beta);
  }
  WriteCalcLog(L"e(TWg) = 1/β(WP)");
  // No reciprocal can be formed from 0 or less, so the flag marks the failure whatever the
  // conversion below returns.
  if (beta <= 0.0) berechenbar = false;
  return AufwandszahlWaermepumpeTW(beta);
}

// Multiplies the COP by a spread factor F(1) and a heat-recovery factor F(2). Without recovery,
// F(2) stays 1.
double Rechnung::Abluftwaermepumpe(bool mitWrg) {
  const double t_HP = var.GetHeiztage();
  const double theta_um = MittlereAussentemperatur(var.GetGradtagzahl(), t_HP);
  WriteCalcLog(L"Berechnungstyp: Trinkwasserwärmepumpe Abluft oder Zuluft/Abluft mit (evtl.) WRG");
  const double epsN = Wert(gen.Epsilon1, 3.8);
  // F(1): the spread correction at the operating spread of 55/45 °C (docs/lines.md).
  const double F1 = CalcFDeltaTheta(gen, var, kSpreizungTW);
  double F2 = 1.0;
  if (mitWrg) {
    // A negative or missing recovery efficiency counts as 0, which makes F(2) 1. With 0.6, a
    // temperature difference of 15 K and heating days equal to half of t(TW), F(2) is 1 - 0.02 *
    // 15 * 0.6 * 0.5 = 0.91.
    const double etaWRG = gen.EtaWRG > 0.0 ? gen.EtaWRG : 0.0;
    F2 = KorrekturWrgTW(theta_um, etaWRG, t_HP);
    WriteCalcLog(L"F(2) = 1 - 0.02 * (T(L,m) - T(u,m)) * η(WRG) * t(HP)/t(tw)            (5.1.4-35)");
    WriteCalcLog(L"F(2) = 1 - 0.02 * (%.5g - %.5g) * %.5g * %.5g/%.5g", kThetaAbluft, theta_um, etaWRG, t_HP, kTageTW);
  } else {
    WriteCalcLog(L"F(2) aus Gleichung (5.1.4-34)");
  }
  WriteCalcLog(L"F(2) = %.5g", F2);
  const double beta = epsN * F1 * F2;
  WriteCalcLog(L"β(WP) = ε(N) * F(1) * F(2)               (5.1.4-33)");
  WriteCalcLog(L"β(WP) = %.5g * %.5g * %.5g = %.5g", epsN, F1, F2, beta);
  WriteCalcLog(L"e(TWg) = 1/β(WP)                    (5.1.4-33)");
  if (beta <= 0.0) berechenbar = false;
  return AufwandszahlWaermepumpeTW(beta);
}

double Rechnung::Gasspeicher() {
  WriteCalcLog(L"Berechnungstyp: Gas-Speicherwassererwärmer.");
  const double eta =
      Wert(gen.EtaSpeicherWWE, Vor1995() ? OldGasWaterHeaterEfficiency() : kEtaGasSpeicherStandard, 100.0);
  WriteCalcLog(L"e(TW,g) = 1/η(Speicher)");
  WriteCalcLog(L"e(TW,g) = 1/%.5g", eta);
  // An efficiency of 0.8 gives 1.25; the test keeps 0 out of the division.
  return eta > 0.0 ? 1.0 / eta : 0.0;
}

// A product of a manufacturer's group: the defaults that stand in for its values are reported.
bool IstHerstellerProdukt(CKalmTrinkwasserStrang& strang, CKalmErzeuger& gen) {
  // Compares addresses, so gen must be the line's own object and not a copy. The peak generator is
  // tested first; a generator that is neither peak nor base gives false.
  if (&gen == strang.GetSpitzenErzeuger()) return strang.SpitzenErzeugerGruppe != kGruppeDinProdukte;
  if (&gen == strang.GetGrundErzeuger()) return strang.GetGrundErzeugerGruppe() != kGruppeDinProdukte;
  return false;
}

}  // namespace

// Stores the building load in the generator, picks the method by calculation type, and then
// settles errors, findings and the log in one place for all types. Failure gives 0, so a caller
// that must tell it from a valid 0 needs pFehler.
double CalcAufwandszahlTW(CKalmErzeuger& erzeuger, CKalmVariante& variante, CKalmTrinkwasserStrang& strang,
                          const double& A, const double& anteil, int kombiniert, bool* pFehler) {
  // Both level increases are undone at the end; a return added in between would leave the log
  // indented.
  IncLogTiefe();
  WriteCalcLog(L"Berechnung Aufwandszahl TW-Erzeuger e(TW,g) für %s", erzeuger.Name.GetString());
  IncLogTiefe();
  const double Q_N = variante.IsAnlageVor1995() ? CalcHeizleistungBestand(A, variante.GetBaujahrAnlage())
                                                : CalcHeizleistung(A);
  // Must come before the switch, as Kessel reads this value back through GetRechenQN.
  erzeuger.SetRechenQN(Q_N);

  // Aggregate initialisation: the values follow the field order of Rechnung, with {} for its base.
  // A field inserted there shifts the values here.
  Rechnung r{{}, erzeuger, variante, strang, A, anteil, kombiniert, IstHerstellerProdukt(strang, erzeuger)};
  double e = 0.0;
  bool schluss = true;  // the closing log line
  // "keine Zusatzheizung" has no figure (an error only when it was given a share).
  const int typ = erzeuger.Id == 0 && erzeuger.ErzeugerTyp == 0 ? -1 : erzeuger.BerechnungsTyp;
  switch (typ) {
    case 0: e = r.Tabelle(); break;
    case 19: e = r.Kessel(true); break;
    case 2: e = r.Kessel(false); break;
    case 3:
      e = r.Biomasse();
      schluss = strang.GetHeizungStrang() != nullptr;
      break;
    case 4: e = r.Waermepumpe(enBerechnungsTyp::WpSoleWasser); break;
    case 5: e = r.Waermepumpe(enBerechnungsTyp::WpWasserWasser); break;
    case 6: e = r.Waermepumpe(enBerechnungsTyp::WpLuftWasser); break;
    case 7: e = r.Abluftwaermepumpe(false); break;
    case 8: e = r.Abluftwaermepumpe(true); break;
    case 9:
      WriteCalcLog(L"Berechnungstyp: Trinkwasserwärmepumpe Kellerluft/Wasser.");
      WriteCalcLog(L"Kellervolumen noch nicht erfasst.");
      r.berechenbar = false;
      break;
    case 10: e = r.Gasspeicher(); break;
    case 11:
      // Solar heat needs no final energy; its pump is in q(TW,g,HE).
      WriteCalcLog(L"Berechnungstyp: Solarenergie");
      break;
    default: r.berechenbar = false; break;
  }
  // A generator with share 0 and no figure gives 0 silently; with share 0.3 the same case is an
  // error. The isfinite test also catches a division by zero inside a method.
  const bool fehler = anteil > kEps && (!r.berechenbar || !std::isfinite(e));
  // The second condition covers a share of 0, where fehler is false but an infinite or NaN result
  // must still not reach the caller.
  if (fehler || !std::isfinite(e)) e = 0.0;
  // Runs after the switch because the methods set standardVerwendet while choosing their values.
  MeldeAufwandszahl(variante, erzeuger, fehler, r.hersteller && r.standardVerwendet);
  if (pFehler != nullptr) *pFehler = fehler;
  if (schluss) WriteCalcLog(L"e(TW,g) = %.5g", e);
  DecLogTiefe();
  DecLogTiefe();
  return e;
}
