// The economy calculation: annuity and price-dynamic factors, the costs of a variant and its
// payback time against the base variant.
#include "calc/wirtschaftlichkeit.h"

#include <cfloat>
#include <cmath>

#include "QHTBase.h"
#include "calc/strang_schleifen.h"
#include "frame/kalm_modul.h"
#include "frame/projekt_item.h"
#include "frame/projekt_zugriff.h"
#include "frame/variante.h"

namespace kalm::calc {

namespace {

// Turns NaN and infinity into 0 and raises the flag, but never clears it. One flag can thus be
// passed through a whole chain of factors and tells at the end whether any of them failed; the
// caller resets it.
double Endlich(double x, bool& ausserhalb) {
  if (std::isfinite(x)) return x;
  ausserhalb = true;
  return 0.0;
}

// x = 1 - (1 + i)^-t, without the cancellation near i = 0.
double AbzinsRest(double i, double t) { return -std::expm1(-t * std::log1p(i)); }

// b(r, i, t) once a(i, t) is known.
double Barwertfaktor(double r, double i, double t, double a, bool& ausserhalb) {
  // The annuity factor is 0 for a period that is not positive or for a rate it has already
  // flagged, so nothing is left to compute.
  if (a == 0.0) return 0.0;
  if (!(1.0 + r > 0.0) || !(1.0 + i > 0.0)) {
    ausserhalb = true;
    return 0.0;
  }
  // With equal rates, price growth and discounting cancel year by year, and the general formula
  // would divide by 0.
  if (i == r) return Endlich(a * t, ausserhalb);
  const double u = (r - i) / (1.0 + i);
  // The division by 1 + i can underflow to 0 although the rates differ; u is a divisor below.
  if (u == 0.0) return Endlich(a * t, ausserhalb);
  // log1p(u) is ln((1 + r) / (1 + i)) and u · (1 + i) is r - i. For r = 0.05, i = 0.03 and t = 20:
  // expm1 gives 0.469, / 0.02 is 23.45, · 1.05 is 24.63, and with a = 0.0672 the factor is about
  // 1.655.
  return Endlich(std::expm1(t * std::log1p(u)) / (u * (1.0 + i)) * (1.0 + r) * a, ausserhalb);
}

}  // namespace

// The type of the period picks the overload, and the two differ for negative interest. With i =
// -0.01 and 20 years this one returns 1/20 = 0.05, the double form 0.0449. A period below 1 gives
// 0 without raising the flag.
double Annuitaetenfaktor(double i, int T, bool& ausserhalb) {
  if (T < 1) return 0.0;
  if (!(1.0 + i > 0.0)) {
    ausserhalb = true;
    return 0.0;
  }
  const double x = AbzinsRest(i, T);
  if (x <= 0.0) return 1.0 / T;
  return Endlich(i / x, ausserhalb);
}

double Annuitaetenfaktor(double i, double t, bool& ausserhalb) {
  // Written as a negation so that a NaN period also ends here.
  if (!(t > 0.0)) return 0.0;
  if (!(1.0 + i > 0.0)) {
    ausserhalb = true;
    return 0.0;
  }
  const double x = AbzinsRest(i, t);
  if (x == 0.0) return Endlich(1.0 / t, ausserhalb);
  return Endlich(i / x, ausserhalb);
}

double PreisdynamischerBarwertfaktor(double r, double i, int T, bool& ausserhalb) {
  return Barwertfaktor(r, i, T, Annuitaetenfaktor(i, T, ausserhalb), ausserhalb);
}

double PreisdynamischerBarwertfaktor(double r, double i, double t, bool& ausserhalb) {
  return Barwertfaktor(r, i, t, Annuitaetenfaktor(i, t, ausserhalb), ausserhalb);
}

}  // namespace kalm::calc

using namespace kalm::calc;

