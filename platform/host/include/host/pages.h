// The host's page manager: per element type the pages registered for it, in registration
// order, shown until htShowProEleView hides them; the active page gets the host's help and
// hint requests and its commands. Pages are made on first need and kept while hidden.
#pragma once

#include <vector>

#include "mfc/cstring.h"
#include "mfc/object.h"
#include "win/types.h"

class CCmdUI;
class CProElement;
class CQuoformView;
class CWnd;

// The host's messages to the active page.
#define WM_HT_HELPTOPIC 0x0597  // wParam: control id (0: the page), lParam: CHtHelpRecord*
#define WM_HT_HINTTEXT 0x0599   // wParam: control id, lParam: CHtHelpRecord*

// The host's request record of both messages: the topic or hint the page fills in, a
// field pages leave alone, and the module whose help file is meant.
struct CHtHelpRecord {
  CString m_strText;
  DWORD_PTR m_nHostDaten = 0;
  HINSTANCE m_hInstance = nullptr;
};

namespace kalm::host {

// The commands the host sends to the active page.
inline constexpr UINT kCmdHostButton1 = 1431;
inline constexpr UINT kCmdHostButton2 = 1432;
inline constexpr UINT kCmdCadPick = 12110;
inline constexpr UINT kCmdCadPick2 = 30210;
inline constexpr UINT kCmdCadPick3 = 30203;
inline constexpr UINT kCmdNextLine = 53000;
inline constexpr UINT kCmdPreviousLine = 53001;

struct PageInfo {
  CString title;
  CRuntimeClass* viewClass = nullptr;
  int moduleId = 0;
  CQuoformView* view = nullptr;  // null until first needed
  bool shown = true;
};

// The window the pages are children of (made on first need).
CWnd* PageFrame();

// Makes the element current (htGetCurrentPinel) and shows its pages: the active page stays
// when its class is shown for the new element too, else the first shown page is activated.
// Null closes nothing but leaves no page active.
void SelectElement(CProElement* element);

// The pages of the current element's type, registration order, hidden ones included.
std::vector<PageInfo> CurrentPages();
// The titles of the shown pages.
std::vector<CString> ShownPageTitles();
CQuoformView* ActivePage();
// Activates the shown page of that class (or title). False when refused (a check in the
// active page kept the focus), when it is not shown or cannot be made.
bool ActivatePage(CRuntimeClass* viewClass);
bool ActivatePage(const CString& title);

// The host changed the project itself (opened, edited in its own tree): OnUpdate to the
// pages that exist. A module's own Calculate sends none.
void ProjectChangedByHost();

// The help-topic (0x597) or hint (0x599) request for the control to the active page; the
// answer is recorded. 0 when no page is active.
LRESULT RequestHelp(UINT message, int controlId, CHtHelpRecord& record);
// A command to the active page as the user gives it (kalm::ui::InvokeCommand): the update
// handler first; false when it disabled the command, which is then not sent.
bool InvokeHostCommand(UINT id);
// The update query of the command on the active page; false when it is disabled.
bool QueryHostCommand(UINT id);

// Destroys every page (a module going away, a test ending).
void ClosePages();

}  // namespace kalm::host
