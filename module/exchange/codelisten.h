// The code lists of the control-data header that need no variant: the age classes of the
// two schemas.
#pragma once

#include "mfc/cstring.h"

// Age class of a year in the GEG 2020 schema ("bis 1918" .. "ab 2017"); 0 and below, as
// an unreadable year text gives, the newest class.
CString GetAltersklasse(int jahr);
// The same in the schema of 2016-06-30 for the editions 2009 and 2014 ("ab 2016").
CString GetAltersklasseAlt(int jahr);
