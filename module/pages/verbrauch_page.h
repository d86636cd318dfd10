// CKalmVerbrauchPage: the variant's page "Verbrauch" of a consumption certificate: weather
// station, reference areas, usage mix, cooling and decentral hot water, and the grid of the
// consumption records. Registered with the host by its runtime class.
#pragma once

#include "QuorelGL.h"
#include "afx.h"
#include "afxwin.h"
#include "consumption/verbrauchsdaten.h"
#include "host/quoformview.h"
#include "trav/coolbutton.h"

class CKalmVariante;

class CKalmVerbrauchPage : public CQuoformView {
  DECLARE_DYNCREATE(CKalmVerbrauchPage)

 public:
  enum { IDD = 6056 };
  CKalmVerbrauchPage();
  ~CKalmVerbrauchPage() override;

  void OnInitialUpdate() override;
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  // F8 while the grid has the focus: the input aid of its current cell.
  BOOL PreTranslateMessage(MSG* pMsg) override;

  // Marks, invalidates the owning variant fully and calculates; then the report.
  void ApplyPageChanges();
  // The report area for the page's variant: the consumption report of a consumption
  // certificate, else the proof report.
  void RefreshPageReport();

  void OnWetterstation();
  void OnBrennstoffe();
  void OnNutzungsart();
  void OnSortieren();
  void OnKlimafaktoren();
  void OnErsteAusZweiter();   // 5287
  void OnZweiteAusErster();   // 5179
  void OnKuehlung();
  void OnShowWindow(BOOL bShow, UINT nStatus);
  void OnEingabehilfe();  // command 12130

  // The grid's notifications (verbrauch_page_grid.cpp).
  void OnGridGetText(NMHDR* pNotifyStruct, LRESULT* pResult);
  void OnGridCellEdited(NMHDR* pNotifyStruct, LRESULT* pResult);
  void OnGridInsertRow(NMHDR* pNotifyStruct, LRESULT* pResult);
  void OnGridInputAid(NMHDR* pNotifyStruct, LRESULT* pResult);
  void OnGridDeleteRows(NMHDR* pNotifyStruct, LRESULT* pResult);
  void OnGridCopyRow(NMHDR* pNotifyStruct, LRESULT* pResult);
  void OnGridPaste(NMHDR* pNotifyStruct, LRESULT* pResult);
  void OnCellInputAid(int col, int row);

  // The records the page shows: the residential list of a residential building.
  CVerbrauchsdatenListe* Liste() const;
  CVerbrauchsdaten* DatenAt(int row) const;
  bool IsWohnen() const;
  // A station is chosen for the project.
  static bool HatStation();

  CKalmVariante* m_pVariante = nullptr;  // not owned
  CQuoGridCtrl m_Grid;                   // 1370
  CImageList m_Status;                   // 342
  CCoolButton m_btnErsteAusZweiter;      // 5287
  CCoolButton m_btnZweiteAusErster;      // 5179
  double m_dZweiteFlaeche = -1.0;  // [m²], -1 not given
  double m_dFlaeche = -1.0;        // [m²], -1 not given
  double m_dKuehlflaeche = 0.0;    // [m²]
  int m_nBasis = 0;
  int m_nKuehlung = 0;
  int m_nDezentral = 0;

 protected:
  DECLARE_MESSAGE_MAP()

 private:
  void SetupGrid();
  void Laden();
  bool Speichern();
};
