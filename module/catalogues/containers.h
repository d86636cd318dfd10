// The process-wide product catalogues: generator, storage and solar groups (one per source
// of product data) and the roots of the thermostat tree. Filled once at start-up.
#pragma once

#include "afxtempl.h"
#include "model/erzeuger.h"
#include "model/pritem.h"
#include "model/solaranlage.h"
#include "model/speicher.h"

// Group ids besides the packed manufacturer ids.
inline constexpr int kGruppeBdhTabellen = 1;
inline constexpr int kGruppeDinProdukte = 2;

// Each group owns its products; its owner frees the group.
class CKalmErzeugerGruppe {
 public:
  CKalmErzeugerGruppe() = default;
  // Destroys the products first to last.
  ~CKalmErzeugerGruppe();
  CKalmErzeugerGruppe(const CKalmErzeugerGruppe&) = delete;
  CKalmErzeugerGruppe& operator=(const CKalmErzeugerGruppe&) = delete;

  CString Name;
  int GruppenId = 0;
  CTypedPtrArray<CPtrArray, CKalmErzeuger*> Produkte;
};

class CKalmSpeicherGruppe {
 public:
  CKalmSpeicherGruppe() = default;
  // Destroys the products first to last.
  ~CKalmSpeicherGruppe();
  CKalmSpeicherGruppe(const CKalmSpeicherGruppe&) = delete;
  CKalmSpeicherGruppe& operator=(const CKalmSpeicherGruppe&) = delete;

  CString Name;
  int GruppenId = 0;
  CTypedPtrArray<CPtrArray, CKalmSpeicher*> Produkte;
};

class CKalmSolarGruppe {
 public:
  CKalmSolarGruppe() = default;
  // Destroys the products last to first.
  ~CKalmSolarGruppe();
  CKalmSolarGruppe(const CKalmSolarGruppe&) = delete;
  CKalmSolarGruppe& operator=(const CKalmSolarGruppe&) = delete;

  CString Name;
  int GruppenId = 0;
  CTypedPtrArray<CPtrArray, CKalmSolaranlage*> Produkte;
};

// A container that owns its elements: whatever the module's exit has not freed yet (a
// process that ends without unloading the module) goes with the container itself.
template <class Element>
class CKalmKatalogListe : public CTypedPtrArray<CPtrArray, Element*> {
 public:
  CKalmKatalogListe() = default;
  ~CKalmKatalogListe() {
    for (Element* e : *this) delete e;
    this->RemoveAll();
  }
  CKalmKatalogListe(const CKalmKatalogListe&) = delete;
  CKalmKatalogListe& operator=(const CKalmKatalogListe&) = delete;
};

using CKalmErzeugerGruppen = CKalmKatalogListe<CKalmErzeugerGruppe>;
using CKalmSpeicherGruppen = CKalmKatalogListe<CKalmSpeicherGruppe>;
using CKalmSolarGruppen = CKalmKatalogListe<CKalmSolarGruppe>;
using CKalmPrItemListe = CKalmKatalogListe<CKalmPrItem>;

// Each container owns its groups (or thermostat roots); a group id occurs once in it.
extern CKalmErzeugerGruppen g_ErzeugerGruppen;
extern CKalmSpeicherGruppen g_SpeicherGruppen;
extern CKalmSolarGruppen g_SolarGruppen;
extern CKalmPrItemListe g_ThermostatGruppen;

// The first group of that id; without one a new group with id and name, appended at once.
// A group that is found keeps its name. *pbErzeugt, when given, tells whether the group
// was created by this call.
CKalmErzeugerGruppe* FindOrCreateErzeugerGruppe(int gruppenId, const CString& name,
                                                CKalmErzeugerGruppen& gruppen = g_ErzeugerGruppen,
                                                bool* pbErzeugt = nullptr);
CKalmSpeicherGruppe* FindOrCreateSpeicherGruppe(int gruppenId, const CString& name,
                                                CKalmSpeicherGruppen& gruppen = g_SpeicherGruppen,
                                                bool* pbErzeugt = nullptr);
CKalmSolarGruppe* FindOrCreateSolarGruppe(int gruppenId, const CString& name,
                                          CKalmSolarGruppen& gruppen = g_SolarGruppen,
                                          bool* pbErzeugt = nullptr);

// Removes a group from its container and destroys it when the caller created it
// (bErzeugt from FindOrCreate...) and it stayed without products. A group that existed
// before is never removed. True when the group was removed; the pointer is then dangling.
bool RemoveLeereGruppe(CKalmErzeugerGruppe* gruppe, bool bErzeugt, CKalmErzeugerGruppen& gruppen = g_ErzeugerGruppen);
bool RemoveLeereGruppe(CKalmSpeicherGruppe* gruppe, bool bErzeugt, CKalmSpeicherGruppen& gruppen = g_SpeicherGruppen);
bool RemoveLeereGruppe(CKalmSolarGruppe* gruppe, bool bErzeugt, CKalmSolarGruppen& gruppen = g_SolarGruppen);

// A manufacturer's group id: the first two UTF-16 code units of its short name, the first in
// the low 16 bits (one character gives itself, an empty name 0).
int PackHerstellerId(const CString& kurzname);
// The same after reducing each character to its low byte taken as a signed byte, as the
// product-data files' short names are read.
int PackHerstellerIdSchmal(const CString& kurzname);

// Destroys, in this order, every generator, storage and solar group and every thermostat
// root with its subtree, and empties the four containers.
void FreeProduktKataloge();
