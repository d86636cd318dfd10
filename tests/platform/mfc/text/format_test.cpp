// The MSVC formatter, one test per conversion or flag, in the manner of fmt's printf tests.
//
// Where MSVC and glibc agree, EXPECT_PRINTF_GLIBC also checks glibc's swprintf on the same
// line (glibc spells wide strings %ls). The intended divergences from glibc, each with
// its example:
//   %s and %c are wide in a wide format   Format(L"%s", L"abc") -> "abc"  (glibc: narrow)
//   %S and %hs are narrow there            Format(L"%S", "abc")  -> "abc"  (glibc: wide)
//   %I64d, %I32d, %I are MSVC's            Format(L"%I64d", -1LL) -> "-1"  (glibc: none)
//   '.' as decimal point in any locale    "%.1f" of 1.5 -> "1.5" under de_DE too
//   two-digit exponent at least            "%e" of 150.0 -> "1.500000e+02" (glibc agrees)
//   NaN texts                              "-nan(ind)", "nan(snan)" (glibc: "-nan", "nan")
//   %p                                     "000000000012FF7C" (glibc: "0x12ff7c")
//   type mismatches print a marker         Format(L"%d", 1.5) -> "<%d:double?>"
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <cwchar>
#include <limits>
#include <string>

#include "mfc/format.h"
#include "text_print.h"

namespace {

template <class... Args>
void CheckOurs(const wchar_t* expected, const wchar_t* format, const Args&... args) {
  CString s;
  s.Format(format, args...);
  EXPECT_EQ(std::wstring(expected), std::wstring(s.GetString(), static_cast<std::size_t>(s.GetLength())))
      << "CString::Format";
  wchar_t buf[1024];
  const int n = swprintf_s(buf, format, args...);
  EXPECT_EQ(static_cast<int>(std::wcslen(expected)), n) << "swprintf_s";
  EXPECT_STREQ(expected, buf) << "swprintf_s";
}

template <class... Args>
void CheckGlibc(const wchar_t* expected, const wchar_t* format, const Args&... args) {
  wchar_t buf[1024];
  const int n = std::swprintf(buf, 1024, format, args...);
  EXPECT_EQ(static_cast<int>(std::wcslen(expected)), n) << "glibc swprintf";
  EXPECT_STREQ(expected, buf) << "glibc swprintf";
}

std::string Trace(const wchar_t* format) { return "format: " + CString(format).ToUtf8(); }

}  // namespace

// Ours only (a divergence or a type glibc cannot take).
#define EXPECT_PRINTF(expected, format, ...)                    \
  do {                                                          \
    SCOPED_TRACE(Trace(format));                                \
    CheckOurs(expected, format __VA_OPT__(, ) __VA_ARGS__);     \
  } while (false)

// Ours and glibc with the same format.
#define EXPECT_PRINTF_GLIBC(expected, format, ...)              \
  do {                                                          \
    SCOPED_TRACE(Trace(format));                                \
    CheckOurs(expected, format __VA_OPT__(, ) __VA_ARGS__);     \
    CheckGlibc(expected, format __VA_OPT__(, ) __VA_ARGS__);    \
  } while (false)

// Ours and glibc, glibc spelling the conversion its way (%ls for wide text).
#define EXPECT_PRINTF_GLIBC_AS(expected, format, glibcFormat, ...) \
  do {                                                             \
    SCOPED_TRACE(Trace(format));                                   \
    CheckOurs(expected, format, __VA_ARGS__);                      \
    CheckGlibc(expected, glibcFormat, __VA_ARGS__);                \
  } while (false)

enum Colour { kRed = 2 };
enum class Kind : unsigned char { Heating = 1, HotWater = 3 };

TEST(FormatTest, PlainTextAndPercent) {
  EXPECT_PRINTF_GLIBC(L"", L"");
  EXPECT_PRINTF_GLIBC(L"Heizlast", L"Heizlast");
  EXPECT_PRINTF_GLIBC(L"100%", L"100%%");
  EXPECT_PRINTF_GLIBC(L"%%", L"%%%%");
}

