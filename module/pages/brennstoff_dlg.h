// CBrennstoffDlg: the modal dialog on the project's fuel-cost table in a grid, in the edit
// mode ("Speichern": records added, edited, deleted in place) or the choice mode ("Einfügen":
// read-only, the picked row in m_nAuswahl). Cancel undoes nothing: the callers read
// "Kosten.dat" back.
#pragma once

#include "QuorelGL.h"
#include "afx.h"
#include "trav/dialogext.h"

class CKalmProjektItem;
class Brennstoffkosten;

class CBrennstoffDlg : public CDialogExt {
  DECLARE_DYNCREATE(CBrennstoffDlg)

 public:
  enum { IDD = 6054 };
  explicit CBrennstoffDlg(CWnd* pParent = nullptr, CKalmProjektItem* pProjekt = nullptr);
  ~CBrennstoffDlg() override;

  BOOL OnInitDialog() override;
  void OnOK() override;

  void OnGridGetText(NMHDR* pNotifyStruct, LRESULT* pResult);
  void OnGridCellEdited(NMHDR* pNotifyStruct, LRESULT* pResult);
  void OnGridInsertRow(NMHDR* pNotifyStruct, LRESULT* pResult);
  void OnGridDeleteRows(NMHDR* pNotifyStruct, LRESULT* pResult);
  void OnGridLeaveRow(NMHDR* pNotifyStruct, LRESULT* pResult);
  void OnGridRowChanged(NMHDR* pNotifyStruct, LRESULT* pResult);

  // The record of that row, null past the list.
  Brennstoffkosten* SatzAt(int row) const;

  CKalmProjektItem* m_pProjekt;  // not owned
  CString m_strTitel;
  int m_bAuswahl = 0;   // 0 edit, 1 choice
  // The row picked in the choice mode; -1 while none can be (an empty table).
  int m_nAuswahl = -1;
  CQuoGridCtrl m_Grid;  // 5273

 protected:
  DECLARE_MESSAGE_MAP()

 private:
  void Neu();  // the grid asks every cell again, the controls reloaded
  CString m_strNamenListe;  // "|-|Heizöl|...", built once
};
