// The manufacturers' own product-data files (ZFD\KalmProduktdaten.prx in each
// manufacturer directory) read into the generator, storage and solar containers.
#pragma once

#include "TravV1.h"
#include "catalogues/containers.h"

// Reads every manufacturer directory's file; called after the VDI generator import. A
// directory without the file, or with one the node reader refuses, adds nothing.
void ReadProductDataFiles(CKalmErzeugerGruppen& erzeuger, CKalmSpeicherGruppen& speicher, CKalmSolarGruppen& solar);
// One manufacturer node of such a file: its products go into the manufacturer's groups of
// the three containers; a group made for it that stays empty is removed again.
void ReadProductDataFile(const CProNodeBase& hersteller, CKalmErzeugerGruppen& erzeuger,
                         CKalmSpeicherGruppen& speicher, CKalmSolarGruppen& solar);
