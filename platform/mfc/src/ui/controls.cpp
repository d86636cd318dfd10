// What the controls answer themselves (the CB_, LB_, EM_, BM_ and STM_ messages) and the
// control classes, which send those messages as MFC's do.
#include "mfc/controls.h"

#include <algorithm>
#include <climits>
#include <cwchar>

#include "ui_internal.h"

using kalm::ui::Change;
using kalm::ui::Kind;
using kalm::ui::ListItem;
using kalm::ui::WindowState;
namespace detail = kalm::ui::detail;

// Answers the standard control messages from the WindowState kept for a window, and provides the
// classes that drive it. Combo box, list box, button and edit methods mostly send messages;
// ControlProc answers them and hands those of the two list kinds to ListProc, which works through
// a short-lived List. Slider, tab and date picker methods read and write WindowState directly
// instead. Code that changes the state reports it with detail::Changed and the kind of change. The
// image list has no window and keeps its data in its own members.
IMPLEMENT_DYNAMIC(CComboBox, CWnd)
IMPLEMENT_DYNAMIC(CStatic, CWnd)
IMPLEMENT_DYNAMIC(CButton, CWnd)
IMPLEMENT_DYNAMIC(CEdit, CWnd)
IMPLEMENT_DYNAMIC(CListBox, CWnd)
IMPLEMENT_DYNAMIC(CSliderCtrl, CWnd)
IMPLEMENT_DYNAMIC(CTabCtrl, CWnd)
IMPLEMENT_DYNAMIC(CDateTimeCtrl, CWnd)

namespace {

// The list part shared by combo and list boxes; -1 (CB_ERR and LB_ERR) for a bad index.
struct List {
  // A reference into the window's state: a List is built for one message and changes the window's
  // own entries.
  WindowState& s;
  HWND h;
  bool combo;

  int Count() const { return static_cast<int>(s.items.size()); }
  // Compares at full LPARAM width, so a value too large for an int is refused instead of being
  // narrowed first.
  bool IsIndex(LPARAM i) const { return i >= 0 && i < Count(); }
  // Makes no check of its own; callers test IsIndex or the selection first.
  ListItem& At(LPARAM i) { return s.items[static_cast<std::size_t>(i)]; }

