// System time and FILETIME conversions over a proleptic Gregorian day count, and the tick
// counters on CLOCK_MONOTONIC.
#include "win/time.h"

#include <cerrno>
#include <cstdint>
#include <stdexcept>

#include "win/error.h"

namespace {

// Signed on purpose: in FileTimeToLocalFileTime it multiplies offsets that may be negative, while
// beside a ULONGLONG it converts to unsigned.
constexpr std::int64_t kTicksPerSecond = 10'000'000;  // FILETIME counts 100 ns
constexpr std::int64_t kSecondsPerDay = 86'400;
// Days from 1.1.1601 to 1.1.1970.
constexpr std::int64_t kDaysUnixEpoch = 134'774;
// FILETIME values at or above this are refused by FileTimeToSystemTime, as on Windows.
constexpr ULONGLONG kFileTimeLimit = 0x8000000000000000ull;

bool IsLeap(std::int64_t y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

// Needs m in 1..12, since it indexes the table with m - 1; SystemTimeToFileTime tests the month
// first.
int DaysInMonth(std::int64_t y, int m) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && IsLeap(y) ? 29 : kDays[m - 1];
}

// Days since 1.1.1970 of a civil date (the era-based method for the Gregorian calendar).
std::int64_t DaysFromCivil(std::int64_t y, int m, int d) {
  // Years start in March here, so a leap day falls at the end; January and February count to the
  // year before.
  y -= m <= 2;
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const std::int64_t yoe = y - era * 400;
  // With March as month 0, (153 * month + 2) / 5 is the number of days before that month: April
  // gives 155 / 5 = 31.
  const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // An era of 400 years has 146097 days. For 1.1.1970, era 4 and day 135080 give 584388 + 135080 -
  // 719468 = 0.
  return era * 146097 + doe - 719468;
}

// Inverse of DaysFromCivil. Day 11016 becomes 730484, era 4, day 146096 of the era, and comes out
// as 29.2.2000.
void CivilFromDays(std::int64_t z, std::int64_t& y, int& m, int& d) {
  z += 719468;
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const std::int64_t doe = z - era * 146097;
  // Takes the leap days out before dividing by 365. Without the last term, day 146096 would give
  // year 400 instead of 399.
  const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const std::int64_t mp = (5 * doy + 2) / 153;
  d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  // Months 10 and 11 of the March-based year are January and February, which belong to the next
  // civil year, hence the added 1 below.
  m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  y = yoe + era * 400 + (m <= 2);
}

// Ticks since 1.1.1601 to calendar fields; the caller guarantees ticks < kFileTimeLimit.
void TicksToSystemTime(ULONGLONG ticks, SYSTEMTIME& st) {
  const auto totalSeconds = static_cast<std::int64_t>(ticks / kTicksPerSecond);
  const auto fraction = static_cast<std::int64_t>(ticks % kTicksPerSecond);
  const std::int64_t days = totalSeconds / kSecondsPerDay;
  const std::int64_t secondOfDay = totalSeconds % kSecondsPerDay;
  std::int64_t y = 0;
  int m = 0;
  int d = 0;
  CivilFromDays(days - kDaysUnixEpoch, y, m, d);
  st.wYear = static_cast<WORD>(y);
  st.wMonth = static_cast<WORD>(m);
  st.wDay = static_cast<WORD>(d);
  // Sunday is 0, so day 0 gives 1; 1.1.1970 gives 134775 % 7 = 4, a Thursday.
  st.wDayOfWeek = static_cast<WORD>((days + 1) % 7);  // 1.1.1601 was a Monday
  st.wHour = static_cast<WORD>(secondOfDay / 3600);
  st.wMinute = static_cast<WORD>(secondOfDay / 60 % 60);
  st.wSecond = static_cast<WORD>(secondOfDay % 60);
  st.wMilliseconds = static_cast<WORD>(fraction / 10'000);
}

struct FixedClock {
  bool fixed = false;
  std::time_t at = 0;
};
FixedClock g_clock;

// Only the real-time clock goes through ClockNow, so a ScopedClock fixes dates but leaves the tick
// counters running.
timespec Now(clockid_t clock) {
  if (clock == CLOCK_REALTIME) return kalm::win::ClockNow();
  timespec ts{};
  clock_gettime(clock, &ts);
  return ts;
}

// A second before 1970 wraps as unsigned, and adding the epoch wraps it back to the right tick
// count.
ULONGLONG TicksOf(const timespec& ts) {
  return static_cast<ULONGLONG>(ts.tv_sec) * kTicksPerSecond +
         static_cast<ULONGLONG>(ts.tv_nsec / 100) + kalm::win::kFileTimeUnixEpoch;
}

// The offset east of UTC in force at the given second, in seconds.
long OffsetAt(std::time_t t) {
  tm local{};
  // A time that cannot be converted is treated as UTC.
  if (localtime_r(&t, &local) == nullptr) return 0;
  return local.tm_gmtoff;
}

}  // namespace

void GetSystemTime(LPSYSTEMTIME lpSystemTime) {
  if (lpSystemTime == nullptr) return;
  TicksToSystemTime(TicksOf(Now(CLOCK_REALTIME)), *lpSystemTime);
}

void GetLocalTime(LPSYSTEMTIME lpSystemTime) {
  if (lpSystemTime == nullptr) return;
  // Read once, so that the offset belongs to the same moment as the time it is added to.
  const timespec now = Now(CLOCK_REALTIME);
  // West of UTC the offset is negative; its unsigned form wraps and the addition below subtracts
  // it.
  const auto offset =
      static_cast<ULONGLONG>(static_cast<std::int64_t>(OffsetAt(now.tv_sec)) * kTicksPerSecond);
  TicksToSystemTime(TicksOf(now) + offset, *lpSystemTime);
}

void GetSystemTimeAsFileTime(LPFILETIME lpSystemTimeAsFileTime) {
  if (lpSystemTimeAsFileTime == nullptr) return;
  *lpSystemTimeAsFileTime = kalm::win::FileTimeFromU64(TicksOf(Now(CLOCK_REALTIME)));
}

BOOL FileTimeToSystemTime(const FILETIME* lpFileTime, LPSYSTEMTIME lpSystemTime) {
  if (lpFileTime == nullptr || lpSystemTime == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  const ULONGLONG ticks = kalm::win::FileTimeToU64(*lpFileTime);
  if (ticks >= kFileTimeLimit) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  TicksToSystemTime(ticks, *lpSystemTime);
  return TRUE;
}

BOOL SystemTimeToFileTime(const SYSTEMTIME* lpSystemTime, LPFILETIME lpFileTime) {
  if (lpSystemTime == nullptr || lpFileTime == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  const SYSTEMTIME& st = *lpSystemTime;
  // The month is checked before DaysInMonth uses it. The upper year keeps the result under
  // kFileTimeLimit; wDayOfWeek is ignored.
  if (st.wYear < 1601 || st.wYear > 30827 || st.wMonth < 1 || st.wMonth > 12 || st.wDay < 1 ||
      st.wDay > DaysInMonth(st.wYear, st.wMonth) || st.wHour > 23 || st.wMinute > 59 ||
      st.wSecond > 59 || st.wMilliseconds > 999) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  const std::int64_t days = DaysFromCivil(st.wYear, st.wMonth, st.wDay) + kDaysUnixEpoch;
  const std::int64_t seconds =
      days * kSecondsPerDay + st.wHour * 3600 + st.wMinute * 60 + st.wSecond;
  // One and a half seconds after the start of 1601 gives 10,000,000 + 500 * 10,000 = 15,000,000
  // ticks.
  const auto ticks = static_cast<ULONGLONG>(seconds) * kTicksPerSecond +
                     static_cast<ULONGLONG>(st.wMilliseconds) * 10'000;
  *lpFileTime = kalm::win::FileTimeFromU64(ticks);
  return TRUE;
}

BOOL FileTimeToLocalFileTime(const FILETIME* lpFileTime, LPFILETIME lpLocalFileTime) {
  if (lpFileTime == nullptr || lpLocalFileTime == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  const auto ticks = static_cast<std::int64_t>(kalm::win::FileTimeToU64(*lpFileTime));
  // Uses the offset in force at the converted time, not today's, so summer and winter dates differ
  // where the zone has daylight saving.
  const std::int64_t local =
      ticks + OffsetAt(kalm::win::FileTimeToTimeT(*lpFileTime)) * kTicksPerSecond;
  // Negative ticks are inputs with the top bit set; a negative local time arises just after the
  // start of 1601 west of UTC.
  if (ticks < 0 || local < 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  *lpLocalFileTime = kalm::win::FileTimeFromU64(static_cast<ULONGLONG>(local));
  return TRUE;
}

BOOL LocalFileTimeToFileTime(const FILETIME* lpLocalFileTime, LPFILETIME lpFileTime) {
  if (lpLocalFileTime == nullptr || lpFileTime == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  const ULONGLONG ticks = kalm::win::FileTimeToU64(*lpLocalFileTime);
  if (ticks >= kFileTimeLimit) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  // Read the local wall time as fields and let mktime find the offset in force then.
  SYSTEMTIME st{};
  TicksToSystemTime(ticks, st);
  tm fields{};
  // tm counts years from 1900 and months from 0.
  fields.tm_year = st.wYear - 1900;
  fields.tm_mon = st.wMonth - 1;
  fields.tm_mday = st.wDay;
  fields.tm_hour = st.wHour;
  fields.tm_min = st.wMinute;
  fields.tm_sec = st.wSecond;
  // Lets mktime decide on daylight saving; 0 would read a summer time as standard time, an hour
  // off.
  fields.tm_isdst = -1;
  // -1 is also the valid second before 1970, so only errno tells a failure apart, and it must be
  // cleared first.
  errno = 0;
  const std::time_t t = mktime(&fields);
  if (t == static_cast<std::time_t>(-1) && errno != 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  // mktime yields whole seconds; the part below a second is added back from the input ticks.
  FILETIME whole{};
  if (!kalm::win::TimeTToFileTime(t, &whole)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  *lpFileTime =
      kalm::win::FileTimeFromU64(kalm::win::FileTimeToU64(whole) + ticks % kTicksPerSecond);
  return TRUE;
}

// Wraps to 0 after 2^32 ms, about 49.7 days; unsigned differences stay right across one wrap.
DWORD GetTickCount() { return static_cast<DWORD>(GetTickCount64()); }

ULONGLONG GetTickCount64() {
  const timespec ts = Now(CLOCK_MONOTONIC);
  return static_cast<ULONGLONG>(ts.tv_sec) * 1000u + static_cast<ULONGLONG>(ts.tv_nsec / 1'000'000);
}

void Sleep(DWORD dwMilliseconds) {
  // Never returns. A signal merely starts the next day-long sleep early.
  if (dwMilliseconds == INFINITE) {
    for (;;) {
      timespec day{kSecondsPerDay, 0};
      nanosleep(&day, nullptr);
    }
  }
  // tv_nsec must stay below one second: 1500 ms becomes 1 s and 500,000,000 ns.
  timespec left{static_cast<time_t>(dwMilliseconds / 1000),
                static_cast<long>(dwMilliseconds % 1000) * 1'000'000L};
  // An interrupted nanosleep stores the remaining time in left, so the loop sleeps only the rest.
  while (nanosleep(&left, &left) != 0 && errno == EINTR) {
  }
}

namespace kalm::win {

bool TimespecToFileTime(const timespec& ts, FILETIME* ft) {
  constexpr std::int64_t kFirstSecond = -kDaysUnixEpoch * kSecondsPerDay;  // 1.1.1601
  // The upper bound gives up the last second, so that no nanosecond part can reach kFileTimeLimit.
  // On false, ft is not written.
  if (ft == nullptr || ts.tv_sec < kFirstSecond ||
      ts.tv_sec >
          static_cast<std::int64_t>((kFileTimeLimit - kFileTimeUnixEpoch) / kTicksPerSecond) - 1) {
    return false;
  }
  const std::int64_t ticks =
      (static_cast<std::int64_t>(ts.tv_sec) - kFirstSecond) * kTicksPerSecond + ts.tv_nsec / 100;
  *ft = FileTimeFromU64(static_cast<ULONGLONG>(ticks));
  return true;
}

bool TimeTToFileTime(std::time_t t, FILETIME* ft) { return TimespecToFileTime(timespec{t, 0}, ft); }

// Division counts from 1601 and so rounds down: half a second before 1970 gives -1, not 0.
std::time_t FileTimeToTimeT(const FILETIME& ft) {
  const ULONGLONG ticks = FileTimeToU64(ft);
  const auto seconds = static_cast<std::int64_t>(ticks / kTicksPerSecond);
  return static_cast<std::time_t>(seconds - kDaysUnixEpoch * kSecondsPerDay);
}

}  // namespace kalm::win

namespace kalm::win {

timespec ClockNow() {
  timespec ts{};
  if (g_clock.fixed) {
    ts.tv_sec = g_clock.at;
    return ts;
  }
  clock_gettime(CLOCK_REALTIME, &ts);
  return ts;
}

// The initializers save the current state before the body replaces it, so clocks can be nested.
ScopedClock::ScopedClock(std::time_t utc) : previousFixed_(g_clock.fixed), previous_(g_clock.at) {
  g_clock.fixed = true;
  g_clock.at = utc;
}

namespace {
std::time_t TimeOf(const SYSTEMTIME& utc) {
  FILETIME ft{};
  // Thrown while the delegating constructor's argument is computed, before g_clock is changed.
  // Milliseconds are checked but then dropped.
  if (!SystemTimeToFileTime(&utc, &ft)) throw std::invalid_argument("ScopedClock: not a valid date and time");
  return FileTimeToTimeT(ft);
}
}  // namespace

ScopedClock::ScopedClock(const SYSTEMTIME& utc) : ScopedClock(TimeOf(utc)) {}

// Nested clocks must end in reverse order of creation, or an outer state is restored too early.
ScopedClock::~ScopedClock() {
  g_clock.fixed = previousFixed_;
  g_clock.at = previous_;
}

// A ScopedClock still alive will put its saved state back when it ends.
void ResetClock() { g_clock = FixedClock{}; }

}  // namespace kalm::win
