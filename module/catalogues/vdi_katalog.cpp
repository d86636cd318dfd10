// The shared walk of the VDI 3805 imports.
#include "catalogues/vdi_katalog.h"

#include "TravExV1.h"
#include "catalogues/containers.h"
#include "mfc/crt.h"
#include "model/textfunktionen.h"

namespace kalm::catalogues::vdi {

// A catalogue that fails one of the checks is passed over and the walk goes on with the next, so
// one unusable catalogue does not end the import. The callback has to read its tables during the
// call, since the next round makes another catalogue current.
void FuerJedenKatalog(const wchar_t* typ, const std::function<void(const CString& hersteller, int gruppenId)>& import) {
  quoCatalogManager* manager = quoCatalogManager::getInstance();
  CMatManager* mat = CMatManager::getInstance();
  quoCatalogInfoList liste;
  manager->getCatalogList(liste, nullptr, typ, nullptr);
  for (POSITION pos = liste.GetHeadPosition(); pos;) {
    const quoCatalogInfo* info = liste.GetNext(pos);
    const CString key = manager->ensureZFDLoaded(info, typ);
    if (key.IsEmpty()) continue;
    if (mat->FindKatalog(key) != 0) continue;
    CMatTable* strings = nullptr;
    if (mat->FindTable(&strings, nullptr, L"StringTable") != 0) continue;
    CString hersteller;
    mat->GetStringValue(hersteller, strings, mat->KeyToHdl(L"HERSTELLERNAME"), 0, 0);
    import(hersteller, PackHerstellerId(key));
  }
}

std::vector<CMatTable*> Saetze(CMatTable* parent, const wchar_t* satz) {
  CMatManager* mat = CMatManager::getInstance();
  std::vector<CMatTable*> saetze;
  const CString name(satz);
  for (CMatTable* t = mat->GetHeadTab(parent); t; t = mat->GetNextTab(t)) {
    // Compares just as many characters as the name has, so "700" finds both "700-1" and "700-2".
    // Without a match the result is empty and a caller's loop does not run.
    if (mat->HdlToKey(t).Left(name.GetLength()) == name) saetze.push_back(t);
  }
  return saetze;
}

int IndexNummer(CMatTable* table) {
  return _wtoi(substr(CMatManager::getInstance()->HdlToKey(table), 2, L"-"));
}

CString Feld(CMatTable* table, int feld) {
  CMatManager* mat = CMatManager::getInstance();
  CString text;
  mat->GetSubString(text, table, mat->TableHdl(table), 0, feld, L";");
  return text;
}

void LeseWert(CMatTable* table, int feld, double& wert) {
  const CString text = Feld(table, feld);
  // Only an empty field keeps the old value; a text that does not start with a number is converted
  // to 0.0 and overwrites it.
  if (!text.IsEmpty()) wert = _wtof(text);
}

void LeseZahl(CMatTable* table, int feld, int& zahl) {
  const CString text = Feld(table, feld);
  if (!text.IsEmpty()) zahl = _wtoi(text);
}

int Zahl(CMatTable* table, int feld) { return _wtoi(Feld(table, feld)); }

}  // namespace kalm::catalogues::vdi
