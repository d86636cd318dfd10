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
};

// Every installed catalogue of type "VDI_3:WZ_VDI", one group per manufacturer.
void ReadVdiGeneratorCatalogues(VdiImportDaten& daten, CKalmErzeugerGruppen& gruppen);
// Every installed catalogue of type "VDI_20", one group per manufacturer.
void ReadVdiStorageCatalogues(VdiImportDaten& daten, CKalmSpeicherGruppen& gruppen);
