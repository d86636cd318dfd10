// Menus: popup menus loaded from the templates, edited, and tracked through the modal
// script (the item picked is posted to the owner as WM_COMMAND).
#pragma once

#include <functional>
#include <vector>

#include "mfc/cstring.h"
#include "mfc/geometry.h"
#include "win/types.h"

class CWnd;
struct HMENU__;
using HMENU = HMENU__*;

#define MF_STRING 0x0000u
#define MF_BYCOMMAND 0x0000u
#define MF_ENABLED 0x0000u
#define MF_GRAYED 0x0001u
#define MF_DISABLED 0x0002u
#define MF_CHECKED 0x0008u
#define MF_POPUP 0x0010u
#define MF_SEPARATOR 0x0800u
#define MF_BYPOSITION 0x0400u
#define TPM_LEFTALIGN 0x0000u
#define TPM_LEFTBUTTON 0x0000u
#define TPM_RIGHTBUTTON 0x0002u
#define TPM_RETURNCMD 0x0100u

class CMenu {
 public:
  CMenu() = default;
  ~CMenu();
  CMenu(const CMenu&) = delete;
  CMenu& operator=(const CMenu&) = delete;

  HMENU m_hMenu = nullptr;
  HMENU GetSafeHmenu() const { return m_hMenu; }
  operator HMENU() const { return m_hMenu; }

  // The template menu from the current resource module; an id no module has throws
  // std::invalid_argument.
  BOOL LoadMenu(UINT nIDResource);
  BOOL CreatePopupMenu();
  BOOL CreateMenu() { return CreatePopupMenu(); }
  // Destroys the menu and its popups.
  BOOL DestroyMenu();

  // The popup at a position, owned by this menu; nullptr when the item is no popup.
  CMenu* GetSubMenu(int nPos) const;
  int GetMenuItemCount() const;
  // -1 for a popup, 0 for a separator.
  UINT GetMenuItemID(int nPos) const;
  int GetMenuString(UINT nIDItem, CString& rString, UINT nFlags) const;
  UINT GetMenuState(UINT nID, UINT nFlags) const;

  BOOL AppendMenu(UINT nFlags, UINT_PTR nIDNewItem = 0, LPCTSTR lpszNewItem = nullptr);
  BOOL InsertMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem = 0, LPCTSTR lpszNewItem = nullptr);
  // Takes the item out; a popup survives (its handle stays valid).
  BOOL RemoveMenu(UINT nPosition, UINT nFlags);
  // Takes the item out and destroys a popup.
  BOOL DeleteMenu(UINT nPosition, UINT nFlags);
  UINT EnableMenuItem(UINT nIDEnableItem, UINT nEnable);
  UINT CheckMenuItem(UINT nIDCheckItem, UINT nCheck);

  // Shows the menu at the screen point (the menu handler, else the script's menu step): the item picked
  // is posted to pWnd as WM_COMMAND (answered instead with TPM_RETURNCMD); none answers 0.
  BOOL TrackPopupMenu(UINT nFlags, int x, int y, CWnd* pWnd, LPCRECT lpRect = nullptr);

  static CMenu* FromHandle(HMENU hMenu);

 private:
  bool m_bTemporary = false;
};

namespace kalm::ui {

// A menu item as it stands.
struct MenuEntry {
  UINT id = 0;  // 0 separator, -1 popup
  CString text;
  UINT flags = 0;  // MF_GRAYED, MF_CHECKED, MF_POPUP, MF_SEPARATOR
};
// The items of a live menu, top level only; empty for a dead handle.
std::vector<MenuEntry> MenuItems(HMENU hMenu);
bool IsMenu(HMENU hMenu);

// Every tracked menu: its items at the time and the answer.
struct MenuRecord {
  std::vector<MenuEntry> items;
  CPoint point;
  UINT picked = 0;
};
const std::vector<MenuRecord>& TrackedMenus();

// Tracks a popup menu at the screen point: the command picked, 0 for none.
using MenuHandler = std::function<UINT(HMENU menu, CPoint point)>;
// Installs the handler every tracked menu goes to instead of the modal script and returns
// the previous one; an empty handler restores the script. An answer that is no enabled
// item counts as none.
MenuHandler SetMenuHandler(MenuHandler handler);
// While a handler tracks a menu: the window it belongs to (TrackPopupMenu's pWnd), whose
// screen coordinates the point is in; nullptr otherwise or when none was given.
HWND TrackingOwner();

}  // namespace kalm::ui
