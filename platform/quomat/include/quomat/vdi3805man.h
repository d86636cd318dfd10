// Cvdi3805Man: TGA-number texts of VDI 3805 products and their order numbers.
#pragma once

#include "mfc/cstring.h"

class CMatTable;

// A TGA text holds 32 positions joined by ".", each a decimal number or "?" when unset
// ("1.2.?.?. ... .?"). The older library wrote set positions only, leaving the unset ones
// empty and so without any "?"; setAlteForm switches to that form.
class Cvdi3805Man {
 public:
  static constexpr int kTgaStellen = 32;

  static Cvdi3805Man* getInstance();

  Cvdi3805Man(const Cvdi3805Man&) = delete;
  Cvdi3805Man& operator=(const Cvdi3805Man&) = delete;

  // Clears the array, then reads each position of the text: a decimal number, or 0 for "?",
  // an empty or any other text. Positions beyond 32 are ignored, missing ones stay 0.
  void ExpandTGA(int (&werte)[kTgaStellen], const CString& tga) const;

  // Sets one position (0 to 31) to a value of 0 or more; an empty text starts with all 32
  // unset. Non-zero when set; a bad position or value, or a text that does not hold 32
  // positions, leaves the text and answers 0. The sheet is taken for the callers' form.
  int setTGAIndex(CString& tga, int position, int value, int blatt) const;

  // Non-zero, with the order number, when the table (a "110" record) holds an order number
  // whose (position, value) pairs are exactly the text's set positions; else 0 and the
  // number emptied. The sheet is taken for the callers' form.
  int getBestellNummer(CString& nummer, const CString& tga, CMatTable* table, int blatt) const;

  // The form setTGAIndex writes: false (the default) with "?", true the older form.
  void setAlteForm(bool alt) { m_alteForm = alt; }
  bool isAlteForm() const { return m_alteForm; }

 private:
  Cvdi3805Man() = default;
  ~Cvdi3805Man() = default;

  bool m_alteForm = false;
};
