// The hot-water line's calculation by the table method of DIN V 4701-10: distribution,
// storage, coverage shares, generators, totals, heat records and CO2.
#include "calc/trinkwasser_berechnung.h"

#include <algorithm>
#include <cmath>

#include "calc/anlagenkennwerte.h"
#include "calc/aufwandszahl_heizung.h"
#include "calc/aufwandszahl_tw.h"
#include "calc/rechenprotokoll.h"
#include "calc/kwk_tabellen.h"
#include "calc/speicher_tw.h"
#include "calc/strang_heizung.h"
#include "calc/strang_trinkwasser.h"
#include "calc/trinkwasser_detail.h"
#include "catalogues/tw_verteilung.h"
#include "frame/calclog.h"
#include "frame/variante.h"
#include "model/brennstoff.h"
#include "model/solaranlage.h"

namespace kalm::calc {

// Computes a hot-water line from its share of the variant's area through to final energy, primary
// energy and CO2. Calculate finds the variant, clears the results, then runs demand (distribution,
// storage, shares) and after it the generators, since these need the shares. All steps write into
// the shared Ergebnis, from which Calculate forms the heat records and sums before CalcCO2 reads
// them. Specific values refer to the line's own area, and Anteil converts them to the building.
double ZirkulationspumpenLeistung(double A) { return 27.0 + 0.008 * A; }

// The factor rises with the area from 10 towards 10 + 1/0.07, about 24.3. For A = 150: 50/150 =
// 0.333, 1/0.403 = 2.48, so z = 12.48. The negated comparison also catches NaN and keeps the
// division away from zero.
double ZirkulationsLaufzeitFaktor(double A) {
  if (!(A > 0.0)) return 10.0;
  return 10.0 + 1.0 / (0.07 + 50.0 / A);
}

double HilfsenergieZirkulation(double P, double z, double A) {
  if (!(A > 0.0)) return 0.0;
  return P * kTageTW * z / (1000.0 * A);
}

double RundeAnteil(double x) { return std::floor(100.0 * x + 0.5) / 100.0; }

// Example with a peak generator and alpha3 = 0.37: 0.63 · 0.95 = 0.5985 is rounded to 0.60, and
// the peak share is what then remains, 0.03. It is taken from the rounded basic share, not from 5
// % of the rest. Without a peak generator alpha1 stays unrounded and alpha2 is 0.
sTWAnteile TWAnteile(double alpha3, bool mitSpitzenerzeuger) {
  constexpr double kGrundanteil = 0.95;
  sTWAnteile a;
  if (mitSpitzenerzeuger) {
    a.alpha1 = RundeAnteil((1.0 - alpha3) * kGrundanteil);
    a.alpha2 = RundeAnteil(1.0 - a.alpha1 - alpha3);
  } else {
    a.alpha1 = 1.0 - alpha3;
  }
  return a;
}

}  // namespace kalm::calc

using namespace kalm::calc;
using kalm::calc::enMeldeArt;
using kalm::calc::MeldeBerechnungWerte;
using kalm::calc::CLogSchritt;
using kalm::calc::detail::LogEbene;

namespace {

// Input page of the generator check: "Trinkwasser".
constexpr int kSeiteTrinkwasser = 12;

// Casts across from the service interface to the variant class. Null passes through, so a line
// outside a variant gives null here.
CKalmVariante* FindeVariante(const CKalmTrinkwasserStrang* strang) {
  return dynamic_cast<CKalmVariante*>(StrangVariante(strang));
}

// The area of all Anzahl equal lines together: A_N = 400, Anteil = 0.25 and Anzahl = 2 give 200
// m². GetAN(false) lets a missing A_N be reported.
double FlaecheStrang(CKalmVariante& v, const CKalmTrinkwasserStrang& s) { return v.GetAN(false) * s.Anteil * s.Anzahl; }

}  // namespace

void CKalmTrinkwasserStrang::CheckErzeuger() {
  CKalmVariante* v = FindeVariante(this);
  if (v == nullptr) return;
  PruefeErzeugerRegelwerk(*v, kSeiteTrinkwasser, Bezeichnung(), GrundErzeuger);
}

