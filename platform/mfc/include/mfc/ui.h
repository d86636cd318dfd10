// The headless window model: the state of every live window in one table by HWND, the
// observer that tells a renderer about changes, the posted-message queue and focus.
#pragma once

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "mfc/cstring.h"
#include "mfc/gdiobj.h"
#include "mfc/geometry.h"
#include "mfc/msgmap.h"
#include "win/types.h"

class CWnd;
class CDC;

// Window styles.
#define WS_OVERLAPPED 0x00000000u
#define WS_POPUP 0x80000000u
#define WS_CHILD 0x40000000u
#define WS_VISIBLE 0x10000000u
#define WS_DISABLED 0x08000000u
#define WS_CLIPCHILDREN 0x02000000u
#define WS_BORDER 0x00800000u
#define WS_CAPTION 0x00C00000u
#define WS_DLGFRAME 0x00400000u
#define WS_VSCROLL 0x00200000u
#define WS_HSCROLL 0x00100000u
#define WS_GROUP 0x00020000u
#define WS_TABSTOP 0x00010000u
#define WS_CHILDWINDOW WS_CHILD
#define WS_OVERLAPPEDWINDOW 0x00CF0000u

// Control styles.
#define ES_LEFT 0x0000u
#define ES_MULTILINE 0x0004u
#define ES_PASSWORD 0x0020u
// Date picker: short date is the default; the calendar drops down right-aligned.
#define DTS_SHORTDATEFORMAT 0x0000u
#define DTS_RIGHTALIGN 0x0020u
#define ES_AUTOVSCROLL 0x0040u
#define ES_AUTOHSCROLL 0x0080u
#define ES_READONLY 0x0800u
#define ES_WANTRETURN 0x1000u
#define ES_NUMBER 0x2000u
#define BS_PUSHBUTTON 0x0u
#define BS_DEFPUSHBUTTON 0x1u
#define BS_CHECKBOX 0x2u
#define BS_AUTOCHECKBOX 0x3u
#define BS_RADIOBUTTON 0x4u
#define BS_3STATE 0x5u
#define BS_AUTO3STATE 0x6u
#define BS_GROUPBOX 0x7u
#define BS_AUTORADIOBUTTON 0x9u
#define BS_OWNERDRAW 0xBu
#define BS_TYPEMASK 0xFu
#define BS_BITMAP 0x0080u
#define BS_NOTIFY 0x4000u
#define SS_LEFT 0x00u
#define SS_CENTER 0x01u
#define SS_RIGHT 0x02u
#define SS_ICON 0x03u
#define SS_OWNERDRAW 0x0Du
#define SS_BITMAP 0x0Eu
#define SS_TYPEMASK 0x1Fu
#define SS_NOTIFY 0x0100u
#define CBS_SIMPLE 0x0001u
#define CBS_DROPDOWN 0x0002u
#define CBS_DROPDOWNLIST 0x0003u
#define CBS_OWNERDRAWFIXED 0x0010u
#define CBS_OWNERDRAWVARIABLE 0x0020u
#define CBS_AUTOHSCROLL 0x0040u
#define CBS_SORT 0x0100u
#define CBS_HASSTRINGS 0x0200u
#define LBS_NOTIFY 0x0001u
#define LBS_SORT 0x0002u
#define LBS_OWNERDRAWFIXED 0x0010u
#define LBS_OWNERDRAWVARIABLE 0x0020u
#define LBS_HASSTRINGS 0x0040u
#define TBS_HORZ 0x0000u
#define TBS_VERT 0x0002u
#define TBS_NOTICKS 0x0010u

