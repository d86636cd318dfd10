// CQuoformView: by-id calls, docking and the painting hook of the host's form view.
#include "host/quoformview.h"

#include <algorithm>
#include <vector>

#include "host_state.h"
#include "mfc/ddx.h"
#include "mfc/ui.h"
#include "trav/dialogext.h"

// Ties calls by control id, docking and a paint hook to a form view's window. Id calls first look
// the control up through one shared helper, which records a fault when it finds none, and the
// caller then stops. Dock modes are kept by id, and both a new mode and a resize run the same
// layout pass over them.
IMPLEMENT_DYNAMIC(CQuoformView, CFormView)

BEGIN_MESSAGE_MAP(CQuoformView, CFormView)
  ON_WM_SHOWWINDOW()
  ON_WM_SIZE()
END_MESSAGE_MAP()

CQuoformView::CQuoformView(UINT nIDTemplate) : CFormView(nIDTemplate) {}

CQuoformView::~CQuoformView() = default;

BOOL CQuoformView::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                          CWnd* pParentWnd, UINT nID, CCreateContext* pContext) {
  return CFormView::Create(lpszClassName, lpszWindowName, dwStyle, rect, pParentWnd, nID, pContext);
}

// One load, as the form view's; not again through OnUpdate, which loads here too.
void CQuoformView::OnInitialUpdate() {
  UpdateData(FALSE);
  Invalidate(TRUE);
}

void CQuoformView::OnUpdate(CView*, LPARAM, CObject*) {
  UpdateData(FALSE);
  Invalidate(TRUE);
}

void CQuoformView::DoDataExchange(CDataExchange* pDX) { CFormView::DoDataExchange(pDX); }

BOOL CQuoformView::PreTranslateMessage(MSG* pMsg) { return CFormView::PreTranslateMessage(pMsg); }

BOOL CQuoformView::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  return CFormView::OnNotify(wParam, lParam, pResult);
}

// A view without a window counts as a miss too, so a call made before creation is recorded. Each
// failing call adds its own entry; repeats are not merged.
CWnd* CQuoformView::TemplateItem(int nID, const wchar_t* call) {
  CWnd* item = m_hWnd != nullptr ? GetDlgItem(nID) : nullptr;
  if (item == nullptr) {
    kalm::host::TemplateFault fault;
    fault.templateId = m_lpszTemplateName;
    fault.controlId = nID;
    fault.call = call;
    fault.className = CString::FromUtf8(GetRuntimeClass()->m_lpszClassName);
    kalm::host::detail::GetState().records.templateFaults.push_back(fault);
  }
  return item;
}

BOOL CQuoformView::EnableDlgItem(int nID, bool bEnable) {
  if (TemplateItem(nID, L"EnableDlgItem") == nullptr) return FALSE;
  return kalm::trav::EnableItem(*this, nID, bEnable);
}

BOOL CQuoformView::ShowDlgItem(int nID, bool bShow) {
  if (TemplateItem(nID, L"ShowDlgItem") == nullptr) return FALSE;
  return kalm::trav::ShowItem(*this, nID, bShow);
}

BOOL CQuoformView::SetReadOnly(int nID, bool bReadOnly) {
  if (TemplateItem(nID, L"SetReadOnly") == nullptr) return FALSE;
  return kalm::trav::SetItemReadOnly(*this, nID, bReadOnly);
}

void CQuoformView::doDraw(CDC*) {}

void CQuoformView::OnDraw(CDC* pDC) {
  CFormView::OnDraw(pDC);
  // Runs after the base class's drawing, so what an override paints lands on top.
  doDraw(pDC);
}

void CQuoformView::setDockedCtrlId(int nID, int nMode) {
  if (TemplateItem(nID, L"setDockedCtrlId") == nullptr) return;
  // A later call for the same id replaces its mode. The layout follows at once, since otherwise
  // the control would stay put until the next resize.
  m_DockModes[nID] = nMode;
  CRect client;
  GetClientRect(client);
  LayoutDocked(client.Width(), client.Height());
}

int CQuoformView::GetDockMode(int nID) const {
  auto it = m_DockModes.find(nID);
  return it != m_DockModes.end() ? it->second : 0;
}

void CQuoformView::OnShowWindow(BOOL, UINT) {}

void CQuoformView::OnSize(UINT, int cx, int cy) { LayoutDocked(cx, cy); }

void CQuoformView::LayoutDocked(int cx, int cy) {
  if (m_hWnd == nullptr || m_DockModes.empty()) return;
  struct Docked {
    CWnd* wnd;
    int mode;
    CRect rect;
  };
  std::vector<Docked> docked;
  for (const auto& [id, mode] : m_DockModes) {
    CWnd* wnd = GetDlgItem(id);
    if (wnd == nullptr) continue;
    CRect r;
    wnd->GetWindowRect(r);
    // GetWindowRect answers in screen coordinates, while MoveWindow places a child in its parent's
    // client coordinates.
    ScreenToClient(r);
    docked.push_back({wnd, mode, r});
  }
  // The left ones side by side down to the bottom; the right column is what is left. Each
  // keeps its own top, so the labels the template puts above the controls stay visible.
  int left = 0;
  for (Docked& d : docked) {
    if (d.mode != kDockLinks) continue;
    // With cx 800, cy 600 and a control 200 wide at top 20, it gets x 0, y 20 and height 580; left
    // becomes 200 and the right column is 600 wide.
    d.wnd->MoveWindow(left, d.rect.top, d.rect.Width(), std::max(0, cy - d.rect.top));
    left += d.rect.Width();
  }
  const int width = std::max(0, cx - left);
  int top = 0;
  for (Docked& d : docked) {
    if (d.mode != kDockObenRechts) continue;
    // A control never moves above its own top, nor over the one before. Tops 30 and 50 with
    // heights of 100 give y 30 and then 130, leaving top at 230 for the lower group.
    top = std::max(top, d.rect.top);
    d.wnd->MoveWindow(left, top, width, d.rect.Height());
    top += d.rect.Height();
  }
  for (Docked& d : docked) {
    if (d.mode != kDockUntenRechts) continue;
    top = std::max(top, d.rect.top);
    d.wnd->MoveWindow(left, top, width, std::max(0, cy - top));
  }
}
