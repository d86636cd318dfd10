// CWnd: a C++ object bound to a window of the model (mfc/ui.h). Until it is created or
// bound, its calls do nothing and answer 0; once the window is destroyed, likewise.
#pragma once

#include "mfc/cstring.h"
#include "mfc/gdiobj.h"
#include "mfc/geometry.h"
#include "mfc/msgmap.h"
#include "mfc/ui.h"
#include "mfc/winapp.h"

class CDataExchange;
class CCreateContext;
class CDC;
class CFont;

struct CREATESTRUCT {
  LPVOID lpCreateParams;
  HINSTANCE hInstance;
  HANDLE hMenu;
  HWND hwndParent;
  int cy;
  int cx;
  int y;
  int x;
  LONG style;
  LPCTSTR lpszName;
  LPCTSTR lpszClass;
  DWORD dwExStyle;
};
using LPCREATESTRUCT = CREATESTRUCT*;

struct MSG {
  HWND hwnd;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
  DWORD time;
  POINT pt;
};
using LPMSG = MSG*;

#define SW_HIDE 0
#define SW_SHOWNORMAL 1
#define SW_NORMAL 1
#define SW_SHOWMAXIMIZED 3
#define SW_MAXIMIZE 3
#define SW_SHOWNOACTIVATE 4
#define SW_SHOW 5
#define SW_SHOWNA 8

#define GW_HWNDFIRST 0
#define GW_HWNDLAST 1
#define GW_HWNDNEXT 2
#define GW_HWNDPREV 3
#define GW_OWNER 4
#define GW_CHILD 5

#define SWP_NOSIZE 0x0001u
#define SWP_NOMOVE 0x0002u
#define SWP_NOZORDER 0x0004u
#define SWP_NOREDRAW 0x0008u
#define SWP_NOACTIVATE 0x0010u
#define SWP_SHOWWINDOW 0x0040u
#define SWP_HIDEWINDOW 0x0080u

#define BST_UNCHECKED 0
#define BST_CHECKED 1
#define BST_INDETERMINATE 2

#define MA_ACTIVATE 1
#define MA_ACTIVATEANDEAT 2
#define MA_NOACTIVATE 3
#define MA_NOACTIVATEANDEAT 4

#define SIZE_RESTORED 0

// The answer of an update query: whether the command is enabled, checked, its text.
class CCmdUI {
 public:
  UINT m_nID = 0;
  UINT m_nIndex = 0;
  CWnd* m_pOther = nullptr;  // the control the command belongs to, if any

  virtual ~CCmdUI() = default;
  virtual void Enable(BOOL bOn = TRUE);
  virtual void SetCheck(int nCheck = 1);
  virtual void SetRadio(BOOL bOn = TRUE) { SetCheck(bOn ? 1 : 0); }
  virtual void SetText(LPCTSTR lpszText);
  // Asks pTarget's update handler; without one the command is disabled when
  // bDisableIfNoHndler. Answers whether a handler ran.
  BOOL DoUpdate(CCmdTarget* pTarget, BOOL bDisableIfNoHndler);

  bool m_bEnabled = true;
  int m_nCheck = 0;
  CString m_strText;
  bool m_bEnableChanged = false;
};

class CWnd : public CCmdTarget {
  DECLARE_DYNAMIC(CWnd)

 public:
  CWnd() = default;
  // A window this object created is destroyed with it; a bound one too, as MFC does.
  ~CWnd() override;
  CWnd(const CWnd&) = delete;
  CWnd& operator=(const CWnd&) = delete;

  HWND m_hWnd = nullptr;
  HWND GetSafeHwnd() const noexcept { return m_hWnd; }
  operator HWND() const noexcept { return m_hWnd; }

  // The object bound to a live window, else one the table keeps for it (of the class of
  // its kind, so a cast to CEdit, CComboBox... is sound); nullptr for a dead handle.
  static CWnd* FromHandle(HWND hWnd);
  static CWnd* FromHandlePermanent(HWND hWnd);

