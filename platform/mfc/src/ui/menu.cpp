// CMenu on a table of menus by handle (never reused) and the scripted popup tracking.
#include "mfc/menu.h"

#include <map>
#include <memory>
#include <stdexcept>
#include <utility>

#include "mfc/dlgtemplate.h"
#include "mfc/modal.h"
#include "mfc/wnd.h"
#include "services_internal.h"

namespace kalm::ui {
namespace {

// Keeps each menu as a list of items in one static table keyed by handle, so a CMenu holds just a
// handle and looks its items up when needed. A popup is a menu of its own in that table, named by
// its parent's item and destroyed along with the parent. Wrappers made by FromHandle belong to the
// table and do not destroy their menu. TrackPopupMenu takes the choice from the handler or the
// script, accepts only enabled items, records it, and then returns or posts the command.
struct Item {
  UINT id = 0;
  CString text;
  UINT flags = 0;
  HMENU popup = nullptr;
};

struct MenuTable {
  // Starts at 1 so that no menu gets the null handle, which marks an item without a popup.
  std::uintptr_t next = 1;
  std::map<HMENU, std::vector<Item>> menus;
  std::map<HMENU, std::unique_ptr<CMenu>> temporaries;  // wrappers FromHandle made
  std::vector<MenuRecord> tracked;
};

MenuTable& table() {
  static MenuTable t;
  return t;
}

MenuHandler& Handler() {
  static MenuHandler handler;
  return handler;
}

HWND& Owner() {
  static HWND owner = nullptr;
  return owner;
}

// The pointer stays good while other menus are made, since map entries do not move, but ends when
// this menu is erased.
std::vector<Item>* Items(HMENU h) {
  auto it = table().menus.find(h);
  return it == table().menus.end() ? nullptr : &it->second;
}

HMENU NewMenu() {
  const HMENU h = reinterpret_cast<HMENU>(table().next++);
  table().menus[h];
  return h;
}

void Destroy(HMENU h) {
  std::vector<Item>* items = Items(h);
  if (!items) return;
  // The list goes away with the table entry, so the popups are read from a copy. Erasing before
  // the recursion also ends it if a popup leads back to this menu.
  const std::vector<Item> copy = *items;
  table().menus.erase(h);
  if (auto it = table().temporaries.find(h); it != table().temporaries.end()) {
    it->second->m_hMenu = nullptr;
    // A pointer that FromHandle gave out for this menu is dead from here on.
    table().temporaries.erase(it);
  }
  for (const Item& i : copy)
    if (i.popup) Destroy(i.popup);
}

HMENU Build(const std::vector<MenuItem>& items) {
  const HMENU h = NewMenu();
  for (const MenuItem& m : items) {
    Item i;
    i.text = m.text;
    if (m.separator) {
      i.flags = MF_SEPARATOR;
    } else if (m.popup) {
      i.flags = MF_POPUP;
      // The popup gets its own handle and table entry first; its item keeps id 0.
      i.popup = Build(m.items);
    } else {
      i.id = m.id;
    }
    (*Items(h)).push_back(std::move(i));
  }
  return h;
}

// The index of the item at a position or with a command id, -1 when none.
int Find(const std::vector<Item>& items, UINT nPosition, UINT nFlags) {
  // With File as a popup at 0 and command 100 at 1, position 1 and id 100 both give 1. Popups and
  // separators are reached by position only, and an id inside a popup is not found.
  if (nFlags & MF_BYPOSITION) return nPosition < items.size() ? static_cast<int>(nPosition) : -1;
  for (std::size_t i = 0; i < items.size(); ++i)
    if (!items[i].popup && !(items[i].flags & MF_SEPARATOR) && items[i].id == nPosition) return static_cast<int>(i);
  return -1;
}

// Whether a command id is an item of the menu or of one of its popups.
bool Contains(HMENU h, UINT id) {
  const std::vector<Item>* items = Items(h);
  if (!items) return false;
  for (const Item& i : *items) {
    // A popup is searched whatever its own flags are; a grayed or disabled command does not count.
    if (i.popup ? Contains(i.popup, id) : !(i.flags & (MF_SEPARATOR | MF_GRAYED | MF_DISABLED)) && i.id == id)
      return true;
  }
  return false;
}

Item MakeItem(UINT nFlags, UINT_PTR nIDNewItem, LPCTSTR lpszNewItem) {
  Item i;
  // Drops the bits that only steer the call, such as MF_BYPOSITION, so the stored flags describe
  // the item alone.
  i.flags = nFlags & (MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_POPUP | MF_SEPARATOR);
  i.text = lpszNewItem ? lpszNewItem : L"";
  if (nFlags & MF_POPUP) {
    i.popup = reinterpret_cast<HMENU>(nIDNewItem);
    // Throws before the caller touches its list, so the menu is unchanged.
    if (!Items(i.popup)) throw std::invalid_argument("popup menu handle is not a menu");
  } else if (!(nFlags & MF_SEPARATOR)) {
    i.id = static_cast<UINT>(nIDNewItem);
  }
  return i;
}

// Sets the bits of mask from flags on an item; answers the bits it had, -1 without the item.
UINT SetItemFlags(HMENU h, UINT nItem, UINT flags, UINT mask) {
  std::vector<Item>* items = Items(h);
  // The flags carry both the new state and, through MF_BYPOSITION, how nItem is read.
  const int at = items ? Find(*items, nItem, flags) : -1;
  if (at < 0) return static_cast<UINT>(-1);
  UINT& f = (*items)[static_cast<std::size_t>(at)].flags;
  const UINT previous = f & mask;
  // Bits outside the mask survive: checking (8) a grayed item (1) gives 9 and answers 0, as it was
  // not checked before.
  f = (f & ~mask) | (flags & mask);
  return previous;
}

}  // namespace

std::vector<MenuEntry> MenuItems(HMENU hMenu) {
  std::vector<MenuEntry> out;
  if (const std::vector<Item>* items = Items(hMenu))
    for (const Item& i : *items) out.push_back({i.popup ? static_cast<UINT>(-1) : i.id, i.text, i.flags});
  return out;
}

bool IsMenu(HMENU hMenu) { return Items(hMenu) != nullptr; }

const std::vector<MenuRecord>& TrackedMenus() { return table().tracked; }

HWND TrackingOwner() { return Owner(); }

MenuHandler SetMenuHandler(MenuHandler handler) {
  MenuHandler previous = std::move(Handler());
  Handler() = std::move(handler);
  return previous;
}

namespace detail {
void ClearMenuRecords() { table().tracked.clear(); }
}  // namespace detail

}  // namespace kalm::ui

