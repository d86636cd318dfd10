// Message maps: per class a table of entries chained to its base class's table. Each
// entry calls its handler through a thunk made for the handler's exact signature, so a
// handler of the wrong signature does not compile.
#pragma once

#include <type_traits>

#include "win/types.h"

// Gives each class a static table of handlers that dispatch code can walk without knowing the
// handlers' types. The ON_ macros write rows between BEGIN_MESSAGE_MAP and END_MESSAGE_MAP, each
// holding the keys to match and a thunk instantiated for one member function. The dispatching side
// finds a row by message, code and id, packs the call into a MsgCall and calls the row's pfn with
// the target. The thunk then casts the target back to the map's class and hands the handler just
// the arguments its signature takes.
class CCmdTarget;
class CCmdUI;

// Window messages.
#define WM_NULL 0x0000
#define WM_CREATE 0x0001
#define WM_DESTROY 0x0002
#define WM_MOVE 0x0003
#define WM_SIZE 0x0005
#define WM_SETFOCUS 0x0007
#define WM_KILLFOCUS 0x0008
#define WM_ENABLE 0x000A
#define WM_SETTEXT 0x000C
#define WM_GETTEXT 0x000D
#define WM_GETTEXTLENGTH 0x000E
#define WM_PAINT 0x000F
#define WM_CLOSE 0x0010
#define WM_ERASEBKGND 0x0014
#define WM_SHOWWINDOW 0x0018
#define WM_SETCURSOR 0x0020
#define WM_MOUSEACTIVATE 0x0021
#define WM_SETFONT 0x0030
#define WM_GETFONT 0x0031
#define WM_NOTIFY 0x004E
#define WM_HELP 0x0053
#define WM_KEYDOWN 0x0100
#define WM_KEYUP 0x0101
#define WM_CHAR 0x0102
#define WM_SYSKEYDOWN 0x0104
#define WM_INITDIALOG 0x0110
#define WM_COMMAND 0x0111
#define WM_HSCROLL 0x0114
#define WM_VSCROLL 0x0115
#define WM_MOUSEMOVE 0x0200
#define WM_LBUTTONDOWN 0x0201
#define WM_LBUTTONUP 0x0202
#define WM_LBUTTONDBLCLK 0x0203
#define WM_RBUTTONDOWN 0x0204
#define WM_RBUTTONUP 0x0205
#define WM_CLEAR 0x0303
// Application messages are numbered from here up, so ON_MESSAGE(WM_USER + 1, f) makes a row for
// 0x0401, clear of the system messages above.
#define WM_USER 0x0400

// Command codes: a plain command, and the update query with a CCmdUI as its extra.
#define CN_COMMAND 0
// The cast gives 0xFFFFFFFF, which no 16-bit notification code can equal. OnCmdMsg takes its code
// as an int, and -1 converts to this same value.
#define CN_UPDATE_COMMAND_UI (static_cast<UINT>(-1))

// Control notifications (WM_COMMAND codes).
#define BN_CLICKED 0
#define BN_DOUBLECLICKED 5
#define BN_SETFOCUS 6
#define BN_KILLFOCUS 7
#define EN_SETFOCUS 0x0100
#define EN_KILLFOCUS 0x0200
#define EN_CHANGE 0x0300
#define EN_UPDATE 0x0400
// Codes are unique only within one kind of control: 1 is also LBN_SELCHANGE and STN_DBLCLK, and 5
// is BN_DOUBLECLICKED, CBN_EDITCHANGE and LBN_KILLFOCUS. The control id in the row is what
// separates them.
#define CBN_SELCHANGE 1
#define CBN_DBLCLK 2
#define CBN_SETFOCUS 3
#define CBN_KILLFOCUS 4
#define CBN_EDITCHANGE 5
#define CBN_EDITUPDATE 6
#define CBN_DROPDOWN 7
#define CBN_CLOSEUP 8
#define CBN_SELENDOK 9
#define CBN_SELENDCANCEL 10
#define LBN_SELCHANGE 1
#define LBN_DBLCLK 2
#define LBN_SETFOCUS 4
#define LBN_KILLFOCUS 5
#define STN_CLICKED 0
#define STN_DBLCLK 1

