// quoCatalogManager: the installed catalogues (one node file each in <data root>Kataloge/,
// docs/vdi-catalogues.md) and making one available in QuoMat.
#pragma once

#include <memory>
#include <vector>

#include "mfc/cstring.h"
#include "mfc/list.h"

// One installed catalogue as a listing found it.
struct quoCatalogInfo {
  CString Datei;         // the node file, a POSIX path
  CString Typ;           // "VDI_3:WZ_VDI", "VDI_20", ...
  CString Beschreibung;
};

using quoCatalogInfoList = CTypedPtrList<CPtrList, quoCatalogInfo*>;

class quoCatalogManager {
 public:
  static quoCatalogManager* getInstance();

  quoCatalogManager(const quoCatalogManager&) = delete;
  quoCatalogManager& operator=(const quoCatalogManager&) = delete;

  // Fills the list (emptied first) with the catalogues of that type, in file-name order
  // (compared by character code); answers their count. A file the node reader refuses or
  // whose root is not "Katalog" is not listed. The manager owns the records until the next
  // listing. The stand-in knows no filters: the filter list and the second text are taken
  // for the callers' form and must be null.
  int getCatalogList(quoCatalogInfoList& list, const CStringList* filter, const CString& typ,
                     const CString* zusatz);

  // Loads the catalogue into QuoMat (unless it is loaded from that file already) and
  // answers its key, or "" when it cannot be made available: the node reader or QuoMat
  // refuses the file, its type is not typ, its key is empty, or another file's catalogue
  // holds that key. The reason is kept as LastError and written to stderr.
  CString ensureZFDLoaded(const quoCatalogInfo* info, const CString& typ);

  // The reason the last ensureZFDLoaded answered ""; "" after one that succeeded.
  const CString& LastError() const { return m_fehler; }

 private:
  quoCatalogManager() = default;
  ~quoCatalogManager() = default;

  void Melden(const CString& fehler);

  std::vector<std::unique_ptr<quoCatalogInfo>> m_liste;
  CString m_fehler;
};
