// Sub-string lists: every value kind round-trips exactly, missing values keep defaults.
#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cinttypes>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <memory>
#include <random>
#include <string>

#include "trav/node.h"

namespace {

std::string Hex(double d) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "0x%016" PRIx64, std::bit_cast<std::uint64_t>(d));
  return buf;
}

double Bits(std::uint64_t bits) { return std::bit_cast<double>(bits); }

// Writes one double, reads it back, and answers the bits that came back.
std::uint64_t RoundTrip(double d) {
  CProNodeAttribut a(L"x");
  a.setSubStringReset();
  a.setSubString(d);
  a.setSubStringFlush();
  CProAttBase r;
  r.getSubStringReset(a.GetValue());
  double back = 12345.0;
  EXPECT_TRUE(r.getSubString(back, true)) << Hex(d) << " written as " << a.GetValue().ToUtf8();
  return std::bit_cast<std::uint64_t>(back);
}

TEST(SubString, DoublesComeBackBitForBit) {
  const struct {
    const char* what;
    double value;
  } cases[] = {
      {"zero", 0.0},
      {"negative zero", -0.0},
      {"one tenth (not exact in binary)", 0.1},
      {"a date value", 45291.5416666667},
      {"1e308", 1e308},
      {"largest finite", std::numeric_limits<double>::max()},
      {"smallest normal", std::numeric_limits<double>::min()},
      {"smallest denormal", std::numeric_limits<double>::denorm_min()},
      {"a negative denormal", -Bits(0x000fffffffffffffull)},
      {"infinity", std::numeric_limits<double>::infinity()},
      {"negative infinity", -std::numeric_limits<double>::infinity()},
      {"quiet NaN", std::numeric_limits<double>::quiet_NaN()},
      {"negative quiet NaN", -std::numeric_limits<double>::quiet_NaN()},
      {"NaN with a payload", Bits(0x7ff0000000000001ull)},
      {"negative NaN with a payload", Bits(0xfff4000000abcdefull)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Hex(Bits(RoundTrip(c.value))), Hex(c.value));
  }
}

// Seeded, so a failure repeats; every bit pattern is a double worth keeping.
TEST(SubString, RandomBitPatternsComeBackBitForBit) {
  std::mt19937_64 random(20240501);
  for (int i = 0; i < 20000; ++i) {
    const std::uint64_t bits = random();
    ASSERT_EQ(Hex(Bits(RoundTrip(Bits(bits)))), Hex(Bits(bits)));
  }
}

TEST(SubString, DoublesAreWrittenInShortestForm) {
  const struct {
    double value;
    const wchar_t* text;
  } cases[] = {
      {1.5, L"1.5;"}, {-0.0, L"-0;"}, {1e308, L"1e+308;"}, {0.1, L"0.1;"},
      {std::numeric_limits<double>::infinity(), L"inf;"}, {std::numeric_limits<double>::quiet_NaN(), L"nan;"},
      // Whole numbers: digits while they are no longer than the exponent form, ties to digits.
      {0.0, L"0;"}, {90.0, L"90;"}, {-9999.0, L"-9999;"}, {10000.0, L"10000;"}, {100000.0, L"1e+05;"},
      {123456.0, L"123456;"},
      // Decimals: the fewest digits that read back, in plain form while it is the shorter.
      {4.5, L"4.5;"}, {0.7, L"0.7;"}, {-2.5, L"-2.5;"}, {0.125, L"0.125;"}, {9999.9999, L"9999.9999;"},
      {0.1 + 0.2, L"0.30000000000000004;"}, {0.05, L"0.05;"}, {0.0001, L"1e-04;"}, {12345.5, L"12345.5;"},
  };
  for (const auto& c : cases) {
    CProAttBase a;
    a.setSubStringReset();
    a.setSubString(c.value);
    a.setSubStringFlush();
    EXPECT_EQ(a.GetValue(), CString(c.text)) << Hex(c.value);
  }
}

// Short decimals of every size are written as the standard library's shortest form and read
// back bit for bit.
TEST(SubString, DecimalsMatchTheStandardShortestForm) {
  std::mt19937_64 random(20261227);
  for (int i = 0; i < 20000; ++i) {
    const int k = static_cast<int>(random() % 7);
    const double m = static_cast<double>(random() % 200000000) - 100000000.0;
    const double value = m / std::pow(10.0, k);
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, value);
    const CString expected = CString(std::string(buf, res.ptr).c_str()) + L";";
    CProAttBase a;
    a.setSubStringReset();
    a.setSubString(value);
    a.setSubStringFlush();
    ASSERT_EQ(a.GetValue(), expected) << Hex(value);
    ASSERT_EQ(Hex(Bits(RoundTrip(value))), Hex(value));
  }
}