  // Class names: nullptr or "" (a plain window), "STATIC", "BUTTON" (the kind from the
  // BS_ type), "EDIT", "COMBOBOX", "LISTBOX", "msctls_trackbar32", "SysTabControl32",
  // "SysDateTimePick32"; another name makes a custom window of that class. WM_CREATE goes
  // to this object; -1 from OnCreate destroys the window and answers FALSE.
  virtual BOOL Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                      CWnd* pParentWnd, UINT nID, CCreateContext* pContext = nullptr);
  // WM_DESTROY to this window, then its children; then PostNcDestroy.
  virtual BOOL DestroyWindow();

  // Binds this object to a live window that no other object holds.
  BOOL Attach(HWND hWndNew);
  HWND Detach();
  BOOL SubclassWindow(HWND hWnd);
  BOOL SubclassDlgItem(UINT nID, CWnd* pParent);
  HWND UnsubclassWindow();

  int GetDlgCtrlID() const;
  int SetDlgCtrlID(int nID);
  DWORD GetStyle() const;
  DWORD GetExStyle() const { return 0; }
  BOOL ModifyStyle(DWORD dwRemove, DWORD dwAdd, UINT nFlags = 0);

  void SetWindowText(LPCTSTR lpszString);
  int GetWindowText(LPTSTR lpszStringBuf, int nMaxCount) const;
  void GetWindowText(CString& rString) const;
  int GetWindowTextLength() const;

  BOOL EnableWindow(BOOL bEnable = TRUE);
  BOOL IsWindowEnabled() const;
  // SW_SHOWMAXIMIZED also makes a child fill its parent's client area.
  BOOL ShowWindow(int nCmdShow);
  // Visible with all its parents.
  BOOL IsWindowVisible() const;
  BOOL IsWindow() const { return kalm::ui::GetState(m_hWnd) != nullptr; }

  void SetFont(CFont* pFont, BOOL bRedraw = TRUE);
  CFont* GetFont() const;

  void GetWindowRect(LPRECT lpRect) const;
  void GetClientRect(LPRECT lpRect) const;
  void ClientToScreen(LPPOINT lpPoint) const;
  void ClientToScreen(LPRECT lpRect) const;
  void ScreenToClient(LPPOINT lpPoint) const;
  void ScreenToClient(LPRECT lpRect) const;
  // WM_SIZE follows when the size changed.
  void MoveWindow(int x, int y, int nWidth, int nHeight, BOOL bRepaint = TRUE);
  void MoveWindow(LPCRECT lpRect, BOOL bRepaint = TRUE);
  BOOL SetWindowPos(const CWnd* pWndInsertAfter, int x, int y, int cx, int cy, UINT nFlags);

  void Invalidate(BOOL bErase = TRUE);
  void InvalidateRect(LPCRECT lpRect, BOOL bErase = TRUE);
  void UpdateWindow() {}

  // The previous focus window.
  CWnd* SetFocus();
  static CWnd* GetFocus();

  CWnd* GetDlgItem(int nID) const;
  void SetDlgItemText(int nID, LPCTSTR lpszString);
  int GetDlgItemText(int nID, CString& rString) const;
  void SetDlgItemInt(int nID, UINT nValue, BOOL bSigned = TRUE);
  UINT GetDlgItemInt(int nID, BOOL* lpTrans = nullptr, BOOL bSigned = TRUE) const;
  void CheckDlgButton(int nIDButton, UINT nCheck);
  UINT IsDlgButtonChecked(int nIDButton) const;
  // Checks nIDCheckButton and clears the other radios with ids in the range.
  void CheckRadioButton(int nIDFirstButton, int nIDLastButton, int nIDCheckButton);
  int GetCheckedRadioButton(int nIDFirstButton, int nIDLastButton) const;

  CWnd* GetParent() const;
  CWnd* GetWindow(UINT nCmd) const;
  CWnd* GetNextWindow(UINT nFlag = GW_HWNDNEXT) const;
  CWnd* GetTopLevelParent() const;
  BOOL IsChild(const CWnd* pWnd) const;

  BOOL SetWindowContextHelpId(DWORD dwContextHelpId);
  DWORD GetWindowContextHelpId() const;
  BOOL EnableToolTips(BOOL bEnable = TRUE);

  LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
  BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);

  // Load (FALSE) or save (TRUE) exchange; FALSE when a check failed.
  BOOL UpdateData(BOOL bSaveAndValidate = TRUE);
  virtual void DoDataExchange(CDataExchange* pDX) {}

  // Same handler as AfxMessageBox; a null caption is the application's name.
  int MessageBox(LPCTSTR lpszText, LPCTSTR lpszCaption = nullptr, UINT nType = MB_OK);

  // Recorded (kalm::ui::HelpCalls); the host shows the help.
  void WinHelp(DWORD_PTR dwData, UINT nCmd = 0x0001u);

  virtual BOOL PreTranslateMessage(MSG* pMsg) { return FALSE; }
  virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
  virtual BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
  virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
  // A command or a child's notice: the message maps of this object.
  virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
  virtual BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult);
  // The default handling of the message being handled.
  LRESULT Default();

  static const AFX_MSGMAP* GetThisMessageMap();
  const AFX_MSGMAP* GetMessageMap() const override;

  // The default handlers the maps of derived classes may name.
  int OnCreate(LPCREATESTRUCT lpCreateStruct);
  void OnDestroy() {}
  void OnSize(UINT nType, int cx, int cy) {}
  void OnShowWindow(BOOL bShow, UINT nStatus) {}
  void OnPaint();
  BOOL OnEraseBkgnd(CDC* pDC) { return TRUE; }
  void OnSetFocus(CWnd* pOldWnd) {}
  void OnKillFocus(CWnd* pNewWnd) {}
  void OnLButtonDown(UINT nFlags, CPoint point) {}
  void OnLButtonUp(UINT nFlags, CPoint point) {}
  void OnLButtonDblClk(UINT nFlags, CPoint point) {}
  void OnRButtonDown(UINT nFlags, CPoint point) {}
  void OnRButtonUp(UINT nFlags, CPoint point) {}
  void OnMouseMove(UINT nFlags, CPoint point) {}
  BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) { return FALSE; }
  int OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message) { return MA_ACTIVATE; }
  void OnClose() { DestroyWindow(); }
  void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {}

  // After the window is gone (the object is unbound by then); may delete the object.
  virtual void PostNcDestroy() {}

 protected:
  // Makes the window of the given kind; the control classes' Create calls this.
  BOOL CreateKind(kalm::ui::Kind kind, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle,
                  const RECT& rect, CWnd* pParentWnd, UINT nID);

};