// Returns 1 when all steps succeeded, and also when there is no area to compute. It returns 0
// outside a variant, where the earlier results stay untouched, and for calc == 0, which refreshes
// only the coverage shares and marks the line as not calculated.
int CKalmTrinkwasserStrang::Calculate(int calc) {
  LogEbene ebene;
  WriteCalcLog(L"\n///////////////////////////////////////////////////////////////////");
  WriteCalcLog(L"Trinkwasserstrang: %s", Bezeichnung().GetString());
  CKalmVariante* v = FindeVariante(this);
  if (v == nullptr) return 0;
  if (calc == 0) {
    CalcDeckungsanteile(*v);
    BerechnungErfolgreich = 0;
    return 0;
  }
  // Every result from 0, so that nothing of an earlier run stays; the user's shares stand.
  Ergebnis = sTrinkwasserStrangErgebnis{};
  for (sErzeugerWaerme& w : ErzeugerWaerme) w = sErzeugerWaerme{};
  for (CString& t : Texte) t.Empty();
  // In user mode the shares are input, and CalcDeckungsanteile won't set them again, so clearing
  // them here would lose them.
  if (DeckungsModus != kDeckungBenutzer) GrundAnteil = SpitzenAnteil = SolarAnteil = 0.0;

  const double A = FlaecheStrang(*v, *this);
  if (!(A > 0.0)) {
    // No area: nothing to compute (the plausibility checks report the share and count).
    WriteCalcLog(L"A(N,Strang) = %.5g: keine Berechnung", A);
    BerechnungErfolgreich = 1;
    return 1;
  }
  CheckErzeuger();
  // Demand comes first: the generator step takes the shares it sets, and the sums below need its
  // qTW. A failed step doesn't stop the run; it only lowers the return value.
  const int r123 = CalcBedarf(*v);
  const int r4 = CalcErzeuger(*v);

  sTrinkwasserStrangErgebnis& r = Ergebnis;
  // The area of a single line, without Anzahl, unlike A above. The heat records therefore hold one
  // line's heat, and the yearly sums multiply by Anzahl themselves.
  const double A_teil = v->GetAN(false) * Anteil;
  CKalmErzeuger* G = GetGrundErzeuger();
  auto setze = [&](sErzeugerWaerme& w, double alpha, const CKalmErzeuger& gen, int traeger) {
    w.Waerme = A_teil * r.qTW * alpha;
    w.BerechnungsTyp = gen.BerechnungsTyp;
    w.Nutzung = 2;
    w.Energietraeger = v->GetEnergietraeger(traeger);
    w.ErzeugerTyp = gen.ErzeugerTyp;
  };
  setze(ErzeugerWaerme[0], GrundAnteil, *G, GetGrundEnergietraeger());
  setze(ErzeugerWaerme[1], SpitzenAnteil, SpitzenErzeuger, SpitzenEnergietraeger);
  // Solar heat gets no energy carrier. Its expenditure and primary energy factors are 0, so in the
  // sums it adds only the pump's auxiliary energy.
  ErzeugerWaerme[2].Waerme = A_teil * r.qTW * SolarAnteil;
  ErzeugerWaerme[2].BerechnungsTyp = static_cast<int>(enBerechnungsTyp::Solar);
  ErzeugerWaerme[2].Nutzung = 2;

  const double alpha[3] = {GrundAnteil, SpitzenAnteil, SolarAnteil};
  double QE = 0.0, QP = 0.0, QHE = r.qTWdHE + r.qTWceHE + r.qTWsHE;
  for (int i = 0; i < 3; ++i) {
    // For example, alpha = 0.57, qTW = 20 and eTWg = 1.2 give 13.68 final energy; with fp = 1.1
    // that is 15.05 primary energy.
    r.QTWE[i] = alpha[i] * r.qTW * r.eTWg[i];
    r.QTWP[i] = r.QTWE[i] * r.fp[i];
    QE += r.QTWE[i];
    QP += r.QTWP[i];
    QHE += alpha[i] * r.qTWgHE[i];
  }
  r.Summen[kSummeQE] = QE;
  r.Summen[kSummeQP] = QP;
  r.Summen[kSummeQHE] = QHE;
  // Auxiliary energy is electricity, whatever carrier the generators burn, so it is weighted with
  // the electricity factor.
  r.Summen[kSummeQPHE] = QHE * v->GetPrimaerenergiefaktor(kTraegerStrom);
  r.Summen[kSummeJahrQE] = A_teil * QE * Anzahl;
  r.Summen[kSummeJahrQHE] = QHE * A_teil * Anzahl;
  // The yearly primary energy includes the auxiliary part, whereas kSummeQP holds the generators'
  // part alone.
  r.Summen[kSummeJahrQP] = (r.Summen[kSummeQPHE] + QP) * A_teil * Anzahl;
  WriteCalcLog(L"Q(TW,E) = %.5g, Q(TW,P) = %.5g, Q(TW,HE) = %.5g", QE, QP, QHE);
  // Must follow the sums, as it reads kSummeQHE and the final energies in QTWE.
  CalcCO2(*v);
  BerechnungErfolgreich = r123 != 0 && r4 != 0 ? 1 : 0;
  return BerechnungErfolgreich;
}

