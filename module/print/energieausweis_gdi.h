// CEnergieausweisGDI: the efficiency scale, a green-yellow-red bar with tick labels, arrows
// for the building's values, the class letters and markers for comparison values, drawn
// in a 700 x 350 design space fitted into a target rectangle. Pages keep one as a child
// window that paints itself; print fillers draw one into a temporary bitmap.
#pragma once

#include "afx.h"
#include "gdiplus/gdiplus.h"
#include "mfc/array.h"
#include "mfc/wnd.h"
#include "model/effizienzklasse.h"
#include "print/energie_daten.h"

class CDC;
class CMemDC;

// The control id pages give the scale window they create in a placeholder's rectangle.
inline constexpr UINT kEnergieausweisGDIId = 123;

class CEnergieausweisGDI : public CWnd {
  DECLARE_DYNCREATE(CEnergieausweisGDI)

 public:
  CEnergieausweisGDI();
  ~CEnergieausweisGDI() override;

  // Copies the building record and the comparison list (sorted, largest wert2 first),
  // stores mode, fixed-scale flag and edition (the variant's enRegelwerk; null counts as
  // the 2009 edition) and chooses the scale's maximum and step.
  void SetDaten(const EnergieDaten& gebaeude, const CArray<EnergieDaten>& vergleich, int modus, bool festeSkala,
                const int* regelwerk);
  void SetZielRect(int left, int top, int right, int bottom);
  // Draws the whole picture: into the memory DC when one is given (a window, cleared to
  // the button face), else into the DC (cleared to white).
  void DrawAusweisSkala(CDC* pDC, CMemDC* pMemDC);

  // What the last SetDaten stored.
  const EnergieDaten& GetGebaeude() const { return m_Gebaeude; }
  const CArray<EnergieDaten>& GetVergleich() const { return m_Vergleich; }
  int GetModus() const { return m_nModus; }
  bool IsFesteSkala() const { return m_bFesteSkala; }
  int GetRegelwerk() const { return m_bIsGEG ? 2 : (m_bIs2014 ? 1 : 0); }
  float GetSkalaMax() const { return m_fSkalaMax; }
  float GetSkalaSchritt() const { return m_fSkalaSchritt; }

  // The largest 2:1 rectangle centred in the target.
  Gdiplus::RectF GetZeichenRect() const;
  // Design coordinates to target coordinates (scale factors of the last drawing).
  Gdiplus::PointF TransformPunkt(const Gdiplus::PointF& p) const;
  Gdiplus::RectF TransformRect(const Gdiplus::RectF& r) const;
  static Gdiplus::RectF RectToRectF(int left, int top, int right, int bottom);
  // The base font size in points.
  float GetSchriftGroesse() const { return m_fSy * 11.0f; }
  // Sort order of the comparison list: the greater wert2 first, equal values equal.
  static int VergleicheWert2(const EnergieDaten& a, const EnergieDaten& b);

 protected:
  void OnPaint();
  DECLARE_MESSAGE_MAP()

 private:
  void DrawFarbbalken(Gdiplus::Graphics& g);
  void DrawKlassen(Gdiplus::Graphics& g);
  void DrawSkalenwerte(Gdiplus::Graphics& g);
  // Where an arrow's texts go: beside its box, on the side away from the bar's far half.
  struct PfeilText {
    Gdiplus::PointF lo, ru;  // the box's corners on the page
    Gdiplus::REAL x;
    Gdiplus::StringAlignment h;
  };
  // The arrow at the value: its point at y spitze, its shoulders at schulter (halb to each side),
  // its box from schulter to ende.
  PfeilText DrawPfeilRahmen(Gdiplus::Graphics& g, double wert, Gdiplus::REAL spitze, Gdiplus::REAL schulter,
                            Gdiplus::REAL ende, Gdiplus::REAL halb);
  void DrawPfeilOben(Gdiplus::Graphics& g, double wert, const CString& zeile1, const CString& zeile2);
  void DrawPfeilUnten(Gdiplus::Graphics& g, double wert, const CString& zeile1, const CString& zeile2);
  void DrawVergleichswerte(Gdiplus::Graphics& g);
  void DrawTextArial(Gdiplus::Graphics& g, const CString& text, float groesse, const Gdiplus::PointF& at,
                     Gdiplus::StringAlignment h, Gdiplus::StringAlignment v);
  // x of a value on the bar, at most the bar's end; the bar's start for a value not given.
  float WertPosition(double wert) const;
  bool IsNeueAusgabe() const { return m_bIs2014 || m_bIsGEG; }

  ULONG_PTR m_gdiplusToken = 0;
  Gdiplus::RectF m_Ziel;
  Gdiplus::RectF m_Zeichen;
  float m_fBreite = 700.0f;
  float m_fHoehe = 350.0f;
  bool m_bIs2014 = false;
  bool m_bIsGEG = false;
  float m_fSy = 1.0f;
  float m_fSx = 1.0f;
  float m_fSeitenverhaeltnis = 0.5f;
  Gdiplus::ARGB m_Hintergrund = 0xFF000000;
  EnergieDaten m_Gebaeude{-1.0, -1.0, CString(), CString()};
  CKategorieArray m_Klassen;
  CArray<EnergieDaten> m_Vergleich;
  int m_nModus = 0;
  float m_fSkalaMax = 450.0f;
  float m_fSkalaSchritt = 50.0f;
  bool m_bFesteSkala = true;
};
