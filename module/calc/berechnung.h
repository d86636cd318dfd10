// The calculation driver's free parts: CO2 of a variant and the recalculation of every
// variant of a certificate project. CKalmVariante::Calculate and CalcEp are in berechnung.cpp.
#pragma once

class CKalmProjektItem;
class CKalmVariante;

// CO2 emission [kg/(m²a)]: the lines' results plus the cooling surcharge in electricity.
double CalcCO2(CKalmVariante& v);

// Calculate(full) on every variant of the project (the current certificate project when
// null), in order; the last variant's result, true without variants.
bool CalculateAlleVarianten(CKalmProjektItem* projekt, bool full);
