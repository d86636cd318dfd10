// The catalogue builders. Each catalogue brings its content with its own code; until then
// a builder adds nothing.
#include "catalogues/builders.h"

#include "calc/lu_erzeuger.h"
#include "catalogues/containers.h"
#include "catalogues/speicher_katalog.h"

void BuildIrradianceTables() {}

void BuildSolarCatalogue() {
  BuildErzeugerCatalogue();
  BuildSpeicherCatalogue();
}

void BuildUebergabeCatalogue() {
  BuildErzeugerCatalogue();
  BuildSpeicherCatalogue();
}

void BuildLueftungCatalogue() {}

void FreeExitKataloge() {
  FreeProduktKataloge();
  FreeLuErzeuger();
}

void FreeAlleKataloge() {
  FreeExitKataloge();
  g_bSpeicherKatalogGebaut = false;
}
