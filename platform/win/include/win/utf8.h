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

// True when the bytes are valid UTF-8 (no overlong forms, no surrogates).
bool IsValidUtf8(std::string_view text);

}  // namespace kalm::win
