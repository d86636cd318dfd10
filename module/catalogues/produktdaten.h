// The manufacturers' own product-data files (ZFD\KalmProduktdaten.prx in each
// manufacturer directory) read into the generator, storage and solar containers.
#pragma once

#include "catalogues/containers.h"

// Reads every manufacturer directory's file; called after the VDI generator import.
void ReadProductDataFiles(CKalmErzeugerGruppen& erzeuger, CKalmSpeicherGruppen& speicher, CKalmSolarGruppen& solar);
