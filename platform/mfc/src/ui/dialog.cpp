// CDialog's modal run and the property pages.
#include "mfc/dialog.h"

#include "mfc/dlgtemplate.h"
#include "mfc/modulestate.h"
#include "services_internal.h"
#include "ui_internal.h"

// Creates dialogs and property pages from templates and runs the modal ones. DoModal records the
// run, builds the window, hands it to the current modal runner and cleans up on both ways out,
// normal or by exception. EndDialog only stores the result and a flag while a message is being
// handled; WindowProc counts the nesting and lets EndNow finish once the outermost handler is
// back. Pages share the same creation path as children of their sheet.
IMPLEMENT_DYNAMIC(CDialog, CWnd)
IMPLEMENT_DYNAMIC(CPropertyPage, CDialog)
IMPLEMENT_DYNAMIC(CMFCPropertyPage, CPropertyPage)

BEGIN_MESSAGE_MAP(CDialog, CWnd)
  ON_MESSAGE(WM_INITDIALOG, OnInitDialogMessage)
  ON_COMMAND(IDOK, OnOK)
  ON_COMMAND(IDCANCEL, OnCancel)
END_MESSAGE_MAP()

namespace kalm::ui {

namespace detail {
std::vector<DialogRecord>& MutableDialogRuns() {
  static std::vector<DialogRecord> runs;
  return runs;
}
}  // namespace detail

const std::vector<DialogRecord>& DialogRuns() { return detail::MutableDialogRuns(); }

void ClearServiceRecords() {
  detail::MutableDialogRuns().clear();
  detail::ClearInputRecords();
  detail::ClearFileDialogRecords();
  detail::ClearMenuRecords();
}

}  // namespace kalm::ui

// With a parent the window is a child, without one a visible popup. False means no usable window
// is left, also when a WM_INITDIALOG handler destroyed it.
bool CDialog::CreateFromTemplate(kalm::ui::Kind kind, CWnd* pParent) {
  const kalm::ui::DialogTemplate* t = kalm::ui::FindDialogTemplate(m_nIDTemplate);
  if (!t) return false;
  const bool child = pParent != nullptr;
  const DWORD style = child ? WS_CHILD : WS_POPUP | WS_CAPTION | WS_VISIBLE;
  if (!CreateKind(kind, nullptr, t->caption, style, CRect(CPoint(0, 0), t->size), pParent, 0)) return false;
  if (kalm::ui::WindowState* s = kalm::ui::detail::Mutable(m_hWnd)) s->templateId = m_nIDTemplate;
  if (!kalm::ui::CreateControlsFromTemplate(m_nIDTemplate, this)) {
    DestroyWindow();
    return false;
  }
  // OnInitDialog returns FALSE when it has placed the focus itself. It may also have ended the
  // dialog or destroyed the window, so both are checked before the focus moves.
  const BOOL focusFirst = static_cast<BOOL>(SendMessage(WM_INITDIALOG));
  if (focusFirst && !child && !m_bEnded && IsWindow()) kalm::ui::detail::MoveFocus(m_hWnd);
  return IsWindow();
}

