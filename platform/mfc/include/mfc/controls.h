// The control classes on the window model. Like CComboBox, setters send no notification;
// the user's actions (the driver) do.
#pragma once

#include <vector>

#include "mfc/combobox.h"
#include "mfc/datetime.h"
#include "mfc/gdiobj.h"
#include "mfc/wnd.h"

#define LB_OKAY 0
#define LB_ERR (-1)

#define EM_GETSEL 0x00B0
#define EM_SETSEL 0x00B1
#define EM_SETREADONLY 0x00CF
#define BM_GETCHECK 0x00F0
#define BM_SETCHECK 0x00F1
#define BM_SETIMAGE 0x00F7
#define STM_SETIMAGE 0x0172
#define LB_ADDSTRING 0x0180
#define LB_INSERTSTRING 0x0181
#define LB_DELETESTRING 0x0182
#define LB_RESETCONTENT 0x0184
#define LB_SETCURSEL 0x0186
#define LB_GETCURSEL 0x0188
#define LB_GETTEXT 0x0189
#define LB_GETTEXTLEN 0x018A
#define LB_GETCOUNT 0x018B
#define LB_FINDSTRINGEXACT 0x01A2
#define LB_GETITEMDATA 0x0199
#define LB_SETITEMDATA 0x019A
#define LB_SETITEMHEIGHT 0x01A0
#define LB_GETITEMHEIGHT 0x01A1

#define IMAGE_BITMAP 0

#define CDDS_PREPAINT 0x00000001u
// The record of NM_CUSTOMDRAW; the driver sends it while a slider is dragged.
struct NMCUSTOMDRAW {
  NMHDR hdr;
  DWORD dwDrawStage;
  void* hdc;
  RECT rc;
  DWORD_PTR dwItemSpec;
  UINT uItemState;
  LPARAM lItemlParam;
};
using LPNMCUSTOMDRAW = NMCUSTOMDRAW*;

class CStatic : public CWnd {
  DECLARE_DYNAMIC(CStatic)

 public:
  virtual BOOL Create(LPCTSTR lpszText, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID = 0xffff);
  // Answers the previous bitmap.
  HBITMAP SetBitmap(HBITMAP hBitmap);
  HBITMAP GetBitmap() const;
};

class CButton : public CWnd {
  DECLARE_DYNAMIC(CButton)

 public:
  // The kind follows the BS_ type: push, check, radio or group box.
  virtual BOOL Create(LPCTSTR lpszCaption, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
  int GetCheck() const;
  // Sets the state only; a radio's group is not touched, as Windows does.
  void SetCheck(int nCheck);
  HBITMAP SetBitmap(HBITMAP hBitmap);
  HBITMAP GetBitmap() const;
  UINT GetButtonStyle() const { return GetStyle() & 0xFFFFu; }
};

class CEdit : public CWnd {
  DECLARE_DYNAMIC(CEdit)

 public:
  virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
  BOOL SetReadOnly(BOOL bReadOnly = TRUE);
  // nEndChar -1: to the end of the text.
  void SetSel(int nStartChar, int nEndChar, BOOL bNoScroll = FALSE);
  void GetSel(int& nStartChar, int& nEndChar) const;
  void LimitText(int nChars = 0) {}
  void ReplaceSel(LPCTSTR lpszNewText, BOOL bCanUndo = FALSE);
};

class CListBox : public CWnd {
  DECLARE_DYNAMIC(CListBox)

 public:
  virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
  int GetCount() const;
  int AddString(LPCTSTR lpszItem);
  int InsertString(int nIndex, LPCTSTR lpszItem);
  int DeleteString(UINT nIndex);
  void ResetContent();
  int SetItemData(int nIndex, DWORD_PTR dwItemData);
  DWORD_PTR GetItemData(int nIndex) const;
  int SetItemDataPtr(int nIndex, void* pData) { return SetItemData(nIndex, reinterpret_cast<DWORD_PTR>(pData)); }
  void* GetItemDataPtr(int nIndex) const { return reinterpret_cast<void*>(GetItemData(nIndex)); }
  int GetCurSel() const;
  int SetCurSel(int nSelect);
  int GetText(int nIndex, LPTSTR lpszBuffer) const;
  void GetText(int nIndex, CString& rString) const;
  int GetTextLen(int nIndex) const;
  int FindStringExact(int nIndexStart, LPCTSTR lpszFind) const;
  int SetItemHeight(int nIndex, UINT cyItemHeight);
  int GetItemHeight(int nIndex) const;
};

class CSliderCtrl : public CWnd {
  DECLARE_DYNAMIC(CSliderCtrl)

