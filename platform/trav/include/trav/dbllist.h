// CDblListBox and CDblComboBox: the suite's owner-drawn lists of multi-line entries (a
// product name over its details). Each entry is as high as its lines, at least two.
#pragma once

#include "mfc/combobox.h"
#include "mfc/controls.h"

namespace kalm::trav {
// The height of one text line of the lists [px] (the dialog font's 13 plus leading).
inline constexpr int kDblZeilenHoehe = 16;
// Lines of an entry: its line breaks ("\n", "\r\n") plus one, at least two.
int DblZeilen(const CString& text);
}  // namespace kalm::trav

class CDblListBox : public CListBox {
  DECLARE_DYNAMIC(CDblListBox)

 public:
  int AddString(LPCTSTR text);
  int InsertString(int index, LPCTSTR text);
  // An entry with its item data in one step; the index or LB_ERR.
  int AddItem(LPCTSTR text, DWORD_PTR data);
  // Redraws the list (after its entries' data changed).
  void Repaint() { Invalidate(TRUE); }
};

class CDblComboBox : public CComboBox {
  DECLARE_DYNAMIC(CDblComboBox)

 public:
  int AddString(LPCTSTR text);
  int InsertString(int index, LPCTSTR text);
  int AddItem(LPCTSTR text, DWORD_PTR data);
  void Repaint() { Invalidate(TRUE); }
};
