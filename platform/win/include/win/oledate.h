// OLE dates (DATE: days since 30.12.1899 00:00, the fraction is the time of day) and the
// Win32 conversions between DATE and SYSTEMTIME. All date arithmetic of the tree goes through here.
#pragma once

#include "win/types.h"

// FALSE when a field is out of range (month 13, 29.2. of a common year, hour 24, a year
// outside 100..9999, milliseconds above 999). Milliseconds are dropped and wDayOfWeek is
// ignored, as on Windows.
BOOL SystemTimeToVariantTime(const SYSTEMTIME* systemTime, DATE* date);

// Rounded to the nearest second; wMilliseconds is 0 and wDayOfWeek is filled (0 = Sunday).
// FALSE for a DATE outside 1.1.100 .. 31.12.9999 23:59:59 or not finite.
BOOL VariantTimeToSystemTime(DATE date, SYSTEMTIME* systemTime);

namespace kalm::win {

inline constexpr double kSecondsPerDay = 86400.0;

// Half a second in days: two dates closer than this are the same second.
inline constexpr double kOleHalfSecond = 1.0 / 172800.0;

// Calendar parts of a date. dayOfWeek: 0 = Sunday; dayOfYear: 1 = 1 January.
struct OleDateParts {
  int year = 0;
  int month = 0;
  int day = 0;
  int hour = 0;
  int minute = 0;
  int second = 0;
  int dayOfWeek = 0;
  int dayOfYear = 0;
};

// A negative DATE keeps its time of day as a positive fraction counted from midnight
// (-1.25 is 29.12.1899 06:00), so DATEs cannot be added or subtracted directly. The linear
// form is days since 30.12.1899 00:00 with a signed fraction (-1.25 becomes -0.75); sums
// and differences are done there and mapped back.
double OleDateToLinear(DATE date);
DATE OleDateFromLinear(double days);

// True for a finite DATE that rounds (to the second) into 1.1.100 .. 31.12.9999 23:59:59.
bool IsValidOleDate(DATE date);

// A DATE from calendar parts; false (and *date untouched) when any part is out of range.
bool OleDateFromParts(int year, int month, int day, int hour, int minute, int second, DATE* date);

// Calendar parts of a DATE rounded to the nearest second; false when the DATE is not valid.
bool OleDateToParts(DATE date, OleDateParts* parts);

// Proleptic Gregorian calendar, as OLE uses for every year.
bool IsLeapYear(int year);
int DaysInMonth(int year, int month);  // 0 for a month outside 1..12

}  // namespace kalm::win