namespace kalm::ui::detail {

template <auto F>
LRESULT OnCreateT(CCmdTarget* p, const MsgCall& c) {
  return (Self<F>(p)->*F)(reinterpret_cast<LPCREATESTRUCT>(c.lParam));
}
template <auto F>
LRESULT VoidT(CCmdTarget* p, const MsgCall&) {
  (Self<F>(p)->*F)();
  return 0;
}
template <auto F>
LRESULT OnSizeT(CCmdTarget* p, const MsgCall& c) {
  (Self<F>(p)->*F)(static_cast<UINT>(c.wParam), static_cast<SHORT>(LOWORD(c.lParam)),
                   static_cast<SHORT>(HIWORD(c.lParam)));
  return 0;
}
template <auto F>
LRESULT OnShowWindowT(CCmdTarget* p, const MsgCall& c) {
  (Self<F>(p)->*F)(static_cast<BOOL>(c.wParam), static_cast<UINT>(c.lParam));
  return 0;
}
template <auto F>
LRESULT OnEraseBkgndT(CCmdTarget* p, const MsgCall& c) {
  return (Self<F>(p)->*F)(reinterpret_cast<CDC*>(c.wParam));
}
template <auto F>
LRESULT OnFocusT(CCmdTarget* p, const MsgCall& c) {
  (Self<F>(p)->*F)(CWnd::FromHandle(reinterpret_cast<HWND>(c.wParam)));
  return 0;
}
template <auto F>
LRESULT OnMouseT(CCmdTarget* p, const MsgCall& c) {
  (Self<F>(p)->*F)(static_cast<UINT>(c.wParam),
                   CPoint(static_cast<SHORT>(LOWORD(c.lParam)), static_cast<SHORT>(HIWORD(c.lParam))));
  return 0;
}
template <auto F>
LRESULT OnSetCursorT(CCmdTarget* p, const MsgCall& c) {
  return (Self<F>(p)->*F)(CWnd::FromHandle(reinterpret_cast<HWND>(c.wParam)), LOWORD(c.lParam),
                          HIWORD(c.lParam));
}
template <auto F>
LRESULT OnMouseActivateT(CCmdTarget* p, const MsgCall& c) {
  return (Self<F>(p)->*F)(CWnd::FromHandle(reinterpret_cast<HWND>(c.wParam)), LOWORD(c.lParam),
                          HIWORD(c.lParam));
}
template <auto F>
LRESULT OnKeyT(CCmdTarget* p, const MsgCall& c) {
  (Self<F>(p)->*F)(static_cast<UINT>(c.wParam), LOWORD(c.lParam), HIWORD(c.lParam));
  return 0;
}

}  // namespace kalm::ui::detail

