// The window table and the layer's internal calls, shared by the files of src/ui.
#pragma once

#include "mfc/ui.h"
#include "mfc/wnd.h"

namespace kalm::ui::detail {

// The live window's state for changing it; nullptr for a dead handle.
WindowState* Mutable(HWND h);
// A new window in the table (appended to its parent's children), bound to pOwner.
HWND NewWindow(Kind kind, UINT id, DWORD style, const CString& text, const CRect& rect, HWND parent,
               const CString& className, CWnd* pOwner);
// The object that handles h's messages: the bound one, else the table's wrapper.
CWnd* TargetOf(HWND h);
// Binds or unbinds an object; false when another object holds the window.
bool Bind(HWND h, CWnd* pWnd);
void Unbind(HWND h, const CWnd* pWnd);
bool IsBoundTo(HWND h, const CWnd* pWnd);
// WM_DESTROY, children, then out of the table.
bool Destroy(HWND h);
// Tells the observer.
void Changed(HWND h, Change what);

// Focus bookkeeping the window calls need.
void MoveFocus(HWND target);
// Moves the focus to exactly that window (any live one, or none), with the same notices.
void MoveFocusExact(HWND target);
// Clicks a button, check box or radio (state, then BN_CLICKED) or a notify static
// (STN_CLICKED), as a user's click does once the focus landed.
void ClickControl(HWND h);
// The screen rectangle of a window.
CRect ScreenRect(HWND h);
// The focus left a window that was hidden, disabled or destroyed.
void FocusLost(HWND h);
bool IsSelfOrDescendant(HWND ancestor, HWND h);

// Visible and enabled with every parent.
bool ShownWithParents(HWND h);
bool EnabledWithParents(HWND h);

// The descendant with that control id in creation order, nullptr when none.
HWND FindDescendant(HWND parent, UINT id);
// All descendants, depth first, in creation order.
std::vector<HWND> Descendants(HWND parent);

// The kind a class name and style make (see CWnd::Create).
Kind KindFromClass(LPCTSTR lpszClassName, DWORD dwStyle);

// Per-kind handling of the messages a control answers itself.
bool ControlProc(HWND h, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);

}  // namespace kalm::ui::detail
