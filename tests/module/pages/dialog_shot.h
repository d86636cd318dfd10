// A dialog in its modal run on Qt, offscreen: shot while it shows, closed with "Abbrechen"
// (or ended directly, for dialogs without that button), then compared with its golden unless
// update-goldens only takes the shot.
#pragma once

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTest>

#include "afxwin.h"
#include "frame/resource_guard.h"
#include "pixels.h"
#include "qtview/mirror.h"

namespace kalm::pages::testing {

inline void ShootNearGolden(CDialog& dlg, const QString& name, bool abbrechenKlicken = true) {
  const QString dir = QStringLiteral(KALM_SCREENS_DIR);
  QDir().mkpath(dir);
  const QString out = dir + QStringLiteral("/") + name;
  QFile::remove(out);
  kalm::qtview::QtModalRunner runner;
  bool gezeigt = false;
  runner.onShown = [&](kalm::qtview::Mirror& m) {
    kalm::qtview::ActionQueue::RunPending();
    gezeigt = true;
    EXPECT_TRUE(kalm::qtview::WriteShot(*m.Widget(), out));
    if (abbrechenKlicken)
      QTest::mouseClick(m.WidgetFor(IDCANCEL), Qt::LeftButton);
    else
      dlg.EndDialog(IDCANCEL);
  };
  INT_PTR r = 0;
  {
    CModulResourceGuard guard;
    r = dlg.DoModal();
  }
  EXPECT_TRUE(gezeigt);
  EXPECT_EQ(r, IDCANCEL);
  if (qEnvironmentVariableIsSet("KALM_SHOT_ONLY")) return;  // update-goldens takes the shot only
  const QImage shot(out);
  const QImage golden(QStringLiteral(KALM_GOLDEN_DIR "/") + name);
  ASSERT_FALSE(shot.isNull());
  ASSERT_FALSE(golden.isNull()) << name.toStdString();
  ASSERT_EQ(shot.size(), golden.size());
  QImage diff;
  const int off = PixelsOff(shot, golden, diff);
  diff.save(out + QStringLiteral("-diff.png"));
  EXPECT_LE(off * 200, shot.width() * shot.height()) << off << " pixels off";
}

}  // namespace kalm::pages::testing
