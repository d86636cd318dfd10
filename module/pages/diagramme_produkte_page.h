// CKalmDiagrammeProduktePage: the variant's page "Anlagen-Auswahl": six filter lists narrow
// the installation-diagram catalogue, the rest can be sorted by the expenditure figure they
// give this building; the chosen diagram's picture, description and products; the product
// choices and the hand-over to detailed lines.
#pragma once

#include <functional>

#include "afx.h"
#include "afxwin.h"
#include "host/quoformview.h"
#include "trav/dbllist.h"
#include "trav/imagewnd.h"

class CKalmVariante;
class CKalmEpDiagramm;
class CKalmErzeuger;
class CKalmSpeicher;
class CKalmTrinkwasserStrang;
class CWndFrm;
class CKalmPrItem;

template <class T>
class CKalmKatalogListe;
class CKalmErzeugerGruppe;
class CKalmSpeicherGruppe;

namespace kalm::pages {

// The picture grid the hot spots are given in.
inline constexpr double kBildBreite = 270.0, kBildHoehe = 276.0;

// What the four product choices exchange with their dialogs; the page fills the inputs and
// the in/out fields and reads the outs after OK.
struct ErzeugerWahl {
  double dAnteil = 0;
  CKalmKatalogListe<CKalmErzeugerGruppe>* pGruppen = nullptr;
  int nGruppe = 0;
  CKalmErzeuger* pErzeuger = nullptr;  // in: the line's; out: the chosen one
  int nEnergietraeger = 0;
  int nTyp = 0;
  BOOL bTypFest = 1;
  double dVorlauf = 0, dRuecklauf = 0;
  BOOL bLeistungGesetzt = 0;
  double dLeistung = 0;
  double dAbweichungOben = 0, dAbweichungUnten = 0;  // [%]
  int nVerwendung = 69;
  int nUebergabe = 0;
};
struct SpeicherWahl {
  CKalmKatalogListe<CKalmSpeicherGruppe>* pGruppen = nullptr;
  int nGruppe = 0;
  CKalmSpeicher* pSpeicher = nullptr;
  int nTyp = 0;
  BOOL bTypFest = 1;
  BOOL bVolumenGesetzt = 0;
  double dVolumen = 0;
  double dAbweichungOben = 0, dAbweichungUnten = 0;  // [%]
  int nVolumenRegel = 0;
};
struct SolarWahl {
  CKalmTrinkwasserStrang* pStrang = nullptr;
  int nGruppe = 0;
  double dKollektorflaeche = 0, dNeigung = 0, dAbweichungSued = 0;
};
struct ThermostatWahl {
  int nProportionalbereich = 2;
  CKalmKatalogListe<CKalmPrItem>* pGruppen = nullptr;
  int nGruppe = 0;
  CKalmPrItem* pVentil = nullptr;  // in: the line's; out: the chosen items
  CKalmPrItem* pKopf = nullptr;
};

// How the page opens the four choice dialogs: IDOK or IDCANCEL. By default each runs its
// real dialog modally, filled from the struct, and copies back what OK stores; tests may
// put their own in.
struct ProduktwahlDialoge {
  std::function<INT_PTR(ErzeugerWahl&)> erzeuger;
  std::function<INT_PTR(SpeicherWahl&)> speicher;
  std::function<INT_PTR(SolarWahl&)> solar;
  std::function<INT_PTR(ThermostatWahl&)> thermostat;
};
ProduktwahlDialoge& GetProduktwahlDialoge();
void ResetProduktwahlDialoge();

// Hot spots: 0 generator, 1 storage, 2 solar; -1 none.
enum Hotspot { kKeiner = -1, kErzeuger = 0, kSpeicher = 1, kSolar = 2 };
// A grid rectangle scaled to pixels, truncated.
RECT SkaliereHotspot(const RECT& r, double fx, double fy);
// The first of generator, storage, solar whose scaled rectangle holds the point.
int TreffeHotspot(const RECT& erzeuger, const RECT& speicher, const RECT& solar, double fx, double fy, POINT p,
                  RECT* treffer);

}  // namespace kalm::pages

// The picture window passes the mouse on to its page, in the page's client coordinates: the
// page tests the hot spots.
class CDiagrammBild : public CquoImageWnd {
 public:
  void OnMouseMove(UINT nFlags, CPoint point);
  void OnLButtonUp(UINT nFlags, CPoint point);

 protected:
  DECLARE_MESSAGE_MAP()
};

class CKalmDiagrammeProduktePage : public CQuoformView {
  DECLARE_DYNCREATE(CKalmDiagrammeProduktePage)

 public:
  enum { IDD = 6027 };
  CKalmDiagrammeProduktePage();
  ~CKalmDiagrammeProduktePage() override;

  void OnInitialUpdate() override;
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL PreTranslateMessage(MSG* pMsg) override;

  // Process-wide, as the host keeps them until it ends; tests start afresh.
  static int s_nSortierung;             // 0 none, 1 falling, 2 rising
  static double s_dFaktorX, s_dFaktorY;  // picture client / grid
  static void ResetForTests();

  void FillFilterLists();
  void Refilter();
  void Sortiere();
  int Position();  // of the current diagram in the filtered list, -1 when absent

  void OnFilterChange();
  void OnSortierung();
  void OnFilterChangeId(UINT) { OnFilterChange(); }
  void OnSortierungId(UINT) { OnSortierung(); }
  void OnErstes();
  void OnVoriges();
  void OnNaechstes();
  void OnLetztes();
  void OnZuruecksetzen();
  void OnUebergabe();
  void OnErzeuger();
  void OnSpeicher();
  void OnSolar();
  void OnThermostat();
  void OnMouseMove(UINT nFlags, CPoint point);
  void OnLButtonUp(UINT nFlags, CPoint point);
  LRESULT OnHelpTopic(WPARAM wParam, LPARAM lParam);

  // The picture folder and the path of a diagram's picture; empty for a name that is no
  // plain file name.
  CString BildPfad(const CString& name) const;

  CKalmVariante* m_pVariante = nullptr;
  int m_nAltanlage = -1;
  CTypedPtrArray<CPtrArray, CKalmEpDiagramm*> m_Liste;  // not owned
  CString m_strLabel, m_strBeschreibung;
  int m_nSortRadio = 0;
  CString m_strBildOrdner;
  RECT m_RectSpeicher{}, m_RectErzeuger{}, m_RectSolar{};
  CWndFrm* m_pFrame = nullptr;  // owned, made on the first mouse move
  CBitmap m_bmpErstes, m_bmpVoriges, m_bmpNaechstes, m_bmpLetztes, m_bmpWarnung;
  CDblComboBox m_cbFilter[6];  // 5026 to 5031
  CDiagrammBild m_Bild;         // 5053

 protected:
  DECLARE_MESSAGE_MAP()

 private:
  void Laden();
  void WaehleGespeicherteFilter();
  bool Speichern();
  void Waehle(int index);
  void Anwenden();
  void HotspotClick(int spot);
  void ZeigeRahmen(int spot, const RECT& r);
};
