// The catalogue builders. Each catalogue brings its content with its own code; until then
// a builder adds nothing.
#include "catalogues/builders.h"

#include "calc/lu_erzeuger.h"
#include "catalogues/containers.h"
#include "catalogues/speicher_katalog.h"
#include "catalogues/din_faktoren.h"
#include "catalogues/einstrahlung.h"
#include "catalogues/solar_katalog.h"
#include "catalogues/speicher_katalog.h"
#include "catalogues/uebergabe_katalog.h"

void FreeExitKataloge() {
  FreeProduktKataloge();
  FreeLuErzeuger();
}

void FreeAlleKataloge() {
  FreeExitKataloge();
  g_bSpeicherKatalogGebaut = false;
  FreeUebergabeSysteme();
  FreeDinFaktoren();
  FreeSolarKatalog();
  FreeIrradianceTables();
}
