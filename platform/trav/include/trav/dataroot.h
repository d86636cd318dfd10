// The data root: the folder the suite's run-time files live under.
#pragma once

#include <string>

namespace kalm::trav {

// KALM_ROOT when set (a separator added when missing); else <prefix>/share/kalm/ for a
// program installed as <prefix>/bin/kalm. Always a POSIX path ending with '/'.
std::string DataRoot();

}  // namespace kalm::trav
