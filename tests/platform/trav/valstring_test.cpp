// CValString: number texts as users type them.
#include <gtest/gtest.h>

#include "TravV1.h"

namespace {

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
  v.setValue(2.345678, 2);
  EXPECT_EQ(v, L"2.35");
  EXPECT_EQ(v.Value(), 2.35);
  v = L"3,5";  // still a text
  EXPECT_EQ(v.Value(), 3.5);
}

}  // namespace
