// The test driver: plays a user on a page or dialog. Each action sends the notices a user's
// would, in order, then pumps the posted messages. Acting on a control no user can reach
// (hidden, disabled, read-only for typing, or without a window) throws UserActionError.
#pragma once

#include <stdexcept>
#include <vector>

#include "mfc/controls.h"
#include "mfc/datetime.h"
#include "mfc/input.h"
#include "mfc/wnd.h"

namespace kalm::ui {

class UserActionError : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

class Driver {
 public:
  // root: the page or dialog whose controls the actions name by id.
  explicit Driver(CWnd& root);
  explicit Driver(HWND root);

  // Focus, the text set, one EN_CHANGE (CBN_EDITCHANGE in a combo). False when the focus
  // did not land (a failed check kept it elsewhere): nothing typed.
  bool Type(UINT id, const CString& text);
  // The focus to the next tab stop: the kill-focus notices of the control left.
  void Leave();
  // Focus first, dropped when it does not land; then the state (check, radio) and
  // BN_CLICKED, or STN_CLICKED for a notify static.
  bool Click(UINT id);
  // Combo: CBN_SELCHANGE, CBN_SELENDOK; list: LBN_SELCHANGE. An index or text the list
  // does not hold throws.
  bool Pick(UINT id, int index);
  bool Pick(UINT id, const CString& text);
  // The edit part of a combo: focus, text, CBN_EDITCHANGE.
  bool TypeInCombo(UINT id, const CString& text);
  // A slider dragged: at each position NM_CUSTOMDRAW, then NM_RELEASEDCAPTURE.
  bool Drag(UINT id, const std::vector<int>& positions);
  // DTN_DATETIMECHANGE with the date.
  bool PickDate(UINT id, const COleDateTime& date);
  // TCN_SELCHANGE.
  bool SelectTab(UINT id, int index);
  // A key for the focus (which must lie in the root): F10 and Alt make WM_SYSKEYDOWN.
  void Key(UINT vk, unsigned modifiers = kNoModifier);
  // The mouse at a point of the root's client area.
  HWND MouseMove(CPoint client);
  HWND MouseClick(CPoint client);
  // A command the user invokes (a menu item, a host button): through InvokeCommand.
  bool Command(UINT id);
  // Focus only.
  bool Focus(UINT id);

  // The control a user can act on; throws otherwise.
  HWND Control(UINT id) const;
  CWnd* Root() const;

 private:
  bool FocusOn(HWND h);
  HWND root_;
};

}  // namespace kalm::ui
