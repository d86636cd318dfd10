// Keys, mouse, cursor, beeps, help, commands through their update handler, page activation.
#include "mfc/input.h"

#include "mfc/controls.h"
#include "mfc/dialog.h"
#include "services_internal.h"
#include "ui_internal.h"

namespace kalm::ui {
namespace {

// Delivers keys, mouse moves, clicks and commands straight to the windows as messages, and records
// beeps, help calls, the cursor and the main window's commands. A key is first offered to the
// focus and its parents up to the page, then tried as Tab, Enter or Escape, and only then sent to
// the focus. A click is a mouse move, a focus move, the button messages and the control's own
// click action, and it stops when one of these fails or destroys the window. All of it shares one
// static state, which the Win32 calls at the end also read and write.
struct InputState {
  unsigned modifiers = kNoModifier;  // of the key being delivered
  CPoint cursorPoint;
  HCURSOR cursor = nullptr;
  std::vector<UINT> beeps;
  std::vector<HelpCall> help;
  std::vector<UINT> mainCommands;
};

InputState& in() {
  static InputState s;
  return s;
}

// The main window when the host set none: it records the commands it gets.
class RecordingMainWnd : public CWnd {
 public:
  BOOL OnCommand(WPARAM wParam, LPARAM) override {
    in().mainCommands.push_back(LOWORD(wParam));
    return TRUE;
  }
};

bool IsPushButton(const WindowState& s) { return s.kind == Kind::Button; }

// Enter in a dialog: a focused push button is clicked, else the default button's command
// is sent; a hidden or disabled default button only beeps.
void EnterInDialog(HWND dialog, HWND focus) {
  const WindowState* f = GetState(focus);
  if (f && IsPushButton(*f)) {
    detail::ClickControl(focus);
    return;
  }
  // Without a default button the command is IDOK. It is sent even if the dialog has no such
  // button, with a null window in lParam, so OnOK style handlers still run.
  UINT id = IDOK;
  HWND button = nullptr;
  for (HWND h : detail::Descendants(dialog)) {
    const WindowState* s = GetState(h);
    if (s->kind == Kind::Button && (s->style & BS_TYPEMASK) == BS_DEFPUSHBUTTON) {
      id = s->id;
      button = h;
      break;
    }
  }
  if (!button) button = detail::FindDescendant(dialog, id);
  if (button && !(detail::ShownWithParents(button) && detail::EnabledWithParents(button))) {
    MessageBeep(0);
    return;
  }
  if (CWnd* d = detail::TargetOf(dialog))
    d->SendMessage(WM_COMMAND, MAKELONG(static_cast<WORD>(id), static_cast<WORD>(BN_CLICKED)),
                   reinterpret_cast<LPARAM>(button));
}

// Such an edit keeps Enter as text; in other edits of a dialog Enter goes to the default button.
bool WantsReturn(const WindowState& s) {
  return s.kind == Kind::Edit && (s.style & ES_MULTILINE) && (s.style & ES_WANTRETURN);
}

// A group box lies around other controls and would otherwise take the hits meant for them.
bool PassesMouse(const WindowState& s) {
  return s.kind == Kind::GroupBox || (s.kind == Kind::Static && !(s.style & SS_NOTIFY));
}

HWND HitIn(HWND h, CPoint screen) {
  const WindowState* s = GetState(h);
  // The parent is tested before its children, so the part of a child outside its parent cannot be
  // hit.
  if (!s || !s->Visible() || !detail::ScreenRect(h).PtInRect(screen)) return nullptr;
  // The first child is on top, as in a dialog's z-order.
  for (HWND c : s->children) {
    const WindowState* cs = GetState(c);
    if (!cs || PassesMouse(*cs)) continue;
    if (HWND hit = HitIn(c, screen)) return hit;
  }
  return h;
}

LPARAM ClientPoint(HWND h, CPoint screen) {
  const CRect r = detail::ScreenRect(h);
  return MAKELONG(static_cast<WORD>(screen.x - r.left), static_cast<WORD>(screen.y - r.top));
}

}  // namespace

namespace detail {

void ClearInputRecords() {
  InputState& s = in();
  s.cursor = nullptr;
  s.cursorPoint = CPoint();
  s.beeps.clear();
  s.help.clear();
  s.mainCommands.clear();
}

CRect ScreenRect(HWND h) {
  const WindowState* s = GetState(h);
  if (!s) return CRect();
  CRect r(CPoint(0, 0), s->rect.Size());
  // Adds the offset of the window and of each parent: a child at 10,20 in a top window at 100,50
  // starts at 110,70.
  for (const WindowState* p = s; p; p = GetState(p->parent)) r.OffsetRect(p->rect.left, p->rect.top);
  return r;
}

void ClickControl(HWND h) {
  const WindowState* s = GetState(h);
  if (!s) return;
  CWnd* w = TargetOf(h);
  switch (s->kind) {
    case Kind::Check: {
      const bool threeState = (s->style & BS_TYPEMASK) == BS_AUTO3STATE;
      // A two-state check goes 0, 1, 0; a three-state one goes 0, 1, 2, 0.
      const int next = s->check == BST_UNCHECKED ? BST_CHECKED
                       : s->check == BST_CHECKED && threeState ? BST_INDETERMINATE
                                                                : BST_UNCHECKED;
      w->SendMessage(BM_SETCHECK, static_cast<WPARAM>(next));
      break;
    }
    case Kind::Radio:
      // The others are cleared first, so the group does not show two checked radios on the way.
      for (HWND r : RadioGroup(h))
        if (r != h) TargetOf(r)->SendMessage(BM_SETCHECK, BST_UNCHECKED);
      w->SendMessage(BM_SETCHECK, BST_CHECKED);
      break;
    case Kind::Button:
      break;
    case Kind::Static:
      if (!(s->style & SS_NOTIFY)) return;
      NotifyParent(h, STN_CLICKED);
      return;
    default:
      return;
  }
  // A handler of BM_SETCHECK may have destroyed the control, and then there is nobody to notify
  // for.
  if (GetState(h)) NotifyParent(h, BN_CLICKED);
}

}  // namespace detail

bool DeliverKey(MSG& msg, unsigned modifiers) {
  HWND focus = GetFocusWindow();
  if (!focus) return false;
  // Puts the modifiers back on each return and on an exception, and lets a handler deliver another
  // key inside this one.
  struct Scope {
    unsigned previous;
    ~Scope() { in().modifiers = previous; }
  } scope{in().modifiers};
  in().modifiers = modifiers;
  msg.hwnd = focus;
  msg.pt = in().cursorPoint;
  const HWND page = PageOf(focus);
  for (HWND w = focus; w;) {
    // The first window that translates the message ends the delivery. The page is the last one
    // asked; its own parents are not.
    if (CWnd* obj = detail::TargetOf(w); obj && obj->PreTranslateMessage(&msg)) return true;
    if (w == page) break;
    const WindowState* s = GetState(w);
    w = s ? s->parent : nullptr;
  }
  // PreTranslateMessage may have moved the focus or destroyed its window, so the focus and its
  // page are looked up again. With no focus left the key counts as delivered.
  focus = GetFocusWindow();
  const WindowState* f = GetState(focus);
  if (!f) return true;
  const HWND owner = PageOf(focus);
  const WindowState* o = GetState(owner);
  const bool inDialog = o && o->kind == Kind::Dialog;
  if (msg.message == WM_KEYDOWN) {
    // Tab moves the focus on plain pages as well as in dialogs, and is used up even when there is
    // no stop to go to. With Ctrl or Alt it is an ordinary key.
    if (msg.wParam == VK_TAB && !(modifiers & (kControl | kAlt))) {
      if (HWND next = NextTabStop(focus, (modifiers & kShift) != 0)) detail::MoveFocus(next);
      return true;
    }
    if (inDialog && msg.wParam == VK_RETURN && !WantsReturn(*f)) {
      EnterInDialog(owner, focus);
      return true;
    }
    if (inDialog && msg.wParam == VK_ESCAPE) {
      if (CWnd* d = detail::TargetOf(owner))
        d->SendMessage(WM_COMMAND, MAKELONG(static_cast<WORD>(IDCANCEL), static_cast<WORD>(BN_CLICKED)),
                       reinterpret_cast<LPARAM>(detail::FindDescendant(owner, IDCANCEL)));
      return true;
    }
  }
  if (CWnd* w = detail::TargetOf(focus)) w->SendMessage(msg.message, msg.wParam, msg.lParam);
  return true;
}

HWND HitTest(HWND top, CPoint screen) { return HitIn(top, screen); }

void SetCursorPoint(CPoint screen) { in().cursorPoint = screen; }

HWND MouseMoveTo(HWND top, CPoint screen) {
  in().cursorPoint = screen;
  const HWND hit = HitTest(top, screen);
  if (!hit || !detail::EnabledWithParents(hit)) return nullptr;  // a disabled window gets no mouse
  bool answered = false;
  // The window hit is asked first, then its parents up to top, until one answers nonzero. wParam
  // names the window hit throughout.
  for (HWND w = hit; w && !answered;) {
    if (CWnd* obj = detail::TargetOf(w))
      answered = obj->SendMessage(WM_SETCURSOR, reinterpret_cast<WPARAM>(hit), MAKELONG(HTCLIENT, WM_MOUSEMOVE)) != 0;
    if (w == top) break;
    const WindowState* s = GetState(w);
    w = s ? s->parent : nullptr;
  }
  if (!answered) SetCursor(LoadCursor(nullptr, IDC_ARROW));
  if (CWnd* obj = detail::TargetOf(hit)) obj->SendMessage(WM_MOUSEMOVE, 0, ClientPoint(hit, screen));
  // The move's own handlers may have destroyed the window, and the caller must not go on with it.
  return GetState(hit) ? hit : nullptr;
}

HWND MouseClickAt(HWND top, CPoint screen) {
  const HWND hit = MouseMoveTo(top, screen);
  if (!hit) return nullptr;
  // A window that cannot take the focus, such as a static, is still clicked and leaves the focus
  // where it was.
  if (CanTakeFocus(hit)) {
    detail::MoveFocus(hit);
    // A failed check kept the focus elsewhere: the click is lost, as a real one is.
    if (GetFocusWindow() != hit) return nullptr;
  }
  CWnd* obj = detail::TargetOf(hit);
  if (!obj) return nullptr;
  obj->SendMessage(WM_LBUTTONDOWN, 0x0001, ClientPoint(hit, screen));
  // The button-down handler may destroy the window, which makes obj unusable.
  if (!GetState(hit)) return nullptr;
  obj->SendMessage(WM_LBUTTONUP, 0, ClientPoint(hit, screen));
  if (GetState(hit)) detail::ClickControl(hit);
  return hit;
}

const std::vector<UINT>& Beeps() { return in().beeps; }
HCURSOR CurrentCursor() { return in().cursor; }
const std::vector<HelpCall>& HelpCalls() { return in().help; }
const std::vector<UINT>& MainWindowCommands() { return in().mainCommands; }

bool InvokeCommand(CWnd* pTarget, UINT nID) {
  if (!pTarget) return false;
  CCmdUI ui;
  ui.m_nID = nID;
  ui.DoUpdate(pTarget, FALSE);
  // Only an update handler that disables the command stops it; a command without one is sent.
  if (ui.m_bEnableChanged && !ui.m_bEnabled) return false;
  pTarget->SendMessage(WM_COMMAND, nID);
  return true;
}

bool Activate(CWnd* pFrom, CWnd* pTo, bool justMade) {
  // Activating the page already shown only reloads its controls, with no hide, show or focus move.
  if (pFrom == pTo) {
    if (pTo) pTo->UpdateData(FALSE);
    return true;
  }
  if (pFrom && pFrom->IsWindow()) {
    const HWND focus = GetFocusWindow();
    if (focus && detail::IsSelfOrDescendant(pFrom->m_hWnd, focus)) {
      // The edit saves on its kill-focus while its page still shows.
      const WindowState* s = GetState(pFrom->m_hWnd);
      // The exact move is needed: an ordinary one resolves a page or dialog to a control and could
      // land inside the page being left. A null parent clears the focus.
      detail::MoveFocusExact(s ? s->parent : nullptr);
      const HWND now = GetFocusWindow();
      // The kill-focus handler took the focus back, so the page stays and neither page has been
      // hidden or shown yet.
      if (now && detail::IsSelfOrDescendant(pFrom->m_hWnd, now)) return false;
    }
    pFrom->SendMessage(WM_SHOWWINDOW, FALSE);
    pFrom->ShowWindow(SW_HIDE);
  }
  if (pTo && pTo->IsWindow()) {
    pTo->ShowWindow(SW_SHOW);
    pTo->SendMessage(WM_SHOWWINDOW, TRUE);
    if (!justMade) pTo->UpdateData(FALSE);
  }
  return true;
}

namespace detail {
CWnd* RecordingMainWindow() {
  // Kept for the whole run: its window is made again after a reset destroyed it.
  static RecordingMainWnd* const frame = new RecordingMainWnd;
  if (!frame->IsWindow()) frame->Create(nullptr, L"", WS_OVERLAPPEDWINDOW, CRect(0, 0, 800, 600), nullptr, 0);
  return frame;
}
}  // namespace detail

}  // namespace kalm::ui