// WM_NOTIFY codes of the common controls.
#define NM_FIRST 0u
// Unsigned subtraction wraps, so this is 0xFFFFFFFE. Staying unsigned lets it compare directly
// with NMHDR::code and nCode.
#define NM_CLICK (NM_FIRST - 2)
#define NM_DBLCLK (NM_FIRST - 3)
#define NM_RETURN (NM_FIRST - 4)
#define NM_RCLICK (NM_FIRST - 5)
#define NM_SETFOCUS (NM_FIRST - 7)
#define NM_KILLFOCUS (NM_FIRST - 8)
#define NM_CUSTOMDRAW (NM_FIRST - 12)
#define NM_RELEASEDCAPTURE (NM_FIRST - 16)
#define TCN_SELCHANGE (0u - 551)
#define TCN_SELCHANGING (0u - 552)
#define DTN_DATETIMECHANGE (0u - 759)
#define TTN_GETDISPINFO (0u - 530)
#define TTN_NEEDTEXT TTN_GETDISPINFO

// The header of every WM_NOTIFY record; a control's record follows it in one struct.
struct NMHDR {
  HWND hwndFrom;
  UINT_PTR idFrom;
  UINT code;
};
using LPNMHDR = NMHDR*;

namespace kalm::ui::detail {

// One dispatched call: what a thunk unpacks for its handler.
struct MsgCall {
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
  // For a range entry this is the actual id, not the first of the range.
  UINT nID;     // command and notify entries: the id that matched
  void* pExtra;  // update query: the CCmdUI
  // The handler's reply goes out through this pointer, since the notify thunks themselves return a
  // fixed 1.
  LRESULT* pResult;  // notify entries
};
using Thunk = LRESULT (*)(CCmdTarget*, const MsgCall&);

template <class M>
struct MemberClass;
// Matches only plain member functions. The cast in KALM_MSG_FN produces exactly that form, with
// the map's class as C even when the handler is inherited.
template <class C, class R, class... A>
struct MemberClass<R (C::*)(A...)> {
  using type = C;
};
// The downcast has no run-time check, so a thunk may only be called with an object whose own map
// chain holds the entry. It is resolved on instantiation, where the handler's class must be
// complete for the compiler to know its base.
template <auto F>
auto* Self(CCmdTarget* p) {
  // The entry sits in the map of F's class, so the target is one of those.
  return static_cast<typename MemberClass<decltype(F)>::type*>(p);
}

// Serves ON_CONTROL as well as ON_COMMAND, as neither handler takes arguments.
template <auto F>
LRESULT Cmd(CCmdTarget* p, const MsgCall&) {
  (Self<F>(p)->*F)();
  // The handler returns void, so a fixed 1 stands in as the result.
  return 1;
}
// Passing the id lets one handler serve many controls: with ON_CONTROL_RANGE(BN_CLICKED, 100, 103,
// OnPick), a click on 102 calls OnPick(102).
template <auto F>
LRESULT CmdRange(CCmdTarget* p, const MsgCall& c) {
  (Self<F>(p)->*F)(c.nID);
  return 1;
}
template <auto F>
LRESULT UpdateUI(CCmdTarget* p, const MsgCall& c) {
  (Self<F>(p)->*F)(static_cast<CCmdUI*>(c.pExtra));
  return 1;
}
// Unlike the other range thunks, this passes no id; the handler has only the CCmdUI to work from.
template <auto F>
LRESULT UpdateUIRange(CCmdTarget* p, const MsgCall& c) {
  (Self<F>(p)->*F)(static_cast<CCmdUI*>(c.pExtra));
  return 1;
}
// lParam must hold the address of an NMHDR. A handler can cast that pointer to the control's
// larger record because the header is its first part.
template <auto F>
LRESULT Notify(CCmdTarget* p, const MsgCall& c) {
  (Self<F>(p)->*F)(reinterpret_cast<NMHDR*>(c.lParam), c.pResult);
  return 1;
}
template <auto F>
LRESULT NotifyRange(CCmdTarget* p, const MsgCall& c) {
  (Self<F>(p)->*F)(c.nID, reinterpret_cast<NMHDR*>(c.lParam), c.pResult);
  return 1;
}
template <auto F>
LRESULT Message(CCmdTarget* p, const MsgCall& c) {
  // The handler's own result is returned, so 0 is a valid answer here and does not mean that
  // nothing ran.
  return (Self<F>(p)->*F)(c.wParam, c.lParam);
}

}  // namespace kalm::ui::detail

