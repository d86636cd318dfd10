// The efficiency classes "A+" to "H" of a certificate by final energy, shared by the scale
// drawing, the printed pages and the control data.
#pragma once

#include "afxtempl.h"
#include "mfc/cstring.h"

class CKalmVariante;

// One efficiency class: the values below its upper limit [kWh/(m²a)], exclusive.
struct Kategorie {
  Kategorie() = default;
  Kategorie(float grenze, const CString& bezeichnung) : Grenze(grenze), Bezeichnung(bezeichnung) {}

  float Grenze = 0.0f;  // [kWh/(m²a)]
  CString Bezeichnung;  // "A+" .. "H"
};

using CKategorieArray = CArray<Kategorie, const Kategorie&>;

// Appends the nine classes, "A+" 30 to "H" 10000, in ascending order.
void AppendEnergieeffizienzklassen(CKategorieArray& tabelle);

// The process-wide class table: built on first use, filled only while it is empty.
CKategorieArray& GetEnergieeffizienzklassen();

// The label of the first class whose limit, widened to double, lies above wert; "H" for
// a negative value and for 10000 or more.
CString GetEnergieeffizienzklasse(double wert);

// The class of a variant: demand certificates by (Q(E) + Q(HE)) / A_N once heat balance and
// installation were calculated and A_N > 0, consumption certificates by their final
// energy for heat; "H" while neither can be given.
CString GetEnergieeffizienzklasse(CKalmVariante& variante);
