// The consumption calculation's entry points, empty until the calculation is built.
#include "consumption/verbrauch.h"

void CKalmVerbrauch::LoadKlimafaktoren(const CString&) {}

bool CKalmVerbrauch::CalcVerbrauch(CKalmVariante*) { return false; }
