// The C-runtime text shims: number parsing, case-blind comparison, safe copies, _itow.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <clocale>
#include <cstdlib>
#include <cwchar>
#include <string>

#include "mfc/cstring.h"
#include "mfc/crt.h"

TEST(CrtTest, WtoiFamily) {
  struct Case {
    const wchar_t* text;
    // All three results are long long so that one row can hold them, though two of the functions
    // answer in 32 bits. 2147483648 thus shows the difference: two saturate at INT_MAX, the third
    // keeps it.
    long long i;    // _wtoi
    long long l;    // _wtol (MSVC's 32-bit long)
    long long i64;  // _wtoi64
  };
  const Case cases[] = {
      {L"42", 42, 42, 42},
      {L"  -12abc", -12, -12, -12},  // leading blanks, sign, stops at the first non-digit
      {L"\t\n+7", 7, 7, 7},
      {L"x", 0, 0, 0},
      {L"", 0, 0, 0},
      {L"- 5", 0, 0, 0},
      {L"1,5", 1, 1, 1},
      {L"0x1A", 0, 0, 0},
      {L"2147483647", INT_MAX, INT_MAX, 2147483647},
      {L"2147483648", INT_MAX, INT_MAX, 2147483648},  // saturates
      {L"-2147483648", INT_MIN, INT_MIN, -2147483648LL},
      {L"-2147483649", INT_MIN, INT_MIN, -2147483649LL},
      {L"9223372036854775807", INT_MAX, INT_MAX, LLONG_MAX},
      {L"99999999999999999999", INT_MAX, INT_MAX, LLONG_MAX},
      {L"-9223372036854775808", INT_MIN, INT_MIN, LLONG_MIN},
      {L"-99999999999999999999", INT_MIN, INT_MIN, LLONG_MIN},
      {L"\u0661\u0662", 0, 0, 0},  // only ASCII digits count
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(CString(c.text).ToUtf8());
    EXPECT_EQ(c.i, _wtoi(c.text));
    EXPECT_EQ(c.l, _wtol(c.text));
    EXPECT_EQ(c.i64, _wtoi64(c.text));
  }
  // A null text counts as 0, like an empty one.
  EXPECT_EQ(0, _wtoi(nullptr));
}

TEST(CrtTest, Wtof) {
  struct Case {
    const wchar_t* text;
    double value;
  };
  const Case cases[] = {
      {L"1.5e3", 1500.0}, {L"1,5", 1.0},  // ',' is no decimal point
      {L"  -0.25kWh", -0.25}, {L"x", 0.0}, {L"", 0.0}, {L".5", 0.5}, {L"1e", 1.0}, {L"+3.", 3.0},
      {L"1e400", HUGE_VAL},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(CString(c.text).ToUtf8());
    // An exact comparison is right here: values such as -0.25 and 0.5 have an exact binary form,
    // and the overflow of 1e400 equals HUGE_VAL. "1e" gives 1, as an exponent without digits is
    // dropped.
    EXPECT_EQ(c.value, _wtof(c.text));
  }
  EXPECT_EQ(0.0, _wtof(nullptr));
}

// '.' stays the decimal point whatever the process locale is.
TEST(CrtTest, WtofIgnoresLocale) {
  // Copied into a string because later setlocale calls may overwrite the text behind the returned
  // pointer.
  const std::string saved = std::setlocale(LC_ALL, nullptr);
  const char* candidates[] = {"de_DE.UTF-8", "de_DE.utf8", "de_DE", "fr_FR.UTF-8"};
  bool found = false;
  for (const char* name : candidates) {
    // A locale that loads but uses '.' proves nothing, so the search goes on. The last one loaded
    // stays set until the restore below.
    if (std::setlocale(LC_ALL, name) && std::localeconv()->decimal_point[0] != '.') {
      found = true;
      break;
    }
  }
  // Both calls run under the foreign locale, and their results are judged after the restore, so no
  // early exit can leave it set for other tests.
  const double dot = _wtof(L"1.5");
  const double comma = _wtof(L"1,5");
  std::setlocale(LC_ALL, saved.c_str());
  // Skips by returning from the test, which is why it stands after the restore.
  if (!found) GTEST_SKIP() << "no locale with a decimal comma is installed";
  EXPECT_EQ(1.5, dot);
  EXPECT_EQ(1.0, comma);
}

TEST(CrtTest, CaseBlindCompare) {
  EXPECT_EQ(0, _wcsicmp(L"\u00c4u\u00dfere WAND", L"\u00e4u\u00dfere wand"));
  EXPECT_LT(_wcsicmp(L"abc", L"ABD"), 0);
  EXPECT_GT(_wcsicmp(L"abcd", L"ABC"), 0);
  // '_' (0x5F) lies between 'A' (0x41) and 'a' (0x61), so folding to upper case would turn this
  // result round.
  EXPECT_LT(_wcsicmp(L"_", L"A"), 0);  // folds to lower case
  EXPECT_EQ(0, _wcsicmp(nullptr, L""));
  // The first four letters agree apart from case; the fifth pair, 'a' against 'F', makes the next
  // call differ.
  EXPECT_EQ(0, _wcsnicmp(L"Wandaufbau", L"WANDFL\u00c4CHE", 4));
  EXPECT_NE(0, _wcsnicmp(L"Wandaufbau", L"WANDFL\u00c4CHE", 5));
  EXPECT_EQ(0, _wcsnicmp(L"ab", L"AB", 10));  // stops at the terminator
  EXPECT_EQ(0, _stricmp("Heizung", "HEIZUNG"));
  EXPECT_NE(0, _stricmp("\xc3\xa4", "\xc3\x84"));  // ASCII only in narrow text

  // An array and not a pointer to a literal, because both conversions write in place and return
  // the same address.
  wchar_t text[] = L"stra\u00dfe \u00e4\u00f6\u00fc";
  EXPECT_EQ(text, _wcsupr(text));
  // The sharp s stays: its capital form "SS" would need a second character, and the conversion
  // keeps the length.
  EXPECT_STREQ(L"STRA\u00dfE \u00c4\u00d6\u00dc", text);
  EXPECT_STREQ(L"stra\u00dfe \u00e4\u00f6\u00fc", _wcslwr(text));
  EXPECT_EQ(nullptr, _wcsupr(nullptr));
}

