// COleDateTimeSpan: components, totals, operators, status and text.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "mfc/datetime.h"

namespace {

// Checks a length of time held as a double of days with a status of valid, invalid or null. Spans
// are built from a number, from parts or by subtracting two dates, then read back as components,
// totals or text. Components and comparisons must absorb the small errors of binary fractions, and
// the status must pass through every operator. Each test builds its own spans, so their order does
// not matter.
constexpr double kSecond = 1.0 / 86400.0;

TEST(COleDateTimeSpan, Components) {
  struct Case {
    const char* what;
    COleDateTimeSpan span;
    LONG days, hours, minutes, seconds;
  };
  const Case cases[] = {
      {"1.5 days", COleDateTimeSpan(1.5), 1, 12, 0, 0},
      {"negative: each part carries the sign", COleDateTimeSpan(-1.5), -1, -12, 0, 0},
      {"from parts", COleDateTimeSpan(2, 3, 4, 5), 2, 3, 4, 5},
      {"parts overflowing into days", COleDateTimeSpan(0, 25, 61, 61), 1, 2, 2, 1},
      {"0.3 s short of a day rounds up", COleDateTimeSpan(1.0 - 0.3 * kSecond), 1, 0, 0, 0},
      {"0.3 s past a minute rounds down", COleDateTimeSpan(60.3 * kSecond), 0, 0, 1, 0},
      {"under a day, negative", COleDateTimeSpan(-0.25), 0, -6, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.span.GetStatus(), COleDateTimeSpan::valid);
    // Overflowing parts carry upwards: 0 d 25 h 61 min 61 s becomes 1 s, then 62 min = 1 h 2 min,
    // then 26 h = 1 d 2 h.
    EXPECT_EQ(c.span.GetDays(), c.days);
    EXPECT_EQ(c.span.GetHours(), c.hours);
    EXPECT_EQ(c.span.GetMinutes(), c.minutes);
    EXPECT_EQ(c.span.GetSeconds(), c.seconds);
  }
}

TEST(COleDateTimeSpan, TotalsFromDateDifferences) {
  // One hour between two dates is not exactly 1/24 in binary; the totals still come out whole.
  const COleDateTimeSpan hour = COleDateTime(2024, 2, 29, 13, 0, 0) - COleDateTime(2024, 2, 29, 12, 0, 0);
  // The exact comparison is deliberate: the noise of the date subtraction must be gone from
  // seconds, minutes and hours. GetTotalDays below is only compared within a margin.
  EXPECT_EQ(hour.GetTotalSeconds(), 3600.0);
  EXPECT_EQ(hour.GetTotalMinutes(), 60.0);
  EXPECT_EQ(hour.GetTotalHours(), 1.0);
  EXPECT_NEAR(hour.GetTotalDays(), 1.0 / 24.0, 1e-10);  // DATE resolution near 45000 is ~1e-11
  EXPECT_EQ(COleDateTimeSpan(1, 6, 0, 0).GetTotalHours(), 30.0);
  EXPECT_EQ(COleDateTimeSpan(0, 0, 1, 30).GetTotalMinutes(), 1.5);
}

TEST(COleDateTimeSpan, Operators) {
  const COleDateTimeSpan a(1.5);
  const COleDateTimeSpan b(0.25);
  EXPECT_DOUBLE_EQ((a + b).m_span, 1.75);
  EXPECT_DOUBLE_EQ((a - b).m_span, 1.25);
  EXPECT_DOUBLE_EQ((a * 2.0).m_span, 3.0);
  EXPECT_DOUBLE_EQ((a / 3.0).m_span, 0.5);
  EXPECT_DOUBLE_EQ((-a).m_span, -1.5);
  COleDateTimeSpan acc = a;
  acc += b;
  acc -= COleDateTimeSpan(1.0);
  acc *= 4.0;
  acc /= 2.0;
  // Step by step: 1.5 + 0.25 = 1.75, less 1 is 0.75, times 4 is 3, halved is 1.5.
  EXPECT_DOUBLE_EQ(acc.m_span, 1.5);

  EXPECT_EQ((a / 0.0).GetStatus(), COleDateTimeSpan::invalid);  // infinite
  COleDateTimeSpan nullSpan;
  nullSpan.SetStatus(COleDateTimeSpan::null);
  COleDateTimeSpan bad;
  bad.SetStatus(COleDateTimeSpan::invalid);
  EXPECT_EQ((a + nullSpan).GetStatus(), COleDateTimeSpan::null);
  // Null outranks invalid even when the invalid span stands on the left.
  EXPECT_EQ((bad - nullSpan).GetStatus(), COleDateTimeSpan::null);
  EXPECT_EQ((bad + a).GetStatus(), COleDateTimeSpan::invalid);
  EXPECT_EQ((bad * 2.0).GetStatus(), COleDateTimeSpan::invalid);
  EXPECT_EQ((-nullSpan).GetStatus(), COleDateTimeSpan::null);
}

TEST(COleDateTimeSpan, InvalidValues) {
  const double cases[] = {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                          3615901.0, -3615901.0};
  // The OLE dates run from day -657434 to day 2958465, so the longest span is 3615899 days and
  // almost one more. 3615901 lies just outside, in either direction.
  for (double days : cases) {
    SCOPED_TRACE(days);
    const COleDateTimeSpan s(days);
    EXPECT_EQ(s.GetStatus(), COleDateTimeSpan::invalid);
    // A span that is not valid answers 0 here, unlike a date, whose getters answer -1. Only the
    // status tells it from an empty span.
    EXPECT_EQ(s.GetDays(), 0);
    EXPECT_EQ(s.GetTotalSeconds(), 0.0);
    EXPECT_EQ(s.Format(L"%D"), L"");
  }
  // The longest span between two OLE dates is valid.
  EXPECT_EQ((COleDateTime(9999, 12, 31, 23, 59, 59) - COleDateTime(100, 1, 1, 0, 0, 0)).GetStatus(),
            COleDateTimeSpan::valid);
}

TEST(COleDateTimeSpan, Comparisons) {
  const COleDateTimeSpan day(1.0);
  EXPECT_TRUE(day == COleDateTimeSpan(1.0 + 0.4 * kSecond));
  EXPECT_FALSE(day == COleDateTimeSpan(1.0 + 0.6 * kSecond));
  EXPECT_TRUE(day < COleDateTimeSpan(1.0 + 0.6 * kSecond));
  // The right side is 0.4 s shorter, but within the tolerance it counts as equal, so "less or
  // equal" holds.
  EXPECT_TRUE(day <= COleDateTimeSpan(1.0 - 0.4 * kSecond));
  EXPECT_TRUE(day > COleDateTimeSpan(-1.0));
  EXPECT_TRUE(day >= day);
  EXPECT_TRUE(day != COleDateTimeSpan(2.0));

  COleDateTimeSpan nullSpan;
  nullSpan.SetStatus(COleDateTimeSpan::null);
  COleDateTimeSpan bad;
  bad.SetStatus(COleDateTimeSpan::invalid);
  EXPECT_TRUE(nullSpan == nullSpan);
  // An invalid span is not even equal to itself, so code must not rely on == to find one.
  EXPECT_FALSE(bad == bad);
  EXPECT_TRUE(bad != day);
  EXPECT_FALSE(bad < day || bad <= day || bad > day || bad >= day);
  EXPECT_FALSE(nullSpan < day || nullSpan <= day || nullSpan > day || nullSpan >= day);
}

TEST(COleDateTimeSpan, Format) {
  struct Case {
    COleDateTimeSpan span;
    const wchar_t* format;
    const wchar_t* expected;
  };
  const Case cases[] = {
      {COleDateTimeSpan(2, 3, 4, 5), L"%D Tage %H:%M:%S", L"2 Tage 03:04:05"},
      {COleDateTimeSpan(-1.5), L"%D %H:%M", L"-1 12:00"},
      {COleDateTimeSpan(-0.25), L"%D %H:%M", L"-0 06:00"},  // the sign is kept under a day
      {COleDateTimeSpan(400, 0, 0, 0), L"%D", L"400"},
      {COleDateTimeSpan(0.5), L"100%% %X", L"100% %X"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(CString(c.format).ToUtf8());
    // Only %D prints the sign. For -1.5 days GetHours returns -12, but %H prints 12, so the text
    // does not repeat the minus in each field.
    EXPECT_EQ(c.span.Format(c.format), c.expected);
  }
}

}  // namespace
