// The monthly heat balance of a variant and its heating-period predecessor, step by step.
#include "calc/monatsbilanz.h"

#include <cmath>
#include <optional>
#include <vector>

#include "calc/geometrie.h"
#include "calc/monatstabellen.h"
#include "calc/rechenprotokoll.h"
#include "calc/waermebilanz.h"
#include "catalogues/einstrahlung.h"
#include "frame/projekt_zugriff.h"
#include "frame/variante.h"
#include "frame/variante_ergebnis.h"
#include "model/bauteil.h"

using namespace kalm::calc;

namespace {

// Input pages and controls the findings point to.
constexpr int kSeiteAllgemein = 0;
constexpr int kSeiteGebaeude = 2;
constexpr int kSeiteKurzverfahren = 3;
constexpr int kSeiteSchnelleingabe = 4;
constexpr int kSeiteHuelle = 6;
constexpr int kIdcHuelle = 1370;
constexpr int kIdcSeHTStrich = 1156;
constexpr int kIdcQh = 5036;
constexpr int kIdcQhReferenz = 5066;

// Boundary kinds of a component.
constexpr int kAussenluft = 0;
constexpr int kOhneSonne = 2;

// Written as a negation so that NaN counts as zero as well.
bool IstNull(double x) { return !(std::fabs(x) > kNull); }

// Points straight into the variant's row of twelve months, so writing through it changes the
// variant.
double* Monat(CKalmVariante& v, enMonatsWert w) { return v.m_dMonat[MonatsZeile(w)]; }

int& Status(CKalmVariante& v, enSchrittStatus s) { return v.m_nSchrittStatus[SchrittIndex(s)]; }

// The stored status is what a step answers on later calls while its inputs are unchanged.
bool Speichere(CKalmVariante& v, enSchrittStatus s, bool ok) {
  Status(v, s) = ok ? 1 : 0;
  return ok;
}

bool Monatsbilanz(const CKalmVariante& v) { return v.m_nBilanzVerfahren == 1; }

double Aussentemperatur(const CKalmVariante& v, int j) {
  return kAussentemperatur[AussentemperaturZeile(v.enRegelwerk)][j];
}

sUebergangswiderstaende Widerstaende(const CKalmVariante& v) { return sUebergangswiderstaende::Von(v.GetProjekt()); }

// H(T,j) or H(V,j) for every month, logged in the order of the formula.
void MonatsVerluste(CKalmVariante& v, enMonatsWert w, double H) {
  double* monat = Monat(v, w);
  for (int j = 0; j < kMonate; ++j) {
    const double te = Aussentemperatur(v, j);
    // By the logged formula, H = 200 W/K in 31 days at -1 °C loses 200 * 24 * 31 * 20 / 1000 =
    // 2976 kWh.
    monat[j] = MonatsVerlust(H, kMonatsTage[j], te);
    WriteCalcLog(L"%2d: %10.3f * 24 * %2d * (19 - %10.3f)/1000 = %10.3f", j + 1, H, kMonatsTage[j], te, monat[j]);
  }
}

void Leere(CKalmVariante& v, enMonatsWert w) {
  for (double& m : v.m_dMonat[MonatsZeile(w)]) m = 0.0;
}

}  // namespace

