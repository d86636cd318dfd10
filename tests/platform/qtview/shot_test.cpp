// Shots of the gallery: two renders are the same bytes, and the render stays near the golden.
#include <QApplication>
#include <QDir>
#include <QFontDatabase>
#include <QFontInfo>
#include <QImage>
#include <QScrollArea>
#include <QScrollBar>

#include <cstdlib>

#include "afxwin.h"
#include "gdiplus/dc.h"
#include "mfc/view.h"
#include "mfc/driver/harness.h"
#include "pixels.h"
#include "qt_app.h"
#include "qtview/shot.h"

namespace {

class ShotTest : public kalm::ui::Harness {
 protected:
  void SetUp() override {
    TestApp();
    Harness::SetUp();
    kalm::qtview::RegisterGallery();
  }
};

TEST_F(ShotTest, TheGalleryRendersTheSameAndNearTheGolden) {
  const QString dir = QStringLiteral(KALM_SCREENS_DIR);
  QDir().mkpath(dir);
  std::string error;
  ASSERT_TRUE(kalm::qtview::ShotOfTemplate(kalm::qtview::kGalleryTemplate, dir + "/gallery.png", error)) << error;
  ASSERT_TRUE(kalm::qtview::ShotOfTemplate(kalm::qtview::kGalleryTemplate, dir + "/gallery-2.png", error)) << error;
  QFile first(dir + "/gallery.png"), second(dir + "/gallery-2.png");
  ASSERT_TRUE(first.open(QIODevice::ReadOnly) && second.open(QIODevice::ReadOnly));
  EXPECT_EQ(first.readAll(), second.readAll());

  const QImage shot(dir + "/gallery.png");
  const QImage golden(QStringLiteral(KALM_GOLDEN_DIR "/gallery.png"));
  ASSERT_FALSE(golden.isNull());
  ASSERT_EQ(shot.size(), golden.size());
  QImage diff;
  const int off = PixelsOff(shot, golden, diff);
  diff.save(dir + "/gallery-diff.png");
  // At most 0.5 % of the pixels beyond the fuzz.
  EXPECT_LE(off * 200, shot.width() * shot.height()) << off << " pixels off";

  // The 10 x 10 CWndFrm, exactly: rings at rows and columns 0 to 2 from each edge in
  // RGB 255, 0, 0 (100 - 4 x 4 = 84 pixels), the inner 4 x 4 the page's own background.
  const QRgb red = qRgb(255, 0, 0);
  QRect frame;
  int reds = 0;
  for (int y = 0; y < shot.height(); ++y)
    for (int x = 0; x < shot.width(); ++x)
      if ((shot.pixel(x, y) & 0xFFFFFFu) == (red & 0xFFFFFFu)) {
        frame |= QRect(x, y, 1, 1);
        ++reds;
      }
  ASSERT_EQ(frame.size(), QSize(10, 10));
  EXPECT_EQ(reds, 84);
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 10; ++x) {
      const bool ring = std::min({x, y, 9 - x, 9 - y}) <= 2;
      const QRgb p = shot.pixel(frame.left() + x, frame.top() + y) & 0xFFFFFFu;
      EXPECT_EQ(p, (ring ? red : qRgb(240, 240, 240)) & 0xFFFFFFu) << x << "," << y;
    }
}