#define KALM_ON_WM(msg, thunk, sig, fn) \
  {msg, 0, 0, 0, &kalm::ui::detail::thunk<KALM_MSG_FN(sig, fn)>},
#define ON_WM_CREATE() KALM_ON_WM(WM_CREATE, OnCreateT, int (ThisClass::*)(LPCREATESTRUCT), OnCreate)
#define ON_WM_DESTROY() KALM_ON_WM(WM_DESTROY, VoidT, void (ThisClass::*)(), OnDestroy)
#define ON_WM_SIZE() KALM_ON_WM(WM_SIZE, OnSizeT, void (ThisClass::*)(UINT, int, int), OnSize)
#define ON_WM_SHOWWINDOW() KALM_ON_WM(WM_SHOWWINDOW, OnShowWindowT, void (ThisClass::*)(BOOL, UINT), OnShowWindow)
#define ON_WM_PAINT() KALM_ON_WM(WM_PAINT, VoidT, void (ThisClass::*)(), OnPaint)
#define ON_WM_ERASEBKGND() KALM_ON_WM(WM_ERASEBKGND, OnEraseBkgndT, BOOL (ThisClass::*)(CDC*), OnEraseBkgnd)
#define ON_WM_SETFOCUS() KALM_ON_WM(WM_SETFOCUS, OnFocusT, void (ThisClass::*)(CWnd*), OnSetFocus)
#define ON_WM_KILLFOCUS() KALM_ON_WM(WM_KILLFOCUS, OnFocusT, void (ThisClass::*)(CWnd*), OnKillFocus)
#define ON_WM_LBUTTONDOWN() KALM_ON_WM(WM_LBUTTONDOWN, OnMouseT, void (ThisClass::*)(UINT, CPoint), OnLButtonDown)
#define ON_WM_LBUTTONUP() KALM_ON_WM(WM_LBUTTONUP, OnMouseT, void (ThisClass::*)(UINT, CPoint), OnLButtonUp)
#define ON_WM_LBUTTONDBLCLK() \
  KALM_ON_WM(WM_LBUTTONDBLCLK, OnMouseT, void (ThisClass::*)(UINT, CPoint), OnLButtonDblClk)
#define ON_WM_RBUTTONDOWN() KALM_ON_WM(WM_RBUTTONDOWN, OnMouseT, void (ThisClass::*)(UINT, CPoint), OnRButtonDown)
#define ON_WM_RBUTTONUP() KALM_ON_WM(WM_RBUTTONUP, OnMouseT, void (ThisClass::*)(UINT, CPoint), OnRButtonUp)
#define ON_WM_MOUSEMOVE() KALM_ON_WM(WM_MOUSEMOVE, OnMouseT, void (ThisClass::*)(UINT, CPoint), OnMouseMove)
#define ON_WM_SETCURSOR() \
  KALM_ON_WM(WM_SETCURSOR, OnSetCursorT, BOOL (ThisClass::*)(CWnd*, UINT, UINT), OnSetCursor)
#define ON_WM_MOUSEACTIVATE() \
  KALM_ON_WM(WM_MOUSEACTIVATE, OnMouseActivateT, int (ThisClass::*)(CWnd*, UINT, UINT), OnMouseActivate)
#define ON_WM_CLOSE() KALM_ON_WM(WM_CLOSE, VoidT, void (ThisClass::*)(), OnClose)
#define ON_WM_KEYDOWN() KALM_ON_WM(WM_KEYDOWN, OnKeyT, void (ThisClass::*)(UINT, UINT, UINT), OnKeyDown)

// MFC's global data: the system colours the module paints backgrounds with.
struct AFX_GLOBAL_DATA {
  COLORREF clrBtnFace = RGB(240, 240, 240);  // Windows' default button face
  COLORREF clrWindow = RGB(255, 255, 255);
  COLORREF clrWindowText = RGB(0, 0, 0);
};
extern AFX_GLOBAL_DATA afxGlobalData;

// The window a module's commands go to (the host's main window); when the host set none, a
// frame that records them (kalm::ui::MainWindowCommands).
CWnd* AfxGetMainWnd();
namespace kalm::ui {
void SetMainWnd(CWnd* pWnd);
}  // namespace kalm::ui
