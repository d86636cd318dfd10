// The consumption object and the postcode list.
#include "consumption/verbrauch.h"

#include "QHTBase.h"
#include "catalogues/plz_datei.h"
#include "consumption/wetterstationen.h"
#include "mfc/crt.h"

namespace {

// Makes and frees two process-wide objects and refills the postcode list from its file. The
// getters create an object while its pointer is null, and the delete functions reset the pointer,
// so a later getter call starts afresh. Callers therefore must not keep an object's address across
// its delete function.
CKalmVerbrauch* g_pKalmVerbrauch = nullptr;
CPlzListe* g_pPlzListe = nullptr;

}  // namespace

CKalmVerbrauch::~CKalmVerbrauch() { DeleteGebaeudeKategorien(); }

sGebaeudeKategorie* CKalmVerbrauch::FindGebaeudeKategorie(int nummer) const {
  for (INT_PTR i = 0; i < m_GebaeudeKategorien.GetSize(); ++i) {
    if (m_GebaeudeKategorien[i]->Nummer == nummer) return m_GebaeudeKategorien[i];
  }
  return nullptr;
}

void CKalmVerbrauch::DeleteGebaeudeKategorien() {
  for (INT_PTR i = 0; i < m_GebaeudeKategorien.GetSize(); ++i) delete m_GebaeudeKategorien[i];
  // The array holds bare pointers, so the rows are deleted first; RemoveAll then drops the
  // dangling entries.
  m_GebaeudeKategorien.RemoveAll();
}

CKalmVerbrauch* GetKalmVerbrauch() {
  if (g_pKalmVerbrauch == nullptr) {
    g_pKalmVerbrauch = new CKalmVerbrauch;
    g_pKalmVerbrauch->FillGebaeudeKategorien();
  }
  return g_pKalmVerbrauch;
}

void DeleteKalmVerbrauch() {
  delete g_pKalmVerbrauch;
  g_pKalmVerbrauch = nullptr;
}

CPlzListe* GetPlzListe() {
  if (g_pPlzListe == nullptr) g_pPlzListe = new CPlzListe;
  return g_pPlzListe;
}

void DeletePlzListe() {
  if (g_pPlzListe == nullptr) return;
  for (sPlzDaten* daten : *g_pPlzListe) delete daten;
  g_pPlzListe->RemoveAll();
  delete g_pPlzListe;
  g_pPlzListe = nullptr;
}

CString CKalmVerbrauch::GetWetterStationByPlz(const CString& plz) const {
  return CString(WetterStationFuerPlz(_wtoi(plz.GetString())));
}

bool LoadPlzDatei(CPlzListe* liste) {
  if (liste == nullptr) return false;
  // The old records go before the file is read, so a failed read does not bring them back.
  for (sPlzDaten* daten : *liste) delete daten;
  liste->RemoveAll();
  return ReadPlzDatenFile(htGetRootPath() + L"Kalm\\Support\\Postleitzahlen.plzx", liste);
}
