// CKalmVePage: the variant's page "Volumen": the heated gross volume typed by hand or summed
// from volume bodies in a grid, the storey height, A_N of a non-residential building, and
// the ventilation loss and internal gains the calculation derives.
#pragma once

#include "QuorelGL.h"
#include "afx.h"
#include "afxwin.h"
#include "host/quoformview.h"
#include "pages/user_edit.h"
#include "trav/coolbutton.h"
#include "trav/valstring.h"

class CKalmVariante;
class CKalmVolumenKoerper;

class CKalmVePage : public CQuoformView {
  DECLARE_DYNCREATE(CKalmVePage)

 public:
  enum { IDD = 6013 };
  CKalmVePage();
  ~CKalmVePage() override;

  void OnInitialUpdate() override;
  void DoDataExchange(CDataExchange* pDX) override;
  // F8 and F9 while the grid has the focus: the input aid and the CAD pick.
  BOOL PreTranslateMessage(MSG* pMsg) override;

  // Marks, invalidates the geometry (volume and A_N read again) and calculates; the report.
  void ApplyPageChanges();
  void RefreshPageReport();

  void OnManuellesVolumen();
  void OnVolumenKoerper();
  void OnANChanged();
  void OnCalcNutzflaeche();
  void OnShowWindow(BOOL bShow, UINT nStatus);
  void ImportRoomVolumes();
  LRESULT OnHelpTopic(WPARAM wParam, LPARAM lParam);
  LRESULT OnHintText(WPARAM wParam, LPARAM lParam);
  // 30210 (area, column 9) with the grid focus; 12110 and F9 also need the CAD link.
  void OnCadPick();
  void OnCadPickDistanz();
  void OnUpdateCadPick(CCmdUI* pCmdUI);

  // Grid notifications (ve_page_grid.cpp).
  void OnGridGetText(NMHDR* pNotifyStruct, LRESULT* pResult);
  void OnGridCellEdited(NMHDR* pNotifyStruct, LRESULT* pResult);
  void OnGridLeaveRow(NMHDR* pNotifyStruct, LRESULT* pResult);
  void OnGridInsertRow(NMHDR* pNotifyStruct, LRESULT* pResult);
  void OnGridCellChanged(NMHDR* pNotifyStruct, LRESULT* pResult);
  void OnGridInputAid(NMHDR* pNotifyStruct, LRESULT* pResult);
  void OnGridDeleteRows(NMHDR* pNotifyStruct, LRESULT* pResult);
  void OnGridCopyRow(NMHDR* pNotifyStruct, LRESULT* pResult);
  void OnGridPaste(NMHDR* pNotifyStruct, LRESULT* pResult);

  // Editable cells of the row by its body's shape; reading changes nothing.
  void SetRowEditState(int row);
  // The input aid of a cell: the height variable in column 4 of a body row.
  void OnCellInputAid(int col, int row);
  void PickHoeheVariable(int row);
  // The body of a grid row, null past the list.
  CKalmVolumenKoerper* KoerperAt(int row) const;

  CKalmVariante* m_pVariante = nullptr;  // not owned
  int m_nVolumenModus = 0;  // 0 manual value, 1 volume bodies
  CValString m_strAN;       // [m²]
  CValString m_strHg;       // [m]
  CQuoGridCtrl m_Grid;      // 1370
  CUserEdit m_edAN;         // 5013
  CCoolButton m_btnAN;      // 5178
  CImageList m_Status;      // 342
  CImageList m_Koerper[7];  // one per shape
  CString m_strLetzteHilfe;  // the anchor given last

 protected:
  DECLARE_MESSAGE_MAP()

 private:
  void SetupGrid();
  void Laden();
  bool Speichern();
  void Geometriepunkt(bool bFlaeche);
};

// Sets the shape and clears, through the setters, the dimensions it does not use.
void SetKoerperArtMitBereinigung(CKalmVolumenKoerper& koerper, int art);
// Whether the shape uses (and so the page shows and edits) that grid column's dimension.
bool KoerperNutztSpalte(int art, int col);
