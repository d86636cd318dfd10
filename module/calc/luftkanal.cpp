// Duct sections and the texts of the duct grid.
#include "calc/luftkanal.h"

#include <cmath>

#include "frame/uebersetzen.h"

// Decides whether a duct section has a usable length and translates its location and kind between
// stored numbers and grid texts. The parsers compare with the translated texts, so both directions
// must use the same language setting.
bool LuftKanalAbschnitt::HasLaenge() const {
  // Rounded half up to one decimal, in tenths of a metre.
  return std::floor(Laenge * 10.0 + 0.5) > 1.0;
}

CString LuftKanalAbschnitt::GetLageText(int lage) {
  switch (lage) {
    case kInnen:
      return KalmText("Innen");
    case 1:
    case kAussenDach:
      return KalmText("Außen, Dach");
    case kAussenKeller:
      return KalmText("Außen, Keller");
    default:
      return CString();
  }
}

// Unknown text reads as roof. A stored 1 is shown as roof and comes back as kAussenDach.
int LuftKanalAbschnitt::ParseLage(const CString& text) {
  if (text == GetLageText(kInnen)) return kInnen;
  if (text == GetLageText(kAussenKeller)) return kAussenKeller;
  return kAussenDach;
}

CString LuftKanalAbschnitt::GetArtText(int art) {
  switch (art) {
    case kAbluft:
      return KalmText("Abluft");
    case kZuluft:
      return KalmText("Zuluft");
    case kAussenFortluft:
      return KalmText("Außen/Fortluft");
    default:
      return CString();
  }
}

// Unknown or empty text becomes a supply duct.
int LuftKanalAbschnitt::ParseArt(const CString& text) {
  if (text == GetArtText(kAbluft)) return kAbluft;
  if (text == GetArtText(kAussenFortluft)) return kAussenFortluft;
  return kZuluft;
}
