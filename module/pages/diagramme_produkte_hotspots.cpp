// The installation page's hot spots: scaling from the picture grid, the hit test and the
// hover frame over the picture window; a click opens the choice under the cursor.
#include "pages/diagramme_produkte_page.h"

#include "catalogues/ep_diagramm.h"
#include "frame/variante.h"
#include "pages/wnd_frm.h"

namespace kalm::pages {

// Each edge is scaled on its own and the cast cuts the fraction off: left 101 at factor 0.5 gives
// 50. An all-zero rectangle stays empty and so can't be hit.
RECT SkaliereHotspot(const RECT& r, double fx, double fy) {
  return RECT{static_cast<LONG>(r.left * fx), static_cast<LONG>(r.top * fy), static_cast<LONG>(r.right * fx),
              static_cast<LONG>(r.bottom * fy)};
}

// The first hit wins where spots overlap. The index is the spot number that HotspotClick switches
// on, so the array order must agree with those constants.
int TreffeHotspot(const RECT& erzeuger, const RECT& speicher, const RECT& solar, double fx, double fy, POINT p,
                  RECT* treffer) {
  const RECT* spots[3] = {&erzeuger, &speicher, &solar};
  for (int k = 0; k < 3; ++k) {
    const RECT r = SkaliereHotspot(*spots[k], fx, fy);
    if (::PtInRect(&r, p)) {
      // Written on a hit alone; after a miss the caller's rectangle keeps its old content.
      if (treffer != nullptr) *treffer = r;
      return k;
    }
  }
  return kKeiner;
}

}  // namespace kalm::pages

using namespace kalm::pages;

BEGIN_MESSAGE_MAP(CDiagrammBild, CquoImageWnd)
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONUP()
END_MESSAGE_MAP()

void CDiagrammBild::OnMouseMove(UINT nFlags, CPoint point) {
  CWnd* page = GetParent();
  if (page == nullptr) return;
  // The page's handlers expect points in page coordinates, so the point goes through the screen.
  ClientToScreen(&point);
  page->ScreenToClient(&point);
  if (auto* p = dynamic_cast<CKalmDiagrammeProduktePage*>(page)) p->OnMouseMove(nFlags, point);
}

void CDiagrammBild::OnLButtonUp(UINT nFlags, CPoint point) {
  CWnd* page = GetParent();
  if (page == nullptr) return;
  ClientToScreen(&point);
  page->ScreenToClient(&point);
  if (auto* p = dynamic_cast<CKalmDiagrammeProduktePage*>(page)) p->OnLButtonUp(nFlags, point);
}

void CKalmDiagrammeProduktePage::ZeigeRahmen(int spot, const RECT& r) {
  if (m_pFrame == nullptr) return;
  if (spot == kKeiner) {
    m_pFrame->ShowWindow(SW_HIDE);
    return;
  }
  CRect rahmen(r);
  // Two pixels are added on each side, so the frame surrounds the spot: 10 to 50 becomes 8 to 52.
  rahmen.InflateRect(2, 2);
  m_pFrame->MoveWindow(&rahmen);
  m_pFrame->ShowWindow(SW_SHOW);
}

void CKalmDiagrammeProduktePage::OnMouseMove(UINT /*nFlags*/, CPoint point) {
  if (m_Bild.GetSafeHwnd() == nullptr) return;
  // The first move creates the frame and computes the factors; later moves and clicks reuse both.
  if (m_pFrame == nullptr) {
    CRect client;
    m_Bild.GetClientRect(&client);
    s_dFaktorX = client.Width() / kBildBreite;
    s_dFaktorY = client.Height() / kBildHoehe;
    m_pFrame = new CWndFrm();
    m_pFrame->Create(L"STATIC", L"", WS_CHILD, CRect(0, 0, 0, 0), &m_Bild, 0);
  }
  // Brings the point back to picture coordinates: with the picture's left edge at 200, a cursor at
  // 250 gives 50.
  CRect aussen;
  m_Bild.GetWindowRect(&aussen);
  ScreenToClient(&aussen);
  const POINT p{point.x - aussen.left, point.y - aussen.top};
  RECT r{};
  // ZeigeRahmen takes r by reference, so it sees the rectangle the hit test has just filled,
  // whatever the order of evaluation.
  ZeigeRahmen(TreffeHotspot(m_RectErzeuger, m_RectSpeicher, m_RectSolar, s_dFaktorX, s_dFaktorY, p, &r), r);
}

void CKalmDiagrammeProduktePage::OnLButtonUp(UINT /*nFlags*/, CPoint point) {
  if (m_Bild.GetSafeHwnd() == nullptr) return;
  CRect aussen;
  m_Bild.GetWindowRect(&aussen);
  ScreenToClient(&aussen);
  const POINT p{point.x - aussen.left, point.y - aussen.top};
  // A click needs only the spot number, not its rectangle.
  HotspotClick(TreffeHotspot(m_RectErzeuger, m_RectSpeicher, m_RectSolar, s_dFaktorX, s_dFaktorY, p, nullptr));
}

void CKalmDiagrammeProduktePage::HotspotClick(int spot) {
  // A missing line's spot opens nothing: the handlers check their line.
  switch (spot) {
    case kErzeuger: OnErzeuger(); break;
    case kSpeicher: OnSpeicher(); break;
    case kSolar: OnSolar(); break;
    default: break;
  }
}
