// CKalmEpDiagrammFilter: one filter of the installation-diagram choice, as the filter file
// defines it.
#pragma once

#include "mfc/cstring.h"

struct CKalmEpDiagrammFilter {
  int Typ = 0;           // which of the choice page's six filter boxes offers it (0..5)
  int Flag = 0;          // a diagram passes when its filter flags share a bit with this
  CString Beschreibung;  // the text of the filter box; lines joined with "\n"
};
