// What the product choice dialogs share: their lists' item data, the same product found in
// a list, the ">>" and ">" bitmap buttons and the Enter rule of the power and volume dialogs.
#pragma once

#include <cmath>

#include "mfc/combobox.h"
#include "mfc/controls.h"
#include "mfc/dialog.h"
#include "mfc/gdiobj.h"

namespace kalm::pages {

// Appends the text with the number as item data; answers the index.
int AddComboItem(CComboBox& combo, LPCTSTR text, int data);

// The item data of the current selection, when the list has one.
void TakeComboData(const CComboBox& combo, int& value);
template <class T>
void TakeListItem(const CListBox& list, T*& item) {
  const int sel = list.GetSafeHwnd() != nullptr ? list.GetCurSel() : LB_ERR;
  if (sel >= 0) item = static_cast<T*>(list.GetItemDataPtr(sel));
}

// Selects the first entry whose item is the same product as wanted and answers its item;
// none: the first entry and its item; an empty list answers null. The list repaints.
template <class T>
T* SelectSame(CListBox& list, const T* wanted) {
  const int n = list.GetCount();
  for (int i = 0; i < n; ++i) {
    auto* item = static_cast<T*>(list.GetItemDataPtr(i));
    if (wanted != nullptr && item != nullptr && item->IsSame(*wanted)) {
      list.SetCurSel(i);
      list.Invalidate(TRUE);
      return item;
    }
  }
  if (n == 0) return nullptr;
  list.SetCurSel(0);
  list.Invalidate(TRUE);
  return static_cast<T*>(list.GetItemDataPtr(0));
}

// The button of that id shows the module's double arrow (bitmap 329); the caller holds the
// module's resource handle. The bitmap lives in the caller's object.
void BindPfeilButton(CDialog& dialog, int nID, CBitmap& bitmap);

// Enter: with the focus on OK the standard OK, otherwise on to the next control, so that
// Enter in an edit confirms it (its focus-loss handler runs).
void OkOderWeiter(CDialog& dialog);
// The standard OK, reachable from a derived OnOK.
void StandardOk(CDialog& dialog);

// Rounded half up to one decimal.
inline double Runde1(double wert) { return std::floor(wert * 10.0 + 0.5) / 10.0; }

}  // namespace kalm::pages
