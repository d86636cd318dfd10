// CEnergieausweisGDI stand-in: keeps what it is given.
#include "print/energieausweis_gdi.h"

IMPLEMENT_DYNCREATE(CEnergieausweisGDI, CWnd)

CEnergieausweisGDI::CEnergieausweisGDI() = default;

void CEnergieausweisGDI::SetDaten(const EnergieDaten& gebaeude, const CArray<EnergieDaten>& vergleich, int modus,
                                  bool festeSkala, const int* regelwerk) {
  m_Vergleich.RemoveAll();
  for (INT_PTR i = 0; i < vergleich.GetSize(); ++i) m_Vergleich.Add(vergleich[i]);
  m_Gebaeude = gebaeude;
  m_nModus = modus;
  m_bFesteSkala = festeSkala;
  m_nRegelwerk = regelwerk != nullptr ? *regelwerk : 0;
}

void CEnergieausweisGDI::SetZielRect(int, int, int, int) {}

void CEnergieausweisGDI::DrawAusweisSkala(CDC*, CMemDC*) {}
