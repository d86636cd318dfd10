// The consumption block of kalm calc: a variant's climate data, records and results as
// plain text lines.
#pragma once

#include "mfc/cstring.h"

class CKalmVariante;

// One line per item, each starting with the indent; read after the calculation. Values
// below 0 are "not determined"; an incomplete block says "not complete".
CString FormatVerbrauchErgebnis(CKalmVariante& variante, const CString& einzug);
