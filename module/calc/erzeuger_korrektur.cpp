// The heat-pump corrections and the design-temperature check.
#include "calc/erzeuger_korrektur.h"

#include <algorithm>
#include <cmath>

#include "calc/aufwandszahl_heizung.h"
#include "calc/rechenprotokoll.h"
#include "catalogues/din_faktoren.h"
#include "frame/calclog.h"
#include "frame/variante.h"
#include "model/erzeuger.h"

using kalm::calc::enMeldeArt;
using kalm::calc::kSeiteAnlagentechnik;
using kalm::calc::MeldeBerechnungWerte;

namespace {
// Provides two correction factors for heat pumps and compares design temperatures with the limits
// of a generator. The spread factor takes the manufacturer's value first and the table second; the
// temperature factor is a straight line. Messages go to the variant and do not stop the run, so a
// factor is returned even for a spread that was warned about.
constexpr double kEps = 1e-10;
constexpr double kSpreizungMin = 3.0;        // [K], the range of Table 5.3-8
constexpr double kSpreizungMax = 10.0;       // [K]
constexpr double kTemperaturToleranz = 0.1;  // [K] the check lets pass
}  // namespace

// Zero counts as given here but not in IstPositivAngegeben. NaN counts as not given, because the
// comparison fails.
bool IstAngegeben(double wert) { return std::fabs(wert + 1.0) > kEps; }
bool IstPositivAngegeben(double wert) { return IstAngegeben(wert) && wert > 0.0; }

double kalm::calc::TemperaturKorrekturWaermepumpe(double theta) {
  // At 40 °C: 1.068 - 8.5 × 0.215 / 18.5 = 0.969. Below 31.5 °C the factor stays at 1.068, above
  // 50 °C at 0.853.
  const double t = std::clamp(theta, 31.5, 50.0);
  return 1.068 - (t - 31.5) * (1.068 - 0.853) / 18.5;
}

double CalcFDeltaTheta(const CKalmErzeuger& erzeuger, CKalmVariante& variante, const double& spreizung) {
  double f = 0.0;
  if (IstAngegeben(erzeuger.GetFDeltaThetaHersteller())) {
    WriteCalcLog(L"F(Δθ) nach Herstellerangabe");
    f = erzeuger.GetFDeltaThetaHersteller();
  } else {
    // The table is read with the clamped spread, while the warning further down tests the original
    // one: 12 K is looked up as 10 K and reported as 12 K.
    const double dB = std::clamp(spreizung, kSpreizungMin, kSpreizungMax);
    const double dM = kalm::calc::kSpreizungPruefstand;
    WriteCalcLog(L"F(Δθ) wird aus Tabelle 5.3.8 interpoliert");
    WriteCalcLog(L"Δθ(B) = %.5g                Spreizung Betrieb ", dB);
    WriteCalcLog(L"Δθ(M) = %.5g                Spreizung Prüftstandsmessung (Tabelle 5.3-12: Standardwert 7K)", dM);
    g_FDeltaThetaGrid.Lookup(dM, dB, &f);
    // The small margin keeps rounding noise at exactly 3 K or 10 K from raising the warning.
    if (spreizung < kSpreizungMin - kEps || spreizung > kSpreizungMax + kEps) {
      MeldeBerechnungWerte(variante, enMeldeArt::Warnung, kSeiteAnlagentechnik, false,
                           " (%s) Die Auslegungsspreizung (%0.f K) der Wärmepumpe liegt außerhalb des zulässigen "
                           "Wertungsbereichs von 3...10 K. Siehe auch DIN 4701-10, Tabelle 5.3.8).",
                           spreizung);
    }
  }
  WriteCalcLog(L"F(Δθ) = %.5g", f);
  return f;
}

double CalcFTheta(const CKalmErzeuger& /*erzeuger*/, double theta) {
  return kalm::calc::TemperaturKorrekturWaermepumpe(theta);
}

void CheckAuslegungstemperaturen(const CKalmErzeuger& erzeuger, CKalmVariante& variante, const double& vorlauf,
                                 const double& ruecklauf) {
  // The flow temperature exceeds the maximum: the text says so ("überschreitet").
  if (vorlauf > erzeuger.MaxVorlauftemperatur && vorlauf - erzeuger.MaxVorlauftemperatur > kTemperaturToleranz) {
    // With a maximum of 55 °C, a flow of 55.05 °C passes and 56 °C is reported.
    MeldeBerechnungWerte(variante, enMeldeArt::Fehler, kSeiteAnlagentechnik, true,
                         " (%s) Die Auslegungs-Vorlauftemperatur (%.0f °C) überschreitet die maximal zulässige "
                         "Vorlauftemperatur (%.0f °C) des Erzeugers %s",
                         vorlauf, erzeuger.MaxVorlauftemperatur, erzeuger.Name.GetString());
  }
  // Independent of the flow test, so one call can report both limits.
  if (erzeuger.MinRuecklauftemperatur > ruecklauf &&
      erzeuger.MinRuecklauftemperatur - ruecklauf > kTemperaturToleranz) {
    MeldeBerechnungWerte(
        variante, enMeldeArt::Fehler, kSeiteAnlagentechnik, true,
        " (%s) Die Auslegungs-Rücklauftemperatur (%.0f °C) unterschreitet die Mindest-Rücklauftemperatur "
        "(%.0f °C) des Erzeugers %s",
        ruecklauf, erzeuger.MinRuecklauftemperatur, erzeuger.Name.GetString());
  }
}
