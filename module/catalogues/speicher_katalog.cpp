// BuildSpeicherCatalogue: the built-in storage group "nach DIN-Produktdaten", one entry
// per storage kind of the DIN V 4701-10 calculation with the generator kinds it fits,
// behind the product-data files' storage groups; then the VDI 3805 storage catalogues.
#include "catalogues/speicher_katalog.h"

#include <initializer_list>
#include <memory>

#include "catalogues/builders.h"
#include "catalogues/containers.h"
#include "catalogues/vdi_import.h"
#include "frame/uebersetzen.h"

bool g_bSpeicherKatalogGebaut = false;

namespace {

struct SpeicherEintrag {
  int Id;
  const char* Name;  // German, UTF-8
  int SpeicherArt;
  std::initializer_list<int> PassendeErzeuger;  // enRechenTyp values; the final 0 is stored too
};

// Entries 1 and 5 fit the same kinds and differ only in the order of 0x1000000 and
// 0x2000000.
const SpeicherEintrag kDinSpeicher[] = {
    {0, "kein externer Speicher", 0, {0x10, 0x20, 0x20000, 0}},
    {1, "Indirekt beheizter Speicher", 12,
     {1, 8, 4, 0x80, 0x40, 0x100, 0x200, 0x400, 0x800, 0x1000, 0x2000, 0x4000, 0x1000000, 0x2000000, 0x8000, 0}},
    {2, "Elektro Nachtspeicher", 14, {0x20000, 0}},
    {3, "Elektro Tagesspeicher", 15, {0x20000, 0}},
    {4, "Elektro Kleinspeicher", 16, {0x20000, 0}},
    {5, "Bivalenter Solarspeicher", 13,
     {1, 8, 4, 0x80, 0x40, 0x100, 0x200, 0x400, 0x800, 0x1000, 0x2000, 0x4000, 0x2000000, 0x1000000, 0x8000, 0}},
    {6, "Gasbeheizter Trinkwasserspeicher", 17, {0x10000, 0}},
};

}  // namespace

void BuildSpeicherCatalogue() {
  // Set first, so that no later call builds again whatever happens during this one.
  if (g_bSpeicherKatalogGebaut) return;
  g_bSpeicherKatalogGebaut = true;

  CKalmSpeicher arbeit;
  auto gruppe = std::make_unique<CKalmSpeicherGruppe>();
  gruppe->Name = KalmText("nach DIN-Produktdaten");
  gruppe->GruppenId = kGruppeDinProdukte;
  for (const SpeicherEintrag& e : kDinSpeicher) {
    arbeit.Name = KalmText(e.Name);
    arbeit.Id = e.Id;
    arbeit.SpeicherArt = e.SpeicherArt;
    arbeit.SpeicherKennzahl = 0;
    for (int erzeuger : e.PassendeErzeuger) arbeit.PassendeErzeuger.Add(erzeuger);
    gruppe->Produkte.Add(new CKalmSpeicher(&arbeit));
    arbeit.Reset();
  }
  g_SpeicherGruppen.Add(gruppe.release());

  VdiImportDaten daten;
  ReadVdiStorageCatalogues(daten, g_SpeicherGruppen);
}
