// CWnd on the window table: creation, binding, state, geometry, dispatch, exchange.
#include "mfc/wnd.h"

#include <cwchar>
#include <vector>

#include "mfc/controls.h"
#include "mfc/ddx.h"
#include "mfc/exception.h"
#include "mfc/msgbox.h"
#include "ui_internal.h"

using kalm::ui::Change;
using kalm::ui::GetState;
using kalm::ui::Kind;
using kalm::ui::WindowState;
namespace detail = kalm::ui::detail;

// Implements CWnd as a handle onto the window table: getters read the state through GetState,
// while changes go through Mutable and, where the observer should know, Changed. A message sent to
// a window goes to the object the table names for it, then through WindowProc to the message map,
// and to DefWindowProc when no handler takes it. Creation enters the window in the table first and
// then sends WM_CREATE, which can still refuse it. Getters on an object without a live window give
// zero, null or an empty value, or leave the output untouched.
IMPLEMENT_DYNAMIC(CWnd, CCmdTarget)

BEGIN_MESSAGE_MAP(CWnd, CCmdTarget)
END_MESSAGE_MAP()

namespace {

struct CurrentMessage {
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
};
// The messages being handled, innermost last, for Default().
thread_local std::vector<CurrentMessage> t_messages;

// Not owned. While it is null, AfxGetMainWnd falls back to RecordingMainWindow().
CWnd* g_pMainWnd = nullptr;

// The offset of a window's client origin on the screen: the sum of its parents' origins.
CPoint ScreenOrigin(HWND h) {
  CPoint p;
  // Rectangles are relative to the parent, so a child at (10, 20) in a top-level window at (100,
  // 50) has its origin at (110, 70).
  for (const WindowState* s = GetState(h); s; s = GetState(s->parent)) p.Offset(s->rect.left, s->rect.top);
  return p;
}

}  // namespace

AFX_GLOBAL_DATA afxGlobalData;

namespace kalm::ui::detail {
CWnd* RecordingMainWindow();
}

CWnd* AfxGetMainWnd() { return g_pMainWnd ? g_pMainWnd : kalm::ui::detail::RecordingMainWindow(); }

namespace kalm::ui {
void SetMainWnd(CWnd* pWnd) { g_pMainWnd = pWnd; }
}  // namespace kalm::ui

CWnd::~CWnd() {
  // Only a bound object takes its window down with it; a FromHandle wrapper goes without touching
  // the window. The derived parts are already destroyed here, so WM_DESTROY no longer reaches a
  // derived class's handlers.
  if (m_hWnd && detail::IsBoundTo(m_hWnd, this)) {
    detail::Destroy(m_hWnd);
  }
  m_hWnd = nullptr;
}

CWnd* CWnd::FromHandle(HWND hWnd) { return detail::TargetOf(hWnd); }

CWnd* CWnd::FromHandlePermanent(HWND hWnd) {
  CWnd* w = detail::TargetOf(hWnd);
  // TargetOf may return a wrapper, which is not permanent; only the bound object passes.
  return w && detail::IsBoundTo(hWnd, w) ? w : nullptr;
}

BOOL CWnd::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                  CWnd* pParentWnd, UINT nID, CCreateContext*) {
  return CreateKind(detail::KindFromClass(lpszClassName, dwStyle), lpszClassName, lpszWindowName, dwStyle, rect,
                    pParentWnd, nID);
}

