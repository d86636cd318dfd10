// The table of live windows: handles, state, bound objects, observer and the tree walks.
#include <algorithm>
#include <memory>
#include <unordered_map>

#include "mfc/controls.h"
#include "mfc/view.h"
#include "ui_internal.h"

namespace kalm::ui {
namespace {

// Holds the state of each live window in one process-wide table keyed by handle, and the window
// tree as parent handles and child lists inside it. NewWindow adds an entry and links it, TargetOf
// picks the object that gets its messages, and Destroy takes the subtree down and unlinks it.
// State pointers handed out lead straight into the table, so they end with their window. The
// observer hears of changes through Changed.
struct Entry {
  WindowState state;
  CWnd* bound = nullptr;
  std::unique_ptr<CWnd> wrapper;  // FromHandle's object for an unbound window
};

struct Table {
  // Unordered_map keeps its elements in place when it grows, so a WindowState pointer survives the
  // creation of other windows.
  std::unordered_map<std::uintptr_t, Entry> entries;
  // Never reused: a handle kept past its window's end finds nothing.
  std::uintptr_t next = 0x1000;
  std::vector<HWND> topLevel;
  // Not owned: whoever sets an observer keeps it alive until it is replaced.
  WindowObserver* observer = nullptr;
  Translator translator;
};

Table& table() {
  // Never destroyed: windows of other libraries may end after this library's statics.
  static Table* t = new Table;
  return *t;
}

Entry* Find(HWND h) {
  if (!h) return nullptr;
  auto& e = table().entries;
  auto it = e.find(reinterpret_cast<std::uintptr_t>(h));
  return it == e.end() ? nullptr : &it->second;
}

std::unique_ptr<CWnd> MakeWrapper(Kind kind) {
  switch (kind) {
    case Kind::Static:
      return std::make_unique<CStatic>();
    case Kind::Edit:
      return std::make_unique<CEdit>();
    case Kind::Button:
    case Kind::Check:
    case Kind::Radio:
    case Kind::GroupBox:
      return std::make_unique<CButton>();
    case Kind::Combo:
      return std::make_unique<CComboBox>();
    case Kind::ListBox:
      return std::make_unique<CListBox>();
    case Kind::Slider:
      return std::make_unique<CSliderCtrl>();
    case Kind::Tab:
      return std::make_unique<CTabCtrl>();
    case Kind::DatePicker:
      return std::make_unique<CDateTimeCtrl>();
    default:
      return std::make_unique<CWnd>();
  }
}

}  // namespace

const WindowState* GetState(HWND h) {
  Entry* e = Find(h);
  return e ? &e->state : nullptr;
}

// Returns a copy, so a caller can destroy windows while it walks the list.
std::vector<HWND> TopLevelWindows() { return table().topLevel; }

WindowObserver* SetObserver(WindowObserver* pObserver) {
  WindowObserver* old = table().observer;
  table().observer = pObserver;
  return old;
}

void SetTranslator(Translator translator) { table().translator = std::move(translator); }

CString Translate(const CString& text) { return table().translator ? table().translator(text) : text; }

// Climbs from h itself to the nearest page or dialog; without one, the topmost window stands in. A
// dead handle gives nullptr.
HWND PageOf(HWND h) {
  const WindowState* s = GetState(h);
  HWND top = nullptr;
  while (s) {
    if (s->kind == Kind::Page || s->kind == Kind::Dialog) return s->hwnd;
    top = s->hwnd;
    s = GetState(s->parent);
  }
  return top;
}

std::vector<HWND> RadioGroup(HWND h) {
  const WindowState* s = GetState(h);
  // A live window that is no radio forms a group of its own; a dead handle gives an empty list.
  if (!s || s->kind != Kind::Radio) return s ? std::vector<HWND>{h} : std::vector<HWND>{};
  const WindowState* parent = GetState(s->parent);
  if (!parent) return {h};
  std::vector<HWND> group;
  if (!s->group.empty()) {
    // Template radios are matched by group name anywhere below the direct parent, so they need not
    // be adjacent.
    for (HWND c : detail::Descendants(parent->hwnd)) {
      const WindowState* cs = GetState(c);
      if (cs->kind == Kind::Radio && cs->group == s->group) group.push_back(c);
    }
    return group;
  }
  // Radios made without a template: a run of sibling radios, a new run at WS_GROUP.
  const auto& sib = parent->children;
  // Walks back to the start of the run, then forward to its end. With radios A (WS_GROUP), B, C
  // (WS_GROUP), D, asking for D steps back to C and collects C and D; asking for B collects A and
  // B, as C opens the next run.
  auto it = std::find(sib.begin(), sib.end(), h);
  auto first = it;
  while (first != sib.begin()) {
    const WindowState* fs = GetState(*first);
    if (fs->style & WS_GROUP) break;
    const WindowState* prev = GetState(*(first - 1));
    // A radio with a template group name ends the run just as another kind of control does.
    if (prev->kind != Kind::Radio || !prev->group.empty()) break;
    --first;
  }
  for (auto c = first; c != sib.end(); ++c) {
    const WindowState* cs = GetState(*c);
    if (cs->kind != Kind::Radio || !cs->group.empty()) break;
    if (c != first && (cs->style & WS_GROUP)) break;
    group.push_back(*c);
  }
  return group;
}

void ResetForTests() {
  for (HWND h : TopLevelWindows()) detail::Destroy(h);
  // The second pass takes a fresh list and so reaches top-level windows that handlers made during
  // the first.
  for (HWND h : TopLevelWindows()) detail::Destroy(h);
  while (PostedCount() > 0) {
    try {
      PumpMessages();
    } catch (const PumpOverflow&) {
    }
  }
  // Cleared only now, so the observer still hears of the windows destroyed above.
  SetObserver(nullptr);
  SetTranslator(nullptr);
  SetMainWnd(nullptr);
}

namespace detail {

WindowState* Mutable(HWND h) {
  Entry* e = Find(h);
  return e ? &e->state : nullptr;
}

HWND NewWindow(Kind kind, UINT id, DWORD style, const CString& text, const CRect& rect, HWND parent,
               const CString& className, CWnd* pOwner) {
  Table& t = table();
  // The counter moves before it is used, so the first handle is 0x1001 and none is null.
  const HWND h = reinterpret_cast<HWND>(++t.next);
  Entry& e = t.entries[reinterpret_cast<std::uintptr_t>(h)];
  e.state.hwnd = h;
  e.state.kind = kind;
  e.state.id = id;
  e.state.style = style;
  e.state.text = text;
  e.state.rect = rect;
  e.state.parent = parent;
  e.state.className = className;
  if (kind == Kind::DatePicker) {
    // A new picker shows a date, as Windows' does; the owner sets the one it means.
    e.state.time = SYSTEMTIME{2000, 1, 6, 1, 0, 0, 0, 0};
    e.state.timeValid = true;
  }
  // Sets only the table's side of the binding; the caller stores the returned handle in the
  // object, which happens after the Created notice below.
  e.bound = pOwner;
  // A null or dead parent makes the window top-level.
  if (Entry* p = Find(parent)) p->state.children.push_back(h);
  else t.topLevel.push_back(h);
  Changed(h, Change::Created);
  return h;
}

CWnd* TargetOf(HWND h) {
  Entry* e = Find(h);
  if (!e) return nullptr;
  if (e->bound) return e->bound;
  // The wrapper is made on first use and kept with the entry, so repeated calls return the same
  // object while the window stays unbound.
  if (!e->wrapper) {
    e->wrapper = MakeWrapper(e->state.kind);
    e->wrapper->m_hWnd = h;
  }
  return e->wrapper.get();
}

bool Bind(HWND h, CWnd* pWnd) {
  Entry* e = Find(h);
  // Binding the same object again succeeds; a window held by another object is refused and left
  // unchanged.
  if (!e || (e->bound && e->bound != pWnd)) return false;
  e->bound = pWnd;
  pWnd->m_hWnd = h;
  return true;
}

void Unbind(HWND h, const CWnd* pWnd) {
  Entry* e = Find(h);
  // Ignores an object that does not hold the window, so it can't break another's binding.
  if (e && e->bound == pWnd) e->bound = nullptr;
}

bool IsBoundTo(HWND h, const CWnd* pWnd) {
  Entry* e = Find(h);
  return e && e->bound == pWnd;
}

bool Destroy(HWND h) {
  if (!Find(h)) return false;
  // Sent while the entry and its children still exist, so a handler can still read its controls.
  if (CWnd* target = TargetOf(h)) target->SendMessage(WM_DESTROY);
  if (Entry* e = Find(h)) {
    // A copy, because each child's Destroy removes it from this parent's list during the loop.
    const std::vector<HWND> children = e->state.children;
    for (HWND c : children) Destroy(c);
  }
  // Looked up afresh, since the handlers run above may have erased the entry.
  Entry* e = Find(h);
  if (!e) return true;  // a WM_DESTROY handler destroyed it already
  FocusLost(h);
  Table& t = table();
  if (Entry* p = Find(e->state.parent)) std::erase(p->state.children, h);
  else std::erase(t.topLevel, h);
  // Both objects are taken out before the erase, which ends the entry that e points to.
  CWnd* bound = e->bound;
  std::unique_ptr<CWnd> wrapper = std::move(e->wrapper);
  t.entries.erase(reinterpret_cast<std::uintptr_t>(h));
  if (wrapper) wrapper->m_hWnd = nullptr;
  // The entry is gone by now: an observer that asks GetState for h gets nullptr.
  Changed(h, Change::Destroyed);
  if (bound) {
    bound->m_hWnd = nullptr;
    // Last: a view may delete itself here.
    bound->PostNcDestroy();
  }
  return true;
}

void Changed(HWND h, Change what) {
  if (WindowObserver* o = table().observer) o->WindowChanged(h, what);
}

// A window counts as its own descendant here; CWnd::IsChild rules that case out itself.
bool IsSelfOrDescendant(HWND ancestor, HWND h) {
  for (const WindowState* s = GetState(h); s; s = GetState(s->parent))
    if (s->hwnd == ancestor) return true;
  return false;
}

namespace {
// Whether every window from h up to its top-level one has the property.
template <class Pred>
bool AllUp(HWND h, Pred pred) {
  const WindowState* s = GetState(h);
  // A dead handle counts as neither shown nor enabled.
  if (!s) return false;
  for (; s; s = GetState(s->parent))
    if (!pred(*s)) return false;
  return true;
}
}  // namespace

bool ShownWithParents(HWND h) {
  return AllUp(h, [](const WindowState& s) { return s.Visible(); });
}

bool EnabledWithParents(HWND h) {
  return AllUp(h, [](const WindowState& s) { return s.Enabled(); });
}

HWND FindDescendant(HWND parent, UINT id) {
  // Depth-first order decides between equal ids: a match inside the first child wins over the
  // second child itself.
  for (HWND c : Descendants(parent))
    if (GetState(c)->id == id) return c;
  return nullptr;
}

// A parent with children A and B, where A holds A1, gives A, A1, B; the parent itself is left out.
std::vector<HWND> Descendants(HWND parent) {
  std::vector<HWND> out;
  const WindowState* s = GetState(parent);
  if (!s) return out;
  for (HWND c : s->children) {
    out.push_back(c);
    std::vector<HWND> sub = Descendants(c);
    out.insert(out.end(), sub.begin(), sub.end());
  }
  return out;
}

Kind KindFromClass(LPCTSTR lpszClassName, DWORD dwStyle) {
  const CString name(lpszClassName ? lpszClassName : L"");
  if (name.IsEmpty()) return Kind::Window;
  if (name.CompareNoCase(L"STATIC") == 0) return Kind::Static;
  if (name.CompareNoCase(L"EDIT") == 0) return Kind::Edit;
  if (name.CompareNoCase(L"COMBOBOX") == 0) return Kind::Combo;
  if (name.CompareNoCase(L"LISTBOX") == 0) return Kind::ListBox;
  if (name.CompareNoCase(L"msctls_trackbar32") == 0) return Kind::Slider;
  if (name.CompareNoCase(L"SysTabControl32") == 0) return Kind::Tab;
  if (name.CompareNoCase(L"SysDateTimePick32") == 0) return Kind::DatePicker;
  if (name.CompareNoCase(L"BUTTON") == 0) {
    // The mask drops the other style bits, so BS_AUTOCHECKBOX with BS_LEFTTEXT still makes a check
    // box.
    switch (dwStyle & BS_TYPEMASK) {
      case BS_CHECKBOX:
      case BS_AUTOCHECKBOX:
      case BS_3STATE:
      case BS_AUTO3STATE:
        return Kind::Check;
      case BS_RADIOBUTTON:
      case BS_AUTORADIOBUTTON:
        return Kind::Radio;
      case BS_GROUPBOX:
        return Kind::GroupBox;
      default:
        return Kind::Button;
    }
  }
  // A name that matched none of the above; CreateKind keeps the class name for this kind alone.
  return Kind::Custom;
}

}  // namespace detail
}  // namespace kalm::ui
