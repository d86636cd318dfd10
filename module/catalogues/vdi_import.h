// The import of installed VDI 3805 catalogues of heat generators and storages into the
// generator and storage containers.
#pragma once

#include "afxtempl.h"
#include "catalogues/containers.h"

// The working record of one import run: the manufacturer being read, the product, the
// values of the records being read and the fuel codes collected for the product.
class VdiImportDaten {
 public:
  VdiImportDaten() = default;
  VdiImportDaten(const VdiImportDaten&) = delete;
  VdiImportDaten& operator=(const VdiImportDaten&) = delete;

  CString HerstellerName;
  int GruppenId = 0;
  CString ProduktName;
  // Every number starts at 0 so that nothing is read unset.
  int Produktgruppe = 0;
  int Produktlinie = 0;
  CArray<int, int> Brennstoffcodes;

  // The "700" record: the product.
  int Index700 = 0;
  double Nennleistung = 0.0;  // [kW]
  int ErzeugerArt = 0;        // generator type 1 to 11
  double qB70 = 0.0;          // [%]
  int Betriebsart = 0;        // 1 or 3: independent of the room air
  // The "710_01" record: one power stage.
  int Index710_01 = 0;
  double NennleistungMin = 0.0;  // [kW]
  double Eta100 = 0.0;           // [%]
  double Eta30 = 0.0;            // [%]
  double Kennwert08 = 0.0;
  int Kennzahl05 = 0;
  // The "710_07" record (hot water), when one is current.
  int Index710_07 = -1;
  double NennleistungTW = 0.0;  // [kW]
  double Kennwert07 = 0.0;
  int Kennzahl06 = 0;
  // The "710_08" record, when one is current: the value that decides MitKleinspeicher.
  int Index710_08 = -1;
  double Kleinspeicherwert = 0.0;

  // Before the "700" records of a "110" table: name empty, doubles -1.0, ints -1.
  void Reset700();
  // Before the "710_01" records of a "700" table: the doubles -1.0.
  void Reset710_01();
};

// The message about an outdated QuoMat has been shown in this process (defined with the
// module's load-time objects).
extern bool g_bVdiVeraltetGemeldet;

// Every installed catalogue of type "VDI_3:WZ_VDI", one group per manufacturer.
void ReadVdiGeneratorCatalogues(VdiImportDaten& daten, CKalmErzeugerGruppen& gruppen);
// Every installed catalogue of type "VDI_20", one group per manufacturer.
void ReadVdiStorageCatalogues(VdiImportDaten& daten, CKalmSpeicherGruppen& gruppen);