using kalm::ui::table;

CMenu::~CMenu() {
  // A temporary wrapper only borrows its handle, and the menu must outlive it.
  if (!m_bTemporary) DestroyMenu();
}

CMenu* CMenu::FromHandle(HMENU hMenu) {
  if (!kalm::ui::IsMenu(hMenu)) return nullptr;
  // Repeated calls for one menu give the same wrapper. The table owns it until the menu is
  // destroyed, so callers must not delete it.
  auto& slot = table().temporaries[hMenu];
  if (!slot) {
    slot = std::make_unique<CMenu>();
    slot->m_hMenu = hMenu;
    slot->m_bTemporary = true;
  }
  return slot.get();
}

BOOL CMenu::LoadMenu(UINT nIDResource) {
  const kalm::ui::MenuTemplate* t = kalm::ui::FindMenuTemplate(nIDResource);
  if (!t) throw std::invalid_argument("no menu template " + std::to_string(nIDResource));
  // A second load is refused, as overwriting the handle would leave the first menu in the table
  // with no owner. An unknown template throws even then.
  if (m_hMenu) return FALSE;
  m_hMenu = kalm::ui::Build(t->items);
  return TRUE;
}

BOOL CMenu::CreatePopupMenu() {
  if (m_hMenu) return FALSE;
  m_hMenu = kalm::ui::NewMenu();
  return TRUE;
}

BOOL CMenu::DestroyMenu() {
  // The menu may be gone already, for example destroyed as a popup of its parent; then the handle
  // is just forgotten.
  if (!kalm::ui::IsMenu(m_hMenu)) {
    m_hMenu = nullptr;
    return FALSE;
  }
  const HMENU h = m_hMenu;
  m_hMenu = nullptr;
  kalm::ui::Destroy(h);
  return TRUE;
}

CMenu* CMenu::GetSubMenu(int nPos) const {
  const auto* items = kalm::ui::Items(m_hMenu);
  if (!items || nPos < 0 || static_cast<std::size_t>(nPos) >= items->size()) return nullptr;
  // An item without a popup holds the null handle, for which FromHandle gives null.
  return FromHandle((*items)[static_cast<std::size_t>(nPos)].popup);
}

int CMenu::GetMenuItemCount() const {
  const auto* items = kalm::ui::Items(m_hMenu);
  return items ? static_cast<int>(items->size()) : -1;
}

UINT CMenu::GetMenuItemID(int nPos) const {
  const auto* items = kalm::ui::Items(m_hMenu);
  if (!items || nPos < 0 || static_cast<std::size_t>(nPos) >= items->size()) return static_cast<UINT>(-1);
  const auto& i = (*items)[static_cast<std::size_t>(nPos)];
  return i.popup ? static_cast<UINT>(-1) : i.id;
}

int CMenu::GetMenuString(UINT nIDItem, CString& rString, UINT nFlags) const {
  rString.Empty();
  const auto* items = kalm::ui::Items(m_hMenu);
  const int at = items ? kalm::ui::Find(*items, nIDItem, nFlags) : -1;
  // The answer 0 stands for a missing item as well as for one with empty text.
  if (at < 0) return 0;
  rString = (*items)[static_cast<std::size_t>(at)].text;
  return rString.GetLength();
}

