// The leading whole number of a text.
#include "exchange/fuehrende_zahl.h"

#include <climits>

int GetFuehrendeZahl(const CString& text) {
  const int n = text.GetLength();
  int i = 0;
  // The C locale's white space.
  while (i < n && (text[i] == L' ' || (text[i] >= L'\t' && text[i] <= L'\r'))) ++i;
  bool negativ = false;
  if (i < n && (text[i] == L'+' || text[i] == L'-')) negativ = text[i++] == L'-';
  long long wert = 0;
  for (; i < n && text[i] >= L'0' && text[i] <= L'9'; ++i) {
    wert = wert * 10 + (text[i] - L'0');
    if (wert > static_cast<long long>(INT_MAX) + 1) break;  // the limit is reached either way
  }
  if (negativ) wert = -wert;
  if (wert > INT_MAX) return INT_MAX;
  if (wert < INT_MIN) return INT_MIN;
  return static_cast<int>(wert);
}
