// Case-insensitive comparison of names (registry keys, module files) as Windows compares
// them: by upper case, for ASCII, Latin-1 and Latin Extended-A, independent of the locale.
#pragma once

#include <string>
#include <string_view>

namespace kalm::win::detail {

inline wchar_t FoldUpper(wchar_t c) {
  if (c >= L'a' && c <= L'z') return static_cast<wchar_t>(c - 0x20);
  if (c < 0xE0) return c;
  if (c <= 0xFE) return c == 0xF7 ? c : static_cast<wchar_t>(c - 0x20);
  if (c == 0xFF) return 0x178;
  // Latin Extended-A: pairs of upper and lower case; the pairing flips at U+0139 and U+0179.
  if ((c >= 0x100 && c <= 0x137) || (c >= 0x14A && c <= 0x177)) return c & ~wchar_t{1};
  if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E)) {
    return (c & 1) == 0 ? static_cast<wchar_t>(c - 1) : c;
  }
  return c;
}

inline std::wstring FoldUpper(std::wstring_view s) {
  std::wstring out(s);
  for (wchar_t& c : out) c = FoldUpper(c);
  return out;
}

inline bool EqualNoCase(std::wstring_view a, std::wstring_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (FoldUpper(a[i]) != FoldUpper(b[i])) return false;
  }
  return true;
}

inline bool LessNoCase(std::wstring_view a, std::wstring_view b) {
  const std::size_t n = a.size() < b.size() ? a.size() : b.size();
  for (std::size_t i = 0; i < n; ++i) {
    const wchar_t x = FoldUpper(a[i]);
    const wchar_t y = FoldUpper(b[i]);
    if (x != y) return x < y;
  }
  return a.size() < b.size();
}

}  // namespace kalm::win::detail
