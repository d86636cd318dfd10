// CRegistrierungDlg: the dialog "Energieausweis-Registrierung". Until the registry
// exchange is written this stand-in shows its empty template and keeps the variant the
// opener set; the modal script answers it.
#pragma once

#include "afx.h"
#include "trav/dialogext.h"

class CKalmVariante;

class CRegistrierungDlg : public CDialogExt {
  DECLARE_DYNCREATE(CRegistrierungDlg)

 public:
  enum { IDD = 6063 };
  explicit CRegistrierungDlg(CWnd* pParent = nullptr);
  // Runs under the module's resources and restores the previous ones.
  INT_PTR DoModal() override;

  // The certificate being registered, not owned; set by the opener before DoModal.
  CKalmVariante* m_pVariante = nullptr;
};