// A window painting its client area blue, with two windows made by code on it: one that
// answers WM_ERASEBKGND itself and paints nothing, one that leaves the erase to the default.
class Blue : public CWnd {
 public:
  void OnPaint() {
    CPaintDC dc(this);
    CBrush blue(RGB(0, 0, 255));
    CRect r;
    GetClientRect(&r);
    dc.FillRect(&r, &blue);
  }
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(Blue, CWnd)
  ON_WM_PAINT()
END_MESSAGE_MAP()

class KeepsBackground : public CWnd {
 public:
  BOOL OnEraseBkgnd(CDC*) { return TRUE; }
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(KeepsBackground, CWnd)
  ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

TEST_F(ShotTest, AWindowAnsweringTheEraseKeepsItsParentsPixels) {
  CWnd frame;
  CFormView page(kalm::qtview::kGalleryTemplate);
  MakeHostedPage(frame, page);
  ASSERT_FALSE(HasFatalFailure());
  Blue blue;
  ASSERT_TRUE(blue.Create(nullptr, L"", WS_CHILD | WS_VISIBLE, CRect(400, 200, 440, 220), &page, 0));
  KeepsBackground keeper;
  ASSERT_TRUE(keeper.Create(nullptr, L"", WS_CHILD | WS_VISIBLE, CRect(5, 5, 15, 15), &blue, 0));
  CWnd plain;
  ASSERT_TRUE(plain.Create(nullptr, L"", WS_CHILD | WS_VISIBLE, CRect(20, 5, 30, 15), &blue, 0));
  {
    auto mirror = ShowMirror(page);
    const QImage image = mirror->Widget()->grab().toImage();
    const auto at = [&image](int x, int y) { return image.pixel(400 + x, 200 + y) & 0xFFFFFFu; };
    EXPECT_EQ(at(1, 1), 0x0000FFu);
    EXPECT_EQ(at(10, 10), 0x0000FFu);                     // inside the keeper: its parent's blue
    EXPECT_EQ(at(25, 10), qRgb(240, 240, 240) & 0xFFFFFFu);  // the default erase: the button face
  }
  page.DestroyWindow();
  frame.DestroyWindow();
}

TEST_F(ShotTest, QtDrawsWithTheFontSetOfThePrintsOnly) {
  // The project's font set holds the Liberation faces alone (beside the generic names Qt
  // adds itself); the machine's other fonts (DejaVu, say) must not reach a shot.
  const QStringList generic = {QStringLiteral("Sans Serif"), QStringLiteral("Serif"), QStringLiteral("Monospace")};
  const QStringList families = QFontDatabase::families();
  ASSERT_FALSE(families.isEmpty());
  for (const QString& family : families)
    EXPECT_TRUE(family.startsWith(QStringLiteral("Liberation")) || generic.contains(family)) << family.toStdString();
  EXPECT_EQ(QFontInfo(QApplication::font()).family(), QStringLiteral("Liberation Sans"));
  // The aliases of the project's file (data/Kalm/Support/fonts.conf), not only its folder.
  EXPECT_EQ(QFontInfo(QFont(QStringLiteral("sans-serif"))).family(), QStringLiteral("Liberation Sans"));
  EXPECT_EQ(QFontInfo(QFont(QStringLiteral("Courier New"))).family(), QStringLiteral("Liberation Mono"));
}

TEST_F(ShotTest, AnUnknownTemplateOrAnUnwritableFileIsRefused) {
  std::string error;
  EXPECT_FALSE(kalm::qtview::ShotOfTemplate(42, QStringLiteral(KALM_SCREENS_DIR "/none.png"), error));
  EXPECT_EQ(error, "no page template 42");
  EXPECT_FALSE(kalm::qtview::ShotOfTemplate(kalm::qtview::kGalleryTemplate, QStringLiteral("/nonexistent/dir/x.png"), error));
  EXPECT_FALSE(QFile::exists(QStringLiteral("/nonexistent/dir/x.png")));
}

// A result view: 100 x 400 of content, a blue band at 300 to 310, in a window 100 high.
class Results : public CScrollView {
 public:
  void OnDraw(CDC* pDC) override {
    CBrush blue(RGB(0, 0, 255));
    const CRect band(0, 300, 100, 310);
    if (pDC != nullptr) pDC->FillRect(&band, &blue);
  }
};

TEST_F(ShotTest, AResultViewScrolls) {
  CWnd frame;
  CFormView page(kalm::qtview::kGalleryTemplate);
  MakeHostedPage(frame, page);
  ASSERT_FALSE(HasFatalFailure());
  Results results;
  ASSERT_TRUE(results.Create(nullptr, L"", WS_CHILD | WS_VISIBLE, CRect(450, 100, 550, 200), &page, 4712));
  results.SetScrollSizes(MM_TEXT, CSize(100, 400));
  {
    auto mirror = ShowMirror(page);
    auto* area = qobject_cast<QScrollArea*>(mirror->WidgetFor(4712));
    ASSERT_NE(area, nullptr);
    const auto blueAt = [area](int y) {
      return (area->viewport()->grab().toImage().pixel(10, y) & 0xFFFFFFu) == 0x0000FFu;
    };
    // The user scrolls down by 250: the model's view follows, the band shows at 300 - 250.
    area->verticalScrollBar()->setValue(250);
    Settle();
    EXPECT_EQ(results.GetScrollPosition(), CPoint(0, 250));
    EXPECT_TRUE(blueAt(55));
    EXPECT_FALSE(blueAt(45));
    // The view scrolls itself back to 100: the scroll bar follows.
    results.ScrollToPosition(CPoint(0, 100));
    kalm::qtview::Mirror::SyncAll();
    EXPECT_EQ(area->verticalScrollBar()->value(), 100);
    Settle();
    EXPECT_EQ(results.GetScrollPosition(), CPoint(0, 100));
  }
  results.DestroyWindow();
  page.DestroyWindow();
  frame.DestroyWindow();
}

// A page drawing below its controls, as the results page frames its pictures.
class DrawingPage : public CFormView {
 public:
  DrawingPage() : CFormView(kalm::qtview::kGalleryTemplate) {}
  void OnDraw(CDC* pDC) override {
    CBrush green(RGB(0, 160, 0));
    const CRect mark(500, 250, 510, 260);
    if (pDC != nullptr) pDC->FrameRect(&mark, &green);
  }
};

TEST_F(ShotTest, APageDrawsBelowItsControls) {
  CWnd frame;
  DrawingPage page;
  MakeHostedPage(frame, page);
  ASSERT_FALSE(HasFatalFailure());
  {
    auto mirror = ShowMirror(page);
    const QImage image = mirror->Widget()->grab().toImage();
    EXPECT_EQ(image.pixel(500, 255) & 0xFFFFFFu, qRgb(0, 160, 0) & 0xFFFFFFu);  // the frame's left edge
    EXPECT_EQ(image.pixel(505, 255) & 0xFFFFFFu, qRgb(240, 240, 240) & 0xFFFFFFu);  // the erased inside
  }
  page.DestroyWindow();
  frame.DestroyWindow();
}

}  // namespace
