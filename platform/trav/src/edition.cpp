// Edition: the application name and the suite's version, from this one place.
#include "trav/edition.h"

#ifndef KALM_VERSION_TEXT
#error "KALM_VERSION_TEXT comes from the project version (platform/trav/CMakeLists.txt)"
#endif

CString Edition::GetEditionName() { return L"Kalm"; }

CString Edition::GetVersionName() { return CString(KALM_VERSION_TEXT); }