namespace {

// Returns a reference into the variant's result array, so assigning to it stores the result.
double& Wirt(CKalmVariante& v, enWirtschaft w) { return v.m_dWirtErgebnis[WirtIndex(w)]; }

double EndenergieSumme(const double* werte) { return werte[SummenIndex(enStrangSumme::Endenergie)]; }

// K_B: energy costs at today's prices without electricity [€/a].
double KostenBrennstoff(CKalmVariante& v) {
  // The additional costs are part of this sum, so they rise with the energy rate m_dRate2 and not
  // with the maintenance rate.
  return v.m_dPreisLueftung * EndenergieSumme(v.m_dLuWert) + v.m_dPreisHeizung * EndenergieSumme(v.m_dHzWert) +
         v.m_dPreisWarmwasser * EndenergieSumme(v.m_dTwWert) + Wirt(v, enWirtschaft::Zusatzkosten);
}

// K_S: electricity costs at today's prices [€/a].
double KostenStrom(CKalmVariante& v) {
  return (v.GetKuehlZuschlagEndenergie() * v.GetKuehlflaeche() + v.m_dHilfsenergie) * v.m_dPreisStrom;
}

// C_V(t): the annualised costs of a variant over the period t [a], its own rates and inputs.
double Kostenkurve(CKalmVariante& v, double t, bool& ausserhalb) {
  // Both variants in the payback search go through here, each with its own interest and price
  // rates, so the curves may differ even for equal costs.
  const double i = v.m_dKapitalzins;
  return Annuitaetenfaktor(i, t, ausserhalb) * Wirt(v, enWirtschaft::Investition) +
         PreisdynamischerBarwertfaktor(v.m_dRate2, i, t, ausserhalb) * KostenBrennstoff(v) +
         PreisdynamischerBarwertfaktor(v.m_dRate1, i, t, ausserhalb) * KostenStrom(v) +
         PreisdynamischerBarwertfaktor(v.m_dRate3, i, t, ausserhalb) * Wirt(v, enWirtschaft::Unterhalt);
}

void Info(CKalmProjektItem* projekt, const char* text) {
  CAusgabePage::PrintInfo(projekt, 0, kKalmModulId, CString(text), 0, nullptr, 0, 0);
}

}  // namespace

CWirtschaftlichkeitsRechnung::CWirtschaftlichkeitsRechnung(CKalmVariante* variante)
    : m_pVariante(variante), m_pProjekt(variante != nullptr ? variante->GetProjekt() : nullptr) {
  // A variant without a project falls back to GetProjektItem. The project may still be null
  // afterwards, which the methods below check; the factor methods and Amortisationszeit need a
  // variant that is not null.
  if (m_pProjekt == nullptr) m_pProjekt = GetProjektItem();
}

// Without a project the period is 0, which makes every period factor 0.
int CWirtschaftlichkeitsRechnung::Zeitraum() const { return m_pProjekt != nullptr ? m_pProjekt->m_nZeitraum : 0; }

double CWirtschaftlichkeitsRechnung::Annuitaetenfaktor(int T) {
  return kalm::calc::Annuitaetenfaktor(m_pVariante->m_dKapitalzins, T, m_bAusserhalb);
}
double CWirtschaftlichkeitsRechnung::Annuitaetenfaktor(double t) {
  return kalm::calc::Annuitaetenfaktor(m_pVariante->m_dKapitalzins, t, m_bAusserhalb);
}
namespace {

// b of one of the variant's rates, in either period form.
template <class Periode>
double Dynamik(const CKalmVariante* v, double CKalmVariante::*rate, Periode T, bool& ausserhalb) {
  // The type of T passes through to the overload, so an int period keeps the whole-year rules and
  // a double period the continuous ones.
  return PreisdynamischerBarwertfaktor(v->*rate, v->m_dKapitalzins, T, ausserhalb);
}

}  // namespace

double CWirtschaftlichkeitsRechnung::PreisdynamischerBarwertfaktorEnergie(int T) {
  return Dynamik(m_pVariante, &CKalmVariante::m_dRate2, T, m_bAusserhalb);
}
double CWirtschaftlichkeitsRechnung::PreisdynamischerBarwertfaktorEnergie(double t) {
  return Dynamik(m_pVariante, &CKalmVariante::m_dRate2, t, m_bAusserhalb);
}
double CWirtschaftlichkeitsRechnung::PreisdynamischerBarwertfaktorStrom(int T) {
  return Dynamik(m_pVariante, &CKalmVariante::m_dRate1, T, m_bAusserhalb);
}
double CWirtschaftlichkeitsRechnung::PreisdynamischerBarwertfaktorStrom(double t) {
  return Dynamik(m_pVariante, &CKalmVariante::m_dRate1, t, m_bAusserhalb);
}
double CWirtschaftlichkeitsRechnung::PreisdynamischerBarwertfaktorUnterhalt(int T) {
  return Dynamik(m_pVariante, &CKalmVariante::m_dRate3, T, m_bAusserhalb);
}
double CWirtschaftlichkeitsRechnung::PreisdynamischerBarwertfaktorUnterhalt(double t) {
  return Dynamik(m_pVariante, &CKalmVariante::m_dRate3, t, m_bAusserhalb);
}

void CWirtschaftlichkeitsRechnung::Calculate() { Rechne(true); }
void CWirtschaftlichkeitsRechnung::CalculateStill() { Rechne(false); }

