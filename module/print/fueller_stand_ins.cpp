// The page fillers not written yet: each has its final signature and writes nothing, so a
// topic prepares its record (or the head only) and prints the layout's fixed text.
#include "print/druck_fueller.h"

void FillHeizungStrang(CDataTree*, CKalmVariante*, CKalmHeizungStrang*) {}
void FillTrinkwasserStrang(CDataTree*, CKalmVariante*, CKalmTrinkwasserStrang*) {}
void FillLueftungStrang(CDataTree*, CKalmVariante*, CKalmLueftungStrang*) {}
