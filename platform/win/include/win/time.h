// System time, FILETIME conversions, the tick counters and Sleep.
#pragma once

#include <ctime>

#include "win/types.h"

using LPFILETIME = FILETIME*;
using PFILETIME = FILETIME*;

#define INFINITE 0xFFFFFFFFu

void GetSystemTime(LPSYSTEMTIME lpSystemTime);  // UTC
void GetLocalTime(LPSYSTEMTIME lpSystemTime);
void GetSystemTimeAsFileTime(LPFILETIME lpSystemTimeAsFileTime);

// FALSE for a FILETIME at or above 0x8000000000000000, as on Windows.
BOOL FileTimeToSystemTime(const FILETIME* lpFileTime, LPSYSTEMTIME lpSystemTime);
// FALSE with ERROR_INVALID_PARAMETER for a field out of range (year 1601..30827, a day the
// month does not have, hour 24, ...). wDayOfWeek is ignored.
BOOL SystemTimeToFileTime(const SYSTEMTIME* lpSystemTime, LPFILETIME lpFileTime);

// Unlike Windows, which applies today's offset to every date, these use the offset in force
// at the time converted (summer time for a July date even in winter), as users expect.
BOOL FileTimeToLocalFileTime(const FILETIME* lpFileTime, LPFILETIME lpLocalFileTime);
BOOL LocalFileTimeToFileTime(const FILETIME* lpLocalFileTime, LPFILETIME lpFileTime);

// Milliseconds since boot (CLOCK_MONOTONIC); the 32-bit form wraps after 49.7 days.
DWORD GetTickCount();
ULONGLONG GetTickCount64();
// INFINITE sleeps for ever.
void Sleep(DWORD dwMilliseconds);

namespace kalm::win {

// FILETIME ticks (100 ns) between 1.1.1601 and 1.1.1970.
inline constexpr ULONGLONG kFileTimeUnixEpoch = 116444736000000000ull;

inline ULONGLONG FileTimeToU64(const FILETIME& ft) {
  return (static_cast<ULONGLONG>(ft.dwHighDateTime) << 32) | ft.dwLowDateTime;
}
inline FILETIME FileTimeFromU64(ULONGLONG v) {
  return FILETIME{static_cast<DWORD>(v & 0xFFFFFFFFu), static_cast<DWORD>(v >> 32)};
}

// The one clock behind GetSystemTime, GetLocalTime, GetSystemTimeAsFileTime and the date
// classes' GetCurrentTime: the system's, unless a ScopedClock fixes it.
timespec ClockNow();
// Fixes the clock at a UTC second for its lifetime (tests); nested clocks restore the outer.
class ScopedClock {
 public:
  explicit ScopedClock(std::time_t utc);
  // A UTC calendar time; an invalid one throws std::invalid_argument.
  explicit ScopedClock(const SYSTEMTIME& utc);
  ~ScopedClock();
  ScopedClock(const ScopedClock&) = delete;
  ScopedClock& operator=(const ScopedClock&) = delete;

 private:
  bool previousFixed_;
  std::time_t previous_;
};
// Back to the system's clock (test fixtures).
void ResetClock();

// False for a time before 1.1.1601, which a FILETIME cannot hold.
bool TimeTToFileTime(std::time_t t, FILETIME* ft);
bool TimespecToFileTime(const timespec& ts, FILETIME* ft);
// Whole seconds, rounded down.
std::time_t FileTimeToTimeT(const FILETIME& ft);

}  // namespace kalm::win
