// The registration and print-application dialogs on box-house as the desktop shows it, held open by the modal
// script, against its golden within the renderer's tolerance.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QImage>

#include <cstdlib>
#include <memory>

#include "QHTBase.h"
#include "exchange/druck_applikation_dlg.h"
#include "exchange/registrierung_dlg.h"
#include "frame/projekt_zugriff.h"
#include "frame/variante.h"
#include "mfc/driver/harness.h"
#include "qtview/mirror.h"
#include "qtview/shot.h"

namespace {

// Builds the one QApplication on the first call and hands out the same object afterwards. argc and
// argv are static because QApplication keeps referring to them for its whole life; it is never
// deleted.
QApplication& App() {
  static int argc = 1;
  static char name[] = "test_exchange_shot";
  static char* argv[] = {name, nullptr};
  static QApplication* app = [] {
    // Qt reads this variable while the application object is constructed, so it has to be set
    // first. The offscreen platform needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    auto* a = new QApplication(argc, argv);
    kalm::qtview::ApplyFixedLook(*a);
    return a;
  }();
  return *app;
}

// Pixels whose channels differ by more than a tenth of the range.
int PixelsOff(const QImage& a, const QImage& b) {
  // Walks the size of a and reads b at the same coordinates, so both images must be equally large;
  // the tests assert that before calling.
  int off = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) {
      const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
      // The joined condition adds 0 or 1, so a pixel counts once even if all three channels
      // differ. A difference of 25 still passes, 26 counts; alpha is not compared.
      off += std::abs(qRed(p) - qRed(q)) > 25 || std::abs(qGreen(p) - qGreen(q)) > 25 ||
             std::abs(qBlue(p) - qBlue(q)) > 25;
    }
  return off;
}

class RegistrierungShot : public kalm::ui::Harness {
 protected:
  void SetUp() override {
    // The tests create widgets, which Qt allows only once an application object exists.
    App();
    Harness::SetUp();
    const kalm::host::LoadResult r = kalm::host::LoadModule(CString(KALM_MODULE_PATH), true);
    ASSERT_EQ(r.status, kalm::host::LoadStatus::Loaded) << r.message.ToUtf8();
    CString error;
    ASSERT_TRUE(kalm::host::OpenProject(CString::FromUtf8(KALM_PROJECT), &error)) << error.ToUtf8();
  }
  void TearDown() override {
    kalm::host::ClosePages();
    kalm::host::UnloadAllModules();
    Harness::TearDown();
  }
};

TEST_F(RegistrierungShot, Dialog6063AufBoxHouseNaheAmGolden) {
  const QString dir = QStringLiteral(KALM_SCREENS_DIR);
  QDir().mkpath(dir);
  const QString out = dir + "/registrierung-6063.png";
  CKalmVariante* v = GetBasisVariante();
  ASSERT_NE(v, nullptr);
  // Registered before DoModal, which blocks until EndDialog; the lambda takes the picture while
  // the dialog is open.
  script().Dialog(RUNTIME_CLASS(CRegistrierungDlg), [&](CDialog& d) {
    kalm::qtview::Mirror mirror(d.GetSafeHwnd());
    mirror.Widget()->show();
    kalm::qtview::Mirror::SyncAll();
    // EXPECT rather than ASSERT: a fatal failure would leave the lambda before EndDialog.
    EXPECT_TRUE(kalm::qtview::WriteShot(*mirror.Widget(), out));
    d.EndDialog(IDOK);
  });
  CRegistrierungDlg dlg;
  dlg.m_pVariante = v;
  dlg.DoModal();

  const QImage shot(out);
  ASSERT_FALSE(shot.isNull());
  const QImage golden(QStringLiteral(KALM_GOLDEN_DIR "/registrierung-6063.png"));
  ASSERT_FALSE(golden.isNull()) << "no golden; the shot is " << out.toStdString();
  ASSERT_EQ(shot.size(), golden.size());
  // At most 0.5 % of the pixels beyond the fuzz.
  const int off = PixelsOff(shot, golden);
  // Example: 800 x 600 gives 480000 pixels, so 2400 may be off (2400 * 200 = 480000) and 2401
  // fail.
  EXPECT_LE(off * 200, shot.width() * shot.height()) << off << " pixels off";
}

// The print-application dialog the same way.
TEST_F(RegistrierungShot, Dialog6064AufBoxHouseNaheAmGolden) {
  const QString dir = QStringLiteral(KALM_SCREENS_DIR);
  QDir().mkpath(dir);
  const QString out = dir + "/druck-applikation-6064.png";
  CKalmVariante* v = GetBasisVariante();
  ASSERT_NE(v, nullptr);
  // Capturing out by reference is sound because DoModal below runs within its scope.
  script().Dialog(RUNTIME_CLASS(CDruckApplikationDlg), [&](CDialog& d) {
    kalm::qtview::Mirror mirror(d.GetSafeHwnd());
    mirror.Widget()->show();
    kalm::qtview::Mirror::SyncAll();
    EXPECT_TRUE(kalm::qtview::WriteShot(*mirror.Widget(), out));
    d.EndDialog(IDOK);
  });
  CDruckApplikationDlg dlg;
  dlg.m_pVariante = v;
  dlg.DoModal();

  const QImage shot(out);
  ASSERT_FALSE(shot.isNull());
  const QImage golden(QStringLiteral(KALM_GOLDEN_DIR "/druck-applikation-6064.png"));
  ASSERT_FALSE(golden.isNull()) << "no golden; the shot is " << out.toStdString();
  ASSERT_EQ(shot.size(), golden.size());
  const int off = PixelsOff(shot, golden);
  // Multiplying instead of dividing keeps the limit exact in integers.
  EXPECT_LE(off * 200, shot.width() * shot.height()) << off << " pixels off";
}

}  // namespace
