// The ventilation line's calculation after DIN V 4701-10: air-heating transfer, duct losses,
// the unit's heat recovery, heat pump and heating register, the credit to the heating lines,
// final, primary and auxiliary energy, CO2 and the generator heat records.
#include <cmath>

#include "calc/heizung_formeln.h"
#include "calc/lu_erzeuger.h"
#include "calc/lueftung_formeln.h"
#include "calc/luftkanal.h"
#include "calc/rechenprotokoll.h"
#include "calc/strang.h"
#include "calc/strang_heizung.h"
#include "calc/strang_lueftung.h"
#include "calc/strang_variante.h"
#include "frame/calclog.h"
#include "frame/uebersetzen.h"
#include "frame/variante.h"
#include "model/brennstoff.h"
#include "model/erzeuger.h"
#include "model/usecodes.h"

using namespace kalm::calc;

namespace {

// Calculates one ventilation line in two passes. CalculateWaerme finds the transfer and duct
// losses, the heat from recovery, heat pump and register, and the credit qhL. CalculateAufwand
// then adds expenditure factors, final, primary and auxiliary energy, CO2 and the heat records. A
// register fed by the heating system takes its factors from the results of the heating lines, so
// those must be calculated before the second pass. Both passes work on Ergebnis, and
// m_bAufwandOffen lets the second run once after a first pass that got through.
constexpr int kTraegerStrom = 512;            // grid electricity
constexpr int kSeiteAnlagentechnik = 7;       // the installation page
constexpr int kCtrlKanalGitter = 1370;        // the duct grid of that page
// Calculation types of the ventilation records that no generator product gives.
constexpr int kTypWaermeuebertrager = 20;
constexpr int kTypRegister = 21;
constexpr int kTypLueftungsWaermepumpe = 22;
constexpr int kTypOhne = 1;

// Gives null when the line has no variant or one of another type; callers must test the result
// before use.
CKalmVariante* FindeVariante(const CKalmLueftungStrang* strang) {
  return dynamic_cast<CKalmVariante*>(StrangVariante(strang));
}

// Only unit kinds with a register can be coupled, and only while RegisterUnabhaengig is 0. Energy
// carrier, primary energy factor and expenditure factor of the register all hang on this one test
// or the same flag.
bool IstRegisterGekoppelt(const CluErzeuger& u) {
  return (u.Art == CluErzeuger::kUebertragerRegister || u.Art == CluErzeuger::kRegisterVerbundWaermepumpe ||
          u.Art == CluErzeuger::kUebertragerRegisterVerbundWaermepumpe) &&
         u.RegisterUnabhaengig == 0;
}

// A negative or non-finite grid value becomes 0, so it cannot spread into the sums of the line.
double GitterWert(const CInterpolationGrid& gitter, double x, double n) {
  double z = 0.0;
  gitter.Lookup(x, n, &z);
  return std::isfinite(z) && z > 0.0 ? z : 0.0;
}

// Unlike GitterWert this lets negative table values through and replaces only non-finite ones.
double TabellenWert(const CInterpolationTable& tabelle, double x) {
  double y = 0.0;
  tabelle.Lookup(x, &y);
  return std::isfinite(y) ? y : 0.0;
}

// The heating lines of the register's relations, with their shares (method 2).
template <class F>
void JedeHeizungsBeziehung(CKalmLueftungStrang& strang, F f) {
  // The callback returns true to go on and false to stop. Relations without a heating line are
  // skipped, so the callback can rely on a valid reference.
  CStrangBeziehungen& liste = strang.GetHzBeziehungen();
  for (int i = 0; i < liste.GetCount(); ++i) {
    CKalmHeizungStrang* hz = nullptr;
    double anteil = 0.0;
    liste.GetHeizungStrang(i, hz, anteil);
    if (hz != nullptr && !f(*hz, anteil)) return;
  }
}

}  // namespace

