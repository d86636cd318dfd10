// Texts between the window model and Qt, unchanged both ways.
#pragma once

#include <QString>

#include "mfc/cstring.h"

namespace kalm::qtview {

inline QString Q(const CString& s) { return QString::fromWCharArray(s.GetString(), s.GetLength()); }
inline CString C(const QString& s) { return CString(s.toStdWString().c_str()); }

}  // namespace kalm::qtview
