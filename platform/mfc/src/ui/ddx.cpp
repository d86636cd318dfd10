// Data exchange: the DDX and DDV functions and the number texts they read and write.
#include "mfc/ddx.h"

#include <charconv>
#include <limits>
#include <type_traits>
#include <cmath>
#include <cstdio>
#include <string>

#include "mfc/controls.h"
#include "mfc/exception.h"
#include "mfc/msgbox.h"
#include "ui_internal.h"

using kalm::ui::GetState;
using kalm::ui::Kind;
namespace detail = kalm::ui::detail;

namespace {

// Moves values between a dialog's controls and variables, in the direction m_bSaveAndValidate
// gives, and checks them against limits when saving. A DDX function finds its control through
// PrepareCtrl or PrepareEditCtrl, which also record it as the last control. On save, number texts
// go through Trimmed and the strict parsers. A bad text or a value out of range shows a message
// and ends in Fail, which focuses the last recorded control and throws, so the exchanges after it
// don't run. The DDV functions get no control id, so each must directly follow the DDX call for
// its value.
std::string Narrow(const CString& text) {
  std::string out;
  for (int i = 0; i < text.GetLength(); ++i) {
    // The replacement keeps its place in the text, so a euro sign between 1 and 2 makes the parse
    // fail instead of leaving 12.
    const wchar_t c = text[i];
    // Anything outside ASCII cannot be part of a number.
    out.push_back(c < 0x80 ? static_cast<char>(c) : '\x7f');
  }
  return out;
}

std::string Trimmed(const CString& text) {
  std::string s = Narrow(text);
  const auto first = s.find_first_not_of(" \t\r\n");
  // A blank text becomes an empty string, which the parsers refuse, so an empty field is an error
  // and not 0.
  if (first == std::string::npos) return {};
  const auto last = s.find_last_not_of(" \t\r\n");
  return s.substr(first, last - first + 1);
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Doesn't return, because Fail throws. Callers rely on that when they dereference their optional
// right after this call.
void ShowAndFail(CDataExchange* pDX, const CString& message) {
  AfxMessageBox(kalm::ui::Translate(message), MB_ICONEXCLAMATION);
  pDX->Fail();
}

CWnd* Control(HWND h) { return CWnd::FromHandle(h); }

}  // namespace

namespace kalm::ui {

CString FormatDouble(double value) {
  if (value == 0.0) value = 0.0;  // no "-0"
  char buf[64];
  // Fifteen significant digits hide binary rounding: 0.1 + 0.2 shows as 0.3. Large values take an
  // exponent, such as 1e+15, which ParseDouble reads back. to_chars writes no terminating zero, so
  // r.ptr marks the end.
  const auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, 15);
  return CString(std::string(buf, r.ptr).c_str());
}

// Walks the whole text by hand first, so only a sign, digits with one point or comma, and an
// exponent can reach from_chars. "1.234,5" is refused: the scan stops at the comma, before the end
// of the text.
std::optional<double> ParseDouble(const CString& text) {
  std::string s = Trimmed(text);
  std::size_t i = 0;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
  std::size_t digits = 0;
  while (i < s.size() && IsDigit(s[i])) ++i, ++digits;
  if (i < s.size() && (s[i] == '.' || s[i] == ',')) {
    s[i] = '.';  // consultants type "12,5"
    ++i;
    while (i < s.size() && IsDigit(s[i])) ++i, ++digits;
  }
  // The count covers both sides of the separator, so "5." and ".5" pass while "." and "-" don't.
  if (digits == 0) return std::nullopt;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    std::size_t expDigits = 0;
    while (i < s.size() && IsDigit(s[i])) ++i, ++expDigits;
    if (expDigits == 0) return std::nullopt;
  }
  if (i != s.size()) return std::nullopt;
  // from_chars accepts a leading minus but no plus, so a plus is stepped over. s can't be empty
  // here, since a digit was found.
  const char* first = s.c_str() + (s[0] == '+' ? 1 : 0);
  double v = 0.0;
  const auto r = std::from_chars(first, s.c_str() + s.size(), v);
  // A well-formed text can still be too large: "1e999" gets an error code from from_chars and
  // yields no value.
  if (r.ec != std::errc() || r.ptr != s.c_str() + s.size() || !std::isfinite(v)) return std::nullopt;
  return v;
}

std::optional<int> ParseInt(const CString& text) {
  const std::string s = Trimmed(text);
  std::size_t i = (!s.empty() && (s[0] == '+' || s[0] == '-')) ? 1 : 0;
  if (i == s.size()) return std::nullopt;
  for (std::size_t k = i; k < s.size(); ++k)
    if (!IsDigit(s[k])) return std::nullopt;
  // from_chars reports overflow instead of wrapping, so "2147483648" is refused where int has 32
  // bits.
  int v = 0;
  const char* first = s.c_str() + (s[0] == '+' ? 1 : 0);
  const auto r = std::from_chars(first, s.c_str() + s.size(), v);
  if (r.ec != std::errc() || r.ptr != s.c_str() + s.size()) return std::nullopt;
  return v;
}

