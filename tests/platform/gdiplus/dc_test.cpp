// CDC on an image: rectangles filled and framed by a brush, and the memory DC copied to its
// target when it goes.
#include "gdiplus/dc.h"

#include <gtest/gtest.h>

#include "gdiplus/cairo_canvas.h"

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
  dc.FrameRect(&rahmen, &blau);
  EXPECT_EQ(img->PixelAt(10, 14), 0xFF0000FFu);
  EXPECT_EQ(img->PixelAt(17, 14), 0xFF0000FFu);
  EXPECT_EQ(img->PixelAt(14, 14), 0xFFFFFFFFu);  // the inside stays
  EXPECT_EQ(img->PixelAt(18, 14), 0xFFFFFFFFu);

  CBrush ungesetzt;
  dc.FillRect(&rahmen, &ungesetzt);  // an uncreated brush fills nothing
  EXPECT_EQ(img->PixelAt(14, 14), 0xFFFFFFFFu);
  EXPECT_EQ(dc.SelectObject(&rot), nullptr);
  EXPECT_EQ(dc.SelectObject(&blau), &rot);
}

TEST(CMemDC, DrawsOffScreenAndCopiesOnDestruction) {
  auto img = kalm::gdi::CairoCanvas::NewImage(30, 30);
  img->Clear(0xFFFFFFFF);
  CDC dc(img.get());
  {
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
