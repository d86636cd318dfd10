// The suite's dialog support: by-id calls, help ids and translation at initialisation.
#include "trav/dialogext.h"

#include "mfc/controls.h"
#include "trav/translation.h"

// Makes by-id calls on a dialog's controls tolerate a missing window or control: they answer
// FALSE, or an empty text, instead of using a null pointer. When a dialog opens, the base class
// initialises first, then the direct children get their help ids, and the translation module, if
// one is given, takes the window last.
IMPLEMENT_DYNAMIC(DialogEx, CDialog)
IMPLEMENT_DYNAMIC(CDialogExt, DialogEx)

BOOL kalm::trav::EnableItem(CWnd& parent, int nID, bool bEnable) {
  CWnd* item = parent.GetSafeHwnd() != nullptr ? parent.GetDlgItem(nID) : nullptr;
  if (item == nullptr) return FALSE;
  item->EnableWindow(bEnable ? TRUE : FALSE);
  return TRUE;
}

BOOL kalm::trav::ShowItem(CWnd& parent, int nID, bool bShow) {
  CWnd* item = parent.GetSafeHwnd() != nullptr ? parent.GetDlgItem(nID) : nullptr;
  if (item == nullptr) return FALSE;
  item->ShowWindow(bShow ? SW_SHOW : SW_HIDE);
  return TRUE;
}

BOOL kalm::trav::SetItemReadOnly(CWnd& parent, int nID, bool bReadOnly) {
  CWnd* item = parent.GetSafeHwnd() != nullptr ? parent.GetDlgItem(nID) : nullptr;
  if (item == nullptr) return FALSE;
  item->SendMessage(EM_SETREADONLY, bReadOnly ? TRUE : FALSE, 0);
  return TRUE;
}

void kalm::trav::SetChildHelpIds(CWnd& parent, DWORD dwHelpBase) {
  for (CWnd* child = parent.GetWindow(GW_CHILD); child != nullptr; child = child->GetNextWindow(GW_HWNDNEXT)) {
    // Base plus control id: base 5000 and control 12 give 5012. An id of -1 wraps round to base
    // minus one.
    child->SetWindowContextHelpId(dwHelpBase + static_cast<DWORD>(child->GetDlgCtrlID()));
  }
}

BOOL DialogEx::OnInitDialog(DWORD dwHelpBase, const CTranslationModule* pModule) {
  const BOOL result = CDialog::OnInitDialog();
  kalm::trav::SetChildHelpIds(*this, dwHelpBase);
  if (pModule != nullptr) pModule->TranslateWindow(this);
  return result;
}

CString CDialogExt::GetDlgItemTextW(int nID) const {
  CString text;
  // With no window or no such control the text stays empty.
  if (GetSafeHwnd() != nullptr && GetDlgItem(nID) != nullptr) GetDlgItemText(nID, text);
  return text;
}
