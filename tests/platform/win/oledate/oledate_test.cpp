// OLE-date arithmetic and the Win32 DATE <-> SYSTEMTIME conversions.
#include "win/oledate.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <tuple>

namespace {

using kalm::win::OleDateFromLinear;
using kalm::win::OleDateFromParts;
using kalm::win::OleDateParts;
using kalm::win::OleDateToLinear;
using kalm::win::OleDateToParts;

// Checks DATE values, which count days from 30.12.1899 and hold the time of day in the fraction,
// through the kalm::win functions and the two SYSTEMTIME calls. Negative dates are the hard part:
// their fraction still counts forward from midnight, so -1.25 is 29.12.1899 06:00 and plain
// addition goes wrong across zero. Arithmetic therefore goes through OleDateToLinear, an ordinary
// sum, and OleDateFromLinear. Tables pin down known dates, rounding, the valid range and refused
// parts; a random run and a day-by-day walk cover the ground between.
constexpr double kSecond = 1.0 / 86400.0;

// The fields are WORD, so a negative argument wraps: hour -1 would become 65535. Callers have to
// keep negative parts out. The day of week stays 0.
SYSTEMTIME MakeSystemTime(int y, int mo, int d, int h = 0, int mi = 0, int s = 0, int ms = 0) {
  SYSTEMTIME st{};
  st.wYear = static_cast<WORD>(y);
  st.wMonth = static_cast<WORD>(mo);
  st.wDay = static_cast<WORD>(d);
  st.wHour = static_cast<WORD>(h);
  st.wMinute = static_cast<WORD>(mi);
  st.wSecond = static_cast<WORD>(s);
  st.wMilliseconds = static_cast<WORD>(ms);
  return st;
}

// One moment in both forms; the test below converts each row in both directions.
struct DateCase {
  int year, month, day, hour, minute, second;
  DATE date;
  int dayOfWeek;  // 0 = Sunday
  int dayOfYear;
};

// Day numbers of 1.1.2000 and 29.2.2024 are the spreadsheet serials, which agree with OLE
// from 1.3.1900 on; the rest follow from counting days from 30.12.1899 (a Saturday).
constexpr DateCase kDates[] = {
    {1899, 12, 30, 0, 0, 0, 0.0, 6, 364},
    {1899, 12, 30, 12, 0, 0, 0.5, 6, 364},
    {1899, 12, 29, 0, 0, 0, -1.0, 5, 363},
    {1899, 12, 29, 6, 0, 0, -1.25, 5, 363},  // the fraction counts forward from midnight
    {1899, 12, 28, 18, 0, 0, -2.75, 4, 362},
    {1900, 1, 1, 0, 0, 0, 2.0, 1, 1},
    {1900, 2, 28, 0, 0, 0, 60.0, 3, 59},
    {1900, 3, 1, 0, 0, 0, 61.0, 4, 60},  // no 29.2.1900
    {2000, 1, 1, 0, 0, 0, 36526.0, 6, 1},
    {2000, 2, 29, 0, 0, 0, 36585.0, 2, 60},
    {2024, 2, 29, 18, 0, 0, 45351.75, 4, 60},
    {2024, 12, 31, 0, 0, 0, 45657.0, 2, 366},
    {100, 1, 1, 0, 0, 0, -657434.0, 5, 1},  // first valid day
    {9999, 12, 31, 23, 59, 59, 2958465.0 + 86399.0 / 86400.0, 5, 365},  // last valid second
};

TEST(OleDate, PartsToDateAndBack) {
  for (const DateCase& c : kDates) {
    SCOPED_TRACE(testing::Message() << c.day << '.' << c.month << '.' << c.year << ' ' << c.hour
                                    << ':' << c.minute << ':' << c.second);
    // No row has the date 99.0, so a call that reports success without writing the result is
    // noticed.
    DATE date = 99.0;
    ASSERT_TRUE(OleDateFromParts(c.year, c.month, c.day, c.hour, c.minute, c.second, &date));
    EXPECT_DOUBLE_EQ(date, c.date);

    OleDateParts p;
    // For -2.75 the whole part -2 gives 28.12.1899 and the fraction 0.75, taken without its sign,
    // gives 18:00.
    ASSERT_TRUE(OleDateToParts(c.date, &p));
    EXPECT_EQ(p.year, c.year);
    EXPECT_EQ(p.month, c.month);
    EXPECT_EQ(p.day, c.day);
    EXPECT_EQ(p.hour, c.hour);
    EXPECT_EQ(p.minute, c.minute);
    EXPECT_EQ(p.second, c.second);
    EXPECT_EQ(p.dayOfWeek, c.dayOfWeek);
    EXPECT_EQ(p.dayOfYear, c.dayOfYear);
  }
}

TEST(OleDate, NegativeHalfDayIsNoonOfTheEpochDay) {
  // -0.5 has whole part 0, so it is 30.12.1899 12:00, the same moment as 0.5.
  OleDateParts p;
  ASSERT_TRUE(OleDateToParts(-0.5, &p));
  EXPECT_EQ(p.day, 30);
  EXPECT_EQ(p.month, 12);
  EXPECT_EQ(p.year, 1899);
  EXPECT_EQ(p.hour, 12);
  EXPECT_DOUBLE_EQ(OleDateToLinear(-0.5), 0.5);
}

TEST(OleDate, LinearArithmeticAcrossTheEpoch) {
  struct Case {
    DATE start;
    double addDays;
    DATE expected;
  };
  const Case cases[] = {
      {-1.25, 1.5, 0.75},   // 29.12. 06:00 + 36 h = 30.12. 18:00
      {0.75, -1.5, -1.25},  // and back
      {0.25, -0.5, -1.75},  // 30.12. 06:00 - 12 h = 29.12. 18:00
      {-1.25, 0.25, -1.5},  // 29.12. 06:00 + 6 h = 29.12. 12:00, still on the negative side
      {-2.5, 2.0, 0.5},
      {10.5, 0.25, 10.75},  // positive dates are linear already
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.start << " + " << c.addDays);
    // -1.25 is linear -1 + 0.25 = -0.75; adding 1.5 gives 0.75, which needs no change on the way
    // back. In the other direction 0.25 - 0.5 = -0.25 lies in day -1 at fraction 0.75 and so
    // becomes -1.75.
    EXPECT_DOUBLE_EQ(OleDateFromLinear(OleDateToLinear(c.start) + c.addDays), c.expected);
  }
  // Difference across zero: 30.12. 06:00 - 29.12. 06:00 is one day, not 1.5.
  EXPECT_DOUBLE_EQ(OleDateToLinear(0.25) - OleDateToLinear(-1.25), 1.0);
  // The later moment has the smaller number here: linear -0.25 minus -0.75 is 0.5, twelve hours.
  EXPECT_DOUBLE_EQ(OleDateToLinear(-1.75) - OleDateToLinear(-1.25), 0.5);
}