TEST(CrtTest, Wcsdup) {
  wchar_t* copy = _wcsdup(L"Dach");
  ASSERT_NE(nullptr, copy);
  EXPECT_STREQ(L"Dach", copy);
  // The copy comes from malloc and belongs to the caller, so it is released with free and not
  // delete.
  std::free(copy);
  EXPECT_EQ(nullptr, _wcsdup(nullptr));
}

TEST(CrtTest, SafeCopies) {
  struct Case {
    const char* what;
    // A plain function pointer is enough because the lambdas capture nothing; each works on the
    // buffer the loop hands it.
    errno_t (*call)(wchar_t* dest);
    errno_t result;
    const wchar_t* dest;
  };
  // Sizes count the terminator: "abcd" fits in 5 and fails in 4. Appending "efgh" to "abcd" needs
  // 9 of 8. Errors leave an empty string, while _TRUNCATE keeps what fits: 3 characters in 4.
  const Case cases[] = {
      {"wcscpy_s fits", [](wchar_t* d) { return wcscpy_s(d, 5, L"abcd"); }, 0, L"abcd"},
      {"wcscpy_s too long", [](wchar_t* d) { return wcscpy_s(d, 4, L"abcd"); }, ERANGE, L""},
      {"wcscpy_s null source", [](wchar_t* d) { return wcscpy_s(d, 4, nullptr); }, EINVAL, L""},
      {"wcsncpy_s count", [](wchar_t* d) { return wcsncpy_s(d, 5, L"abcdef", 3); }, 0, L"abc"},
      {"wcsncpy_s too long", [](wchar_t* d) { return wcsncpy_s(d, 3, L"abcdef", 4); }, ERANGE, L""},
      {"wcsncpy_s truncate", [](wchar_t* d) { return wcsncpy_s(d, 4, L"abcdef", _TRUNCATE); }, STRUNCATE, L"abc"},
      {"wcsncpy_s truncate fits", [](wchar_t* d) { return wcsncpy_s(d, 8, L"abc", _TRUNCATE); }, 0, L"abc"},
      {"wcscat_s fits", [](wchar_t* d) { wcscpy_s(d, 8, L"ab"); return wcscat_s(d, 8, L"cde"); }, 0, L"abcde"},
      {"wcscat_s too long", [](wchar_t* d) { wcscpy_s(d, 8, L"abcd"); return wcscat_s(d, 8, L"efgh"); }, ERANGE,
       L""},
      {"wcscat_s unterminated", [](wchar_t* d) { return wcscat_s(d, 3, L"x"); }, EINVAL, L""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    wchar_t buf[16];
    // The fill holds no terminator, which the unterminated case relies on: wcscat_s finds no end
    // within its 3 characters and answers EINVAL.
    std::wmemset(buf, L'#', 16);
    EXPECT_EQ(c.result, c.call(buf));
    EXPECT_STREQ(c.dest, buf);
    EXPECT_EQ(L'#', buf[15]);  // nothing written past the size
  }
  EXPECT_EQ(EINVAL, wcscpy_s(nullptr, 4, L"x"));
  // The size is taken from the array type: "abc" with its terminator fills all 4, so appending one
  // more letter fails.
  wchar_t array[4];
  EXPECT_EQ(0, wcscpy_s(array, L"abc"));
  EXPECT_EQ(ERANGE, wcscat_s(array, L"d"));
}

TEST(CrtTest, IntegerToText) {
  struct Case {
    long long value;
    int radix;
    const wchar_t* itow;
  };
  const Case cases[] = {
      {0, 10, L"0"},          {-123, 10, L"-123"},     {INT_MIN, 10, L"-2147483648"}, {255, 16, L"ff"},
      {-1, 16, L"ffffffff"},  // other radixes show the 32-bit pattern
      {5, 2, L"101"},         {35, 36, L"z"},          {7, 1, L""},                   {7, 37, L""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.value << " radix " << c.radix);
    // Room for 64 binary digits, a sign and the terminator.
    wchar_t buf[66];
    // A radix outside 2 to 36 gives an empty text, as the rows with 1 and 37 show.
    EXPECT_STREQ(c.itow, _itow(static_cast<int>(c.value), buf, c.radix));
    EXPECT_STREQ(c.itow, _ltow(static_cast<long>(c.value), buf, c.radix));
  }
  wchar_t buf[66];
  EXPECT_STREQ(L"11111111111111111111111111111111", _itow(-1, buf, 2));
  // 2 to the power 40 does not fit in 32 bits: in decimal the whole long is written, although -1
  // in radix 16 showed 32 bits above.
  EXPECT_STREQ(L"1099511627776", _ltow(1L << 40, buf, 10));
}
