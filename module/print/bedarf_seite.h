// What the demand page hands its scale, open for the tests: the building's two values and
// the comparison list of the variant's label mode.
#pragma once

#include "afxtempl.h"
#include "print/energie_daten.h"

class CKalmVariante;

// Final and primary energy per m² of A_N in single precision; -1 each unless both steps of
// the last calculation succeeded and A_N is above 0.
EnergieDaten GetBedarfSkalaWerte(const CKalmVariante& v, float an);
// Label mode 0 none, 1 the other variants and recommendations, 2 the KfW levels of the
// reference twin's q_p (-1 without a twin).
void GetBedarfVergleich(CKalmVariante& v, CArray<EnergieDaten>& liste);
