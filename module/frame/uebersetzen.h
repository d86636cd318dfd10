// The module's texts: German sources passed through the module's translation module.
#pragma once

#include "mfc/cstring.h"

// The translation of a German source text (UTF-8); the source itself while the module
// has no translation module yet.
CString KalmText(const char* deutsch);
