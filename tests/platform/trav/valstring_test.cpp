// CValString: number texts as users type them.
#include <gtest/gtest.h>

#include "TravV1.h"

namespace {

// A text that is no number still answers 0.0 from Value(), the same as a typed 0, so only
// isNumber() tells the two apart. Each row therefore pins both.
TEST(ValString, ParsesTypedNumbers) {
  const struct {
    const wchar_t* text;
    bool isNumber;
    double value;
  } cases[] = {
      {L"1,5", true, 1.5},  // German decimal comma
      {L"1.5", true, 1.5},
      {L"1977", true, 1977.0},
      {L" -2,25 ", true, -2.25},
      {L"+3", true, 3.0},
      {L",5", true, 0.5},
      {L"4,", true, 4.0},
      {L"", false, 0.0},
      {L"h1", false, 0.0},  // a variable the host resolves, no number here
      {L"1,5,0", false, 0.0},
      {L"1.000,5", false, 0.0},  // thousands marks are not read
      {L"1e3", false, 0.0},
      {L"-", false, 0.0},
      {L"12 m", false, 0.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(CString(c.text).ToUtf8());
    const CValString v(c.text);
    EXPECT_EQ(v.isNumber(), c.isNumber);
    EXPECT_EQ(v.Value(), c.value);
    EXPECT_EQ(v.Float(), static_cast<float>(c.value));
  }
}

TEST(ValString, NumbersAsText) {
  CValString v;
  v = 2.0;
  EXPECT_EQ(v, L"2");
  v = 0.1;
  EXPECT_EQ(v, L"0.1");
  v = 1e21;
  EXPECT_EQ(v, L"1000000000000000000000") << "never an exponent the parser would refuse";
  EXPECT_TRUE(v.isNumber());
  v = 4;
  EXPECT_EQ(v, L"4");
  // The rounded text becomes the value: 2.345678 with two decimals is stored as 2.35, and the
  // digits beyond it are gone when Value() reads it back.
  v.setValue(2.345678, 2);
  EXPECT_EQ(v, L"2.35");
  EXPECT_EQ(v.Value(), 2.35);
  v = L"3,5";  // still a text
  EXPECT_EQ(v.Value(), 3.5);
}

TEST(ValString, ValidateFloatTakesNumbersWithinTheBounds) {
  const struct {
    const wchar_t* text;
    wchar_t letter;
    bool bounded;
    int expected;
  } cases[] = {
      {L"0,5", 0, true, 1},
      {L"1.2", 0, true, 0},           // above 1
      {L"1.2", 0, false, 1},          // no bounds given
      {L"", 0, false, 0},
      {L"", L'H', true, 0},
      {L"abc", L'H', false, 0},       // a host variable "abc" would pass; this host has none
      {L"abc", L' ', true, 0},
      {L"1.00000000005", 0, true, 1},  // within 1e-10 of the upper bound
      {L"1.0000000002", 0, true, 0},
      {L"-0.00000000005", 0, true, 1},
      {L"-0.0000000002", 0, true, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(CString(c.text).ToUtf8());
    const CValString v(c.text);
    // The bounds are 0 and 1 with a tolerance between the tested excesses: 1.00000000005 is 5e-11
    // too high and passes, 1.0000000002 is 2e-10 too high and fails. The lower bound mirrors this.
    EXPECT_EQ(c.bounded ? v.ValidateFloat(c.letter, 0.0, 1.0) : v.ValidateFloat(c.letter), c.expected);
    EXPECT_EQ(v, c.text) << "the text is not rewritten";
  }
}

// The precisions form a stack shared by all CValString objects, so each push needs its pop or
// later assignments elsewhere keep fixed decimals. Here 2 then 0 are pushed; the first pop brings
// back 2, which pads 2.6 to "2.60", and the second brings back the shortest form.
TEST(ValString, PushPrecSetsTheDecimalsOfAssignments) {
  CValString v;
  CValString::PushPrec(2);
  v = 1.0 / 3.0;
  EXPECT_EQ(v, L"0.33");
  CValString::PushPrec(0);
  v = 2.6;
  EXPECT_EQ(v, L"3");
  CValString::PopPrec();
  v = 2.6;
  EXPECT_EQ(v, L"2.60");
  CValString::PopPrec();
  v = 0.1;
  EXPECT_EQ(v, L"0.1");
  CValString::PopPrec();  // without a push: ignored
  v = 2.0;
  EXPECT_EQ(v, L"2");
}

// The default separator is ':', so the comma in "2,50" stays inside its field. An index outside
// the row answers an empty text, just as the empty field 3 does, so a caller cannot tell them
// apart.
TEST(ValString, SubStrCountsFieldsFromZero) {
  const CValString row(L"5:1.00:2,50::x");
  const struct {
    int index;
    const wchar_t* field;
  } cases[] = {{0, L"5"}, {1, L"1.00"}, {2, L"2,50"}, {3, L""}, {4, L"x"}, {5, L""}, {-1, L""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.index);
    EXPECT_EQ(row.SubStr(c.index), c.field);
  }
  EXPECT_EQ(CValString(L"a;b").SubStr(1, L';'), L"b");
  EXPECT_EQ(CValString(L"").SubStr(0), L"");
  EXPECT_EQ(CValString(L"a:").SubStr(1), L"") << "a closing separator ends the last field";
}

}  // namespace