TEST(SubString, TextsSurviveAnyCharacter) {
  const struct {
    const char* what;
    std::wstring text;
  } cases[] = {
      {"empty", L""},
      {"separator", L";"},
      {"separators and escapes", L"a;b\\;c\\\\;"},
      {"lone backslash at the end", L"C:\\Daten\\"},
      {"quotes", L"\"'\"\""},
      {"line breaks and tabs", L"eins\r\nzwei\n\tdrei\r"},
      {"umlauts", L"Gebäude Größe Übergabe"},
      {"outside the BMP", L"\U0001F600\U00010348"},
      {"control characters", std::wstring(L"\x01\x02\x1b\x7f", 4) + std::wstring(1, L'\0') + L"x"},
      {"markup", L"<attr name=\"x\">&amp;</attr>]]>"},
      {"spaces only", L"   "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    CProAttBase w;
    w.setSubStringReset();
    w.setSubString(CString(std::wstring_view(c.text)));
    w.setSubString(7);
    w.setSubStringFlush();
    CProAttBase r;
    r.getSubStringReset(w.GetValue());
    CString back = L"unchanged";
    int after = 0;
    ASSERT_TRUE(r.getSubString(back, true));
    EXPECT_EQ(std::wstring(back.GetString(), back.GetLength()), c.text);
    // The value after the text is still in its place.
    ASSERT_TRUE(r.getSubString(after, false));
    EXPECT_EQ(after, 7);
  }
}

TEST(SubString, MixedListReadsBackInOrder) {
  CProNodeAttribut a(L"Allgemein");
  a.setSubStringReset();
  a.setSubString(-2147483647 - 1);
  a.setSubString(9223372036854775807L);
  a.setSubString(2.5);
  a.setSubString(CString(L""));
  a.setSubString(1);
  a.setSubString(0);
  a.setSubString(CString(L"Ende"));
  a.setSubStringFlush();

  a.getSubStringReset(a.GetValue());
  int i = 0;
  long l = 0;
  double d = 0;
  CString empty = L"not read";
  bool on = false, off = true;
  CString last;
  EXPECT_TRUE(a.getSubString(i, true));
  EXPECT_TRUE(a.getSubString(l, true));
  EXPECT_TRUE(a.getSubString(d, true));
  EXPECT_TRUE(a.getSubString(empty, false));
  EXPECT_TRUE(a.getSubString(on, true));  // an int written is read as a bool
  EXPECT_TRUE(a.getSubString(off, true));
  EXPECT_TRUE(a.getSubString(last, true));
  EXPECT_EQ(i, -2147483647 - 1);
  EXPECT_EQ(l, 9223372036854775807L);
  EXPECT_EQ(d, 2.5);
  EXPECT_TRUE(empty.IsEmpty()) << "an empty text is a value, not a missing one";
  EXPECT_TRUE(on);
  EXPECT_FALSE(off);
  EXPECT_EQ(last, L"Ende");
}

// Older files hold fewer values: every read past the end leaves its variable alone.
TEST(SubString, MissingValuesLeaveTargetsUnchanged) {
  CProAttBase w;
  w.setSubStringReset();
  w.setSubString(CString(L"G3"));
  w.setSubStringFlush();

  CProAttBase r;
  r.getSubStringReset(w.GetValue());
  CString text;
  ASSERT_TRUE(r.getSubString(text, true));
  int i = 11;
  long l = 12;
  double d = 13.5;
  bool b = true;
  CString t = L"Allgemein";
  EXPECT_FALSE(r.getSubString(i, true));
  EXPECT_FALSE(r.getSubString(l, true));
  EXPECT_FALSE(r.getSubString(d, false));
  EXPECT_FALSE(r.getSubString(b, true));
  EXPECT_FALSE(r.getSubString(t, true));
  EXPECT_EQ(i, 11);
  EXPECT_EQ(l, 12);
  EXPECT_EQ(d, 13.5);
  EXPECT_TRUE(b);
  EXPECT_EQ(t, L"Allgemein");

  CProAttBase none;
  none.getSubStringReset(CString());
  EXPECT_FALSE(none.getSubString(i, true)) << "an empty value holds no values";
  EXPECT_EQ(i, 11);
}

// A value that does not read as the target's type is consumed and leaves the target alone.
TEST(SubString, ValuesOfAnotherKind) {
  const struct {
    const wchar_t* value;
    int asInt;  // 99: unchanged
    double asDouble;  // 99.0: unchanged
    int asBool;  // -1: unchanged
  } cases[] = {
      {L"5;", 5, 5.0, 1},
      {L"0;", 0, 0.0, 0},
      {L"-3;", -3, -3.0, 1},
      {L"2.5;", 99, 2.5, -1},
      {L"abc;", 99, 99.0, -1},
      {L";", 99, 99.0, -1},           // empty text
      {L" 5;", 99, 99.0, -1},         // not a number as written
      {L"99999999999;", 99, 99999999999.0, 1},  // too large for an int, fine for a bool
      {L"1e999;", 99, 99.0, -1},      // out of range for a double
      {L"nan(0x0000000000000001);", 99, 99.0, -1},  // those bits are no NaN
      {L"007;", 7, 7.0, 1},
      {L"-;", 99, 99.0, -1},
      {L"+5;", 99, 99.0, -1},
      {L"1234567890123456;", 99, 1234567890123456.0, 1},
      {L"-0.25;", 99, -0.25, -1},
      {L"5.;", 99, 5.0, -1},
      {L".5;", 99, 0.5, -1},
      {L"1.2.3;", 99, 99.0, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(CString(c.value).ToUtf8());
    CProAttBase r;
    int i = 99;
    double d = 99.0;
    bool b = false;
    r.getSubStringReset(c.value);
    r.getSubString(i, true);
    r.getSubStringReset(c.value);
    r.getSubString(d, true);
    r.getSubStringReset(c.value);
    const bool read = r.getSubString(b, true);
    EXPECT_EQ(i, c.asInt);
    EXPECT_EQ(d, c.asDouble);
    EXPECT_EQ(read ? int(b) : -1, c.asBool);
  }
}

// Hand-edited values: a last value without ';' counts, a '\' before another character stays.
TEST(SubString, LenientReading) {
  CProAttBase r;
  r.getSubStringReset(L"1;C:\\Daten;zwei");
  int i = 0;
  CString path, last;
  CString beyond = L"x";
  EXPECT_TRUE(r.getSubString(i, true));
  EXPECT_TRUE(r.getSubString(path, true));
  EXPECT_TRUE(r.getSubString(last, true));
  EXPECT_FALSE(r.getSubString(beyond, true));
  EXPECT_EQ(i, 1);
  EXPECT_EQ(path, L"C:\\Daten");
  EXPECT_EQ(last, L"zwei");
  EXPECT_EQ(beyond, L"x");
}

// Reading in place gives what reading a copy gives; a copy of a reader goes on from where
// the source stood, and one that copied its value keeps reading after the source is gone.
TEST(SubString, InPlaceReadingAndCopiesOfReaders) {
  const CString value = L"7;a\\;b;2.5;";
  CProAttBase inPlace;
  inPlace.getSubStringResetInPlace(value);
  int i = 0;
  CString text;
  double d = 0.0;
  EXPECT_TRUE(inPlace.getSubString(i, true));
  EXPECT_TRUE(inPlace.getSubString(text, true));
  EXPECT_TRUE(inPlace.getSubString(d, true));
  EXPECT_EQ(i, 7);
  EXPECT_EQ(text, L"a;b");
  EXPECT_EQ(d, 2.5);

  auto source = std::make_unique<CProAttBase>();
  source->getSubStringReset(value);
  EXPECT_TRUE(source->getSubString(i, true));
  CProAttBase copied(*source);
  CProAttBase assigned;
  assigned = *source;
  source.reset();
  for (CProAttBase* r : {&copied, &assigned}) {
    CString rest;
    double zahl = 0.0;
    EXPECT_TRUE(r->getSubString(rest, true));
    EXPECT_TRUE(r->getSubString(zahl, true));
    EXPECT_FALSE(r->getSubString(zahl, true));
    EXPECT_EQ(rest, L"a;b");
    EXPECT_EQ(zahl, 2.5);
  }
  CProAttBase empty;
  empty.getSubStringResetInPlace(static_cast<const wchar_t*>(nullptr));
  EXPECT_FALSE(empty.getSubString(i, true));
}

TEST(SubString, ResetStartsAFreshList) {
  CProAttBase a;
  a.setSubStringReset();
  a.setSubString(1);
  a.setSubStringReset();
  a.setSubString(2);
  a.setSubStringFlush();
  EXPECT_EQ(a.GetValue(), L"2;");
  a.setSubString(3);  // after a flush the next list starts empty
  a.setSubStringFlush();
  EXPECT_EQ(a.GetValue(), L"3;");
}

}  // namespace
