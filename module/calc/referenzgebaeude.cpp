// The reference building: no twin until it is built.
#include "calc/referenzgebaeude.h"

bool UpdateReferenceVariant(CKalmVariante&) { return false; }
