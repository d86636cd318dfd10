// Internal: the decimal numbers of TGA texts and order numbers.
#pragma once

#include "mfc/cstring.h"

namespace kalm::quomat::detail {

// Positions of a TGA text.
inline constexpr int kStellen = 32;

// A decimal number of digits only (no sign, no blank) that fits an int.
inline bool LeseZahl(const CString& text, int& wert) {
  if (text.IsEmpty() || text.GetLength() > 9) return false;  // 9 digits always fit
  int zahl = 0;
  for (int i = 0; i < text.GetLength(); ++i) {
    const wchar_t c = text[i];
    if (c < L'0' || c > L'9') return false;
    zahl = zahl * 10 + (c - L'0');
  }
  wert = zahl;
  return true;
}

}  // namespace kalm::quomat::detail
