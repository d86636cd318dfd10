// Internal: texts in and out of the node file's XML, with the escape for characters that
// XML 1.0 cannot hold (docs/file-format.md, "Characters XML cannot hold").
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace kalm::trav::detail {

// True when XML 1.0 can hold the character (as itself or as a character reference).
constexpr bool IsXmlChar(wchar_t ch) {
  const auto c = static_cast<std::uint32_t>(ch);
  return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
         (c >= 0x10000 && c <= 0x10FFFF);
}
bool NeedsEscape(std::wstring_view text);

// Appends text as UTF-8 for element content or for a quoted XML attribute value. With
// escaped, '\' becomes "\\" and a character XML cannot hold "\u{hex}".
void AppendContent(std::string& out, std::wstring_view text, bool escaped);
void AppendAttributeValue(std::string& out, std::wstring_view text, bool escaped);

// UTF-8 from the parser back to wide text, undoing the escape when escaped. False with the
// reason when an escaped text holds a backslash sequence that was never written.
bool DecodeText(std::string_view utf8, bool escaped, std::wstring& out, std::string& why);

}  // namespace kalm::trav::detail
