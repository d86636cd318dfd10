// COleDateTime: status rules, arithmetic across 30.12.1899, comparison tolerance, text.
#include <gtest/gtest.h>

#include <cmath>
#include <ctime>

#include "mfc/datetime.h"
#include "wall_clock.h"

namespace {

// Checks a date value that holds a DATE, the days from 30.12.1899 with the time of day as
// fraction, beside a status of valid, invalid or null. Null() and Invalid() supply operands for
// the arithmetic, comparison and text tests, while ExpectParts and ExpectAllGettersMinusOne read a
// date back after success and after failure. Table rows run under SCOPED_TRACE, so a failure names
// its row. The tests share no objects, but the two on local time at the end depend on the time
// zone set for the whole process.
constexpr double kSecond = 1.0 / 86400.0;

COleDateTime Null() {
  COleDateTime d;
  d.SetStatus(COleDateTime::null);
  return d;
}

COleDateTime Invalid() {
  COleDateTime d;
  d.SetStatus(COleDateTime::invalid);
  return d;
}

// The status is checked along with the parts because the getters answer -1 for a date that is not
// valid. The checks are not fatal, so one run reports every part that differs.
void ExpectParts(const COleDateTime& d, int y, int mo, int day, int h, int mi, int s) {
  EXPECT_EQ(d.GetStatus(), COleDateTime::valid);
  EXPECT_EQ(d.GetYear(), y);
  EXPECT_EQ(d.GetMonth(), mo);
  EXPECT_EQ(d.GetDay(), day);
  EXPECT_EQ(d.GetHour(), h);
  EXPECT_EQ(d.GetMinute(), mi);
  EXPECT_EQ(d.GetSecond(), s);
}

void ExpectAllGettersMinusOne(const COleDateTime& d) {
  EXPECT_EQ(d.GetYear(), -1);
  EXPECT_EQ(d.GetMonth(), -1);
  EXPECT_EQ(d.GetDay(), -1);
  EXPECT_EQ(d.GetHour(), -1);
  EXPECT_EQ(d.GetMinute(), -1);
  EXPECT_EQ(d.GetSecond(), -1);
  EXPECT_EQ(d.GetDayOfWeek(), -1);
  EXPECT_EQ(d.GetDayOfYear(), -1);
  SYSTEMTIME st{};
  // The year 1234 is a marker: it must survive the refused call, which shows that GetAsSystemTime
  // leaves the structure alone when it returns false.
  st.wYear = 1234;
  EXPECT_FALSE(d.GetAsSystemTime(st));
  EXPECT_EQ(st.wYear, 1234);
}

TEST(COleDateTime, ConstructionAndGetters) {
  const COleDateTime none;
  EXPECT_EQ(none.m_dt, 0.0);
  ExpectParts(none, 1899, 12, 30, 0, 0, 0);

  const COleDateTime leap(2024, 2, 29, 13, 45, 30);
  ExpectParts(leap, 2024, 2, 29, 13, 45, 30);
  EXPECT_EQ(leap.GetDayOfWeek(), 5);  // Thursday; 1 = Sunday
  EXPECT_EQ(leap.GetDayOfYear(), 60);

  // In a negative DATE the whole part picks the day and the fraction still counts forward from
  // midnight. So -1.25 is day -1 (29.12.) plus 0.25 day, 06:00, and not 30 hours before 30.12.
  // With -0.5 the whole part is 0, which leaves noon on 30.12. itself.
  ExpectParts(COleDateTime(-1.25), 1899, 12, 29, 6, 0, 0);
  ExpectParts(COleDateTime(-0.5), 1899, 12, 30, 12, 0, 0);
  EXPECT_EQ(COleDateTime(0.0).GetDayOfWeek(), 7);  // 30.12.1899 was a Saturday

  SYSTEMTIME st{};
  st.wYear = 2000;
  st.wMonth = 2;
  st.wDay = 29;
  st.wHour = 23;
  st.wMinute = 59;
  st.wSecond = 59;
  // st.wDayOfWeek is still 0, a Sunday, at this point. The 2 read back below must therefore be
  // worked out from the date and cannot be carried over from the input.
  const COleDateTime fromSt(st);
  ExpectParts(fromSt, 2000, 2, 29, 23, 59, 59);
  SYSTEMTIME back{};
  ASSERT_TRUE(fromSt.GetAsSystemTime(back));
  EXPECT_EQ(back.wDay, 29);
  EXPECT_EQ(back.wSecond, 59);
  EXPECT_EQ(back.wDayOfWeek, 2);  // Tuesday; SYSTEMTIME counts 0 = Sunday
}

TEST(COleDateTime, InvalidPartsGiveInvalidStatus) {
  struct Case {
    const char* what;
    int y, mo, d, h, mi, s;
  };
  const Case cases[] = {
      {"29.2.1900", 1900, 2, 29, 0, 0, 0}, {"29.2.2023", 2023, 2, 29, 0, 0, 0},
      {"month 13", 2024, 13, 1, 0, 0, 0},  {"31.6.", 2024, 6, 31, 0, 0, 0},
      {"hour 24", 2024, 1, 1, 24, 0, 0},   {"second -1", 2024, 1, 1, 0, 0, -1},
      {"year 99", 99, 1, 1, 0, 0, 0},      {"year 10000", 10000, 1, 1, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const COleDateTime d(c.y, c.mo, c.d, c.h, c.mi, c.s);
    EXPECT_EQ(d.GetStatus(), COleDateTime::invalid);
    EXPECT_EQ(d.m_dt, 0.0);
    ExpectAllGettersMinusOne(d);

    // The object starts with a good date so that the refused set is seen to change something: the
    // status turns invalid and the old value is cleared to 0. The return value is 1 for failure
    // and 0 for success, the reverse of a BOOL.
    COleDateTime set(2024, 1, 1, 0, 0, 0);
    EXPECT_EQ(set.SetDateTime(c.y, c.mo, c.d, c.h, c.mi, c.s), 1);
    EXPECT_EQ(set.GetStatus(), COleDateTime::invalid);
    EXPECT_EQ(set.m_dt, 0.0);
  }
  ExpectAllGettersMinusOne(Null());
  ExpectAllGettersMinusOne(COleDateTime(3.0e6));  // DATE beyond 31.12.9999
  // NaN compares false with every number, so a range check of the form "below the minimum or above
  // the maximum" would let it pass as valid.
  EXPECT_EQ(COleDateTime(std::nan("")).GetStatus(), COleDateTime::invalid);
}

TEST(COleDateTime, SetDateAndSetTime) {
  COleDateTime d;
  EXPECT_EQ(d.SetDate(2024, 2, 29), 0);
  // 1.1.2024 is day 45292; 31 days of January and 28 more lead to 29.2., day 45351.
  EXPECT_EQ(d.m_dt, 45351.0);
  EXPECT_EQ(d.SetTime(18, 0, 0), 0);
  // SetTime replaces the whole value, so the date set just before is gone and only 18 / 24 = 0.75
  // remains.
  EXPECT_EQ(d.m_dt, 0.75);  // a time alone lies on 30.12.1899
  EXPECT_EQ(d.SetDate(2023, 2, 29), 1);
  EXPECT_EQ(d.GetStatus(), COleDateTime::invalid);
  EXPECT_EQ(d.SetDate(2024, 3, 1), 0);
  EXPECT_EQ(d.GetStatus(), COleDateTime::valid);  // a successful set makes it valid again
}

TEST(COleDateTime, ArithmeticAcrossTheEpoch) {
  struct Case {
    const char* what;
    DATE start;
    double span;
    DATE expected;
  };
  const Case cases[] = {
      {"29.12. 06:00 + 1.5 d = 30.12. 18:00", -1.25, 1.5, 0.75},
      {"30.12. 18:00 - 1.5 d = 29.12. 06:00", 0.75, -1.5, -1.25},
      {"30.12. 06:00 - 12 h = 29.12. 18:00", 0.25, -0.5, -1.75},
      {"-0.5 is 30.12. 12:00: + 6 h = 18:00", -0.5, 0.25, 0.75},
      {"leap day + 1 d", 45351.5, 1.0, 45352.5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The span cannot simply be added to the DATE, since the fraction of a negative DATE runs the
    // other way. On a straight time line -1.25 is -1 + 0.25 = -0.75; adding 1.5 gives 0.75. In the
    // other direction 0.25 - 0.5 = -0.25 lies in day -1 at 0.75, which is written as -1.75.
    const COleDateTime sum = COleDateTime(c.start) + COleDateTimeSpan(c.span);
    EXPECT_EQ(sum.GetStatus(), COleDateTime::valid);
    EXPECT_DOUBLE_EQ(sum.m_dt, c.expected);
    COleDateTime acc(c.start);
    acc += COleDateTimeSpan(c.span);
    EXPECT_DOUBLE_EQ(acc.m_dt, c.expected);
    acc -= COleDateTimeSpan(c.span);
    // Going there and back must reach the same moment, though not always the same number: the row
    // starting at -0.5 comes back as 0.5. That is why this compares the dates and not m_dt.
    EXPECT_TRUE(acc == COleDateTime(c.start));
  }

  // Differences across zero: 30.12. 06:00 - 29.12. 06:00 is one day.
  EXPECT_DOUBLE_EQ((COleDateTime(0.25) - COleDateTime(-1.25)).GetTotalDays(), 1.0);
  EXPECT_DOUBLE_EQ((COleDateTime(-1.25) - COleDateTime(0.25)).GetTotalDays(), -1.0);
  // Both values mean noon on 30.12.1899, so the difference is 0 although the raw numbers are 1
  // apart.
  EXPECT_DOUBLE_EQ((COleDateTime(-0.5) - COleDateTime(0.5)).GetTotalDays(), 0.0);
  const COleDateTimeSpan year = COleDateTime(2025, 1, 1, 0, 0, 0) - COleDateTime(2024, 1, 1, 0, 0, 0);
  EXPECT_EQ(year.GetDays(), 366);
}

TEST(COleDateTime, ArithmeticStatus) {
  const COleDateTime d(2024, 1, 1, 0, 0, 0);
  COleDateTimeSpan nullSpan;
  nullSpan.SetStatus(COleDateTimeSpan::null);
  COleDateTimeSpan badSpan;
  badSpan.SetStatus(COleDateTimeSpan::invalid);

  // Status passes through arithmetic by rank: a null operand makes the result null, otherwise an
  // invalid one makes it invalid. The order of the operands does not matter, and the result of
  // subtracting two dates follows the same rule in its span status.
  EXPECT_EQ((Null() + COleDateTimeSpan(1.0)).GetStatus(), COleDateTime::null);
  EXPECT_EQ((d + nullSpan).GetStatus(), COleDateTime::null);
  EXPECT_EQ((Invalid() + nullSpan).GetStatus(), COleDateTime::null);  // null wins
  EXPECT_EQ((Invalid() + COleDateTimeSpan(1.0)).GetStatus(), COleDateTime::invalid);
  EXPECT_EQ((d - badSpan).GetStatus(), COleDateTime::invalid);
  EXPECT_EQ((d - Null()).GetStatus(), COleDateTimeSpan::null);
  EXPECT_EQ((Invalid() - d).GetStatus(), COleDateTimeSpan::invalid);

  const COleDateTime last(9999, 12, 31, 12, 0, 0);
  // Noon on 31.12.9999 plus a day falls in the year 10000. Leaving the range is reported through
  // the status of the result.
  EXPECT_EQ((last + COleDateTimeSpan(1.0)).GetStatus(), COleDateTime::invalid);
  const COleDateTime first(100, 1, 1, 0, 0, 0);
  EXPECT_EQ((first - COleDateTimeSpan(0, 0, 0, 1)).GetStatus(), COleDateTime::invalid);
  // 1.1.100 is DATE -657434, and one second later is about -657434.00001, a smaller number for a
  // later moment. A lower limit tested on the raw DATE would wrongly refuse it.
  EXPECT_EQ((first + COleDateTimeSpan(0, 0, 0, 1)).GetSecond(), 1);
}

TEST(COleDateTime, ComparisonToleranceIsHalfASecond) {
  const COleDateTime base(2024, 2, 29, 12, 0, 0);
  struct Case {
    const char* what;
    double offsetSeconds;  // of the right-hand date
    bool eq, lt, le, gt, ge;
  };
  const Case cases[] = {
      {"same", 0.0, true, false, true, false, true},
      {"0.4 s later is equal", 0.4, true, false, true, false, true},
      {"0.4 s earlier is equal", -0.4, true, false, true, false, true},
      {"0.6 s later is after", 0.6, false, true, true, false, false},
      {"0.6 s earlier is before", -0.6, false, false, false, true, true},
      {"a day later", 86400.0, false, true, true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The offset can be added to m_dt directly because the base is a positive DATE, where the
    // number grows evenly with time. The offsets of 0.4 s and 0.6 s keep clear of the half-second
    // limit, so rounding in the double cannot tip a row over.
    const COleDateTime other(base.m_dt + c.offsetSeconds * kSecond);
    EXPECT_EQ(base == other, c.eq);
    EXPECT_EQ(base != other, !c.eq);
    // The ordering uses the same tolerance as equality: a date 0.4 s later is not "less", yet
    // "less or equal" holds. Only one of <, == and > may be true for two valid dates.
    EXPECT_EQ(base < other, c.lt);
    EXPECT_EQ(base <= other, c.le);
    EXPECT_EQ(base > other, c.gt);
    EXPECT_EQ(base >= other, c.ge);
  }
  // The same moment written as DATE -0.5 and 0.5; and 29.12. 06:00 before 30.12. 00:00.
  EXPECT_TRUE(COleDateTime(-0.5) == COleDateTime(0.5));
  EXPECT_TRUE(COleDateTime(-1.25) < COleDateTime(0.0));
  // The raw numbers say the opposite, -1.25 being less than -1.0. On the time line they are -0.75
  // and -1.0, so the comparison has to convert both sides first.
  EXPECT_TRUE(COleDateTime(-1.25) > COleDateTime(-1.0));  // 06:00 after 00:00 the same day
}

TEST(COleDateTime, ComparisonWithDatesThatAreNotValid) {
  const COleDateTime good(2024, 1, 1, 0, 0, 0);
  struct Case {
    const char* what;
    COleDateTime a, b;
    bool eq;
  };
  const Case cases[] = {
      {"invalid vs valid", Invalid(), good, false},
      {"valid vs invalid", good, Invalid(), false},
      {"null vs valid", Null(), good, false},
      {"valid vs null", good, Null(), false},
      {"invalid vs invalid", Invalid(), Invalid(), false},
      {"null vs invalid", Null(), Invalid(), false},
      {"null vs null", Null(), Null(), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.a == c.b, c.eq);
    // Inequality is the plain negation of equality, so two invalid dates are unequal to each
    // other, while two null dates are equal.
    EXPECT_EQ(c.a != c.b, !c.eq);
    // Never on or after, nor on or before: every ordering is false.
    EXPECT_FALSE(c.a < c.b);
    // Two nulls are equal and still not "less or equal". So <= cannot be put together from < and
    // ==, nor from the negation of >, without looking at the status first.
    EXPECT_FALSE(c.a <= c.b);
    EXPECT_FALSE(c.a > c.b);
    EXPECT_FALSE(c.a >= c.b);
  }
}

TEST(COleDateTime, Format) {
  // Day, month, hour, minute and second all have one digit, which shows the zero padding. The date
  // is day 31 + 9 = 40 of the year, and its Friday is 5 for %w, which counts from Sunday = 0, but
  // would be 6 from GetDayOfWeek.
  const COleDateTime d(2024, 2, 9, 7, 5, 3);
  struct Case {
    const wchar_t* format;
    const wchar_t* expected;
  };
  const Case cases[] = {
      {L"%d.%m.%Y %H:%M:%S", L"09.02.2024 07:05:03"},
      {L"%y", L"24"},
      {L"%j", L"040"},
      {L"%w %a %A", L"5 Fri Friday"},
      {L"%b %B", L"Feb February"},
      {L"%p", L"AM"},
      {L"100%%", L"100%"},
      {L"%Q stays", L"%Q stays"},  // unknown codes are copied
      {L"trailing %", L"trailing %"},
      {L"", L""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "format " << CString(c.format).ToUtf8());
    EXPECT_EQ(CString(d.Format(c.format)), c.expected);
  }
  EXPECT_EQ(COleDateTime(2024, 2, 9, 19, 0, 0).Format(L"%p"), L"PM");
  // %Y is not padded to four digits, while %y always has two: 100 leaves the remainder 0, printed
  // as 00.
  EXPECT_EQ(COleDateTime(100, 1, 1, 0, 0, 0).Format(L"%Y %y"), L"100 00");
}

TEST(COleDateTime, ShortFormat) {
  EXPECT_EQ(COleDateTime(2024, 2, 9, 7, 5, 3).Format(), L"09.02.2024 07:05:03");
  // Without a format string the time is left out at exact midnight; a single second past it, as in
  // the next check, brings the full time back.
  EXPECT_EQ(COleDateTime(2024, 2, 9, 0, 0, 0).Format(), L"09.02.2024");
  EXPECT_EQ(COleDateTime(2024, 2, 9, 0, 0, 1).Format(), L"09.02.2024 00:00:01");
  EXPECT_EQ(COleDateTime(-1.25).Format(), L"29.12.1899 06:00:00");
  // A DATE 0.3 s before midnight rounds to the next day, not to 23:59:59.
  EXPECT_EQ(COleDateTime(45351.0 - 0.3 * kSecond).Format(), L"29.02.2024");
  EXPECT_EQ(Invalid().Format(), L"");
  EXPECT_EQ(Null().Format(), L"");
  EXPECT_EQ(Null().Format(L"%Y"), L"");
}

TEST(COleDateTime, ParseAcceptedForms) {
  struct Case {
    const wchar_t* text;
    int y, mo, d, h, mi, s;
  };
  const Case cases[] = {
      {L"29.02.2024", 2024, 2, 29, 0, 0, 0},
      {L"1.3.2024", 2024, 3, 1, 0, 0, 0},
      {L"01.03.2024 14:05", 2024, 3, 1, 14, 5, 0},
      {L"01.03.2024 14:05:09", 2024, 3, 1, 14, 5, 9},
      {L"1.3.2024 9:05", 2024, 3, 1, 9, 5, 0},
      {L"  01.03.2024  ", 2024, 3, 1, 0, 0, 0},
      {L"2024-02-29", 2024, 2, 29, 0, 0, 0},
      {L"2024-02-29T23:59", 2024, 2, 29, 23, 59, 0},
      {L"2024-02-29T23:59:58", 2024, 2, 29, 23, 59, 58},
      {L"2024-02-29 23:59:58", 2024, 2, 29, 23, 59, 58},
      {L"30.12.1899", 1899, 12, 30, 0, 0, 0},
      {L"29.12.1899 06:00", 1899, 12, 29, 6, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(CString(c.text).ToUtf8());
    COleDateTime d;
    // The accepted forms differ in strictness. With dots, the day, month and hour may have one
    // digit; with dashes each field needs its full width, as the refusals in the next test show.
    // Missing time fields become 0.
    EXPECT_TRUE(d.ParseDateTime(c.text));
    ExpectParts(d, c.y, c.mo, c.d, c.h, c.mi, c.s);
  }
}

TEST(COleDateTime, ParseRefusals) {
  const wchar_t* const cases[] = {
      L"",
      L"   ",
      L"heute",
      L"29.02.2023",        // no such day
      L"29.02.1900",        // 1900 is not a leap year
      L"31.04.2024",
      L"00.01.2024",
      L"01.13.2024",
      L"01.01.24",          // two-digit year
      L"001.01.2024",
      L"01.01.2024 24:00",
      L"01.01.2024 12:60",
      L"01.01.2024 12:5",
      L"01.01.2024 12",
      L"01.01.2024 12:00:",
      L"01.01.2024x",
      L"01.01.2024 12:00 Uhr",
      L"2024-2-29",
      L"2024-02-29T",
      L"2024-02-29T9:00",
      L"2024/02/29",
      L"0099-12-31",        // before year 100
      L"1.1.-2024",
  };
  for (const wchar_t* text : cases) {
    SCOPED_TRACE(CString(text).ToUtf8());
    // A valid date to begin with shows that a refused text does not leave the old date standing:
    // the value is cleared and the status becomes invalid.
    COleDateTime d(2024, 5, 5, 5, 5, 5);
    EXPECT_FALSE(d.ParseDateTime(text));
    EXPECT_EQ(d.GetStatus(), COleDateTime::invalid);
    EXPECT_EQ(d.m_dt, 0.0);
  }
  COleDateTime d;
  // A null pointer is refused like unreadable text and also marks the date invalid; d was valid
  // until this call.
  EXPECT_FALSE(d.ParseDateTime(nullptr));
  EXPECT_EQ(d.GetStatus(), COleDateTime::invalid);
}

TEST(COleDateTime, ParseAfterFormatRoundTrip) {
  const COleDateTime dates[] = {COleDateTime(2024, 2, 29, 13, 45, 30), COleDateTime(2024, 2, 29, 0, 0, 0),
                                COleDateTime(1899, 12, 29, 6, 0, 0), COleDateTime(9999, 12, 31, 23, 59, 59)};
  for (const COleDateTime& d : dates) {
    SCOPED_TRACE(d.Format().ToUtf8());
    COleDateTime back;
    ASSERT_TRUE(back.ParseDateTime(d.Format()));
    EXPECT_TRUE(back == d);
    // The first pass uses the short text, which has no time for the midnight date. This one always
    // writes the time, so midnight is also read back from T00:00:00.
    ASSERT_TRUE(back.ParseDateTime(d.Format(L"%Y-%m-%dT%H:%M:%S")));
    EXPECT_TRUE(back == d);
  }
}

TEST(COleDateTime, LocalTimeSources) {
  // The tests run in CET/CEST (fixed_zone.cpp). 1.7.2024 12:00 UTC is 14:00 summer time.
  const std::time_t summerNoonUtc = 1719835200;
  ExpectParts(COleDateTime(summerNoonUtc), 2024, 7, 1, 14, 0, 0);
  // 15.1.2024 09:30 UTC is 10:30 winter time.
  ExpectParts(COleDateTime(static_cast<std::time_t>(1705311000)), 2024, 1, 15, 10, 30, 0);

  // The same instant as a FILETIME, 0.7 s past the second: the fraction is dropped.
  const FILETIME ft{861401024u, 31116206u};
  // Rounding 0.7 s to the nearest second would give 14:00:01, so a second of 0 shows that the
  // fraction is cut off.
  ExpectParts(COleDateTime(ft), 2024, 7, 1, 14, 0, 0);
}

TEST(COleDateTime, CurrentTimeLocalAndUtc) {
  const std::time_t before = WallSeconds();
  const COleDateTime local = COleDateTime::GetCurrentTime();
  const COleDateTime utc = COleDateTime::GetCurrentTimeUtc();
  const std::time_t after = WallSeconds();
  ASSERT_EQ(local.GetStatus(), COleDateTime::valid);
  ASSERT_EQ(utc.GetStatus(), COleDateTime::valid);
  // The clock readings before and after enclose the call, and both go through the same conversion
  // to local time. Equality has to be allowed because all of this normally happens within one
  // second.
  EXPECT_TRUE(COleDateTime(before) <= local && local <= COleDateTime(after));
  // CET is one hour ahead of UTC, CEST two; a few seconds may pass between the calls.
  const double hours = (local - utc).GetTotalHours();
  // The dates carry no zone, so their difference is just the offset between the two clocks. The
  // margin of 0.01 h is 36 s, enough for a slow run and far too small to mix up the two offsets.
  EXPECT_TRUE(std::fabs(hours - 1.0) < 0.01 || std::fabs(hours - 2.0) < 0.01) << hours;
}

}  // namespace