TEST(OleDate, InvalidPartsAreRefused) {
  struct Case {
    const char* what;
    int year, month, day, hour, minute, second;
  };
  const Case cases[] = {
      {"29.2.1900, 1900 is not a leap year", 1900, 2, 29, 0, 0, 0},
      {"29.2.2023", 2023, 2, 29, 0, 0, 0},
      {"31.4.", 2024, 4, 31, 0, 0, 0},
      {"month 13", 2024, 13, 1, 0, 0, 0},
      {"month 0", 2024, 0, 1, 0, 0, 0},
      {"day 0", 2024, 1, 0, 0, 0, 0},
      {"hour 24", 2024, 1, 1, 24, 0, 0},
      {"minute 60", 2024, 1, 1, 0, 60, 0},
      {"second 60", 2024, 1, 1, 0, 0, 60},
      {"negative hour", 2024, 1, 1, -1, 0, 0},
      {"year 99", 99, 12, 31, 0, 0, 0},
      {"year 10000", 10000, 1, 1, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A refused call must leave the caller's variable as it was; 42.0 shows whether it did.
    DATE date = 42.0;
    EXPECT_FALSE(OleDateFromParts(c.year, c.month, c.day, c.hour, c.minute, c.second, &date));
    EXPECT_EQ(date, 42.0);
    // Negative parts cannot be expressed in the unsigned SYSTEMTIME fields and would test some
    // other value, so those rows stop at OleDateFromParts.
    if (c.year >= 0 && c.month >= 0 && c.day >= 0 && c.hour >= 0) {
      const SYSTEMTIME st = MakeSystemTime(c.year, c.month, c.day, c.hour, c.minute, c.second);
      EXPECT_FALSE(SystemTimeToVariantTime(&st, &date));
    }
  }
}

TEST(OleDate, RoundsToTheNearestSecond) {
  struct Case {
    const char* what;
    DATE date;
    int year, month, day, hour, minute, second;
  };
  const Case cases[] = {
      {"0.4 s rounds down", 45351.5 + 0.4 * kSecond, 2024, 2, 29, 12, 0, 0},
      {"0.6 s rounds up", 45351.5 + 0.6 * kSecond, 2024, 2, 29, 12, 0, 1},
      {"23:59:59.6 rolls into the next day", 45351.0 + 86399.6 * kSecond, 2024, 3, 1, 0, 0, 0},
      {"negative date rolls forward to the epoch day", -1.0 - 86399.7 * kSecond, 1899, 12, 30, 0,
       0, 0},
      {"float noise below a whole minute", 45351.0 + 600.0 * kSecond - 1e-10, 2024, 2, 29, 0, 10,
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SYSTEMTIME st{};
    // A stale value, to show that the conversion sets the milliseconds to 0 and does not leave the
    // field untouched.
    st.wMilliseconds = 123;
    // Rounding up can carry through to the date: 29.2.2024 23:59:59.6 becomes 1.3.2024 00:00:00.
    // On the negative side the carry leads from day -1 to day 0, although the raw number -1.99999
    // lies closer to -2.
    ASSERT_TRUE(VariantTimeToSystemTime(c.date, &st));
    EXPECT_EQ(st.wYear, c.year);
    EXPECT_EQ(st.wMonth, c.month);
    EXPECT_EQ(st.wDay, c.day);
    EXPECT_EQ(st.wHour, c.hour);
    EXPECT_EQ(st.wMinute, c.minute);
    EXPECT_EQ(st.wSecond, c.second);
    EXPECT_EQ(st.wMilliseconds, 0);
  }
}

TEST(OleDate, ValidRange) {
  struct Case {
    const char* what;
    DATE date;
    bool valid;
  };
  const Case cases[] = {
      {"1.1.100 00:00", -657434.0, true},
      {"1.1.100 23:59:59", -657434.0 - 86399.0 * kSecond, true},
      {"31.12.99", -657435.0, false},
      {"31.12.9999 23:59:59", 2958465.0 + 86399.0 * kSecond, true},
      {"31.12.9999 23:59:59.6 rounds into year 10000", 2958465.0 + 86399.6 * kSecond, false},
      {"1.1.10000", 2958466.0, false},
      {"NaN", std::numeric_limits<double>::quiet_NaN(), false},
      {"infinity", std::numeric_limits<double>::infinity(), false},
      {"huge", 1e300, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The range applies to the rounded second: 2958465 plus 86399.6 s is still below 2958466, but
    // rounds to 1.1.10000 and is invalid. At the lower end -657434.99999 is valid, since its
    // fraction counts forward within 1.1.100. The check and the conversion have to agree on each
    // row.
    EXPECT_EQ(kalm::win::IsValidOleDate(c.date), c.valid);
    SYSTEMTIME st{};
    EXPECT_EQ(VariantTimeToSystemTime(c.date, &st), c.valid ? TRUE : FALSE);
  }
}

TEST(OleDate, SystemTimeRoundTripOverTheWholeRange) {
  // Seeded so a failure repeats; covers negative and positive dates alike.
  std::mt19937 rng(20240229);
  std::uniform_int_distribution<int> year(100, 9999), month(1, 12), hour(0, 23), minsec(0, 59);
  for (int i = 0; i < 20000; ++i) {
    const int y = year(rng);
    const int mo = month(rng);
    // The day is drawn last, as its upper limit depends on the year and month already drawn; this
    // way each generated date exists.
    const int d = std::uniform_int_distribution<int>(1, kalm::win::DaysInMonth(y, mo))(rng);
    const SYSTEMTIME in = MakeSystemTime(y, mo, d, hour(rng), minsec(rng), minsec(rng));
    DATE date = 0.0;
    ASSERT_TRUE(SystemTimeToVariantTime(&in, &date)) << y << '-' << mo << '-' << d;
    SYSTEMTIME out{};
    ASSERT_TRUE(VariantTimeToSystemTime(date, &out)) << date;
    // The day of week is left out of the comparison because MakeSystemTime leaves it 0 in the
    // input. ASSERT ends the run at the first mismatch, so one fault does not print thousands of
    // reports.
    ASSERT_EQ(std::make_tuple(out.wYear, out.wMonth, out.wDay, out.wHour, out.wMinute, out.wSecond),
              std::make_tuple(in.wYear, in.wMonth, in.wDay, in.wHour, in.wMinute, in.wSecond))
        << "DATE " << date;
  }
}

TEST(OleDate, ConsecutiveDaysAreConsecutiveNumbers) {
  // Walks 1.1.1890 .. 31.12.1910 day by day, through the epoch and the non-leap 1900.
  DATE previous = 0.0;
  // The day before the walk starts, so that the first day checked has a predecessor as well.
  ASSERT_TRUE(OleDateFromParts(1889, 12, 31, 0, 0, 0, &previous));
  for (int y = 1890; y <= 1910; ++y) {
    for (int mo = 1; mo <= 12; ++mo) {
      for (int d = 1; d <= kalm::win::DaysInMonth(y, mo); ++d) {
        DATE date = 0.0;
        ASSERT_TRUE(OleDateFromParts(y, mo, d, 0, 0, 0, &date));
        // Midnights are whole numbers, which a double holds exactly, so an exact comparison is
        // right here.
        ASSERT_EQ(date, previous + 1.0) << d << '.' << mo << '.' << y;
        previous = date;
      }
    }
  }
}

TEST(OleDate, SystemTimeMillisecondsAndNullPointers) {
  DATE withMs = 0.0;
  DATE without = 1.0;
  const SYSTEMTIME a = MakeSystemTime(2024, 2, 29, 12, 0, 0, 999);
  const SYSTEMTIME b = MakeSystemTime(2024, 2, 29, 12, 0, 0, 0);
  // The two results start at 0.0 and 1.0, so they cannot be equal merely because neither was
  // written.
  ASSERT_TRUE(SystemTimeToVariantTime(&a, &withMs));
  ASSERT_TRUE(SystemTimeToVariantTime(&b, &without));
  EXPECT_EQ(withMs, without);  // Windows drops the milliseconds

  // Milliseconds do not enter the result but are still checked: 999 is the largest value accepted.
  const SYSTEMTIME bad = MakeSystemTime(2024, 2, 29, 12, 0, 0, 1000);
  EXPECT_FALSE(SystemTimeToVariantTime(&bad, &withMs));
  EXPECT_FALSE(SystemTimeToVariantTime(nullptr, &withMs));
  EXPECT_FALSE(SystemTimeToVariantTime(&a, nullptr));
  EXPECT_FALSE(VariantTimeToSystemTime(0.0, nullptr));
}

TEST(OleDate, LeapYears) {
  struct Case {
    int year;
    bool leap;
  };
  // Covers the three rules: divisible by 4 (2024), by 100 (1900, 2100, 100) and by 400 (2000,
  // 400).
  const Case cases[] = {{1900, false}, {2000, true}, {2023, false}, {2024, true}, {2100, false},
                        {400, true},   {100, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.year);
    EXPECT_EQ(kalm::win::IsLeapYear(c.year), c.leap);
    EXPECT_EQ(kalm::win::DaysInMonth(c.year, 2), c.leap ? 29 : 28);
  }
}

}  // namespace
