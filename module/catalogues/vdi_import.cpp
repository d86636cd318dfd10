// The VDI 3805 import. No catalogue manager is installed yet, so nothing is imported.
#include "catalogues/vdi_import.h"

void ReadVdiGeneratorCatalogues(VdiImportDaten& /*daten*/, CKalmErzeugerGruppen& /*gruppen*/) {}

void ReadVdiStorageCatalogues(VdiImportDaten& /*daten*/, CKalmSpeicherGruppen& /*gruppen*/) {}
