// CMatManager: the loaded catalogues as trees of tables, and the access the module reads
// them by (tables, records and their fields, named values, items, handles).
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "mfc/cstring.h"

class CProNodeBase;

// A table of a loaded catalogue: a key, an optional record of fields and child tables.
// Pointers stay valid while their catalogue is loaded.
class CMatTable;
// One item of a table (an entry of "TGA-Nummer"); valid as long as its table.
class CMatItem;

// A handle names a text (a key, an item's value); 0 names nothing.
using MATHDL = long;

class CMatManager {
 public:
  static CMatManager* getInstance();

  CMatManager(const CMatManager&) = delete;
  CMatManager& operator=(const CMatManager&) = delete;

  // Loading, as the catalogue manager does it: builds the tables of a catalogue from the
  // "Tabelle" children of root (docs/vdi-catalogues.md) under key. A catalogue it refuses
  // (a table key empty or holding ".", an attribute or node it does not know, a value of
  // the wrong form) loads nothing; false with a message naming source and table.
  bool LoadKatalog(const CString& key, const CProNodeBase& root, const CString& source, CString& fehler);
  bool IsKatalogLoaded(const CString& key) const;
  // The file a loaded catalogue came from; "" when none is loaded under key.
  CString GetKatalogSource(const CString& key) const;
  // Unloads the catalogue (its table pointers die with it); the current one is unset
  // when it was this one.
  void CloseKatalog(const CString& key);
  void CloseAll();

  // Makes the catalogue of that key the current one; 0 when it is loaded, else the current
  // catalogue is unset and -1 answered.
  int FindKatalog(const CString& key);

  // The table name below parent (none: the current catalogue's top level). A name holding
  // "." is a path resolved level by level by exact key ("100-1.110-2.700-3"); the first
  // table of a key wins. 0 when found; else the pointer is set to null and 1 answered.
  int FindTable(CMatTable** table, CMatTable* parent, const CString& name);
  // The child tables of parent in order (none: the top level); null at the end.
  CMatTable* GetHeadTab(CMatTable* parent);
  CMatTable* GetNextTab(CMatTable* table);

  // The handle of a text, the same for equal texts; HdlToKey answers the text again
  // ("" for 0 or an unknown handle). HdlToKey of a table is its key.
  MATHDL KeyToHdl(const CString& text);
  CString HdlToKey(MATHDL hdl) const;
  CString HdlToKey(const CMatTable* table) const;

  // The value named by hdl among the table's named values; 0 when found, else 1 and the
  // text emptied.
  int GetStringValue(CString& text, CMatTable* table, MATHDL hdl, int reserved1, int reserved2);

  // The handle of the table's record, for GetSubString.
  MATHDL TableHdl(CMatTable* table);
  // Field n (from 0) of the record named by hdl (the table's own, from TableHdl): 0 and the
  // field's text; 1 and "" when the table has no record, hdl is not its record or the field
  // lies beyond it. An empty field answers 0 and "". The fields are the record's stored
  // sub-strings; the separator is taken for the callers' form and must be ";".
  int GetSubString(CString& text, CMatTable* table, MATHDL hdl, int reserved, int field, const wchar_t* separator);

  // The table's items in order; null at the end.
  CMatItem* GetFirstItem(CMatTable* table);
  CMatItem* GetNextItem(CMatTable* table, CMatItem* item);
  // The handle of the item's value; 0 when the item is not the table's (handle set to 0).
  int GetHdlValue(MATHDL* hdl, CMatTable* table, CMatItem* item, int reserved1, int reserved2);

 private:
  CMatManager();
  ~CMatManager();

  struct Katalog;
  std::map<CString, std::unique_ptr<Katalog>> m_kataloge;
  Katalog* m_aktuell = nullptr;
  std::vector<CString> m_texte;  // handle h names m_texte[h - 1]
  std::map<CString, MATHDL> m_handles;
};
