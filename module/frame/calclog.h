// The calculation log: one process-wide UTF-16LE text file (no byte-order mark, CR LF)
// that the calculation steps write into, indented by their nesting depth. It is written
// only while open; the driver opens it in the host's internal mode only.
#pragma once

#include <cstddef>

#include "mfc/cstring.h"

// Formatted text is cut to this many characters (the buffer of 2048 holds the zero too).
inline constexpr int kCalcLogMaxZeichen = 2047;

class CProElement;

// Creates the file anew (an existing one is emptied), and its folder when missing; nothing
// while the log is open. A file that cannot be opened leaves the log closed: false, and a
// warning for `melden` in the output pane naming the file and why, once until a log opens.
bool OpenCalcLog(const CString& pfad, CProElement* melden = nullptr);
void CloseCalcLog();
bool IsCalcLogOffen();
void IncLogTiefe();
void DecLogTiefe();
int GetLogTiefe();
// htGetRootPath() + "Kalm\User-Standards\KalmLog.txt".
CString GetCalcLogPfad();

namespace kalm::calclog {
// Writes one formatted entry: a new line at the current indent, every line of the text
// indented alike.
void SchreibeEintrag(const CString& text);
}  // namespace kalm::calclog

// One entry, printf-style. The format must be a literal: a text from outside can never
// become a format.
template <std::size_t N, class... Args>
void WriteCalcLog(const wchar_t (&format)[N], const Args&... args) {
  if (!IsCalcLogOffen()) return;
  CString text;
  text.Format(static_cast<const wchar_t*>(format), args...);
  kalm::calclog::SchreibeEintrag(text);
}