namespace kalm::ui {

// What a window is; decides focus, tab stops, DDX and what a renderer draws.
enum class Kind {
  Window,     // a plain child or top-level window made by Create
  Page,       // a form view from its template
  Dialog,     // a dialog from its template
  Static,
  Edit,
  Button,     // push button
  Check,
  Radio,
  GroupBox,
  Combo,
  ListBox,
  Slider,
  Tab,
  DatePicker,
  Custom,     // a placeholder a wrapper subclasses (grid, image window)
};

struct ListItem {
  CString text;
  DWORD_PTR data = 0;
  int height = 0;  // owner-drawn lists: the item's measured height [px]
};

// Everything the model knows of one window. Read through GetState; changed only through
// the window classes, which tell the observer.
struct WindowState {
  HWND hwnd = nullptr;
  Kind kind = Kind::Window;
  UINT id = 0;
  DWORD style = 0;
  CString text;  // caption, label, edit text, a combo's edit part
  CString className;  // the class a custom placeholder names
  HFONT font = nullptr;
  CRect rect;  // in the parent's client coordinates
  DWORD helpId = 0;
  HWND parent = nullptr;
  std::vector<HWND> children;  // in creation order
  UINT templateId = 0;  // pages and dialogs
  int templateIndex = -1;  // its control in its page's or dialog's template; -1: made by code
  HWND lastFocus = nullptr;  // pages and dialogs: the control that had the focus last
  std::wstring group;  // radios: the group they belong to
  int check = 0;  // BST_UNCHECKED, BST_CHECKED, BST_INDETERMINATE
  std::vector<ListItem> items;  // combo, list box, tab strip
  int curSel = -1;
  int rangeMin = 0, rangeMax = 100, pos = 0;  // slider
  SYSTEMTIME time{};  // date picker
  bool timeValid = false;
  HBITMAP bitmap = nullptr;  // static and button bitmaps
  int selStart = 0, selEnd = 0;  // edit selection
  bool toolTips = false;
  int invalidations = 0;  // count of Invalidate calls, for tests and the renderer

  bool Visible() const noexcept { return (style & WS_VISIBLE) != 0; }
  bool Enabled() const noexcept { return (style & WS_DISABLED) == 0; }
  bool ReadOnly() const noexcept { return kind == Kind::Edit && (style & ES_READONLY) != 0; }
};

// The state of a live window, nullptr for a null or destroyed one. Valid until the next
// change of the window tree.
const WindowState* GetState(HWND h);
// The live top-level windows (no parent), oldest first.
std::vector<HWND> TopLevelWindows();

// What changed; the renderer redraws from GetState.
enum class Change { Created, Destroyed, Text, State, Check, Font, Rect, Items, Selection, Value, Focus, Paint };

// Told every change after it is made. It must only read: it fires nothing.
class WindowObserver {
 public:
  virtual ~WindowObserver() = default;
  virtual void WindowChanged(HWND h, Change what) = 0;
};
// One observer at a time; nullptr removes it. Answers the previous one.
WindowObserver* SetObserver(WindowObserver* pObserver);

// Runs the posted messages in the order they were posted, including those posted while it
// runs; a message to a destroyed window is dropped. Answers the number run. More than
// kMaxPumped in one pump means a message keeps posting itself: the pump stops, drops the
// rest and throws PumpOverflow.
constexpr int kMaxPumped = 10000;
class PumpOverflow : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};
int PumpMessages();
// Messages waiting (for tests).
int PostedCount();

// The window with the focus, nullptr when none.
HWND GetFocusWindow();
// Whether a window takes the focus now: bound, visible and enabled with all its parents, and
// of a kind that takes it (read-only edits too).
bool CanTakeFocus(HWND h);
// The next (or previous) tab stop after from within its page or dialog, wrapping; a radio
// group is one stop, entered at its checked radio. nullptr when there is none.
HWND NextTabStop(HWND from, bool backward = false);
// The page or dialog a window belongs to (itself for one), else its top-level window.
HWND PageOf(HWND h);
// The radios of h's group in template order (h itself when it is in none).
std::vector<HWND> RadioGroup(HWND h);

// The device WM_PAINT and OnDraw get: Paint sends WM_PAINT to h with pDC in force.
void Paint(HWND h, CDC* pDC);
// The device of the WM_PAINT being handled, nullptr outside one.
CDC* PaintDevice();

// Sends a child's notification to its parent as a user action does (WM_COMMAND with the
// child's id and code, or WM_NOTIFY with the record). The layer itself calls these only
// for focus changes; the driver calls them for typing, clicking and picking.
LRESULT NotifyParent(HWND child, UINT code);
LRESULT SendNotify(HWND child, NMHDR* pRecord);

// The texts the layer shows itself (data-exchange messages) pass this translator; the host
// installs its own. Without one they are shown as written.
using Translator = std::function<CString(const CString&)>;
void SetTranslator(Translator translator);
CString Translate(const CString& text);

// Ends all windows, the queue and the focus (tests between cases).
void ResetForTests();

}  // namespace kalm::ui
