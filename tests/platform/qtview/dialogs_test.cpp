// Qt's file dialog taking the MFC filter, and popup menus answering the command or 0.
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "afxdlgs.h"
#include "afxwin.h"
#include "mfc/driver/harness.h"
#include "qt_app.h"
#include "qtview/dialogs.h"
#include "qtview/mirror.h"
#include "qtview/shot.h"

namespace {

using kalm::qtview::QtNameFilters;

QString Q(const CString& s) { return QString::fromWCharArray(s.GetString(), s.GetLength()); }

struct FilterCase {
  const wchar_t* text;
  const wchar_t* patterns;
  const char* expected;
};

TEST(QtNameFilters, PatternsJoinTheTextOnce) {
  const FilterCase cases[] = {
      {L"Signatur", L"*.bmp", "Signatur (*.bmp)"},
      {L"Bilder (*.bmp; *.jpg)", L"*.bmp; *.jpg", "Bilder (*.bmp *.jpg)"},
      {L"Projekte (*.kalm)", L"*.kalm", "Projekte (*.kalm)"},
      {L"Alle Dateien (*.*)", L"*.*", "Alle Dateien (*.*)"},
      {L"Text", L"*.txt;*.csv;", "Text (*.txt *.csv)"},
  };
  for (const FilterCase& c : cases) {
    EXPECT_EQ(QtNameFilters({{CString(c.text), CString(c.patterns)}}), QStringList{QString::fromUtf8(c.expected)})
        << QString::fromWCharArray(c.text).toStdString();
  }
}

class QtDialogsTest : public kalm::ui::Harness {
 protected:
  void SetUp() override {
    TestApp();
    Harness::SetUp();
  }
};

// Runs `act` on the file dialog once it is shown.
void OnFileDialog(std::function<void(QFileDialog&)> act) {
  QTimer::singleShot(0, [act = std::move(act)] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    act(*dialog);
  });
}

TEST_F(QtDialogsTest, TheFileDialogShowsTheFilterAndAnswersThePathOrCancel) {
  kalm::qtview::QtFileDialogs dialogs;
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString existing = dir.filePath(QStringLiteral("Haus.kalm"));
  {
    QFile f(existing);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  }
  QStringList shownFilters;
  bool opening = false;
  OnFileDialog([&](QFileDialog& d) {
    shownFilters = d.nameFilters();
    opening = d.acceptMode() == QFileDialog::AcceptOpen;
    d.selectFile(existing);
    static_cast<QDialog&>(d).accept();  // QFileDialog's own checks, then done
  });
  CFileDialog open(TRUE, L"kalm", nullptr, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST,
                   L"Projekte (*.kalm)|*.kalm|Alle Dateien (*.*)|*.*||");
  ASSERT_EQ(open.DoModal(), IDOK);
  EXPECT_EQ(Q(open.GetPathName()), existing);
  EXPECT_EQ(Q(open.GetFileName()), QStringLiteral("Haus.kalm"));
  EXPECT_TRUE(opening);
  EXPECT_EQ(shownFilters, (QStringList{QStringLiteral("Projekte (*.kalm)"), QStringLiteral("Alle Dateien (*.*)")}));

  // Saving a name without extension gets the default extension; Cancel answers IDCANCEL.
  OnFileDialog([&](QFileDialog& d) {
    opening = d.acceptMode() == QFileDialog::AcceptOpen;
    d.selectFile(dir.filePath(QStringLiteral("Neu")));
    static_cast<QDialog&>(d).accept();  // QFileDialog's own checks, then done
  });
  CFileDialog save(FALSE, L"kalm", L"Neu", OFN_HIDEREADONLY, L"Projekte (*.kalm)|*.kalm||");
  ASSERT_EQ(save.DoModal(), IDOK);
  EXPECT_FALSE(opening);
  EXPECT_EQ(Q(save.GetPathName()), dir.filePath(QStringLiteral("Neu.kalm")));
  OnFileDialog([](QFileDialog& d) { d.reject(); });
  EXPECT_EQ(save.DoModal(), IDCANCEL);
  EXPECT_TRUE(save.GetPathName().IsEmpty());
}

// Runs `act` on the popup menu once it is shown.
void OnMenu(std::function<void(QMenu&)> act) {
  QTimer::singleShot(0, [act = std::move(act)] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    act(*menu);
  });
}

