// CWirtschaftDlg: the dialog "Wirtschaftlichkeit", the economy inputs of every variant and
// their comparison with the base variant. Until its controls are written this stand-in shows
// its empty template and keeps its project; the modal script answers it.
#pragma once

#include "afx.h"
#include "trav/dialogext.h"

class CKalmProjektItem;

class CWirtschaftDlg : public CDialogExt {
  DECLARE_DYNAMIC(CWirtschaftDlg)

 public:
  enum { IDD = 6048 };
  explicit CWirtschaftDlg(CKalmProjektItem* projekt);

  CKalmProjektItem* m_pProjekt = nullptr;  // not owned
};
