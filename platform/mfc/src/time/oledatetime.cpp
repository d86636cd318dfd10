// COleDateTime: OLE dates with a status, on the arithmetic of win/oledate.h.
#include "win/time.h"
#include <cmath>

#include "date_text.h"
#include "mfc/datetime.h"

namespace {

using kalm::win::OleDateFromLinear;
using kalm::win::OleDateToLinear;

// Builds OLE dates from parts, system times, file times, time_t values and text, and formats,
// compares and shifts them. Input given as parts ends in SetDateTime, which stores either a valid
// date or 0.0 with the status invalid. The part getters and both Format overloads read through
// GetParts, which refuses a date that isn't valid. Arithmetic and comparison first convert m_dt to
// its linear form, because raw OLE values before 30.12.1899 do not run in time order.
COleDateTime WithStatus(COleDateTime::DateTimeStatus status) {
  COleDateTime d;
  d.m_status = status;
  return d;
}

// Splits the time in the local zone and rebuilds it as an OLE date, so the result carries local
// clock time and no zone. The constructor can still mark it invalid.
COleDateTime FromLocal(std::time_t time) {
  std::tm tm{};
  if (::localtime_r(&time, &tm) == nullptr) return WithStatus(COleDateTime::invalid);
  return COleDateTime(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec);
}

}  // namespace

// Keeps the given number even when it is out of range; only the status tells. operator+ therefore
// checks the status of its result.
COleDateTime::COleDateTime(DATE date) : m_dt(date), m_status(kalm::win::IsValidOleDate(date) ? valid : invalid) {}

COleDateTime::COleDateTime(int year, int month, int day, int hour, int minute, int second) {
  SetDateTime(year, month, day, hour, minute, second);
}

// The conversion writes straight into m_dt. Only a failure sets the status, so success relies on
// the member's default being valid.
COleDateTime::COleDateTime(const SYSTEMTIME& systemTime) {
  if (SystemTimeToVariantTime(&systemTime, &m_dt) == FALSE) {
    m_dt = 0.0;
    m_status = invalid;
  }
}

COleDateTime::COleDateTime(const FILETIME& fileTime) {
  // 100-ns ticks since 1.1.1601 UTC; the part below a second is dropped, as on Windows.
  constexpr long long kTicksPerSecond = 10000000;
  // Seconds between the two epochs: 134774 days of 86400 seconds.
  constexpr long long kSeconds1601To1970 = 11644473600LL;
  // The ticks are divided while still unsigned, so all 64 bits count, and the epoch offset is
  // subtracted as signed, so times before 1970 come out negative. 116444736000000000 ticks give
  // 11644473600 seconds and thus time_t 0.
  const unsigned long long ticks =
      (static_cast<unsigned long long>(fileTime.dwHighDateTime) << 32) | fileTime.dwLowDateTime;
  *this = FromLocal(static_cast<std::time_t>(static_cast<long long>(ticks / kTicksPerSecond) -
                                             kSeconds1601To1970));
}

COleDateTime::COleDateTime(std::time_t time) { *this = FromLocal(time); }

COleDateTime COleDateTime::GetCurrentTime() { return COleDateTime(kalm::win::ClockNow().tv_sec); }

COleDateTime COleDateTime::GetCurrentTimeUtc() {
  const std::time_t now = kalm::win::ClockNow().tv_sec;
  std::tm tm{};
  if (::gmtime_r(&now, &tm) == nullptr) return WithStatus(invalid);
  return COleDateTime(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec);
}

// Replaces date and time together. On failure the former value is lost: m_dt becomes 0.0 and the
// returned status is invalid.
int COleDateTime::SetDateTime(int year, int month, int day, int hour, int minute, int second) {
  if (kalm::win::OleDateFromParts(year, month, day, hour, minute, second, &m_dt)) {
    m_status = valid;
  } else {
    m_dt = 0.0;
    m_status = invalid;
  }
  return m_status;
}

int COleDateTime::SetDate(int year, int month, int day) { return SetDateTime(year, month, day, 0, 0, 0); }

// 30.12.1899 is day zero of OLE dates, so m_dt holds just the fraction of a day: 6:00:00 gives
// 0.25. A date set before is dropped.
int COleDateTime::SetTime(int hour, int minute, int second) {
  return SetDateTime(1899, 12, 30, hour, minute, second);
}

// The status is tested first, so m_dt of a null or invalid date is never split.
bool COleDateTime::GetParts(kalm::win::OleDateParts& parts) const {
  return m_status == valid && kalm::win::OleDateToParts(m_dt, &parts);
}

