// SYSTEMTIME and FILETIME conversions, local time offsets, the tick counters and Sleep.
#include "win/time.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

#include "win/error.h"

namespace {

SYSTEMTIME St(WORD y, WORD mo, WORD d, WORD h = 0, WORD mi = 0, WORD s = 0, WORD ms = 0) {
  SYSTEMTIME st{};
  st.wYear = y;
  st.wMonth = mo;
  st.wDay = d;
  st.wHour = h;
  st.wMinute = mi;
  st.wSecond = s;
  st.wMilliseconds = ms;
  return st;
}

std::string Text(const SYSTEMTIME& st) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%04u-%02u-%02u %02u:%02u:%02u.%03u dow %u", st.wYear, st.wMonth,
                st.wDay, st.wHour, st.wMinute, st.wSecond, st.wMilliseconds, st.wDayOfWeek);
  return buf;
}

// Ticks computed independently with Python's datetime (proleptic Gregorian, 100 ns since
// 1.1.1601); days of week from the same source.
TEST(SystemTimeFileTime, ConvertBothWaysAtKnownPoints) {
  struct Case {
    SYSTEMTIME st;
    WORD dayOfWeek;
    ULONGLONG ticks;
  };
  const Case cases[] = {
      {St(1601, 1, 1), 1, 0},
      {St(1899, 12, 30), 6, 94353120000000000ull},  // the OLE date epoch
      {St(1970, 1, 1), 4, 116444736000000000ull},
      {St(2000, 2, 29, 12, 34, 56, 789), 2, 125963012967890000ull},
      {St(2024, 12, 31, 23, 59, 59, 999), 2, 133801631999990000ull},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Text(c.st));
    FILETIME ft{};
    ASSERT_TRUE(SystemTimeToFileTime(&c.st, &ft));
    EXPECT_EQ(kalm::win::FileTimeToU64(ft), c.ticks);
    SYSTEMTIME back{};
    ASSERT_TRUE(FileTimeToSystemTime(&ft, &back));
    SYSTEMTIME expected = c.st;
    expected.wDayOfWeek = c.dayOfWeek;
    EXPECT_EQ(Text(back), Text(expected));
  }
}

TEST(SystemTimeFileTime, KeepsTheRangeWindowsHas) {
  // Windows documents the largest FILETIME it converts as 14.9.30828 02:48:05.477.
  FILETIME top = kalm::win::FileTimeFromU64(0x7FFFFFFFFFFFFFFFull);
  SYSTEMTIME st{};
  ASSERT_TRUE(FileTimeToSystemTime(&top, &st));
  EXPECT_EQ(Text(st), "30828-09-14 02:48:05.477 dow 4");
  FILETIME over = kalm::win::FileTimeFromU64(0x8000000000000000ull);
  EXPECT_FALSE(FileTimeToSystemTime(&over, &st));
}

TEST(SystemTimeToFileTime, RefusesFieldsOutOfRange) {
  const SYSTEMTIME bad[] = {
      St(1600, 12, 31),         St(30828, 1, 1),
      St(2024, 0, 1),           St(2024, 13, 1),
      St(2024, 1, 0),           St(2024, 4, 31),
      St(2023, 2, 29),          St(1900, 2, 29),  // 1900 is no leap year
      St(2024, 1, 1, 24),       St(2024, 1, 1, 0, 60),
      St(2024, 1, 1, 0, 0, 60), St(2024, 1, 1, 0, 0, 0, 1000),
  };
  for (const SYSTEMTIME& st : bad) {
    SCOPED_TRACE(Text(st));
    FILETIME ft{1, 1};
    SetLastError(0);
    EXPECT_FALSE(SystemTimeToFileTime(&st, &ft));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
  }
  const SYSTEMTIME leap = St(2024, 2, 29);
  FILETIME ft{};
  EXPECT_TRUE(SystemTimeToFileTime(&leap, &ft));
}

class LocalTime : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* tz = std::getenv("TZ");
    if (tz != nullptr) saved_ = tz;
    had_ = tz != nullptr;
    // Central European time as a POSIX rule, so no time-zone database is needed.
    setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
    tzset();
  }
  void TearDown() override {
    if (had_) {
      setenv("TZ", saved_.c_str(), 1);
    } else {
      unsetenv("TZ");
    }
    tzset();
  }

 private:
  std::string saved_;
  bool had_ = false;
};