TEST(FormatTest, Decimal) {
  EXPECT_PRINTF_GLIBC(L"42", L"%d", 42);
  EXPECT_PRINTF_GLIBC(L"-42", L"%i", -42);
  EXPECT_PRINTF_GLIBC(L"0", L"%d", 0);
  EXPECT_PRINTF_GLIBC(L"-2147483648", L"%d", std::numeric_limits<int>::min());
  EXPECT_PRINTF_GLIBC(L"2147483647", L"%d", std::numeric_limits<int>::max());
  EXPECT_PRINTF_GLIBC(L"-1", L"%d", 0xFFFFFFFFu);  // the bits of an unsigned, read as int
}

TEST(FormatTest, Unsigned) {
  EXPECT_PRINTF_GLIBC(L"42", L"%u", 42u);
  EXPECT_PRINTF_GLIBC(L"4294967295", L"%u", -1);
  EXPECT_PRINTF_GLIBC(L"4294967254", L"%u", -42);
}

TEST(FormatTest, Hex) {
  EXPECT_PRINTF_GLIBC(L"ff", L"%x", 255);
  EXPECT_PRINTF_GLIBC(L"FF", L"%X", 255);
  EXPECT_PRINTF_GLIBC(L"ffffffff", L"%x", -1);
  EXPECT_PRINTF_GLIBC(L"deadbeef", L"%x", 0xDEADBEEFu);
  EXPECT_PRINTF_GLIBC(L"0", L"%x", 0);
}

TEST(FormatTest, Octal) {
  EXPECT_PRINTF_GLIBC(L"17", L"%o", 15);
  EXPECT_PRINTF_GLIBC(L"37777777777", L"%o", -1);
  EXPECT_PRINTF_GLIBC(L"0", L"%o", 0);
}

TEST(FormatTest, LengthPrefixes) {
  EXPECT_PRINTF_GLIBC(L"4464", L"%hd", 70000);   // truncated to short
  EXPECT_PRINTF_GLIBC(L"-1", L"%hd", 0xFFFF);
  EXPECT_PRINTF_GLIBC(L"65535", L"%hu", -1);
  EXPECT_PRINTF_GLIBC(L"44", L"%hhd", 300);      // truncated to char
  EXPECT_PRINTF_GLIBC(L"-1", L"%hhd", 255);
  EXPECT_PRINTF_GLIBC(L"-9223372036854775808", L"%lld", std::numeric_limits<long long>::min());
  EXPECT_PRINTF_GLIBC(L"18446744073709551615", L"%llu", ~0ull);
  EXPECT_PRINTF_GLIBC(L"ffffffffffffffff", L"%llx", -1ll);
  EXPECT_PRINTF_GLIBC(L"123456789012", L"%zu", std::size_t{123456789012});
  EXPECT_PRINTF_GLIBC(L"-5", L"%jd", std::intmax_t{-5});
  EXPECT_PRINTF_GLIBC(L"1099511627776", L"%ld", 1L << 40);  // as given (MSVC's long is 32 bits)
  // MSVC's own prefixes.
  EXPECT_PRINTF(L"-9223372036854775808", L"%I64d", std::numeric_limits<long long>::min());
  EXPECT_PRINTF(L"18446744073709551615", L"%I64u", ~0ull);
  EXPECT_PRINTF(L"FFFFFFFFFFFFFFFF", L"%I64X", -1ll);
  EXPECT_PRINTF(L"5", L"%I32d", (1ll << 32) | 5);  // truncated to 32 bits
  EXPECT_PRINTF(L"123456789012", L"%Iu", std::size_t{123456789012});
  // A 64-bit argument without a prefix prints as given; MSVC would read half of it.
  EXPECT_PRINTF(L"123456789012", L"%d", 123456789012ll);
}

TEST(FormatTest, ArgumentPromotions) {
  EXPECT_PRINTF_GLIBC(L"ffffffff", L"%x", static_cast<short>(-1));  // promoted to int first
  EXPECT_PRINTF_GLIBC(L"65", L"%d", 'A');
  EXPECT_PRINTF_GLIBC(L"228", L"%d", L'\u00e4');
  EXPECT_PRINTF_GLIBC(L"255", L"%u", static_cast<unsigned char>(255));
  EXPECT_PRINTF(L"1 0", L"%d %d", true, false);
  EXPECT_PRINTF(L"2", L"%d", kRed);
  EXPECT_PRINTF(L"3", L"%u", Kind::HotWater);  // scoped enums by underlying value
}