// The order matters: the total must be stored before the difference and the payback time, which
// read it back from the result array. The base variant's total is taken as last stored, so it has
// to be calculated beforehand.
void CWirtschaftlichkeitsRechnung::Rechne(bool melden) {
  if (m_pVariante == nullptr) return;
  CKalmVariante& v = *m_pVariante;
  m_bAusserhalb = false;
  const int T = Zeitraum();
  const double K_B = KostenBrennstoff(v), K_S = KostenStrom(v);
  Wirt(v, enWirtschaft::EnergiekostenJetzt) = Endlich(K_S + K_B, m_bAusserhalb);
  // An investment of 10000 € at 3 % over 20 years gives 10000 · 0.0672 = 672 € per year.
  const double kapital = Endlich(Annuitaetenfaktor(T) * Wirt(v, enWirtschaft::Investition), m_bAusserhalb);
  const double energie = Endlich(
      PreisdynamischerBarwertfaktorStrom(T) * K_S + PreisdynamischerBarwertfaktorEnergie(T) * K_B, m_bAusserhalb);
  const double unterhalt =
      Endlich(PreisdynamischerBarwertfaktorUnterhalt(T) * Wirt(v, enWirtschaft::Unterhalt), m_bAusserhalb);
  Wirt(v, enWirtschaft::Kapitalkosten) = kapital;
  Wirt(v, enWirtschaft::Energiekosten) = energie;
  Wirt(v, enWirtschaft::Unterhaltskosten) = unterhalt;
  Wirt(v, enWirtschaft::Gesamtkosten) = Endlich(energie + kapital + unterhalt, m_bAusserhalb);
  CKalmVariante* basis = m_pProjekt != nullptr ? m_pProjekt->GetBasisVariante() : nullptr;
  if (basis == &v || basis == nullptr) {
    // DBL_MAX marks that there is no difference, since 0 would be a genuine result.
    Wirt(v, enWirtschaft::Differenz) = DBL_MAX;
  } else {
    Wirt(v, enWirtschaft::Differenz) =
        Endlich(Wirt(*basis, enWirtschaft::Gesamtkosten) - Wirt(v, enWirtschaft::Gesamtkosten), m_bAusserhalb);
  }
  if (melden && v.m_dKapitalzins < 0.0) {
    Info(m_pProjekt,
         "Wirtschaftlichkeit: Für die Ermittlung der Energie- und Unterhaltskosten ist ein Kapitalzins größer/gleich "
         "Null notwendig!");
  }
  if (melden && T < 1) {
    Info(m_pProjekt,
         "Wirtschaftlichkeit: Für die Ermittlung der Energie- und Unterhaltskosten ist ein Betrachtungszeitraum größer "
         "Null notwendig!");
  }
  // Runs before the range message because the search can raise m_bAusserhalb as well.
  Wirt(v, enWirtschaft::Amortisation) = Amortisationszeit();
  if (melden && m_bAusserhalb) {
    Info(m_pProjekt,
         "Wirtschaftlichkeit: Zinssatz, Teuerungsrate oder Betrachtungszeitraum außerhalb des berechenbaren "
         "Bereichs.");
  }
}

double CWirtschaftlichkeitsRechnung::Amortisationszeit() {
  CKalmVariante& v = *m_pVariante;
  CKalmVariante* basis = m_pProjekt != nullptr ? m_pProjekt->GetBasisVariante() : nullptr;
  if (basis == nullptr || basis == &v) return kAmortisationBasis;
  const int T = Zeitraum();
  if (T < 1) return kAmortisationKeine;
  // A variant that costs more over the full period is settled here, before the investment is
  // looked at. A difference of exactly 0 goes on.
  if (Wirt(*basis, enWirtschaft::Gesamtkosten) - Wirt(v, enWirtschaft::Gesamtkosten) < 0.0) return kAmortisationKeine;
  if (Wirt(v, enWirtschaft::Investition) <= 0.0) return kAmortisationOhneInvest;
  // The grid T, T - 0.01, ... from its index, so no step error adds up.
  double vorher = 0.0;
  // Walks backwards from the end of the period: for T = 20, k = 250 is t = 17.5. The limit of
  // 100000 points covers the last 1000 years of a longer period.
  for (int k = 0; k < kAmortisationMaxPunkte; ++k) {
    const double t = T - k / 100.0;
    if (!(t > 0.0)) break;
    const double d = Kostenkurve(*basis, t, m_bAusserhalb) - Kostenkurve(v, t, m_bAusserhalb);
    // The first point, going back, at which the variant is dearer than the base variant is the
    // latest crossing on the grid, exact to 0.01 years. vorher starts at 0, so the point t = T can
    // already match.
    if (vorher >= 0.0 && d < 0.0) return t;
    vorher = d;
  }
  return kAmortisationKeine;
}

void RechneWirtschaftlichkeitNach(CKalmProjektItem* projekt) {
  if (projekt == nullptr) return;
  CKalmVariante* basis = projekt->GetBasisVariante();
  if (basis == nullptr) return;
  CWirtschaftlichkeitsRechnung(basis).CalculateStill();
  for (int i = 0; i < projekt->GetVariantenAnzahl(); ++i) {
    CKalmVariante* v = projekt->GetVariante(i);
    // The base variant is already done, and reference variants keep the results they had.
    if (v != nullptr && v != basis && !v->m_bIstReferenz) CWirtschaftlichkeitsRechnung(v).CalculateStill();
  }
}