// The losses of distribution and storage have to stand before qTW is summed, and qTW before the
// shares, because the solar calculation is handed this line. The qh values are totalled separately
// and are not part of the qTW demand.
int CKalmTrinkwasserStrang::CalcBedarf(CKalmVariante& v) {
  const int r1 = CalcVerteilung(v);
  const int r2 = CalcSpeicher(v);
  sTrinkwasserStrangErgebnis& r = Ergebnis;
  r.qTWce = 0.0;
  r.qTW = v.GetQtwSpezifisch() + r.qTWce + r.qTWd + r.qTWs;
  const int r3 = CalcDeckungsanteile(v);
  r.qhTW = r.qhTWs + r.qhTWd;
  return r1 != 0 && r2 != 0 && r3 != 0 ? 1 : 0;
}

// The central supply interpolates its table values over the line's area, the flat-wise supply
// takes fixed ones, and the decentral supply adds up table values per unit type. Only the central
// case fills Texte[0]; for the others it stays empty.
int CKalmTrinkwasserStrang::CalcVerteilung(CKalmVariante& v) {
  CLogSchritt schritt(L"Berechnung TW-Verteilung");
  sTrinkwasserStrangErgebnis& r = Ergebnis;
  const sTwVerteilungTabellen& t = g_TwVerteilungTabellen;
  const double A = FlaecheStrang(v, *this);
  CString& text = Texte[0];
  text.Empty();
  switch (Versorgungsart) {
    case kVersorgungGebaeudezentral: {
      WriteCalcLog(L"- gebäudezentral");
      text = L"Gebäudezentral";
      // Any nonzero setting counts as circulation and becomes a table index. This z is that index;
      // the running-time factor of the pump is zf.
      const int z = Zirkulation != 0 ? sTwVerteilungTabellen::kMitZirkulation : sTwVerteilungTabellen::kOhneZirkulation;
      WriteCalcLog(L"%s", z != 0 ? L"- mit Zirkulation" : L"- ohne Zirkulation");
      text += z != 0 ? L", mit Zirkulation" : L", ohne Zirkulation";
      const int l = Leitungsverlegung == 0 ? sTwVerteilungTabellen::kInnerhalb : sTwVerteilungTabellen::kAusserhalb;
      WriteCalcLog(L"%s", l == 0 ? L"- Leitungen innenliegend" : L"- Leitungen außenliegend");
      text += l == 0 ? L", Leitungen innenliegend" : L", Leitungen außenliegend";
      InterpolateAnVal(t.qTWd[z][l], A, r.qTWd);
      InterpolateAnVal(t.qhTWd[z][l], A, r.qhTWd);
      if (z != 0) {
        double P = 0.0, zf = 0.0;
        // The installation's age selects only the pump power and running time. The heat losses
        // above come from the same tables for old and new.
        if (v.IsAnlageVor1995()) {
          P = OldCirculationPumpPower(A);
          zf = OldCirculationRunTimeFactor(A);
        } else {
          P = ZirkulationspumpenLeistung(A);
          WriteCalcLog(L"P(Pumpe) = 27 + 0.008 * A(N,Strang)");
          WriteCalcLog(L"P(Pumpe) = 27 + 0.008 * %.5g", A);
          WriteCalcLog(L"P(Pumpe) = %.5g", P);
          zf = ZirkulationsLaufzeitFaktor(A);
          WriteCalcLog(L"z = 10 + 1/(0.07 + 50/A(N,Strang))");
          WriteCalcLog(L"z = 10 + 1/(0.07 + 50/%.5g)", A);
          WriteCalcLog(L"z = %.5g", zf);
        }
        r.qTWdHE = HilfsenergieZirkulation(P, zf, A);
        WriteCalcLog(L"q(TW,d,HE) = P(Pumpe) * TTW * z / (1000 * A(N,Strang))");
        WriteCalcLog(L"q(TW,d,HE) = %.5g * %.5g * %.5g / ( 1000 * %.5g)", P, kTageTW, zf, A);
      } else {
        InterpolateAnVal(t.qTWdHEOhneZirkulation, A, r.qTWdHE);
      }
      break;
    }
    case kVersorgungWohnungszentral:
      WriteCalcLog(L"- wohnungszentral");
      r.qTWd = t.qTWdWohnung;
      r.qhTWd = t.qhTWdWohnung;
      r.qTWdHE = t.qTWdHEWohnung;
      break;
    case kVersorgungDezentral: {
      WriteCalcLog(L"- dezentral");
      const int N[3] = {AnzahlTyp1, AnzahlTyp2, AnzahlTyp3};
      // The loop accumulates, so it starts from 0. A unit type with count 0 adds nothing.
      r.qTWd = r.qhTWd = r.qTWdHE = 0.0;
      for (int i = 0; i < 3; ++i) {
        r.qTWd += t.qTWdDezentral[i] * N[i];
        r.qhTWd += t.qhTWdDezentral[i] * N[i];
        r.qTWdHE += t.qTWdHEDezentral[i] * N[i];
      }
      break;
    }
    default:
      // An unknown supply kind has no distribution: the values stay 0 from the start.
      break;
  }
  WriteCalcLog(L"q(TW,d,HE) = %.5g", r.qTWdHE);
  WriteCalcLog(L"q(TW,d) = %.5g", r.qTWd);
  WriteCalcLog(L"q(h,TW,d) = %.5g", r.qhTWd);
  return 1;
}

