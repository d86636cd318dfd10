// The driver's actions: the user's notices in order, then the pump.
#include "mfc/driver/driver.h"

#include <string>

#include "../ui_internal.h"

namespace kalm::ui {
namespace {

// Plays the user on a window tree: an action on a control looks it up under root_, moves the focus
// there, changes it, sends the parent the notice a real user would cause, and then pumps messages.
// The change comes before the notice, so handlers already read the new value. An action the user
// couldn't perform, for instance on a hidden or disabled control, throws UserActionError. One that
// fails because the focus wouldn't move returns false, after the posted messages have run.
std::string Name(HWND root, UINT id) {
  const WindowState* r = GetState(root);
  return "control " + std::to_string(id) + (r && r->templateId ? " of template " + std::to_string(r->templateId) : "");
}

// The focus did not land: what the move posted still runs, the action is lost.
bool Dropped() {
  PumpMessages();
  return false;
}

}  // namespace

// Only the handle is kept, not the object, so a root window destroyed between actions is noticed
// by the lookup in Control.
Driver::Driver(CWnd& root) : root_(root.GetSafeHwnd()) {}
Driver::Driver(HWND root) : root_(root) {}

CWnd* Driver::Root() const { return detail::TargetOf(root_); }

// Visibility and enabling are tested along the parents too, so a control inside a hidden or
// disabled parent is refused as well.
HWND Driver::Control(UINT id) const {
  if (!GetState(root_)) throw UserActionError(Name(root_, id) + ": the page or dialog has no window");
  const HWND h = detail::FindDescendant(root_, id);
  if (!h) throw UserActionError(Name(root_, id) + " has no window");
  if (!detail::ShownWithParents(h)) throw UserActionError(Name(root_, id) + " is hidden");
  if (!detail::EnabledWithParents(h)) throw UserActionError(Name(root_, id) + " is disabled");
  return h;
}

// Success is read from where the focus really is afterwards, not from the move. A control that
// can't take the focus therefore gives false unless it already has it.
bool Driver::FocusOn(HWND h) {
  if (CanTakeFocus(h)) detail::MoveFocus(h);
  // A failed check in the control left kept the focus there: the action is lost.
  return GetFocusWindow() == h;
}

bool Driver::Focus(UINT id) {
  const bool landed = FocusOn(Control(id));
  PumpMessages();
  return landed;
}

// Replaces the whole text in one step and sends a single EN_CHANGE, not one for each character.
// Combo boxes are passed on, since they need a different notice.
bool Driver::Type(UINT id, const CString& text) {
  const HWND h = Control(id);
  const WindowState* s = GetState(h);
  if (s->kind == Kind::Combo) return TypeInCombo(id, text);
  if (s->kind != Kind::Edit) throw UserActionError(Name(root_, id) + " is no edit");
  if (s->ReadOnly()) throw UserActionError(Name(root_, id) + " is read-only");
  if (!FocusOn(h)) return Dropped();
  detail::TargetOf(h)->SetWindowText(text);
  NotifyParent(h, EN_CHANGE);
  PumpMessages();
  return true;
}

bool Driver::TypeInCombo(UINT id, const CString& text) {
  const HWND h = Control(id);
  const WindowState* s = GetState(h);
  if (s->kind != Kind::Combo) throw UserActionError(Name(root_, id) + " is no combo box");
  // The low two bits of the style hold the combo type. CBS_DROPDOWNLIST is 3, the one type without
  // an edit field to type in.
  if ((s->style & 0x3u) == CBS_DROPDOWNLIST) throw UserActionError(Name(root_, id) + " has no edit part");
  if (!FocusOn(h)) return Dropped();
  detail::TargetOf(h)->SetWindowText(text);
  NotifyParent(h, CBN_EDITCHANGE);
  PumpMessages();
  return true;
}

// Moves the focus to the next tab stop, so the control being left gets its usual focus-loss
// handling. With the focus outside the root, only the pump runs.
void Driver::Leave() {
  const HWND focus = GetFocusWindow();
  if (focus && detail::IsSelfOrDescendant(root_, focus)) {
    if (HWND next = NextTabStop(focus)) detail::MoveFocus(next);
  }
  PumpMessages();
}

bool Driver::Click(UINT id) {
  const HWND h = Control(id);
  const WindowState* s = GetState(h);
  // Controls that can't take the focus, such as statics, are clicked without moving it. Only a
  // refused move to a focusable control drops the click.
  const bool focusable = CanTakeFocus(h);
  if (focusable && !FocusOn(h)) return Dropped();
  if (s->kind == Kind::Static && !(s->style & SS_NOTIFY))
    throw UserActionError(Name(root_, id) + " is a static without notify");
  detail::ClickControl(h);
  PumpMessages();
  return true;
}

bool Driver::Pick(UINT id, int index) {
  const HWND h = Control(id);
  const WindowState* s = GetState(h);
  if (s->kind != Kind::Combo && s->kind != Kind::ListBox)
    throw UserActionError(Name(root_, id) + " is no combo or list box");
  if (index < 0 || static_cast<std::size_t>(index) >= s->items.size())
    throw UserActionError(Name(root_, id) + " has no item " + std::to_string(index));
  // Copied before the focus moves, because handlers run by the move may change or destroy the
  // window that s points to.
  const bool combo = s->kind == Kind::Combo;
  if (!FocusOn(h)) return Dropped();
  CWnd* w = detail::TargetOf(h);
  if (combo) {
    w->SendMessage(CB_SETCURSEL, static_cast<WPARAM>(index));
    NotifyParent(h, CBN_SELCHANGE);
    // The CBN_SELCHANGE handler may have destroyed the combo box, so its state is looked up again
    // before the second notice.
    if (GetState(h)) NotifyParent(h, CBN_SELENDOK);
  } else {
    w->SendMessage(LB_SETCURSEL, static_cast<WPARAM>(index));
    NotifyParent(h, LBN_SELCHANGE);
  }
  PumpMessages();
  return true;
}

// With duplicate texts the first match is picked. A control without items ends in the same
// exception as an unknown text.
bool Driver::Pick(UINT id, const CString& text) {
  const HWND h = Control(id);
  const WindowState* s = GetState(h);
  for (std::size_t i = 0; i < s->items.size(); ++i)
    if (s->items[i].text == text) return Pick(id, static_cast<int>(i));
  throw UserActionError(Name(root_, id) + " has no item \"" + text.ToUtf8() + "\"");
}

// Each position sets the slider and sends a custom-draw notice, and one release notice ends the
// drag. Positions 10 and 20 give two draws and one release; an empty list gives the release alone.
bool Driver::Drag(UINT id, const std::vector<int>& positions) {
  const HWND h = Control(id);
  if (GetState(h)->kind != Kind::Slider) throw UserActionError(Name(root_, id) + " is no slider");
  if (!FocusOn(h)) return Dropped();
  for (int p : positions) {
    // A handler may destroy the slider in the middle of the drag. The remaining positions are then
    // skipped, and so is the release notice.
    if (!GetState(h)) break;
    static_cast<CSliderCtrl*>(detail::TargetOf(h))->SetPos(p);
    NMCUSTOMDRAW draw{};
    draw.hdr.code = NM_CUSTOMDRAW;
    draw.dwDrawStage = CDDS_PREPAINT;
    SendNotify(h, &draw.hdr);
  }
  if (GetState(h)) {
    NMHDR released{};
    released.code = NM_RELEASEDCAPTURE;
    SendNotify(h, &released);
  }
  PumpMessages();
  return true;
}

bool Driver::PickDate(UINT id, const COleDateTime& date) {
  const HWND h = Control(id);
  if (GetState(h)->kind != Kind::DatePicker) throw UserActionError(Name(root_, id) + " is no date picker");
  SYSTEMTIME st{};
  // Converted before the focus moves, so an invalid date throws without disturbing the dialog.
  if (!date.GetAsSystemTime(st)) throw UserActionError(Name(root_, id) + ": the date is invalid");
  if (!FocusOn(h)) return Dropped();
  static_cast<CDateTimeCtrl*>(detail::TargetOf(h))->SetTime(&st);
  NMDATETIMECHANGE change{};
  change.nmhdr.code = DTN_DATETIMECHANGE;
  change.dwFlags = GDT_VALID;
  change.st = st;
  SendNotify(h, &change.nmhdr);
  PumpMessages();
  return true;
}

bool Driver::SelectTab(UINT id, int index) {
  const HWND h = Control(id);
  const WindowState* s = GetState(h);
  if (s->kind != Kind::Tab) throw UserActionError(Name(root_, id) + " is no tab control");
  if (index < 0 || static_cast<std::size_t>(index) >= s->items.size())
    throw UserActionError(Name(root_, id) + " has no tab " + std::to_string(index));
  if (!FocusOn(h)) return Dropped();
  // Setting the tab from code sends no TCN_SELCHANGE, so the notice follows by hand, after the new
  // index is in place.
  static_cast<CTabCtrl*>(detail::TargetOf(h))->SetCurSel(index);
  NMHDR change{};
  change.code = TCN_SELCHANGE;
  SendNotify(h, &change);
  PumpMessages();
  return true;
}

// The key goes to whatever has the focus, which must lie within the root, so a control has to be
// focused first.
void Driver::Key(UINT vk, unsigned modifiers) {
  const HWND focus = GetFocusWindow();
  if (!focus || !detail::IsSelfOrDescendant(root_, focus))
    throw UserActionError("key " + std::to_string(vk) + ": the focus is not in the page or dialog");
  MSG msg{};
  // Windows delivers F10 and keys pressed with Alt as system keys, so handlers for WM_KEYDOWN
  // don't see them.
  msg.message = (modifiers & kAlt) || vk == VK_F10 ? WM_SYSKEYDOWN : WM_KEYDOWN;
  msg.wParam = vk;
  // The low word of lParam is the repeat count: one press.
  msg.lParam = 1;
  DeliverKey(msg, modifiers);
  PumpMessages();
}

HWND Driver::MouseMove(CPoint client) {
  const CRect r = detail::ScreenRect(root_);
  // The point is relative to the root's top left corner, while the hit test takes screen
  // coordinates. With the root at (100, 50), the point (5, 7) becomes (105, 57).
  const HWND hit = MouseMoveTo(root_, client + CPoint(r.left, r.top));
  PumpMessages();
  return hit;
}

HWND Driver::MouseClick(CPoint client) {
  const CRect r = detail::ScreenRect(root_);
  const HWND hit = MouseClickAt(root_, client + CPoint(r.left, r.top));
  PumpMessages();
  return hit;
}

bool Driver::Command(UINT id) {
  const bool sent = InvokeCommand(Root(), id);
  // Runs even if the command wasn't sent, so messages already posted are still handled before the
  // result goes back.
  PumpMessages();
  return sent;
}

}  // namespace kalm::ui
