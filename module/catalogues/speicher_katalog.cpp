// BuildSpeicherCatalogue: the built-in storage group behind the product-data files'
// storage groups, then the VDI 3805 storage catalogues.
#include "catalogues/speicher_katalog.h"

#include "catalogues/builders.h"
#include "catalogues/containers.h"
#include "catalogues/vdi_import.h"

bool g_bSpeicherKatalogGebaut = false;

void BuildSpeicherCatalogue() {
  if (g_bSpeicherKatalogGebaut) return;
  g_bSpeicherKatalogGebaut = true;

  VdiImportDaten daten;
  ReadVdiStorageCatalogues(daten, g_SpeicherGruppen);
}
