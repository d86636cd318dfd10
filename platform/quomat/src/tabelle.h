// Internal: the tables, items and order numbers of a loaded catalogue.
#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "mfc/cstring.h"

// One order number: the number and the TGA positions it belongs to, (position, value).
struct MatBestellnummer {
  CString Nummer;
  std::vector<std::pair<int, int>> Stellen;  // sorted by position, positions unique
};

class CMatItem {
 public:
  CString Wert;
  const CMatTable* Tabelle = nullptr;
  std::size_t Index = 0;  // position among the table's items
};

class CMatTable {
 public:
  CString Key;
  bool HatSatz = false;
  std::vector<CString> Felder;
  std::vector<std::pair<CString, CString>> Werte;  // name, text
  std::vector<std::unique_ptr<CMatItem>> Items;
  std::vector<MatBestellnummer> Bestellnummern;
  std::vector<std::unique_ptr<CMatTable>> Kinder;
  CMatTable* Eltern = nullptr;
  std::size_t Index = 0;  // position among the parent's children
};
