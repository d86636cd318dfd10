// CEnergiekostenDlg: the dialog "Energiekosten", an end-energy price mixed from the project's
// fuel-cost table, as the project's presets (mode 1) or for one cell of the economy dialog
// (mode 0). Until its controls are written this stand-in shows its empty template and keeps
// what it was opened with; the modal script answers it.
#pragma once

#include "afx.h"
#include "trav/dialogext.h"

class CKalmProjektItem;

class CEnergiekostenDlg : public CDialogExt {
  DECLARE_DYNAMIC(CEnergiekostenDlg)

 public:
  enum { IDD = 6053 };
  CEnergiekostenDlg(CKalmProjektItem* projekt, unsigned mode);

  CKalmProjektItem* m_pProjekt = nullptr;  // not owned
  unsigned m_nMode = 0;                    // 1 project presets, 0 variant determination
};