BOOL CWnd::CreateKind(Kind kind, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                      CWnd* pParentWnd, UINT nID) {
  // An object holds one window at a time, so it must be destroyed or detached before another
  // Create.
  if (IsWindow()) return FALSE;
  HWND parent = nullptr;
  if (pParentWnd) {
    if (!pParentWnd->IsWindow()) return FALSE;  // a child needs its parent's window
    parent = pParentWnd->m_hWnd;
  }
  const bool custom = kind == Kind::Custom;
  // The handle is stored before WM_CREATE goes out, because SendMessage needs it and handlers
  // create child windows under it.
  m_hWnd = detail::NewWindow(kind, nID, dwStyle, CString(lpszWindowName ? lpszWindowName : L""), CRect(rect),
                             parent, custom ? CString(lpszClassName) : CString(), this);
  CREATESTRUCT cs{};
  cs.hwndParent = parent;
  cs.x = rect.left;
  cs.y = rect.top;
  cs.cx = rect.right - rect.left;
  cs.cy = rect.bottom - rect.top;
  cs.style = static_cast<LONG>(dwStyle);
  cs.lpszName = lpszWindowName;
  cs.lpszClass = lpszClassName;
  // Only -1 refuses the window; DestroyWindow then removes it, along with children a handler had
  // already made.
  if (SendMessage(WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
    DestroyWindow();
    return FALSE;
  }
  // Asked again rather than assumed, as a WM_CREATE handler may have destroyed the window.
  return IsWindow();
}

BOOL CWnd::DestroyWindow() { return m_hWnd && detail::Destroy(m_hWnd) ? TRUE : FALSE; }

BOOL CWnd::Attach(HWND hWndNew) {
  // Refuses an object that already has a handle, which would otherwise be overwritten.
  if (m_hWnd || !GetState(hWndNew)) return FALSE;
  return detail::Bind(hWndNew, this) ? TRUE : FALSE;
}

// Breaks the binding but leaves the window alive; messages then go to the table's wrapper.
HWND CWnd::Detach() {
  const HWND h = m_hWnd;
  if (h) detail::Unbind(h, this);
  m_hWnd = nullptr;
  return h;
}

BOOL CWnd::SubclassWindow(HWND hWnd) { return Attach(hWnd); }

// Binds this object to a control that already exists, such as one CreateControlsFromTemplate made,
// so the parent's controls must be created first.
BOOL CWnd::SubclassDlgItem(UINT nID, CWnd* pParent) {
  if (!pParent || !pParent->IsWindow()) return FALSE;
  const HWND h = detail::FindDescendant(pParent->m_hWnd, nID);
  return h ? SubclassWindow(h) : FALSE;
}

HWND CWnd::UnsubclassWindow() { return Detach(); }

int CWnd::GetDlgCtrlID() const {
  const WindowState* s = GetState(m_hWnd);
  return s ? static_cast<int>(s->id) : 0;
}

int CWnd::SetDlgCtrlID(int nID) {
  WindowState* s = detail::Mutable(m_hWnd);
  if (!s) return 0;
  const int old = static_cast<int>(s->id);
  s->id = static_cast<UINT>(nID);
  return old;
}

DWORD CWnd::GetStyle() const {
  const WindowState* s = GetState(m_hWnd);
  return s ? s->style : 0;
}

BOOL CWnd::ModifyStyle(DWORD dwRemove, DWORD dwAdd, UINT) {
  WindowState* s = detail::Mutable(m_hWnd);
  if (!s) return FALSE;
  const DWORD old = s->style;
  // Removal comes before addition, so a bit named in both ends up set.
  s->style = (s->style & ~dwRemove) | dwAdd;
  // No real change means FALSE and no notice to the observer.
  if (s->style == old) return FALSE;
  detail::Changed(m_hWnd, Change::State);
  // Focus is given up only on the step from visible to hidden or from enabled to disabled, not
  // when the window was in that state before.
  if ((old & WS_VISIBLE) && !(s->style & WS_VISIBLE)) detail::FocusLost(m_hWnd);
  if (!(old & WS_DISABLED) && (s->style & WS_DISABLED)) detail::FocusLost(m_hWnd);
  return TRUE;
}

void CWnd::SetWindowText(LPCTSTR lpszString) {
  // Sent as a message so that a handler or the control's own procedure can act on the new text.
  if (IsWindow()) SendMessage(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(lpszString));
}

int CWnd::GetWindowText(LPTSTR lpszStringBuf, int nMaxCount) const {
  const WindowState* s = GetState(m_hWnd);
  if (!s || !lpszStringBuf || nMaxCount <= 0) return 0;
  // The limit counts the terminator: "Hello" with nMaxCount 4 copies "Hel" and returns 3.
  const int n = std::min(s->text.GetLength(), nMaxCount - 1);
  std::wmemcpy(lpszStringBuf, static_cast<LPCTSTR>(s->text), static_cast<std::size_t>(n));
  lpszStringBuf[n] = L'\0';
  return n;
}

void CWnd::GetWindowText(CString& rString) const {
  const WindowState* s = GetState(m_hWnd);
  rString = s ? s->text : CString();
}

int CWnd::GetWindowTextLength() const {
  const WindowState* s = GetState(m_hWnd);
  return s ? s->text.GetLength() : 0;
}

BOOL CWnd::EnableWindow(BOOL bEnable) {
  WindowState* s = detail::Mutable(m_hWnd);
  if (!s) return FALSE;
  // The result is the state before the call, so it is read before ModifyStyle changes the live
  // state behind s.
  const BOOL wasDisabled = s->Enabled() ? FALSE : TRUE;
  if (bEnable) ModifyStyle(WS_DISABLED, 0);
  else ModifyStyle(0, WS_DISABLED);
  return wasDisabled;
}

BOOL CWnd::IsWindowEnabled() const {
  const WindowState* s = GetState(m_hWnd);
  return s && s->Enabled() ? TRUE : FALSE;
}

BOOL CWnd::ShowWindow(int nCmdShow) {
  WindowState* s = detail::Mutable(m_hWnd);
  if (!s) return FALSE;
  const BOOL wasVisible = s->Visible() ? TRUE : FALSE;
  // SW_HIDE is the only command that hides; the others make the window visible.
  if (nCmdShow == SW_HIDE) ModifyStyle(WS_VISIBLE, 0);
  else ModifyStyle(0, WS_VISIBLE);
  if (nCmdShow == SW_SHOWMAXIMIZED) {
    // Maximizing fills the parent's client area. A top-level window has no parent here and keeps
    // its rectangle.
    if (const WindowState* p = GetState(GetState(m_hWnd)->parent)) MoveWindow(0, 0, p->rect.Width(), p->rect.Height());
  }
  return wasVisible;
}

BOOL CWnd::IsWindowVisible() const { return detail::ShownWithParents(m_hWnd) ? TRUE : FALSE; }

void CWnd::SetFont(CFont* pFont, BOOL bRedraw) {
  if (IsWindow()) SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(pFont ? pFont->m_hObject : nullptr), bRedraw);
}