TEST(FormatTest, Char) {
  EXPECT_PRINTF_GLIBC_AS(L"\u00e4", L"%c", L"%lc", L'\u00e4');  // wide in a wide format
  EXPECT_PRINTF_GLIBC_AS(L"A", L"%c", L"%lc", 65);              // the character of the code
  EXPECT_PRINTF_GLIBC(L"x", L"%lc", L'x');
  EXPECT_PRINTF(L"x", L"%wc", L'x');
  EXPECT_PRINTF(L"x", L"%C", 'x');   // narrow
  EXPECT_PRINTF(L"x", L"%hc", 'x');  // narrow
  EXPECT_PRINTF(L"\u00e4", L"%C", static_cast<char>(0xE4));  // a stray byte as Windows-1252
  EXPECT_PRINTF(L"\u20ac", L"%c", static_cast<char>(0x80));
  EXPECT_PRINTF(L"\U0001F600", L"%c", L'\U0001F600');
  EXPECT_PRINTF_GLIBC_AS(L"  x|x  |", L"%3c|%-3c|", L"%3lc|%-3lc|", L'x', L'x');
}

TEST(FormatTest, String) {
  const CString name(L"Gr\u00f6\u00dfe");
  const wchar_t array[] = L"Feld";
  EXPECT_PRINTF(L"Gr\u00f6\u00dfe", L"%s", name);  // a CString passed as it is
  EXPECT_PRINTF(L"Feld", L"%s", array);
  EXPECT_PRINTF_GLIBC_AS(L"Wand", L"%s", L"%ls", L"Wand");
  EXPECT_PRINTF_GLIBC(L"Wand", L"%ls", L"Wand");
  EXPECT_PRINTF(L"Wand", L"%ws", L"Wand");
  EXPECT_PRINTF(L"Gr\u00f6\u00dfe", L"%S", "Gr\xc3\xb6\xc3\x9f" "e");  // narrow text is UTF-8
  EXPECT_PRINTF(L"Gr\u00f6\u00dfe", L"%hs", CStringA(name));
  EXPECT_PRINTF(L"Gr\u00f6\u00dfe", L"%S", CStringA(name));
  EXPECT_PRINTF(L"(null)", L"%s", static_cast<const wchar_t*>(nullptr));
  EXPECT_PRINTF(L"(null)", L"%S", static_cast<const char*>(nullptr));
  EXPECT_PRINTF(L"(null)", L"%s", nullptr);
}

TEST(FormatTest, Pointer) {
  EXPECT_PRINTF(L"000000000012FF7C", L"%p", reinterpret_cast<void*>(0x12FF7C));
  EXPECT_PRINTF(L"0000000000000000", L"%p", nullptr);
  EXPECT_PRINTF(L"00000000DEADBEEF", L"%p", reinterpret_cast<const wchar_t*>(0xDEADBEEF));
  EXPECT_PRINTF(L"  000000000000ABCD|", L"%18p|", reinterpret_cast<int*>(0xABCD));
}

TEST(FormatTest, Fixed) {
  EXPECT_PRINTF_GLIBC(L"1.500000", L"%f", 1.5);
  EXPECT_PRINTF_GLIBC(L"-1.500000", L"%f", -1.5f);
  EXPECT_PRINTF_GLIBC(L"2.67", L"%.2f", 2.675);  // 2.675 is 2.67499999... in binary
  EXPECT_PRINTF_GLIBC(L"0 2 2", L"%.0f %.0f %.0f", 0.5, 1.5, 2.5);  // exact ties go to even
  EXPECT_PRINTF_GLIBC(L"100000000000000000000.000000", L"%f", 1e20);
  EXPECT_PRINTF_GLIBC(L"0.000000", L"%f", 1e-20);
  EXPECT_PRINTF_GLIBC(L"-0.000000", L"%f", -0.0);
  EXPECT_PRINTF_GLIBC(L"0.1000000000000000055511151231257827", L"%.34f", 0.1);  // exact digits
  EXPECT_PRINTF_GLIBC(L"3.141593", L"%lf", 3.14159265358979);
  EXPECT_PRINTF_GLIBC(L"3.141593", L"%Lf", 3.14159265358979L);
  EXPECT_PRINTF_GLIBC(L"2.50", L"%.2F", 2.5, 0);  // an extra argument is ignored
  const double big = std::numeric_limits<double>::max();
  CheckGlibc(kalm::fmt::FormatWide(L"%.3f", big).c_str(), L"%.3f", big);  // 309 digits
}

