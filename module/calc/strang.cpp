// The shared parts of the lines.
#include "calc/strang.h"

#include <algorithm>
#include <cmath>

#include "model/textfunktionen.h"

// Small helpers for the installation lines that compare doubles, shift coverage shares, test
// filter values, translate older generator codes and tidy product names, without keeping any
// state.
bool StrangGleich(double a, double b) { return std::fabs(a - b) <= kStrangEpsilon; }

// The sum of the three shares is preserved. With 0.3, anderer 0.2, grund 0.5 and x = 0.9, the
// share becomes 0.8 and grund 0.
void SetzeDeckungsAnteil(double& anteil, double anderer, double& grund, double x) {
  const double neu = std::min(x, 1.0 - anderer);
  grund += anteil - neu;
  anteil = neu;
}

bool sFilterWert::IsGesetzt() const { return Wert >= 0.0 && std::fabs(Wert) > kStrangEpsilon; }

void MapLegacyCodes(int& gruppe, int& code) {
  constexpr int kGruppeDorvelant = 0x4F0044;  // packed id of the short name DORV
  constexpr int kGruppeBuderus = 0x550042;    // packed id of the short name BU
  switch (gruppe) {
    case 0:
      gruppe = 2;
      break;
    case 3:
      gruppe = kGruppeDorvelant;
      break;
    case 4:
      gruppe = kGruppeBuderus;
      break;
    default:
      break;
  }
  // Independent of the group and done in one pass, so 20 becomes 3 and is not mapped again.
  switch (code) {
    case 25:
    case 26:
      code = 10;
      break;
    case 27:
    case 28:
      code = 11;
      break;
    case 20:
    case 21:
    case 22:
      code = 3;
      break;
    case 23:
    case 24:
      code = 9;
      break;
    case 29:
    case 30:
      code = 12;
      break;
    case 35:
    case 36:
    case 37:
      code = 5;
      break;
    default:
      break;
  }
}

CString StrangProduktName(const CString& name, const wchar_t* ersatz) {
  CString text = name;
  // Must run before the plain line break is replaced, or the hyphen of a divided word would
  // remain.
  ReplaceText(text, L"-\n", ersatz);
  ReplaceText(text, L"\n", ersatz);
  return text;
}