CFont* CWnd::GetFont() const {
  const WindowState* s = GetState(m_hWnd);
  if (!s) return nullptr;
  // Asks by message so that a handler can answer; the cast is needed because SendMessage is not
  // const.
  const auto h = reinterpret_cast<HFONT>(const_cast<CWnd*>(this)->SendMessage(WM_GETFONT));
  return CFont::FromHandle(h);
}

void CWnd::GetWindowRect(LPRECT lpRect) const {
  const WindowState* s = GetState(m_hWnd);
  if (!s || !lpRect) return;
  CRect r = s->rect;
  // The window's own rectangle already holds its offset within the parent, so only the parent's
  // origin is added.
  r.OffsetRect(ScreenOrigin(s->parent));
  *lpRect = r;
}

void CWnd::GetClientRect(LPRECT lpRect) const {
  const WindowState* s = GetState(m_hWnd);
  // The client area is the whole window, with no border or caption taken off.
  if (!s || !lpRect) return;
  *lpRect = CRect(0, 0, s->rect.Width(), s->rect.Height());
}

void CWnd::ClientToScreen(LPPOINT lpPoint) const {
  if (!IsWindow() || !lpPoint) return;
  const CPoint o = ScreenOrigin(m_hWnd);
  lpPoint->x += o.x, lpPoint->y += o.y;
}

void CWnd::ClientToScreen(LPRECT lpRect) const {
  if (!IsWindow() || !lpRect) return;
  const CPoint o = ScreenOrigin(m_hWnd);
  OffsetRect(lpRect, o.x, o.y);
}

void CWnd::ScreenToClient(LPPOINT lpPoint) const {
  if (!IsWindow() || !lpPoint) return;
  const CPoint o = ScreenOrigin(m_hWnd);
  lpPoint->x -= o.x, lpPoint->y -= o.y;
}

void CWnd::ScreenToClient(LPRECT lpRect) const {
  if (!IsWindow() || !lpRect) return;
  const CPoint o = ScreenOrigin(m_hWnd);
  OffsetRect(lpRect, -o.x, -o.y);
}

void CWnd::MoveWindow(int x, int y, int nWidth, int nHeight, BOOL bRepaint) {
  WindowState* s = detail::Mutable(m_hWnd);
  if (!s) return;
  const CSize old = s->rect.Size();
  s->rect = CRect(x, y, x + nWidth, y + nHeight);
  detail::Changed(m_hWnd, Change::Rect);
  // A pure move notifies the observer but sends no WM_SIZE.
  if (old != CSize(nWidth, nHeight))
    SendMessage(WM_SIZE, SIZE_RESTORED, MAKELONG(static_cast<WORD>(nWidth), static_cast<WORD>(nHeight)));
}

void CWnd::MoveWindow(LPCRECT lpRect, BOOL bRepaint) {
  if (lpRect)
    MoveWindow(lpRect->left, lpRect->top, lpRect->right - lpRect->left, lpRect->bottom - lpRect->top, bRepaint);
}

