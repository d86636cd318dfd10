// Conversions between wide text and the UTF-8 that files, terminals and libraries get.
#pragma once

#include <string>
#include <string_view>

namespace kalm::win {

// Wide text to UTF-8. A lone surrogate or a value above U+10FFFF becomes U+FFFD.
std::string WideToUtf8(std::wstring_view text);

// UTF-8 to wide text. A byte that does not start a valid sequence is taken as the
// Windows-1252 character of that value, so old 8-bit German texts survive.
std::wstring Utf8ToWide(std::string_view text);

// Windows-1252 bytes to wide text, one character per byte; the five positions the code
// page leaves undefined keep their C1 code point.
std::wstring Cp1252ToWide(std::string_view text);

// Wide text to Windows-1252. False, with out holding the bytes before it, at the first
// character the code page cannot hold; at then gives its position.
bool WideToCp1252(std::wstring_view text, std::string& out, std::size_t* at = nullptr);

// True when the bytes are valid UTF-8 (no overlong forms, no surrogates).
bool IsValidUtf8(std::string_view text);

}  // namespace kalm::win
