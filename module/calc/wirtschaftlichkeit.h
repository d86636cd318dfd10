// The economy calculation of a variant against the project's base variant: capital costs by
// the annuity method, energy and maintenance costs as annuities of rising costs, their total,
// the difference against the base variant and the dynamic payback time.
#pragma once

class CKalmProjektItem;
class CKalmVariante;

namespace kalm::calc {

// The result cells of CKalmVariante::m_dWirtErgebnis (docs/economy.md).
enum class enWirtschaft : int {
  Investition = 0,        // I [€], input
  Zusatzkosten = 1,       // K_Z [€/a], input
  Unterhalt = 2,          // M [€/a], first-year level, input
  EnergiekostenJetzt = 3,  // K_S + K_B at today's prices [€/a]
  Energiekosten = 4,      // [€/a]
  Unterhaltskosten = 5,   // [€/a]
  Kapitalkosten = 6,      // [€/a]
  Gesamtkosten = 7,       // [€/a]
  Amortisation = 8,       // [a] or a code below
  Differenz = 9,          // [€/a] against the base variant
};
constexpr int WirtIndex(enWirtschaft w) { return static_cast<int>(w); }

// Payback codes.
inline constexpr double kAmortisationKeine = -1.0;     // none within the period
inline constexpr double kAmortisationBasis = -2.0;     // the variant is the base variant
inline constexpr double kAmortisationOhneInvest = -3.0;  // no investment
// The largest grid the payback search walks (T is an int from the file).
inline constexpr int kAmortisationMaxPunkte = 100000;

// Each factor is 0, with `ausserhalb` set, when 1 + i or 1 + r is not above 0 or the value
// comes out not finite.
// VDI 2067-1:2012-09, 8 (annuity method): a = i / (1 - (1 + i)^-T); 1/T for x <= 0.
double Annuitaetenfaktor(double i, int T, bool& ausserhalb);
// The same over a period t [a] given as a double; 1/t only for x = 0 exactly.
double Annuitaetenfaktor(double i, double t, bool& ausserhalb);
// VDI 2067-1:2012-09, 8 (price-dynamic annuity factor): b = (1 - q^T) (1 + r) / (i - r) a with q = (1+r)/(1+i);
// a T for i = r. Evaluated as expm1(T log1p(u)) / (u (1 + i)) (1 + r) a with
// u = (r - i)/(1 + i), which keeps its digits as r nears i.
double PreisdynamischerBarwertfaktor(double r, double i, int T, bool& ausserhalb);
double PreisdynamischerBarwertfaktor(double r, double i, double t, bool& ausserhalb);

}  // namespace kalm::calc

class CWirtschaftlichkeitsRechnung {
 public:
  explicit CWirtschaftlichkeitsRechnung(CKalmVariante* variante);
  // Computes and stores every economy result of the variant, with its messages.
  void Calculate();
  // The same without the messages (the project's second pass).
  void CalculateStill();

  // The factors of the variant's own interest rate i, in the project's period T and in a
  // period t [a].
  double Annuitaetenfaktor(int T);
  double Annuitaetenfaktor(double t);
  double PreisdynamischerBarwertfaktorEnergie(int T);  // r_E
  double PreisdynamischerBarwertfaktorEnergie(double t);
  double PreisdynamischerBarwertfaktorStrom(int T);  // r_S
  double PreisdynamischerBarwertfaktorStrom(double t);
  double PreisdynamischerBarwertfaktorUnterhalt(int T);  // r_U
  double PreisdynamischerBarwertfaktorUnterhalt(double t);
  // [a], or kAmortisationKeine, kAmortisationBasis, kAmortisationOhneInvest.
  double Amortisationszeit();

 private:
  void Rechne(bool melden);
  int Zeitraum() const;

  CKalmVariante* m_pVariante;
  CKalmProjektItem* m_pProjekt;
  bool m_bAusserhalb = false;
};

// After the variants of a project were calculated: the economy once more, the base variant
// first, so that every variant compares with the base variant's fresh total.
void RechneWirtschaftlichkeitNach(CKalmProjektItem* projekt);