// Sums the components to H(T) and, in the monthly balance, spreads it over the months. CalcEta,
// the night setback and the heating-period steps read m_dHT, so this has to run before them.
bool CalcHT(CKalmVariante& v) {
  CLogSchritt schritt(L"Ermittlung von HT");
  if (v.enEingabeVerfahren == 1) {
    // Quick entry only checks that a value is there; no component is calculated.
    const bool ok = v.GetHTStrich() > 0.0;
    if (!ok) {
      MeldeBerechnung(v, enMeldeArt::Hinweis, kSeiteSchnelleingabe,
                      " (%s) Schnelleingabe: Der HT'-Wert des Gebäudes ist noch nicht angegeben worden.", kIdcSeHTStrich,
                      0, false);
    }
    return Speichere(v, enSchrittStatus::Transmission, ok);
  }
  const double A = v.GetHuellflaeche(false);
  const double Ve = v.GetVe(false);
  // Leaves the change flag set and the status alone, so the step runs in full once area and volume
  // are known.
  if (IstNull(A) || IstNull(Ve)) return false;
  if (!v.m_bTransmissionGeaendert) return Status(v, enSchrittStatus::Transmission) != 0;
  // Cleared before the work starts: a failure is remembered through the status and not tried again
  // until an input changes.
  v.m_bTransmissionGeaendert = 0;

  // Reset before the loop, so an early return leaves zeros and not the totals of an earlier run.
  v.m_dHT = v.m_dHTSumme = v.m_dHTTyp12 = 0.0;
  WriteCalcLog(L"Berechnung des Bauteil H(T)-Wertes                z = 1...Anzahl Bauteile");
  WriteCalcLog(L"H(T,z) = Fx(z) * U(z) * A(z)");
  const sUebergangswiderstaende r = Widerstaende(v);
  double sigma = 0.0, H_W = 0.0;
  int z = 0;
  for (POSITION pos = v.m_Bauteile.GetHeadPosition(); pos != nullptr;) {
    CKalmBauteil* bt = v.m_Bauteile.GetNext(pos);
    ++z;
    bt->m_dTransmission = 0.0;
    if (!bt->IsValid() || bt->rbtypes == 13) continue;
    double Fx = 0.0;
    if (!bt->GetFx(Fx, v.m_nBilanzVerfahren, v.m_dB)) return Speichere(v, enSchrittStatus::Transmission, false);
    bool ok = true;
    const double A_z = bt->getfFlaecheNetto();
    if (A_z > kNull) {
      const double U = bt->GetUWert(r);
      if (U > kNull) {
        // Example: 20 m² with Fx = 0.5 and U = 0.24 W/(m²K) add 2.4 W/K.
        bt->m_dTransmission = A_z * Fx * U;
        sigma += bt->m_dTransmission;
        // Types 1 and 2 are also summed on their own, because the night setback needs them as
        // H(W).
        if (bt->rbtypes == 1 || bt->rbtypes == 2) H_W += bt->m_dTransmission;
      } else {
        // A missing U-value fails the whole step only if the component needs one.
        ok = !bt->BrauchtUWert();
      }
    } else {
      // Having no net area is accepted for type 11 and for a negative count; for others it is an
      // error.
      ok = bt->rbtypes == 11 || bt->m_fAnzahl < 0.0;
    }
    WriteCalcLog(L"H(T,%3d) = %.5g", z, bt->m_dTransmission);
    if (!ok) return Speichere(v, enSchrittStatus::Transmission, false);
  }
  // The extra loss of integrated heating surfaces exists only in the monthly balance.
  const double dH_FH = Monatsbilanz(v) && v.m_bIntegrierteHeizflaechen ? v.m_dHtFh : 0.0;
  sigma = RundeHalbAuf(sigma, 1);
  const double dU_WB = v.GetWBZuschlag();
  v.m_dHTSumme = sigma;
  v.m_dHTTyp12 = H_W;
  // Example: a sum of 150 W/K with a surcharge of 0.05 on 400 m² and no heating surfaces gives 150
  // + 20 = 170 W/K.
  v.m_dHT = Transmissionswaermeverlust(sigma, dU_WB, A, dH_FH);
  WriteCalcLog(L"H(T) = Σ(Fx*U*A) + ΔU(Wb)* A + ΔHT(FBH)");
  WriteCalcLog(L"H(T) = %.5g + %.5g * %.5g + %.5g", sigma, dU_WB, A, dH_FH);
  WriteCalcLog(L"H(T) = %.5g", v.m_dHT);
  if (IstNull(v.m_dHT)) return Speichere(v, enSchrittStatus::Transmission, false);

  WriteCalcLog(L"Monatliche Ermittlung von H(T) -> Wärmeverluste");
  WriteCalcLog(L"H(T,j) = H(T) * 24 * monatstage(j) * (19 - t(amb,j))/1000                      j = 1...12");
  if (Monatsbilanz(v)) {
    MonatsVerluste(v, enMonatsWert::Transmission, v.m_dHT);
  } else {
    // The heating-period procedure has no monthly losses; clearing the row keeps those of an
    // earlier monthly run from showing.
    Leere(v, enMonatsWert::Transmission);
  }
  return Speichere(v, enSchrittStatus::Transmission, true);
}

bool CalcHV(CKalmVariante& v) {
  if (!v.m_bLueftungGeaendert) return Status(v, enSchrittStatus::Lueftung) != 0;
  v.m_bLueftungGeaendert = 0;
  // m_dBilanz1 holds H(V) from here on; the later steps read it under this name.
  v.m_dBilanz1 = 0.0;
  const double Ve = v.GetVe(true);
  if (IstNull(Ve)) {
    Leere(v, enMonatsWert::Lueftung);
    return Speichere(v, enSchrittStatus::Lueftung, false);
  }
  CLogSchritt schritt(L"Ermittlung von H(V)");
  WriteCalcLog(L"V(e) = %.5g", Ve);
  if (Monatsbilanz(v)) {
    const bool klein = v.GetGebaeudeKategorie() == 0;
    if (klein) {
      WriteCalcLog(L"V = 0.76 * V(e)               (kleines Gebäude)");
    } else {
      WriteCalcLog(L"V = 0.8 * V(e)                (großes Gebäude)");
    }
    // Example: 500 m³ in a small building are 380 m³ of air, and at n = 0.7 H(V) is 0.34 * 0.7 *
    // 380 = 90.4 W/K.
    const double V = BeheiztesLuftvolumen(Ve, klein);
    const double n = v.GetLuftwechsel();
    v.m_dBilanz1 = Lueftungswaermeverlust(n, V);
    WriteCalcLog(L"H(V) nach Monatsbilanzverfahren");
    WriteCalcLog(L"H(V) = 0.34 * n * V");
    WriteCalcLog(L"H(V) = 0.34 * %.5g * %.5g", n, V);
    WriteCalcLog(L"Monatliche Ermittlung von H(V) -> Wärmeverluste");
    WriteCalcLog(L"H(V,j) = H(V) * 24 * monatstage(j) * (19 - t(amb,j))/1000                      j = 1...12");
    MonatsVerluste(v, enMonatsWert::Lueftung, v.m_dBilanz1);
  } else {
    WriteCalcLog(L"H(V) nach Heizperiodenverfahren Kalm 2007 (veraltet)");
    const int art = v.GetLueftungsart();
    v.m_dBilanz1 = LueftungswaermeverlustHeizperiode(art, Ve);
    // The finding does not fail the step; H(V) has been calculated with this setting and is kept.
    if (art == 2 && v.enGebaeudeZustand == 0) {
      MeldeBerechnung(v, enMeldeArt::Fehler, kSeiteGebaeude,
                      "(%s) Die Einstellung \"Offensichtliche Undichtigkeit\" unter Gebäudedichtheit ist nur für "
                      "Bestandsgebäude zulässig!",
                      0, 0, false);
    }
    Leere(v, enMonatsWert::Lueftung);
  }
  WriteCalcLog(L"H(V) = %.5g", v.m_dBilanz1);
  return Speichere(v, enSchrittStatus::Lueftung, true);
}

