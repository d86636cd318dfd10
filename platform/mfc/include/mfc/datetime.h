// COleDateTime and COleDateTimeSpan (OLE dates with status), and CTime (time_t, local).
// The arithmetic and the rules are described in docs/dates.md.
#pragma once

#include <ctime>

#include "mfc/cstring.h"
#include "win/oledate.h"
#include "win/types.h"

class COleDateTime;

// A length of time in days (fraction = part of a day), with a status.
class COleDateTimeSpan {
 public:
  enum DateTimeSpanStatus { valid = 0, invalid = 1, null = 2 };

  COleDateTimeSpan() = default;
  // Invalid when not finite or longer than the span between the first and last OLE dates.
  COleDateTimeSpan(double days);
  COleDateTimeSpan(LONG days, int hours, int minutes, int seconds);

  void SetDateTimeSpan(LONG days, int hours, int minutes, int seconds);
  DateTimeSpanStatus GetStatus() const { return m_status; }
  void SetStatus(DateTimeSpanStatus status) { m_status = status; }

  // Components of the span rounded to the nearest second, each with the span's sign
  // (-1.5 days: GetDays -1, GetHours -12). GetDays truncates toward zero. 0 when not valid.
  LONG GetDays() const;
  LONG GetHours() const;
  LONG GetMinutes() const;
  LONG GetSeconds() const;

  // The whole span in one unit. Hours, minutes and seconds are taken from the span rounded
  // to the nearest second, so one hour between two dates gives 3600 seconds, not 3599.99...
  double GetTotalDays() const { return m_span; }
  double GetTotalHours() const;
  double GetTotalMinutes() const;
  double GetTotalSeconds() const;

  // A null operand gives null, else an invalid one invalid.
  COleDateTimeSpan operator+(const COleDateTimeSpan& other) const;
  COleDateTimeSpan operator-(const COleDateTimeSpan& other) const;
  COleDateTimeSpan operator*(double factor) const;
  COleDateTimeSpan operator/(double divisor) const;
  COleDateTimeSpan operator-() const;
  COleDateTimeSpan& operator+=(const COleDateTimeSpan& other) { return *this = *this + other; }
  COleDateTimeSpan& operator-=(const COleDateTimeSpan& other) { return *this = *this - other; }
  COleDateTimeSpan& operator*=(double factor) { return *this = *this * factor; }
  COleDateTimeSpan& operator/=(double divisor) { return *this = *this / divisor; }

  // Same rules as COleDateTime: valid spans less than half a second apart are equal,
  // any ordering with a span that is not valid is false, two null spans are equal.
  bool operator==(const COleDateTimeSpan& other) const;
  bool operator!=(const COleDateTimeSpan& other) const { return !(*this == other); }
  bool operator<(const COleDateTimeSpan& other) const;
  bool operator>(const COleDateTimeSpan& other) const { return other < *this; }
  bool operator<=(const COleDateTimeSpan& other) const;
  bool operator>=(const COleDateTimeSpan& other) const { return other <= *this; }

  // %D days (signed), %H %M %S two digits, %% a percent sign; empty when not valid.
  CString Format(LPCTSTR format) const;

  double m_span = 0.0;
  DateTimeSpanStatus m_status = valid;
};

// A point in time as an OLE DATE (see win/oledate.h), with a status.
class COleDateTime {
 public:
  enum DateTimeStatus { error = -1, valid = 0, invalid = 1, null = 2 };

  COleDateTime() = default;  // 0.0: 30.12.1899 00:00, valid
  // Invalid when the DATE is outside 1.1.100 .. 31.12.9999 or not finite; m_dt keeps it.
  COleDateTime(DATE date);
  // Invalid, with m_dt 0, when a part is out of range (see SetDateTime).
  COleDateTime(int year, int month, int day, int hour, int minute, int second);
  COleDateTime(const SYSTEMTIME& systemTime);
  COleDateTime(const FILETIME& fileTime);  // a UTC file time, taken in local time
  COleDateTime(std::time_t time);          // taken in local time

  // Local time now, to the second.
  static COleDateTime GetCurrentTime();
  // UTC now, to the second (not in MFC: for time stamps that must not depend on the zone).
  static COleDateTime GetCurrentTimeUtc();