  void ShowSelection() {
    // A combo's edit part shows the selected entry.
    if (combo) s.text = s.curSel >= 0 ? At(s.curSel).text : CString();
  }
  // Index -1 appends and Count() is allowed as the place behind the last entry; anything else
  // outside is refused. Null text is stored as an empty string. With entry 1 selected, inserting
  // at 1 moves the selection to 2, so the same entry stays selected.
  LRESULT Insert(LPARAM index, LPCTSTR text) {
    if (index == -1) index = Count();
    if (index < 0 || index > Count()) return -1;
    s.items.insert(s.items.begin() + index, ListItem{CString(text ? text : L""), 0, 0});
    // The selected entry moves down with the ones after it, as the list control does.
    if (s.curSel >= index) ++s.curSel;
    detail::Changed(h, Change::Items);
    return index;
  }
  // Takes the WPARAM unnarrowed and converts it to int only after both checks. Returns the number
  // of entries left, not an index.
  LRESULT Delete(WPARAM w) {
    if (w > static_cast<WPARAM>(INT_MAX) || !IsIndex(static_cast<LPARAM>(w))) return -1;
    const int index = static_cast<int>(w);
    s.items.erase(s.items.begin() + index);
    // Removing the selected entry leaves nothing selected. Removing an earlier one moves the index
    // along: selection 3 becomes 2 after entry 1 goes.
    if (s.curSel == index) s.curSel = -1;
    else if (s.curSel > index) --s.curSel;
    detail::Changed(h, Change::Items);
    return Count();
  }
  void Reset() {
    s.items.clear();
    s.curSel = -1;
    if (combo) s.text.Empty();
    detail::Changed(h, Change::Items);
  }
  // A bad index clears the selection and returns -1, so passing -1 on purpose gives the error
  // value although it did its work. The combo's text is updated before the change is reported, so
  // both agree by then.
  LRESULT Select(LPARAM index) {
    if (!IsIndex(index)) {
      s.curSel = -1;
      ShowSelection();
      detail::Changed(h, Change::Selection);
      return -1;
    }
    s.curSel = static_cast<int>(index);
    ShowSelection();
    detail::Changed(h, Change::Selection);
    return index;
  }
  // Searches all entries once, starting behind start and wrapping round, so start itself comes
  // last: with 4 entries and start 1 the order is 2, 3, 0, 1. A start outside the list, such as
  // -1, begins at entry 0.
  LRESULT Find(WPARAM start, LPCTSTR text, bool exact) const {
    const int n = Count();
    if (n == 0 || !text) return -1;
    const int from = static_cast<int>(start);
    const int first = (from < 0 || from >= n) ? 0 : from + 1;
    const CString find(text);
    for (int k = 0; k < n; ++k) {
      const int i = (first + k) % n;
      const CString& t = s.items[static_cast<std::size_t>(i)].text;
      // Case-insensitive, as Windows compares; the prefix form for FindString.
      const CString part = exact ? t : t.Left(find.GetLength());
      if (part.CompareNoCase(find) == 0) return i;
    }
    return -1;
  }
  // Copies the terminator too, so the buffer must hold the text length plus one; the caller gets
  // that length from the text length message. The returned length leaves the terminator out.
  LRESULT GetText(LPARAM index, LPTSTR buffer) {
    if (!IsIndex(index) || !buffer) return -1;
    const CString& t = At(index).text;
    std::wmemcpy(buffer, t.GetString(), static_cast<std::size_t>(t.GetLength()) + 1);
    return t.GetLength();
  }
};

// Returns false for a message it doesn't answer and then leaves r alone. Otherwise r holds the
// result, with -1 for a bad index.
bool ListProc(WindowState& s, HWND h, UINT m, WPARAM w, LPARAM l, LRESULT& r) {
  const bool combo = s.kind == Kind::Combo;
  List list{s, h, combo};
  // Narrowing to int brings back a -1 that the sender widened to WPARAM; Insert, Select and the
  // height messages depend on that.
  const auto index = static_cast<LPARAM>(static_cast<int>(w));
  const auto text = reinterpret_cast<LPCTSTR>(l);
  // The two controls' message numbers differ; map both onto one set.
  enum Op { None, Add, Insert, Delete, Count, GetSel, SetSel, GetText, GetTextLen, Reset, GetData, SetData, FindExact,
            FindPrefix, SelectString, SetHeight, GetHeight, Clear };
  Op op = None;
  if (combo) {
    switch (m) {
      case CB_ADDSTRING: op = Add; break;
      case CB_INSERTSTRING: op = Insert; break;
      case CB_DELETESTRING: op = Delete; break;
      case CB_GETCOUNT: op = Count; break;
      case CB_GETCURSEL: op = GetSel; break;
      case CB_SETCURSEL: op = SetSel; break;
      case CB_GETLBTEXT: op = GetText; break;
      case CB_GETLBTEXTLEN: op = GetTextLen; break;
      case CB_RESETCONTENT: op = Reset; break;
      case CB_GETITEMDATA: op = GetData; break;
      case CB_SETITEMDATA: op = SetData; break;
      case CB_FINDSTRINGEXACT: op = FindExact; break;
      case CB_FINDSTRING: op = FindPrefix; break;
      case CB_SELECTSTRING: op = SelectString; break;
      case CB_SETITEMHEIGHT: op = SetHeight; break;
      case CB_GETITEMHEIGHT: op = GetHeight; break;
      // Mapped for the combo only, as it empties the edit part; for a list box the message stays
      // unanswered.
      case WM_CLEAR: op = Clear; break;
      default: break;
    }
  } else {
    switch (m) {
      case LB_ADDSTRING: op = Add; break;
      case LB_INSERTSTRING: op = Insert; break;
      case LB_DELETESTRING: op = Delete; break;
      case LB_GETCOUNT: op = Count; break;
      case LB_GETCURSEL: op = GetSel; break;
      case LB_SETCURSEL: op = SetSel; break;
      case LB_GETTEXT: op = GetText; break;
      case LB_GETTEXTLEN: op = GetTextLen; break;
      case LB_RESETCONTENT: op = Reset; break;
      case LB_GETITEMDATA: op = GetData; break;
      case LB_SETITEMDATA: op = SetData; break;
      case LB_FINDSTRINGEXACT: op = FindExact; break;
      case LB_SETITEMHEIGHT: op = SetHeight; break;
      case LB_GETITEMHEIGHT: op = GetHeight; break;
      default: break;
    }
  }
  switch (op) {
    case None: return false;
    case Add: r = list.Insert(-1, text); break;
    case Insert: r = list.Insert(index, text); break;
    case Delete: r = list.Delete(w); break;
    case Count: r = list.Count(); break;
    case GetSel: r = s.curSel; break;
    case SetSel: r = list.Select(index); break;
    case GetText: r = list.GetText(index, reinterpret_cast<LPTSTR>(l)); break;
    case GetTextLen: r = list.IsIndex(index) ? list.At(index).text.GetLength() : -1; break;
    case Reset: list.Reset(); r = 0; break;
    // The error value has the same bits as stored data with all bits set, so a caller can't tell
    // the two apart from the result alone.
    case GetData: r = list.IsIndex(index) ? static_cast<LRESULT>(list.At(index).data) : -1; break;
    case SetData:
      if (!list.IsIndex(index)) { r = -1; break; }
      list.At(index).data = static_cast<DWORD_PTR>(l);
      r = 0;
      break;
    case FindExact: r = list.Find(w, text, true); break;
    case FindPrefix: r = list.Find(w, text, false); break;
    // Without a match the selection stays as it was, unlike SetSel with a bad index, which clears
    // it.
    case SelectString: {
      const LRESULT found = list.Find(w, text, false);
      r = found < 0 ? -1 : list.Select(found);
      break;
    }
    case SetHeight:
      if (index == -1 && combo) { r = 0; break; }  // the edit part's height: appearance only
      if (!list.IsIndex(index)) { r = -1; break; }
      list.At(index).height = static_cast<int>(l);
      detail::Changed(h, Change::Items);
      r = 0;
      break;
    // Gives 0 for an entry whose height was never set, and for index -1, whose height SetHeight
    // accepts for a combo without storing it.
    case GetHeight: r = list.IsIndex(index) ? list.At(index).height : (index == -1 ? 0 : -1); break;
    case Clear:
      // Empties the edit part and with it the selection.
      s.text.Empty();
      s.curSel = -1;
      detail::Changed(h, Change::Selection);
      r = 0;
      break;
  }
  return true;
}

}  // namespace

