// The leading whole number of a text, as the C library's atoi reads it: postcodes and
// year texts of the exchange.
#pragma once

#include "mfc/cstring.h"

// Leading white space skipped, an optional sign, then the digits up to the first other
// character; 0 when the text begins with no number. Beyond the range of int: its limit.
int GetFuehrendeZahl(const CString& text);
