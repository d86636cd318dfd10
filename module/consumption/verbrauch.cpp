// The consumption object and the postcode list.
#include "consumption/verbrauch.h"

namespace {

CKalmVerbrauch* g_pKalmVerbrauch = nullptr;
CPlzListe* g_pPlzListe = nullptr;

}  // namespace

CKalmVerbrauch* GetKalmVerbrauch() {
  if (g_pKalmVerbrauch == nullptr) g_pKalmVerbrauch = new CKalmVerbrauch;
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