namespace kalm::ui::detail {

// True means the message is answered and r is the result; false leaves it to the caller, also when
// the handle has no state.
bool ControlProc(HWND h, UINT m, WPARAM w, LPARAM l, LRESULT& r) {
  WindowState* s = Mutable(h);
  if (!s) return false;
  switch (s->kind) {
    case Kind::Combo:
    case Kind::ListBox:
      return ListProc(*s, h, m, w, l, r);
    case Kind::Edit:
      if (m == EM_SETSEL) {
        const int len = s->text.GetLength();
        const int a = static_cast<int>(w), b = static_cast<int>(l);
        // A negative start or end stands for the end of the text, and larger values are cut to it,
        // so both stay within 0 and len. The two are not put in order: start may lie behind end.
        s->selStart = std::clamp(a < 0 ? len : a, 0, len);
        s->selEnd = b < 0 ? len : std::clamp(b, 0, len);
        r = 0;
        return true;
      }
      if (m == EM_GETSEL) {
        // Start goes into the low word and end into the high word, the layout CEdit::GetSel takes
        // apart.
        r = MAKELONG(static_cast<WORD>(s->selStart), static_cast<WORD>(s->selEnd));
        return true;
      }
      if (m == EM_SETREADONLY) {
        s->style = w ? (s->style | ES_READONLY) : (s->style & ~ES_READONLY);
        Changed(h, Change::State);
        r = TRUE;
        return true;
      }
      if (m == WM_SETTEXT) {
        // A new text leaves no selection behind.
        s->selStart = s->selEnd = 0;
      }
      return false;
    case Kind::Button:
    case Kind::Check:
    case Kind::Radio:
    case Kind::GroupBox:
      if (m == BM_GETCHECK) {
        r = s->check;
        return true;
      }
      if (m == BM_SETCHECK) {
        // Push buttons and group boxes have no check mark to set, yet the message still counts as
        // answered with 0.
        if (s->kind == Kind::Check || s->kind == Kind::Radio) {
          const int check = static_cast<int>(w);
          // Setting the value it already has reports nothing, so listeners see real changes only.
          if (s->check != check) {
            s->check = check;
            Changed(h, Change::Check);
          }
        }
        r = 0;
        return true;
      }
      // Buttons take a picture the same way as statics, so the image message is shared.
      [[fallthrough]];
    case Kind::Static:
      if (m == BM_SETIMAGE || m == STM_SETIMAGE) {
        // The former handle is the result, which lets the sender decide what becomes of it; here
        // the handle is just stored.
        r = reinterpret_cast<LRESULT>(s->bitmap);
        s->bitmap = reinterpret_cast<HBITMAP>(l);
        Changed(h, Change::Value);
        return true;
      }
      return false;
    default:
      return false;
  }
}

}  // namespace kalm::ui::detail

