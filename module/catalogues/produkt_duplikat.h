// When an imported product is the same as one a catalogue group already holds. The product
// key rounds some values (%.2g for powers, areas and the first collector value, %.2f for a
// storage's volume and back-up share), so equal keys alone would merge different products:
// those values must also be exactly equal. The key itself stays as it is, since projects
// store it.
#pragma once

#include "catalogues/containers.h"

// Equal product keys (IsSame) and exactly equal values behind the key's rounded parts.
bool IsDuplikat(const CKalmErzeuger& neu, const CKalmErzeuger& vorhanden);
bool IsDuplikat(const CKalmSpeicher& neu, const CKalmSpeicher& vorhanden);
bool IsDuplikat(const CKalmSolaranlage& neu, const CKalmSolaranlage& vorhanden);

// The group's product that neu duplicates, searched from the last to the first; null
// when there is none. neu's ProduktKey must be built first.
CKalmErzeuger* FindDuplikat(const CKalmErzeugerGruppe& gruppe, const CKalmErzeuger& neu);
CKalmSpeicher* FindDuplikat(const CKalmSpeicherGruppe& gruppe, const CKalmSpeicher& neu);
CKalmSolaranlage* FindDuplikat(const CKalmSolarGruppe& gruppe, const CKalmSolaranlage& neu);
