// Internal: the one way the library's parts report a problem.
#pragma once

#include "mfc/cstring.h"

namespace kalm::trav::detail {

// Sends one message to the reporter and keeps it as this thread's last error.
void Report(const CString& message);

}  // namespace kalm::trav::detail