std::optional<UINT> ParseUInt(const CString& text) {
  const std::string s = Trimmed(text);
  // Only a plus is skipped. The minus of "-1" fails the digit test below, so a negative number
  // can't turn into a huge unsigned one.
  std::size_t i = (!s.empty() && s[0] == '+') ? 1 : 0;
  if (i == s.size()) return std::nullopt;
  for (std::size_t k = i; k < s.size(); ++k)
    if (!IsDigit(s[k])) return std::nullopt;
  UINT v = 0;
  const auto r = std::from_chars(s.c_str() + i, s.c_str() + s.size(), v);
  if (r.ec != std::errc() || r.ptr != s.c_str() + s.size()) return std::nullopt;
  return v;
}

}  // namespace kalm::ui

// Throws MissingControl if there is no dialog or no such control, so callers get a handle that
// isn't null. The last control is recorded only on success.
HWND CDataExchange::PrepareCtrl(int nIDC) {
  const HWND h = m_pDlgWnd ? detail::FindDescendant(m_pDlgWnd->m_hWnd, static_cast<UINT>(nIDC)) : nullptr;
  if (!h) {
    const kalm::ui::WindowState* s = m_pDlgWnd ? GetState(m_pDlgWnd->m_hWnd) : nullptr;
    throw kalm::ui::MissingControl("data exchange: no control " + std::to_string(nIDC) + " in template " +
                                   std::to_string(s ? s->templateId : 0));
  }
  m_idLastControl = h;
  m_bEditLastControl = FALSE;
  return h;
}

HWND CDataExchange::PrepareEditCtrl(int nIDC) {
  const HWND h = PrepareCtrl(nIDC);
  // Must come after PrepareCtrl, which clears the flag.
  m_bEditLastControl = TRUE;
  return h;
}

// Throws in both directions, but moves the focus only when saving.
void CDataExchange::Fail() {
  if (m_bSaveAndValidate && m_idLastControl) {
    CWnd* w = CWnd::FromHandle(m_idLastControl);
    if (w) {
      w->SetFocus();
      const kalm::ui::WindowState* s = GetState(m_idLastControl);
      // PrepareEditCtrl marks any control exchanged as text, so the kind is tested before the
      // edit-only message selects the whole text for retyping.
      if (m_bEditLastControl && s && s->kind == Kind::Edit) w->SendMessage(EM_SETSEL, 0, -1);
    }
  }
  AfxThrowUserException();
}

// Binds once. Later exchanges in either direction return at the first line, and then the last
// recorded control stays what it was.
void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl) {
  if (rControl.m_hWnd) return;  // bound by an earlier exchange
  const HWND h = pDX->PrepareCtrl(nIDC);
  if (!rControl.SubclassWindow(h))
    throw kalm::ui::MissingControl("data exchange: control " + std::to_string(nIDC) + " is bound to another object");
}

void DDX_Text(CDataExchange* pDX, int nIDC, CString& value) {
  CWnd* w = Control(pDX->PrepareEditCtrl(nIDC));
  if (pDX->m_bSaveAndValidate) w->GetWindowText(value);
  else w->SetWindowText(value);
}

namespace {

// On a refused text ShowAndFail throws before the assignment, so value keeps its old number.
template <class T>
void IntegerText(CDataExchange* pDX, int nIDC, T& value) {
  CWnd* w = Control(pDX->PrepareEditCtrl(nIDC));
  if (!pDX->m_bSaveAndValidate) {
    w->SetWindowText(CString(std::to_string(value).c_str()));
    return;
  }
  CString text;
  w->GetWindowText(text);
  if constexpr (std::is_unsigned_v<T>) {
    const auto v = kalm::ui::ParseUInt(text);
    if (!v || *v > std::numeric_limits<T>::max()) ShowAndFail(pDX, kalm::ui::kMsgInteger);
    value = static_cast<T>(*v);
  } else {
    const auto v = kalm::ui::ParseInt(text);
    if (!v) ShowAndFail(pDX, kalm::ui::kMsgInteger);
    value = static_cast<T>(*v);
  }
}

template <class T>
void FloatText(CDataExchange* pDX, int nIDC, T& value) {
  CWnd* w = Control(pDX->PrepareEditCtrl(nIDC));
  if (!pDX->m_bSaveAndValidate) {
    w->SetWindowText(kalm::ui::FormatDouble(static_cast<double>(value)));
    return;
  }
  CString text;
  w->GetWindowText(text);
  const auto v = kalm::ui::ParseDouble(text);
  // ParseDouble checks the range of double only. "1e39" is a finite double but lies above the
  // largest float, about 3.4e38, so it is refused for a float.
  if (!v || (std::is_same_v<T, float> && std::fabs(*v) > std::numeric_limits<float>::max()))
    ShowAndFail(pDX, kalm::ui::kMsgNumber);
  value = static_cast<T>(*v);
}

}  // namespace

