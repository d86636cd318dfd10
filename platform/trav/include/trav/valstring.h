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
};