namespace {

// One message to a control's window; err without a window. The list controls' calls are
// these messages, as in MFC, so a map's ON_MESSAGE sees them.
LRESULT Ask(const CWnd* w, UINT m, WPARAM wp = 0, LPARAM lp = 0, LRESULT err = -1) {
  // The cast lets const getters send messages, since SendMessage isn't const.
  return w->m_hWnd ? const_cast<CWnd*>(w)->SendMessage(m, wp, lp) : err;
}
int AskInt(const CWnd* w, UINT m, WPARAM wp = 0, LPARAM lp = 0) { return static_cast<int>(Ask(w, m, wp, lp)); }
// A negative index is sign-extended on the way to WPARAM; ListProc narrows it back to the same
// int.
WPARAM Index(int i) { return static_cast<WPARAM>(i); }
LPARAM Text(LPCTSTR s) { return reinterpret_cast<LPARAM>(s); }

// The text of entry nIndex through its length and text messages.
void ItemText(const CWnd* w, UINT lenMsg, UINT textMsg, int nIndex, CString& rString) {
  // Asks for the length first, to size the buffer. A negative answer means a bad index or no
  // window and leaves the string empty.
  const int len = AskInt(w, lenMsg, Index(nIndex));
  if (len < 0) {
    rString.Empty();
    return;
  }
  // One more place for the terminator. The buffer starts zeroed, so it is a proper empty string
  // even if the text message writes nothing.
  std::vector<wchar_t> buf(static_cast<std::size_t>(len) + 1);
  Ask(w, textMsg, Index(nIndex), reinterpret_cast<LPARAM>(buf.data()));
  rString = buf.data();
}

}  // namespace

// ---- CComboBox

BOOL CComboBox::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  return CreateKind(Kind::Combo, L"COMBOBOX", nullptr, dwStyle, rect, pParentWnd, nID);
}
// Without a window AskInt gives -1; callers that loop up to the count get 0 instead.
int CComboBox::GetCount() const { return std::max(0, AskInt(this, CB_GETCOUNT)); }
int CComboBox::AddString(LPCTSTR s) { return AskInt(this, CB_ADDSTRING, 0, Text(s)); }
int CComboBox::InsertString(int nIndex, LPCTSTR s) { return AskInt(this, CB_INSERTSTRING, Index(nIndex), Text(s)); }
// The unsigned index is passed without Index(), so values above INT_MAX arrive as large numbers
// and Delete refuses them.
int CComboBox::DeleteString(UINT nIndex) { return AskInt(this, CB_DELETESTRING, nIndex); }
void CComboBox::ResetContent() { Ask(this, CB_RESETCONTENT); }
int CComboBox::SetItemData(int nIndex, DWORD_PTR d) {
  return AskInt(this, CB_SETITEMDATA, Index(nIndex), static_cast<LPARAM>(d));
}
// Uses Ask rather than AskInt, because item data may be as wide as a pointer and an int would cut
// it.
DWORD_PTR CComboBox::GetItemData(int nIndex) const {
  return static_cast<DWORD_PTR>(Ask(this, CB_GETITEMDATA, Index(nIndex)));
}
int CComboBox::GetCurSel() const { return AskInt(this, CB_GETCURSEL); }
int CComboBox::SetCurSel(int nSelect) { return AskInt(this, CB_SETCURSEL, Index(nSelect)); }
// The caller provides the buffer, with room for GetLBTextLen plus the terminator. The CString
// overload sizes its own.
int CComboBox::GetLBText(int nIndex, LPTSTR lpszText) const {
  return AskInt(this, CB_GETLBTEXT, Index(nIndex), reinterpret_cast<LPARAM>(lpszText));
}
void CComboBox::GetLBText(int nIndex, CString& rString) const {
  ItemText(this, CB_GETLBTEXTLEN, CB_GETLBTEXT, nIndex, rString);
}
int CComboBox::GetLBTextLen(int nIndex) const { return AskInt(this, CB_GETLBTEXTLEN, Index(nIndex)); }
int CComboBox::FindStringExact(int nIndexStart, LPCTSTR lpszFind) const {
  return AskInt(this, CB_FINDSTRINGEXACT, Index(nIndexStart), Text(lpszFind));
}
int CComboBox::FindString(int nStartAfter, LPCTSTR lpszString) const {
  return AskInt(this, CB_FINDSTRING, Index(nStartAfter), Text(lpszString));
}
// Matches by prefix without regard to case and selects the first hit behind nStartAfter. Returns
// its index, or -1 with the selection unchanged.
int CComboBox::SelectString(int nStartAfter, LPCTSTR lpszString) {
  return AskInt(this, CB_SELECTSTRING, Index(nStartAfter), Text(lpszString));
}
// Index -1 means the edit part and succeeds without storing a height; other indexes must name an
// entry.
int CComboBox::SetItemHeight(int nIndex, UINT cy) {
  return AskInt(this, CB_SETITEMHEIGHT, Index(nIndex), static_cast<LPARAM>(cy));
}
int CComboBox::GetItemHeight(int nIndex) const { return AskInt(this, CB_GETITEMHEIGHT, Index(nIndex)); }

