// CDC on an image: rectangles filled and framed by a brush, and the memory DC copied to its
// target when it goes.
#include "gdiplus/dc.h"

#include <gtest/gtest.h>

#include <cwchar>

#include "gdiplus/cairo_canvas.h"
#include "gdiplus/recording_canvas.h"
#include "mfc/wnd.h"

// Draws through the device context classes and reads the result back as pixels or text extents. A
// CDC wraps a canvas it is given, a CMemDC collects drawing for a target until it is destroyed,
// and a CPaintDC finds its canvas through the window. Rectangles exclude their right and bottom
// edges, so checks sit on both sides of each border.
TEST(CDC, FillsAndFramesRectanglesWithTheBrush) {
  auto img = kalm::gdi::CairoCanvas::NewImage(20, 20);
  img->Clear(0xFFFFFFFF);
  CDC dc(img.get());
  EXPECT_EQ(dc.GetDeviceCaps(LOGPIXELSX), 96);
  EXPECT_EQ(dc.GetDeviceCaps(HORZRES), 20);
  CBrush rot(RGB(255, 0, 0));
  const RECT innen{2, 2, 6, 6};  // right and bottom excluded
  dc.FillRect(&innen, &rot);
  EXPECT_EQ(img->PixelAt(2, 2), 0xFFFF0000u);
  EXPECT_EQ(img->PixelAt(5, 5), 0xFFFF0000u);
  EXPECT_EQ(img->PixelAt(6, 6), 0xFFFFFFFFu);

  CBrush blau(RGB(0, 0, 255));
  const RECT rahmen{10, 10, 18, 18};
  // The frame is one pixel wide and lies inside the rectangle: columns 10 and 17 are painted, 11
  // to 16 and 18 are not.
  dc.FrameRect(&rahmen, &blau);
  EXPECT_EQ(img->PixelAt(10, 14), 0xFF0000FFu);
  EXPECT_EQ(img->PixelAt(17, 14), 0xFF0000FFu);
  EXPECT_EQ(img->PixelAt(14, 14), 0xFFFFFFFFu);  // the inside stays
  EXPECT_EQ(img->PixelAt(18, 14), 0xFFFFFFFFu);

  CBrush ungesetzt;
  dc.FillRect(&rahmen, &ungesetzt);  // an uncreated brush fills nothing
  EXPECT_EQ(img->PixelAt(14, 14), 0xFFFFFFFFu);
  // SelectObject returns the brush selected before. The null shows that FillRect and FrameRect
  // used their brushes without selecting them.
  EXPECT_EQ(dc.SelectObject(&rot), nullptr);
  EXPECT_EQ(dc.SelectObject(&blau), &rot);
}

TEST(CMemDC, DrawsOffScreenAndCopiesOnDestruction) {
  auto img = kalm::gdi::CairoCanvas::NewImage(30, 30);
  img->Clear(0xFFFFFFFF);
  CDC dc(img.get());
  {
    // The memory DC has its own origin: its (0, 0) lands on (10, 10) of the target. The inner
    // scope matters, because the copy happens when mem is destroyed.
    CMemDC mem(dc, RECT{10, 10, 20, 20});
    CBrush gruen(RGB(0, 255, 0));
    const RECT alles{0, 0, 10, 10};
    mem.GetDC().FillRect(&alles, &gruen);
    EXPECT_EQ(img->PixelAt(15, 15), 0xFFFFFFFFu);  // not yet on the target
  }
  EXPECT_EQ(img->PixelAt(15, 15), 0xFF00FF00u);
  EXPECT_EQ(img->PixelAt(10, 10), 0xFF00FF00u);
  EXPECT_EQ(img->PixelAt(9, 9), 0xFFFFFFFFu);
  EXPECT_EQ(img->PixelAt(20, 20), 0xFFFFFFFFu);
}

TEST(CDC, MeasuresInTheSelectedFont) {
  kalm::gdi::RecordingCanvas canvas(100, 100, 96);
  CDC dc(&canvas);
  LOGFONT lf{};
  lf.lfHeight = -16;  // 16 px at 96 dpi: 12 pt
  lf.lfWeight = FW_BOLD;
  wcscpy(lf.lfFaceName, L"Arial");
  CFont gross;
  ASSERT_TRUE(gross.CreateFontIndirect(&lf));
  // The same LOGFONT is reused for the second font; the first keeps its 12 pt, as checked below.
  lf.lfHeight = -8;
  lf.lfWeight = FW_NORMAL;
  CFont klein;
  ASSERT_TRUE(klein.CreateFontIndirect(&lf));

  EXPECT_EQ(dc.SelectObject(&gross), nullptr);
  const kalm::gdi::FontSpec spec = dc.SelectedFont();
  EXPECT_DOUBLE_EQ(spec.pt, 12);
  EXPECT_TRUE(spec.bold);
  const CSize a = dc.GetTextExtent(L"Energieausweis");
  EXPECT_EQ(dc.SelectObject(&klein), &gross);
  const CSize b = dc.GetTextExtent(L"Energieausweis");
  EXPECT_GT(a.cx, b.cx);
  EXPECT_GT(a.cy, b.cy);
  EXPECT_EQ(dc.GetTextExtent(L"").cx, 0);
}

TEST(CPaintDC, DrawsOnTheWindowsClientImage) {
  CWnd wnd;
  {
    CPaintDC none(&wnd);  // no client image yet: nothing to draw on
    EXPECT_EQ(none.GetSafeHdc(), nullptr);
  }
  // The image must exist before the CPaintDC is constructed; the one above was built too early and
  // has no handle.
  kalm::gdi::SetClientImageSize(&wnd, 40, 20);
  {
    CPaintDC dc(&wnd);
    EXPECT_EQ(dc.GetClientRect(), CRect(0, 0, 40, 20));
    CBrush rot(RGB(255, 0, 0));
    const CRect links(0, 0, 20, 20);
    dc.FillRect(&links, &rot);
  }
  EXPECT_EQ(kalm::gdi::ClientImage(&wnd)->PixelAt(5, 5), 0xFFFF0000u);
  EXPECT_EQ(kalm::gdi::ClientImage(&wnd)->PixelAt(30, 5), 0xFFFFFFFFu);
  kalm::gdi::ForgetClientImage(&wnd);
  EXPECT_EQ(kalm::gdi::ClientImage(&wnd), nullptr);
}
