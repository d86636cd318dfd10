// Small text and control functions the module shares: the field splitter substr (also
// exported), wrapping and replacing text, comparing texts and picking a combo entry.
#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "afx.h"

class CComboBox;

// Field n (from 1) of the text, fields separated by the separator text; "" when the text
// has no field n or the separator is empty. n below 1 gives the last field. A line feed
// ending the text's last field is dropped.
CString substr(const CString& text, int n, const wchar_t* separator);

// The fields of one text, split once, for readers that take many fields of one line:
// field n is what substr(text, n, separator) answers.
class CTextFelder {
 public:
  CTextFelder(const CString& text, const wchar_t* separator);
  CTextFelder(const CTextFelder&) = delete;
  CTextFelder& operator=(const CTextFelder&) = delete;

  CString operator()(int n) const;

 private:
  std::wstring m_text;
  std::vector<std::pair<std::size_t, std::size_t>> m_felder;  // start and length
};

// Lines of at most width characters joined by "\r\n", broken at the last blank that fits
// (or hard at width). Line ends become blanks first; a text holding "|" breaks there
// instead, and only there.
void WrapText(CString& text, int width);

// Every occurrence of alt by neu, left to right, not overlapping.
void ReplaceText(CString& text, const CString& alt, const CString& neu);

// The narrow (UTF-8) text a equals b exactly; a null a counts as "".
bool IsGleicherText(const char* a, const CString& b);

// Selects the first entry whose item data is the value and answers its index; without one
// clears the combo box's edit text (WM_CLEAR) and answers -1.
int SelectComboItemByData(CComboBox* combo, int value);