// ---- CListBox

BOOL CListBox::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  return CreateKind(Kind::ListBox, L"LISTBOX", nullptr, dwStyle, rect, pParentWnd, nID);
}
// These calls mirror the combo box with LB_ messages and end in the same List code, so indexes,
// errors and the moving selection behave alike.
int CListBox::GetCount() const { return std::max(0, AskInt(this, LB_GETCOUNT)); }
int CListBox::AddString(LPCTSTR s) { return AskInt(this, LB_ADDSTRING, 0, Text(s)); }
int CListBox::InsertString(int nIndex, LPCTSTR s) { return AskInt(this, LB_INSERTSTRING, Index(nIndex), Text(s)); }
int CListBox::DeleteString(UINT nIndex) { return AskInt(this, LB_DELETESTRING, nIndex); }
void CListBox::ResetContent() { Ask(this, LB_RESETCONTENT); }
int CListBox::SetItemData(int nIndex, DWORD_PTR d) {
  return AskInt(this, LB_SETITEMDATA, Index(nIndex), static_cast<LPARAM>(d));
}
DWORD_PTR CListBox::GetItemData(int nIndex) const {
  return static_cast<DWORD_PTR>(Ask(this, LB_GETITEMDATA, Index(nIndex)));
}
int CListBox::GetCurSel() const { return AskInt(this, LB_GETCURSEL); }
int CListBox::SetCurSel(int nSelect) { return AskInt(this, LB_SETCURSEL, Index(nSelect)); }
// Needs room for GetTextLen plus the terminator, since the message carries no buffer size.
int CListBox::GetText(int nIndex, LPTSTR lpszBuffer) const {
  return AskInt(this, LB_GETTEXT, Index(nIndex), reinterpret_cast<LPARAM>(lpszBuffer));
}
void CListBox::GetText(int nIndex, CString& rString) const {
  ItemText(this, LB_GETTEXTLEN, LB_GETTEXT, nIndex, rString);
}
int CListBox::GetTextLen(int nIndex) const { return AskInt(this, LB_GETTEXTLEN, Index(nIndex)); }
int CListBox::FindStringExact(int nIndexStart, LPCTSTR lpszFind) const {
  return AskInt(this, LB_FINDSTRINGEXACT, Index(nIndexStart), Text(lpszFind));
}
int CListBox::SetItemHeight(int nIndex, UINT cy) {
  return AskInt(this, LB_SETITEMHEIGHT, Index(nIndex), static_cast<LPARAM>(cy));
}
int CListBox::GetItemHeight(int nIndex) const { return AskInt(this, LB_GETITEMHEIGHT, Index(nIndex)); }

// ---- CStatic, CButton, CEdit

BOOL CStatic::Create(LPCTSTR lpszText, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  return CreateKind(Kind::Static, L"STATIC", lpszText, dwStyle, rect, pParentWnd, nID);
}
// Returns the bitmap shown before, or null if there was none.
HBITMAP CStatic::SetBitmap(HBITMAP hBitmap) {
  return reinterpret_cast<HBITMAP>(SendMessage(STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(hBitmap)));
}
// Reads the state directly instead of sending a message, and gives null for a handle without
// state.
HBITMAP CStatic::GetBitmap() const {
  const WindowState* s = kalm::ui::GetState(m_hWnd);
  return s ? s->bitmap : nullptr;
}

BOOL CButton::Create(LPCTSTR lpszCaption, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  // The button style picks the kind, and the kind decides later whether BM_SETCHECK has an effect.
  return CreateKind(detail::KindFromClass(L"BUTTON", dwStyle), L"BUTTON", lpszCaption, dwStyle, rect, pParentWnd, nID);
}
int CButton::GetCheck() const { return static_cast<int>(const_cast<CButton*>(this)->SendMessage(BM_GETCHECK)); }
void CButton::SetCheck(int nCheck) { SendMessage(BM_SETCHECK, static_cast<WPARAM>(nCheck)); }
HBITMAP CButton::SetBitmap(HBITMAP hBitmap) {
  return reinterpret_cast<HBITMAP>(SendMessage(BM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(hBitmap)));
}
HBITMAP CButton::GetBitmap() const {
  const WindowState* s = kalm::ui::GetState(m_hWnd);
  return s ? s->bitmap : nullptr;
}