// m_dBilanz2 takes the yearly internal gains. The heating-period branch also needs H(T) and H(V),
// so CalcHT and CalcHV must come first there.
bool CalcQInternal(CKalmVariante& v) {
  if (!v.m_bInnereGeaendert) return Status(v, enSchrittStatus::Intern) != 0;
  v.m_bInnereGeaendert = 0;
  CLogSchritt schritt(L"Ermittlung von Q(i)");
  const double A_N = v.GetAN(true);
  Leere(v, enMonatsWert::Intern);
  v.m_dBilanz2 = 0.0;
  // Guards the division by the area below.
  if (IstNull(A_N)) return Speichere(v, enSchrittStatus::Intern, false);
  if (!Monatsbilanz(v)) {
    WriteCalcLog(L"Q(i) nach Heizperiodenverfahren Kalm 2007 (veraltet)");
    const double h = (v.m_dBilanz1 + v.m_dHT) / A_N;
    v.m_dBilanz2 = InterneGewinneHeizperiode(A_N, h, v.enGebaeudeZustand == 0);
  } else {
    WriteCalcLog(L"Q(i) nach Monatsbilanzverfahren");
    // Non-residential buildings of category 2 (offices) have the higher internal load.
    const double q_i = v.GetGebaeudeKategorie() == 2 ? 6.0 : 5.0;
    WriteCalcLog(L"Q(i,j) = q(i) * A(N) * 24 * monatstage(j) / 1000             j = 1...12");
    double* monat = Monat(v, enMonatsWert::Intern);
    for (int j = 0; j < kMonate; ++j) {
      // By the logged formula, 5 W/m² on 150 m² in 31 days are 5 * 150 * 24 * 31 / 1000 = 558 kWh.
      monat[j] = InterneGewinneMonat(q_i, A_N, kMonatsTage[j]);
      v.m_dBilanz2 += monat[j];
      WriteCalcLog(L"Q(i,%2d) = %4.2f * %10.2f * 24 * %2d / 1000 = %10.3f", j + 1, q_i, A_N, kMonatsTage[j], monat[j]);
    }
  }
  WriteCalcLog(L"Q(i) = %.5g", v.m_dBilanz2);
  return Speichere(v, enSchrittStatus::Intern, true);
}

