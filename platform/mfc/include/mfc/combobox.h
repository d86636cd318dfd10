// CComboBox on the window model: the entries with their item data, the selection and
// the edit part's text (the window text). Setters send no notification: those come from
// the user's actions only.
#pragma once

#include "mfc/cstring.h"
#include "mfc/wnd.h"
#include "win/types.h"

#define CB_OKAY 0
#define CB_ERR (-1)
#define CB_ERRSPACE (-2)

#define CB_GETEDITSEL 0x0140
#define CB_LIMITTEXT 0x0141
#define CB_SETEDITSEL 0x0142
#define CB_ADDSTRING 0x0143
#define CB_DELETESTRING 0x0144
#define CB_GETCOUNT 0x0146
#define CB_GETCURSEL 0x0147
#define CB_GETLBTEXT 0x0148
#define CB_GETLBTEXTLEN 0x0149
#define CB_INSERTSTRING 0x014A
#define CB_RESETCONTENT 0x014B
#define CB_FINDSTRING 0x014C
#define CB_SELECTSTRING 0x014D
#define CB_SETCURSEL 0x014E
#define CB_SHOWDROPDOWN 0x014F
#define CB_GETITEMDATA 0x0150
#define CB_SETITEMDATA 0x0151
#define CB_SETITEMHEIGHT 0x0153
#define CB_GETITEMHEIGHT 0x0154
#define CB_FINDSTRINGEXACT 0x0158

class CComboBox : public CWnd {
  DECLARE_DYNAMIC(CComboBox)

 public:
  CComboBox() = default;

  // CBS_SIMPLE, CBS_DROPDOWN or CBS_DROPDOWNLIST with the other styles.
  virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

  int GetCount() const;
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
  int SetItemDataPtr(int nIndex, void* pData) { return SetItemData(nIndex, reinterpret_cast<DWORD_PTR>(pData)); }
  void* GetItemDataPtr(int nIndex) const { return reinterpret_cast<void*>(GetItemData(nIndex)); }

  // The selected index or CB_ERR. Selecting shows the entry's text in the edit part;
  // -1 or a bad index clears the selection and answers CB_ERR.
  int GetCurSel() const;
  int SetCurSel(int nSelect);

  // The entry's text; CB_ERR (and rString emptied) for a bad index. The pointer form
  // expects a buffer of at least GetLBTextLen + 1 characters, as Windows does.
  int GetLBText(int nIndex, LPTSTR lpszText) const;
  void GetLBText(int nIndex, CString& rString) const;
  int GetLBTextLen(int nIndex) const;

  // The first entry after nIndexStart (wrapping round; -1 searches from the top) whose text
  // equals lpszFind, case-insensitively as Windows compares; CB_ERR when none does.
  int FindStringExact(int nIndexStart, LPCTSTR lpszFind) const;
  // The same with lpszFind as a prefix.
  int FindString(int nStartAfter, LPCTSTR lpszString) const;
  // Selects the first entry FindString finds; CB_ERR (selection kept) when none.
  int SelectString(int nStartAfter, LPCTSTR lpszString);

  // Owner-drawn lists: the height of entry nIndex (-1: the edit part) [px].
  int SetItemHeight(int nIndex, UINT cyItemHeight);
  int GetItemHeight(int nIndex) const;
  BOOL LimitText(int nMaxChars) { return m_hWnd ? TRUE : FALSE; }
  void ShowDropDown(BOOL bShowIt = TRUE) {}
};