// Returns -1 if the template is unknown, before anything is recorded, and also if the window can't
// be created.
INT_PTR CDialog::DoModal() {
  if (!kalm::ui::FindDialogTemplate(m_nIDTemplate)) return -1;
  const HINSTANCE resource = AfxGetResourceHandle();
  const HWND focusBefore = kalm::ui::GetFocusWindow();
  auto& runs = kalm::ui::detail::MutableDialogRuns();
  // An index is kept, not a reference: a nested DoModal can make the vector reallocate, and
  // ClearServiceRecords can empty it, hence the bounds check in finish.
  const std::size_t record = runs.size();
  runs.push_back({GetRuntimeClass()->m_lpszClassName, m_nIDTemplate, -1});
  m_bEnded = false;
  m_bRunning = false;
  m_nResult = -1;

  // Windows gone, focus and resource handle back: after the run and when a handler throws.
  auto finish = [&] {
    // Cleared before DestroyWindow, so an EndDialog called by a handler during destruction stops
    // in EndNow and doesn't reach the runner.
    m_bRunning = false;
    DestroyWindow();
    AfxSetResourceHandle(resource);
    if (kalm::ui::CanTakeFocus(focusBefore)) {
      kalm::ui::detail::MoveFocus(focusBefore);
    } else if (kalm::ui::GetState(focusBefore) && kalm::ui::detail::ShownWithParents(focusBefore)) {
      kalm::ui::detail::MoveFocusExact(focusBefore);  // the host's frame, between pages
    }
    if (record < runs.size()) runs[record].result = m_nResult;
  };
  try {
    if (CreateFromTemplate(kalm::ui::Kind::Dialog, nullptr) && !m_bEnded) {
      // Ended in OnInitDialog: it never runs.
      m_bRunning = true;
      kalm::ui::CurrentModalRunner().Run(*this);
    }
  } catch (...) {
    try {
      finish();
    } catch (...) {
      // The first exception is the one to report.
    }
    throw;
  }
  finish();
  return m_nResult;
}

void CDialog::EndDialog(int nResult) {
  m_nResult = nResult;
  m_bEnded = true;
  // Depth 0 means the call comes from outside any handler, so no WindowProc is waiting to finish
  // the job.
  if (m_nDepth == 0) EndNow();
}

void CDialog::EndNow() {
  // WindowProc comes here after every outermost message once m_bEnded is set. A hidden window
  // counts as already ended, so the runner isn't told again.
  if (!m_bRunning || !IsWindowVisible()) return;
  ShowWindow(SW_HIDE);
  kalm::ui::CurrentModalRunner().Ended(*this);
}

LRESULT CDialog::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  ++m_nDepth;
  LRESULT result = 0;
  try {
    result = CWnd::WindowProc(message, wParam, lParam);
  } catch (...) {
    // Without this the depth would stay above 0 after an exception, and later EndDialog calls
    // would never reach EndNow.
    --m_nDepth;
    throw;
  }
  // EndDialog takes effect when the outermost handler returns.
  if (--m_nDepth == 0 && m_bEnded) EndNow();
  return result;
}

LRESULT CDialog::OnInitDialogMessage(WPARAM, LPARAM) { return OnInitDialog(); }

BOOL CDialog::OnInitDialog() {
  UpdateData(FALSE);
  return TRUE;
}

void CDialog::OnOK() {
  // If a field is refused, UpdateData returns FALSE and the dialog stays open.
  if (UpdateData(TRUE)) EndDialog(IDOK);
}

void CDialog::OnCancel() { EndDialog(IDCANCEL); }

BOOL CPropertyPage::Create(CWnd* pSheet) {
  if (!pSheet || !pSheet->IsWindow()) return FALSE;
  return CreateFromTemplate(kalm::ui::Kind::Page, pSheet) ? TRUE : FALSE;
}

BOOL CPropertyPage::OnKillActive() { return UpdateData(TRUE); }

BOOL CPropertyPage::OnApply() { return UpdateData(TRUE); }

// Does nothing while the focus is outside this dialog, so it can't pull the focus out of another
// window.
void CDialog::NextDlgCtrl() const {
  const HWND focus = kalm::ui::GetFocusWindow();
  if (!kalm::ui::detail::IsSelfOrDescendant(m_hWnd, focus)) return;
  if (HWND next = kalm::ui::NextTabStop(focus)) kalm::ui::detail::MoveFocus(next);
}

void CDialog::PrevDlgCtrl() const {
  const HWND focus = kalm::ui::GetFocusWindow();
  if (!kalm::ui::detail::IsSelfOrDescendant(m_hWnd, focus)) return;
  if (HWND prev = kalm::ui::NextTabStop(focus, true)) kalm::ui::detail::MoveFocus(prev);
}

void CDialog::GotoDlgCtrl(CWnd* pWndCtrl) {
  if (pWndCtrl) pWndCtrl->SetFocus();
}
