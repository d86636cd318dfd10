// The product-data files. Not read yet: nothing is added.
#include "catalogues/produktdaten.h"

void ReadProductDataFiles(CKalmErzeugerGruppen& /*erzeuger*/, CKalmSpeicherGruppen& /*speicher*/,
                          CKalmSolarGruppen& /*solar*/) {}