 public:
  virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
  void SetRange(int nMin, int nMax, BOOL bRedraw = FALSE);
  void GetRange(int& nMin, int& nMax) const;
  int GetRangeMin() const;
  int GetRangeMax() const;
  // Clamped to the range.
  void SetPos(int nPos);
  int GetPos() const;
  void SetTicFreq(int nFreq) {}
  void SetPageSize(int nSize) {}
};

#define TCIF_TEXT 0x0001u
#define TCIF_PARAM 0x0008u
struct TCITEM {
  UINT mask;
  DWORD dwState;
  DWORD dwStateMask;
  LPTSTR pszText;
  int cchTextMax;
  int iImage;
  LPARAM lParam;
};

class CTabCtrl : public CWnd {
  DECLARE_DYNAMIC(CTabCtrl)

 public:
  virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
  // Answers the new tab's index, -1 when nItem is past the end.
  LONG InsertItem(int nItem, LPCTSTR lpszItem);
  LONG InsertItem(int nItem, TCITEM* pTabCtrlItem);
  BOOL GetItem(int nItem, TCITEM* pTabCtrlItem) const;
  BOOL DeleteItem(int nItem);
  BOOL DeleteAllItems();
  int GetItemCount() const;
  int GetCurSel() const;
  // Answers the previous selection, -1 for a bad index (nothing changes then).
  int SetCurSel(int nItem);
};

#define GDT_ERROR (-1)
#define GDT_VALID 0
#define GDT_NONE 1

struct NMDATETIMECHANGE {
  NMHDR nmhdr;
  DWORD dwFlags;  // GDT_VALID or GDT_NONE
  SYSTEMTIME st;
};
using LPNMDATETIMECHANGE = NMDATETIMECHANGE*;

class CDateTimeCtrl : public CWnd {
  DECLARE_DYNAMIC(CDateTimeCtrl)

 public:
  virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
  // An invalid date is refused (FALSE, nothing changes).
  BOOL SetTime(const COleDateTime& timeNew);
  BOOL SetTime(const SYSTEMTIME* pTimeNew);
  DWORD GetTime(COleDateTime& timeDest) const;
  DWORD GetTime(SYSTEMTIME* pTimeDest) const;
};

// A list of equal-sized pictures from one bitmap resource; the renderer cuts them out.
class CImageList {
 public:
  CImageList() = default;
  CImageList(const CImageList&) = delete;
  CImageList& operator=(const CImageList&) = delete;

  // nBitmapID's picture cut into images cx pixels wide; crMask is the transparent colour.
  // The picture is found from the current resource handle (CBitmap::LoadBitmap); its width
  // gives the count, and it is kept for the renderer.
  BOOL Create(UINT nBitmapID, int cx, int nGrow, COLORREF crMask);
  BOOL Create(int cx, int cy, UINT nFlags, int nInitial, int nGrow);
  // Adds the bitmap's images (its width / cx of them); answers the first new index.
  int Add(CBitmap* pbmImage, COLORREF crMask);
  BOOL DeleteImageList();
  int GetImageCount() const { return m_nCount; }
  UINT GetBitmapId() const { return m_nBitmapId; }
  CSize GetImageSize() const { return m_size; }
  COLORREF GetMaskColor() const { return m_crMask; }
  bool IsCreated() const { return m_bCreated; }
  // The bitmap's PNG bytes; empty when its module carries no picture of it.
  const std::vector<unsigned char>& GetPng() const { return m_png; }

 private:
  std::vector<unsigned char> m_png;
  bool m_bCreated = false;
  UINT m_nBitmapId = 0;
  CSize m_size;
  COLORREF m_crMask = 0;
  int m_nCount = 0;  // 0 until the picture's width is known
};

// The record of a tool-tip text request (TTN_NEEDTEXT): the owner answers in szText or
// lpszText.
struct NMTTDISPINFO {
  NMHDR hdr;
  LPTSTR lpszText;
  WCHAR szText[80];
  HINSTANCE hinst;
  UINT uFlags;
  LPARAM lParam;
};
using TOOLTIPTEXT = NMTTDISPINFO;

namespace kalm::ui {
// Asks the page or dialog of a control for its tool tip, as the pointer resting on it does:
// TTN_NEEDTEXT with the control's id. The text answered, empty for none.
CString RequestToolTip(HWND control);
}  // namespace kalm::ui
