// BuildSolarCatalogue: the DHW distribution tables, the built-in solar group and the
// orientation grid of solar collectors, once per process.
#include "catalogues/solar_katalog.h"

#include "catalogues/builders.h"
#include "catalogues/containers.h"
#include "catalogues/tabellen_fuellen.h"
#include "catalogues/tw_verteilung.h"
#include "frame/uebersetzen.h"

// The grid itself is defined with the module's other start-up objects (frame/entry.cpp).

namespace {

// Set before anything is built; the DHW page calls the builder again. The exit does not
// clear it (the tables outlive ExitInstance), only FreeAlleKataloge does.
bool g_bSolarKatalogGebaut = false;

struct sSolarEintrag {
  int Id;
  const char* Name;
  bool MitKollektorTyp;  // false: the item keeps its default collector kind
  int KollektorTyp;      // 1: the second set of default collector coefficients
};

constexpr sSolarEintrag kSolaranlagen[] = {
    {0, "keine Solaranlage", false, 0},
    {1, "Standard-Solaranlage.", true, 0},
    {2, "Standard-Solaranlage.", true, 1},
};

// DIN V 4701-10:2003-08, 5.1 (solar DHW heating): orientation factor of the collector
// over its deviation from south (unevenly spaced) and its tilt.
constexpr double kAbweichung[9] = {-90, -60, -40, -20, 0, 20, 40, 60, 90};  // [°]
constexpr double kNeigung[7] = {0, 15, 30, 45, 60, 75, 90};                  // [°]
constexpr double kOrientierung[7][9] = {
    {0.81, 0.81, 0.81, 0.81, 0.81, 0.81, 0.81, 0.81, 0.81},
    {0.799, 0.855, 0.883, 0.902, 0.911, 0.909, 0.895, 0.872, 0.813},
    {0.787, 0.881, 0.927, 0.962, 0.976, 0.972, 0.952, 0.913, 0.83},
    {0.763, 0.881, 0.94, 0.981, 1.0, 0.997, 0.971, 0.926, 0.82},
    {0.718, 0.848, 0.909, 0.953, 0.978, 0.977, 0.952, 0.905, 0.786},
    {0.646, 0.777, 0.805, 0.865, 0.887, 0.89, 0.883, 0.846, 0.724},
    {0.542, 0.655, 0.682, 0.692, 0.706, 0.725, 0.749, 0.736, 0.631},
};

}  // namespace

void BuildSolarCatalogue() {
  if (g_bSolarKatalogGebaut) return;
  g_bSolarKatalogGebaut = true;

  BuildErzeugerCatalogue();
  BuildSpeicherCatalogue();

  FillTwVerteilung();

  // After the solar groups of the product-data files, which the generator catalogue read.
  auto* gruppe = new CKalmSolarGruppe;
  gruppe->Name = KalmText("nach DIN-Produktdaten");
  gruppe->GruppenId = kGruppeDinProdukte;
  g_SolarGruppen.Add(gruppe);
  for (const sSolarEintrag& e : kSolaranlagen) {
    auto* anlage = new CKalmSolaranlage;
    anlage->Name = KalmText(e.Name);
    anlage->Id = e.Id;
    if (e.MitKollektorTyp) anlage->KollektorTyp = e.KollektorTyp;
    gruppe->Produkte.Add(anlage);
  }

  kalm::kataloge::FillGrid(g_SolarOrientationGrid, kAbweichung, kNeigung, kOrientierung);
}

void FreeSolarKatalog() {
  FreeTwVerteilung();
  kalm::kataloge::ClearGrid(g_SolarOrientationGrid);
  g_bSolarKatalogGebaut = false;
}
