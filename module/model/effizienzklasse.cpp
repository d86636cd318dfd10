// The efficiency-class table and the class of a value or a variant.
#include "model/effizienzklasse.h"

#include "frame/variante.h"
#include "frame/variante_ergebnis.h"

namespace {

// The classes of the certificate (GEG 2020 Anlage 10; EnEV 2014 Anlage 10), upper limits
// of final energy [kWh/(m²a)].
struct sKlassengrenze {
  // The limits are whole numbers that float holds exactly, so widening them to double for the
  // comparison does not shift a class boundary.
  float grenze;
  const wchar_t* bezeichnung;
};
constexpr sKlassengrenze kKlassen[] = {
    {30.0f, L"A+"}, {50.0f, L"A"},  {75.0f, L"B"},  {100.0f, L"C"},   {130.0f, L"D"},
    {160.0f, L"E"}, {200.0f, L"F"}, {250.0f, L"G"}, {10000.0f, L"H"},
};

}  // namespace

// Does not clear the table; one that already has entries would hold the classes twice.
void AppendEnergieeffizienzklassen(CKategorieArray& tabelle) {
  for (const sKlassengrenze& k : kKlassen) tabelle.Add(Kategorie(k.grenze, k.bezeichnung));
}

CKategorieArray& GetEnergieeffizienzklassen() {
  static CKategorieArray tabelle;
  // Callers get the table itself, so a change they make also affects later class look-ups.
  if (tabelle.IsEmpty()) AppendEnergieeffizienzklassen(tabelle);
  return tabelle;
}

CString GetEnergieeffizienzklasse(double wert) {
  if (wert >= 0.0) {
    const CKategorieArray& tabelle = GetEnergieeffizienzklassen();
    for (INT_PTR i = 0; i < tabelle.GetSize(); ++i) {
      // The first hit wins, which relies on the ascending order. The limit belongs to the next
      // class: 29.9 gives "A+", 30.0 gives "A".
      if (static_cast<double>(tabelle[i].Grenze) > wert) return tabelle[i].Bezeichnung;
    }
  }
  // NaN also ends here, since it fails the test for 0 or more.
  return L"H";
}

CString GetEnergieeffizienzklasse(CKalmVariante& variante) {
  const double A_N = variante.GetAN(true);  // [m²]
  // Stays negative while no value can be given, which the look-up turns into "H".
  double wert = -1.0;                       // [kWh/(m²a)]
  if (variante.enAusweisArt == 0) {
    const bool berechnet = variante.m_nRechenStatus[StatusIndex(enRechenStatus::Waermebilanz)] != 0 &&
                           variante.m_nRechenStatus[StatusIndex(enRechenStatus::Anlage)] != 0;
    // Both calculation stages must have run, and the area test prevents a division by zero.
    // Example: (12000 + 600) / 150 = 84, which is class "C".
    if (berechnet && A_N > 0.0) wert = (variante.m_dQE + variante.m_dHilfsenergie) / A_N;
  } else if (variante.enAusweisArt == 1) {
    wert = variante.m_Verbrauch.GetEndenergieWaerme();
  }
  return GetEnergieeffizienzklasse(wert);
}
