// A few catalogue groups put into the process-wide containers by hand, as the catalogue
// builders would leave them; emptied again after each test.
#pragma once

#include <gtest/gtest.h>

#include "catalogues/containers.h"

// Fills the process-wide product containers with a small known catalogue before each test and
// empties them afterwards. SetUp frees first, so nothing left by other code can mix in, then gets
// each group from a FindOrCreate function and adds heap-built products, which are left to the
// containers until FreeProduktKataloge. Some ids occur twice: 3 in two generator groups, 31230
// within one group and 7 for two thermostat families, so a test can tell which entry a look-up
// picks.
class KatalogFixture : public testing::Test {
 protected:
  // "B" (0x42) fills the low 16 bits and "U" (0x55) the high 16 bits.
  static constexpr int kHersteller = 0x550042;  // packed id of the short name BU

  void SetUp() override {
    FreeProduktKataloge();

    CKalmErzeugerGruppe* din = FindOrCreateErzeugerGruppe(kGruppeDinProdukte, L"nach DIN-Produktdaten");
    din->Produkte.Add(Erzeuger(3, L"Brennwertkessel", 2, 4, 1));
    auto* fern = Erzeuger(17, L"Nah-/ Fernwärme aus Heizwerk", 0, 0x2000, 0);
    fern->eTWg = 1.14;
    fern->qTWgHE = 0.4;
    fern->eg = 1.01;
    din->Produkte.Add(fern);
    CKalmErzeugerGruppe* bdh = FindOrCreateErzeugerGruppe(kGruppeBdhTabellen, L"nach BDH Tabellen");
    bdh->Produkte.Add(Erzeuger(3, L"Brennwert-\nkessel", 2, 0x100000, 1));
    CKalmErzeugerGruppe* bu = FindOrCreateErzeugerGruppe(kHersteller, L"Buderus");
    auto* a = Erzeuger(31230, L"GE 515 Fremdbrenner - Größe: 350", 2, 8, 0);
    a->Nennleistung = 350;
    auto* b = Erzeuger(31230, L"GE 515 Fremdbrenner - Größe: 400", 2, 8, 0);
    // The output, 350 or 400, is what shows which of the two entries with id 31230 was found.
    b->Nennleistung = 400;
    bu->Produkte.Add(a);
    bu->Produkte.Add(b);

    CKalmSpeicherGruppe* sp = FindOrCreateSpeicherGruppe(kGruppeDinProdukte, L"nach DIN-Produktdaten");
    auto* solar = new CKalmSpeicher;
    solar->Name = L"Bivalenter Solarspeicher";
    solar->Id = 5;
    solar->SpeicherArt = CKalmSpeicher::kBivalentSolar;
    for (int e : {1, 8, 4, 0}) solar->PassendeErzeuger.Add(e);
    sp->Produkte.Add(solar);

    CKalmSolarGruppe* sol = FindOrCreateSolarGruppe(kGruppeDinProdukte, L"nach DIN-Produktdaten");
    auto* roehre = new CKalmSolaranlage;
    roehre->Name = L"Röhrenkollektor";
    roehre->Id = 2;
    roehre->KollektorTyp = 1;
    roehre->Absorberflaeche = 1.5;
    sol->Produkte.Add(roehre);

    // Two families with id 7: the valve comes from the last one.
    for (double xp : {1.0, 2.0}) {
      auto* familie = new CKalmPrItem;
      familie->Id = 7;
      auto* ventil = new CKalmThermostatVentil;
      ventil->Id = 70;
      ventil->Name = L"Ventil";
      ventil->Xp = xp;
      auto* kopf = new CKalmThermostatKopf;
      kopf->Id = 700;
      ventil->Kinder.Add(kopf);
      familie->Kinder.Add(ventil);
      g_ThermostatGruppen.Add(familie);
    }
  }

  void TearDown() override { FreeProduktKataloge(); }

  // Sets these five fields and leaves the others at the constructor's defaults; the caller must
  // put the item into a group, which then keeps it.
  static CKalmErzeuger* Erzeuger(int id, const wchar_t* name, int berechnungsTyp, int erzeugerTyp, int eigenschaften) {
    auto* e = new CKalmErzeuger;
    e->Id = id;
    e->Name = name;
    e->BerechnungsTyp = berechnungsTyp;
    e->ErzeugerTyp = erzeugerTyp;
    e->Eigenschaften = eigenschaften;
    return e;
  }
};
