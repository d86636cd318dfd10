// The strftime-like date formatter and the date parser behind COleDateTime and CTime.
#include "date_text.h"

#include <array>

namespace kalm::mfc::detail {
namespace {

// Turns date parts into text by walking a format string, and reads the accepted date forms back
// into parts. The name tables start at Sunday and January and are indexed from the parts by
// FormatDateParts. In the other direction ParseDateText moves one position through the text with
// small readers that report failure by returning false, and it accepts the text only if the whole
// of it was used.
constexpr std::array<const wchar_t*, 7> kDayShort = {L"Sun", L"Mon", L"Tue", L"Wed",
                                                     L"Thu", L"Fri", L"Sat"};
constexpr std::array<const wchar_t*, 7> kDayLong = {L"Sunday",   L"Monday", L"Tuesday",
                                                    L"Wednesday", L"Thursday", L"Friday",
                                                    L"Saturday"};
constexpr std::array<const wchar_t*, 12> kMonthShort = {L"Jan", L"Feb", L"Mar", L"Apr",
                                                        L"May", L"Jun", L"Jul", L"Aug",
                                                        L"Sep", L"Oct", L"Nov", L"Dec"};
constexpr std::array<const wchar_t*, 12> kMonthLong = {
    L"January", L"February", L"March",     L"April",   L"May",      L"June",
    L"July",    L"August",   L"September", L"October", L"November", L"December"};

// The width counts digits only and the sign goes in front: -5 with width 2 gives "-05". Longer
// numbers are never cut.
void AppendNumber(std::wstring& out, int value, int width) {
  std::wstring digits = std::to_wstring(value < 0 ? -value : value);
  if (value < 0) out.push_back(L'-');
  if (static_cast<int>(digits.size()) < width) out.append(width - digits.size(), L'0');
  out += digits;
}

// Reads between minDigits and maxDigits decimal digits at text[pos].
bool ReadNumber(std::wstring_view text, std::size_t& pos, int minDigits, int maxDigits, int& value) {
  int count = 0;
  value = 0;
  while (pos < text.size() && count < maxDigits && text[pos] >= L'0' && text[pos] <= L'9') {
    // Cannot overflow, since the callers here ask for at most four digits.
    value = value * 10 + (text[pos] - L'0');
    ++pos;
    ++count;
  }
  // A further digit means the field is too long ("123.4.2024").
  if (pos < text.size() && text[pos] >= L'0' && text[pos] <= L'9') return false;
  return count >= minDigits;
}

// Moves pos only on a match, so after a failure it still points at the unexpected character or the
// end.
bool Expect(std::wstring_view text, std::size_t& pos, wchar_t c) {
  if (pos >= text.size() || text[pos] != c) return false;
  ++pos;
  return true;
}

// ":mm[:ss]" after the hour.
bool ReadMinutesSeconds(std::wstring_view text, std::size_t& pos, ParsedDate& d) {
  // Minutes are required once an hour was read, and take exactly two digits. Without ":ss"
  // d.second keeps the 0 that ParseDateText set.
  if (!Expect(text, pos, L':') || !ReadNumber(text, pos, 2, 2, d.minute)) return false;
  if (pos < text.size() && text[pos] == L':') {
    ++pos;
    if (!ReadNumber(text, pos, 2, 2, d.second)) return false;
  }
  return true;
}

bool IsBlank(wchar_t c) { return c == L' ' || c == L'\t'; }

}  // namespace

std::wstring FormatDateParts(std::wstring_view format, const kalm::win::OleDateParts& p) {
  std::wstring out;
  out.reserve(format.size() + 16);
  for (std::size_t i = 0; i < format.size(); ++i) {
    // A lone '%' at the very end has no code after it and is copied as text; this test also keeps
    // format[++i] below in range.
    if (format[i] != L'%' || i + 1 == format.size()) {
      out.push_back(format[i]);
      continue;
    }
    const wchar_t code = format[++i];
    switch (code) {
      case L'd': AppendNumber(out, p.day, 2); break;
      case L'm': AppendNumber(out, p.month, 2); break;
      // Width 1 means no padding: year 2024 gives "2024" and year 800 gives "800".
      case L'Y': AppendNumber(out, p.year, 1); break;
      case L'y': AppendNumber(out, p.year % 100, 2); break;
      case L'H': AppendNumber(out, p.hour, 2); break;
      case L'M': AppendNumber(out, p.minute, 2); break;
      case L'S': AppendNumber(out, p.second, 2); break;
      case L'j': AppendNumber(out, p.dayOfYear, 3); break;
      case L'w': AppendNumber(out, p.dayOfWeek, 1); break;
      case L'a': out += kDayShort[p.dayOfWeek % 7]; break;
      case L'A': out += kDayLong[p.dayOfWeek % 7]; break;
      // Maps months 1 to 12 onto table places 0 to 11: January gives 12 % 12 = 0, December 23 % 12
      // = 11.
      case L'b': out += kMonthShort[(p.month + 11) % 12]; break;
      case L'B': out += kMonthLong[(p.month + 11) % 12]; break;
      case L'p': out += p.hour < 12 ? L"AM" : L"PM"; break;
      case L'%': out.push_back(L'%'); break;
      default:
        out.push_back(L'%');
        out.push_back(code);
        break;
    }
  }
  return out;
}

// The time is left out only if hour, minute and second are all zero, so 00:00:01 is still written
// in full.
std::wstring FormatDateShort(const kalm::win::OleDateParts& p) {
  const bool midnight = p.hour == 0 && p.minute == 0 && p.second == 0;
  return FormatDateParts(midnight ? L"%d.%m.%Y" : L"%d.%m.%Y %H:%M:%S", p);
}

bool ParseDateText(std::wstring_view text, ParsedDate& d) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  // Clears results of an earlier call, so fields absent from the text read as 0. After a failure d
  // may be partly filled.
  d = ParsedDate{};
  std::size_t pos = 0;
  int first = 0;
  // The first number may be an ISO year or a German day, so up to four digits are taken and the
  // form is decided afterwards from the digit count.
  if (!ReadNumber(text, pos, 1, 4, first)) return false;

