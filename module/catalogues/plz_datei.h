// The postcode file: which weather station each postcode belongs to.
#pragma once

#include "consumption/verbrauch.h"

// Appends one record per attribute of the child "DATA" (postcode, then station; an empty
// station is taken from the fixed postcode table). True when the file was read and holds
// "DATA"; otherwise, and for a null list, false with the list unchanged.
bool ReadPlzDatenFile(const CString& path, CPlzListe* liste);
