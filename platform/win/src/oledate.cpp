// OLE-date arithmetic: calendar <-> day numbers, the negative-date fraction rule, rounding.
#include "win/oledate.h"

#include <cmath>

namespace kalm::win {
namespace {

// Day numbers relative to 30.12.1899 of the first and the last valid day.
constexpr long long kFirstDay = -657434;  // 1.1.100
constexpr long long kLastDay = 2958465;   // 31.12.9999
constexpr long long kSecondsPerDayInt = 86400;

// Days since 1.1.1970 in the proleptic Gregorian calendar (H. Hinnant's civil-date algorithm).
constexpr long long DaysFromCivil(long long y, int m, int d) {
  y -= m <= 2 ? 1 : 0;
  const long long era = (y >= 0 ? y : y - 399) / 400;
  const long long yoe = y - era * 400;
  const long long doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
  const long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

void CivilFromDays(long long z, int& year, int& month, int& day) {
  z += 719468;
  const long long era = (z >= 0 ? z : z - 146096) / 146097;
  const long long doe = z - era * 146097;
  const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const long long mp = (5 * doy + 2) / 153;
  day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  year = static_cast<int>(yoe + era * 400 + (month <= 2 ? 1 : 0));
}

constexpr long long kEpochOffset = DaysFromCivil(1899, 12, 30);

// Day number and second of day of a DATE, rounded to the nearest second. The whole-day
// part of a DATE truncates toward zero in both directions; the fraction's magnitude is
// the time of day.
bool SplitDate(DATE date, long long& dayNumber, long long& secondOfDay) {
  // Guards the conversions below; anything this far out is invalid anyway.
  if (!std::isfinite(date) || std::fabs(date) > 1.0e7) return false;
  const double whole = std::trunc(date);
  dayNumber = static_cast<long long>(whole);
  secondOfDay = std::llround(std::fabs(date - whole) * kSecondsPerDay);
  if (secondOfDay >= kSecondsPerDayInt) {
    ++dayNumber;
    secondOfDay -= kSecondsPerDayInt;
  }
  return dayNumber >= kFirstDay && dayNumber <= kLastDay;
}

}  // namespace

double OleDateToLinear(DATE date) {
  if (date >= 0.0) return date;
  const double whole = std::trunc(date);
  return whole + (whole - date);
}

DATE OleDateFromLinear(double days) {
  if (days >= 0.0) return days;
  const double whole = std::floor(days);
  return whole - (days - whole);
}

bool IsValidOleDate(DATE date) {
  long long dayNumber = 0;
  long long secondOfDay = 0;
  return SplitDate(date, dayNumber, secondOfDay);
}

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int year, int month) {
  static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12) return 0;
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

bool OleDateFromParts(int year, int month, int day, int hour, int minute, int second, DATE* date) {
  if (year < 100 || year > 9999 || month < 1 || month > 12 || day < 1 ||
      day > DaysInMonth(year, month) || hour < 0 || hour > 23 || minute < 0 || minute > 59 ||
      second < 0 || second > 59) {
    return false;
  }
  const long long dayNumber = DaysFromCivil(year, month, day) - kEpochOffset;
  const double fraction = static_cast<double>(hour * 3600 + minute * 60 + second) / kSecondsPerDay;
  // Negative days carry the time of day as a negative fraction (see OleDateToLinear).
  const double whole = static_cast<double>(dayNumber);
  *date = dayNumber >= 0 ? whole + fraction : whole - fraction;
  return true;
}

bool OleDateToParts(DATE date, OleDateParts* parts) {
  long long dayNumber = 0;
  long long secondOfDay = 0;
  if (!SplitDate(date, dayNumber, secondOfDay)) return false;
  OleDateParts p;
  const long long civilDay = dayNumber + kEpochOffset;
  CivilFromDays(civilDay, p.year, p.month, p.day);
  p.hour = static_cast<int>(secondOfDay / 3600);
  p.minute = static_cast<int>(secondOfDay / 60 % 60);
  p.second = static_cast<int>(secondOfDay % 60);
  // 1.1.1970 was a Thursday (4).
  p.dayOfWeek = static_cast<int>(((civilDay % 7) + 7 + 4) % 7);
  p.dayOfYear = static_cast<int>(civilDay - DaysFromCivil(p.year, 1, 1)) + 1;
  *parts = p;
  return true;
}

}  // namespace kalm::win

BOOL SystemTimeToVariantTime(const SYSTEMTIME* systemTime, DATE* date) {
  if (systemTime == nullptr || date == nullptr || systemTime->wMilliseconds > 999) return FALSE;
  return kalm::win::OleDateFromParts(systemTime->wYear, systemTime->wMonth, systemTime->wDay,
                                     systemTime->wHour, systemTime->wMinute, systemTime->wSecond,
                                     date)
             ? TRUE
             : FALSE;
}

BOOL VariantTimeToSystemTime(DATE date, SYSTEMTIME* systemTime) {
  kalm::win::OleDateParts p;
  if (systemTime == nullptr || !kalm::win::OleDateToParts(date, &p)) return FALSE;
  systemTime->wYear = static_cast<WORD>(p.year);
  systemTime->wMonth = static_cast<WORD>(p.month);
  systemTime->wDayOfWeek = static_cast<WORD>(p.dayOfWeek);
  systemTime->wDay = static_cast<WORD>(p.day);
  systemTime->wHour = static_cast<WORD>(p.hour);
  systemTime->wMinute = static_cast<WORD>(p.minute);
  systemTime->wSecond = static_cast<WORD>(p.second);
  systemTime->wMilliseconds = 0;
  return TRUE;
}
