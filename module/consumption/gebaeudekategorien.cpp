// Filling the consumption object's category table from the constexpr rows.
#include "consumption/gebaeudekategorien.h"

#include "consumption/verbrauch.h"

// Turns each constexpr row into a heap object whose pointer the table keeps, in row order. A table
// that already has entries is left alone, so a second call does not turn 122 entries into 244.
void CKalmVerbrauch::FillGebaeudeKategorien() {
  if (m_GebaeudeKategorien.GetSize() != 0) return;
  for (const sGebaeudeKategorieDaten& daten : kGebaeudeKategorien) {
    auto* k = new sGebaeudeKategorie;
    k->Nummer = daten.Nummer;
    k->Code = daten.Code;
    k->Name = daten.Name;
    k->FlaecheMin = daten.FlaecheMin;
    k->FlaecheMax = daten.FlaecheMax;
    k->VergleichswertWaerme = daten.VergleichswertWaerme;
    k->VergleichswertStrom = daten.VergleichswertStrom;
    k->FaktorHNF = daten.FaktorHNF;
    k->FaktorNF = daten.FaktorNF;
    k->FaktorBGF = daten.FaktorBGF;
    m_GebaeudeKategorien.Add(k);
  }
}
