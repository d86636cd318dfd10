// The in-memory combo box: entries, item data, selection and edit text.
#include "mfc/combobox.h"

#include <algorithm>
#include <cstdint>
#include <cwchar>

// Keeps a combo box as plain data: m_items holds text and item data, m_curSel the selected index
// or CB_ERR, and m_editText the edit line. The index methods check IsIndex before touching m_items
// and answer CB_ERR, or an empty string, when it fails. Inserting and deleting shift m_curSel so
// that it stays on the same entry, while SetCurSel is what copies an entry's text into the edit
// line. SendMessage maps window messages onto these same methods, so both ways in share one
// behaviour.
IMPLEMENT_DYNAMIC(CComboBox, CWnd)

int CComboBox::AddString(LPCTSTR lpszString) {
  m_items.push_back(Item{CString(lpszString), 0});
  return GetCount() - 1;
}

// An index of -1 appends, and an index equal to the count is still valid and also lands at the
// end. With entry 2 selected, inserting at 1 makes the selection 3; with no selection m_curSel is
// negative, so it stays put.
int CComboBox::InsertString(int nIndex, LPCTSTR lpszString) {
  if (nIndex == -1) return AddString(lpszString);
  if (nIndex < 0 || nIndex > GetCount()) return CB_ERR;
  m_items.insert(m_items.begin() + nIndex, Item{CString(lpszString), 0});
  // The selected entry moves down with the ones after it, as the list control does.
  if (m_curSel >= nIndex) ++m_curSel;
  return nIndex;
}

int CComboBox::DeleteString(UINT nIndex) {
  const int index = static_cast<int>(nIndex);
  // The unsigned test comes first because a value above INT32_MAX has no int equal to it.
  if (nIndex > static_cast<UINT>(INT32_MAX) || !IsIndex(index)) return CB_ERR;
  m_items.erase(m_items.begin() + index);
  // Deleting the selected entry drops the selection but leaves the edit text. With entry 3
  // selected, deleting entry 1 makes the selection 2.
  if (m_curSel == index) {
    m_curSel = CB_ERR;
  } else if (m_curSel > index) {
    --m_curSel;
  }
  return GetCount();
}

void CComboBox::ResetContent() {
  m_items.clear();
  m_curSel = CB_ERR;
  m_editText.Empty();
}

int CComboBox::SetItemData(int nIndex, DWORD_PTR dwItemData) {
  if (!IsIndex(nIndex)) return CB_ERR;
  m_items[static_cast<std::size_t>(nIndex)].data = dwItemData;
  return CB_OKAY;
}

DWORD_PTR CComboBox::GetItemData(int nIndex) const {
  // The failure value equals stored data of -1, so a caller that stores -1 must check the index
  // itself.
  if (!IsIndex(nIndex)) return static_cast<DWORD_PTR>(CB_ERR);
  return m_items[static_cast<std::size_t>(nIndex)].data;
}

int CComboBox::SetCurSel(int nSelect) {
  // An index such as -1 is the way to clear the selection; the answer is CB_ERR then too.
  if (!IsIndex(nSelect)) {
    m_curSel = CB_ERR;
    m_editText.Empty();
    return CB_ERR;
  }
  m_curSel = nSelect;
  m_editText = m_items[static_cast<std::size_t>(nSelect)].text;
  return nSelect;
}

int CComboBox::GetLBText(int nIndex, LPTSTR lpszText) const {
  if (!IsIndex(nIndex) || lpszText == nullptr) return CB_ERR;
  const CString& text = m_items[static_cast<std::size_t>(nIndex)].text;
  // The extra character is the terminator, so the caller's buffer needs GetLBTextLen + 1
  // characters.
  std::wmemcpy(lpszText, text.GetString(), static_cast<std::size_t>(text.GetLength()) + 1);
  return text.GetLength();
}

void CComboBox::GetLBText(int nIndex, CString& rString) const {
  if (!IsIndex(nIndex)) {
    rString.Empty();
    return;
  }
  rString = m_items[static_cast<std::size_t>(nIndex)].text;
}

int CComboBox::GetLBTextLen(int nIndex) const {
  if (!IsIndex(nIndex)) return CB_ERR;
  return m_items[static_cast<std::size_t>(nIndex)].text.GetLength();
}

int CComboBox::FindStringExact(int nIndexStart, LPCTSTR lpszFind) const {
  const int n = GetCount();
  if (n == 0 || lpszFind == nullptr) return CB_ERR;
  // The search starts after nIndexStart and wraps, so that entry is tried last. With 4 entries and
  // a start of 1 the order is 2, 3, 0, 1; a start of 3 gives first = 4, which the modulo turns
  // into 0.
  const int first = (nIndexStart < 0 || nIndexStart >= n) ? 0 : nIndexStart + 1;
  for (int k = 0; k < n; ++k) {
    const int i = (first + k) % n;
    if (m_items[static_cast<std::size_t>(i)].text.CompareNoCase(lpszFind) == 0) return i;
  }
  return CB_ERR;
}

void CComboBox::SetWindowText(LPCTSTR lpszString) { m_editText = lpszString ? lpszString : L""; }

int CComboBox::GetWindowText(LPTSTR lpszStringBuf, int nMaxCount) const {
  if (lpszStringBuf == nullptr || nMaxCount <= 0) return 0;
  // nMaxCount includes the terminator: a 10-character text with nMaxCount 5 yields 4 characters
  // and a null, and answers 4.
  const int n = std::min(m_editText.GetLength(), nMaxCount - 1);
  std::wmemcpy(lpszStringBuf, m_editText.GetString(), static_cast<std::size_t>(n));
  lpszStringBuf[n] = L'\0';
  return n;
}

LRESULT CComboBox::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  // The narrowing turns a WPARAM of -1 back into the int -1 that InsertString and SetCurSel
  // expect.
  const int index = static_cast<int>(wParam);
  const auto text = reinterpret_cast<LPCTSTR>(lParam);
  switch (message) {
    case CB_ADDSTRING:
      return AddString(text);
    case CB_INSERTSTRING:
      return InsertString(index, text);
    case CB_DELETESTRING:
      return DeleteString(static_cast<UINT>(wParam));
    case CB_GETCOUNT:
      return GetCount();
    case CB_GETCURSEL:
      return GetCurSel();
    case CB_SETCURSEL:
      return SetCurSel(index);
    case CB_GETLBTEXT:
      return GetLBText(index, reinterpret_cast<LPTSTR>(lParam));
    case CB_GETLBTEXTLEN:
      return GetLBTextLen(index);
    case CB_RESETCONTENT:
      ResetContent();
      return CB_OKAY;
    case CB_GETITEMDATA:
      return static_cast<LRESULT>(GetItemData(index));
    case CB_SETITEMDATA:
      return SetItemData(index, static_cast<DWORD_PTR>(lParam));
    case CB_FINDSTRINGEXACT:
      return FindStringExact(index, text);
    case WM_SETTEXT:
      SetWindowText(text);
      return TRUE;
    case WM_GETTEXT:
      return GetWindowText(reinterpret_cast<LPTSTR>(lParam), index);
    case WM_GETTEXTLENGTH:
      return GetWindowTextLength();
    case WM_CLEAR:
      m_editText.Empty();
      m_curSel = CB_ERR;
      return 0;
    default:
      return 0;
  }
}
