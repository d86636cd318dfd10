// kalm-gui's main window on the certificate module and a committed project: the project
// dock, the pages as tabs, the output pane and report area, and closing a modified project.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QLabel>
#include <QTabBar>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTreeWidget>

#include "QHTBase.h"
#include "main_window.h"
#include "mfc/driver/harness.h"
#include "pixels.h"
#include "qt_app.h"

namespace {

QString Q(const CString& s) { return QString::fromWCharArray(s.GetString(), s.GetLength()); }

class MainWindowTest : public kalm::ui::Harness {
 protected:
  static void SetUpTestSuite() {
    TestApp();
    const kalm::host::LoadResult r = kalm::host::LoadModule(CString::FromUtf8(KALM_MODULE), true);
    ASSERT_EQ(r.status, kalm::host::LoadStatus::Loaded) << r.message.ToUtf8();
  }
  static void TearDownTestSuite() {
    kalm::host::ClosePages();
    kalm::host::UnloadAllModules();
  }
  void SetUp() override {
    Harness::SetUp();
    CString error;
    ASSERT_TRUE(kalm::host::OpenProject(CString::FromUtf8(KALM_PROJECT), &error)) << error.ToUtf8();
    window = std::make_unique<kalm::gui::MainWindow>();
    window->resize(1280, 800);
    window->ShowOpened();
    window->show();
  }
  void TearDown() override {
    window.reset();
    kalm::host::SelectElement(nullptr);
    Harness::TearDown();
  }
  QStringList Tabs() const {
    QStringList out;
    for (int i = 0; i < window->PageTabs()->count(); ++i) out << window->PageTabs()->tabText(i);
    return out;
  }
  std::unique_ptr<kalm::gui::MainWindow> window;
};

TEST_F(MainWindowTest, TheDockShowsTheProjectAndEachWorkbenchTreeUnderItsTitle) {
  QTreeWidget* tree = window->ProjectTree();
  const std::vector<kalm::host::WorkBenchTree> benches = kalm::host::WorkBenchTrees();
  ASSERT_FALSE(benches.empty());
  ASSERT_EQ(tree->topLevelItemCount(), 1 + static_cast<int>(benches.size()));
  EXPECT_EQ(tree->topLevelItem(0)->text(0), Q(htPrj()->Bezeichnung()));
  EXPECT_EQ(tree->topLevelItem(0)->childCount(), htPrj()->GetChildCount());  // the buildings
  for (std::size_t i = 0; i < benches.size(); ++i) {
    QTreeWidgetItem* title = tree->topLevelItem(static_cast<int>(i) + 1);
    EXPECT_EQ(title->text(0), Q(benches[i].title));
    int shown = 0;  // the children as the root shows them
    if (benches[i].root != nullptr)
      for (POSITION pos = benches[i].root->GetFirstChild(0); pos != nullptr; ++shown) benches[i].root->GetNextChild(pos);
    EXPECT_EQ(title->childCount(), shown);
  }
  // The first variant (below the module's project group) is current and selected in the dock.
  ASSERT_NE(tree->topLevelItem(1)->child(0), nullptr);
  QTreeWidgetItem* variant = tree->topLevelItem(1)->child(0)->child(0);
  ASSERT_NE(variant, nullptr);
  EXPECT_EQ(variant->text(0), QStringLiteral("Variante"));
  ASSERT_NE(htGetCurrentPinel(), nullptr);
  EXPECT_EQ(variant->text(0), Q(htGetCurrentPinel()->Bezeichnung()));
  EXPECT_EQ(tree->currentItem(), variant);
}

TEST_F(MainWindowTest, PagesAreTabsInRegistrationOrderHiddenAsTheModuleSays) {
  // The shown pages of the variant's type, in registration order.
  QStringList expected;
  CRuntimeClass* second = nullptr;
  for (const kalm::host::PageInfo& p : kalm::host::CurrentPages()) {
    if (!p.shown) continue;
    expected << Q(p.title);
    if (expected.size() == 2) second = p.viewClass;
  }
  ASSERT_GE(expected.size(), 2);
  EXPECT_EQ(Tabs(), expected);
  EXPECT_EQ(window->PageTabs()->currentIndex(), 0);
  // A page without a template shows its title.
  EXPECT_TRUE(window->PageTitle()->isVisible());
  EXPECT_EQ(window->PageTitle()->text(), expected[0]);

  // A click on the second tab goes to the page manager; it shows the second page.
  emit window->PageTabs()->tabBarClicked(1);
  Settle();
  EXPECT_EQ(window->PageTabs()->currentIndex(), 1);
  EXPECT_EQ(window->PageTitle()->text(), expected[1]);

  // Hidden by the module: the tab goes.
  kalm::qtview::ActionQueue::Post([second] { htShowProEleView(second, false); });
  Settle();
  QStringList without = expected;
  without.removeAt(1);
  EXPECT_EQ(Tabs(), without);
  kalm::qtview::ActionQueue::Post([second] { htShowProEleView(second, true); });
  Settle();
  EXPECT_EQ(Tabs(), expected);
}

TEST_F(MainWindowTest, ClickingAnElementMakesItCurrent) {
  QTreeWidgetItem* project = window->ProjectTree()->topLevelItem(0);
  emit window->ProjectTree()->itemClicked(project, 0);
  Settle();
  EXPECT_EQ(htGetCurrentPinel(), htPrj());
  EXPECT_EQ(window->ProjectTree()->currentItem(), project);
}

TEST_F(MainWindowTest, TheOutputPaneShowsLinesAndTheReportArea) {
  CProElement* variant = htGetCurrentPinel();
  ASSERT_NE(variant, nullptr);
  CStringList links;
  CStringList rechts;
  links.AddTail(L"Endenergie");
  links.AddTail(L"Primärenergie");
  rechts.AddTail(L"120,5 kWh/(m²a)");
  rechts.AddTail(L"140,0 kWh/(m²a)");
  kalm::qtview::ActionQueue::Post([&] {
    CAusgabePage::PrintWarning(variant, 0, 0, L"Die Fensterfläche fehlt.");
    CAusgabePage::PrintComment(L"Berechnung beendet.");
    CAusgabePage::SetReportStringList(links, rechts);
  });
  Settle();
  QTreeWidget* lines = window->OutputLines();
  ASSERT_EQ(lines->topLevelItemCount(), 2);
  EXPECT_EQ(lines->topLevelItem(0)->text(0), QStringLiteral("Warnung"));
  EXPECT_EQ(lines->topLevelItem(0)->text(1), QStringLiteral("Die Fensterfläche fehlt."));
  EXPECT_EQ(lines->topLevelItem(0)->text(2), Q(variant->Bezeichnung()));
  EXPECT_EQ(lines->topLevelItem(1)->text(0), QStringLiteral("Kommentar"));
  QTableWidget* report = window->ReportArea();
  ASSERT_EQ(report->rowCount(), 2);
  EXPECT_EQ(report->item(0, 0)->text(), QStringLiteral("Endenergie"));
  EXPECT_EQ(report->item(1, 1)->text(), QStringLiteral("140,0 kWh/(m²a)"));
  // Activating the line opens its element.
  kalm::qtview::ActionQueue::Post([] { kalm::host::SelectElement(htPrj()); });
  Settle();
  emit lines->itemActivated(lines->topLevelItem(0), 0);
  Settle();
  EXPECT_EQ(htGetCurrentPinel(), variant);
  static CStringList none;
  kalm::qtview::ActionQueue::Post([] { CAusgabePage::SetReportStringList(none, none); });
  Settle();
}

TEST_F(MainWindowTest, ClosingAModifiedProjectAsksToSaveIt) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  htPrj()->SetModified(true);
  // Cancel keeps the window; a failed save keeps it too.
  script().Box(IDCANCEL);
  window->close();
  Settle();
  EXPECT_TRUE(window->isVisible());
  htPrj()->SetPathName(CString::FromUtf8("/nonexistent/dir/haus.kalm"));
  script().Box(IDYES).Box(IDOK);  // save? yes; then the failure's box
  window->close();
  Settle();
  EXPECT_TRUE(window->isVisible());
  EXPECT_TRUE(htPrj()->IsModified());
  // Yes with a writable path saves, then closes.
  const QString saved = dir.filePath(QStringLiteral("haus.kalm"));
  htPrj()->SetPathName(CString(saved.toStdWString().c_str()));
  script().Box(IDYES);
  window->close();
  Settle();
  EXPECT_FALSE(window->isVisible());
  EXPECT_FALSE(htPrj()->IsModified());
  EXPECT_TRUE(QFile::exists(saved));
}