namespace {

// The heating-period situation of a component from its host orientation text.
enLageHeizperiode LageHeizperiode(double neigung, const CString& richtung) {
  // A flat slope outranks the orientation. The small tolerance keeps a slope of exactly 30° out of
  // the flat class.
  if (neigung < 30.0 - kNull) return enLageHeizperiode::Flach;
  if (richtung == L"S" || richtung == L"SO" || richtung == L"SW") return enLageHeizperiode::Sued;
  if (richtung == L"N" || richtung == L"NO" || richtung == L"NW") return enLageHeizperiode::Nord;
  return enLageHeizperiode::Sonstige;
}

bool SolarHeizperiode(CKalmVariante& v) {
  WriteCalcLog(L"Berechnung nach Heizperiodenverfahren Kalm 2007 (veraltet)");
  const double A_N = v.GetAN(true);
  // The specific loss selects the irradiation, so H(T) and H(V) must be current.
  const double h = A_N > kNull ? (v.m_dHT + v.m_dBilanz1) / A_N : 0.0;
  const bool neu = v.enGebaeudeZustand == 0;
  CString richtung;
  double neigung = 0.0;
  for (POSITION pos = v.m_Bauteile.GetHeadPosition(); pos != nullptr;) {
    CKalmBauteil* bt = v.m_Bauteile.GetNext(pos);
    bt->m_dSolar = 0.0;
    // Orientation and slope live outside the loop: a sub-component keeps those of the main
    // component before it, which makes the list order matter.
    if (!bt->IsTeilbauteil()) {
      richtung = bt->Himmelrichtung();
      neigung = bt->m_fNeigung;
    }
    // Only these types gain; the others keep the 0 set above.
    switch (bt->rbtypes) {
      case 1:
      case 2:
      case 5:
      case 6:
      case 12: {
        const double I = EinstrahlungHeizperiode(LageHeizperiode(neigung, richtung), h, neu);
        bt->m_dSolar = SolarGewinnHeizperiode(I, bt->GetGsWert(), bt->getfFlaecheNetto());
        v.m_dSolar1 += bt->m_dSolar;
        break;
      }
      default: break;
    }
  }
  v.m_dSolar1 = RundeHalbAuf(v.m_dSolar1, 1);
  return true;
}

// The solar values of a component as the balance reads them: a boundary without solar
// input has no g, Ff and Fc, whatever its texts hold (they stay as entered). The host keeps
// the total energy transmittance as a fraction (its gs text of 60 % reads 0.6).
struct sSolarWerte {
  double g, Ff, Fc;
};
sSolarWerte SolarWerte(const CKalmBauteil& bt) {
  if (bt.getGra() == kOhneSonne) return {0.0, 0.0, 0.0};
  return {bt.GetGsWert(), bt.GetFfWert(), bt.GetFcWert()};
}

// The gains of one sun space c in month j from the lists of its inner components.
double Wintergarten(CKalmVariante& v, const CKalmBauteil& c, int richtung, const std::vector<CKalmBauteil*>& glas,
                    const std::vector<CKalmBauteil*>& opak, const sUebergangswiderstaende& r, int j, double d) {
  // Averages the inner components by area: glazing of 6 m² with g = 0.6 and 2 m² with g = 0.8
  // gives 0.75 * 0.6 + 0.25 * 0.8 = 0.65. A total area of 0 leaves the means at 0.
  sWintergartenMittel m;
  for (const CKalmBauteil* b : glas) m.A_w += b->getfFlaecheNetto();
  for (const CKalmBauteil* b : opak) m.A_o += b->getfFlaecheNetto();
  for (const CKalmBauteil* b : glas) {
    const double a = m.A_w > kNull ? b->getfFlaecheNetto() / m.A_w : 0.0;
    const sSolarWerte s = SolarWerte(*b);
    m.g += a * s.g;
    m.Fc += a * s.Fc;
    m.Ff += a * s.Ff;
  }
  for (const CKalmBauteil* b : opak) {
    const double a = m.A_o > kNull ? b->getfFlaecheNetto() / m.A_o : 0.0;
    m.U += a * b->GetUWert(r);
    m.alpha += a * b->GetAlpha();
  }
  // Fx of the wall between house and sun space: the opaque one's when there is one.
  double Fx = 0.0;
  // At least one of the two lists must be filled, otherwise front() is undefined;
  // SolarMonatsbilanz checks this before the call.
  const CKalmBauteil* fxVon = !opak.empty() ? opak.front() : glas.front();
  fxVon->GetFx(Fx, 1, v.m_dB, true);
  const sSolarWerte s = SolarWerte(c);
  const double k = s.Ff * c.GetFsWert() * s.Fc * v.m_dReduktion * s.g;
  const int set = v.enRegelwerk != 0 ? 1 : 0;
  // The sun space's own glazing is taken as vertical in its orientation, whatever slope is
  // entered; the second value is for a horizontal surface.
  const double I_c = GetSolareEinstrahlung(set, j, richtung, 90.0);
  const double I_H = GetSolareEinstrahlung(set, j, 9, 0.0);
  return SolarGewinnWintergarten(m, Fx, k, v.m_dReduktion, I_c, I_H, c.GetAlpha(), c.getfFlaecheNetto(), d);
}

bool SolarMonatsbilanz(CKalmVariante& v) {
  WriteCalcLog(L"Berechnung nach Monatsbilanzverfahren");
  // The net areas and the components' own checks are those of the current inputs.
  v.GetHuellflaeche(true);
  const sUebergangswiderstaende r = Widerstaende(v);
  const double R_se = r.Rse[2];  // heat flow downwards
  const double F_W = v.m_dReduktion;
  const int set = v.enRegelwerk != 0 ? 1 : 0;
  double* Q_s = Monat(v, enMonatsWert::Solar);
  double* Q_twd = Monat(v, enMonatsWert::SolarTWD);
  double* Q_se = Monat(v, enMonatsWert::SolarWintergarten);
  double* Q_sop = Monat(v, enMonatsWert::SolarOpak);
  std::vector<CKalmBauteil*> glas, opak;
  for (int j = 0; j < kMonate; ++j) {
    Q_s[j] = Q_twd[j] = Q_se[j] = Q_sop[j] = 0.0;
    glas.clear();
    opak.clear();
    // Turns a mean power in W into kWh per month; 31 days give 0.744.
    const double d = kMonatsTage[j] * 24.0 / 1000.0;
    // Findings are made once, in January, not once a month.
    const bool melden = j == 0 && !v.m_bIstReferenz;
    int position = -1;
    // A sub-component faces as its main component, the nearest earlier one that is none.
    const CKalmBauteil* haupt = nullptr;
    for (POSITION pos = v.m_Bauteile.GetHeadPosition(); pos != nullptr;) {
      CKalmBauteil* bt = v.m_Bauteile.GetNext(pos);
      ++position;
      if (j == 0) bt->m_dSolar = 0.0;
      if (!bt->IsTeilbauteil()) haupt = bt;
      const int gra = bt->getGra();
      // Components facing a sun space are only collected here. They have no direct gain of their
      // own and take effect when the sun space that follows them in the list is reached.
      if (gra >= 10 && gra <= 12) {
        (bt->HasGs() ? glas : opak).push_back(bt);
        continue;
      }
      const int typ = bt->rbtypes;
      // Any other valid component in between is reported, but the collected lists stay and go to
      // the next sun space.
      if (bt->m_bGueltig && typ != 11 && (!glas.empty() || !opak.empty()) && melden) {
        MeldeBerechnung(v, enMeldeArt::Fehler, kSeiteHuelle,
                        " (%s) Nach Bauteilen zum Wintergarten muss direkt ein Wintergarten folgen", kIdcHuelle,
                        position);
      }
      const sSolarWerte s = SolarWerte(*bt);
      const double g = s.g;
      const bool hatGs = std::fabs(g) > kNull;
      // A sub-component with no main component before it falls back to its own orientation.
      const CKalmBauteil& lage = bt->IsTeilbauteil() && haupt != nullptr ? *haupt : *bt;
      const int richtung = lage.hrtype;
      const double neigung = lage.m_fNeigung;
      double Q = 0.0;
      if (typ == 11) {
        // Skipping here also protects Wintergarten, which needs at least one inner component.
        if (glas.empty() && opak.empty()) {
          if (melden) {
            MeldeBerechnung(v, enMeldeArt::Fehler, kSeiteHuelle,
                            " (%s) Wintergarten ohne Wand oder Fenster zum Wintergarten eingegeben.", kIdcHuelle,
                            position);
          }
          continue;
        }
        Q = Wintergarten(v, *bt, richtung, glas, opak, r, j, d);
        Q_se[j] += Q;
        v.m_dSolar1 += Q;
        // Emptied so that the next sun space does not count these components again.
        glas.clear();
        opak.clear();
      } else if (typ != 3 && hatGs) {
        const double I = GetSolareEinstrahlung(set, j, richtung, neigung);
        Q = SolarGewinnFenster(I, s.Ff, bt->GetFsWert(), s.Fc, g, F_W, bt->getfFlaecheNetto(), d);
        Q_s[j] += Q;
        // m_dSolar1 adds up the gains through glazing, transparent insulation and sun spaces.
        // Opaque surfaces go to m_dSolar2 instead, as the balance takes them off the losses.
        v.m_dSolar1 += Q;
      } else if (typ == 3 && hatGs) {
        // Transparent insulation gains only on a boundary to outside air.
        if (gra != kAussenluft) continue;
        const double I = GetSolareEinstrahlung(set, j, richtung, neigung);
        Q = SolarGewinnTWD(I, bt->GetAlpha(), s.Ff, bt->GetFsWert(), bt->getfFlaecheNetto(), g, bt->GetUWert(r),
                           bt->GetUeWert(r, true), bt->GetEmissionsgrad(), FormfaktorHimmel(neigung), R_se, d);
        Q_twd[j] += Q;
        v.m_dSolar1 += Q;
      } else if (typ == 2 || typ == 4 || (typ == 3 && gra == kAussenluft)) {
        const double I = GetSolareEinstrahlung(set, j, richtung, neigung);
        Q = SolarGewinnOpak(bt->GetUWert(r), bt->getfFlaecheNetto(), R_se, bt->GetAlpha(), I, bt->GetEmissionsgrad(),
                            FormfaktorHimmel(neigung), d);
        Q_sop[j] += Q;
        v.m_dSolar2 += Q;
      } else {
        continue;
      }
      // Adds up over the twelve months to the component's yearly gain; the January pass reset it.
      bt->m_dSolar += Q;
    }
    WriteCalcLog(L"Q(s, %2d)    = %.5g", j + 1, Q_s[j]);
    WriteCalcLog(L"Q(sTWD, %2d) = %.5g", j + 1, Q_twd[j]);
    WriteCalcLog(L"Q(se, %2d)   = %.5g", j + 1, Q_se[j]);
    WriteCalcLog(L"Q(sop, %2d)  = %.5g", j + 1, Q_sop[j]);
  }
  return true;
}

}  // namespace

