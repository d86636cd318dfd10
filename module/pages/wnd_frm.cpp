// CWndFrm: three one-pixel red frames, each inside the one before.
#include "pages/wnd_frm.h"

#include "gdiplus/dc.h"
#include "mfc/ui.h"
#include "pages/seiten_rahmen.h"

BEGIN_MESSAGE_MAP(CWndFrm, CWnd)
ON_ERASEBKGND_RETURN_TRUE()
ON_WM_PAINT()
END_MESSAGE_MAP()

void CWndFrm::OnPaint() {
  CPaintDC paint(this);
  // The device the painter handed over, else the window's own.
  CDC* dc = kalm::ui::PaintDevice() != nullptr ? kalm::ui::PaintDevice() : &paint;
  CBrush rot(RGB(255, 0, 0));
  CRect r;
  GetClientRect(&r);
  for (int ring = 0; ring < 3; ++ring) {
    dc->FrameRect(&r, &rot);
    r.DeflateRect(1, 1);
  }
}
