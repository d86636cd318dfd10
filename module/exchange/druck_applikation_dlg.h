// CDruckApplikationDlg: the dialog "BBSR-Druckapplikation". Until the hand-over is
// written this stand-in shows its empty template and keeps the variant the opener set;
// the modal script answers it.
#pragma once

#include "afx.h"
#include "trav/dialogext.h"

class CKalmVariante;

class CDruckApplikationDlg : public CDialogExt {
  DECLARE_DYNCREATE(CDruckApplikationDlg)

 public:
  enum { IDD = 6064 };
  explicit CDruckApplikationDlg(CWnd* pParent = nullptr);
  // Runs under the module's resources and restores the previous ones.
  INT_PTR DoModal() override;

  // The certificate to hand over, not owned; set by the opener before DoModal.
  CKalmVariante* m_pVariante = nullptr;
};
