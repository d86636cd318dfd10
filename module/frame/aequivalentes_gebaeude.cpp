// CKalmVariante: the equivalent building of a quick-entry or short-procedure variant.
#include "frame/variante.h"

void CKalmVariante::BuildAequivalentesGebaeude() {}
