// Readable test failure output for CString and CStringA.
#pragma once

#include <ostream>

#include "mfc/cstring.h"

inline void PrintTo(const CString& s, std::ostream* os) { *os << "L\"" << s.ToUtf8() << "\""; }
inline void PrintTo(const CStringA& s, std::ostream* os) { *os << "\"" << s.GetString() << "\""; }
