// Heat-pump correction factors F(Δθ) and F(θ), and the check of a heating line's design
// temperatures against the limits of its generator.
#pragma once

class CKalmErzeuger;
class CKalmVariante;

// A product value counts as given unless it lies within 1e-10 of -1 or, where an output,
// efficiency or coefficient of performance must be positive, is not above 0.
bool IstAngegeben(double wert);
bool IstPositivAngegeben(double wert);

// The expenditure-figure methods of both chains take a product's value when it is given and
// positive, else the standard's default, and remember that a default was taken (a
// manufacturer's product is then reported once).
struct StandardwertWahl {
  bool standardVerwendet = false;

  double Wert(double produkt, double standard, double teiler = 1.0) {
    if (IstPositivAngegeben(produkt)) return produkt / teiler;
    standardVerwendet = true;
    return standard;
  }
};

// F(Δθ) at the operating spread [K]: the manufacturer's value, else DIN V 4701-10 Table
// 5.3-8 at Δθ(M) = 7 K and the spread held to 3..10 K (a warning names a spread outside).
double CalcFDeltaTheta(const CKalmErzeuger& erzeuger, CKalmVariante& variante, const double& spreizung);
// F(θ) at the mean heating-circuit temperature θ [°C]; the generator is not read.
double CalcFTheta(const CKalmErzeuger& erzeuger, double theta);
// Up to two counted errors: flow above the generator's maximum, return below its minimum.
void CheckAuslegungstemperaturen(const CKalmErzeuger& erzeuger, CKalmVariante& variante, const double& vorlauf,
                                 const double& ruecklauf);

namespace kalm::calc {
// DIN V 4701-10:2003-08, 5.3.4.2, Tabelle 5.3-12: spread of the test-bench measurement [K].
inline constexpr double kSpreizungPruefstand = 7.0;
// DIN V 4701-10:2003-08, 5.3.4.2: temperature correction of a heat pump, linear from 1.068
// at 31.5 °C to 0.853 at 50 °C and held outside.
double TemperaturKorrekturWaermepumpe(double theta);  // θ [°C]
}  // namespace kalm::calc