namespace kalm::calc {

double ZuluftTemperaturWaermepumpe(double eta) {
  const bool hoch = eta >= 0.6 - 1e-10;
  const double a = hoch ? 1.7 : 1.8;
  const double b = hoch ? 5.2 : 3.8;
  return ((a + 0.5) * b - 7.8 * eta) * 2.5 + 6.0 + 14.0 * eta;
}

// Runs from 3.3 °C without recovery to 20 °C at eta = 1, the same two temperatures
// GetLufttemperatur uses for outdoor and exhaust ducts.
double ZuluftTemperaturWaermeuebertrager(double eta) { return 3.3 + 16.7 * eta; }

double KanalWaermeverlust(double U, double L, double theta_L, double theta_u, double f, double d, double A) {
  // The negated comparison also catches a NaN area. The absolute value below makes a duct colder
  // than its surroundings count as a loss too.
  if (!(A > 0.0)) return 0.0;
  return std::fabs(Leitungsverlust(U, L, theta_L, theta_u, f, d)) / A;
}

}  // namespace kalm::calc

// ---- duct sections ----

double LuftKanalAbschnitt::GetUWert() const {
  // An entered value wins; -1 and 0 both lead to the default for the location.
  if (U > 0.0) return U;
  return Lage == kInnen ? 0.85 : 0.45;
}

// The tests depend on their order: the kind of duct first, then a heat pump in the unit, then the
// design class, and only then the exchanger formula.
double LuftKanalAbschnitt::GetLufttemperatur(const CluErzeuger& unit) const {
  if (Art == kAbluft) return 20.0;
  if (Art != kZuluft) return 3.3;
  if (unit.Art == CluErzeuger::kWaermepumpe || unit.Art == CluErzeuger::kUebertragerWaermepumpe) {
    return ZuluftTemperaturWaermepumpe(unit.EtaWrg);
  }
  if (unit.Auslegungsklasse == 1) return 29.0;
  if (unit.Auslegungsklasse == 2) return 35.0;
  // A supply duct inside has the 20 °C of its surroundings here, so its loss comes out as 0.
  return Lage == kInnen ? 20.0 : ZuluftTemperaturWaermeuebertrager(unit.EtaWrg);
}

double LuftKanalAbschnitt::GetUmgebungstemperatur() const {
  if (Lage == kInnen) return 20.0;
  return Lage == kAussenKeller ? 13.0 : 5.0;
}

// Only 15 % of the loss of a duct inside is counted.
double LuftKanalAbschnitt::GetAnrechnungsfaktor() const { return Lage == kInnen ? 0.15 : 1.0; }

// The loss refers to the line's share of the area and to a single system; CalculateWaerme
// multiplies the sum by Anzahl afterwards.
double LuftKanalAbschnitt::CalcWaermeverlust(CKalmLueftungStrang& strang) const {
  const CluErzeuger* unit = FindLuErzeuger(strang.LuErzeugerId);
  CKalmVariante* v = FindeVariante(&strang);
  if (unit == nullptr || v == nullptr || unit->Art == CluErzeuger::kAbluft) return 0.0;
  return KanalWaermeverlust(GetUWert(), Laenge, GetLufttemperatur(*unit), GetUmgebungstemperatur(),
                            GetAnrechnungsfaktor(), v->GetHeiztage(), v->GetAN(true) * strang.Anteil);
}

// ---- the unit ----