TEST(FormatTest, Exponent) {
  EXPECT_PRINTF_GLIBC(L"1.500000e+02", L"%e", 150.0);
  EXPECT_PRINTF_GLIBC(L"1.500000E+02", L"%E", 150.0);
  EXPECT_PRINTF_GLIBC(L"2e+02", L"%.0e", 150.0);  // 1.5 rounds to even
  EXPECT_PRINTF_GLIBC(L"1.000000e-300", L"%e", 1e-300);
  EXPECT_PRINTF_GLIBC(L"0.000000e+00", L"%e", 0.0);
  EXPECT_PRINTF_GLIBC(L"-1.23e-05", L"%.2e", -1.2345e-5);
}

TEST(FormatTest, General) {
  EXPECT_PRINTF_GLIBC(L"0.0001", L"%g", 0.0001);
  EXPECT_PRINTF_GLIBC(L"1e-05", L"%g", 0.00001);
  EXPECT_PRINTF_GLIBC(L"1.23457e+08", L"%g", 123456789.0);
  EXPECT_PRINTF_GLIBC(L"100000", L"%g", 100000.0);
  EXPECT_PRINTF_GLIBC(L"1e+06", L"%g", 1e6);
  EXPECT_PRINTF_GLIBC(L"1E-10", L"%G", 1e-10);
  EXPECT_PRINTF_GLIBC(L"0", L"%g", 0.0);
  EXPECT_PRINTF_GLIBC(L"2", L"%.0g", 1.5);
  EXPECT_PRINTF_GLIBC(L"1e+01", L"%.1g", 9.5);  // rounding moves the exponent
  EXPECT_PRINTF_GLIBC(L"1.5", L"%g", 1.5);
}

TEST(FormatTest, InfinityAndNan) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  volatile double zero = 0.0;
  const double indeterminate = zero / zero;  // x86: the negative quiet NaN
  ASSERT_TRUE(std::signbit(indeterminate));
  EXPECT_PRINTF_GLIBC(L"inf -inf", L"%f %f", inf, -inf);
  EXPECT_PRINTF_GLIBC(L"inf", L"%e", inf);
  EXPECT_PRINTF_GLIBC(L"nan", L"%g", nan);
  EXPECT_PRINTF_GLIBC(L"INF NAN", L"%E %G", inf, nan);
  EXPECT_PRINTF_GLIBC(L"INF", L"%F", inf);
  EXPECT_PRINTF_GLIBC(L"   inf|-inf  |", L"%6.2f|%-6f|", inf, -inf);
  EXPECT_PRINTF_GLIBC(L"+inf", L"%+f", inf);
  // The UCRT's texts.
  EXPECT_PRINTF(L"-nan(ind)", L"%f", indeterminate);
  EXPECT_PRINTF(L"-NAN(IND)", L"%G", indeterminate);
  EXPECT_PRINTF(L"nan(snan)", L"%e", std::numeric_limits<double>::signaling_NaN());
  EXPECT_PRINTF(L"NAN(SNAN)", L"%F", std::numeric_limits<double>::signaling_NaN());
}

TEST(FormatTest, MinusFlag) {
  EXPECT_PRINTF_GLIBC(L"42   |", L"%-5d|", 42);
  EXPECT_PRINTF_GLIBC(L"42   |", L"%-05d|", 42);  // '-' wins over '0'
  EXPECT_PRINTF_GLIBC_AS(L"ab   |", L"%-5s|", L"%-5ls|", L"ab");
  EXPECT_PRINTF_GLIBC(L"1.5  |", L"%-5.1f|", 1.5);
}

TEST(FormatTest, PlusFlag) {
  EXPECT_PRINTF_GLIBC(L"+42 -42 +0", L"%+d %+d %+d", 42, -42, 0);
  EXPECT_PRINTF_GLIBC(L"42", L"%+u", 42u);  // unsigned conversions have no sign
  EXPECT_PRINTF_GLIBC(L"+1.5", L"%+.1f", 1.5);
  EXPECT_PRINTF_GLIBC(L"+42", L"%+ d", 42);  // '+' wins over ' '
}