void DDX_Text(CDataExchange* pDX, int nIDC, int& value) { IntegerText(pDX, nIDC, value); }
void DDX_Text(CDataExchange* pDX, int nIDC, UINT& value) { IntegerText(pDX, nIDC, value); }
void DDX_Text(CDataExchange* pDX, int nIDC, long& value) {
  // long is 64 bits here and 32 on Windows; the module's values are ints.
  int v = static_cast<int>(value);
  // A refused text throws out of this call, so the copy back is skipped and value stays as it was.
  IntegerText(pDX, nIDC, v);
  value = v;
}
void DDX_Text(CDataExchange* pDX, int nIDC, double& value) { FloatText(pDX, nIDC, value); }
void DDX_Text(CDataExchange* pDX, int nIDC, float& value) { FloatText(pDX, nIDC, value); }

void DDX_Check(CDataExchange* pDX, int nIDC, int& value) {
  CWnd* w = Control(pDX->PrepareCtrl(nIDC));
  if (pDX->m_bSaveAndValidate) value = static_cast<int>(w->SendMessage(BM_GETCHECK));
  else w->SendMessage(BM_SETCHECK, static_cast<WPARAM>(value));
}

// value is the zero-based place in the group: with the second of three radios checked it becomes
// 1, and with none checked it becomes -1. nIDC must name the group's first radio, or the indexes
// would be counted from the wrong place.
void DDX_Radio(CDataExchange* pDX, int nIDC, int& value) {
  const HWND first = pDX->PrepareCtrl(nIDC);
  const kalm::ui::WindowState* s = GetState(first);
  const std::vector<HWND> group = kalm::ui::RadioGroup(first);
  if (s->kind != Kind::Radio || group.empty() || group.front() != first)
    throw kalm::ui::MissingControl("data exchange: control " + std::to_string(nIDC) +
                                   " is not the first radio of its group");
  if (pDX->m_bSaveAndValidate) {
    value = -1;
    for (std::size_t i = 0; i < group.size(); ++i)
      if (GetState(group[i])->check == BST_CHECKED) value = static_cast<int>(i);
    return;
  }
  // An index no radio stands for leaves them all clear.
  for (std::size_t i = 0; i < group.size(); ++i)
    Control(group[i])->SendMessage(BM_SETCHECK, static_cast<int>(i) == value ? BST_CHECKED : BST_UNCHECKED);
}

// With nothing selected CB_GETCURSEL gives -1, and setting -1 clears the selection, so "no choice"
// survives a round trip.
void DDX_CBIndex(CDataExchange* pDX, int nIDC, int& index) {
  CWnd* w = Control(pDX->PrepareCtrl(nIDC));
  if (pDX->m_bSaveAndValidate) index = static_cast<int>(w->SendMessage(CB_GETCURSEL));
  else w->SendMessage(CB_SETCURSEL, static_cast<WPARAM>(index));
}

void DDX_LBIndex(CDataExchange* pDX, int nIDC, int& index) {
  CWnd* w = Control(pDX->PrepareCtrl(nIDC));
  if (pDX->m_bSaveAndValidate) index = static_cast<int>(w->SendMessage(LB_GETCURSEL));
  else w->SendMessage(LB_SETCURSEL, static_cast<WPARAM>(index));
}

namespace {

// The limits arrive as texts, so one message pattern serves integers and doubles. The pattern is
// translated before the limits go in, which is why ShowAndFail, which translates a finished
// message, isn't used.
void RangeFail(CDataExchange* pDX, const CString& low, const CString& high) {
  CString message;
  message.Format(static_cast<LPCTSTR>(kalm::ui::Translate(kalm::ui::kMsgRange)), low, high);
  AfxMessageBox(message, MB_ICONEXCLAMATION);
  pDX->Fail();
}

// long long holds the full range of both int and UINT, so a limit of 4294967295 isn't shown as
// negative.
CString IntText(long long v) { return CString(std::to_string(v).c_str()); }

}  // namespace

// Both limits are allowed values: with 1 and 10, the values 1 and 10 pass while 0 and 11 fail.
// Nothing is checked when the dialog is being filled.
void DDV_MinMaxInt(CDataExchange* pDX, int value, int minVal, int maxVal) {
  if (pDX->m_bSaveAndValidate && (value < minVal || value > maxVal)) RangeFail(pDX, IntText(minVal), IntText(maxVal));
}

void DDV_MinMaxUInt(CDataExchange* pDX, UINT value, UINT minVal, UINT maxVal) {
  if (pDX->m_bSaveAndValidate && (value < minVal || value > maxVal)) RangeFail(pDX, IntText(minVal), IntText(maxVal));
}

void DDV_MinMaxDouble(CDataExchange* pDX, double const& value, double minVal, double maxVal) {
  if (pDX->m_bSaveAndValidate && (value < minVal || value > maxVal))
    RangeFail(pDX, kalm::ui::FormatDouble(minVal), kalm::ui::FormatDouble(maxVal));
}

// A text of exactly nChars passes. The length counts wchar_t units.
void DDV_MaxChars(CDataExchange* pDX, CString const& value, int nChars) {
  if (pDX->m_bSaveAndValidate && value.GetLength() > nChars) {
    CString message;
    message.Format(static_cast<LPCTSTR>(kalm::ui::Translate(kalm::ui::kMsgMaxChars)), nChars);
    AfxMessageBox(message, MB_ICONEXCLAMATION);
    pDX->Fail();
  }
}
