// CKalmZusModTippDlg: the dialog "Modernisierungsmaßnahmen". Until its controls are
// written this stand-in shows its empty template and keeps the owner variant the caller
// set; the modal script answers it.
#pragma once

#include "afx.h"
#include "trav/dialogext.h"

class CKalmVariante;

class CKalmZusModTippDlg : public CDialogExt {
  DECLARE_DYNCREATE(CKalmZusModTippDlg)

 public:
  enum { IDD = 6061 };
  CKalmZusModTippDlg();
  // Runs under the module's resources and restores the previous ones.
  INT_PTR DoModal() override;

  // The variant of the page; set by the caller before DoModal.
  CKalmVariante* m_pVariante = nullptr;
};