// GetSpeicher has to deliver an item, since it is used without a null test. Storage values are
// determined for the area of all the lines, as in the distribution.
int CKalmTrinkwasserStrang::CalcSpeicher(CKalmVariante& v) {
  CLogSchritt schritt(L"\nBerechnung TW-Speicher");
  sTrinkwasserStrangErgebnis& r = Ergebnis;
  CKalmSpeicher* S = GetSpeicher();
  Texte[1] = S->Name;
  const double A = FlaecheStrang(v, *this);
  {
    // The inner block ends the extra log level before the results are written, so only the details
    // are indented.
    LogEbene werte;
    r.qTWs = CKalmSpeicher::CalcQTWS(*S, v, A, SpeicherAufstellung, *this);
    r.qhTWs = CKalmSpeicher::CalcQhTWS(*S, v, A, SpeicherAufstellung);
    r.qTWsHE = CKalmSpeicher::CalcQTWSHE(*S, v, A, PumpeImErzeuger);
  }
  WriteCalcLog(L"TW-Speicher Ergebnisse (%s)", S->Name.GetString());
  WriteCalcLog(L"q(TW,S) = %.5g", r.qTWs);
  WriteCalcLog(L"q(h,TW,S) = %.5g", r.qhTWs);
  WriteCalcLog(L"q(TW,S,HE) = %.5g", r.qTWsHE);
  return 1;
}