  // 0 on success; 1, status invalid and m_dt 0 when a part is out of range (year outside
  // 100..9999, month 13, 29.2. of a common year, hour 24, ...). SetTime keeps MFC's rule
  // that a time alone lies on 30.12.1899.
  int SetDateTime(int year, int month, int day, int hour, int minute, int second);
  int SetDate(int year, int month, int day);
  int SetTime(int hour, int minute, int second);

  DateTimeStatus GetStatus() const { return m_status; }
  void SetStatus(DateTimeStatus status) { m_status = status; }

  // Parts of the date rounded to the nearest second; -1 when the status is not valid.
  int GetYear() const;
  int GetMonth() const;
  int GetDay() const;
  int GetHour() const;
  int GetMinute() const;
  int GetSecond() const;
  int GetDayOfWeek() const;  // 1 = Sunday .. 7 = Saturday
  int GetDayOfYear() const;  // 1 = 1 January

  operator DATE() const { return m_dt; }
  // False (and the argument untouched) when the status is not valid.
  bool GetAsSystemTime(SYSTEMTIME& systemTime) const;

  // strftime-like: %d %m %Y %y %H %M %S %j %w %a %A %b %B %p %%, C-locale names.
  // Without a format: "dd.mm.yyyy hh:mm:ss", or "dd.mm.yyyy" at 00:00:00. Empty when not valid.
  CString Format(LPCTSTR format) const;
  CString Format() const;

  // Accepts "dd.mm.yyyy", "d.m.yyyy", "dd.mm.yyyy hh:mm[:ss]" and ISO
  // "yyyy-mm-dd[Thh:mm[:ss]]". Anything else, or a date that does not exist, gives false,
  // status invalid and m_dt 0. flags are MFC's VAR_* flags and are not used.
  bool ParseDateTime(LPCTSTR text, DWORD flags = 0);

  // Arithmetic runs on the linear day count, so it is right across 30.12.1899. A null
  // operand gives null, else a non-valid one invalid; a result out of range is invalid.
  COleDateTime operator+(const COleDateTimeSpan& span) const;
  COleDateTime operator-(const COleDateTimeSpan& span) const;
  COleDateTimeSpan operator-(const COleDateTime& other) const;
  COleDateTime& operator+=(const COleDateTimeSpan& span) { return *this = *this + span; }
  COleDateTime& operator-=(const COleDateTimeSpan& span) { return *this = *this - span; }

  // Two valid dates less than half a second apart are equal; two null dates are equal;
  // a date that is not valid equals nothing else (an invalid one not even itself), and
  // every ordering comparison involving one is false. != is the negation of ==.
  bool operator==(const COleDateTime& other) const;
  bool operator!=(const COleDateTime& other) const { return !(*this == other); }
  bool operator<(const COleDateTime& other) const;
  bool operator>(const COleDateTime& other) const { return other < *this; }
  bool operator<=(const COleDateTime& other) const;
  bool operator>=(const COleDateTime& other) const { return other <= *this; }

  DATE m_dt = 0.0;
  DateTimeStatus m_status = valid;

 private:
  bool GetParts(kalm::win::OleDateParts& parts) const;
};

// Seconds since 1.1.1970 UTC, shown in local time.
class CTime {
 public:
  CTime() = default;
  CTime(std::time_t time) : m_time(time) {}
  // Local time; nDST < 0 lets the C library decide on daylight saving. Parts out of range
  // (year outside 1900..3000, 31.4., hour 24, ...) throw CInvalidArgException*, as MFC.
  CTime(int year, int month, int day, int hour, int minute, int second, int nDST = -1);

  static CTime GetCurrentTime();

  std::time_t GetTime() const { return m_time; }
  // Local parts; -1 for a time the C library cannot show in local time.
  int GetYear() const;
  int GetMonth() const;
  int GetDay() const;
  int GetHour() const;
  int GetMinute() const;
  int GetSecond() const;
  int GetDayOfWeek() const;  // 1 = Sunday .. 7 = Saturday

  // The codes of COleDateTime::Format, in local time.
  CString Format(LPCTSTR format) const;

  bool operator==(const CTime& other) const { return m_time == other.m_time; }
  bool operator!=(const CTime& other) const { return m_time != other.m_time; }
  bool operator<(const CTime& other) const { return m_time < other.m_time; }
  bool operator>(const CTime& other) const { return m_time > other.m_time; }
  bool operator<=(const CTime& other) const { return m_time <= other.m_time; }
  bool operator>=(const CTime& other) const { return m_time >= other.m_time; }

 private:
  std::time_t m_time = 0;
};
