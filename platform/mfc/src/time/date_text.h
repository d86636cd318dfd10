// Text forms of dates shared by COleDateTime and CTime: the strftime-like formatter and
// the parser of the accepted input forms. Private to the time sources.
#pragma once

#include <string>
#include <string_view>

#include "win/oledate.h"

namespace kalm::mfc::detail {

// %d %m %Y %y %H %M %S %j %w %a %A %b %B %p %% with C-locale names; any other
// conversion is copied as written.
std::wstring FormatDateParts(std::wstring_view format, const kalm::win::OleDateParts& parts);

// The German short form "dd.mm.yyyy hh:mm:ss", or "dd.mm.yyyy" alone at 00:00:00.
std::wstring FormatDateShort(const kalm::win::OleDateParts& parts);

struct ParsedDate {
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
};

// Reads "d.m.yyyy" / "dd.mm.yyyy" with an optional " h:mm[:ss]", or ISO
// "yyyy-mm-dd" with an optional "Thh:mm[:ss]" (a space in place of the T is taken too).
// Blanks around the text are ignored. Only the form is checked here, not the calendar.
bool ParseDateText(std::wstring_view text, ParsedDate& out);

}  // namespace kalm::mfc::detail
