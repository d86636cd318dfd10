// The node attributes the installation lines share.
#include "calc/strang_knoten.h"

#include "calc/strang_beziehungen.h"

namespace kalm::calc::detail {

// Writes and reads the attribute and relation list the installation lines share, by position and
// without field names, so each reader has to take the fields in the order its writer puts them in.
void WriteItemdata(const CProElement& strang, int anzahl, CProNodeBase& knoten) {
  AttributSchreiber a(L"Itemdata");
  (a << strang.GetPin() << strang.GetNummer() << strang.CProElement::Bezeichnung() << anzahl).In(knoten);
}

void ReadItemdata(CProElement& strang, CProAttBase& leser, bool bNummer, int& anzahl) {
  int nummer = 0;
  leser.getSubString(nummer);
  // The stored element number is read even when bNummer is false; without that read the fields
  // after it would shift by one.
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

void WriteBeziehungen(AttributSchreiber& a, const CStrangBeziehungen& liste) {
  a << liste.GetCount();
  for (int i = 0; i < liste.GetCount(); ++i) {
    int nummer = 0;
    double anteil = 0.0;
    liste.Get(i, nummer, anteil);
    a << nummer << anteil;
  }
}

void ReadBeziehungen(CProAttBase& leser, CStrangBeziehungen& liste) {
  int anzahl = 0;
  if (!LiesAnzahl(leser, anzahl)) return;
  for (int i = 0; i < anzahl; ++i) {
    int nummer = 0;
    double anteil = 0.0;
    // Half a pair is not added: a count of 3 followed by two pairs and a lone number gives two
    // relations.
    if (!leser.getSubString(nummer) || !leser.getSubString(anteil)) return;
    liste.Add(nummer, anteil);
  }
}

}  // namespace kalm::calc::detail