// The insert-after window is ignored, so the order among siblings stays as it is.
BOOL CWnd::SetWindowPos(const CWnd*, int x, int y, int cx, int cy, UINT nFlags) {
  const WindowState* s = GetState(m_hWnd);
  if (!s) return FALSE;
  const CRect r = s->rect;
  // A part the flags exclude is filled in from the current rectangle: with SWP_NOMOVE a window at
  // (10, 20) stays there and only its size changes. With both flags set, MoveWindow is skipped and
  // no notice goes out.
  if (nFlags & SWP_NOMOVE) x = r.left, y = r.top;
  if (nFlags & SWP_NOSIZE) cx = r.Width(), cy = r.Height();
  if (!(nFlags & SWP_NOMOVE) || !(nFlags & SWP_NOSIZE)) MoveWindow(x, y, cx, cy, !(nFlags & SWP_NOREDRAW));
  if (nFlags & SWP_SHOWWINDOW) ShowWindow(SW_SHOW);
  if (nFlags & SWP_HIDEWINDOW) ShowWindow(SW_HIDE);
  return TRUE;
}

void CWnd::Invalidate(BOOL bErase) { InvalidateRect(nullptr, bErase); }

void CWnd::InvalidateRect(LPCRECT, BOOL) {
  WindowState* s = detail::Mutable(m_hWnd);
  if (!s) return;
  // The rectangle is not used: each call counts as one invalidation of the whole window.
  ++s->invalidations;
  detail::Changed(m_hWnd, Change::Paint);
}

CWnd* CWnd::SetFocus() {
  // Read before the move, since the result is the window that had the focus until now.
  CWnd* old = GetFocus();
  if (IsWindow()) detail::MoveFocus(m_hWnd);
  return old;
}

CWnd* CWnd::GetFocus() { return FromHandle(kalm::ui::GetFocusWindow()); }

CWnd* CWnd::GetDlgItem(int nID) const {
  if (!IsWindow()) return nullptr;
  // Searches the whole subtree, so a control nested inside another child is found too.
  return FromHandle(detail::FindDescendant(m_hWnd, static_cast<UINT>(nID)));
}

void CWnd::SetDlgItemText(int nID, LPCTSTR lpszString) {
  if (CWnd* w = GetDlgItem(nID)) w->SetWindowText(lpszString);
}

int CWnd::GetDlgItemText(int nID, CString& rString) const {
  // Emptied first, so a missing control gives an empty string and 0.
  rString.Empty();
  if (CWnd* w = GetDlgItem(nID)) w->GetWindowText(rString);
  return rString.GetLength();
}

void CWnd::SetDlgItemInt(int nID, UINT nValue, BOOL bSigned) {
  CString s;
  // The same bits read differently: 0xFFFFFFFF gives "-1" when signed and "4294967295" otherwise.
  if (bSigned) s.Format(L"%d", static_cast<int>(nValue));
  else s.Format(L"%u", nValue);
  SetDlgItemText(nID, s);
}

UINT CWnd::GetDlgItemInt(int nID, BOOL* lpTrans, BOOL bSigned) const {
  CString s;
  GetDlgItemText(nID, s);
  if (bSigned) {
    const auto v = kalm::ui::ParseInt(s);
    // The flag tells a real 0 from text that is no number, as both return 0. A missing control
    // leaves the text empty and goes through the same parse.
    if (lpTrans) *lpTrans = v ? TRUE : FALSE;
    return v ? static_cast<UINT>(*v) : 0;
  }
  const auto v = kalm::ui::ParseUInt(s);
  if (lpTrans) *lpTrans = v ? TRUE : FALSE;
  return v ? *v : 0;
}

void CWnd::CheckDlgButton(int nIDButton, UINT nCheck) {
  if (CWnd* w = GetDlgItem(nIDButton)) w->SendMessage(BM_SETCHECK, nCheck);
}

UINT CWnd::IsDlgButtonChecked(int nIDButton) const {
  CWnd* w = GetDlgItem(nIDButton);
  return w ? static_cast<UINT>(w->SendMessage(BM_GETCHECK)) : 0;
}