SHORT GetKeyState(int nVirtKey) {
  const unsigned m = kalm::ui::in().modifiers;
  const bool down = (nVirtKey == VK_SHIFT && (m & kalm::ui::kShift)) ||
                    (nVirtKey == VK_CONTROL && (m & kalm::ui::kControl)) ||
                    (nVirtKey == VK_MENU && (m & kalm::ui::kAlt));
  // Only the high bit is used, which makes the result negative for a key that is down. Outside
  // DeliverKey no modifier is down.
  return down ? static_cast<SHORT>(0x8000) : static_cast<SHORT>(0);
}

BOOL GetCursorPos(LPPOINT lpPoint) {
  if (!lpPoint) return FALSE;
  *lpPoint = kalm::ui::in().cursorPoint;
  return TRUE;
}

HCURSOR LoadCursor(HINSTANCE, LPCWSTR lpCursorName) {
  // The name pointer itself serves as the handle, so loading the same system cursor again gives an
  // equal handle to compare with CurrentCursor.
  return reinterpret_cast<HCURSOR>(const_cast<wchar_t*>(lpCursorName));
}

HCURSOR SetCursor(HCURSOR hCursor) {
  const HCURSOR previous = kalm::ui::in().cursor;
  kalm::ui::in().cursor = hCursor;
  return previous;
}

BOOL MessageBeep(UINT uType) {
  kalm::ui::in().beeps.push_back(uType);
  return TRUE;
}

void CWnd::WinHelp(DWORD_PTR dwData, UINT nCmd) {
  kalm::ui::in().help.push_back({static_cast<DWORD>(dwData), nCmd});
}
