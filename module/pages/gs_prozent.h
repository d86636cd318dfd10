// gs as users see and type it: per cent. The components keep it as a fraction (0.6), as the
// host's constructor and the calculation do; a variable name passes through unchanged.
#pragma once

#include <cmath>

#include "trav/valstring.h"

namespace kalm::pages {

// The stored gs as per cent with no decimals (0.6 → "60"); a name as it stands.
inline CString GsProzentText(const CValString& gs) {
  if (!gs.isNumber()) return gs;
  CString text;
  text.Format(L"%.0f", gs.Value() * 100.0);
  return text;
}

// The same with the decimals it has (0.625 → "62.5"), for texts that travel on.
inline CString GsProzentGenau(const CValString& gs) {
  if (!gs.isNumber()) return gs;
  // 0.6 × 100 is 60.000000000000007 in binary: drop the noise, keep real decimals.
  return CValString(std::round(gs.Value() * 1e8) / 1e6);
}

// A typed per cent into the stored text: empty stays empty, a number within 0 to 100 is
// stored as its fraction (rounded to whole per cent when ganz), a name of a host gs variable
// as it stands. False when the text is none of these.
inline bool GsAusProzent(const CString& eingabe, bool ganz, CString& gespeichert) {
  CString text = eingabe;
  text.Trim();
  if (text.IsEmpty()) {
    gespeichert.Empty();
    return true;
  }
  const CValString wert(text);
  if (wert.ValidateFloat(L'G', 0.0, 100.0) != 1) return false;
  if (!wert.isNumber()) {
    gespeichert = text;
    return true;
  }
  double prozent = std::fmin(std::fmax(wert.Value(), 0.0), 100.0);
  if (ganz) prozent = std::round(prozent);
  gespeichert = CValString(prozent / 100.0);
  return true;
}

}  // namespace kalm::pages
