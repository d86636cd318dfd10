// e(H,g) of heating generators: table values, boilers before and from 1995, biomass and
// heat pumps, with the DIN defaults for values a product does not give.
#include "calc/aufwandszahl_heizung.h"

#include <cmath>

#include "calc/anlagenkennwerte.h"
#include "calc/erzeuger_korrektur.h"
#include "calc/erzeuger_temperatur.h"
#include "calc/rechenprotokoll.h"
#include "calc/rechentyp.h"
#include "calc/strang_heizung.h"
#include "catalogues/containers.h"
#include "frame/calclog.h"
#include "frame/kalm_modul.h"
#include "frame/uebersetzen.h"
#include "frame/variante.h"
#include "model/erzeuger.h"
#include "model/speicher.h"
#include "host/ausgabe.h"

using kalm::calc::enMeldeArt;
using kalm::calc::MeldeBerechnungWerte;

namespace kalm::calc {

namespace {
// The type tests compare ErzeugerTyp for equality with one of these values, not by mask, so a
// combined value matches none of them.
constexpr int kBit(enRechenTyp t) { return RechenTypBit(t); }
}  // namespace

int KesselVor1995Kurve(int katalogId) {
  switch (katalogId) {
    case 48:
      return 0;  // "Umstellwechselbrandkessel (vor 1995)"
    case 49:
      return 1;  // "Feststoffkessel (vor 1995)"
    case 50:
      return 2;  // "Gas-Spezialheizkessel (vor 1995)"
    case 51:
      return 5;  // "Gas-Spezialheizkessel NT (vor 1995)"
    case 52:
      return 6;  // "Umlaufwasserheizer (vor 1995)"
    case 53:
      return 4;  // "Konstanttemperaturkessel (vor 1995)\nBrenner modernisiert"
    case 54:
      return 8;  // "Niedertemperaturkessel (vor 1995)\nBrenner modernisiert"
    default:
      return -1;
  }
}

bool IstBrennwertKessel(int typ) {
  return typ == kBit(enRechenTyp::Brennwertkessel) || typ == kBit(enRechenTyp::BrennwertKombikessel) ||
         typ == kBit(enRechenTyp::BrennwertkesselVerbessert) ||
         typ == kBit(enRechenTyp::BrennwertKombikesselVerbessert);
}

// Shared by efficiency and stand-by loss: the caller passes the curve function and the two
// matching texts. The result is a fraction, not a percentage.
double KesselVor1995Wert(CKalmVariante& var, int kurve, int jahr, double Q_N, const char* istVor1995,
                         const char* keinVor1995, double (*kurvenwert)(int, int, double)) {
  // This hint does not end the calculation. The curve functions cap the year at 1994, so an
  // installation of 2001 reads the newest column.
  if (!var.IsAnlageVor1995()) MeldeBerechnungWerte(var, enMeldeArt::Hinweis, kSeiteAnlagentechnik, true, istVor1995);
  if (kurve < 0) {
    MeldeBerechnungWerte(var, enMeldeArt::Hinweis, kSeiteAnlagentechnik, true, keinVor1995);
    return 0.0;
  }
  // Year first, then curve: both are int, so swapped arguments would compile and read a wrong cell
  // or none.
  return kurvenwert(jahr, kurve, Q_N);
}

// The defaults for b and g are per kW of P and the one for k is per unit of j; Biomasse multiplies
// them out. Direct heat emission changes only the first pellet value. Another traeger gets the
// struct's own initial values.
sBiomasseStandard BiomasseStandardwerte(int traeger, bool direkt) {
  if (traeger == kTraegerScheitholz) return {0.4, 1.0, 30.0, 1.5, 0.7, 0.85};
  if (traeger == kTraegerPellets) return {direkt ? 0.5 : 1.0, 0.5, 10.0, 0.9, 0.8, 0.9};
  return {};
}

// Gives at most one message: the error takes precedence, since a note on default values says
// nothing useful where no figure came out.
void MeldeAufwandszahl(CKalmVariante& var, const CKalmErzeuger& erzeuger, bool fehler, bool herstellerStandard) {
  if (fehler) {
    MeldeBerechnungWerte(var, enMeldeArt::Fehler, kSeiteAnlagentechnik, true,
                         " (%s) Aufwandszahlberechnung: Für den Wärmeerzeuger %s ist keine Aufwandszahl berechenbar.",
                         erzeuger.Name.GetString());
  } else if (herstellerStandard) {
    MeldeBerechnungWerte(
        var, enMeldeArt::Hinweis, kSeiteAnlagentechnik, false,
        " (%s) Für den Wärmeerzeuger %s fehlen Herstellerangaben; es werden DIN-Standardwerte verwendet.",
        erzeuger.Name.GetString());
  }
}

void PruefeErzeugerRegelwerk(CKalmVariante& var, int seite, const CString& strang, const CKalmErzeuger& erzeuger) {
  // Silent for a generator that is unrestricted or usable under the variant's rule set.
  if (!erzeuger.IsRegelwerkBeschraenkt() || erzeuger.IsVerwendbar(var.enRegelwerk)) return;
  CString text =
      KalmText("Der eingestellte Erzeuger kann für den ausgewählten Energieausweis nicht verwendet werden.");
  text += L"\n";
  text += KalmText("Strang: ") + strang;
  text += L"\n";
  text += KalmText("Erzeuger: ") + erzeuger.Name;
  CAusgabePage::PrintError(&var, seite, kKalmModulId, text);
  // The message goes straight to the output page here and not through MeldeBerechnungWerte, so the
  // error is counted explicitly.
  var.IncFehler();
}

// Not the complement of IstBrennwertKessel: a type in neither list gives false in both. Kessel
// picks the formula for e(H,g) with this test, but the curves and the oil factor with the other
// one.
bool IstNichtBrennwertKessel(int typ) {
  return typ == kBit(enRechenTyp::Konstanttemperaturkessel) || typ == kBit(enRechenTyp::Niedertemperaturkessel) ||
         typ == kBit(enRechenTyp::NiedertemperaturKombikessel);
}

// Linear in the boiler's excess over 20 °C, with 70 °C as the reference: a loss of 0.012 at 70 °C
// becomes 0.012 · 25 / 50 = 0.006 at 45 °C. Below 20 °C the result is negative.
double BereitschaftsverlustBeiTemperatur(double qB70, double thetaKm) { return qB70 * (thetaKm - 20.0) / 50.0; }

// Mean load as a fraction of the nominal output over the heating days: 12000 kWh with 15 kW and
// 185 days give 12000 / 66600 = 0.18. The result is not capped at 1; a zero denominator gives 0,
// which Kessel takes as no load.
double AuslastungHeizung(double Q_gb, double Q_N, double t_HP) {
  const double nenner = Q_N * t_HP * 24.0;
  return nenner > 0.0 ? Q_gb / nenner : 0.0;
}

// Relates the part load to the test point at 30 % load, so Phi_H = 0.3 gives exactly 1. With a
// loss of 0.01 and Phi_H = 0.1 it is 1.0233 / 1.09 = 0.939: the stand-by loss weighs more at low
// load.
double TeillastFaktor(double qBtheta, double Phi_H) {
  if (Phi_H <= 0.0) return 0.0;
  const double nenner = 1.0 + (1.0 / Phi_H - 1.0) * qBtheta;
  return nenner > 0.0 ? (1.0 + (1.0 / 0.3 - 1.0) * qBtheta) / nenner : 0.0;
}

// Adds back the part of the stand-by loss that f_c does not count as lost: 0.9 + 0.01 · (1 - 0.25)
// / 0.3 = 0.925. With f_c = 1 the term vanishes. The factor 1.05 cancels the divisor 105 that
// Eta30Standard and curve 11 use for condensing oil boilers.
double KesselWirkungsgrad(double eta30, double qBtheta, double f_c, double Phi_H, bool oelBrennwert) {
  if (Phi_H <= 0.0) return 0.0;
  return (oelBrennwert ? 1.05 : 1.0) * eta30 + qBtheta * (1.0 - f_c) / Phi_H;
}

// Condensing boilers gain or lose 0.003 for each kelvin the mean temperature lies below or above
// 30 °C: at 40 °C an etaK of 0.95 counts as 0.92, and with fPhi = 1 the result is 1.087. A
// denominator not above 0 gives 0, which Kessel reports as not computable.
double AufwandszahlKessel(double fPhi, double etaK, bool brennwert, double thetaKm) {
  const double nenner = brennwert ? fPhi * (etaK + 0.003 * (30.0 - thetaKm)) : fPhi * etaK;
  return nenner > 0.0 ? 1.0 / nenner : 0.0;
}

// At 10 kW the logarithm is 1, which gives 0.845 for constant-temperature, 0.905 for
// low-temperature and 0.99 for condensing gas boilers. The fuel matters for the condensing kinds
// alone: oil gives 99 / 105 = 0.943. An unlisted type gives 0.
double Eta30Standard(int typ, double Q_N, int traeger) {
  if (Q_N <= 0.0) return 0.0;
  const double L = std::log10(Q_N);
  const double D = traeger == kTraegerHeizoel ? 105.0 : 100.0;
  if (typ == kBit(enRechenTyp::Konstanttemperaturkessel)) return (81.5 + 3.0 * L) / 100.0;
  if (typ == kBit(enRechenTyp::Niedertemperaturkessel) || typ == kBit(enRechenTyp::NiedertemperaturKombikessel)) {
    return (89.0 + 1.5 * L) / 100.0;
  }
  if (typ == kBit(enRechenTyp::Brennwertkessel) || typ == kBit(enRechenTyp::BrennwertKombikessel)) {
    return (98.0 + L) / D;
  }
  if (typ == kBit(enRechenTyp::BrennwertkesselVerbessert) || typ == kBit(enRechenTyp::BrennwertKombikesselVerbessert)) {
    return (103.0 + L) / D;
  }
  return 0.0;
}

// The loss falls with the boiler size: 42 kW give 100^-0.4 · 0.06 = 0.0095, and twice that for a
// constant-temperature boiler. Every other type takes the lower factor.
double BereitschaftsverlustStandard(int typ, double Q_N) {
  if (Q_N <= 0.0) return 0.0;
  const double faktor = typ == kBit(enRechenTyp::Konstanttemperaturkessel) ? 0.12 : 0.06;
  return std::pow(Q_N / 0.42, -0.4) * faktor;
}

// Straight lines through the values at 31.5 °C and 50 °C, 18.5 K apart: 40.75 °C lies halfway and
// gives 0.0915, 0.824 and 0.057. Temperatures outside that span are extrapolated, not clamped.
sLuftWasserGewichte LuftWasserGewichte(double theta) {
  const double x = theta - 31.5;
  return {0.103 - x * (0.103 - 0.080) / 18.5, 0.903 - x * (0.903 - 0.745) / 18.5, 0.061 - x * (0.061 - 0.053) / 18.5};
}

// Fills the intermediate values c, Chi, i and l in w, each built on the ones before, so the order
// of the steps matters. False means a required input is missing; true with eHg = 0 means there is
// no load.
bool BiomasseAufwandszahl(sBiomasseWerte& w, double& eHg) {
  eHg = 0.0;
  // These inputs end up as divisors or factors of divisors below, so they are checked before
  // anything is computed.
  if (w.a <= 0.0 || w.b <= 0.0 || w.e <= 0.0 || w.j <= 0.0 || w.k <= 0.0) return false;
  w.c = (w.x1 * w.a * w.A / 3000.0 + w.x2 / 8400.0) / (w.b * w.a);
  const double flaeche = 0.8 * w.A + w.d;
  w.Chi = flaeche > 0.0 ? 20971.0 * w.a * w.b * w.c * (1.0 - w.c) / (flaeche * w.e) : 0.0;
  if (w.h + w.x2 <= 0.0 || w.t <= 0.0) {
    // No load: nothing to deliver, as the boilers without load.
    w.i = w.l = 0.0;
    return true;
  }
  // The load per day: h is spread over the heating days t, x2 over 350 days. The test above keeps
  // t from being 0 here.
  w.i = w.Chi * w.g / (w.h / w.t + w.x2 / 350.0);
  w.l = w.direkt && w.x1 > 0.0 ? (0.25 * w.h / (w.h + w.x2)) * ((1.0 - w.a) * w.P / w.x1 - 0.2) : 0.0;
  // The share i is weighted with k and the remainder, raised by l, with j. With i = 0.4, l = 0, j
  // = 0.8 and k = 0.72 this is 0.75 + 0.556 = 1.306.
  eHg = (1.0 - w.i + w.l) / w.j + w.i / w.k;
  return true;
}

}  // namespace kalm::calc

