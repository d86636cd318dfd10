// The air-change correction of the heating demand after DIN V 4701-10.
#include "calc/luftwechsel_korrektur.h"

#include "calc/rechenprotokoll.h"
#include "calc/strang_lueftung.h"
#include "frame/variante.h"

namespace kalm::calc {
// Corrects the heating demand for an air change that differs from 0.4; below that the result is
// negative. The line's method limits the air change first and then calls the formula with the
// variant's degree hours.
double LuftwechselKorrektur(double gradstunden, double n) { return gradstunden * 0.85 * (n - 0.4); }
}  // namespace kalm::calc

double CKalmLueftungStrang::CalcLuftwechselKorrektur(CKalmVariante& variante, const double& n) {
  using kalm::calc::enMeldeArt;
  using kalm::calc::MeldeBerechnungWerte;
  constexpr double kMin = 0.35;  // [1/h], the range the standard's correction holds for
  constexpr double kMax = 1.0;
  double nWert = n;
  // The reference variant is neither limited nor warned about. Otherwise 0.3 is calculated as
  // 0.35, which gives the factor 0.85 * -0.05.
  if (variante.m_bIstReferenz == 0) {
    if (n < kMin) {
      nWert = kMin;
      MeldeBerechnungWerte(variante, enMeldeArt::Warnung, 0, false,
                           " (%s) Die Luftwechsel-Korrektur wurde nach DIN V 4701-10 mit minLw = 0.35 berücksichtigt.");
    } else if (n > kMax) {
      nWert = kMax;
      MeldeBerechnungWerte(variante, enMeldeArt::Warnung, 0, false,
                           " (%s) Die Luftwechsel-Korrektur wurde nach DIN V 4701-10 mit maxLw = 1.0 berücksichtigt.");
    }
  }
  return kalm::calc::LuftwechselKorrektur(variante.GetGradstunden(), nWert);
}
