// The heat-transfer systems of DIN V 4701-10 with their transfer losses, and the builder
// that fills them with the DIN factor tables and the thermostat catalogue.
#include "catalogues/uebergabe_katalog.h"

#include "calc/uebergabesystem.h"
#include "catalogues/builders.h"
#include "catalogues/din_faktoren.h"
#include "catalogues/thermostat_katalog.h"
#include "frame/uebersetzen.h"

namespace {

// The input page builds its four cascading lists by comparing these texts, so a text that
// stands in several rows is one constant.
constexpr const char* kWasserheizung = "Wasserheizung";
// This text stands in the five electric rows, ids 12 to 15 and 18, which are also the rows with
// Zentral 0.
constexpr const char* kElektroheizung = "Elektroheizung";
// The class has an enumerator of the same name: unqualified, this is the display text; with W:: in
// front, it is the number stored in Art. kIntegrierteHeizflaechen is paired in the same way.
constexpr const char* kFreieHeizflaechen = "Freie Heizflächen";
constexpr const char* kIntegrierteHeizflaechen = "Integrierte Heizflächen ( z.B. Fußbodenheizung )";
constexpr const char* kDirektheizung = "Direktheizung";
// One text for two values of Art: ids 13 and 15 carry W::kElektroSpeicher, id 18 carries
// W::kElektroSpeicherLueftung. The text alone therefore does not determine the kind of system.
constexpr const char* kSpeicherheizung = "Speicherheizung";
constexpr const char* kAussenwand = "Überwiegende Anordnung im Außenwandbereich";
constexpr const char* kInnenwand = "Überwiegende Anordnung im Innenwandbereich";
constexpr const char* kBodenWand = "Boden/Wand";
constexpr const char* kZuAbluftanlage = "In einer Zu-/Abluftanlage";
constexpr const char* kRegelventil2K = "Regelventile mit Auslegungsproportionalbereich: 2 Kelvin";
constexpr const char* kRegelventil1K = "Regelventile mit Auslegungsproportionalbereich: 1 Kelvin";
// Shared by free and integrated surfaces (ids 3, 6 and 9), so a changed wording alters all three
// rows. The loss still depends on the arrangement: 0.7 for ids 3 and 9, 1.8 for id 6.
constexpr const char* kElektronisch = "elektronische Regeleinrichtung";
constexpr const char* kElektronischOptimiert = "elektronische Regeleinrichtung mit Optimierungsfunktion";
constexpr const char* kZweipunkt2K = "Einzelraumregelung mit Zweipunktregler Schaltdifferenz 2 Kelvin";
constexpr const char* kZweipunkt05K = "Einzelraumregelung mit Zweipunktregler Schaltdifferenz 0,5 Kelvin";
constexpr const char* kEinzelraum = "Einzelraumregelung";
constexpr const char* kUeberLueftung = "Über Lüftungsanlage (Zuluft >20°C)";

struct sUebergabeZeile {
  // Not a position in the table: id 16 stands fourth, before id 4, so a row has to be found by
  // comparing ids.
  int Id;
  int Art;
  const char* System;
  const char* Flaeche;
  const char* Anordnung;
  const char* Regelung;
  // 1 in the rows of water heating, 0 in those of electric heating.
  int Zentral;
  // Per square metre and year: 3.3 over 150 m² makes 495 kWh/a. The 0.0 of id 18 is a table value
  // like the others, not a mark for a missing one.
  double qce;  // [kWh/(m²a)]
};

using W = CWaermeuebergabeSystem;

// DIN V 4701-10:2003-08, 5.3.1: transfer losses q(ce) of heating, in display order. There is
// no id 11; ids 16 and 17 stand beside their neighbours of the same arrangement.
constexpr sUebergabeZeile kUebergabe[] = {
    {1, W::kFreieHeizflaechen, kWasserheizung, kFreieHeizflaechen, kAussenwand, kRegelventil2K, 1, 3.3},
    {2, W::kFreieHeizflaechen, kWasserheizung, kFreieHeizflaechen, kAussenwand, kRegelventil1K, 1, 1.1},
    {3, W::kFreieHeizflaechen, kWasserheizung, kFreieHeizflaechen, kAussenwand, kElektronisch, 1, 0.7},
    {16, W::kFreieHeizflaechen, kWasserheizung, kFreieHeizflaechen, kAussenwand, kElektronischOptimiert, 1, 0.4},
    {4, W::kFreieHeizflaechen, kWasserheizung, kFreieHeizflaechen, kInnenwand, kRegelventil2K, 1, 4.4},
    {5, W::kFreieHeizflaechen, kWasserheizung, kFreieHeizflaechen, kInnenwand, kRegelventil1K, 1, 2.2},
    {6, W::kFreieHeizflaechen, kWasserheizung, kFreieHeizflaechen, kInnenwand, kElektronisch, 1, 1.8},
    {17, W::kFreieHeizflaechen, kWasserheizung, kFreieHeizflaechen, kInnenwand, kElektronischOptimiert, 1, 1.5},
    {7, W::kIntegrierteHeizflaechen, kWasserheizung, kIntegrierteHeizflaechen, kBodenWand, kZweipunkt2K, 1, 3.3},
    {8, W::kIntegrierteHeizflaechen, kWasserheizung, kIntegrierteHeizflaechen, kBodenWand, kZweipunkt05K, 1, 1.1},
    {9, W::kIntegrierteHeizflaechen, kWasserheizung, kIntegrierteHeizflaechen, kBodenWand, kElektronisch, 1, 0.7},
    {10, W::kIntegrierteHeizflaechen, kWasserheizung, kIntegrierteHeizflaechen, kBodenWand, kElektronischOptimiert, 1,
     0.4},
    {12, W::kElektroDirekt, kElektroheizung, kDirektheizung, kAussenwand, kEinzelraum, 0, 0.7},
    {13, W::kElektroSpeicher, kElektroheizung, kSpeicherheizung, kAussenwand, kEinzelraum, 0, 4.4},
    {14, W::kElektroDirekt, kElektroheizung, kDirektheizung, kInnenwand, kEinzelraum, 0, 1.8},
    {15, W::kElektroSpeicher, kElektroheizung, kSpeicherheizung, kInnenwand, kEinzelraum, 0, 5.5},
    {18, W::kElektroSpeicherLueftung, kElektroheizung, kSpeicherheizung, kZuAbluftanlage, kUeberLueftung, 0, 0.0},
};

}  // namespace

// Appends without emptying first, so a second call without FreeUebergabeSysteme in between would
// leave 34 entries instead of 17.
void FillUebergabeSysteme() {
  for (const sUebergabeZeile& z : kUebergabe) {
    // The texts go through KalmText here, at run time, because the constexpr table can hold no
    // more than the plain literals.
    g_UebergabeSysteme.Add(CWaermeuebergabeSystem(z.Id, z.Art, KalmText(z.System), KalmText(z.Flaeche),
                                                  KalmText(z.Anordnung), KalmText(z.Regelung), z.Zentral, z.qce));
  }
}

void FreeUebergabeSysteme() { g_UebergabeSysteme.RemoveAll(); }

// Runs the generator and storage builders first, then the DIN factors and the thermostats, and
// appends the transfer systems last.
void BuildUebergabeCatalogue() {
  BuildErzeugerCatalogue();
  BuildSpeicherCatalogue();
  FillDinFaktoren();
  BuildThermostatKatalog();
  FillUebergabeSysteme();
}