UINT CMenu::GetMenuState(UINT nID, UINT nFlags) const {
  const auto* items = kalm::ui::Items(m_hMenu);
  const int at = items ? kalm::ui::Find(*items, nID, nFlags) : -1;
  return at < 0 ? static_cast<UINT>(-1) : (*items)[static_cast<std::size_t>(at)].flags;
}

BOOL CMenu::AppendMenu(UINT nFlags, UINT_PTR nIDNewItem, LPCTSTR lpszNewItem) {
  auto* items = kalm::ui::Items(m_hMenu);
  if (!items) return FALSE;
  kalm::ui::Item item = kalm::ui::MakeItem(nFlags, nIDNewItem, lpszNewItem);
  kalm::ui::Items(m_hMenu)->push_back(std::move(item));
  return TRUE;
}

BOOL CMenu::InsertMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem, LPCTSTR lpszNewItem) {
  auto* items = kalm::ui::Items(m_hMenu);
  if (!items) return FALSE;
  kalm::ui::Item item = kalm::ui::MakeItem(nFlags, nIDNewItem, lpszNewItem);
  // The new item goes before the one found. An unknown id puts it at the end too, not just a
  // position that is too large.
  int at = kalm::ui::Find(*items, nPosition, nFlags);
  if (at < 0) at = static_cast<int>(items->size());  // past the end: appended, as Windows does
  items->insert(items->begin() + at, std::move(item));
  return TRUE;
}

BOOL CMenu::RemoveMenu(UINT nPosition, UINT nFlags) {
  auto* items = kalm::ui::Items(m_hMenu);
  const int at = items ? kalm::ui::Find(*items, nPosition, nFlags) : -1;
  if (at < 0) return FALSE;
  // Only the item goes: its popup stays in the table and can be used through its handle, while
  // DeleteMenu destroys it.
  items->erase(items->begin() + at);
  return TRUE;
}

BOOL CMenu::DeleteMenu(UINT nPosition, UINT nFlags) {
  auto* items = kalm::ui::Items(m_hMenu);
  const int at = items ? kalm::ui::Find(*items, nPosition, nFlags) : -1;
  if (at < 0) return FALSE;
  // Read before the erase, which destroys the item that holds the handle.
  const HMENU popup = (*items)[static_cast<std::size_t>(at)].popup;
  items->erase(items->begin() + at);
  if (popup) kalm::ui::Destroy(popup);
  return TRUE;
}

UINT CMenu::EnableMenuItem(UINT nIDEnableItem, UINT nEnable) {
  return kalm::ui::SetItemFlags(m_hMenu, nIDEnableItem, nEnable, MF_GRAYED | MF_DISABLED);
}

UINT CMenu::CheckMenuItem(UINT nIDCheckItem, UINT nCheck) {
  return kalm::ui::SetItemFlags(m_hMenu, nIDCheckItem, nCheck, MF_CHECKED);
}

BOOL CMenu::TrackPopupMenu(UINT nFlags, int x, int y, CWnd* pWnd, LPCRECT) {
  if (!kalm::ui::IsMenu(m_hMenu)) return FALSE;
  // The items are copied before the handler runs, so the record shows the menu as it was offered
  // even if the handler changes it.
  kalm::ui::MenuRecord record{kalm::ui::MenuItems(m_hMenu), CPoint(x, y), 0};
  std::string what = "menu of";
  for (const auto& e : record.items) what += " \"" + e.text.ToUtf8() + "\"";
  UINT picked = 0;
  if (const kalm::ui::MenuHandler handler = kalm::ui::Handler()) {
    // Puts the former owner back even when the handler throws or tracks another menu inside this
    // one.
    struct Restore {
      HWND previous;
      ~Restore() { kalm::ui::Owner() = previous; }
    } restore{std::exchange(kalm::ui::Owner(), pWnd != nullptr ? pWnd->m_hWnd : nullptr)};
    picked = handler(m_hMenu, CPoint(x, y));
    // A handler's choice that is no enabled item counts as no choice, while a scripted one is
    // reported as a fault of the script.
    if (picked && !kalm::ui::Contains(m_hMenu, picked)) picked = 0;
  } else {
    const std::optional<kalm::ui::Step> step = kalm::ui::Script::Current().Take(kalm::ui::StepKind::Menu, what);
    picked = step ? static_cast<UINT>(step->answer) : 0;
    if (picked && !kalm::ui::Contains(m_hMenu, picked)) {
      kalm::ui::Script::Current().Fail("menu step " + std::to_string(picked) + " is no enabled item of the " + what);
    }
  }
  record.picked = picked;
  table().tracked.push_back(std::move(record));
  // With TPM_RETURNCMD the caller gets the id and nothing is posted. Otherwise the command is
  // posted, not sent, and the result only tells whether something was picked.
  if (nFlags & TPM_RETURNCMD) return static_cast<BOOL>(picked);
  if (picked && pWnd) pWnd->PostMessage(WM_COMMAND, picked);
  return picked ? TRUE : FALSE;
}