bool CalcQSolar(CKalmVariante& v) {
  CLogSchritt schritt(L"Ermittlung von Q(s)");
  if (!v.m_bSolarGeaendert) return Status(v, enSchrittStatus::Solar) != 0;
  v.m_bSolarGeaendert = 0;
  // Both procedures add to these sums, so they must start at 0.
  v.m_dSolar1 = v.m_dSolar2 = 0.0;
  for (enMonatsWert w : {enMonatsWert::Solar, enMonatsWert::SolarTWD, enMonatsWert::SolarWintergarten,
                         enMonatsWert::SolarOpak}) {
    Leere(v, w);
  }
  bool ok = true;
  if (v.m_nBilanzVerfahren == 0) {
    ok = SolarHeizperiode(v);
  } else if (Monatsbilanz(v)) {
    ok = SolarMonatsbilanz(v);
  }
  return Speichere(v, enSchrittStatus::Solar, ok);
}

// Has no change flag and is recalculated on each call. It reads H(T), the part of types 1 and 2,
// and H(V), so CalcHT and CalcHV have to run before it.
bool CalcQNightSetback(CKalmVariante& v) {
  CLogSchritt schritt(L"Ermittlung der monatlichen Q(il)-Werte (Nachtabsenkung)");
  double* Q_il = Monat(v, enMonatsWert::Nachtabsenkung);
  for (int j = 0; j < kMonate; ++j) Q_il[j] = 0.0;
  // No setback is a valid case: the zeros stay and the step succeeds.
  if (!v.m_bNachtabsenkung) {
    WriteCalcLog(L"keine Nachtabsenkung eingestellt: Q(il)-Werte sind Null");
    return true;
  }
  const double C = v.GetWaermespeicherfaehigkeit(true);
  const double H_T = v.m_dHT, H_V = v.m_dBilanz1;
  const sNachtabsenkung k = NachtabsenkungKennwerte(H_T, H_V, v.m_dHTTyp12, v.GetAN(true), C);
  WriteCalcLog(L"C(wirk) = %.5g", C);
  WriteCalcLog(L"H(sb) = H(T) + H(V) = %.5g", k.H_sb);
  WriteCalcLog(L"H(ic) = 4 * A(N)/0.13 = %.5g", k.H_ic);
  WriteCalcLog(L"H(d)  = H(W) + H(V) = %.5g", k.H_d);
  WriteCalcLog(L"H(ce) = H(ic) * (H(sb)-H(d)) / (H(ic) - H(sb) + H(d)) = %.5g", k.H_ce);
  WriteCalcLog(L"ζ = H(ic) / (H(ic) + H(ce)) = %.5g", k.zeta);
  WriteCalcLog(L"k(si) = H(ic) / (H(ic) + H(d)) = %.5g", k.k_si);
  WriteCalcLog(L"τ(P) = ζ * C / (k(si) * H(sb)) = %.5g", k.tau_P);
  WriteCalcLog(L"τ(T) = ζ * C / (H(ce) + H(ic)) = %.5g", k.tau_T);
  WriteCalcLog(L"Monatliche Ermittlung von ΔQ(il,j):");
  WriteCalcLog(L"x(j) = H(sb) * ((19 - θe) * t(nh) + (19 - θ(red)) * t(rest) + (19 - θ(i,pp)) * t(bh)) - C * ζ * "
               L"(θ(C0) - θ(C1) + θ(C2) - θ(C3))");
  WriteCalcLog(L"ΔQ(il,j) = monatstage(j) * x(j) / 1000");
  const double n = v.GetLuftwechsel();
  for (int j = 0; j < kMonate; ++j) {
    const sNachtabsenkungMonat m =
        NachtabsenkungMonat(k, H_T, H_V, n, C, Aussentemperatur(v, j), v.m_dAbschaltdauer, v.m_dAbsenkTemperatur);
    // By the logged formula, x = 500 in a month of 31 days saves 31 * 500 / 1000 = 15.5 kWh.
    Q_il[j] = NachtabsenkungReduktion(kMonatsTage[j], m.x);
    WriteCalcLog(L"x(%2d) = %.5g * ((19 - %.5g) * %.5g + (19 - %.5g) * %.5g + (19 - %.5g) * %.5g) - %.5g * %.5g * "
                 L"(%.5g - %.5g + %.5g - %.5g) = %.5g",
                 j + 1, k.H_sb, Aussentemperatur(v, j), m.t_nh, v.m_dAbsenkTemperatur, m.t_rest, m.theta_ipp, m.t_bh,
                 C, k.zeta, m.theta_C0, m.theta_C1, m.theta_C2, m.theta_C3, m.x);
    WriteCalcLog(L"ΔQ(il,%2d) = %10.5f", j + 1, Q_il[j]);
  }
  return true;
}