using namespace kalm::calc;

namespace {

// A generator whose share is not above this raises no error when its figure cannot be computed.
constexpr double kEps = 1e-10;

// Runs the parts of one e(H,g) and collects whether a DIN default replaced a value of a
// manufacturer's product (one info per generator and run).
struct Rechnung : StandardwertWahl {
  // The members up to herstellerProdukt are filled by position in CalcAufwandszahlHeizung, so
  // reordering them here would silently swap values of the same type. The references bind the
  // caller's objects, and the parts write their results into gen.
  CKalmErzeuger& gen;
  CKalmVariante& var;
  CKalmHeizungStrang& strang;
  double A;
  // The generator's share of the line's heat; Kessel scales the demand by it.
  double anteil;
  // Any value but 0 rules out the table egAn2, the direct heat emission of biomass and the credit
  // for the boiler's stand-by loss.
  int ausserhalb;
  int traeger;
  double vl, rl;
  int systemArt;
  bool herstellerProdukt;
  // Cleared by a part that finds no valid figure. A part that returns 0 and leaves it true reports
  // no load, which is not an error.
  bool berechenbar = true;

  bool Vor1995() { return var.IsAnlageVor1995(); }

  double Tabelle();
  double Kessel(bool vor1995Typ);
  double Biomasse();
  double Waermepumpe(enBerechnungsTyp typ);
};

// The first source that applies wins: the table for room-air-independent operation, the general
// table over the area, the fixed values of existing installations, and last the product's single
// value.
double Rechnung::Tabelle() {
  WriteCalcLog(L"Berechnungstyp: Tabellenverfahren");
  double e = 0.0;
  if (gen.egAn2.GetSize() > 0 && gen.IsRaumluftunabhaengig() && ausserhalb == 0) {
    InterpolateAnVal(gen.egAn2, A, e);
  } else if (gen.egAn.GetSize() > 0) {
    InterpolateAnVal(gen.egAn, A, e);
  } else if (Vor1995() && ((gen.Id == 31 && gen.ErzeugerTyp == RechenTypBit(enRechenTyp::ElektroDirektheizung)) ||
                           (gen.Id == 32 && gen.ErzeugerTyp == RechenTypBit(enRechenTyp::ElektroSpeicherheizung)) ||
                           gen.Id == 17 || gen.Id == 18)) {
    // DIN V 4701-12:2004-02: district heat of an existing installation as direct heating, 1.02.
    e = gen.Id == 32 ? OldStorageHeatingExpenditure() : OldDirectHeatingExpenditure();
  } else {
    e = gen.eg;
  }
  if (e <= 0.0) berechenbar = false;
  return e;
}

// Works in a fixed chain: nominal output, efficiency and stand-by loss, mean boiler temperature,
// load, part-load factor, and from these e(H,g). It needs the output set by
// CalcAufwandszahlHeizung and the line's losses and credits in strang.Ergebnis.
double Rechnung::Kessel(bool vor1995Typ) {
  if (vor1995Typ) {
    WriteCalcLog(L"Berechnungstyp: Alle Kessel vor 1995");
  } else {
    WriteCalcLog(L"Berechnungstyp: Oel/Gas -Kessel");
  }
  const int typ = gen.ErzeugerTyp;
  const int jahr = var.GetBaujahrAnlage();
  double Q_N = gen.GetRechenQN();
  // A given nominal output replaces the preset one. From 1995 on it is limited to the reference
  // output: for 200 m² that is 17.1 kW, so a 24 kW boiler counts as 17.1 and an 11 kW boiler as
  // 11. An existing installation keeps the full value.
  if (IstPositivAngegeben(gen.Nennleistung)) {
    Q_N = Vor1995() ? gen.Nennleistung : std::min(gen.Nennleistung, CalcHeizleistung(A));
    gen.SetRechenQN(Q_N);
  }
  const bool brennwert = IstBrennwertKessel(typ);
  double eta30 = 0.0;
  double qB70 = 0.0;
  if (vor1995Typ) {
    const int kurve = KesselVor1995Kurve(gen.Id);
    // Product values are percentages, curve values already fractions. This path does not set
    // standardVerwendet, so curve values for these types do not trigger the note on missing
    // manufacturer data.
    auto vorgabe = [&](double produkt, const char* istVor1995, const char* keinVor1995, double (*f)(int, int, double)) {
      if (IstPositivAngegeben(produkt)) return produkt / 100.0;
      return KesselVor1995Wert(var, kurve, jahr, Q_N, istVor1995, keinVor1995, f);
    };
    eta30 = vorgabe(gen.Eta30,
                    " (%s) Wirkungsgradberechnung: Der Wärmeerzeuger im Heizungsstrang ist ein Kesseltyp vor 1995.",
                    " (%s) Wirkungsgradberechnung: Der Wärmeerzeuger im Heizungsstrang ist kein Kesseltyp vor 1995",
                    GeneratorEfficiencyByAge);
    qB70 = vorgabe(gen.qB70,
                   " (%s) Bereitschaftsverlustberechnung: Der Wärmeerzeuger im Heizungsstrang ist ein Kesseltyp vor "
                   "1995.",
                   " (%s) Bereitschaftsverlustberechnung: Der Wärmeerzeuger im Heizungsstrang ist kein Kesseltyp vor "
                   "1995",
                   StandbyLossByAge);
  } else {
    const bool nt = typ == RechenTypBit(enRechenTyp::Niedertemperaturkessel) ||
                    typ == RechenTypBit(enRechenTyp::NiedertemperaturKombikessel);
    const bool kt = typ == RechenTypBit(enRechenTyp::Konstanttemperaturkessel);
    const int kurveEta = kt ? 3 : nt ? 7 : brennwert ? (traeger == kTraegerHeizoel ? 11 : 10) : -1;
    // One row serves gas and oil here, because rows 10 and 11 of the stand-by table are equal; the
    // efficiency rows differ in their divisor.
    const int kurveQb = kt ? 3 : nt ? 7 : brennwert ? 10 : -1;
    if (Vor1995()) {
      eta30 = Wert(gen.Eta30, kurveEta < 0 ? 0.0 : GeneratorEfficiencyByAge(jahr, kurveEta, Q_N), 100.0);
      qB70 = Wert(gen.qB70, kurveQb < 0 ? 0.0 : StandbyLossByAge(jahr, kurveQb, Q_N), 100.0);
    } else {
      eta30 = Wert(gen.Eta30, Eta30Standard(typ, Q_N, traeger), 100.0);
      qB70 = Wert(gen.qB70, BereitschaftsverlustStandard(typ, Q_N), 100.0);
    }
  }

  double thetaKm = CalcMittlereErzeugertemperatur(gen, var, vl, rl, systemArt);
  // A result of 0 or less marks system temperatures that do not suit the generator. The branches
  // differ only in the text of the warning; the calculation goes on.
  if (thetaKm <= 0.0) {
    if (var.IsHydraulischAbgeglichen()) {
      MeldeBerechnungWerte(
          var, enMeldeArt::Warnung, kSeiteAnlagentechnik, false,
          " (%s) Nach dem Produktdatenverfahren ist der Wärmeerzeuger im\nHeizungsstrang für die eingestellte "
          "Systemtemperatur nicht geeignet!\nDie Ergebnisse entsprechen nicht mehr der DIN V 4701-10.");
    } else if (vor1995Typ) {
      MeldeBerechnungWerte(
          var, enMeldeArt::Warnung, kSeiteAnlagentechnik, false,
          " (%s) Nach dem Produktdatenverfahren ist der Wärmeerzeuger im\nHeizungsstrang für die eingestellte "
          "Systemtemperatur nicht geeignet!\nDie Rücklauftemperatur wurde durch den fehlenden hydraulischen "
          "Abgleich angehoben.\nDie Ergebnisse entsprechen nicht mehr der DIN V 4701-10.");
    } else {
      MeldeBerechnungWerte(
          var, enMeldeArt::Warnung, kSeiteAnlagentechnik, false,
          " (%s) Nach dem Produktdatenverfahren ist der Wärmeerzeuger im\nHeizungsstrang für die eingestellte "
          "Systemtemperatur nicht geeignet!\nMögliche Ursache: Die Rücklauftemperatur wurde durch den "
          "fehlenden hydraulischen Abgleich angehoben\nDie Ergebnisse entsprechen nicht mehr der DIN V "
          "4701-10.");
    }
    // At 70 °C the stand-by loss is taken unscaled, and a condensing boiler loses 0.003 · 40 =
    // 0.12 of its efficiency.
    thetaKm = 70.0;
  }
  const double t_HP = var.GetHeiztage();
  const double qBt = BereitschaftsverlustBeiTemperatur(qB70, thetaKm);
  WriteCalcLog(L"q(B,θ) = q(B,70) * (θ(K,m) - 20) / (70 - 20)");
  WriteCalcLog(L"q(B,θ) = %.5g * (%.5g - 20) / (70 - 20)", qB70, thetaKm);
  WriteCalcLog(L"q(B,θ) = %.5g", qBt);

  const sHeizungStrangErgebnis& r = strang.Ergebnis;
  // Demand plus losses less the credits, per m², then times area and share: (60 + 3 + 5 + 2 - 4 -
  // 6) · 200 · 0.5 = 6000 kWh. Credits above the demand are cut to 0 and so lead to the no-load
  // exit.
  const double Q_gb = std::max(0.0, (var.GetQh() + r.qce + r.qd + r.qs - r.qhTW - r.qhL) * A * anteil);
  const double Phi = AuslastungHeizung(Q_gb, Q_N, t_HP);
  gen.SetRechenPhiH(Phi);
  WriteCalcLog(L"Φ(H) = Q(gb) / (Q(N) * t(HP) * 24)");
  WriteCalcLog(L"Φ(H) = %.5g / (%.5g * %.5g * 24)", Q_gb, Q_N, t_HP);
  WriteCalcLog(L"Φ(H) = %.5g", Phi);
  const double fPhi = TeillastFaktor(qBt, Phi);
  WriteCalcLog(L"f(Φ) = ( 1 + (1/0.3-1) * q(B,θ) ) / ( 1 + (1+(1/Φ(H)-1) * q(B,θ) )");
  WriteCalcLog(L"f(Φ) = ( 1 + (1/0.3-1) * %.5g ) / ( 1 + (1+(1/%.5g-1) * %.5g )", qBt, Phi, qBt);
  WriteCalcLog(L"f(Φ) = %.5g", fPhi);
  // A loss of 0.01 gives 0.25, so three quarters of it are credited in KesselWirkungsgrad; with 1
  // nothing is.
  const double f_c = ausserhalb != 0 ? 1.0 : 25.0 * qBt;
  // This must come before the efficiency: KesselWirkungsgrad returns 0 without load, and the check
  // at the end would then report an error.
  if (Phi <= 0.0) return 0.0;  // no load: the generator delivers nothing

  const bool oelBrennwert = brennwert && traeger == kTraegerHeizoel;
  const double etaK = KesselWirkungsgrad(eta30, qBt, f_c, Phi, oelBrennwert);
  if (oelBrennwert) {
    WriteCalcLog(L"η(K) = 1.05 * η(30) + q(B,θ) * (1-f(c)) / Φ(H)");
    WriteCalcLog(L"η(K) = 1.05 * %.5g + %.5g * (1-%.5g) / %.5g", eta30, qBt, f_c, Phi);
  } else {
    WriteCalcLog(L"η(K) = η(30) + q(B,θ) * (1-f(c)) / Φ(H)");
    WriteCalcLog(L"η(K) = %.5g + %.5g * (1-%.5g) / %.5g", eta30, qBt, f_c, Phi);
  }
  if (vor1995Typ) WriteCalcLog(L"η(K) = %.5g", etaK);
  const bool nichtBrennwert = IstNichtBrennwertKessel(gen.ErzeugerTyp);
  const double e = AufwandszahlKessel(fPhi, etaK, !nichtBrennwert, thetaKm);
  if (nichtBrennwert) {
    WriteCalcLog(L"e(H,g) = 1 / ( f(Φ) * η(K) )                                   (Nicht-Brennwertkessel)");
    WriteCalcLog(L"e(H,g) = 1 / (%.5g * %.5g)", fPhi, etaK);
  } else {
    WriteCalcLog(L"e(H,g) = 1 / (f(Φ) * (η(K) + 0.003 * (30 - θ(K,m)))             (Brennwertkessel)");
    WriteCalcLog(L"e(H,g) = 1 / (%.5g * (%.5g + 0.003 * (30 - %.5g)", fPhi, etaK, thetaKm);
  }
  if (e <= 0.0) berechenbar = false;
  return e;
}

// P has to be settled before b and g, and j before k, since their defaults are derived from them.
double Rechnung::Biomasse() {
  sBiomasseWerte w;
  w.A = A;
  w.t = var.GetHeiztage();
  const bool direkt = gen.GetMitDirekterWaermeabgabe() != 0;
  // The biomass values compare with -1 exactly; 0 or less also counts as not given.
  auto wert = [&](double produkt, double standard) {
    if (produkt != -1.0 && produkt > 0.0) return produkt;
    // One missing value is enough to mark the whole figure as based on defaults.
    standardVerwendet = true;
    return standard;
  };
  const sBiomasseStandard standard = BiomasseStandardwerte(traeger, direkt);
  w.a = wert(gen.GetBiomasseA(), standard.a);
  // For 200 m² the default is 17.1 - 3 = 14.1 kW. Below about 16.6 m² it is not above 0, and the
  // check further down rejects it.
  w.P = wert(gen.Nennleistung, CalcHeizleistung(A) - 3.0);
  w.b = wert(gen.GetBiomasseB(), standard.bJeP * w.P);
  w.x1 = strang.CalcWpKennwert();
  w.x2 = strang.GetTwWaermeMenge();
  // Without a buffer storage and its product, d keeps its initial value.
  if (strang.IsPufferspeicherVorhanden() && strang.FindSpeicherProdukt() != nullptr) {
    w.d = strang.CalcPufferspeicherVolumen(A, gen.BerechnungsTyp);
  }
  w.e = wert(gen.GetBiomasseE(), standard.e);
  w.g = wert(gen.GetBiomasseG(), standard.gJeP * w.P);
  w.h = A * strang.Ergebnis.qH;
  w.j = wert(gen.GetBiomasseJ(), standard.j);
  w.k = wert(gen.GetBiomasseK(), standard.kJeJ * w.j);
  w.direkt = ausserhalb == 0 && direkt;
  double e = 0.0;
  // A power not above 0 skips the formula altogether. The intermediate values are stored in the
  // generator in either case.
  if (w.P <= 0.0 || !BiomasseAufwandszahl(w, e)) berechenbar = false;
  gen.SetRechenP(w.P);
  gen.SetRechenChi(w.Chi);
  gen.SetRechenB(w.b);
  gen.SetRechenG(w.g);
  gen.SetRechenH(w.h);
  gen.SetRechenX2(w.x2);
  return e;
}

// The figure is the reciprocal of a seasonal performance factor beta: the coefficient of
// performance corrected for the mean heating temperature and the temperature spread. In each
// switch the default branch serves the exhaust-air pump.
double Rechnung::Waermepumpe(enBerechnungsTyp typ) {
  switch (typ) {
    case enBerechnungsTyp::WpSoleWasser:
      WriteCalcLog(L"Berechnungstyp: Heizungswärmepumpe Sole/Wasser");
      break;
    case enBerechnungsTyp::WpWasserWasser:
      WriteCalcLog(L"Berechnungstyp: Heizungswärmepumpe Wasser/Wasser");
      break;
    case enBerechnungsTyp::WpLuftWasser:
      WriteCalcLog(L"Berechnungstyp: Heizungswärmepumpe Luft/Wasser");
      break;
    default:
      WriteCalcLog(L"Berechnungstyp: Heizungswärmepumpe Abluft/Wasser");
      break;
  }
  const double dTheta = vl - rl;
  // Without hydraulic balancing the return is first raised halfway to the flow: 55/45 °C gives a
  // mean of 50 °C when balanced, otherwise (50 + 55) / 2 = 52.5 °C.
  const double theta =
      var.IsHydraulischAbgeglichen() ? rl + dTheta / 2.0 : (RaisedReturnTemperature(vl, rl) + vl) / 2.0;
  double eps1 = 0.0, eps2 = 0.0, eps3 = 0.0;
  switch (typ) {
    case enBerechnungsTyp::WpSoleWasser:
      eps1 = Wert(gen.Epsilon1, 4.0);
      break;
    case enBerechnungsTyp::WpWasserWasser:
      eps1 = Wert(gen.Epsilon1, 4.9);
      break;
    case enBerechnungsTyp::WpLuftWasser:
      // Epsilon1 decides for all three: with it given, a missing second or third value counts as 0
      // and is not replaced by its default, so product and default values never mix.
      if (IstPositivAngegeben(gen.Epsilon1)) {
        eps1 = gen.Epsilon1;
        eps2 = IstPositivAngegeben(gen.Epsilon2) ? gen.Epsilon2 : 0.0;
        eps3 = IstPositivAngegeben(gen.Epsilon3) ? gen.Epsilon3 : 0.0;
      } else {
        standardVerwendet = true;
        eps1 = 2.6;
        eps2 = 3.1;
        eps3 = 4.0;
      }
      break;
    default:
      eps1 = Wert(gen.Epsilon1, 3.8);
      break;
  }
  const double fDelta = CalcFDeltaTheta(gen, var, dTheta);
  // Only a warning; the factor is still computed with this temperature.
  if (theta > 60.0) {
    MeldeBerechnungWerte(
        var, enMeldeArt::Warnung, kSeiteAnlagentechnik, false,
        " (%s) Nach dem Produktdatenverfahren ist der Wärmeerzeuger im\nHeizungsstrang für die eingestellte "
        "Systemtemperatur nicht geeignet!\nDie Ergebnisse entsprechen nicht mehr der DIN V 4701-10.");
  }
  double beta = 0.0;
  if (typ == enBerechnungsTyp::WpLuftWasser) {
    const sLuftWasserGewichte w = LuftWasserGewichte(theta);
    // With the default coefficients at 31.5 °C and fDelta = 1 this is 0.268 + 2.799 + 0.244 =
    // 3.311, so e(H,g) is 0.302.
    beta = (eps1 * w.w7 + eps2 * w.w2 + eps3 * w.w10) * fDelta;
    WriteCalcLog(L"T(VL) = %.5g °C", vl);
    WriteCalcLog(L"T(RL) = %.5g °C", rl);
    WriteCalcLog(
        L"β(WP) = (ε(-7/35) * F(-7°C) + ε(2/35) * F(2°C) + ε(10/35) * F(10°C)) * F(ΔT)              (5.3.4.2-22)");
    WriteCalcLog(L"β(WP) = (%.5g * %.5g + %.5g * %.5g + %.5g * %.5g) * %.5g = %.5g", eps1, w.w7, eps2, w.w2, eps3,
                 w.w10, fDelta, beta);
  } else {
    const double fTheta = CalcFTheta(gen, theta);
    beta = fTheta * eps1 * fDelta;
    if (typ != enBerechnungsTyp::WpAbluftWasser) {
      WriteCalcLog(L"T(VL) = %.5g °C", vl);
      WriteCalcLog(L"T(RL) = %.5g °C", rl);
      if (typ == enBerechnungsTyp::WpSoleWasser) {
        WriteCalcLog(L"β(WP) = ε(0/35) * F(θ) * F(Δθ)                  (5.3.4.2-20)");
      } else {
        WriteCalcLog(L"β(WP) = ε(10/35) * F(T) * F(ΔT)                  (5.3.4.2-21)");
      }
      WriteCalcLog(L"β(WP) = %.5g * %.5g * %.5g = %.5g", eps1, fTheta, fDelta, beta);
    }
  }
  if (typ != enBerechnungsTyp::WpAbluftWasser) WriteCalcLog(L"e(H,g) = 1/β(WP)");
  if (beta <= 0.0) {
    berechenbar = false;
    return 0.0;
  }
  return 1.0 / beta;
}

// A manufacturer's product: the line's group of that generator is not the DIN group.
bool IstHerstellerProdukt(CKalmHeizungStrang& strang, const CKalmErzeuger& gen) {
  // Compares addresses, so gen must be the line's own object; a copy would match neither generator
  // and give false.
  if (&gen == strang.GetGrundErzeuger()) return strang.GrundErzeugerGruppe != kGruppeDinProdukte;
  if (&gen == strang.GetSpitzenErzeuger()) return strang.SpitzenErzeugerGruppe != kGruppeDinProdukte;
  return false;
}

}  // namespace