void CWnd::CheckRadioButton(int nIDFirstButton, int nIDLastButton, int nIDCheckButton) {
  for (HWND c : detail::Descendants(m_hWnd)) {
    const WindowState* s = GetState(c);
    if (s->kind != Kind::Radio) continue;
    const int id = static_cast<int>(s->id);
    if (id < nIDFirstButton || id > nIDLastButton) continue;
    // Radios in the id range are cleared or set one by one; an nIDCheckButton outside the range
    // leaves them cleared.
    FromHandle(c)->SendMessage(BM_SETCHECK, id == nIDCheckButton ? BST_CHECKED : BST_UNCHECKED);
  }
}

int CWnd::GetCheckedRadioButton(int nIDFirstButton, int nIDLastButton) const {
  for (HWND c : detail::Descendants(m_hWnd)) {
    const WindowState* s = GetState(c);
    const int id = static_cast<int>(s->id);
    // The first checked radio in creation order wins; 0 means none is checked.
    if (s->kind == Kind::Radio && id >= nIDFirstButton && id <= nIDLastButton && s->check == BST_CHECKED) return id;
  }
  return 0;
}

CWnd* CWnd::GetParent() const {
  const WindowState* s = GetState(m_hWnd);
  return s ? FromHandle(s->parent) : nullptr;
}

CWnd* CWnd::GetWindow(UINT nCmd) const {
  const WindowState* s = GetState(m_hWnd);
  if (!s) return nullptr;
  if (nCmd == GW_CHILD) return s->children.empty() ? nullptr : FromHandle(s->children.front());
  if (nCmd == GW_OWNER) return nullptr;
  const WindowState* p = GetState(s->parent);
  // TopLevelWindows returns a copy, so it is held in a local that outlives the reference and
  // iterators below.
  const std::vector<HWND> top = kalm::ui::TopLevelWindows();
  const std::vector<HWND>& sib = p ? p->children : top;
  auto it = std::find(sib.begin(), sib.end(), m_hWnd);
  if (it == sib.end()) return nullptr;
  switch (nCmd) {
    case GW_HWNDFIRST:
      return FromHandle(sib.front());
    case GW_HWNDLAST:
      return FromHandle(sib.back());
    case GW_HWNDNEXT:
      return it + 1 == sib.end() ? nullptr : FromHandle(*(it + 1));
    case GW_HWNDPREV:
      return it == sib.begin() ? nullptr : FromHandle(*(it - 1));
    default:
      return nullptr;
  }
}

CWnd* CWnd::GetNextWindow(UINT nFlag) const { return GetWindow(nFlag); }

CWnd* CWnd::GetTopLevelParent() const {
  const WindowState* s = GetState(m_hWnd);
  while (s && GetState(s->parent)) s = GetState(s->parent);
  return s ? FromHandle(s->hwnd) : nullptr;
}

BOOL CWnd::IsChild(const CWnd* pWnd) const {
  // A window is not its own child, but a descendant at any depth counts.
  return pWnd && pWnd->m_hWnd != m_hWnd && IsWindow() && detail::IsSelfOrDescendant(m_hWnd, pWnd->m_hWnd) ? TRUE
                                                                                                          : FALSE;
}

BOOL CWnd::SetWindowContextHelpId(DWORD dwContextHelpId) {
  WindowState* s = detail::Mutable(m_hWnd);
  if (!s) return FALSE;
  s->helpId = dwContextHelpId;
  return TRUE;
}

DWORD CWnd::GetWindowContextHelpId() const {
  const WindowState* s = GetState(m_hWnd);
  return s ? s->helpId : 0;
}

BOOL CWnd::EnableToolTips(BOOL bEnable) {
  WindowState* s = detail::Mutable(m_hWnd);
  if (!s) return FALSE;
  s->toolTips = bEnable != FALSE;
  return TRUE;
}

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  if (!IsWindow()) return 0;
  // The target need not be this object: a message sent through an old wrapper still reaches the
  // object bound to the window since.
  CWnd* target = detail::TargetOf(m_hWnd);
  return target ? target->WindowProc(message, wParam, lParam) : 0;
}

int CWnd::MessageBox(LPCTSTR lpszText, LPCTSTR lpszCaption, UINT nType) {
  // A null caption falls back to the application's name.
  LPCTSTR caption = lpszCaption ? lpszCaption : AfxGetAppName();
  return kalm::mfc::ShowMessageBox(CString(lpszText ? lpszText : L""), CString(caption ? caption : L""), nType);
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // Records the message for Default(); the guard below removes it on each way out, including an
  // exception, so nested sends stay paired.
  t_messages.push_back({message, wParam, lParam});
  struct Pop {
    ~Pop() { t_messages.pop_back(); }
  } pop;
  LRESULT result = 0;
  if (!OnWndMsg(message, wParam, lParam, &result)) result = DefWindowProc(message, wParam, lParam);
  return result;
}

BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  LRESULT r = 0;
  if (message == WM_COMMAND) {
    // FALSE here means no handler took the command, which sends it on to DefWindowProc.
    if (!OnCommand(wParam, lParam)) return FALSE;
    r = 1;
  } else if (message == WM_NOTIFY) {
    if (!lParam || !OnNotify(wParam, lParam, &r)) return FALSE;
  } else {
    const AFX_MSGMAP_ENTRY* e = detail::FindEntry(this, message, 0, 0);
    if (!e) return FALSE;
    const detail::MsgCall call{message, wParam, lParam, 0, nullptr, nullptr};
    r = e->pfn(this, call);
  }
  if (pResult) *pResult = r;
  return TRUE;
}

// The low word carries the control or command id, the high word the notification code.
BOOL CWnd::OnCommand(WPARAM wParam, LPARAM) { return OnCmdMsg(LOWORD(wParam), HIWORD(wParam), nullptr, nullptr); }

BOOL CWnd::OnNotify(WPARAM, LPARAM lParam, LRESULT* pResult) {
  const auto* hdr = reinterpret_cast<NMHDR*>(lParam);
  // The map entry is chosen by both the notification code and the id of the control that sent it.
  const AFX_MSGMAP_ENTRY* e = detail::FindEntry(this, WM_NOTIFY, hdr->code, static_cast<UINT>(hdr->idFrom));
  if (!e) return FALSE;
  LRESULT local = 0;
  // The handler gets a valid place for its result even when the caller passed none.
  const detail::MsgCall call{WM_NOTIFY, 0, lParam, static_cast<UINT>(hdr->idFrom), nullptr,
                             pResult ? pResult : &local};
  e->pfn(this, call);
  return TRUE;
}

LRESULT CWnd::Default() {
  if (t_messages.empty()) return 0;
  // Handles the innermost message with its original arguments, whatever the handler did to its
  // parameters. It is copied because a nested send may grow the vector and move its elements.
  const CurrentMessage m = t_messages.back();
  return DefWindowProc(m.message, m.wParam, m.lParam);
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  WindowState* s = detail::Mutable(m_hWnd);
  if (!s) return 0;
  LRESULT result = 0;
  // The control's own kind answers first; the cases below see only what it leaves.
  if (detail::ControlProc(m_hWnd, message, wParam, lParam, result)) return result;
  switch (message) {
    case WM_SETTEXT: {
      const CString text(reinterpret_cast<LPCTSTR>(lParam) ? reinterpret_cast<LPCTSTR>(lParam) : L"");
      // Setting the same text again sends no notice; a null pointer counts as empty text.
      if (s->text != text) {
        s->text = text;
        detail::Changed(m_hWnd, Change::Text);
      }
      return TRUE;
    }
    case WM_GETTEXT:
      return GetWindowText(reinterpret_cast<LPTSTR>(lParam), static_cast<int>(wParam));
    case WM_GETTEXTLENGTH:
      return s->text.GetLength();
    case WM_SETFONT:
      s->font = reinterpret_cast<HFONT>(wParam);
      detail::Changed(m_hWnd, Change::Font);
      return 0;
    case WM_GETFONT:
      return reinterpret_cast<LRESULT>(s->font);
    case WM_ERASEBKGND:
      return 0;  // not erased: the renderer fills the window's background
    case WM_MOUSEACTIVATE:
      return MA_ACTIVATE;
    case WM_CLOSE:
      // A bound object may delete itself in PostNcDestroy during this call, so neither it nor s
      // may be used afterwards.
      DestroyWindow();
      return 0;
    default:
      return 0;
  }
}

int CWnd::OnCreate(LPCREATESTRUCT) { return static_cast<int>(Default()); }

void CWnd::OnPaint() { Default(); }

BOOL CWnd::UpdateData(BOOL bSaveAndValidate) {
  if (!IsWindow()) return FALSE;
  // FALSE moves data from the members to the controls, TRUE reads the controls back and checks
  // them.
  CDataExchange dx(this, bSaveAndValidate);
  try {
    // A failed check throws out of the exchange, so the fields after it are not processed while
    // those before it keep their new values.
    DoDataExchange(&dx);
  } catch (CUserException* e) {
    // A failed check: its message is shown and the focus is back on its control.
    e->Delete();
    return FALSE;
  }
  return TRUE;
}