void CluErzeuger::CalcWaerme(CKalmVariante& v, double n, double& q1, double& q2, double& q3) const {
  q1 = q2 = q3 = 0.0;
  const double q_h = v.GetQh();
  // Evaluated only by the kinds that look up a grid, because the call can report a warning when
  // the air change is out of range.
  auto dq = [&] { return CKalmLueftungStrang::CalcLuftwechselKorrektur(v, n); };
  // Without a linked heat pump unit its share is 0.
  auto verbund = [&](double x) { return Verbund != nullptr ? GitterWert(Verbund->WaermeGitter, x, n) : 0.0; };
  switch (Art) {
    case kWaermeuebertrager: q1 = TabellenWert(WrgKurve, n); break;
    case kWaermepumpe: q2 = GitterWert(WaermeGitter, dq() + q_h, n); break;
    case kUebertragerWaermepumpe:
      q1 = TabellenWert(WrgKurve, n);
      // The recovered heat lowers the demand the heat pump is looked up with: q_h = 60, q1 = 20
      // and a correction of 5 give a lookup at 45.
      q2 = GitterWert(WaermeGitter, dq() + (q_h - q1), n);
      break;
    case kUebertragerRegister:
      q1 = TabellenWert(WrgKurve, n);
      q3 = GitterWert(WaermeGitter, dq() + (q_h - q1), n);
      break;
    case kRegisterVerbundWaermepumpe: {
      // Register and linked heat pump are both looked up at the same demand; neither value is
      // taken off the other's.
      const double x = dq() + q_h;
      q3 = GitterWert(WaermeGitter, x, n);
      q2 = verbund(x);
      break;
    }
    case kUebertragerRegisterVerbundWaermepumpe: {
      q1 = TabellenWert(WrgKurve, n);
      const double x = dq() + (q_h - q1);
      q3 = GitterWert(WaermeGitter, x, n);
      q2 = verbund(x);
      break;
    }
    default: break;
  }
}

// e1 stays 0, as recovered heat takes no final energy in this balance. The air change is not used.
void CluErzeuger::CalcAufwandszahlen(CKalmVariante& v, double, CKalmLueftungStrang& strang, double& e1, double& e2,
                                     double& e3) const {
  e1 = e2 = e3 = 0.0;
  switch (Art) {
    case kWaermepumpe:
    case kUebertragerWaermepumpe: e2 = Aufwandszahl; break;
    case kUebertragerRegister:
    case kRegisterVerbundWaermepumpe:
    case kUebertragerRegisterVerbundWaermepumpe: {
      if (RegisterUnabhaengig != 0) {
        e3 = Aufwandszahl;
      } else {
        // The heating lines ran before this part (CalcEp's order), so e(H,g) is this run's.
        double e_Hg = 0.0;
        if (v.enAnlagenVerfahren == 2) {
          // Weights e(H,g) by share over the related lines: shares 0.6 and 0.4 with 1.1 and 1.3
          // give 1.18, which the factor 1.2 below raises to 1.416. Without any line the result is
          // 0.
          JedeHeizungsBeziehung(strang, [&](CKalmHeizungStrang& hz, double anteil) {
            e_Hg += anteil * hz.Ergebnis.eg[0];
            return true;
          });
        } else if (const CKalmHeizungStrang* hz = v.GetDiagrammHeizungStrang(); hz != nullptr) {
          e_Hg = hz->Ergebnis.eg[0];
        }
        e3 = 1.2 * e_Hg;
      }
      if (Art != kUebertragerRegister && Verbund != nullptr) e2 = Verbund->Aufwandszahl;
      break;
    }
    default: break;
  }
}

void CluErzeuger::CalcHilfsenergie(double n, double& q1HE, double& q2HE, double& q3HE) const {
  q1HE = q2HE = q3HE = 0.0;
  // The curve covers the whole unit, so its value goes into the first slot; the caller adds up all
  // three.
  if (HilfsKurve.HasPoints()) q1HE = TabellenWert(HilfsKurve, n);
}

void CluErzeuger::CalcKanalverlustPauschal(double flaeche, int lage, double& q) const {
  q = 0.0;
  if (Art == kAbluft) return;
  int tabelle = -1;
  switch (lage) {
    case LuftKanalAbschnitt::kInnen: tabelle = kKanalInnen; break;
    case LuftKanalAbschnitt::kAussenDach: tabelle = kKanalDach; break;
    case LuftKanalAbschnitt::kAussenKeller: tabelle = kKanalKeller; break;
    default: return;
  }
  // A table without points leaves the loss at 0.
  if (KanalKurven[tabelle].HasPoints()) q = TabellenWert(KanalKurven[tabelle], flaeche);
}

