// Edition: the names the suite shows for itself, kept in one place.
#pragma once

#include "mfc/cstring.h"

class Edition {
 public:
  // The application name ("Kalm"); also the settings key below the company key.
  static CString GetEditionName();
  // The suite's version ("0.1.0"), the project's version.
  static CString GetVersionName();
};
