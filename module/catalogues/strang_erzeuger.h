// The generator defaults of a heating or hot-water line read from a file.
#pragma once

#include "model/erzeuger.h"

// A line saved while the generator catalogue was empty holds generator ids -1. Such a
// generator takes the line's default from the catalogue: the basic generator entry 2 of
// the DIN group, the peak generator entry 0 ("keine Zusatzheizung", no peak). Generators
// with an id are left as they are.
void SetFehlendeStrangErzeuger(int& grundGruppe, CKalmErzeuger& grund, int& spitzenGruppe, CKalmErzeuger& spitze);