// ---- the register's feed ----

CKalmErzeuger* GetGekoppeltenHzErzeuger(const CluErzeuger& unit, CKalmVariante& v, CKalmLueftungStrang& strang) {
  // Null tells the caller that the register runs on its own and has to be recorded as an electric
  // one.
  if (!IstRegisterGekoppelt(unit)) return nullptr;
  if (v.enAnlagenVerfahren != 2) {
    CKalmHeizungStrang* hz = v.GetDiagrammHeizungStrang();
    return hz != nullptr ? hz->GetGrundErzeuger() : nullptr;
  }
  CKalmErzeuger* ergebnis = nullptr;
  JedeHeizungsBeziehung(strang, [&](CKalmHeizungStrang& hz, double) {
    auto* andere = dynamic_cast<CKalmVariante*>(StrangVariante(&hz));
    if (andere != nullptr && andere != &v) {
      // The finding does not stop the calculation; the generator of the foreign line is still
      // returned.
      MeldeBerechnungWerte(v, enMeldeArt::Fehler, 0, true,
                           "Die Lüftungsanlage von \"%s\" ist mit dem Hz-Erzeuger aus \"%s\" verbunden.\nDer Fehler "
                           "ist durch einen früheren Kopiervorgang entstanden.\nBitte Löschen Sie \"%s\" und kopieren "
                           "Sie diese Variante erneut.",
                           andere->Bezeichnung().GetString(), v.Bezeichnung().GetString());
    }
    ergebnis = hz.GetGrundErzeuger();
    // Ends at the first existing line, so this one alone decides which generator is returned.
    return false;
  });
  return ergebnis;
}

// Electricity is the fallback for an independent register and for a coupled one without a heating
// line. In method 2 the first related line decides, with no weighting by share.
CBrennstoff* GetRegisterEnergietraeger(const CluErzeuger& unit, CKalmVariante& v, CKalmLueftungStrang& strang) {
  int traeger = kTraegerStrom;
  if (IstRegisterGekoppelt(unit)) {
    if (v.enAnlagenVerfahren == 2) {
      JedeHeizungsBeziehung(strang, [&](CKalmHeizungStrang& hz, double) {
        traeger = hz.GrundEnergietraeger;
        return false;
      });
    } else if (const CKalmHeizungStrang* hz = v.GetDiagrammHeizungStrang(); hz != nullptr) {
      traeger = hz->GrundEnergietraeger;
    }
  }
  return v.GetEnergietraeger(traeger);
}

double GetRegisterFp(const CluErzeuger& unit, CKalmVariante& v, CKalmLueftungStrang& strang) {
  if (IstRegisterGekoppelt(unit)) {
    if (v.enAnlagenVerfahren == 2) {
      double fp = 0.0;
      // Tells "no related line" apart from a weighted factor that is really 0; only the former
      // falls back to electricity.
      bool gefunden = false;
      JedeHeizungsBeziehung(strang, [&](CKalmHeizungStrang& hz, double anteil) {
        fp += anteil * hz.Ergebnis.fp[0];
        gefunden = true;
        return true;
      });
      if (gefunden) return fp;
    } else if (const CKalmHeizungStrang* hz = v.GetDiagrammHeizungStrang(); hz != nullptr) {
      return hz->Ergebnis.fp[0];
    }
  }
  return v.GetPrimaerenergiefaktor(kTraegerStrom);
}

// ---- the line ----

int CKalmLueftungStrang::Calculate() {
  // Running both passes back to back suits a coupled register only if the heating lines already
  // hold current results.
  CalculateWaerme();
  return CalculateAufwand();
}

