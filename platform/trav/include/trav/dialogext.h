// The suite's dialog support: by-id calls on a template's controls, and the dialog base
// whose initialisation gives every control its help id and translates the labels.
#pragma once

#include "mfc/dialog.h"

class CTranslationModule;

namespace kalm::trav {
// On the control of that id in the window; FALSE (and nothing changed) when it has none.
BOOL EnableItem(CWnd& parent, int nID, bool bEnable);
BOOL ShowItem(CWnd& parent, int nID, bool bShow);
// Edits only; other kinds keep their state.
BOOL SetItemReadOnly(CWnd& parent, int nID, bool bReadOnly);
// Every child, from the first through its next siblings, gets help id base + its control id.
void SetChildHelpIds(CWnd& parent, DWORD dwHelpBase);
}  // namespace kalm::trav

class DialogEx : public CDialog {
  DECLARE_DYNAMIC(DialogEx)

 public:
  using CDialog::CDialog;
  using CDialog::OnInitDialog;
  // The base's initialisation, then help ids base + control id on every control and the
  // labels and caption translated through the module (none: left as they are).
  BOOL OnInitDialog(DWORD dwHelpBase, const CTranslationModule* pModule);
};

class CDialogExt : public DialogEx {
  DECLARE_DYNAMIC(CDialogExt)

 public:
  using DialogEx::DialogEx;

  BOOL EnableDlgItem(int nID, bool bEnable) { return kalm::trav::EnableItem(*this, nID, bEnable); }
  BOOL ShowDlgItem(int nID, bool bShow) { return kalm::trav::ShowItem(*this, nID, bShow); }
  BOOL SetReadOnly(int nID, bool bReadOnly) { return kalm::trav::SetItemReadOnly(*this, nID, bReadOnly); }
  // The control's text, empty when there is no such control.
  CString GetDlgItemTextW(int nID) const;
};