QAction* ActionNamed(QMenu& menu, const QString& text) {
  for (QAction* a : menu.actions())
    if (a->text() == text) return a;
  return nullptr;
}

TEST_F(QtDialogsTest, APopupMenuShowsTheItemsAndAnswersTheCommandOrZero) {
  kalm::qtview::QtPopupMenus menus;
  CMenu popup;
  ASSERT_TRUE(popup.CreatePopupMenu());
  popup.AppendMenu(MF_STRING, 1146, L"Bild laden");
  popup.AppendMenu(MF_SEPARATOR);
  popup.AppendMenu(MF_STRING | MF_GRAYED, 1148, L"Bild drehen");
  CMenu more;
  ASSERT_TRUE(more.CreatePopupMenu());
  more.AppendMenu(MF_STRING | MF_CHECKED, 1150, L"Rahmen");
  popup.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(more.GetSafeHmenu()), L"Mehr");
  more.m_hMenu = nullptr;  // owned by the popup now

  struct Shown {
    QStringList texts;
    bool grayedEnabled = true;
    bool subChecked = false;
    QPoint at;
  } shown;
  OnMenu([&](QMenu& m) {
    for (QAction* a : m.actions()) shown.texts << (a->isSeparator() ? QStringLiteral("-") : a->text());
    shown.grayedEnabled = ActionNamed(m, QStringLiteral("Bild drehen"))->isEnabled();
    QMenu* sub = ActionNamed(m, QStringLiteral("Mehr"))->menu();
    shown.subChecked = sub != nullptr && sub->actions().value(0) != nullptr && sub->actions()[0]->isChecked();
    shown.at = m.pos();
    m.setActiveAction(ActionNamed(m, QStringLiteral("Bild laden")));
    QTest::keyClick(&m, Qt::Key_Return);
  });
  EXPECT_EQ(popup.TrackPopupMenu(TPM_LEFTALIGN | TPM_RETURNCMD, 30, 40, nullptr), 1146);
  EXPECT_EQ(shown.texts, (QStringList{QStringLiteral("Bild laden"), QStringLiteral("-"), QStringLiteral("Bild drehen"),
                                      QStringLiteral("Mehr")}));
  EXPECT_FALSE(shown.grayedEnabled);
  EXPECT_TRUE(shown.subChecked);
  EXPECT_EQ(shown.at, QPoint(30, 40));

  // Closed without a pick: 0.
  OnMenu([](QMenu& m) { QTest::keyClick(&m, Qt::Key_Escape); });
  EXPECT_EQ(popup.TrackPopupMenu(TPM_LEFTALIGN | TPM_RETURNCMD, 30, 40, nullptr), 0);
  // The pick went to Qt, not to the script, and is recorded as always.
  ASSERT_FALSE(kalm::ui::TrackedMenus().empty());
  EXPECT_EQ(kalm::ui::TrackedMenus().back().picked, 0u);
}

TEST_F(QtDialogsTest, APopupMenuOpensWhereTheModelsPointLiesOnTheShownWindow) {
  kalm::qtview::QtPopupMenus menus;
  CWnd frame;
  CFormView page(kalm::qtview::kGalleryTemplate);
  kalm::qtview::RegisterGallery();
  MakeHostedPage(frame, page);
  ASSERT_FALSE(HasFatalFailure());
  page.MoveWindow(50, 20, 600, 300);
  auto mirror = ShowMirror(page);
  mirror->Widget()->move(200, 150);
  // The module's point: the page's client point (30, 40) in the model's screen coordinates.
  CPoint point(30, 40);
  page.ClientToScreen(&point);
  ASSERT_EQ(point, CPoint(80, 60));
  CMenu popup;
  ASSERT_TRUE(popup.CreatePopupMenu());
  popup.AppendMenu(MF_STRING, 1146, L"Bild laden");
  QPoint at;
  OnMenu([&at](QMenu& m) {
    at = m.pos();
    QTest::keyClick(&m, Qt::Key_Escape);
  });
  EXPECT_EQ(popup.TrackPopupMenu(TPM_LEFTALIGN | TPM_RETURNCMD, point.x, point.y, &page), 0);
  EXPECT_EQ(at, mirror->Widget()->mapToGlobal(QPoint(30, 40)));
  EXPECT_NE(at, QPoint(80, 60));
  mirror.reset();
  page.DestroyWindow();
  frame.DestroyWindow();
}

}  // namespace