int CKalmLueftungStrang::CalculateWaerme() {
  // Closed first, so that an early return below leaves CalculateAufwand nothing to do.
  m_bAufwandOffen = false;
  IncLogTiefe();
  WriteCalcLog(L"\n///////////////////////////////////////////////////////////////////");
  WriteCalcLog(L"Lüftungsstrang: %s", Bezeichnung().GetString());
  CKalmVariante* v = FindeVariante(this);
  if (!IsBerechnungNoetig() || v == nullptr) {
    WriteCalcLog(L"Kein Lüftungsstrang vorhanden");
    DecLogTiefe();
    // A line that needs no calculation keeps its last result; without a variant the result is 0.
    return m_nErgebnis = (v != nullptr ? m_nErgebnis : 0);
  }
  ResetNeedToCalc();
  sLueftungStrangErgebnis& r = Ergebnis;
  if (Aktiv == 0) {
    // An inactive line loses its results and heat records but keeps these three values. It counts
    // as success, hence the 1.
    const double fpStrom = r.fpStrom, fpRegister = r.fpRegister, fG = r.fG;
    r = sLueftungStrangErgebnis{};
    r.fpStrom = fpStrom;
    r.fpRegister = fpRegister;
    r.fG = fG;
    for (sErzeugerWaerme& w : ErzeugerWaerme) w = sErzeugerWaerme{};
    WriteCalcLog(L"Lüftungsstrang nicht aktiv");
    DecLogTiefe();
    return m_nErgebnis = 1;
  }
  // a. transfer
  r.qhce = GetUebergabeVerlust();
  r.qLceHE = ZusatzVentilatoren != 0 ? 0.5 : 0.0;
  WriteCalcLog(L"q(h,ce) = %.5g kWh/(m²a), q(L,ce,HE) = %.5g kWh/(m²a)", r.qhce, r.qLceHE);
  // b. ducts
  r.qhd = r.qLdHE = 0.0;
  const CluErzeuger* unit = FindLuErzeuger(LuErzeugerId);
  if (unit != nullptr && unit->Art != CluErzeuger::kAbluft) {
    // Entered sections replace the flat table value completely; the two are never added.
    if (Kanaele.GetSize() > 0) {
      for (int i = 0; i < Kanaele.GetSize(); ++i) {
        const LuftKanalAbschnitt& k = Kanaele[i];
        // A section that is too short adds nothing. It is reported with its grid row, except in
        // the reference variant.
        if (k.HasLaenge()) {
          r.qhd += k.CalcWaermeverlust(*this);
        } else if (v->m_bIstReferenz == 0) {
          CString text;
          text.Format(KalmText(" Es muss eine Leitungslänge (%s) angegeben werden."), Bezeichnung().GetString());
          MeldeBerechnungText(*v, this, enMeldeArt::Fehler, 11, text, kCtrlKanalGitter, i);
        }
      }
    } else {
      unit->CalcKanalverlustPauschal(v->GetAN(true) * Anteil, KanalLage, r.qhd);
    }
    // Applies to both ways of finding the loss, as each gives it for one system.
    r.qhd *= Anzahl;
  }
  WriteCalcLog(L"q(h,d) = %.5g kWh/(m²a)", r.qhd);
  // c. the unit's heat; without a unit nothing of an earlier run stays.
  if (unit == nullptr) {
    for (int i = 0; i < 3; ++i) r.qhg[i] = r.eLg[i] = r.qLgHE[i] = 0.0;
    r.fG = 0.0;
    MeldeBerechnungWerte(*v, enMeldeArt::Fehler, kSeiteAnlagentechnik, true,
                         " (%s) Lüftungsstrang \"%s\": Im Katalog gibt es kein Lüftungsgerät mit der Nummer %d.",
                         Bezeichnung().GetString(), LuErzeugerId);
  } else {
    unit->CalcWaerme(*v, Luftwechsel, r.qhg[0], r.qhg[1], r.qhg[2]);
  }
  WriteCalcLog(L"q(h,g) = %.5g (WRG) + %.5g (WP) + %.5g (Register) kWh/(m²a)", r.qhg[0], r.qhg[1], r.qhg[2]);
  // e., f. the air-change correction and the credit to the heating lines
  r.dqhn = CalcLuftwechselKorrektur(*v, Luftwechsel);
  // Example: 20 recovered, 10 from the heat pump and 5 from the register, less 3 duct loss, 2
  // transfer loss and 4 correction, leave 26. Nothing is clamped here, so the credit can turn
  // negative.
  r.qhL = r.qhg[1] + r.qhg[0] + r.qhg[2] - r.qhd - r.qhce - r.dqhn;
  WriteCalcLog(L"q(h,L) = q(h,g) - q(h,d) - q(h,ce) - dq(h,n) = %.5g kWh/(m²a)", r.qhL);
  DecLogTiefe();
  m_nErgebnis = unit != nullptr ? 1 : 0;
  // Opened even without a unit, so that the second pass recalculates the totals from the zeros set
  // above.
  m_bAufwandOffen = true;
  return m_nErgebnis;
}

