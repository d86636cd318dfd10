// Shots of the gallery: two renders are the same bytes, and the render stays near the golden.
#include <QApplication>
#include <QDir>
#include <QImage>

#include <cstdlib>

#include "afxwin.h"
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
}

TEST_F(ShotTest, AnUnknownTemplateOrAnUnwritableFileIsRefused) {
  std::string error;
  EXPECT_FALSE(kalm::qtview::ShotOfTemplate(42, QStringLiteral(KALM_SCREENS_DIR "/none.png"), error));
  EXPECT_EQ(error, "no page template 42");
  EXPECT_FALSE(kalm::qtview::ShotOfTemplate(kalm::qtview::kGalleryTemplate, QStringLiteral("/nonexistent/dir/x.png"), error));
  EXPECT_FALSE(QFile::exists(QStringLiteral("/nonexistent/dir/x.png")));
}

}  // namespace
