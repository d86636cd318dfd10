// CWirtschaftDlg: the dialog "Wirtschaftlichkeit", the economy inputs of every variant in a
// grid, one row per variant, compared with the base variant. Every accepted edit goes straight
// into the variant (or the project's period) and is followed by a new economy run of all
// variants; Cancel undoes nothing.
#pragma once

#include "QuorelGL.h"
#include "afx.h"
#include "mfc/controls.h"
#include "trav/coolbutton.h"
#include "trav/dialogext.h"
#include "trav/valstring.h"

class CKalmProjektItem;
class CKalmVariante;

class CWirtschaftDlg : public CDialogExt {
  DECLARE_DYNAMIC(CWirtschaftDlg)

 public:
  enum { IDD = 6048 };
  // The command of the input aid (F8, the grid's aid marker, button 5291).
  enum { kEingabehilfe = 12131 };
  explicit CWirtschaftDlg(CKalmProjektItem* projekt);
  ~CWirtschaftDlg() override;

  BOOL OnInitDialog() override;
  // Load: the title, the period, every cell asked again. Save: a negative period fails.
  void DoDataExchange(CDataExchange* pDX) override;
  // F8 posts the input aid's command.
  BOOL PreTranslateMessage(MSG* pMsg) override;

  void SetupGrid();
  // htMarkModified, then the economy of every variant in list order.
  void BerechneWirtschaftlichkeit();
  void ShowVariante(CKalmVariante* variante);

  void OnGridGetText(NMHDR* pNotifyStruct, LRESULT* pResult);
  void OnGridCellEdited(NMHDR* pNotifyStruct, LRESULT* pResult);
  void OnGridCellChanged(NMHDR* pNotifyStruct, LRESULT* pResult);
  void OnGridRowChanged(NMHDR* pNotifyStruct, LRESULT* pResult);
  void OnGridEingabehilfe(NMHDR* pNotifyStruct, LRESULT* pResult);
  void OnEditSetFocus(UINT nID);
  void OnEingabehilfe();

  CKalmProjektItem* m_pProjekt = nullptr;  // not owned
  CQuoGridCtrl m_Grid;                      // 5267
  CCoolButton m_btnEingabehilfe;            // 5291
  CImageList m_Basis;                       // 343: the base variant's mark
  CValString m_strZeitraum;                 // 5071 [a]

 protected:
  DECLARE_MESSAGE_MAP()

 private:
  // The variant of that row, null outside 0 to count - 1.
  CKalmVariante* Zeile(int row) const;
  void Hinweis(bool an);
};
