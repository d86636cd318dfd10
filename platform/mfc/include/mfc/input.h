// The user's input as the layer delivers it: keys through PreTranslateMessage to the focus,
// the mouse at a point with hit testing and the cursor, beeps, help, commands asked through
// their update handler, and the activation of pages.
#pragma once

#include <cstdint>
#include <vector>

#include "mfc/cstring.h"
#include "mfc/geometry.h"
#include "mfc/wnd.h"

#define VK_BACK 0x08
#define VK_TAB 0x09
#define VK_RETURN 0x0D
#define VK_SHIFT 0x10
#define VK_CONTROL 0x11
#define VK_MENU 0x12
#define VK_ESCAPE 0x1B
#define VK_SPACE 0x20
#define VK_PRIOR 0x21
#define VK_NEXT 0x22
#define VK_END 0x23
#define VK_HOME 0x24
#define VK_LEFT 0x25
#define VK_UP 0x26
#define VK_RIGHT 0x27
#define VK_DOWN 0x28
#define VK_INSERT 0x2D
#define VK_DELETE 0x2E
#define VK_F1 0x70
#define VK_F2 0x71
#define VK_F3 0x72
#define VK_F4 0x73
#define VK_F5 0x74
#define VK_F6 0x75
#define VK_F7 0x76
#define VK_F8 0x77
#define VK_F9 0x78
#define VK_F10 0x79
#define VK_F11 0x7A
#define VK_F12 0x7B

#define HTCLIENT 1

#define HELP_CONTEXT 0x0001u
#define HELP_QUIT 0x0002u
#define HELP_FINDER 0x000Bu

#ifndef MAKEINTRESOURCE
#define MAKEINTRESOURCE(i) (reinterpret_cast<LPCWSTR>(static_cast<std::uintptr_t>(static_cast<WORD>(i))))
#endif

struct HICON__;
using HCURSOR = HICON__*;
#define IDC_ARROW MAKEINTRESOURCE(32512)
#define IDC_IBEAM MAKEINTRESOURCE(32513)
#define IDC_WAIT MAKEINTRESOURCE(32514)
#define IDC_HAND MAKEINTRESOURCE(32649)

// Down while the key being delivered was pressed with it (high bit set), else 0.
SHORT GetKeyState(int nVirtKey);
// The last point the mouse was at, in screen coordinates.
BOOL GetCursorPos(LPPOINT lpPoint);
// A system cursor: its resource id is its handle.
HCURSOR LoadCursor(HINSTANCE hInstance, LPCWSTR lpCursorName);
// Records the cursor; answers the previous one.
HCURSOR SetCursor(HCURSOR hCursor);
// Recorded (kalm::ui::Beeps).
BOOL MessageBeep(UINT uType);

namespace kalm::ui {

enum Modifier : unsigned { kNoModifier = 0, kShift = 1, kControl = 2, kAlt = 4 };

// Delivers a key message (WM_KEYDOWN, WM_SYSKEYDOWN, WM_CHAR) for the focus: each window
// from the focus up to its page or dialog may rewrite it or swallow it in
// PreTranslateMessage; then Tab and Shift+Tab move the focus, in a dialog Enter clicks a
// focused push button or sends the default button's command (a beep when that button is
// hidden or disabled) and Escape sends IDCANCEL; other keys go to the focus.
// Answers whether something took the key.
bool DeliverKey(MSG& msg, unsigned modifiers = kNoModifier);

// The deepest visible window under a screen point in top's tree (group boxes and statics
// without SS_NOTIFY let the mouse through); top itself when no child is hit, nullptr
// outside top.
HWND HitTest(HWND top, CPoint screen);
// WM_SETCURSOR (hit window first, then its parents until one answers TRUE), WM_MOUSEMOVE
// to the window hit. Answers the window hit.
HWND MouseMoveTo(HWND top, CPoint screen);
// Down and up at the point: the focus moves to the hit control first and the click is
// dropped when it does not land; a button is clicked, a notify static sends STN_CLICKED.
HWND MouseClickAt(HWND top, CPoint screen);
// Moves the cursor without messages (the renderer, tests).
void SetCursorPoint(CPoint screen);

// Every beep's type, in order.
const std::vector<UINT>& Beeps();
// The cursor last set, nullptr when none.
HCURSOR CurrentCursor();

// WinHelp calls and commands sent or posted to the main window, in order.
struct HelpCall {
  DWORD data;
  UINT command;
};
const std::vector<HelpCall>& HelpCalls();
const std::vector<UINT>& MainWindowCommands();

// The user invokes a command (button, menu, key of the host): the update handler is asked
// once; none or enabled sends WM_COMMAND to target, disabled nothing. Answers whether
// the command was sent. Nothing asks update handlers at idle.
bool InvokeCommand(CWnd* pTarget, UINT nID);

// The host switches from one page to another: the focus leaves from for its parent (so a
// pending edit saves on its kill-focus while the page shows); a check that takes the focus
// back refuses the switch (false, nothing changed). Then WM_SHOWWINDOW(FALSE) to from, from
// hidden; to shown, WM_SHOWWINDOW(TRUE), then its load exchange unless justMade. The same
// page: the load only.
bool Activate(CWnd* pFrom, CWnd* pTo, bool justMade = false);

}  // namespace kalm::ui
