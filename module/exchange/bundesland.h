// The federal states of the exchange: their codes, their names as the registry's schemas
// write them (never translated), and the state a postcode lies in.
#pragma once

#include "mfc/cstring.h"

// -1 no valid choice; 0 to 15 the states in their fixed, not alphabetical, order.
inline constexpr int kBundeslandUngueltig = -1;
inline constexpr int kBundeslaender = 16;

// The name of a code -1 to 15 ("Ungültige Auswahl" for -1); empty for any other code.
CString GetBundeslandName(int code);

// The state of a postcode value (the leading number of the postcode text); -1 for a value
// the table assigns none, and for any value outside 0 to 99999.
int GetBundeslandAusPlz(int plz);
