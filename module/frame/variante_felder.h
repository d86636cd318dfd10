// The defaults of a variant's numeric fields as one table: InitDefaults applies it and the
// tests walk it. Group numbers follow the field groups of CKalmVariante.
#pragma once

#include <span>
#include <variant>

#include "win/types.h"

class CKalmVariante;

using VarianteFeldZeiger = std::variant<int*, double*, BYTE*, bool*>;

struct VarianteFeld {
  int Gruppe;
  const char* Name;
  VarianteFeldZeiger (*Zeiger)(CKalmVariante&);  // the first cell
  int Anzahl;                                    // cells from the first one on
  double Default;
};

std::span<const VarianteFeld> VarianteFelder();

// Cell i of the field as a double.
double LeseVarianteFeld(CKalmVariante& v, const VarianteFeld& feld, int i);
void SchreibeVarianteFeld(CKalmVariante& v, const VarianteFeld& feld, int i, double wert);