int CKalmLueftungStrang::CalculateAufwand() {
  // A second call, or one after an inactive line, returns the stored result untouched.
  if (!m_bAufwandOffen) return m_nErgebnis;
  m_bAufwandOffen = false;
  CKalmVariante* v = FindeVariante(this);
  if (v == nullptr) return m_nErgebnis = 0;
  IncLogTiefe();
  sLueftungStrangErgebnis& r = Ergebnis;
  const CluErzeuger* unit = FindLuErzeuger(LuErzeugerId);
  if (unit != nullptr) {
    unit->CalcAufwandszahlen(*v, Luftwechsel, *this, r.eLg[0], r.eLg[1], r.eLg[2]);
    unit->CalcHilfsenergie(Luftwechsel, r.qLgHE[0], r.qLgHE[1], r.qLgHE[2]);
    r.fG = unit->fG;
    r.fpRegister = GetRegisterFp(*unit, *v, *this);
  }
  // d. .. i.
  r.fpStrom = v->GetPrimaerenergiefaktor(kTraegerStrom);
  // Example: 10 kWh/(m²a) of heat at e = 0.3 are 3 kWh/(m²a) of final energy, and 5.4 of primary
  // energy at a factor of 1.8.
  r.QLE_WP = r.qhg[1] * r.eLg[1];
  r.QLE_Register = r.qhg[2] * r.eLg[2];
  r.QLP_WP = r.fpStrom * r.QLE_WP;
  r.QLP_Register = r.QLE_Register * r.fpRegister;
  r.QLE_Summe = r.QLE_Register + r.QLE_WP;
  r.QLP_Summe = r.QLP_Register + r.QLP_WP;
  r.QLHE = r.qLgHE[1] + r.qLgHE[0] + r.qLgHE[2] + r.qLceHE + r.qLdHE;
  r.QLHE_P = r.QLHE * r.fpStrom;
  const double A = v->GetAN(false) * Anteil;
  // Turns the values per m² into yearly amounts: 3 kWh/(m²a) on 150 m² with a share of 0.5 and one
  // system are 225 kWh/a.
  r.QE_Waerme = r.QLE_Summe * A * Anzahl;
  r.QE_Hilf = r.QLHE * A * Anzahl;
  r.QP = (r.QLHE_P + r.QLP_Summe) * A * Anzahl;
  WriteCalcLog(L"e(L,g) = %.5g (WP), %.5g (Register); f(p) = %.5g (Strom), %.5g (Register)", r.eLg[1], r.eLg[2],
               r.fpStrom, r.fpRegister);
  WriteCalcLog(L"Q(L,E) = %.5g kWh/(m²a), Q(L,HE) = %.5g kWh/(m²a)", r.QLE_Summe, r.QLHE);
  WriteCalcLog(L"Q(E) = %.5g kWh/a, Q(HE) = %.5g kWh/a, Q(P) = %.5g kWh/a", r.QE_Waerme, r.QE_Hilf, r.QP);
  // j.
  CalcCO2();
  DecLogTiefe();
  // k., l. the generator heat records
  if (unit == nullptr) return m_nErgebnis = 0;
  const int nutzung = static_cast<int>(enRegenerativVerwendung::Lueftung);
  auto art = [&](std::initializer_list<int> arten) {
    for (int a : arten) {
      if (unit->Art == a) return true;
    }
    return false;
  };
  sErzeugerWaerme& wrg = ErzeugerWaerme[0];
  wrg.Waerme = A * r.qhg[0];
  wrg.Nutzung = nutzung;
  wrg.Energietraeger = v->GetEnergietraeger(kEnergietraegerKeiner);
  wrg.BerechnungsTyp = art({2, 4, 5, 7}) ? kTypWaermeuebertrager : kTypOhne;
  sErzeugerWaerme& wp = ErzeugerWaerme[1];
  wp.Waerme = A * r.qhg[1];
  wp.Nutzung = nutzung;
  wp.Energietraeger = v->GetEnergietraeger(kTraegerStrom);
  wp.BerechnungsTyp = art({3, 4, 6, 7}) ? kTypLueftungsWaermepumpe : kTypOhne;
  sErzeugerWaerme& reg = ErzeugerWaerme[2];
  reg.Waerme = A * r.qhg[2];
  reg.Nutzung = nutzung;
  // A coupled register is recorded with the type and energy carrier of the heating generator that
  // feeds it.
  if (const CKalmErzeuger* g = GetGekoppeltenHzErzeuger(*unit, *v, *this); g != nullptr) {
    reg.BerechnungsTyp = g->BerechnungsTyp;
    reg.Energietraeger = GetRegisterEnergietraeger(*unit, *v, *this);
  } else {
    reg.BerechnungsTyp = kTypRegister;
    reg.Energietraeger = v->GetEnergietraeger(kTraegerStrom);
  }
  return m_nErgebnis = 1;
}

