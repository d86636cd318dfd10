// COleDateTimeSpan: a length of time in days with a status.
#include <cmath>
#include <cstdlib>

#include "mfc/datetime.h"

namespace {

// From 1.1.100 00:00 to 1.1.10000 00:00: no two OLE dates lie further apart.
constexpr double kMaxSpanDays = 3615900.0;

// Refuses infinities and NaN as well as lengths beyond the limit on either side of zero. The
// constructor and SetDateTimeSpan call it, so the sums, products and quotients built through the
// constructor are checked too.
COleDateTimeSpan::DateTimeSpanStatus StatusOf(double days) {
  return std::isfinite(days) && std::fabs(days) <= kMaxSpanDays ? COleDateTimeSpan::valid
                                                                 : COleDateTimeSpan::invalid;
}

COleDateTimeSpan WithStatus(COleDateTimeSpan::DateTimeSpanStatus status) {
  COleDateTimeSpan s;
  s.m_status = status;
  return s;
}

// The status of a result of two operands: null wins, then invalid.
bool Combine(const COleDateTimeSpan& a, const COleDateTimeSpan& b, COleDateTimeSpan& out) {
  if (a.m_status == COleDateTimeSpan::null || b.m_status == COleDateTimeSpan::null) {
    out = WithStatus(COleDateTimeSpan::null);
    return false;
  }
  if (a.m_status != COleDateTimeSpan::valid || b.m_status != COleDateTimeSpan::valid) {
    out = WithStatus(COleDateTimeSpan::invalid);
    return false;
  }
  return true;
}

// Drops the sign, because the remainders of a negative span are negative too; Format shows the
// sign at %D alone. -5 gives "05".
void AppendTwoDigits(std::wstring& out, long long value) {
  value = std::llabs(value);
  if (value < 10) out.push_back(L'0');
  out += std::to_wstring(value);
}

}  // namespace

COleDateTimeSpan::COleDateTimeSpan(double days) : m_span(days), m_status(StatusOf(days)) {}

COleDateTimeSpan::COleDateTimeSpan(LONG days, int hours, int minutes, int seconds) {
  SetDateTimeSpan(days, hours, minutes, seconds);
}

void COleDateTimeSpan::SetDateTimeSpan(LONG days, int hours, int minutes, int seconds) {
  // The factors are doubles, so large hour counts don't overflow an int. Parts may exceed their
  // usual range or be negative: 0 days and 36 hours give 1.5 days.
  m_span = days + (hours * 3600.0 + minutes * 60.0 + seconds) / kalm::win::kSecondsPerDay;
  m_status = StatusOf(m_span);
}

namespace {
// Rounds to whole seconds before anything is split. One hour is 1/24 of a day, which a double
// can't hold exactly; cutting 3599.9999 would show 59 minutes and 59 seconds. A span that isn't
// valid counts as 0.
long long RoundedSeconds(const COleDateTimeSpan& s) {
  return s.m_status == COleDateTimeSpan::valid ? std::llround(s.m_span * kalm::win::kSecondsPerDay) : 0;
}
}  // namespace

// Division cuts toward zero and remainders keep the sign, so the parts of a negative span are all
// zero or negative: -1.5 days is -129600 seconds, giving -1 day and -36 % 24 = -12 hours.
LONG COleDateTimeSpan::GetDays() const { return static_cast<LONG>(RoundedSeconds(*this) / 86400); }
LONG COleDateTimeSpan::GetHours() const { return static_cast<LONG>(RoundedSeconds(*this) / 3600 % 24); }
LONG COleDateTimeSpan::GetMinutes() const { return static_cast<LONG>(RoundedSeconds(*this) / 60 % 60); }
LONG COleDateTimeSpan::GetSeconds() const { return static_cast<LONG>(RoundedSeconds(*this) % 60); }

double COleDateTimeSpan::GetTotalHours() const { return static_cast<double>(RoundedSeconds(*this)) / 3600.0; }
double COleDateTimeSpan::GetTotalMinutes() const { return static_cast<double>(RoundedSeconds(*this)) / 60.0; }
double COleDateTimeSpan::GetTotalSeconds() const { return static_cast<double>(RoundedSeconds(*this)); }

// Combine settles null and invalid operands; otherwise the constructor checks the range of the
// sum, so two valid spans can give an invalid one.
COleDateTimeSpan COleDateTimeSpan::operator+(const COleDateTimeSpan& other) const {
  COleDateTimeSpan result;
  return Combine(*this, other, result) ? COleDateTimeSpan(m_span + other.m_span) : result;
}

COleDateTimeSpan COleDateTimeSpan::operator-(const COleDateTimeSpan& other) const {
  COleDateTimeSpan result;
  return Combine(*this, other, result) ? COleDateTimeSpan(m_span - other.m_span) : result;
}

COleDateTimeSpan COleDateTimeSpan::operator*(double factor) const {
  return m_status == valid ? COleDateTimeSpan(m_span * factor) : WithStatus(m_status);
}

// Dividing by zero gives an infinity or NaN, which the constructor marks invalid.
COleDateTimeSpan COleDateTimeSpan::operator/(double divisor) const {
  return m_status == valid ? COleDateTimeSpan(m_span / divisor) : WithStatus(m_status);
}

// The status can be kept as it is, since the allowed range is the same on both sides of zero.
COleDateTimeSpan COleDateTimeSpan::operator-() const {
  COleDateTimeSpan result = *this;
  result.m_span = -m_span;
  return result;
}

// The tolerance makes equality non-transitive: spans of 0, 0.4 and 0.8 seconds are equal pairwise
// in sequence, yet the first is less than the last.
bool COleDateTimeSpan::operator==(const COleDateTimeSpan& other) const {
  if (m_status == valid && other.m_status == valid) {
    return std::fabs(m_span - other.m_span) < kalm::win::kOleHalfSecond;
  }
  return m_status == null && other.m_status == null;
}

bool COleDateTimeSpan::operator<(const COleDateTimeSpan& other) const {
  return m_status == valid && other.m_status == valid && other.m_span - m_span >= kalm::win::kOleHalfSecond;
}

// Null spans are equal by operator== but not <=, because both sides must be valid.
bool COleDateTimeSpan::operator<=(const COleDateTimeSpan& other) const {
  return m_status == valid && other.m_status == valid && m_span - other.m_span < kalm::win::kOleHalfSecond;
}

CString COleDateTimeSpan::Format(LPCTSTR format) const {
  if (format == nullptr) kalm::mfc::ThrowInvalidArg();
  if (m_status != valid) return CString();
  const long long total = RoundedSeconds(*this);
  std::wstring out;
  for (const wchar_t* p = format; *p != L'\0'; ++p) {
    // A final '%' is copied as text. Stepping over it would put p on the terminator, and the loop
    // would then run past the end.
    if (*p != L'%' || p[1] == L'\0') {
      out.push_back(*p);
      continue;
    }
    switch (*++p) {
      case L'D':
        // "-0" keeps the sign of a span shorter than a day.
        if (total < 0 && total > -86400) out.push_back(L'-');
        // The sign appears here only: -90000 seconds with "%D %H:%M" gives "-1 01:00".
        out += std::to_wstring(total / 86400);
        break;
      case L'H': AppendTwoDigits(out, total / 3600 % 24); break;
      case L'M': AppendTwoDigits(out, total / 60 % 60); break;
      case L'S': AppendTwoDigits(out, total % 60); break;
      case L'%': out.push_back(L'%'); break;
      default:
        out.push_back(L'%');
        out.push_back(*p);
        break;
    }
  }
  return CString(std::wstring_view(out));
}
