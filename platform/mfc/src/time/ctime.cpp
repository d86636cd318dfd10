// CTime: seconds since 1.1.1970 UTC, parts and text in local time.
#include "win/time.h"
#include "date_text.h"
#include "mfc/datetime.h"
#include "mfc/exception.h"

namespace {

// Converts between local calendar parts and a count of seconds since 1970. The constructor
// range-checks the parts and lets mktime apply the local zone, while the getters and Format split
// m_time again through LocalParts on every call, so nothing is cached. When localtime_r can't
// split the value, the getters return -1 and Format returns an empty string.
bool LocalParts(std::time_t time, kalm::win::OleDateParts& p) {
  std::tm tm{};
  if (::localtime_r(&time, &tm) == nullptr) return false;
  p.year = tm.tm_year + 1900;
  p.month = tm.tm_mon + 1;
  p.day = tm.tm_mday;
  p.hour = tm.tm_hour;
  p.minute = tm.tm_min;
  p.second = tm.tm_sec;
  p.dayOfWeek = tm.tm_wday;
  p.dayOfYear = tm.tm_yday + 1;
  return true;
}

}  // namespace

CTime::CTime(int year, int month, int day, int hour, int minute, int second, int nDST) {
  // Checked up front because mktime normalises instead of failing: 31 April would silently become
  // 1 May.
  if (year < 1900 || year > 3000 || month < 1 || month > 12 || day < 1 ||
      day > kalm::win::DaysInMonth(year, month) || hour < 0 || hour > 23 || minute < 0 ||
      minute > 59 || second < 0 || second > 59) {
    AfxThrowInvalidArgException();
  }
  std::tm tm{};
  tm.tm_year = year - 1900;
  tm.tm_mon = month - 1;
  tm.tm_mday = day;
  tm.tm_hour = hour;
  tm.tm_min = minute;
  tm.tm_sec = second;
  // A negative nDST lets mktime decide whether summer time applies; otherwise the caller's choice
  // is passed on as 0 or 1.
  tm.tm_isdst = nDST < 0 ? -1 : (nDST > 0 ? 1 : 0);
  m_time = std::mktime(&tm);
}

CTime CTime::GetCurrentTime() { return CTime(kalm::win::ClockNow().tv_sec); }

int CTime::GetYear() const {
  kalm::win::OleDateParts p;
  return LocalParts(m_time, p) ? p.year : -1;
}
int CTime::GetMonth() const {
  kalm::win::OleDateParts p;
  return LocalParts(m_time, p) ? p.month : -1;
}
int CTime::GetDay() const {
  kalm::win::OleDateParts p;
  return LocalParts(m_time, p) ? p.day : -1;
}
int CTime::GetHour() const {
  kalm::win::OleDateParts p;
  return LocalParts(m_time, p) ? p.hour : -1;
}
int CTime::GetMinute() const {
  kalm::win::OleDateParts p;
  return LocalParts(m_time, p) ? p.minute : -1;
}
int CTime::GetSecond() const {
  kalm::win::OleDateParts p;
  return LocalParts(m_time, p) ? p.second : -1;
}
// tm_wday counts from 0 for Sunday, so the result runs from 1 (Sunday) to 7 (Saturday).
int CTime::GetDayOfWeek() const {
  kalm::win::OleDateParts p;
  return LocalParts(m_time, p) ? p.dayOfWeek + 1 : -1;
}

CString CTime::Format(LPCTSTR format) const {
  if (format == nullptr) kalm::mfc::ThrowInvalidArg();
  kalm::win::OleDateParts p;
  if (!LocalParts(m_time, p)) return CString();
  return CString(std::wstring_view(kalm::mfc::detail::FormatDateParts(format, p)));
}
