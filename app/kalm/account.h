// kalm account and kalm quota: the registry account stored for the user, and the remaining
// quota asked of the registry's service with it.
#pragma once

#include <string>

#include "mfc/cstring.h"

namespace kalm::app {

// Without set or clear: shows the login and whether a digest is stored. set: stores login
// and the password read as one line from stdin (no echo on a terminal). 0 done, 2 a failure.
int Account(const CString& modulePath, bool set, const std::string& login, bool clear);
// 0 the quota was answered (message on stdout), 1 the call failed, 2 no account or module.
int Quota(const CString& modulePath);

}  // namespace kalm::app
