// The print-data dialogs of the three kinds of certificate. Until their controls are
// written these stand-ins show their empty templates and take the current variant when
// loading, as the real ones do; the modal script answers them. The caller switches the
// module's resources in for the run.
#pragma once

#include "afx.h"
#include "trav/dialogext.h"

class CKalmVariante;

// Demand certificates.
class CKalmDruckdatenDlg : public CDialogExt {
  DECLARE_DYNCREATE(CKalmDruckdatenDlg)

 public:
  enum { IDD = 6055 };
  CKalmDruckdatenDlg();
  // Loading: the current variant becomes the dialog's, when there is one.
  void DoDataExchange(CDataExchange* pDX) override;

  CKalmVariante* m_pVariante = nullptr;
};

// Consumption certificates of residential buildings.
class CKalmDruckdatenVbDlg : public CDialogExt {
  DECLARE_DYNCREATE(CKalmDruckdatenVbDlg)

 public:
  enum { IDD = 6060 };
  CKalmDruckdatenVbDlg();
  void DoDataExchange(CDataExchange* pDX) override;

  CKalmVariante* m_pVariante = nullptr;
};

// Consumption certificates of non-residential buildings.
class CKalmDruckdatenVbNWGDlg : public CDialogExt {
  DECLARE_DYNCREATE(CKalmDruckdatenVbNWGDlg)

 public:
  enum { IDD = 6062 };
  CKalmDruckdatenVbNWGDlg();
  void DoDataExchange(CDataExchange* pDX) override;

  CKalmVariante* m_pVariante = nullptr;
};
