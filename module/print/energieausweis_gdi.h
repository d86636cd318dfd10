// CEnergieausweisGDI: the efficiency scale window. Until the drawing is written this
// stand-in draws nothing and keeps copies of what SetDaten got, so pages and tests can
// read back the values a scale would show.
#pragma once

#include "afx.h"
#include "mfc/array.h"
#include "mfc/wnd.h"
#include "print/energie_daten.h"

class CDC;
class CMemDC;

// The control id pages give the scale window they create in a placeholder's rectangle.
inline constexpr UINT kEnergieausweisGDIId = 123;

class CEnergieausweisGDI : public CWnd {
  DECLARE_DYNCREATE(CEnergieausweisGDI)

 public:
  CEnergieausweisGDI();

  // Copies the building record, the comparison list (as given, not sorted), mode, fixed
  // scale flag and the edition the pointer shows (0 when null).
  void SetDaten(const EnergieDaten& gebaeude, const CArray<EnergieDaten>& vergleich, int modus, bool festeSkala,
                const int* regelwerk);
  // Nothing to fit yet.
  void SetZielRect(int left, int top, int right, int bottom);
  // Draws nothing yet.
  void DrawAusweisSkala(CDC* pDC, CMemDC* pMemDC);

  // What the last SetDaten got.
  const EnergieDaten& GetGebaeude() const { return m_Gebaeude; }
  const CArray<EnergieDaten>& GetVergleich() const { return m_Vergleich; }
  int GetModus() const { return m_nModus; }
  bool IsFesteSkala() const { return m_bFesteSkala; }
  int GetRegelwerk() const { return m_nRegelwerk; }

 private:
  EnergieDaten m_Gebaeude{-1.0, -1.0, CString(), CString()};
  CArray<EnergieDaten> m_Vergleich;
  int m_nModus = 0;
  bool m_bFesteSkala = true;
  int m_nRegelwerk = 0;
};
