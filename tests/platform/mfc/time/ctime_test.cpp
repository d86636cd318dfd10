// CTime: local parts, construction from parts, text and argument checks.
#include <gtest/gtest.h>

#include "mfc/datetime.h"
#include "mfc/exception.h"
#include "wall_clock.h"

namespace {

// The tests run in CET/CEST (fixed_zone.cpp).
TEST(CTime, LocalParts) {
  // July lies in the summer part of the rule, so the local hour is 12 + 2 = 14. Day 183 is the 182
  // days from January to June of a leap year plus one.
  const CTime summer(static_cast<std::time_t>(1719835200));  // 1.7.2024 12:00 UTC
  EXPECT_EQ(summer.GetYear(), 2024);
  EXPECT_EQ(summer.GetMonth(), 7);
  EXPECT_EQ(summer.GetDay(), 1);
  EXPECT_EQ(summer.GetHour(), 14);
  EXPECT_EQ(summer.GetMinute(), 0);
  EXPECT_EQ(summer.GetSecond(), 0);
  EXPECT_EQ(summer.GetDayOfWeek(), 2);  // Monday; 1 = Sunday
  EXPECT_EQ(summer.Format(L"%d.%m.%Y %H:%M:%S %a %j"), L"01.07.2024 14:00:00 Mon 183");
}

TEST(CTime, FromPartsIsLocalTime) {
  // The parts are read on the local clock: 14:00 in July less two hours is 12:00 UTC, and 10:30 in
  // January less one hour is 09:30 UTC.
  EXPECT_EQ(CTime(2024, 7, 1, 14, 0, 0).GetTime(), 1719835200);
  EXPECT_EQ(CTime(2024, 1, 15, 10, 30, 0).GetTime(), 1705311000);
  // One o'clock in winter time is midnight UTC, so a result of 0 is a proper time here and not a
  // sign of failure.
  EXPECT_EQ(CTime(1970, 1, 1, 1, 0, 0).GetTime(), 0);
}

TEST(CTime, BadPartsThrowInvalidArg) {
  struct Case {
    const char* what;
    int y, mo, d, h, mi, s;
  };
  const Case cases[] = {
      {"year 1899", 1899, 12, 31, 0, 0, 0}, {"month 0", 2024, 0, 1, 0, 0, 0},
      {"31.4.", 2024, 4, 31, 0, 0, 0},      {"29.2.2023", 2023, 2, 29, 0, 0, 0},
      {"hour 24", 2024, 1, 1, 24, 0, 0},    {"minute 60", 2024, 1, 1, 0, 60, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The exception arrives as a pointer that the handler must release with Delete(), so the throw
    // is caught by hand; EXPECT_THROW would swallow the pointer and leak it.
    bool thrown = false;
    try {
      CTime t(c.y, c.mo, c.d, c.h, c.mi, c.s);
    } catch (CInvalidArgException* e) {
      thrown = true;
      e->Delete();
    }
    EXPECT_TRUE(thrown);
  }
}

TEST(CTime, ComparisonsAndNow) {
  const CTime a(100), b(200);
  EXPECT_TRUE(a < b && a <= b && b > a && b >= a && a != b && a == CTime(100));
  const std::time_t before = WallSeconds();
  const CTime now = CTime::GetCurrentTime();
  EXPECT_GE(now.GetTime(), before);
  EXPECT_LE(now.GetTime(), WallSeconds());
}

}  // namespace