// The share converts from the line's area to that of the whole variant: 10 kWh/(m²a) at 600 g/kWh
// and a share of 0.5 give 10 * 0.001 * 600 * 0.5 = 3 kg/(m²a). Must run after the energies per m²
// are set.
void CKalmLueftungStrang::CalcCO2() {
  CKalmVariante* v = FindeVariante(this);
  if (v == nullptr) return;
  constexpr double c = 0.001;  // [kg/g]
  auto faktor = [](const CBrennstoff* b) { return b != nullptr ? b->CO2 : 0.0; };
  sLueftungStrangErgebnis& r = Ergebnis;
  const double co2Strom = faktor(v->GetEnergietraeger(kTraegerStrom));
  r.CO2WP = r.CO2Register = 0.0;
  // Without a unit or an energy carrier both parts stay 0, while auxiliary energy still counts.
  if (const CluErzeuger* unit = FindLuErzeuger(LuErzeugerId); unit != nullptr) {
    if (const CBrennstoff* reg = GetRegisterEnergietraeger(*unit, *v, *this); reg != nullptr) {
      r.CO2WP = r.QLE_WP * c * co2Strom * Anteil;
      r.CO2Register = r.QLE_Register * c * reg->CO2 * Anteil;
    }
  }
  r.CO2Hilf = r.QLHE * c * co2Strom * Anteil;
  r.CO2Gesamt = r.CO2Hilf + r.CO2WP + r.CO2Register;
  if (!IsCalcLogOffen()) return;
  WriteCalcLog(L"\n///////////////////Lüftungsstrang CO2-Emissionen///////////////////////////");
  WriteCalcLog(L"%s/ %s", v->Bezeichnung().GetString(), Bezeichnung().GetString());
  WriteCalcLog(L"");
  WriteCalcLog(L"CO2(HE) = qeHE * (An(strang)/An) * CO2b = %.2f kWh/(m²(Strang)a) * %.2f (m²(Strang)/m²) * %.2f "
               L"kg/(m²a) = %.2f kg/(m²a)",
               r.QLHE, Anteil, c * co2Strom, r.CO2Hilf);
  WriteCalcLog(L"CO2(LU) = %.2f kg/(m²a)", r.CO2Gesamt);
}