// Both steps run even if the first fails, so the monthly sums are filled either way. Opaque solar
// gains are left out because CalcQLosses subtracts them.
bool CalcQGains(CKalmVariante& v) {
  const bool intern = CalcQInternal(v);
  const bool solar = CalcQSolar(v);
  WriteCalcLog(L"Ermittlung der monatlichen Q(I)-Werte");
  WriteCalcLog(L"Q(I,j) = Q(i,j) + Q(s,j) + Q(sTWD,j) + Q(se,j)         j = 1...12");
  const double* Q_i = Monat(v, enMonatsWert::Intern);
  const double* Q_s = Monat(v, enMonatsWert::Solar);
  const double* Q_twd = Monat(v, enMonatsWert::SolarTWD);
  const double* Q_se = Monat(v, enMonatsWert::SolarWintergarten);
  double* Q_g = Monat(v, enMonatsWert::Gewinne);
  for (int j = 0; j < kMonate; ++j) {
    Q_g[j] = Q_i[j] + Q_s[j] + Q_twd[j] + Q_se[j];
    WriteCalcLog(L"Q(I,%2d) = %10.3f + %10.3f + %10.3f + %10.3f = %10.3f", j + 1, Q_i[j], Q_s[j], Q_twd[j], Q_se[j],
                 Q_g[j]);
  }
  return intern && solar;
}

