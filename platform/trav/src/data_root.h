// Internal: the data root the library's files live under.
#pragma once

#include <string>

namespace kalm::trav::detail {

// KALM_ROOT when set (a separator added when missing), else the program's folder; always
// a POSIX path ending with '/'.
std::string DataRoot();

}  // namespace kalm::trav::detail