// Presets the nominal output, runs the part for the generator's calculation type and turns every
// failure into 0. The error flag tells such a 0 from that of a generator without load.
double CalcAufwandszahlHeizung(CKalmErzeuger& erzeuger, CKalmVariante& variante, CKalmHeizungStrang& strang,
                               const double& A, const double& anteil, int ausserhalb, int traeger,
                               const double& vorlauf, const double& ruecklauf, int systemArt, bool* pFehler) {
  IncLogTiefe();
  WriteCalcLog(L"Berechnung der Erzeugeraufwandszahl e(H,g) für %s", erzeuger.Name.GetString());
  IncLogTiefe();
  // Lowers both levels on every way out.
  struct Ausstieg {
    ~Ausstieg() {
      DecLogTiefe();
      DecLogTiefe();
    }
  } ausstieg;
  CheckAuslegungstemperaturen(erzeuger, variante, vorlauf, ruecklauf);
  // Stored before the parts run, because Kessel reads it back when the product gives no nominal
  // output.
  const double Q_N =
      variante.IsAnlageVor1995() ? CalcHeizleistungBestand(A, variante.GetBaujahrAnlage()) : CalcHeizleistung(A);
  erzeuger.SetRechenQN(Q_N);

  // The empty first braces initialise the base StandardwertWahl; the other values follow in member
  // order.
  Rechnung r{{},
             erzeuger,
             variante,
             strang,
             A,
             anteil,
             ausserhalb,
             traeger,
             vorlauf,
             ruecklauf,
             systemArt,
             IstHerstellerProdukt(strang, erzeuger)};
  double e = 0.0;
  const auto typ = static_cast<enBerechnungsTyp>(erzeuger.BerechnungsTyp);
  if (erzeuger.Id == 0) {
    r.berechenbar = false;  // "keine Zusatzheizung"
  } else {
    switch (typ) {
      case enBerechnungsTyp::Tabelle:
        e = r.Tabelle();
        break;
      case enBerechnungsTyp::Kessel:
        e = r.Kessel(false);
        break;
      case enBerechnungsTyp::KesselVor1995:
        e = r.Kessel(true);
        break;
      case enBerechnungsTyp::Biomasse:
        e = r.Biomasse();
        break;
      case enBerechnungsTyp::WpSoleWasser:
      case enBerechnungsTyp::WpWasserWasser:
      case enBerechnungsTyp::WpLuftWasser:
      case enBerechnungsTyp::WpAbluftWasser:
        e = r.Waermepumpe(typ);
        break;
      default:
        r.berechenbar = false;
        break;
    }
  }
  // NaN passes the tests for values of 0 or less, so it is caught here together with infinity.
  if (!std::isfinite(e)) r.berechenbar = false;
  if (!r.berechenbar) e = 0.0;
  const bool fehler = anteil > kEps && !r.berechenbar;
  MeldeAufwandszahl(variante, erzeuger, fehler, r.herstellerProdukt && r.standardVerwendet);
  // Written on success too, so the caller need not preset it; a null pointer is allowed.
  if (pFehler != nullptr) *pFehler = fehler;
  WriteCalcLog(L"e(H,g) = %.5g", e);
  return e;
}