// Also runs alone from Calculate(0). User-set shares are left as entered. Otherwise the solar
// share is fixed first, 0 without a solar installation, and the generators divide the remainder.
int CKalmTrinkwasserStrang::CalcDeckungsanteile(CKalmVariante& v) {
  WriteCalcLog(L"Berechnung TW-Erzeuger-Aufteilungsfaktoren.");
  if (DeckungsModus == kDeckungBenutzer) return 1;
  double alpha3 = 0.0;
  if (Solaranlage.Id != 0) alpha3 = CKalmSolaranlage::CalcSolarAnteil(Solaranlage, v, *this);
  const sTWAnteile a = TWAnteile(alpha3, SpitzenErzeuger.ErzeugerTyp != 0);
  GrundAnteil = a.alpha1;
  SpitzenAnteil = a.alpha2;
  SolarAnteil = alpha3;
  WriteCalcLog(L"α(1) = %.5g, α(2) = %.5g, α(3) = %.5g", GrundAnteil, SpitzenAnteil, SolarAnteil);
  return 1;
}

// Index 0 is the basic generator, 1 the peak generator and 2 the solar installation, matching the
// alpha array in Calculate. An error in one generator makes the result 0, but the others are still
// computed.
int CKalmTrinkwasserStrang::CalcErzeuger(CKalmVariante& v) {
  CLogSchritt schritt(L"Berechnung Warmwassererzeuger.");
  sTrinkwasserStrangErgebnis& r = Ergebnis;
  const double A = FlaecheStrang(v, *this);
  int ergebnis = 1;
  CKalmErzeuger* G = GetGrundErzeuger();
  CKalmHeizungStrang* H = GetHeizungStrang();
  if (G->ErzeugerTyp != 0) {
    WriteCalcLog(L"Aufwandszahl TWW-Grunderzeuger");
    bool fehler = false;
    r.eTWg[0] = CalcAufwandszahlTW(*G, v, *this, A, GrundAnteil, H != nullptr ? 1 : 0, &fehler);
    WriteCalcLog(L"Hilfsenergie TWW-Grunderzeuger");
    // After a failed expenditure factor the auxiliary energy is set to 0 instead of being
    // computed.
    r.qTWgHE[0] = fehler ? 0.0 : CKalmErzeuger::CalcQTWgHE(*G, v, *this, A);
    if (fehler) ergebnis = 0;
  } else {
    WriteCalcLog(L"kein Grunderzeuger gewählt");
    MeldeBerechnungWerte(v, enMeldeArt::Fehler, kSeiteAnlagentechnik, true,
                         " (%s) Kein Grunderzeuger vorhanden. (falsche Datenbasis ?)");
    r.eTWg[0] = r.qTWgHE[0] = 0.0;
    ergebnis = 0;
  }

  WriteCalcLog(L"Aufwandszahl TWW-Spitzenerzeuger");
  bool fehler2 = false;
  r.eTWg[1] = CalcAufwandszahlTW(SpitzenErzeuger, v, *this, A, SpitzenAnteil, 0, &fehler2);
  WriteCalcLog(L"Hilfsenergie TWW-Spitzenerzeuger");
  // Having no peak generator is a normal case: its auxiliary energy is 0 and the result is not
  // lowered for it.
  const bool ohneSpitze = fehler2 || SpitzenErzeuger.ErzeugerTyp == 0;
  r.qTWgHE[1] = ohneSpitze ? 0.0 : CKalmErzeuger::CalcQTWgHE(SpitzenErzeuger, v, *this, A);
  if (fehler2) ergebnis = 0;

  r.eTWg[2] = 0.0;
  r.qTWgHE[2] = 0.0;
  if (Solaranlage.Id != 0) {
    Texte[4] = L"Solaranlage";
    r.qTWgHE[2] = HilfsenergieSolarpumpe(SolarpumpenleistungStandard(A), A, SolarAnteil);
  }

  r.fp[0] = v.GetPrimaerenergiefaktor(GetGrundEnergietraeger());
  r.fp[1] = v.GetPrimaerenergiefaktor(SpitzenEnergietraeger);
  r.fp[2] = 0.0;
  // The table correction needs the heating line for its flow temperature, so without one the
  // carrier's own factor stands. The temperature is rounded before the comparison: 35.4 becomes 35
  // and counts as low temperature, 35.5 becomes 36 and doesn't.
  if ((GetGrundEnergietraeger() & kTraegerKwkFossil) != 0 && H != nullptr) {
    KorrigiereFpTabelle(r.fp[0], v.GetQh(), v.GetAN(false) * Anteil, std::floor(H->VorlaufTemperatur + 0.5) <= 35.0,
                        Zirkulation != 0, G->Id);
  }
  return ergebnis;
}