// The ON_ macros fill this by position. Four fields share the type UINT, so reordering them would
// still compile but match wrongly.
struct AFX_MSGMAP_ENTRY {
  UINT nMessage;  // WM_COMMAND, WM_NOTIFY or the window message
  UINT nCode;     // control notification or notify code
  UINT nID;       // first id
  UINT nLastID;   // last id of a range, else nID
  // A row for WM_NULL has nMessage 0 just like the terminator, so only this field tells them
  // apart.
  kalm::ui::detail::Thunk pfn;  // null ends the table
};

struct AFX_MSGMAP {
  // A function rather than a pointer to the map, so a base's table is not needed until the search
  // moves up to it.
  const AFX_MSGMAP* (*pfnGetBaseMap)();
  const AFX_MSGMAP_ENTRY* lpEntries;
};

// Leaves the class in protected access, as MFC's does.
#define DECLARE_MESSAGE_MAP()                     \
 protected:                                       \
  static const AFX_MSGMAP* GetThisMessageMap();   \
  const AFX_MSGMAP* GetMessageMap() const override;

// GetMessageMap is virtual and starts at the object's most derived map, while the static
// GetThisMessageMap names one class's map for chaining. The rows sit inside a member function, so
// they can name private and protected handlers. The array stays open until END_MESSAGE_MAP, so
// only entries may stand between the two. An empty map never uses ThisClass, hence maybe_unused.
#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                         \
  const AFX_MSGMAP* theClass::GetMessageMap() const { return GetThisMessageMap(); }    \
  const AFX_MSGMAP* theClass::GetThisMessageMap() {                                    \
    using ThisClass [[maybe_unused]] = theClass;                                       \
    using TheBaseClass = baseClass;                                                    \
    static const AFX_MSGMAP_ENTRY _messageEntries[] = {
// The null row also keeps the array non-empty when the map has no entries. If baseClass skips a
// class in the hierarchy, that class's entries are left out of the chain.
#define END_MESSAGE_MAP()                                                          \
  { 0, 0, 0, 0, nullptr }                                                          \
  }                                                                                \
  ;                                                                                \
  static const AFX_MSGMAP messageMap = {&TheBaseClass::GetThisMessageMap, &_messageEntries[0]}; \
  return &messageMap;                                                              \
  }

// The handler's exact type, as the entry kind expects it, on the map's class.
#define KALM_MSG_FN(sig, memberFxn) static_cast<sig>(&ThisClass::memberFxn)

// ON_COMMAND(100, OnSave) gives {0x0111, 0, 100, 100, thunk}. The casts let an id of -1 into the
// braces, where it would otherwise be a narrowing error. Each row brings its own trailing comma,
// so entries are listed without separators.
#define ON_COMMAND(id, memberFxn) \
  {WM_COMMAND, CN_COMMAND, static_cast<UINT>(id), static_cast<UINT>(id), &kalm::ui::detail::Cmd<KALM_MSG_FN(void (ThisClass::*)(), memberFxn)>},
#define ON_COMMAND_RANGE(id, idLast, memberFxn)                                           \
  {WM_COMMAND, CN_COMMAND, static_cast<UINT>(id), static_cast<UINT>(idLast),                \
   &kalm::ui::detail::CmdRange<KALM_MSG_FN(void (ThisClass::*)(UINT), memberFxn)>},
#define ON_UPDATE_COMMAND_UI(id, memberFxn)                                               \
  {WM_COMMAND, CN_UPDATE_COMMAND_UI, static_cast<UINT>(id), static_cast<UINT>(id),         \
   &kalm::ui::detail::UpdateUI<KALM_MSG_FN(void (ThisClass::*)(CCmdUI*), memberFxn)>},
#define ON_UPDATE_COMMAND_UI_RANGE(id, idLast, memberFxn)                                 \
  {WM_COMMAND, CN_UPDATE_COMMAND_UI, static_cast<UINT>(id), static_cast<UINT>(idLast),     \
   &kalm::ui::detail::UpdateUIRange<KALM_MSG_FN(void (ThisClass::*)(CCmdUI*), memberFxn)>},
#define ON_CONTROL(code, id, memberFxn)                                                    \
  {WM_COMMAND, static_cast<UINT>(code), static_cast<UINT>(id), static_cast<UINT>(id),        \
   &kalm::ui::detail::Cmd<KALM_MSG_FN(void (ThisClass::*)(), memberFxn)>},
