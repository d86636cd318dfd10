// DDX_BFText: the suite's exchange of a double as a short text. Loads show one decimal
// ("%.1f": "12.3", "30.0"); saves read the number rule of DDX_Text ("12,5" and "12.5").
// A text the user left as it was loaded gives back the loaded double exactly, so tabbing
// through a field never rounds a computed value into the user's own.
#pragma once

#include "mfc/ddx.h"

void DDX_BFText(CDataExchange* pDX, int nIDC, double& value);

namespace kalm::trav {
// The load text of DDX_BFText.
CString FormatBFText(double value);
}  // namespace kalm::trav