TEST_F(MainWindowTest, SaveAsWritesWhereTheDialogSays) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  script().File(CString(dir.filePath(QStringLiteral("kopie")).toStdWString().c_str()));
  ASSERT_TRUE(window->SaveAs());
  EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("kopie.kalm"))));
  // A project that cannot be read keeps the one open.
  CProjekt* before = htPrj();
  script().Box(IDOK);
  EXPECT_FALSE(window->OpenFile(CString(dir.filePath(QStringLiteral("fehlt.kalm")).toStdWString().c_str())));
  EXPECT_EQ(htPrj(), before);
}

}  // namespace

namespace {

// kalm-gui --shot on the committed project: two renders are the same bytes, near the golden.
TEST(MainWindowShot, RendersTheSameAndNearTheGolden) {
  const QString dir = QStringLiteral(KALM_SCREENS_DIR);
  QDir().mkpath(dir);
  for (const char* name : {"/main-window.png", "/main-window-2.png"}) {
    QFile::remove(dir + name);
    QProcess gui;
    gui.start(QStringLiteral(KALM_GUI_EXE), {QStringLiteral("--shot"), dir + name, QStringLiteral(KALM_PROJECT)});
    ASSERT_TRUE(gui.waitForFinished(60000));
    ASSERT_EQ(gui.exitCode(), 0) << gui.readAllStandardError().toStdString();
  }
  QFile first(dir + "/main-window.png"), second(dir + "/main-window-2.png");
  ASSERT_TRUE(first.open(QIODevice::ReadOnly) && second.open(QIODevice::ReadOnly));
  EXPECT_EQ(first.readAll(), second.readAll());

  const QImage shot(dir + "/main-window.png");
  EXPECT_EQ(shot.size(), QSize(1280, 800));
  const QImage golden(QStringLiteral(KALM_GOLDEN_DIR "/main-window.png"));
  ASSERT_FALSE(golden.isNull());
  ASSERT_EQ(shot.size(), golden.size());
  QImage diff;
  const int off = PixelsOff(shot, golden, diff);
  diff.save(dir + "/main-window-diff.png");
  // At most 0.5 % of the pixels beyond the fuzz.
  EXPECT_LE(off * 200, shot.width() * shot.height()) << off << " pixels off";
}

}  // namespace