  if (pos == 4 && pos < text.size() && text[pos] == L'-') {
    // ISO: yyyy-mm-dd[Thh:mm[:ss]]
    d.year = first;
    ++pos;
    if (!ReadNumber(text, pos, 2, 2, d.month) || !Expect(text, pos, L'-') ||
        !ReadNumber(text, pos, 2, 2, d.day)) {
      return false;
    }
    // A date alone is complete. After a separator the time must follow, so "2024-03-05T" is
    // refused.
    if (pos == text.size()) return true;
    if (text[pos] != L'T' && text[pos] != L' ') return false;
    ++pos;
    if (!ReadNumber(text, pos, 2, 2, d.hour) || !ReadMinutesSeconds(text, pos, d)) return false;
    return pos == text.size();
  }

  // German: d.m.yyyy [h:mm[:ss]]
  if (pos > 2) return false;
  // At most two digits get here, so "2024.3.5" has already been refused.
  d.day = first;
  if (!Expect(text, pos, L'.') || !ReadNumber(text, pos, 1, 2, d.month) ||
      !Expect(text, pos, L'.') || !ReadNumber(text, pos, 4, 4, d.year)) {
    return false;
  }
  if (pos == text.size()) return true;
  // At least one blank must part date and time; more are skipped.
  if (!IsBlank(text[pos])) return false;
  while (pos < text.size() && IsBlank(text[pos])) ++pos;
  if (!ReadNumber(text, pos, 1, 2, d.hour) || !ReadMinutesSeconds(text, pos, d)) return false;
  // Anything left over makes the text invalid, as in "5.3.2024 7:30 x".
  return pos == text.size();
}

}  // namespace kalm::mfc::detail
