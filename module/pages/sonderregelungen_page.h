// CKalmSonderregelungenPage: the modal dialog "Sonderregelungen nach GEG/Kalm", the
// ordinance's rule for components without recognised rules of assessment, as an extract
// of the current variant's edition.
#pragma once

#include "afx.h"
#include "trav/dialogext.h"

class CKalmVariante;

class CKalmSonderregelungenPage : public CDialogExt {
  DECLARE_DYNCREATE(CKalmSonderregelungenPage)

 public:
  enum { IDD = 6007 };
  CKalmSonderregelungenPage();
  ~CKalmSonderregelungenPage() override;

  BOOL OnInitDialog() override;
  // Load: the current variant, when the host gives one; no control is exchanged.
  void DoDataExchange(CDataExchange* pDX) override;

  CKalmVariante* m_pVariante = nullptr;  // not owned

 protected:
  DECLARE_MESSAGE_MAP()
};
