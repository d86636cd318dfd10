// Helpers shared by the text sources of kalm_mfc: the fixed case rule.
#pragma once

namespace kalm::mfc::text {

// Locale-independent case mapping: ASCII and Latin-1 for wide text, so keys compare the
// same on every machine. ß (U+00DF) and ÿ (U+00FF) have no upper case here; × and ÷
// are not letters.
constexpr wchar_t ToLower(wchar_t c) noexcept {
  if ((c >= L'A' && c <= L'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7)) return static_cast<wchar_t>(c + 32);
  return c;
}
constexpr wchar_t ToUpper(wchar_t c) noexcept {
  if ((c >= L'a' && c <= L'z') || (c >= 0xE0 && c <= 0xFE && c != 0xF7)) return static_cast<wchar_t>(c - 32);
  return c;
}
// Narrow text is UTF-8: only ASCII letters map.
constexpr char ToLower(char c) noexcept { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; }
constexpr char ToUpper(char c) noexcept { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c; }

// Code-value order, as wcscmp/strcmp: characters compare unsigned.
constexpr unsigned long Code(wchar_t c) noexcept { return static_cast<unsigned long>(static_cast<char32_t>(c)); }
constexpr unsigned long Code(char c) noexcept { return static_cast<unsigned char>(c); }

}  // namespace kalm::mfc::text
