// The shared text functions and the combo-box pick by item data.
#include "model/textfunktionen.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "mfc/combobox.h"

// Splits text into fields, wraps and compares text, and selects combo entries by item data. substr
// scans from the start on each call and stops at the wanted field, while CTextFelder scans once
// and keeps start and length of each field in its own copy of the text. Both have to agree on the
// empty separator, on n below 1 and on the final line feed, so a change to one belongs in the
// other too. WrapText rewrites its argument in place.
CString substr(const CString& text, int n, const wchar_t* separator) {
  const std::wstring_view sep = separator != nullptr ? std::wstring_view(separator) : std::wstring_view();
  if (sep.empty()) return CString();
  const std::wstring_view s(text.GetString(), static_cast<std::size_t>(text.GetLength()));

  // Fields run from the start to each separator and from each to the next; an empty text
  // is one empty field, a trailing separator ends with one. Scanned up to field n only.
  std::size_t start = 0;
  std::size_t ende = s.find(sep);
  int feld = 1;
  // For "a;b;c" and n = 2 one pass moves start to 2 and ende to 3, which cuts out "b". With n
  // below 1 the loop runs on to the last field.
  while (ende != std::wstring_view::npos && (n < 1 || feld < n)) {
    start = ende + sep.size();
    ende = s.find(sep, start);
    ++feld;
  }
  if (n >= 1 && feld < n) return CString();
  const bool letztes = ende == std::wstring_view::npos;
  std::wstring_view wert = s.substr(start, letztes ? std::wstring_view::npos : ende - start);
  // Only one line feed goes, and only at the end of the text; a field closed by a separator keeps
  // its own.
  if (letztes && !wert.empty() && wert.back() == L'\n') wert.remove_suffix(1);
  return CString(wert);
}

CTextFelder::CTextFelder(const CString& text, const wchar_t* separator)
    : m_text(text.GetString(), static_cast<std::size_t>(text.GetLength())) {
  const std::wstring_view sep = separator != nullptr ? std::wstring_view(separator) : std::wstring_view();
  // No fields at all, so operator() answers "" for every n.
  if (sep.empty()) return;
  std::size_t start = 0;
  for (std::size_t pos = m_text.find(sep); pos != std::wstring::npos; pos = m_text.find(sep, start)) {
    m_felder.emplace_back(start, pos - start);
    start = pos + sep.size();
  }
  std::size_t laenge = m_text.size() - start;
  // The length test matters when the separator itself ends in a line feed: the last field is then
  // empty, and subtracting 1 would wrap around.
  if (laenge > 0 && m_text.back() == L'\n') --laenge;  // the last field's line feed
  m_felder.emplace_back(start, laenge);
}

CString CTextFelder::operator()(int n) const {
  if (m_felder.empty()) return CString();
  const std::size_t index = n >= 1 ? static_cast<std::size_t>(n) - 1 : m_felder.size() - 1;
  if (index >= m_felder.size()) return CString();
  return CString(std::wstring_view(m_text).substr(m_felder[index].first, m_felder[index].second));
}

void WrapText(CString& text, int width) {
  // A width below 1 would cut nothing off and the loop below would never end.
  const int breite = std::max(width, 1);
  // Pairs go first; otherwise the carriage returns would stay behind.
  text.Replace(L"\r\n", L" ");
  text.Replace(L"\n", L" ");

  if (text.Find(L'|') >= 0) {
    CString ergebnis;
    for (int i = 0; i < text.GetLength(); ++i) {
      const wchar_t c = text[i];
      if (c != L'|') {
        ergebnis += c;
        continue;
      }
      ergebnis += L"\r\n";
      while (i + 1 < text.GetLength() && text[i + 1] == L' ') ++i;
    }
    text = ergebnis;
    return;
  }

  CString ergebnis;
  CString rest = text;
  while (rest.GetLength() > breite) {
    const CString kopf = rest.Left(breite);
    // Only the first breite characters are searched: width 5 breaks "ab cd ef" into "ab" and "cd
    // ef".
    const int blank = kopf.ReverseFind(L' ');
    const CString zeile = blank >= 0 ? kopf.Left(blank) : kopf;
    if (!ergebnis.IsEmpty()) ergebnis += L"\r\n";
    ergebnis += zeile;
    rest = rest.Mid(blank >= 0 ? blank : breite);
    // Removes the blank of the break, which Mid left at the front. With a blank at position 0 this
    // is the only thing that shortens the rest.
    rest.TrimLeft(L' ');
  }
  if (!ergebnis.IsEmpty()) ergebnis += L"\r\n";
  ergebnis += rest;
  text = ergebnis;
}

void ReplaceText(CString& text, const CString& alt, const CString& neu) { text.Replace(alt, neu); }

bool IsGleicherText(const char* a, const CString& b) { return CString(a != nullptr ? a : "") == b; }

int SelectComboItemByData(CComboBox* combo, int value) {
  if (combo == nullptr) return -1;
  const int n = combo->GetCount();
  for (int i = 0; i < n; ++i) {
    // Compared by item data, not by position, so the order of the entries does not matter.
    if (combo->GetItemData(i) == static_cast<DWORD_PTR>(value)) {
      combo->SetCurSel(i);
      return i;
    }
  }
  combo->SendMessage(WM_CLEAR);
  return -1;
}
