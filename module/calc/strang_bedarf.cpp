// The demand part of a heating line: what its generators read, computed from inputs only.
#include <algorithm>

#include "calc/strang_heizung.h"
#include "frame/variante.h"

int CKalmHeizungStrang::CalcBedarf(CKalmVariante& v) {
  CalcGutschriften(v);
  CalcUebergabe(v);
  CalcPufferspeicher(v);
  CalcVerteilung(v);
  Ergebnis.qhNetto = std::max(0.0, v.GetQh() - Ergebnis.qhTW - Ergebnis.qhL);
  Ergebnis.qH = Ergebnis.qce + Ergebnis.qhNetto + Ergebnis.qd + Ergebnis.qs;
  CalcDeckungsanteile(v);
  return 1;
}
