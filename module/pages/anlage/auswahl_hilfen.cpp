/*
 * Stores numbers behind the entries of the choice dialogs' lists, reads the selected one back, and
 * sets up their arrow buttons and OK handling. What AddComboItem stores, TakeComboData returns;
 * OkOderWeiter ends in StandardOk when OK has the focus.
 */
#include "pages/anlage/auswahl_hilfen.h"

#include "mfc/wnd.h"

namespace kalm::pages {

int AddComboItem(CComboBox& combo, LPCTSTR text, int data) {
  const int i = combo.AddString(text);
  // Going through unsigned stores -1 as 0xFFFFFFFF, which the cast in TakeComboData turns back
  // into -1.
  if (i >= 0) combo.SetItemData(i, static_cast<DWORD_PTR>(static_cast<unsigned>(data)));
  return i;
}

void TakeComboData(const CComboBox& combo, int& value) {
  const int sel = combo.GetSafeHwnd() != nullptr ? combo.GetCurSel() : CB_ERR;
  if (sel >= 0) value = static_cast<int>(combo.GetItemData(sel));
}

void BindPfeilButton(CDialog& dialog, int nID, CBitmap& bitmap) {
  auto* button = static_cast<CButton*>(dialog.GetDlgItem(nID));
  if (button == nullptr) return;
  // Loaded once, so several buttons can share one bitmap.
  if (!bitmap.IsLoaded()) bitmap.LoadBitmap(329);
  button->SetBitmap(static_cast<HBITMAP>(bitmap));
}

void OkOderWeiter(CDialog& dialog) {
  CWnd* ok = dialog.GetDlgItem(IDOK);
  CWnd* focus = CWnd::GetFocus();
  if (ok != nullptr && focus != nullptr && focus->GetSafeHwnd() == ok->GetSafeHwnd()) {
    StandardOk(dialog);
  } else {
    dialog.NextDlgCtrl();
  }
}

void StandardOk(CDialog& dialog) {
  if (dialog.UpdateData(TRUE)) dialog.EndDialog(IDOK);
}

}  // namespace kalm::pages
