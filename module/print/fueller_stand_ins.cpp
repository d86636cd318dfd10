// The page fillers not written yet: each has its final signature and writes nothing, so a
// topic prepares its record (or the head only) and prints the layout's fixed text.
#include "print/druck_fueller.h"

void FillDeckblatt(CDataTree*, CKalmVariante*, CProjekt*) {}
void FillDeckblattAlt(CDataTree*, CKalmVariante*, CProjekt*) {}
void FillModernisierung(CDataTree*, CKalmVariante*, CProjekt*) {}
void FillModernisierungAlt(CDataTree*, CKalmVariante*, CProjekt*) {}
void FillModernisierungZusatzAlt(CDataTree*, CKalmVariante*, CProjekt*) {}
void FillVerbrauchWG(CDataTree*, CKalmVariante*, CProjekt*) {}
void FillVerbrauchWGAlt(CDataTree*, CKalmVariante*, CProjekt*) {}
void FillVerbrauchWGAltWerte(CDataTree*, CKalmVariante*, CProjekt*) {}
void FillVerbrauchNWG(CDataTree*, CKalmVariante*, CProjekt*) {}
void FillVerbrauchNWGAlt(CDataTree*, CKalmVariante*, CProjekt*) {}
void FillVerbrauchNWGAltWerte(CDataTree*, CKalmVariante*, CProjekt*) {}
void FillAushang(CDataTree*, CKalmVariante*, CProjekt*) {}
void FillAushangAlt(CDataTree*, CKalmVariante*, CProjekt*) {}
void FillErgebnisse(CPrintEngine*, CKalmVariante*) {}
void FillGebaeudehuelle(CPrintEngine*, CKalmVariante*) {}
void FillKopfdaten(CDataTree*, CKalmVariante*, CProjekt*) {}
void FillAnlagenbild(CDataTree*, CKalmVariante*, int* grafik) {
  if (grafik != nullptr) *grafik = 0;
}
void FillHeizungStrang(CDataTree*, CKalmVariante*, CKalmHeizungStrang*) {}
void FillTrinkwasserStrang(CDataTree*, CKalmVariante*, CKalmTrinkwasserStrang*) {}
void FillLueftungStrang(CDataTree*, CKalmVariante*, CKalmLueftungStrang*) {}
void FillLueftungWaermeverlust(CDataTree*, CKalmVariante*, CKalmLueftungStrang*) {}
void FillUnternehmererklaerung(CPrintEngine*, CKalmVariante*, CProjekt*) {}
void PrepareWirtschaftlichkeit(CPrintEngine*, CKalmVariante*, CProjekt*) {}
