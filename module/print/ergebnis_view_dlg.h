// CErgebnisViewDlg: the modal dialog "Ergebnis" that will host one result view. Until the
// views are written this stand-in shows its empty template and keeps what the caller set;
// the modal script answers it.
#pragma once

#include "afx.h"
#include "trav/dialogext.h"

class CErgebnisViewDlg : public CDialogExt {
  DECLARE_DYNAMIC(CErgebnisViewDlg)

 public:
  enum { IDD = 6043 };
  // The caption is the translated "Ergebnis", no view kind chosen, line index -1.
  explicit CErgebnisViewDlg(CWnd* pParent = nullptr);
  // Runs under the module's resources and restores the previous ones.
  INT_PTR DoModal() override;

  // Set by the caller before DoModal.
  CString m_sCaption;
  int m_nAnsicht = 0;  // 0 installation assessment, 1 heating, 2 ventilation, 3 hot-water line
  int m_nStrang = -1;  // line index of kinds 1 to 3; -1 the first line
};