#define ON_CONTROL_RANGE(code, id, idLast, memberFxn)                                      \
  {WM_COMMAND, static_cast<UINT>(code), static_cast<UINT>(id), static_cast<UINT>(idLast),    \
   &kalm::ui::detail::CmdRange<KALM_MSG_FN(void (ThisClass::*)(UINT), memberFxn)>},
#define ON_NOTIFY(code, id, memberFxn)                                                     \
  {WM_NOTIFY, static_cast<UINT>(code), static_cast<UINT>(id), static_cast<UINT>(id),         \
   &kalm::ui::detail::Notify<KALM_MSG_FN(void (ThisClass::*)(NMHDR*, LRESULT*), memberFxn)>},
#define ON_NOTIFY_RANGE(code, id, idLast, memberFxn)                                       \
  {WM_NOTIFY, static_cast<UINT>(code), static_cast<UINT>(id), static_cast<UINT>(idLast),     \
   &kalm::ui::detail::NotifyRange<KALM_MSG_FN(void (ThisClass::*)(UINT, NMHDR*, LRESULT*), memberFxn)>},
// Code and ids stay 0 because FindEntry compares them only for WM_COMMAND and WM_NOTIFY. For those
// two messages, such a row would match only code 0 with id 0.
#define ON_MESSAGE(message, memberFxn)                     \
  {static_cast<UINT>(message), 0, 0, 0,                    \
   &kalm::ui::detail::Message<KALM_MSG_FN(LRESULT (ThisClass::*)(WPARAM, LPARAM), memberFxn)>},

// BN_CLICKED and CN_COMMAND are both 0, so this row has the same keys as ON_COMMAND for that id;
// if a map has both, the earlier one is found.
#define ON_BN_CLICKED(id, memberFxn) ON_CONTROL(BN_CLICKED, id, memberFxn)
#define ON_BN_DOUBLECLICKED(id, memberFxn) ON_CONTROL(BN_DOUBLECLICKED, id, memberFxn)
#define ON_BN_SETFOCUS(id, memberFxn) ON_CONTROL(BN_SETFOCUS, id, memberFxn)
#define ON_BN_KILLFOCUS(id, memberFxn) ON_CONTROL(BN_KILLFOCUS, id, memberFxn)
#define ON_EN_CHANGE(id, memberFxn) ON_CONTROL(EN_CHANGE, id, memberFxn)
#define ON_EN_UPDATE(id, memberFxn) ON_CONTROL(EN_UPDATE, id, memberFxn)
#define ON_EN_SETFOCUS(id, memberFxn) ON_CONTROL(EN_SETFOCUS, id, memberFxn)
#define ON_EN_KILLFOCUS(id, memberFxn) ON_CONTROL(EN_KILLFOCUS, id, memberFxn)
#define ON_CBN_SELCHANGE(id, memberFxn) ON_CONTROL(CBN_SELCHANGE, id, memberFxn)
#define ON_CBN_SELENDOK(id, memberFxn) ON_CONTROL(CBN_SELENDOK, id, memberFxn)
#define ON_CBN_SELENDCANCEL(id, memberFxn) ON_CONTROL(CBN_SELENDCANCEL, id, memberFxn)
#define ON_CBN_KILLFOCUS(id, memberFxn) ON_CONTROL(CBN_KILLFOCUS, id, memberFxn)
#define ON_CBN_SETFOCUS(id, memberFxn) ON_CONTROL(CBN_SETFOCUS, id, memberFxn)
#define ON_CBN_EDITCHANGE(id, memberFxn) ON_CONTROL(CBN_EDITCHANGE, id, memberFxn)
#define ON_CBN_DROPDOWN(id, memberFxn) ON_CONTROL(CBN_DROPDOWN, id, memberFxn)
#define ON_CBN_CLOSEUP(id, memberFxn) ON_CONTROL(CBN_CLOSEUP, id, memberFxn)
#define ON_LBN_SELCHANGE(id, memberFxn) ON_CONTROL(LBN_SELCHANGE, id, memberFxn)
#define ON_LBN_DBLCLK(id, memberFxn) ON_CONTROL(LBN_DBLCLK, id, memberFxn)
#define ON_STN_CLICKED(id, memberFxn) ON_CONTROL(STN_CLICKED, id, memberFxn)
#define ON_STN_DBLCLK(id, memberFxn) ON_CONTROL(STN_DBLCLK, id, memberFxn)