BOOL CEdit::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  return CreateKind(Kind::Edit, L"EDIT", nullptr, dwStyle, rect, pParentWnd, nID);
}
BOOL CEdit::SetReadOnly(BOOL bReadOnly) { return static_cast<BOOL>(SendMessage(EM_SETREADONLY, bReadOnly ? 1 : 0)); }
// SetSel(0, -1) selects the whole text, as ControlProc turns the negative end into the text
// length.
void CEdit::SetSel(int nStartChar, int nEndChar, BOOL) {
  SendMessage(EM_SETSEL, static_cast<WPARAM>(nStartChar), static_cast<LPARAM>(nEndChar));
}
void CEdit::GetSel(int& nStartChar, int& nEndChar) const {
  const auto r = const_cast<CEdit*>(this)->SendMessage(EM_GETSEL);
  nStartChar = LOWORD(r);
  nEndChar = HIWORD(r);
}
// Puts the text in place of the selection and leaves the caret behind it: with "abcd", selection 1
// to 3 and "xyz", the result is "axyzd" with both ends at 4. If nothing is selected this is a
// plain insertion.
void CEdit::ReplaceSel(LPCTSTR lpszNewText, BOOL) {
  WindowState* s = detail::Mutable(m_hWnd);
  if (!s) return;
  // Start may lie behind end, so the ends are ordered before the text is cut.
  const int a = std::min(s->selStart, s->selEnd), b = std::max(s->selStart, s->selEnd);
  const CString text = s->text.Left(a) + CString(lpszNewText ? lpszNewText : L"") + s->text.Mid(b);
  SetWindowText(text);
  // The state is fetched again rather than kept across the call, and the caret is set last because
  // WM_SETTEXT puts the selection back to 0.
  s = detail::Mutable(m_hWnd);
  s->selStart = s->selEnd = a + CString(lpszNewText ? lpszNewText : L"").GetLength();
}

// ---- CSliderCtrl

BOOL CSliderCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  return CreateKind(Kind::Slider, L"msctls_trackbar32", nullptr, dwStyle, rect, pParentWnd, nID);
}
void CSliderCtrl::SetRange(int nMin, int nMax, BOOL) {
  WindowState* s = detail::Mutable(m_hWnd);
  if (!s) return;
  s->rangeMin = nMin;
  s->rangeMax = nMax;
  // std::clamp needs its lower bound first, and a range may be given reversed, with nMin above
  // nMax. A position outside the new range moves to the nearest end.
  s->pos = std::clamp(s->pos, std::min(nMin, nMax), std::max(nMin, nMax));
  detail::Changed(m_hWnd, Change::Value);
}
// Both values are always set, to 0 without a window.
void CSliderCtrl::GetRange(int& nMin, int& nMax) const {
  const WindowState* s = kalm::ui::GetState(m_hWnd);
  nMin = s ? s->rangeMin : 0;
  nMax = s ? s->rangeMax : 0;
}
int CSliderCtrl::GetRangeMin() const {
  const WindowState* s = kalm::ui::GetState(m_hWnd);
  return s ? s->rangeMin : 0;
}
int CSliderCtrl::GetRangeMax() const {
  const WindowState* s = kalm::ui::GetState(m_hWnd);
  return s ? s->rangeMax : 0;
}
// Kept inside the range, reversed or not: 15 in a range of 0 to 10 becomes 10. The change is
// reported even if the position stays the same.
void CSliderCtrl::SetPos(int nPos) {
  WindowState* s = detail::Mutable(m_hWnd);
  if (!s) return;
  s->pos = std::clamp(nPos, std::min(s->rangeMin, s->rangeMax), std::max(s->rangeMin, s->rangeMax));
  detail::Changed(m_hWnd, Change::Value);
}
int CSliderCtrl::GetPos() const {
  const WindowState* s = kalm::ui::GetState(m_hWnd);
  return s ? s->pos : 0;
}

// ---- CTabCtrl