// Any product other than kKwkProduktId leaves fp as the caller set it.
void CKalmTrinkwasserStrang::KorrigiereFpTabelle(double& fp, const double& qh, const double& A, bool niedertemperatur,
                                                 bool zirkulation, int produktId) {
  if (produktId != kKwkProduktId) return;
  GetFpTabellenwert(fp, qh, A, niedertemperatur, zirkulation, false);
}

bool CKalmTrinkwasserStrang::GetFpTabellenwert(double& fp, const double& qh, const double& A, bool niedertemperatur,
                                               bool zirkulation, bool /*flag*/) {
  return CalcKwkPrimaerenergiefaktor(fp, qh, A, niedertemperatur, zirkulation, kKwkProduktId);
}

// Multiplying by Anteil turns values per m² of line into values per m² of building: 13.68 kWh at
// 0.244 kg/kWh and Anteil 0.25 give 0.83 kg. A carrier the variant lacks counts as 0.
void CKalmTrinkwasserStrang::CalcCO2(CKalmVariante& v) {
  auto faktor = [&](int traeger) {
    const CBrennstoff* b = v.GetEnergietraeger(traeger);
    return b != nullptr ? b->CO2 * 0.001 : 0.0;
  };
  sTrinkwasserStrangErgebnis& r = Ergebnis;
  const double cStrom = faktor(kTraegerStrom);
  const double cGrund = faktor(GetGrundEnergietraeger());
  const double cSpitze = faktor(SpitzenEnergietraeger);
  r.CO2Hilf = r.Summen[kSummeQHE] * cStrom * Anteil;
  r.CO2Grund = r.QTWE[0] * cGrund * Anteil;
  r.CO2Spitze = r.QTWE[1] * cSpitze * Anteil;
  r.CO2Solar = 0.0;
  r.CO2Gesamt = r.CO2Grund + r.CO2Hilf + r.CO2Spitze + r.CO2Solar;
  // All results are stored by now, so a closed log skips only the text output.
  if (!IsCalcLogOffen()) return;
  WriteCalcLog(L"\n///////////////////Trinkwasserstrang CO2-Emissionen///////////////////////////");
  WriteCalcLog(L"%s/ %s", v.Bezeichnung().GetString(), Bezeichnung().GetString());
  WriteCalcLog(L"");
  WriteCalcLog(L"CO2_TWEE = qeTWE  * (An(strang)/An) * CO2b = %.2f kWh/(m²(Strang)a) * %.2f (m²(Strang)/m²) * %.2f "
               L"kg/(m²a) = %.2f kg/(m²a)",
               r.Summen[kSummeQHE], Anteil, cStrom, r.CO2Hilf);
  WriteCalcLog(L"CO2_TWE1 = qeTWE1 * (An(strang)/An) * CO2b = %.2f kWh/(m²(Strang)a) * %.2f (m²(Strang)/m²) * %.2f "
               L"kg/(m²a) = %.2f kg/(m²a)",
               r.QTWE[0], Anteil, cGrund, r.CO2Grund);
  WriteCalcLog(L"CO2_TWE2 = qeTWE2 * (An(strang)/An) * CO2b = %.2f kWh/(m²(Strang)a) * %.2f (m²(Strang)/m²) * %.2f "
               L"kg/(m²a) = %.2f kg/(m²a)",
               r.QTWE[1], Anteil, cSpitze, r.CO2Spitze);
  WriteCalcLog(L"CO2_TW = %.2f kg/(m²a)", r.CO2Gesamt);
}