TEST(FormatTest, SpaceFlag) {
  EXPECT_PRINTF_GLIBC(L" 42 -42", L"% d % d", 42, -42);
  EXPECT_PRINTF_GLIBC(L" 1.500000e+00", L"% e", 1.5);
}

TEST(FormatTest, HashFlag) {
  EXPECT_PRINTF_GLIBC(L"0xff 0XFF 0", L"%#x %#X %#x", 255, 255, 0);
  EXPECT_PRINTF_GLIBC(L"017 0", L"%#o %#o", 15, 0);
  EXPECT_PRINTF_GLIBC(L"3.", L"%#.0f", 3.0);
  EXPECT_PRINTF_GLIBC(L"2.e+02", L"%#.0e", 150.0);
  EXPECT_PRINTF_GLIBC(L"1.00000", L"%#g", 1.0);
  EXPECT_PRINTF_GLIBC(L"1.", L"%#.1g", 1.0);
  EXPECT_PRINTF_GLIBC(L"1.e+10", L"%#.1g", 1e10);
  EXPECT_PRINTF_GLIBC(L"0.000100", L"%#.3g", 0.0001);
  EXPECT_PRINTF_GLIBC(L"1.23000e+08", L"%#g", 123e6);
}

TEST(FormatTest, ZeroFlag) {
  EXPECT_PRINTF_GLIBC(L"00042", L"%05d", 42);
  EXPECT_PRINTF_GLIBC(L"-0042", L"%05d", -42);  // zeros after the sign
  EXPECT_PRINTF_GLIBC(L"0x00ff", L"%#06x", 255);
  EXPECT_PRINTF_GLIBC(L"  042", L"%05.3d", 42);  // a precision turns the zeros off
  EXPECT_PRINTF_GLIBC(L"-0001.50", L"%08.2f", -1.5);
  EXPECT_PRINTF_GLIBC(L"+001.5", L"%+06.1f", 1.5);
}

TEST(FormatTest, Width) {
  EXPECT_PRINTF_GLIBC(L"   42", L"%5d", 42);
  EXPECT_PRINTF_GLIBC(L"12345", L"%3d", 12345);  // never cuts
  EXPECT_PRINTF_GLIBC_AS(L"   ab|", L"%5s|", L"%5ls|", L"ab");
  EXPECT_PRINTF_GLIBC(L"   42", L"%*d", 5, 42);
  EXPECT_PRINTF_GLIBC(L"42   |", L"%*d|", -5, 42);  // a negative width left-justifies
  EXPECT_PRINTF_GLIBC(L"42   |", L"%-*d|", 5, 42);
  EXPECT_PRINTF_GLIBC(L"  1.50", L"%*.*f", 6, 2, 1.5);
}

TEST(FormatTest, Precision) {
  EXPECT_PRINTF_GLIBC(L"042", L"%.3d", 42);
  EXPECT_PRINTF_GLIBC(L"|", L"%.0d|", 0);  // no digits for 0
  EXPECT_PRINTF_GLIBC(L"|", L"%.d|", 0);
  EXPECT_PRINTF_GLIBC(L"0x002a", L"%#.4x", 42);
  EXPECT_PRINTF_GLIBC_AS(L"Wan", L"%.3s", L"%.3ls", L"Wand");
  EXPECT_PRINTF_GLIBC_AS(L"Wand", L"%.9s", L"%.9ls", L"Wand");
  EXPECT_PRINTF_GLIBC(L"1.50", L"%.*f", 2, 1.5);
  EXPECT_PRINTF_GLIBC(L"1.500000", L"%.*f", -2, 1.5);  // a negative precision means none
  EXPECT_PRINTF(L"Gr\u00f6", L"%.3s", CString(L"Gr\u00f6\u00dfe"));
  EXPECT_PRINTF(L"Gr\u00f6", L"%.3S", "Gr\xc3\xb6\xc3\x9f" "e");  // counts characters, not bytes
  EXPECT_PRINTF(L"(n", L"%.2s", static_cast<const wchar_t*>(nullptr));
  const wchar_t unterminated[3] = {L'a', L'b', L'c'};
  EXPECT_PRINTF(L"ab", L"%.2s", unterminated);  // the precision bounds the scan
}

