// BuildErzeugerCatalogue: the built-in generator groups, then the VDI 3805 catalogues and
// the manufacturers' product-data files.
#include "catalogues/builders.h"
#include "catalogues/containers.h"
#include "catalogues/produktdaten.h"
#include "catalogues/vdi_import.h"

void BuildErzeugerCatalogue() {
  // The container itself is the once-guard: imports included, the build runs once.
  if (g_ErzeugerGruppen.GetSize() > 0) return;

  VdiImportDaten daten;
  ReadVdiGeneratorCatalogues(daten, g_ErzeugerGruppen);
  ReadProductDataFiles(g_ErzeugerGruppen, g_SpeicherGruppen, g_SolarGruppen);
}
