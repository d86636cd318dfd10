// CBrennstoffDlg: the modal dialog on the project's fuel-cost table, in the edit mode
// ("Speichern") or the choice mode ("Einfügen", the picked row in m_nAuswahl). Only its
// frame is here: title, mode texts and the choice's start; the table's grid is still empty,
// so the callers' runs take their answers from the modal script.
#pragma once

#include "afx.h"
#include "trav/dialogext.h"

class CKalmProjektItem;

class CBrennstoffDlg : public CDialogExt {
  DECLARE_DYNCREATE(CBrennstoffDlg)

 public:
  enum { IDD = 6054 };
  explicit CBrennstoffDlg(CWnd* pParent = nullptr, CKalmProjektItem* pProjekt = nullptr);
  ~CBrennstoffDlg() override;

  BOOL OnInitDialog() override;

  CKalmProjektItem* m_pProjekt;  // not owned
  CString m_strTitel;
  int m_bAuswahl = 0;   // 0 edit, 1 choice
  int m_nAuswahl = -1;  // the row picked in the choice mode
};