TEST(FormatTest, MismatchMarkers) {
  struct Case {
    const wchar_t* expected;
    std::wstring actual;
  };
  const Case cases[] = {
      {L"<%d:double?>", kalm::fmt::FormatWide(L"%d", 1.5)},
      {L"<%x:float?>", kalm::fmt::FormatWide(L"%x", 1.5f)},
      {L"<%s:int?>", kalm::fmt::FormatWide(L"%s", 5)},
      {L"<%s:CStringA?>", kalm::fmt::FormatWide(L"%s", CStringA("x"))},  // narrow for %s
      {L"<%s:char*?>", kalm::fmt::FormatWide(L"%s", "x")},
      {L"<%S:CString?>", kalm::fmt::FormatWide(L"%S", CString(L"x"))},
      {L"<%ls:char*?>", kalm::fmt::FormatWide(L"%ls", "x")},
      {L"<%f:int?>", kalm::fmt::FormatWide(L"%f", 1)},
      {L"<%-8.3f:long long?>", kalm::fmt::FormatWide(L"%-8.3f", 1ll)},
      {L"<%c:wchar_t*?>", kalm::fmt::FormatWide(L"%c", L"x")},
      {L"<%p:int?>", kalm::fmt::FormatWide(L"%p", 5)},
      {L"<%p:CString?>", kalm::fmt::FormatWide(L"%p", CString(L"x"))},
      {L"<%d:pointer?>", kalm::fmt::FormatWide(L"%d", static_cast<void*>(nullptr))},
      {L"<%s:enum?>", kalm::fmt::FormatWide(L"%s", Kind::Heating)},
      {L"<%d:missing?>", kalm::fmt::FormatWide(L"%d")},
      {L"1 <%5.2f:missing?>", kalm::fmt::FormatWide(L"%d %5.2f", 1)},
      // Formatting goes on with the next conversion and the next argument.
      {L"<%d:double?> x 3", kalm::fmt::FormatWide(L"%d %s %d", 1.5, L"x", 3)},
      // '*' takes an int; a misfit names the width's type and uses up both arguments.
      {L"<%*d:double?> 7", kalm::fmt::FormatWide(L"%*d %d", 2.0, 3, 7)},
      {L"<%.*f:missing?>", kalm::fmt::FormatWide(L"%.*f", 2)},
      // Never written; nothing consumed.
      {L"<%n:unsupported?>5", kalm::fmt::FormatWide(L"%n%d", 5)},
      {L"<%a:unsupported?>", kalm::fmt::FormatWide(L"%a", 1.0)},
      {L"<%y:invalid?>5", kalm::fmt::FormatWide(L"%y%d", 5)},
      {L"50<%:invalid?>", kalm::fmt::FormatWide(L"%d%", 50)},
      {L"<%-5.:invalid?>", kalm::fmt::FormatWide(L"%-5.", 50)},
      {L"<%99999d:invalid?>", kalm::fmt::FormatWide(L"%99999d", 1)},
      {L"<%*d:invalid?>", kalm::fmt::FormatWide(L"%*d", 1 << 20, 1)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(CString(c.expected).ToUtf8());
    EXPECT_EQ(std::wstring(c.expected), c.actual);
  }
}

TEST(FormatTest, AppendFormatAndAliasing) {
  CString s(L"Variante");
  s.AppendFormat(L" %d", 2);
  EXPECT_EQ(L"Variante 2", s);
  s.Format(L"[%s|%s]", s, s);  // an argument may be the string being formatted
  EXPECT_EQ(L"[Variante 2|Variante 2]", s);
  s.AppendFormat(L"%s", s);
  EXPECT_EQ(L"[Variante 2|Variante 2][Variante 2|Variante 2]", s);
  const CString longText(L'x', 5000);
  s.Format(L"%s%s", longText, longText);  // grows past the first guess
  EXPECT_EQ(10000, s.GetLength());
}

TEST(FormatTest, FormatFromStringResource) {
  const auto previous = AfxSetLoadStringHandler([](UINT id, CString& out) {
    if (id != 101) return false;
    out = L"%d Zonen";
    return true;
  });
  CString s;
  s.Format(101u, 3);
  EXPECT_EQ(L"3 Zonen", s);
  AfxSetLoadStringHandler(previous);
}

TEST(FormatTest, NarrowFormat) {
  const CString wide(L"Gr\u00f6\u00dfe");
  const char* utf8 = "Gr\xc3\xb6\xc3\x9f" "e";
  CStringA a;
  a.Format("%s|%S|%ls|%ws|%hs", CStringA("n"), wide, L"w", L"w", "h");  // %s narrow, %S wide
  EXPECT_STREQ("n|Gr\xc3\xb6\xc3\x9f" "e|w|w|h", a);
  a.Format("%c%C%lc", 'x', L'\u00e4', L'\u00fc');
  EXPECT_STREQ("x\xc3\xa4\xc3\xbc", a);
  a.Format("%.3S|%.4S", wide, wide);  // a cut never splits a UTF-8 sequence
  EXPECT_STREQ("Gr|Gr\xc3\xb6", a);
  a.Format("%s", wide);
  EXPECT_STREQ("<%s:CString?>", a);
  a.AppendFormat("%5.1f|%-4d|%I64d", 2.25, 7, -1ll);
  EXPECT_STREQ("<%s:CString?>  2.2|7   |-1", a);

  struct Case {
    const char* expected;
    const char* format;
    double value;
  };
  const Case cases[] = {{"1.500000e+02", "%e", 150.0}, {"0.0001", "%g", 1e-4}, {"  -1.50", "%7.2f", -1.5}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.format);
    char ours[64];
    char glibc[64];
    EXPECT_EQ(sprintf_s(ours, c.format, c.value), std::snprintf(glibc, sizeof glibc, c.format, c.value));
    EXPECT_STREQ(c.expected, ours);
    EXPECT_STREQ(c.expected, glibc);
    EXPECT_EQ(std::string(c.expected), kalm::fmt::FormatNarrow(c.format, c.value));
  }
  EXPECT_STREQ(utf8, CStringA(wide));
}

