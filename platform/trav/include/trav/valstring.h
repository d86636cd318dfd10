// CValString: a text that holds a number (or a name the host resolves); its numeric value.
#pragma once

#include "mfc/cstring.h"

class CValString : public CString {
 public:
  CValString() = default;
  CValString(const CString& text) : CString(text) {}
  CValString(const wchar_t* text) : CString(text) {}
  CValString(const char* utf8) : CString(utf8) {}
  // The number as text: whole numbers without decimals, others in their shortest form.
  explicit CValString(double value) { *this = value; }
  explicit CValString(int value) { *this = value; }

  CValString& operator=(const CString& text);
  CValString& operator=(const wchar_t* text);
  CValString& operator=(double value);
  CValString& operator=(int value);

  // The text is a number: optional blanks and sign, digits with at most one decimal point
  // or comma ("1,5" and "1.5" are 1.5), optional blanks. No exponent, no thousands marks.
  bool isNumber() const;
  // The number the text holds; 0.0 when it holds none (isNumber tells the two apart).
  double Value() const;
  float Float() const { return static_cast<float>(Value()); }
  // The value as text with that many decimals (a point as decimal mark, as "%.*f").
  void setValue(double value, int decimals);

  // 1 when the text is a number of isNumber's form, or, with a letter (not 0 or ' '), names
  // a host variable of that kind; else 0. The text is not rewritten.
  int ValidateFloat(wchar_t cVariable = 0) const;
  // The same, and a number must lie within [dMin, dMax] (1e-10 either side).
  int ValidateFloat(wchar_t cVariable, double dMin, double dMax) const;

  // Assignments from a double write that many decimals until the matching PopPrec; with
  // none pushed, the shortest form that reads back. Nest; a pop without a push is ignored.
  static void PushPrec(int decimals);
  static void PopPrec();

  // Field nIndex (from 0) of the text split at cSeparator; empty past the last field.
  CString SubStr(int nIndex, wchar_t cSeparator = L':') const;
};
