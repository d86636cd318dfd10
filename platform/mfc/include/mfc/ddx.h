// Dialog data exchange: members to controls (load) and back with checks (save). A failed
// check shows its message, puts the focus on the control and unwinds the rest of the
// exchange, so nothing after it runs and UpdateData answers FALSE.
#pragma once

#include <optional>
#include <stdexcept>

#include "mfc/cstring.h"
#include "mfc/wnd.h"

class CDataExchange {
 public:
  CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate) : m_bSaveAndValidate(bSaveAndValidate), m_pDlgWnd(pDlgWnd) {}

  BOOL m_bSaveAndValidate;
  CWnd* m_pDlgWnd;
  HWND m_idLastControl = nullptr;  // the control the next check and Fail refer to
  BOOL m_bEditLastControl = FALSE;

  // The control of that id in the window; throws kalm::ui::MissingControl when there is none.
  HWND PrepareCtrl(int nIDC);
  HWND PrepareEditCtrl(int nIDC);
  // Focus to the last control (its text selected when an edit), then unwinds.
  [[noreturn]] void Fail();
};

void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl);
void DDX_Text(CDataExchange* pDX, int nIDC, CString& value);
void DDX_Text(CDataExchange* pDX, int nIDC, int& value);
void DDX_Text(CDataExchange* pDX, int nIDC, UINT& value);
void DDX_Text(CDataExchange* pDX, int nIDC, long& value);
void DDX_Text(CDataExchange* pDX, int nIDC, double& value);
void DDX_Text(CDataExchange* pDX, int nIDC, float& value);
void DDX_Check(CDataExchange* pDX, int nIDC, int& value);
// The group that starts at nIDC, in template order; nIDC must be its first radio.
void DDX_Radio(CDataExchange* pDX, int nIDC, int& value);
void DDX_CBIndex(CDataExchange* pDX, int nIDC, int& index);
void DDX_LBIndex(CDataExchange* pDX, int nIDC, int& index);
// Checks run on save only, against the control the last exchange call named.
void DDV_MinMaxInt(CDataExchange* pDX, int value, int minVal, int maxVal);
void DDV_MinMaxUInt(CDataExchange* pDX, UINT value, UINT minVal, UINT maxVal);
void DDV_MinMaxDouble(CDataExchange* pDX, double const& value, double minVal, double maxVal);
void DDV_MaxChars(CDataExchange* pDX, CString const& value, int nChars);

namespace kalm::ui {

// A data exchange named a control the window lacks.
class MissingControl : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

// The number texts of the exchange. A double shows in up to 15 significant digits with
// trailing zeros dropped and a dot ("0.55", "0.3" for 0.1 + 0.2, "1e+15").
CString FormatDouble(double value);
// A typed number: trimmed; sign, digits, one decimal mark "." or ",", exponent. No value
// for anything else (both marks, empty, "nan", "inf", a result out of the double range).
std::optional<double> ParseDouble(const CString& text);
// A sign and digits in the range of int; no value otherwise.
std::optional<int> ParseInt(const CString& text);
std::optional<UINT> ParseUInt(const CString& text);

// The messages a failed exchange shows (before translation).
inline constexpr const wchar_t* kMsgNumber = L"Bitte geben Sie eine Zahl ein.";
inline constexpr const wchar_t* kMsgInteger = L"Bitte geben Sie eine ganze Zahl ein.";
inline constexpr const wchar_t* kMsgRange = L"Bitte geben Sie eine Zahl zwischen %s und %s ein.";
inline constexpr const wchar_t* kMsgMaxChars = L"Bitte geben Sie höchstens %d Zeichen ein.";

}  // namespace kalm::ui