// The output never depends on setlocale: a German locale's decimal comma stays out.
TEST(FormatTest, LocaleIndependent) {
  const std::string saved = std::setlocale(LC_ALL, nullptr);
  const char* candidates[] = {"de_DE.UTF-8", "de_DE.utf8", "de_DE", "de_DE@euro", "fr_FR.UTF-8", "it_IT.UTF-8"};
  const char* found = nullptr;
  for (const char* name : candidates) {
    if (std::setlocale(LC_ALL, name) && std::localeconv()->decimal_point[0] != '.') {
      found = name;
      break;
    }
  }
  if (!found) {
    std::setlocale(LC_ALL, saved.c_str());
    GTEST_SKIP() << "no locale with a decimal comma is installed";
  }
  const std::wstring wide = kalm::fmt::FormatWide(L"%.1f %e %g %d", 1.5, 1500.0, 0.25, 1234567);
  const std::string narrow = kalm::fmt::FormatNarrow("%.2f", 2.5);
  std::setlocale(LC_ALL, saved.c_str());
  EXPECT_EQ(L"1.5 1.500000e+03 0.25 1234567", wide) << found;
  EXPECT_EQ("2.50", narrow) << found;
}

TEST(CStyleFormatTest, SafeAndCountedEntries) {
  // Each row calls one entry with "abcdef" (length 6) into a 16-character buffer filled
  // with '#', then compares the return and the buffer (terminator shown as '$').
  struct Case {
    const char* what;
    int (*call)(wchar_t* buf);
    int expected;
    const wchar_t* buffer;
  };
  const Case cases[] = {
      {"swprintf_s fits", [](wchar_t* b) { return swprintf_s(b, 7, L"%s", L"abcdef"); }, 6, L"abcdef$#"},
      {"swprintf_s no room for the terminator", [](wchar_t* b) { return swprintf_s(b, 6, L"%s", L"abcdef"); },
       -1, L"$bcde###"},
      {"_snwprintf shorter", [](wchar_t* b) { return _snwprintf(b, 8, L"%s", L"abcdef"); }, 6, L"abcdef$#"},
      {"_snwprintf exact: no terminator", [](wchar_t* b) { return _snwprintf(b, 6, L"%s", L"abcdef"); }, 6,
       L"abcdef##"},
      {"_snwprintf longer: cut, no terminator", [](wchar_t* b) { return _snwprintf(b, 4, L"%s", L"abcdef"); },
       -1, L"abcd####"},
      {"_snwprintf_s truncate", [](wchar_t* b) { return _snwprintf_s(b, 5, _TRUNCATE, L"%s", L"abcdef"); }, -1,
       L"abcd$###"},
      {"_snwprintf_s truncate fits", [](wchar_t* b) { return _snwprintf_s(b, 7, _TRUNCATE, L"%s", L"abcdef"); },
       6, L"abcdef$#"},
      {"_snwprintf_s count cuts", [](wchar_t* b) { return _snwprintf_s(b, 8, 3, L"%s", L"abcdef"); }, -1,
       L"abc$####"},
      {"_snwprintf_s count large, fits", [](wchar_t* b) { return _snwprintf_s(b, 8, 10, L"%s", L"abcdef"); }, 6,
       L"abcdef$#"},
      {"_snwprintf_s count large, no room", [](wchar_t* b) { return _snwprintf_s(b, 4, 10, L"%s", L"abcdef"); },
       -1, L"$bc#####"},
      {"swprintf_s null format", [](wchar_t* b) { return swprintf_s(b, 8, nullptr); }, -1, L"$#######"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    wchar_t buf[16];
    std::wmemset(buf, L'#', 16);
    EXPECT_EQ(c.expected, c.call(buf));
    std::wstring shown(buf, 8);
    for (auto& ch : shown)
      if (ch == L'\0') ch = L'$';
    EXPECT_EQ(std::wstring(c.buffer), shown);
  }
  EXPECT_EQ(-1, swprintf_s(static_cast<wchar_t*>(nullptr), 4, L"x"));
  EXPECT_EQ(11, _scwprintf(L"%s = %d", L"Q_h", 12345));
  EXPECT_EQ(5, _snwprintf(nullptr, 0, L"%d", 12345));  // the length only

  char narrow[8];
  EXPECT_EQ(4, sprintf_s(narrow, "%d%s", 12, "ab"));
  EXPECT_STREQ("12ab", narrow);
  EXPECT_EQ(-1, sprintf_s(narrow, "%s", "12345678"));
  EXPECT_STREQ("", narrow);
  EXPECT_EQ(-1, _snprintf(narrow, 3, "%d", 12345));
  EXPECT_EQ(0, std::memcmp(narrow, "123", 3));
}

TEST(ConversionSignatureTest, ListsConversionsWithoutWidths) {
  using List = std::vector<std::wstring>;
  EXPECT_EQ((List{L"%f", L"%s"}), kalm::fmt::ConversionSignature(L"H_T = %-8.3f W/K (%s)"));
  EXPECT_EQ((List{L"%*d", L"%.*f", L"%I64u", L"%ls"}), kalm::fmt::ConversionSignature(L"%*d %.*f %I64u %ls"));
  EXPECT_EQ(List{}, kalm::fmt::ConversionSignature(L"100%% fertig"));
  EXPECT_EQ(List{L"%y"}, kalm::fmt::ConversionSignature(L"%y"));
  EXPECT_EQ(List{}, kalm::fmt::ConversionSignature(static_cast<const wchar_t*>(nullptr)));
  EXPECT_EQ(std::vector<std::string>{"%S"}, kalm::fmt::ConversionSignature("%5S"));

  struct Case {
    const wchar_t* source;
    const wchar_t* translated;
    bool same;
  };
  const Case cases[] = {
      {L"%d St\u00fcck", L"%d pieces", true},
      {L"%5.1f kWh", L"%.2f kWh", true},  // widths and precisions may change
      {L"%d von %s", L"%s of %d", false},  // swapped: would misread arguments
      {L"%s", L"%S", false},
      {L"%d", L"%d %d", false},
      {L"%d", L"%ld", false},
      {L"Text", L"Text %n", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(CString(c.translated).ToUtf8());
    EXPECT_EQ(c.same, kalm::fmt::SameConversions(c.source, c.translated));
  }
}
