// The shared text functions and the combo-box pick by item data.
#include "model/textfunktionen.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "mfc/combobox.h"

CString substr(const CString& text, int n, const wchar_t* separator) {
  const std::wstring_view sep = separator != nullptr ? std::wstring_view(separator) : std::wstring_view();
  if (sep.empty()) return CString();
  const std::wstring_view s(text.GetString(), static_cast<std::size_t>(text.GetLength()));

  // Field boundaries: an empty text is one empty field, a trailing separator ends with one.
  std::vector<std::wstring_view> felder;
  std::size_t start = 0;
  for (std::size_t pos = s.find(sep); pos != std::wstring_view::npos; pos = s.find(sep, start)) {
    felder.push_back(s.substr(start, pos - start));
    start = pos + sep.size();
  }
  felder.push_back(s.substr(start));

  const std::size_t anzahl = felder.size();
  std::size_t index = anzahl - 1;
  if (n >= 1) {
    if (static_cast<std::size_t>(n) > anzahl) return CString();
    index = static_cast<std::size_t>(n) - 1;
  }
  std::wstring_view feld = felder[index];
  if (index == anzahl - 1 && !feld.empty() && feld.back() == L'\n') feld.remove_suffix(1);
  return CString(feld);
}

void WrapText(CString& text, int width) {
  const int breite = std::max(width, 1);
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
    const int blank = kopf.ReverseFind(L' ');
    const CString zeile = blank >= 0 ? kopf.Left(blank) : kopf;
    if (!ergebnis.IsEmpty()) ergebnis += L"\r\n";
    ergebnis += zeile;
    rest = rest.Mid(blank >= 0 ? blank : breite);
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
    if (combo->GetItemData(i) == static_cast<DWORD_PTR>(value)) {
      combo->SetCurSel(i);
      return i;
    }
  }
  combo->SendMessage(WM_CLEAR);
  return -1;
}
