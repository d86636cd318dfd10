#include "win/utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using kalm::win::Utf8ToWide;
using kalm::win::WideToUtf8;

// Byte sequences by RFC 3629: U+00E4 C3 A4, U+20AC E2 82 AC, U+1F600 F0 9F 98 80; what is
// no scalar value becomes U+FFFD, EF BF BD.
TEST(WideToUtf8, EncodesEachLengthAndReplacesWhatIsNoCharacter) {
  const struct {
    std::wstring wide;
    std::string utf8;
  } cases[] = {
      {L"", ""},
      {L"Haus", "Haus"},
      {L"W\u00e4rme", "W\xC3\xA4rme"},
      {L"\u20ac", "\xE2\x82\xAC"},
      {std::wstring(1, static_cast<wchar_t>(0x1F600)), "\xF0\x9F\x98\x80"},
      {std::wstring(1, static_cast<wchar_t>(0xD800)), "\xEF\xBF\xBD"},
      {std::wstring(1, static_cast<wchar_t>(0x110000)), "\xEF\xBF\xBD"},
      {std::wstring(1, static_cast<wchar_t>(-1)), "\xEF\xBF\xBD"},
  };
  for (const auto& c : cases) EXPECT_EQ(WideToUtf8(c.wide), c.utf8);
}

// Runs of ASCII are taken several units at a time: a wider character at every place of
// such a run, and at its ends, must come out the same.
TEST(WideToUtf8, WiderCharacterAtEveryPlaceOfALongText) {
  for (std::size_t at = 0; at < 20; ++at) {
    std::wstring wide(20, L'a');
    wide[at] = L'\u00fc';
    std::string expected(20, 'a');
    expected.replace(at, 1, "\xC3\xBC");
    EXPECT_EQ(WideToUtf8(wide), expected) << "at " << at;
    EXPECT_EQ(Utf8ToWide(expected), wide) << "at " << at;
  }
}

}  // namespace
