// CComboBox as a plain in-memory model: the list of entries with their item data, the
// current selection and the text of the edit part. The window layer builds on it later.
#pragma once

#include <vector>

#include "mfc/cstring.h"
#include "mfc/wnd.h"
#include "win/types.h"

#define CB_OKAY 0
#define CB_ERR (-1)
#define CB_ERRSPACE (-2)

#define WM_SETTEXT 0x000C
#define WM_GETTEXT 0x000D
#define WM_GETTEXTLENGTH 0x000E
#define WM_CLEAR 0x0303

#define CB_ADDSTRING 0x0143
#define CB_DELETESTRING 0x0144
#define CB_GETCOUNT 0x0146
#define CB_GETCURSEL 0x0147
#define CB_GETLBTEXT 0x0148
#define CB_GETLBTEXTLEN 0x0149
#define CB_INSERTSTRING 0x014A
#define CB_RESETCONTENT 0x014B
#define CB_SETCURSEL 0x014E
#define CB_GETITEMDATA 0x0150
#define CB_SETITEMDATA 0x0151
#define CB_FINDSTRINGEXACT 0x0158

class CComboBox : public CWnd {
  DECLARE_DYNAMIC(CComboBox)

 public:
  CComboBox() = default;

  int GetCount() const { return static_cast<int>(m_items.size()); }
  // Appends (the model keeps no sorted style); answers the new entry's index.
  int AddString(LPCTSTR lpszString);
  // nIndex -1 appends; an index above the count is CB_ERR.
  int InsertString(int nIndex, LPCTSTR lpszString);
  // Answers the number of entries left, CB_ERR for a bad index.
  int DeleteString(UINT nIndex);
  // Empties the list, the selection and the edit text.
  void ResetContent();

  // CB_ERR for a bad index.
  int SetItemData(int nIndex, DWORD_PTR dwItemData);
  DWORD_PTR GetItemData(int nIndex) const;

  // The selected index or CB_ERR. Selecting shows the entry's text in the edit part;
  // -1 or a bad index clears the selection and answers CB_ERR.
  int GetCurSel() const { return m_curSel; }
  int SetCurSel(int nSelect);

  // The entry's text; CB_ERR (and rString emptied) for a bad index. The pointer form
  // expects a buffer of at least GetLBTextLen + 1 characters, as Windows does.
  int GetLBText(int nIndex, LPTSTR lpszText) const;
  void GetLBText(int nIndex, CString& rString) const;
  int GetLBTextLen(int nIndex) const;

  // The first entry after nIndexStart (wrapping round; -1 searches from the top) whose text
  // equals lpszFind, case-insensitively as Windows compares; CB_ERR when none does.
  int FindStringExact(int nIndexStart, LPCTSTR lpszFind) const;

  // The edit part's text.
  void SetWindowText(LPCTSTR lpszString);
  void GetWindowText(CString& rString) const { rString = m_editText; }
  int GetWindowText(LPTSTR lpszStringBuf, int nMaxCount) const;
  int GetWindowTextLength() const { return m_editText.GetLength(); }

  // The CB_* messages above and WM_SETTEXT, WM_GETTEXT, WM_GETTEXTLENGTH, WM_CLEAR.
  // WM_CLEAR empties the edit text and with it the selection. Others answer 0.
  LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);

 private:
  struct Item {
    CString text;
    DWORD_PTR data = 0;
  };
  bool IsIndex(int nIndex) const { return nIndex >= 0 && nIndex < GetCount(); }

  std::vector<Item> m_items;
  int m_curSel = CB_ERR;
  CString m_editText;
};