int COleDateTime::GetYear() const {
  kalm::win::OleDateParts p;
  return GetParts(p) ? p.year : -1;
}
int COleDateTime::GetMonth() const {
  kalm::win::OleDateParts p;
  return GetParts(p) ? p.month : -1;
}
int COleDateTime::GetDay() const {
  kalm::win::OleDateParts p;
  return GetParts(p) ? p.day : -1;
}
int COleDateTime::GetHour() const {
  kalm::win::OleDateParts p;
  return GetParts(p) ? p.hour : -1;
}
int COleDateTime::GetMinute() const {
  kalm::win::OleDateParts p;
  return GetParts(p) ? p.minute : -1;
}
int COleDateTime::GetSecond() const {
  kalm::win::OleDateParts p;
  return GetParts(p) ? p.second : -1;
}
// The parts count from 0 for Sunday; callers get 1 for Sunday up to 7 for Saturday, or -1 without
// a valid date.
int COleDateTime::GetDayOfWeek() const {
  kalm::win::OleDateParts p;
  return GetParts(p) ? p.dayOfWeek + 1 : -1;
}
int COleDateTime::GetDayOfYear() const {
  kalm::win::OleDateParts p;
  return GetParts(p) ? p.dayOfYear : -1;
}

bool COleDateTime::GetAsSystemTime(SYSTEMTIME& systemTime) const {
  return m_status == valid && VariantTimeToSystemTime(m_dt, &systemTime) != FALSE;
}

// A null format is refused even if the date is invalid; an invalid or null date gives an empty
// string.
CString COleDateTime::Format(LPCTSTR format) const {
  if (format == nullptr) kalm::mfc::ThrowInvalidArg();
  kalm::win::OleDateParts p;
  if (!GetParts(p)) return CString();
  return CString(std::wstring_view(kalm::mfc::detail::FormatDateParts(format, p)));
}

CString COleDateTime::Format() const {
  kalm::win::OleDateParts p;
  if (!GetParts(p)) return CString();
  return CString(std::wstring_view(kalm::mfc::detail::FormatDateShort(p)));
}

bool COleDateTime::ParseDateTime(LPCTSTR text, DWORD flags) {
  kalm::mfc::detail::ParsedDate d;
  // Two stages: ParseDateText checks the form, SetDateTime the values. "31.2.2024" passes the
  // first, and whether it is a date is left to the second.
  if (text != nullptr && kalm::mfc::detail::ParseDateText(text, d) &&
      SetDateTime(d.year, d.month, d.day, d.hour, d.minute, d.second) == valid) {
    return true;
  }
  m_dt = 0.0;
  m_status = invalid;
  return false;
}

// Null takes precedence over invalid in the result, as in the span operators.
COleDateTime COleDateTime::operator+(const COleDateTimeSpan& span) const {
  if (m_status == null || span.m_status == COleDateTimeSpan::null) return WithStatus(null);
  if (m_status != valid || span.m_status != COleDateTimeSpan::valid) return WithStatus(invalid);
  // The sum is made on the linear scale. On the raw one -1.25 is 29.12.1899 06:00 and -1.75 is
  // 18:00 of the same day, so adding a positive number would move the clock backwards.
  const COleDateTime result(OleDateFromLinear(OleDateToLinear(m_dt) + span.m_span));
  return result.m_status == valid ? result : WithStatus(invalid);
}

COleDateTime COleDateTime::operator-(const COleDateTimeSpan& span) const { return *this + (-span); }

COleDateTimeSpan COleDateTime::operator-(const COleDateTime& other) const {
  COleDateTimeSpan span;
  if (m_status == null || other.m_status == null) {
    span.m_status = COleDateTimeSpan::null;
  } else if (m_status != valid || other.m_status != valid) {
    span.m_status = COleDateTimeSpan::invalid;
  } else {
    span.m_span = OleDateToLinear(m_dt) - OleDateToLinear(other.m_dt);
  }
  return span;
}

// Dates less than half a second apart are equal, which absorbs rounding in the fraction. Two null
// dates are equal; an invalid date equals nothing, itself included.
bool COleDateTime::operator==(const COleDateTime& other) const {
  if (m_status == valid && other.m_status == valid) {
    return std::fabs(OleDateToLinear(m_dt) - OleDateToLinear(other.m_dt)) < kalm::win::kOleHalfSecond;
  }
  return m_status == null && other.m_status == null;
}

// The counterpart of the tolerance in operator==: for two valid dates, a < b and a == b can't both
// hold.
bool COleDateTime::operator<(const COleDateTime& other) const {
  return m_status == valid && other.m_status == valid &&
         OleDateToLinear(other.m_dt) - OleDateToLinear(m_dt) >= kalm::win::kOleHalfSecond;
}

// True for "less" and "equal within the tolerance" alike. Two null dates are == but not <=, since
// both sides must be valid here.
bool COleDateTime::operator<=(const COleDateTime& other) const {
  return m_status == valid && other.m_status == valid &&
         OleDateToLinear(m_dt) - OleDateToLinear(other.m_dt) < kalm::win::kOleHalfSecond;
}
