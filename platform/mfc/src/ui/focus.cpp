// The one focus: moves with kill-focus then set-focus notices, redirects inside them, and
// the tab order of a page or dialog.
#include <algorithm>

#include "ui_internal.h"

namespace kalm::ui {
namespace {

struct FocusState {
  HWND focus = nullptr;
  int depth = 0;  // inside the notices of a move
  HWND redirect = nullptr;
  bool redirected = false;
};

FocusState& fs() {
  static FocusState s;
  return s;
}

bool FocusableKind(Kind k) {
  switch (k) {
    case Kind::Edit:
    case Kind::Button:
    case Kind::Check:
    case Kind::Radio:
    case Kind::Combo:
    case Kind::ListBox:
    case Kind::Slider:
    case Kind::Tab:
    case Kind::DatePicker:
    case Kind::Custom:
      return true;
    default:
      return false;
  }
}

// The notice codes a control's parent gets; 0 where the kind sends none.
UINT FocusCode(const WindowState& s, bool gained) {
  switch (s.kind) {
    case Kind::Edit:
      return gained ? EN_SETFOCUS : EN_KILLFOCUS;
    case Kind::Combo:
      return gained ? CBN_SETFOCUS : CBN_KILLFOCUS;
    case Kind::ListBox:
      return gained ? LBN_SETFOCUS : LBN_KILLFOCUS;
    case Kind::Button:
    case Kind::Check:
    case Kind::Radio:
      return (s.style & BS_NOTIFY) ? (gained ? BN_SETFOCUS : BN_KILLFOCUS) : 0;
    default:
      return 0;
  }
}

void SendFocusNotices(HWND h, HWND other, bool gained) {
  CWnd* w = detail::TargetOf(h);
  if (!w) return;
  w->SendMessage(gained ? WM_SETFOCUS : WM_KILLFOCUS, reinterpret_cast<WPARAM>(other));
  const WindowState* s = GetState(h);
  if (!s) return;
  if (const UINT code = FocusCode(*s, gained)) {
    // Code 0 would read as a click; only kinds with a real notice get one.
    NotifyParent(h, code);
  }
}

// A page or dialog hands the focus to its last control, else its first tab stop.
HWND Resolve(HWND target) {
  const WindowState* s = GetState(target);
  if (!s) return nullptr;
  if (s->kind == Kind::Page || s->kind == Kind::Dialog) {
    if (CanTakeFocus(s->lastFocus) && detail::IsSelfOrDescendant(target, s->lastFocus)) return s->lastFocus;
    if (HWND first = NextTabStop(target)) return first;
    return detail::ShownWithParents(target) ? target : nullptr;
  }
  return CanTakeFocus(target) ? target : nullptr;
}

void SetFocusValue(HWND h) {
  fs().focus = h;
  if (!h) return;
  HWND page = PageOf(h);
  if (page && page != h) {
    if (WindowState* p = detail::Mutable(page)) p->lastFocus = h;
  }
  detail::Changed(h, Change::Focus);
}

// Each move is bounded: a set-focus handler that moves the focus on gets one more move.
constexpr int kMaxChainedMoves = 8;

}  // namespace

HWND GetFocusWindow() { return GetState(fs().focus) ? fs().focus : nullptr; }

bool CanTakeFocus(HWND h) {
  const WindowState* s = GetState(h);
  return s && FocusableKind(s->kind) && detail::ShownWithParents(h) && detail::EnabledWithParents(h);
}

HWND NextTabStop(HWND from, bool backward) {
  HWND page = PageOf(from);
  if (!page) return nullptr;
  const std::vector<HWND> all = detail::Descendants(page);
  // One stop per radio group, at the group's first radio's place.
  struct Stop {
    std::size_t order;
    HWND hwnd;
  };
  std::vector<Stop> stops;
  std::vector<std::vector<HWND>> groupsSeen;
  std::size_t fromOrder = static_cast<std::size_t>(-1);
  for (std::size_t i = 0; i < all.size(); ++i) {
    const HWND h = all[i];
    const WindowState* s = GetState(h);
    if (s->kind == Kind::Radio) {
      const std::vector<HWND> group = RadioGroup(h);
      if (std::find(group.begin(), group.end(), from) != group.end() && fromOrder == static_cast<std::size_t>(-1))
        fromOrder = i;
      if (group.front() != h) continue;
      const WindowState* first = GetState(group.front());
      if (!(first->style & WS_TABSTOP)) continue;
      HWND chosen = nullptr;
      for (HWND r : group)
        if (GetState(r)->check == BST_CHECKED && CanTakeFocus(r)) chosen = r;
      if (!chosen)
        for (HWND r : group)
          if (CanTakeFocus(r)) {
            chosen = r;
            break;
          }
      if (chosen) stops.push_back({i, chosen});
      continue;
    }
    if (h == from) fromOrder = i;
    if ((s->style & WS_TABSTOP) && CanTakeFocus(h)) stops.push_back({i, h});
  }
  if (stops.empty()) return nullptr;
  if (fromOrder == static_cast<std::size_t>(-1)) return backward ? stops.back().hwnd : stops.front().hwnd;
  if (!backward) {
    for (const Stop& st : stops)
      if (st.order > fromOrder) return st.hwnd;
    return stops.front().hwnd;
  }
  for (auto it = stops.rbegin(); it != stops.rend(); ++it)
    if (it->order < fromOrder) return it->hwnd;
  return stops.back().hwnd;
}

namespace detail {

namespace {

// One move and the moves set-focus handlers ask for after it. exact: the target as it is
// (any live window, or none), not resolved to a page's control.
void Move(HWND requested, bool exact) {
  FocusState& f = fs();
  if (f.depth > 0) {
    // Inside a kill-focus or set-focus notice: the move that is under way ends here.
    f.redirect = requested;
    f.redirected = true;
    return;
  }
  HWND target = exact ? (GetState(requested) ? requested : nullptr) : Resolve(requested);
  for (int moves = 0; (target || (exact && moves == 0)) && moves < kMaxChainedMoves; ++moves) {
    const HWND from = GetFocusWindow();
    if (from == target) return;
    ++f.depth;
    f.redirected = false;
    SetFocusValue(target);
    if (from) SendFocusNotices(from, target, false);
    HWND next = nullptr;
    const HWND back = f.redirected ? Resolve(f.redirect) : nullptr;
    f.redirected = false;
    if (back) {
      // A check failed in the kill-focus and wants the focus back (or elsewhere): the
      // target gets nothing, so the check cannot bounce between the two.
      SetFocusValue(back);
      if (back != from) SendFocusNotices(back, target, true);
    } else if (target && GetState(target) && f.focus == target) {
      SendFocusNotices(target, from, true);
    }
    if (f.redirected) {
      f.redirected = false;
      next = Resolve(f.redirect);
    }
    --f.depth;
    target = next;
  }
}

}  // namespace

void MoveFocus(HWND requested) { Move(requested, false); }

void MoveFocusExact(HWND target) { Move(target, true); }

void FocusLost(HWND h) {
  FocusState& f = fs();
  if (!f.focus || !IsSelfOrDescendant(h, f.focus)) return;
  // The window's page keeps the focus; no notices, as nobody moved it.
  HWND page = PageOf(h);
  f.focus = page && page != h && IsSelfOrDescendant(page, h) && !IsSelfOrDescendant(h, page) ? page : nullptr;
  Changed(f.focus ? f.focus : h, Change::Focus);
}

}  // namespace detail
}  // namespace kalm::ui