BOOL CTabCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  return CreateKind(Kind::Tab, L"SysTabControl32", nullptr, dwStyle, rect, pParentWnd, nID);
}
// A position past the end appends, so InsertItem(99, ...) on two tabs returns 2; a negative one is
// refused.
LONG CTabCtrl::InsertItem(int nItem, LPCTSTR lpszItem) {
  WindowState* s = detail::Mutable(m_hWnd);
  if (!s || nItem < 0) return -1;
  const int index = std::min(nItem, static_cast<int>(s->items.size()));
  s->items.insert(s->items.begin() + index, ListItem{CString(lpszItem ? lpszItem : L""), 0, 0});
  // Also applies when the selected tab was deleted before: the next insertion selects tab 0,
  // wherever the new one went. Otherwise the selected tab keeps its selection when one is put in
  // front of it.
  if (s->curSel < 0) s->curSel = 0;  // the first tab is selected, as in Windows
  else if (s->curSel >= index && s->items.size() > 1) ++s->curSel;
  detail::Changed(m_hWnd, Change::Items);
  return index;
}
LONG CTabCtrl::InsertItem(int nItem, TCITEM* pItem) {
  if (!pItem) return -1;
  // Text and data are taken only if the mask names them; a tab without the text flag gets an empty
  // label.
  const LONG index = InsertItem(nItem, (pItem->mask & TCIF_TEXT) ? pItem->pszText : L"");
  if (index >= 0 && (pItem->mask & TCIF_PARAM))
    detail::Mutable(m_hWnd)->items[static_cast<std::size_t>(index)].data = static_cast<DWORD_PTR>(pItem->lParam);
  return index;
}
BOOL CTabCtrl::GetItem(int nItem, TCITEM* pItem) const {
  const WindowState* s = kalm::ui::GetState(m_hWnd);
  if (!s || !pItem || nItem < 0 || nItem >= static_cast<int>(s->items.size())) return FALSE;
  const ListItem& it = s->items[static_cast<std::size_t>(nItem)];
  if ((pItem->mask & TCIF_TEXT) && pItem->pszText && pItem->cchTextMax > 0) {
    // Leaves room for the terminator: with cchTextMax 4, "General" is cut to "Gen" and still ends
    // properly.
    const int n = std::min(it.text.GetLength(), pItem->cchTextMax - 1);
    std::wmemcpy(pItem->pszText, it.text.GetString(), static_cast<std::size_t>(n));
    pItem->pszText[n] = L'\0';
  }
  if (pItem->mask & TCIF_PARAM) pItem->lParam = static_cast<LPARAM>(it.data);
  return TRUE;
}
BOOL CTabCtrl::DeleteItem(int nItem) {
  WindowState* s = detail::Mutable(m_hWnd);
  if (!s || nItem < 0 || nItem >= static_cast<int>(s->items.size())) return FALSE;
  s->items.erase(s->items.begin() + nItem);
  // Deleting the selected tab selects no other; deleting one in front of it shifts the index down
  // by one.
  if (s->curSel == nItem) s->curSel = -1;
  else if (s->curSel > nItem) --s->curSel;
  detail::Changed(m_hWnd, Change::Items);
  return TRUE;
}
BOOL CTabCtrl::DeleteAllItems() {
  WindowState* s = detail::Mutable(m_hWnd);
  if (!s) return FALSE;
  s->items.clear();
  s->curSel = -1;
  detail::Changed(m_hWnd, Change::Items);
  return TRUE;
}
int CTabCtrl::GetItemCount() const {
  const WindowState* s = kalm::ui::GetState(m_hWnd);
  return s ? static_cast<int>(s->items.size()) : 0;
}
int CTabCtrl::GetCurSel() const {
  const WindowState* s = kalm::ui::GetState(m_hWnd);
  return s ? s->curSel : -1;
}
// Returns the tab selected before, -1 if there was none. A bad index also gives -1 but leaves the
// selection alone, unlike the list controls.
int CTabCtrl::SetCurSel(int nItem) {
  WindowState* s = detail::Mutable(m_hWnd);
  if (!s || nItem < 0 || nItem >= static_cast<int>(s->items.size())) return -1;
  const int old = s->curSel;
  s->curSel = nItem;
  detail::Changed(m_hWnd, Change::Selection);
  return old;
}

// ---- CDateTimeCtrl

