// CDblListBox and CDblComboBox: entries measured by their lines.
#include "trav/dbllist.h"

#include <algorithm>

// Sizes list and combo box entries by their number of text lines. AddString and InsertString
// insert through the base class and hand the resulting index to Measured; AddItem goes through
// AddString, so its entries are sized before their data is attached.
IMPLEMENT_DYNAMIC(CDblListBox, CListBox)
IMPLEMENT_DYNAMIC(CDblComboBox, CComboBox)

int kalm::trav::DblZeilen(const CString& text) {
  // One more than the line feeds, but at least two: "a" gives 2, "a\nb\nc" gives 3.
  int lines = 1;
  for (int i = 0; i < text.GetLength(); ++i) lines += text[i] == L'\n';
  return std::max(2, lines);
}

namespace {

template <class List>
int Measured(List& list, int index, LPCTSTR text) {
  // A negative index means the insertion failed; it is returned unchanged and no height is set.
  if (index >= 0) list.SetItemHeight(index, static_cast<UINT>(kalm::trav::DblZeilen(text) * kalm::trav::kDblZeilenHoehe));
  return index;
}

template <class List>
int WithData(List& list, LPCTSTR text, DWORD_PTR data) {
  const int index = list.AddString(text);
  if (index >= 0) list.SetItemData(index, data);
  return index;
}

}  // namespace

int CDblListBox::AddString(LPCTSTR text) { return Measured(*this, CListBox::AddString(text), text); }

int CDblListBox::InsertString(int index, LPCTSTR text) {
  return Measured(*this, CListBox::InsertString(index, text), text);
}

int CDblListBox::AddItem(LPCTSTR text, DWORD_PTR data) { return WithData(*this, text, data); }

int CDblComboBox::AddString(LPCTSTR text) { return Measured(*this, CComboBox::AddString(text), text); }

int CDblComboBox::InsertString(int index, LPCTSTR text) {
  return Measured(*this, CComboBox::InsertString(index, text), text);
}

int CDblComboBox::AddItem(LPCTSTR text, DWORD_PTR data) { return WithData(*this, text, data); }
