// What the installation lines share: count and share (CKalmStrang), the filter triples of
// the product choice, the generator heat records, and the energy-carrier flags they default to.
#pragma once

#include "afx.h"

class CBrennstoff;

// Energy-carrier flags a new line starts with (bits of the variant's carrier choice).
inline constexpr int kEnergietraegerHeizoel = 1;
inline constexpr int kEnergietraegerKeiner = 1024;  // the entry "-"

// Coverage mode of a line's shares.
inline constexpr int kDeckungAutomatisch = 0;
inline constexpr int kDeckungBenutzer = 1;

// Base of the heating and hot-water lines (no virtual functions).
class CKalmStrang {
 public:
  int Anzahl = 1;       // number of identical lines; multiplies the annual amounts
  double Anteil = 1.0;  // fraction of the variant's A_N served by one line
};

// A target value for the product choice with the band it allows:
// (1 - Unten) * Wert to (1 + Oben) * Wert.
struct sFilterWert {
  double Wert = -1.0;   // -1: not set
  double Oben = 0.5;    // allowed upward deviation (fraction)
  double Unten = 0.03;  // allowed downward deviation (fraction)

  // Set: not negative and above 1e-10 in magnitude.
  bool IsGesetzt() const;
};

// Heat delivered by one generator part of a line.
struct sErzeugerWaerme {
  double Waerme = 0.0;        // [kWh/a]
  int BerechnungsTyp = 1;
  int Nutzung = 0;            // 1 heating, 2 hot water, 3 ventilation
  CBrennstoff* Energietraeger = nullptr;
  int ErzeugerTyp = -1;       // generator kind flags; -1 not given
};

// Maps generator codes of older installation diagrams to the current group and entry.
void MapLegacyCodes(int& gruppe, int& code);

// Tolerance of the comparisons of doubles.
inline constexpr double kStrangEpsilon = 1e-10;
// Equal within kStrangEpsilon.
bool StrangGleich(double a, double b);

// Stores x into one of a line's solar and peak shares, capped at what the other leaves; the
// basic share takes up the difference.
void SetzeDeckungsAnteil(double& anteil, double anderer, double& grund, double x);

// A name with every "-\n" and then every "\n" replaced by the text ersatz.
CString StrangProduktName(const CString& name, const wchar_t* ersatz);