BOOL CDateTimeCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  return CreateKind(Kind::DatePicker, L"SysDateTimePick32", nullptr, dwStyle, rect, pParentWnd, nID);
}
// A null or invalid date fails at the conversion, and the control keeps its former time.
BOOL CDateTimeCtrl::SetTime(const COleDateTime& timeNew) {
  SYSTEMTIME st{};
  if (!timeNew.GetAsSystemTime(st)) return FALSE;
  return SetTime(&st);
}
BOOL CDateTimeCtrl::SetTime(const SYSTEMTIME* pTimeNew) {
  WindowState* s = detail::Mutable(m_hWnd);
  if (!s || !pTimeNew) return FALSE;
  // Converting to an OLE date serves as the validity check, so the stored time is one that GetTime
  // can turn back into a COleDateTime.
  if (COleDateTime(*pTimeNew).GetStatus() != COleDateTime::valid) return FALSE;
  s->time = *pTimeNew;
  s->timeValid = true;
  detail::Changed(m_hWnd, Change::Value);
  return TRUE;
}
// timeDest is written only for GDT_VALID; otherwise it keeps the caller's value, so the result
// must be checked.
DWORD CDateTimeCtrl::GetTime(COleDateTime& timeDest) const {
  SYSTEMTIME st{};
  const DWORD r = GetTime(&st);
  if (r == GDT_VALID) timeDest = COleDateTime(st);
  return r;
}
// Tells apart no window or no destination (GDT_ERROR) and a control without a time (GDT_NONE);
// neither touches *pTimeDest.
DWORD CDateTimeCtrl::GetTime(SYSTEMTIME* pTimeDest) const {
  const WindowState* s = kalm::ui::GetState(m_hWnd);
  if (!s || !pTimeDest) return static_cast<DWORD>(GDT_ERROR);
  if (!s->timeValid) return GDT_NONE;
  *pTimeDest = s->time;
  return GDT_VALID;
}

// ---- CImageList

BOOL CImageList::Create(UINT nBitmapID, int cx, int, COLORREF crMask) {
  // A list is created once; another Create fails until DeleteImageList has cleared it. A width of
  // 0 is refused because the widths below are divided by it.
  if (m_bCreated || nBitmapID == 0 || cx <= 0) return FALSE;
  m_bCreated = true;
  m_nBitmapId = nBitmapID;
  // Square cells are the fallback when the bitmap reports no width; otherwise its height replaces
  // this below.
  m_size = CSize(cx, cx);
  m_crMask = crMask;
  CBitmap picture;
  picture.LoadBitmap(nBitmapID);
  const CSize dim = picture.GetBitmapDimension();
  if (dim.cx > 0) {
    m_size = CSize(cx, dim.cy);
    // The bitmap is a strip of images cx wide: 64 pixels at cx 16 make 4. A strip narrower than
    // one cell still counts as one.
    m_nCount = std::max(1, static_cast<int>(dim.cx / cx));
    m_png = picture.GetPng();
  }
  return TRUE;
}
BOOL CImageList::Create(int cx, int cy, UINT, int, int) {
  if (m_bCreated || cx <= 0 || cy <= 0) return FALSE;
  m_bCreated = true;
  m_size = CSize(cx, cy);
  return TRUE;
}
// Returns the index of the first added image: a 32 pixel wide bitmap added to 4 images of width 16
// returns 4 and raises the count to 6. A bitmap without a known width counts as one.
int CImageList::Add(CBitmap* pbmImage, COLORREF crMask) {
  if (!m_bCreated || !pbmImage) return -1;
  const CSize dim = pbmImage->GetBitmapDimension();
  const int added = dim.cx > 0 ? std::max(1, static_cast<int>(dim.cx / m_size.cx)) : 1;
  const int first = m_nCount;
  m_nCount += added;
  m_crMask = crMask;
  return first;
}
// Puts the members back to the empty state so that Create works again. The result tells whether
// there was a list to delete.
BOOL CImageList::DeleteImageList() {
  const BOOL was = m_bCreated ? TRUE : FALSE;
  m_bCreated = false;
  m_nBitmapId = 0;
  m_size = CSize();
  m_crMask = 0;
  m_nCount = 0;
  m_png.clear();
  return was;
}

namespace kalm::ui {

// Asks the control's page for the text at the moment it is needed, by handing it a TTN_NEEDTEXT
// notification as Windows tool tips do. Without a state or a page the text is empty.
CString RequestToolTip(HWND control) {
  const WindowState* s = GetState(control);
  if (!s) return CString();
  CWnd* page = detail::TargetOf(PageOf(control));
  if (!page) return CString();
  NMTTDISPINFO info{};
  info.hdr.hwndFrom = control;
  info.hdr.idFrom = s->id;
  info.hdr.code = TTN_NEEDTEXT;
  LRESULT r = 0;
  page->OnNotify(s->id, reinterpret_cast<LPARAM>(&info), &r);
  // A handler may point lpszText at its own string or fill szText; the pointer goes first. As info
  // starts zeroed, a page that does neither yields an empty text.
  if (info.lpszText) return CString(info.lpszText);
  return CString(info.szText);
}

}  // namespace kalm::ui