// Reads the opaque solar gains, which CalcQSolar writes, so the gains must be calculated first.
bool CalcQLosses(CKalmVariante& v) {
  const bool ht = CalcHT(v);
  const bool hv = CalcHV(v);
  const bool il = CalcQNightSetback(v);
  // All three steps have run by now, so their own findings are reported together; a failure
  // returns without writing new monthly losses.
  if (!ht || !hv || !il) return false;
  WriteCalcLog(L"Ermittlung der monatlichen Q(l)-Werte (Verluste)");
  WriteCalcLog(L"Q(l,j) = HT(j) + HV(j) - Q(sop,j) - Q(il,j)         j = 1...12");
  const double* H_T = Monat(v, enMonatsWert::Transmission);
  const double* H_V = Monat(v, enMonatsWert::Lueftung);
  const double* Q_sop = Monat(v, enMonatsWert::SolarOpak);
  const double* Q_il = Monat(v, enMonatsWert::Nachtabsenkung);
  double* Q_l = Monat(v, enMonatsWert::Verluste);
  for (int j = 0; j < kMonate; ++j) {
    // Example: 1500 + 700 - 50 - 30 = 2120 kWh.
    Q_l[j] = H_T[j] + H_V[j] - Q_sop[j] - Q_il[j];
    WriteCalcLog(L"Q(l,%2d) = %10.3f + %10.3f - %10.3f - %10.3f = %10.3f", j + 1, H_T[j], H_V[j], Q_sop[j], Q_il[j],
                 Q_l[j]);
  }
  return true;
}

// Finds how much of the gains can be used in each month. Needs the gains and losses already
// written by CalcQGains and CalcQLosses.
bool CalcEta(CKalmVariante& v) {
  WriteCalcLog(L"Ermittlung der monatlichen η-Werte");
  const double C = v.GetWaermespeicherfaehigkeit(false);
  const double H_T = v.m_dHT, H_V = v.m_dBilanz1;
  const double tau = Zeitkonstante(C, H_T, H_V);
  // Example by the logged formulas: 12000 / (200 + 100) gives tau = 40 h, and a = 1 + 40 / 16 =
  // 3.5.
  const double a = NumerischerParameter(tau);
  WriteCalcLog(L"tau = C(wirk)/(H(T) + H(V))");
  WriteCalcLog(L"tau = %.5g/(%.5g + %.5g)", C, H_T, H_V);
  WriteCalcLog(L"tau = %.5g", tau);
  WriteCalcLog(L"a = 1 + tau/16");
  WriteCalcLog(L"a = 1 + %.5g/16", tau);
  WriteCalcLog(L"a = %.5g", a);
  // Without losses there is nothing the gains could be used against.
  const bool ohneVerlust = !(H_T + H_V > kNull);
  const double* Q_g = Monat(v, enMonatsWert::Gewinne);
  const double* Q_l = Monat(v, enMonatsWert::Verluste);
  double* gamma = Monat(v, enMonatsWert::Gamma);
  double* eta = Monat(v, enMonatsWert::Eta);
  WriteCalcLog(L"Verhältnis: γ(j) = Q(g,j) / Q(l,j)");
  for (int j = 0; j < kMonate; ++j) {
    gamma[j] = GewinnVerlustVerhaeltnis(Q_g[j], Q_l[j]);
    WriteCalcLog(L"γ(%2d) = %10.5f / %10.5f = %10.5f", j + 1, Q_g[j], Q_l[j], gamma[j]);
  }
  WriteCalcLog(L"Nutzungsgrad der Gewinne: η(j) = (1-γ(j)^a) / (1-γ(j)^(a+1))");
  for (int j = 0; j < kMonate; ++j) {
    // With a = 3.5 and gains half as large as the losses, eta is (1 - 0.0884) / (1 - 0.0442) =
    // 0.954.
    eta[j] = ohneVerlust ? 0.0 : Ausnutzungsgrad(gamma[j], a);
    WriteCalcLog(L"η(%2d) = %10.5f", j + 1, eta[j]);
  }
  return true;
}

