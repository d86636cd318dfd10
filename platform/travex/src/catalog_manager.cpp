// quoCatalogManager: listing the catalogue files and loading them into QuoMat.
#include "travex/catalog_manager.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>

#include "quomat/matmanager.h"
#include "trav/dataroot.h"
#include "trav/node.h"
#include "trav/nodefile.h"

namespace {

// The first value of the root's attribute of that name; "" when there is none.
CString Angabe(const CProNodeBase& wurzel, const wchar_t* name) {
  const CProNodeAttribut* attr = wurzel.findAttr(name);
  // A missing attribute thus looks like an empty one: a file without "Typ" matches only an empty
  // typ, and one without "Schluessel" is refused as having no key.
  if (!attr) return CString();
  CProAttBase leser;
  leser.getSubStringReset(attr->GetValue());
  CString text;
  leser.getSubString(text, true);
  return text;
}

// Null stands for a file the node reader refused and for a root with another name; ensureZFDLoaded
// tells them apart by the reader's last error.
std::unique_ptr<CProNodeBase> Lesen(const CString& datei) {
  std::unique_ptr<CProNodeBase> wurzel(CProNodeBase::ReadFromFile(datei));
  if (wurzel && wurzel->GetName() != L"Katalog") wurzel.reset();
  return wurzel;
}

}  // namespace

quoCatalogManager* quoCatalogManager::getInstance() {
  static quoCatalogManager manager;
  return &manager;
}

int quoCatalogManager::getCatalogList(quoCatalogInfoList& list, const CStringList*, const CString& typ,
                                      const CString*) {
  // The list holds bare pointers to the records in m_liste, so it is emptied before they are
  // destroyed.
  list.RemoveAll();
  m_liste.clear();
  const std::string ordner = kalm::trav::DataRoot() + "Kataloge/";
  std::vector<CString> namen;
  // A folder that cannot be opened counts as one without catalogues, and the answer is 0.
  if (DIR* dir = ::opendir(ordner.c_str())) {
    while (const dirent* eintrag = ::readdir(dir)) {
      const std::string name = eintrag->d_name;
      if (name.empty() || name[0] == '.') continue;  // ".", ".." and hidden files
      struct stat info {};
      if (::stat((ordner + name).c_str(), &info) != 0 || !S_ISREG(info.st_mode)) continue;
      namen.push_back(CString::FromUtf8(name));
    }
    ::closedir(dir);
  }
  // readdir promises no order.
  std::sort(namen.begin(), namen.end());
  const CString basis = CString::FromUtf8(ordner);
  for (const CString& name : namen) {
    const CString datei = basis + name;
    std::unique_ptr<CProNodeBase> wurzel = Lesen(datei);
    if (!wurzel || Angabe(*wurzel, L"Typ") != typ) continue;
    auto info = std::make_unique<quoCatalogInfo>();
    info->Datei = datei;
    info->Typ = typ;
    info->Beschreibung = Angabe(*wurzel, L"Beschreibung");
    // The later move passes on ownership but leaves the record where it is, so this pointer stays
    // valid even when the vector grows.
    list.AddTail(info.get());
    m_liste.push_back(std::move(info));
  }
  return static_cast<int>(m_liste.size());
}

CString quoCatalogManager::ensureZFDLoaded(const quoCatalogInfo* info, const CString& typ) {
  m_fehler.Empty();
  if (!info) {
    Melden(L"No catalogue given");
    return CString();
  }
  // Without this, a message left by an earlier read could be reported for this file. An empty
  // error after a failed Lesen then means the root's name was wrong.
  kalm::trav::ClearLastError();
  std::unique_ptr<CProNodeBase> wurzel = Lesen(info->Datei);
  if (!wurzel) {
    const CString grund = kalm::trav::LastError();
    Melden(L"Catalogue \"" + info->Datei + L"\" cannot be read" +
           (grund.IsEmpty() ? CString(L": its root node is not \"Katalog\"") : L": " + grund));
    return CString();
  }
  // Taken from the file as it is now, not from info->Typ, since the file may have changed after
  // the listing.
  const CString dateiTyp = Angabe(*wurzel, L"Typ");
  if (dateiTyp != typ) {
    Melden(L"Catalogue \"" + info->Datei + L"\" is of type \"" + dateiTyp + L"\", not \"" + typ + L"\"");
    return CString();
  }
  const CString key = Angabe(*wurzel, L"Schluessel");
  if (key.IsEmpty()) {
    Melden(L"Catalogue \"" + info->Datei + L"\" has no key");
    return CString();
  }
  CMatManager* mat = CMatManager::getInstance();
  if (mat->IsKatalogLoaded(key)) {
    // Loaded once, it stays: the tables handed out before must stay valid.
    if (mat->GetKatalogSource(key) == info->Datei) return key;
    Melden(L"Catalogue \"" + info->Datei + L"\" has the key \"" + key + L"\" of the catalogue \"" +
           mat->GetKatalogSource(key) + L"\"");
    return CString();
  }
  CString fehler;
  // The node tree is only lent by reference; wurzel destroys it when this function returns.
  if (!mat->LoadKatalog(key, *wurzel, info->Datei, fehler)) {
    Melden(fehler);
    return CString();
  }
  return key;
}

void quoCatalogManager::Melden(const CString& fehler) {
  m_fehler = fehler;
  std::fprintf(stderr, "%s\n", fehler.ToUtf8().c_str());
}