TEST_F(LocalTime, UsesTheOffsetInForceAtThatDate) {
  struct Case {
    SYSTEMTIME utc;
    SYSTEMTIME local;
  };
  const Case cases[] = {
      {St(2024, 1, 15, 12, 0, 0, 250), St(2024, 1, 15, 13, 0, 0, 250)},  // winter: +1 h
      {St(2024, 7, 15, 12, 0, 0, 0), St(2024, 7, 15, 14, 0, 0, 0)},      // summer: +2 h
      {St(2024, 12, 31, 23, 30), St(2025, 1, 1, 0, 30)},                 // across the year
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Text(c.utc));
    FILETIME utc{};
    FILETIME local{};
    FILETIME back{};
    ASSERT_TRUE(SystemTimeToFileTime(&c.utc, &utc));
    ASSERT_TRUE(FileTimeToLocalFileTime(&utc, &local));
    SYSTEMTIME shown{};
    ASSERT_TRUE(FileTimeToSystemTime(&local, &shown));
    SYSTEMTIME expected = c.local;
    expected.wDayOfWeek = shown.wDayOfWeek;
    EXPECT_EQ(Text(shown), Text(expected));
    ASSERT_TRUE(LocalFileTimeToFileTime(&local, &back));
    EXPECT_EQ(kalm::win::FileTimeToU64(back), kalm::win::FileTimeToU64(utc));
  }
}

TEST_F(LocalTime, GetLocalTimeAgreesWithLocaltime) {
  // The clock is read before and after: an hour or a day may turn between the readings.
  const std::time_t before = std::time(nullptr) - 1;  // time() may trail the clock by a tick
  SYSTEMTIME st{};
  GetLocalTime(&st);
  const std::time_t after = std::time(nullptr) + 1;
  bool matched = false;
  for (const std::time_t t : {before, after}) {
    tm local{};
    localtime_r(&t, &local);
    matched = matched || (st.wHour == local.tm_hour && st.wDay == local.tm_mday && st.wDayOfWeek == local.tm_wday);
  }
  EXPECT_TRUE(matched) << st.wDay << " " << st.wHour;
}

TEST(SystemTime, NowMatchesTheClock) {
  SYSTEMTIME st{};
  GetSystemTime(&st);
  FILETIME fromFields{};
  ASSERT_TRUE(SystemTimeToFileTime(&st, &fromFields));
  FILETIME now{};
  GetSystemTimeAsFileTime(&now);
  const std::time_t t = std::time(nullptr);
  EXPECT_LE(std::llabs(kalm::win::FileTimeToTimeT(fromFields) - t), 2);
  EXPECT_LE(std::llabs(kalm::win::FileTimeToTimeT(now) - t), 2);
  // The weekday of the fields' own second, so a day turning after the reading does not count.
  const std::time_t read = kalm::win::FileTimeToTimeT(fromFields);
  tm utc{};
  gmtime_r(&read, &utc);
  EXPECT_EQ(st.wDayOfWeek, utc.tm_wday);
}

TEST(TimeT, ConvertsBothWaysAndRefusesBefore1601) {
  for (std::time_t t :
       {std::time_t{0}, std::time_t{-1}, std::time_t{1700000000}, std::time_t{-11644473600}}) {
    SCOPED_TRACE(t);
    FILETIME ft{};
    ASSERT_TRUE(kalm::win::TimeTToFileTime(t, &ft));
    EXPECT_EQ(kalm::win::FileTimeToTimeT(ft), t);
  }
  FILETIME ft{};
  EXPECT_FALSE(kalm::win::TimeTToFileTime(-11644473601, &ft));
  // Sub-second parts round down.
  ASSERT_TRUE(kalm::win::TimespecToFileTime(timespec{-1, 500000000}, &ft));
  EXPECT_EQ(kalm::win::FileTimeToU64(ft), kalm::win::kFileTimeUnixEpoch - 5000000);
  EXPECT_EQ(kalm::win::FileTimeToTimeT(ft), -1);
}

TEST(Ticks, SleepWaitsAtLeastTheTimeAsked) {
  const ULONGLONG start = GetTickCount64();
  Sleep(30);
  const ULONGLONG elapsed = GetTickCount64() - start;
  EXPECT_GE(elapsed, 30u);
  EXPECT_LT(elapsed, 5000u);
  // The low 32 bits of the same clock: between two readings of the full one.
  const ULONGLONG first = GetTickCount64();
  const DWORD low = GetTickCount();
  const ULONGLONG last = GetTickCount64();
  EXPECT_LE(static_cast<DWORD>(low - static_cast<DWORD>(first)), static_cast<DWORD>(last - first));
}

}  // namespace
