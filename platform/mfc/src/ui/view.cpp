// CView, CScrollView and CFormView.
#include "mfc/view.h"

#include <algorithm>

#include "mfc/dlgtemplate.h"
#include "ui_internal.h"

// Gives views their first update, painting and scroll limits, and fills a form view from its
// dialog template. CFormView::Create makes a page window, whose WM_CREATE leads to OnCreate; that
// builds the controls and takes the template's size as the scroll size. OnInitialUpdate then moves
// the data into those controls before the base class updates the view.
IMPLEMENT_DYNAMIC(CView, CWnd)
IMPLEMENT_DYNAMIC(CScrollView, CView)
IMPLEMENT_DYNAMIC(CFormView, CScrollView)

BEGIN_MESSAGE_MAP(CView, CWnd)
  ON_WM_PAINT()
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(CFormView, CScrollView)
  ON_WM_CREATE()
END_MESSAGE_MAP()

void CView::OnInitialUpdate() { OnUpdate(nullptr, 0, nullptr); }

void CView::OnUpdate(CView*, LPARAM, CObject*) { Invalidate(TRUE); }

void CView::OnPaint() { OnDraw(kalm::ui::PaintDevice()); }

void CScrollView::SetScrollSizes(int, SIZE sizeTotal, const SIZE&, const SIZE&) {
  m_totalSize = CSize(sizeTotal);
  // A smaller total may leave the old position out of range, so it is clamped again.
  ScrollToPosition(m_scrollPos);
}

void CScrollView::ScrollToPosition(POINT pt) {
  CRect client;
  GetClientRect(client);
  const int maxX = std::max(0, static_cast<int>(m_totalSize.cx) - client.Width());
  const int maxY = std::max(0, static_cast<int>(m_totalSize.cy) - client.Height());
  // With a total width of 500 and a client width of 300, x stays within 0 to 200.
  m_scrollPos = CPoint(std::clamp(static_cast<int>(pt.x), 0, maxX), std::clamp(static_cast<int>(pt.y), 0, maxY));
}

BOOL CFormView::Create(LPCTSTR, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID,
                       CCreateContext*) {
  return CreateKind(kalm::ui::Kind::Page, nullptr, lpszWindowName, dwStyle, rect, pParentWnd, nID);
}

int CFormView::OnCreate(LPCREATESTRUCT) {
  kalm::ui::WindowState* s = kalm::ui::detail::Mutable(m_hWnd);
  if (!s) return -1;
  s->templateId = m_lpszTemplateName;
  const kalm::ui::DialogTemplate* t = kalm::ui::FindDialogTemplate(m_lpszTemplateName);
  // The -1 makes CreateKind destroy the new window and fail.
  if (!t) return -1;
  if (!kalm::ui::CreateControlsFromTemplate(m_lpszTemplateName, this)) return -1;
  SetScrollSizes(MM_TEXT, t->size);
  return 0;
}

void CFormView::OnInitialUpdate() {
  UpdateData(FALSE);
  CScrollView::OnInitialUpdate();
}