namespace {

// The order of the three calls is fixed: the losses need the opaque solar gains, and eta needs
// gains and losses. A failure does not stop the summation, but the returned status shows it.
bool HeizwaermeMonatsbilanz(CKalmVariante& v, double A_N) {
  WriteCalcLog(L"Berechnungstyp: Monatsbilanzverfahren (DIN 4108-6)");
  const bool gewinne = CalcQGains(v);
  const bool verluste = CalcQLosses(v);
  const bool eta = CalcEta(v);
  WriteCalcLog(L"Aufsummierung der Wärmeverluste abzüglich eta * Wärmegewinne über 12 Monate");
  WriteCalcLog(L"Q(h,j) = Q(l,j) - η(j) * Q(g,j)      j = 1...12");
  const double* Q_l = Monat(v, enMonatsWert::Verluste);
  const double* Q_g = Monat(v, enMonatsWert::Gewinne);
  const double* eta_j = Monat(v, enMonatsWert::Eta);
  double* Q_h = Monat(v, enMonatsWert::Heizwaerme);
  double summe = 0.0;
  for (int j = 0; j < kMonate; ++j) {
    // By the logged formula, losses of 2000 kWh and gains of 800 kWh at eta = 0.9 leave 1280 kWh.
    Q_h[j] = HeizwaermeMonat(Q_l[j], eta_j[j], Q_g[j]);
    summe += Q_h[j];
    WriteCalcLog(L"Q(h,%2d) = %10.3f - %2.6f * %10.3f = %10.3f", j + 1, Q_l[j], eta_j[j], Q_g[j], Q_h[j]);
  }
  v.m_dQh = summe;
  // CalcQh has made sure that the area is above 0.
  v.m_dqh = v.m_dQh / A_N;
  WriteCalcLog(L"Q(h) = %.5g", v.m_dQh);
  WriteCalcLog(L"q(h) = Q(h)/A(N)");
  WriteCalcLog(L"q(h) = %.5g/%.5g", v.m_dQh, A_N);
  return gewinne && verluste && eta;
}

bool HeizwaermeHeizperiode(CKalmVariante& v, double A_N) {
  WriteCalcLog(L"Berechnungstyp: Heizperiodenverfahren Kalm 2007 (nicht mehr zulässig)");
  MeldeBerechnung(v, enMeldeArt::Fehler, kSeiteAllgemein,
                  " (%s) Das Heizperiodenverfahren wird ab Kalm 2009 nicht mehr unterstützt.");
  // H(V) and H(T) come first, because the internal and solar gains are chosen by their sum per m².
  const bool hv = CalcHV(v);
  const bool ht = CalcHT(v);
  const bool qi = CalcQInternal(v);
  const bool qs = CalcQSolar(v);
  if (!hv || !ht || !qi || !qs) return false;
  const double H = v.m_dHT + v.m_dBilanz1;
  const sHeizperiodeFaktoren f = HeizperiodeFaktoren(H / A_N, v.enGebaeudeZustand == 0);
  // The qualified name is needed: inside this namespace the bare name finds the function being
  // defined, which takes other arguments.
  v.m_dQh = kalm::calc::HeizwaermeHeizperiode(H, f.f_l, v.m_dSolar1 + v.m_dBilanz2, f.f_g);
  v.m_dqh = v.m_dQh / A_N;
  return true;
}

}  // namespace

// Entry point that picks the procedure by input mode and runs the steps above. Buildings that are
// not residential or have no area end here with false, without touching the change flag, the
// stored status or earlier results.
bool CalcQh(CKalmVariante& v) {
  CLogSchritt schritt(L"Ermittlung von q(h)");
  const double A_N = v.GetAN(true);
  if (!v.IsWohngebaeude() || !(A_N > 0.0)) {
    WriteCalcLog(L"Abbruch der Ermittlung (Nutzfläche? Wohngebäude?)");
    return false;
  }
  // While the flag is clear the last outcome is returned, so a changed input takes effect only if
  // this flag is set along with that of its step.
  if (!v.m_bHeizwaermeGeaendert) return Status(v, enSchrittStatus::Heizwaerme) != 0;
  v.m_bHeizwaermeGeaendert = 0;
  v.m_dQh = v.m_dqh = 0.0;
  Leere(v, enMonatsWert::Heizwaerme);
  bool ok = false;
  switch (v.enEingabeVerfahren) {
    case 0:
      // The reference variant goes through the monthly balance whatever procedure is set.
      ok = v.m_bIstReferenz || v.m_nBilanzVerfahren != 0 ? HeizwaermeMonatsbilanz(v, A_N)
                                                         : HeizwaermeHeizperiode(v, A_N);
      break;
    case 1:
      WriteCalcLog(L"Berechnungstyp: Schnellverfahren (qh ist bekannt)");
      // Only checks the entered demand and area; the results set to 0 above are not filled in this
      // mode.
      ok = v.m_dSeQh > kNull && v.m_dSeAN > kNull;
      if (!ok) {
        MeldeBerechnung(v, enMeldeArt::Fehler, kSeiteSchnelleingabe,
                        " (%s) Schnelleingabe: Der Jahres-Heizwärmebedarf ist noch nicht angegeben worden.", kIdcQh, 0,
                        false);
      }
      // A missing reference value gives just a hint and leaves the outcome as it is.
      if (!(v.m_dSeQhRef > kNull)) {
        MeldeBerechnung(v, enMeldeArt::Hinweis, kSeiteSchnelleingabe,
                        " (%s) Schnelleingabe: Der Jahres-Heizwärmebedarf des Referenzgebäudes ist noch nicht angegeben "
                        "worden.",
                        kIdcQhReferenz, 0, false);
      }
      break;
    case 2:
      WriteCalcLog(L"Berechnungstyp: Schnellverfahren für Bestandsgebäude (qh wird abgeschätzt aufgrund "
                   L"Baualtersklasse)");
      // The reference variant passes without entered values.
      ok = v.m_bIstReferenz || (v.m_dKvQh > kNull && v.m_dKvAN > kNull);
      if (!ok) {
        MeldeBerechnung(v, enMeldeArt::Fehler, kSeiteKurzverfahren,
                        " (%s) Kurzverfahren: Der Jahres-Heizwärmebedarf ist noch nicht angegeben worden.", kIdcQh, 0,
                        false);
      }
      break;
    default: break;
  }
  WriteCalcLog(L"q(h) = %.5g", v.GetQh());
  return Speichere(v, enSchrittStatus::Heizwaerme, ok);
}
