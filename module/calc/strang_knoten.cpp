// The node attribute every installation line begins with.
#include "calc/strang_knoten.h"

namespace kalm::calc::detail {

void WriteItemdata(const CProElement& strang, int anzahl, CProNodeBase& knoten) {
  AttributSchreiber a(L"Itemdata");
  (a << strang.GetPin() << strang.GetNummer() << strang.CProElement::Bezeichnung() << anzahl).In(knoten);
}

void ReadItemdata(CProElement& strang, CProAttBase& leser, bool bNummer, int& anzahl) {
  int nummer = 0;
  leser.getSubString(nummer);
  if (bNummer) strang.SetPin(nummer > 0 ? nummer : 0);
  htPrj()->DefinePin(&strang);
  int laufend = strang.GetNummer();
  leser.getSubString(laufend);
  strang.SetNummer(laufend);
  CString name = strang.CProElement::Bezeichnung();
  leser.getSubString(name);
  strang.CProElement::setBezeichnung(name);
  leser.getSubString(anzahl, false);
}

}  // namespace kalm::calc::detail
