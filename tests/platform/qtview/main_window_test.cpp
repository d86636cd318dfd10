// kalm-gui's main window on the certificate module and a committed project: the project
// dock, the pages as tabs, the output pane and report area, the save exchange before the
// commands, Berechnen, Optionen, the host's toolbar, closing a modified project; the print
// dialog on the host's test module.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QProcess>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <functional>
#include <string>
#include <vector>

#include "QHTBase.h"
#include "trav/datatree.h"
#include "QuorelGL.h"
#include "host/hostui.h"
#include "host/print.h"
#include "host/recorder.h"
#include "main_window.h"
#include "mfc/crt.h"
#include "mfc/ddx.h"
#include "mfc/driver/harness.h"
#include "options_dialog.h"
#include "pixels.h"
#include "print_dialog.h"
#include "qt_app.h"
#include "qtview/dialogs.h"
#include "qtview/host_dialogs.h"
#include "qtview/mirror.h"

using kalm::gui::Q;

namespace {

constexpr UINT kProbeEdit = 100;
constexpr UINT kProbeGrid = 1370;
constexpr int kProbeModule = 99;

// A page of the project element with a template: an edit that takes at most five
// characters, a grid of three rows, and the line commands. It logs its exchanges with the
// element current at the time, and the line commands' update requests.
class CProbePage : public CQuoformView {
  DECLARE_DYNCREATE(CProbePage)

 public:
  CProbePage() : CQuoformView(9650) {}
  void OnInitialUpdate() override {
    grid.SubclassDlgItem(kProbeGrid, this);
    grid.ReleaseColumns();
    grid.AddColumn(QGT_TEXT, L"Bauteil", nullptr, 20, 0);
    CQuoformView::OnInitialUpdate();
  }
  void DoDataExchange(CDataExchange* pDX) override {
    CQuoformView::DoDataExchange(pDX);
    DDX_Text(pDX, kProbeEdit, text);
    DDV_MaxChars(pDX, text, 5);
    const CString current = htGetCurrentPinel() != nullptr ? htGetCurrentPinel()->Bezeichnung() : CString(L"-");
    log.push_back((pDX->m_bSaveAndValidate ? "save " : "load ") + text.ToUtf8() + " @" + current.ToUtf8());
  }
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override {
    auto* n = reinterpret_cast<NMQUOGRID*>(lParam);
    if (n->hdr.idFrom != kProbeGrid) return CQuoformView::OnNotify(wParam, lParam, pResult);
    if (pResult != nullptr) *pResult = 0;
    if (n->hdr.code == static_cast<UINT>(-900) && n->row >= 0 && n->row < 3) {
      n->pValue->pszText = _wcsdup(CString(L"Wand").GetString());
      n->accept = 1;
    }
    return TRUE;
  }
  void OnUpdateNextLine(CCmdUI* pCmdUI) {
    ++updates;
    pCmdUI->Enable(nextEnabled);
  }
  void OnNextLine() { ++commands; }

  CQuoGridCtrl grid;
  CString text;
  std::vector<std::string> log;
  int updates = 0;
  int commands = 0;
  bool nextEnabled = true;

 protected:
  DECLARE_MESSAGE_MAP()
};

IMPLEMENT_DYNCREATE(CProbePage, CQuoformView)

BEGIN_MESSAGE_MAP(CProbePage, CQuoformView)
  ON_UPDATE_COMMAND_UI(53000, OnUpdateNextLine)
  ON_COMMAND(53000, OnNextLine)
END_MESSAGE_MAP()

// A second page of the project, so there is another tab.
class CProbePage2 : public CProbePage {
  DECLARE_DYNCREATE(CProbePage2)
};
IMPLEMENT_DYNCREATE(CProbePage2, CProbePage)

// Runs f on the modal dialog of type D once it shows.
template <class D>
void WhenShown(std::function<void(D&)> f) {
  auto* timer = new QTimer;
  auto tries = std::make_shared<int>(0);
  QObject::connect(timer, &QTimer::timeout, [timer, tries, f] {
    auto* dialog = dynamic_cast<D*>(QApplication::activeModalWidget());
    if (dialog == nullptr && ++*tries < 400) return;
    timer->stop();
    timer->deleteLater();
    if (dialog != nullptr) f(*dialog);
  });
  timer->start(5);
}

// The menu bar's action of that text (menus one level down included).
QAction* MenuAction(QMenuBar* bar, const QString& text) {
  for (QAction* top : bar->actions()) {
    if (top->text() == text) return top;
    if (top->menu() == nullptr) continue;
    for (QAction* a : top->menu()->actions())
      if (a->text() == text) return a;
  }
  return nullptr;
}

class MainWindowTest : public kalm::ui::Harness {
 protected:
  static void SetUpTestSuite() {
    TestApp();
    const kalm::host::LoadResult r = kalm::host::LoadModule(CString::FromUtf8(KALM_MODULE), true);
    ASSERT_EQ(r.status, kalm::host::LoadStatus::Loaded) << r.message.ToUtf8();
    // No page of the module has controls yet: the probe page stands in for one.
    proEleViewParam probe;
    probe.m_nModulId = kProbeModule;
    probe.m_nEleTyp = htPrj()->GetEleTyp();
    probe.m_strTitel = L"Probe";
    probe.m_pViewClass = RUNTIME_CLASS(CProbePage);
    htPrj()->DefProElementAssistentView(probe, false);
    probe.m_strTitel = L"Probe 2";
    probe.m_pViewClass = RUNTIME_CLASS(CProbePage2);
    htPrj()->DefProElementAssistentView(probe, false);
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
    // The harness ends every window: the pages go first and are made again next time.
    kalm::host::ClosePages();
    Harness::TearDown();
  }
  QStringList Tabs() const {
    QStringList out;
    for (int i = 0; i < window->PageTabs()->count(); ++i) out << window->PageTabs()->tabText(i);
    return out;
  }
  QTreeWidgetItem* VariantItem() const { return window->ProjectTree()->topLevelItem(1)->child(0)->child(0); }
  // The project current with the probe page shown, its edit empty.
  CProbePage* ShowProbe() {
    emit window->ProjectTree()->itemClicked(window->ProjectTree()->topLevelItem(0), 0);
    Settle();
    auto* page = dynamic_cast<CProbePage*>(kalm::host::ActivePage());
    EXPECT_NE(page, nullptr);
    if (page == nullptr) return nullptr;
    page->SetDlgItemText(kProbeEdit, L"");
    kalm::qtview::Mirror::SyncAll();
    page->log.clear();
    return page;
  }
  QLineEdit* ProbeEdit() const {
    return window->PageMirror() != nullptr ? qobject_cast<QLineEdit*>(window->PageMirror()->WidgetFor(kProbeEdit)) : nullptr;
  }
  QAction* Menu(const char* text) const { return MenuAction(window->menuBar(), QString::fromUtf8(text)); }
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
  CRuntimeClass* third = nullptr;
  for (const kalm::host::PageInfo& p : kalm::host::CurrentPages()) {
    if (!p.shown) continue;
    expected << Q(p.title);
    if (expected.size() == 3) third = p.viewClass;
  }
  ASSERT_GE(expected.size(), 3);
  EXPECT_EQ(Tabs(), expected);
  EXPECT_EQ(window->PageTabs()->currentIndex(), 0);
  // The general-data page shows its controls, not its title.
  EXPECT_FALSE(window->PageTitle()->isVisible());

  // A click on the second tab goes to the page manager; it shows the second page, the
  // building data, with its controls.
  emit window->PageTabs()->tabBarClicked(1);
  Settle();
  EXPECT_EQ(window->PageTabs()->currentIndex(), 1);
  EXPECT_EQ(expected[1], QString::fromUtf8("Geb\u00e4udedaten"));
  EXPECT_FALSE(window->PageTitle()->isVisible());
  ASSERT_NE(window->PageMirror(), nullptr);
  EXPECT_NE(window->PageMirror()->WidgetFor(5124), nullptr);

  // Hidden by the module: the tab goes. (Not the general-data page's load, which applies the
  // variant's own rule again.)
  kalm::qtview::ActionQueue::Post([third] { htShowProEleView(third, false); });
  Settle();
  QStringList without = expected;
  without.removeAt(2);
  EXPECT_EQ(Tabs(), without);
  kalm::qtview::ActionQueue::Post([third] { htShowProEleView(third, true); });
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

TEST_F(MainWindowTest, TextTypedThenAClickInTheTreeIsSavedFirst) {
  CProbePage* page = ShowProbe();
  ASSERT_NE(page, nullptr);
  ASSERT_NE(ProbeEdit(), nullptr);
  QTest::keyClicks(ProbeEdit(), QStringLiteral("12,5"));
  emit window->ProjectTree()->itemClicked(VariantItem(), 0);
  Settle();
  // The page took the text while the project was still current; then the variant became it.
  ASSERT_FALSE(page->log.empty());
  EXPECT_EQ(page->log.front(), "save 12,5 @" + htPrj()->Bezeichnung().ToUtf8());
  EXPECT_EQ(page->text, CString(L"12,5"));
  EXPECT_EQ(htGetCurrentPinel()->Bezeichnung(), CString(L"Variante"));
  EXPECT_EQ(window->ProjectTree()->currentItem(), VariantItem());
}

TEST_F(MainWindowTest, AFailedCheckShowsItsMessageKeepsTheFocusAndStopsTheCommand) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString target = dir.filePath(QStringLiteral("haus.kalm"));
  struct Case {
    const char* name;
    std::function<void()> command;
    std::function<void()> unchanged;  // what the command would have done did not happen
  };
  const std::vector<Case> cases = {
      {"tree", [&] { emit window->ProjectTree()->itemClicked(VariantItem(), 0); }, [] {}},
      {"tab", [&] { emit window->PageTabs()->tabBarClicked(1); },
       [&] { EXPECT_EQ(window->PageTabs()->currentIndex(), 0); }},
      {"Speichern",
       [&] {
         htPrj()->SetPathName(CString(target.toStdWString().c_str()));
         Menu("&Speichern")->trigger();
       },
       [&] { EXPECT_FALSE(QFile::exists(target)); }},
      {"Berechnen", [&] { Menu("&Berechnen")->trigger(); },
       [&] {
         EXPECT_EQ(kalm::host::GetRecords().calculations, 0);
         EXPECT_EQ(window->OutputLines()->topLevelItemCount(), 1);  // not emptied
       }},
      // Öffnen would ask for a file: the strict script fails the test if it does.
      {"Öffnen", [&] { Menu("Ö&ffnen...")->trigger(); }, [] {}},
      {"Beenden", [&] { Menu("&Beenden")->trigger(); }, [&] { EXPECT_TRUE(window->isVisible()); }},
      {"line",
       [&] {
         emit window->OutputLines()->itemActivated(window->OutputLines()->topLevelItem(0), 0);
       },
       [] {}},
  };
  CProElement* variant = htGetCurrentPinel();
  ASSERT_NE(variant, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CProbePage* page = ShowProbe();
    ASSERT_NE(page, nullptr);
    window->OutputLines()->clear();
    kalm::qtview::ActionQueue::Post([variant] { CAusgabePage::PrintWarning(variant, 0, 0, L"Die Fensterfläche fehlt."); });
    Settle();
    kalm::host::ClearRecords();
    QTest::keyClicks(ProbeEdit(), QStringLiteral("zu lang"));
    Settle();
    script().Box(IDOK);  // the check's one message
    c.command();
    Settle();
    EXPECT_TRUE(kalm::ui::ScriptProblems().empty()) << ::testing::PrintToString(kalm::ui::ScriptProblems());
    EXPECT_EQ(kalm::ui::GetFocusWindow(), page->GetDlgItem(kProbeEdit)->GetSafeHwnd());
    EXPECT_EQ(htGetCurrentPinel(), htPrj());
    EXPECT_EQ(kalm::host::ActivePage(), page);
    c.unchanged();
  }
}

TEST_F(MainWindowTest, BerechnenEmptiesTheOutputPaneThenShowsTheCalculationsMessages) {
  ASSERT_TRUE(window->OpenFile(CString::FromUtf8(KALM_CONSUMPTION_PROJECT)));
  CProbePage* page = ShowProbe();
  ASSERT_NE(page, nullptr);
  kalm::qtview::ActionQueue::Post([] { CAusgabePage::PrintComment(L"Eine alte Zeile."); });
  Settle();
  ASSERT_EQ(window->OutputLines()->topLevelItemCount(), 1);
  kalm::host::ClearRecords();
  Menu("&Berechnen")->trigger();
  Settle();
  EXPECT_EQ(kalm::host::GetRecords().calculations, 1);
  // The project's postcode names no weather station: the one note of its calculation.
  QTreeWidget* lines = window->OutputLines();
  ASSERT_EQ(lines->topLevelItemCount(), 1);
  EXPECT_EQ(lines->topLevelItem(0)->text(0), QStringLiteral("Hinweis"));
  EXPECT_EQ(lines->topLevelItem(0)->text(1),
            QString::fromUtf8(" (Variante) Klimafaktoren: Es wurde keine Wetterstation gewählt. Die Eingabe der "
                              "Klimafaktoren kann manuell erfolgen."));
  EXPECT_EQ(lines->topLevelItem(0)->text(2), QStringLiteral("Variante"));
  // The shown page saved its values first, then loaded the results.
  const std::string at = " @" + htPrj()->Bezeichnung().ToUtf8();
  EXPECT_EQ(page->log, (std::vector<std::string>{"save " + at, "load " + at}));
}

TEST_F(MainWindowTest, ActivatingALineGoesToItsElementPageControlAndRow) {
  CProbePage* page = ShowProbe();
  ASSERT_NE(page, nullptr);
  kalm::qtview::ActionQueue::Post([] { CAusgabePage::PrintError(htPrj(), 0, kProbeModule, L"Die Wand fehlt.", kProbeGrid, nullptr, 0, 2); });
  emit window->ProjectTree()->itemClicked(VariantItem(), 0);
  Settle();
  ASSERT_NE(htGetCurrentPinel(), htPrj());
  QTreeWidget* lines = window->OutputLines();
  ASSERT_GE(lines->topLevelItemCount(), 1);
  emit lines->itemActivated(lines->topLevelItem(lines->topLevelItemCount() - 1), 0);
  Settle();
  EXPECT_EQ(htGetCurrentPinel(), htPrj());
  EXPECT_EQ(kalm::host::ActivePage(), page);
  EXPECT_EQ(kalm::ui::GetFocusWindow(), page->grid.GetSafeHwnd());
  EXPECT_EQ(page->grid.GetCurrentRow(), 2);
}

TEST_F(MainWindowTest, ThePageFillsThePageAreaAndTheModelGetsItsSize) {
  CProbePage* page = ShowProbe();
  ASSERT_NE(page, nullptr);
  QWidget* shown = window->PageMirror()->Widget();
  const QSize natural = shown->minimumSizeHint().expandedTo(shown->minimumSize());
  Settle();
  QWidget* area = shown->parentWidget();
  ASSERT_NE(area, nullptr);
  // At 1280 x 800 the area is wider than the small probe template needs.
  EXPECT_GT(area->width(), natural.width());
  EXPECT_EQ(shown->size(), area->size());
  CRect client;
  page->GetClientRect(&client);
  EXPECT_EQ(client.Width(), shown->width());
  EXPECT_EQ(client.Height(), shown->height());
  // A window smaller than the template keeps the page at its size; the area scrolls.
  window->resize(200, 150);
  Settle();
  EXPECT_GE(shown->width(), natural.width());
  EXPECT_GE(shown->height(), natural.height());
}

TEST_F(MainWindowTest, TheToolbarAsksTheLineCommandsOnAClickOnly) {
  CProbePage* page = ShowProbe();
  ASSERT_NE(page, nullptr);
  QAction* next = window->HostButton(53000);
  ASSERT_NE(next, nullptr);
  // Idle, refreshes and repaints ask nothing: asking moves a line page's line.
  for (int i = 0; i < 5; ++i) {
    window->Refresh();
    window->repaint();
    QCoreApplication::processEvents();
  }
  EXPECT_EQ(page->updates, 0);
  EXPECT_TRUE(next->isEnabled());
  // A click asks once, then sends the command the answer enabled.
  next->trigger();
  Settle();
  EXPECT_EQ(page->updates, 1);
  EXPECT_EQ(page->commands, 1);
  // Disabled by the answer (the line moved): not sent.
  page->nextEnabled = false;
  next->trigger();
  Settle();
  EXPECT_EQ(page->updates, 2);
  EXPECT_EQ(page->commands, 1);
}

TEST_F(MainWindowTest, HostButtonsShowAsHtHideButtonSays) {
  ASSERT_NE(window->HostButton(1431), nullptr);
  ASSERT_NE(window->HostButton(1432), nullptr);
  EXPECT_TRUE(window->HostButton(1431)->isVisible());
  kalm::qtview::ActionQueue::Post([] {
    htHideButton(1431, true);
    htHideButton(1432, true);
    htHideButton(1432, false);
  });
  Settle();
  EXPECT_FALSE(window->HostButton(1431)->isVisible());
  EXPECT_TRUE(window->HostButton(1432)->isVisible());
  kalm::qtview::ActionQueue::Post([] { htHideButton(1431, false); });
  Settle();
  EXPECT_TRUE(window->HostButton(1431)->isVisible());
}

TEST_F(MainWindowTest, OptionenShowsTheModulesSettingsPage) {
  bool shown = false;
  WhenShown<kalm::gui::OptionsDialog>([&](kalm::gui::OptionsDialog& d) {
    shown = true;
    // The module's one settings page, titled as its template.
    EXPECT_EQ(d.Host().Pages().size(), 1u);
    ASSERT_EQ(d.PageTabs()->count(), 1);
    EXPECT_EQ(d.PageTabs()->tabText(0), QStringLiteral("GEG/Kalm"));
    EXPECT_NE(d.PageMirror(), nullptr);
    for (QPushButton* b : d.findChildren<QPushButton*>())
      if (b->text() == QStringLiteral("OK")) b->click();
  });
  Menu("&Optionen...")->trigger();
  Settle();
  EXPECT_TRUE(shown);
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(MainWindowTest, DruckenShowsThePrintDialog) {
  bool shown = false;
  WhenShown<kalm::gui::PrintDialog>([&](kalm::gui::PrintDialog& d) {
    shown = true;
    // The module's topics (their choice and preview: on the test module below).
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Drucken"));
    EXPECT_GT(d.Topics()->count(), 0);
    d.reject();
  });
  Menu("&Drucken...")->trigger();
  Settle();
  EXPECT_TRUE(shown);
}

// The topics and the preview are what the PDF will be: consumption results are not stored
// in the file, so Drucken calculates as Berechnen does before the dialog lists the topics.
TEST_F(MainWindowTest, DruckenCalculatesBeforeListing) {
  ASSERT_TRUE(window->OpenFile(CString::FromUtf8(KALM_CONSUMPTION_PROJECT)));
  kalm::host::ClearRecords();
  int calculations = -1;
  QString first;
  WhenShown<kalm::gui::PrintDialog>([&](kalm::gui::PrintDialog& d) {
    calculations = kalm::host::GetRecords().calculations;
    if (window->OutputLines()->topLevelItemCount() > 0) first = window->OutputLines()->topLevelItem(0)->text(1);
    d.reject();
  });
  Menu("&Drucken...")->trigger();
  Settle();
  EXPECT_EQ(calculations, 1);
  // The calculation's note comes first; the availability questions report the missing
  // volume after it.
  EXPECT_TRUE(first.contains(QStringLiteral("Klimafaktoren: Es wurde keine Wetterstation gewählt"))) << first.toStdString();
}

// The preview of both samples' pages 1 and 3 (topics 1 and 5), near their goldens
// (screens/preview-*.png; KALM_SHOT_ONLY: the shots without the comparison).
TEST_F(MainWindowTest, ThePreviewOfTheSamplesPagesOneAndThree) {
  const struct {
    const char* projekt;
    const char* name;
  } proben[] = {{KALM_PROJECT, "box-house"}, {KALM_CONSUMPTION_PROJECT, "consumption-house"}};
  const QString dir = QStringLiteral(KALM_SCREENS_DIR);
  QDir().mkpath(dir);
  for (const auto& p : proben) {
    SCOPED_TRACE(p.name);
    ASSERT_TRUE(window->OpenFile(CString::FromUtf8(p.projekt)));
    std::vector<QImage> seiten;
    WhenShown<kalm::gui::PrintDialog>([&](kalm::gui::PrintDialog& d) {
      // Chosen without the list's signal, whose posted preview would outlive the dialog.
      const QSignalBlocker stumm(d.Topics());
      d.Topics()->clearSelection();
      for (int i = 0; i < d.Topics()->count(); ++i) {
        const QString text = d.Topics()->item(i)->text();
        if (text.startsWith(QStringLiteral("1  ")) || text.startsWith(QStringLiteral("5  "))) d.Topics()->item(i)->setSelected(true);
      }
      d.ShowPreview();
      for (QLabel* seite : d.PreviewPages()) seiten.push_back(seite->pixmap().toImage());
      d.reject();
    });
    Menu("&Drucken...")->trigger();
    Settle();
    ASSERT_EQ(seiten.size(), 2u);
    for (int i = 0; i < 2; ++i) {
      const QString datei = QStringLiteral("/preview-%1-%2.png").arg(QString::fromUtf8(p.name)).arg(i == 0 ? 1 : 3);
      seiten[i].save(dir + datei);
      if (qEnvironmentVariableIsSet("KALM_SHOT_ONLY")) continue;  // update-goldens takes the shots only
      const QImage golden(QStringLiteral(KALM_GOLDEN_DIR) + datei);
      ASSERT_FALSE(golden.isNull()) << datei.toStdString();
      ASSERT_EQ(seiten[i].size(), golden.size());
      QImage diff;
      const int off = PixelsOff(seiten[i].convertToFormat(QImage::Format_RGB32), golden.convertToFormat(QImage::Format_RGB32), diff);
      diff.save(dir + QStringLiteral("/diff") + datei.mid(1));
      // At most 0.5 % of the pixels beyond the fuzz.
      EXPECT_LE(off * 200, golden.width() * golden.height()) << datei.toStdString() << ": " << off << " pixels off";
    }
  }
}

}  // namespace

namespace {

// Datei → Drucken on the host's test module: its topics, the preview of one and the PDF.
class PrintDialogTest : public kalm::ui::Harness {
 protected:
  static void SetUpTestSuite() {
    TestApp();
    setenv("TEST_MODULE_LAYOUTS", KALM_TEST_LAYOUTS, 1);
    const kalm::host::LoadResult r = kalm::host::LoadModule(CString::FromUtf8(KALM_TEST_MODULE), true);
    ASSERT_EQ(r.status, kalm::host::LoadStatus::Loaded) << r.message.ToUtf8();
  }
  static void TearDownTestSuite() {
    kalm::host::ClosePages();
    kalm::host::UnloadAllModules();
  }
  void SetUp() override {
    Harness::SetUp();
    kalm::host::NewProject();
    dialog = std::make_unique<kalm::gui::PrintDialog>();
  }
  void TearDown() override {
    dialog.reset();
    Harness::TearDown();
  }
  void Choose(int row) {
    dialog->Topics()->clearSelection();
    dialog->Topics()->item(row)->setSelected(true);
    Settle();
  }
  std::unique_ptr<kalm::gui::PrintDialog> dialog;
};

TEST_F(PrintDialogTest, TopicsInTreeOrderTheUnavailableOneNotChosen) {
  QListWidget* topics = dialog->Topics();
  ASSERT_EQ(topics->count(), 4);
  EXPECT_EQ(topics->item(0)->text(), QStringLiteral("1  Testseite"));
  EXPECT_EQ(topics->item(2)->text(), QString::fromUtf8("3  Nie verfügbar (nicht verfügbar)"));
  EXPECT_FALSE(topics->item(2)->flags() & Qt::ItemIsSelectable);
  EXPECT_TRUE(topics->item(3)->flags() & Qt::ItemIsSelectable);
}

TEST_F(PrintDialogTest, ThePreviewShowsTheTopicsPagesAndThePdfIsWritten) {
  Choose(0);
  // One A4 page at 48 dpi: 210 mm / 25.4 * 48 = 396.9, 297 mm / 25.4 * 48 = 561.3 pixels.
  ASSERT_EQ(dialog->PreviewPages().size(), 1u);
  const QSize size = dialog->PreviewPages()[0]->pixmap().size();
  EXPECT_NEAR(size.width(), 397, 1);
  EXPECT_NEAR(size.height(), 561, 1);
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  // A name without the ending gets ".pdf".
  script().File(CString(dir.filePath(QStringLiteral("ausweis")).toStdWString().c_str()));
  ASSERT_TRUE(dialog->SavePdf());
  QFile pdf(dir.filePath(QStringLiteral("ausweis.pdf")));
  ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
  EXPECT_TRUE(pdf.read(5) == "%PDF-");
}

TEST_F(PrintDialogTest, ATopicThatCannotBePrintedShowsWhyAndWritesNothing) {
  Choose(1);  // its layout is refused
  EXPECT_TRUE(dialog->PreviewPages().empty());
  EXPECT_TRUE(dialog->Status()->text().contains(QStringLiteral("topic 2")));
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString out = dir.filePath(QStringLiteral("ausweis.pdf"));
  script().File(CString(out.toStdWString().c_str())).Box(IDOK);
  EXPECT_FALSE(dialog->SavePdf());
  EXPECT_FALSE(QFile::exists(out));
  // Cancel in the file dialog writes nothing either.
  Choose(0);
  script().FileCancel();
  EXPECT_FALSE(dialog->SavePdf());
  EXPECT_TRUE(QDir(dir.path()).isEmpty());
}

// Compares a shot with its golden: the same size, at most 0.5 % of the pixels beyond the fuzz.
void ExpectNearGolden(const QString& shotPath, const QString& name) {
  const QImage shot(shotPath);
  ASSERT_FALSE(shot.isNull()) << shotPath.toStdString();
  const QImage golden(QStringLiteral(KALM_GOLDEN_DIR "/") + name);
  ASSERT_FALSE(golden.isNull()) << name.toStdString();
  ASSERT_EQ(shot.size(), golden.size());
  QImage diff;
  const int off = PixelsOff(shot, golden, diff);
  diff.save(shotPath + QStringLiteral("-diff.png"));
  EXPECT_LE(off * 200, shot.width() * shot.height()) << off << " pixels off";
}

// A report layout in the report area: drawn by the engine in place of the table (shot
// screens/report-mask.png near its golden), the engine's reason for a layout it refuses,
// and the table again after a string list.
TEST_F(MainWindowTest, TheReportAreaShowsAReportLayout) {
  static CDataTree tree;
  tree.cleanUp();
  CDataTree* inner = tree.AddChild()->AddChild();
  inner->AddValue(L"QP", L"16512");
  inner->AddValue(L"HT_PRUEFUNG", L"HT' = 0.31 W/(m\u00b2K)  \u2264  HT'max = 0.35 W/(m\u00b2K)");
  const CString layout = CString::FromUtf8(KALM_QTVIEW_FIXTURES "/bericht.prx");
  kalm::qtview::ActionQueue::Post([&] { CAusgabePage::SetReportMask(layout, &tree); });
  Settle();
  QLabel* mask = window->ReportMask();
  ASSERT_NE(mask, nullptr);
  EXPECT_TRUE(mask->isVisible());
  EXPECT_FALSE(window->ReportArea()->isVisible());
  const QImage shot = mask->pixmap().toImage();
  ASSERT_FALSE(shot.isNull()) << mask->text().toStdString();
  const QString dir = QStringLiteral(KALM_SCREENS_DIR);
  QDir().mkpath(dir);
  shot.save(dir + QStringLiteral("/report-mask.png"));
  if (!qEnvironmentVariableIsSet("KALM_SHOT_ONLY")) ExpectNearGolden(dir + QStringLiteral("/report-mask.png"), QStringLiteral("report-mask.png"));

  const CString refused = CString::FromUtf8(KALM_TEST_LAYOUTS "/abgelehnt.prx");
  kalm::qtview::ActionQueue::Post([&] { CAusgabePage::SetReportMask(refused, &tree); });
  Settle();
  EXPECT_TRUE(mask->pixmap().isNull());
  EXPECT_TRUE(mask->text().startsWith(QStringLiteral("the report layout was refused"))) << mask->text().toStdString();

  static CStringList links, rechts;
  links.RemoveAll();
  links.AddTail(L"Endenergie");
  kalm::qtview::ActionQueue::Post([] { CAusgabePage::SetReportStringList(links, rechts); });
  Settle();
  EXPECT_TRUE(window->ReportArea()->isVisible());
  EXPECT_FALSE(mask->isVisible());
  ASSERT_EQ(window->ReportArea()->rowCount(), 1);
  EXPECT_EQ(window->ReportArea()->item(0, 0)->text(), QStringLiteral("Endenergie"));
  static CStringList none;
  kalm::qtview::ActionQueue::Post([] { CAusgabePage::SetReportStringList(none, none); });
  Settle();
}

// box-house calculated (Berechnen) and its variant shown: the page hands the proof report to
// the report area, drawn at the pane's resolution (shot screens/nachweis-report.png near its
// golden). q_P = 16511.6 kWh/a / 153.6 m² = 107.50 kWh/(m²a) is above q_p,max, so the q_p
// check carries the not-met picture; H_T' 0.31 <= 0.35 the met one.
TEST_F(MainWindowTest, TheProofReportOfTheSampleBoxInTheReportArea) {
  Menu("&Berechnen")->trigger();
  Settle();
  emit window->ProjectTree()->itemClicked(VariantItem(), 0);
  Settle();
  const kalm::host::ReportArea area = kalm::host::GetReportArea();
  EXPECT_TRUE(area.mask.Right(24) == L"KalmQpNachweisReport.prx") << area.mask.ToUtf8();
  ASSERT_NE(area.tree, nullptr);
  ASSERT_NE(area.tree->GetChild(0), nullptr);
  const CDataTree* r = area.tree->GetChild(0)->GetChild(0);
  ASSERT_NE(r, nullptr);
  auto wert = [&](const wchar_t* name) {
    CString t = L"<none>";
    r->GetValue(name, t);
    return t.ToUtf8();
  };
  const std::string support = (htGetRootPath() + L"Kalm\\Support\\").ToUtf8();
  EXPECT_EQ(wert(L"HT_PRUEFUNG").rfind("HT' = 0.31 W/(m\u00b2K)  \u2264  HT'max = 0.35 W/(m\u00b2K)", 0), 0u) << wert(L"HT_PRUEFUNG");
  EXPECT_EQ(wert(L"NACHWEISHT1_BMP"), support + "NachweisErbracht.bmp");
  EXPECT_EQ(wert(L"QP_PRUEFUNG").rfind("Qp = 107.50 kWh/(m\u00b2a)  >  Qp,max = ", 0), 0u) << wert(L"QP_PRUEFUNG");
  EXPECT_EQ(wert(L"NACHWEISQP1_BMP"), support + "NachweisNichtErbracht.bmp");

  QLabel* mask = window->ReportMask();
  ASSERT_NE(mask, nullptr);
  EXPECT_TRUE(mask->isVisible());
  std::vector<kalm::host::PageImage> pages;
  const kalm::host::PrintOutcome drawn = kalm::host::PreviewReportMask(mask->logicalDpiY(), pages);
  ASSERT_TRUE(drawn.ok) << drawn.error.ToUtf8();
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_TRUE(drawn.warnings.empty()) << drawn.warnings.front().ToUtf8();  // both pictures found
  QImage shot;
  ASSERT_TRUE(shot.loadFromData(reinterpret_cast<const uchar*>(pages.front().png.data()),
                                static_cast<int>(pages.front().png.size()), "PNG"));
  EXPECT_EQ(shot.size(), mask->pixmap().size());  // what the pane shows
  const QString dir = QStringLiteral(KALM_SCREENS_DIR);
  QDir().mkpath(dir);
  const QString out = dir + QStringLiteral("/nachweis-report.png");
  ASSERT_TRUE(shot.save(out));
  if (qEnvironmentVariableIsSet("KALM_SHOT_ONLY")) return;  // update-goldens takes the shot only
  ExpectNearGolden(out, QStringLiteral("nachweis-report.png"));
}

// The special-rules dialog in its modal run from its button on the general-data page: shot
// while it runs, then closed with "Abbrechen".
TEST_F(MainWindowTest, SpecialRulesDialogRunsFromItsButtonNearTheGolden) {
  ASSERT_NE(window->PageMirror(), nullptr);
  auto* button = qobject_cast<QPushButton*>(window->PageMirror()->WidgetFor(5209));
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->text(), QStringLiteral("Auswahl..."));
  const QString dir = QStringLiteral(KALM_SCREENS_DIR);
  QDir().mkpath(dir);
  const QString out = dir + QStringLiteral("/sonderregelungen.png");
  QFile::remove(out);
  kalm::qtview::QtModalRunner runner;
  QString titel;
  runner.onShown = [&](kalm::qtview::Mirror& m) {
    kalm::qtview::ActionQueue::RunPending();
    titel = m.Widget()->windowTitle();
    EXPECT_TRUE(kalm::qtview::WriteShot(*m.Widget(), out));
    QTest::mouseClick(m.WidgetFor(2), Qt::LeftButton);  // "Abbrechen"
  };
  QTest::mouseClick(button, Qt::LeftButton);
  Settle();
  EXPECT_EQ(titel, QStringLiteral("Sonderregelungen nach GEG/Kalm"));
  ASSERT_FALSE(kalm::ui::DialogRuns().empty());
  EXPECT_EQ(kalm::ui::DialogRuns().back().templateId, 6007u);
  EXPECT_EQ(kalm::ui::DialogRuns().back().result, IDCANCEL);
  if (qEnvironmentVariableIsSet("KALM_SHOT_ONLY")) return;  // update-goldens takes the shot only
  ExpectNearGolden(out, QStringLiteral("sonderregelungen.png"));
}

// The surface-resistances dialog in its modal run from the building-data page (its button
// is hidden, so the page gets the button's command): shot while it runs, then cancelled.
TEST_F(MainWindowTest, SurfaceResistancesDialogRunsFromTheBuildingDataPageNearTheGolden) {
  emit window->PageTabs()->tabBarClicked(1);
  Settle();
  CWnd* page = kalm::host::ActivePage();
  ASSERT_NE(page, nullptr);
  ASSERT_NE(page->GetDlgItem(5213), nullptr);
  const QString dir = QStringLiteral(KALM_SCREENS_DIR);
  QDir().mkpath(dir);
  const QString out = dir + QStringLiteral("/waermeuebergang.png");
  QFile::remove(out);
  kalm::qtview::QtModalRunner runner;
  QString titel, aufwaerts;
  runner.onShown = [&](kalm::qtview::Mirror& m) {
    kalm::qtview::ActionQueue::RunPending();
    titel = m.Widget()->windowTitle();
    if (auto* edit = qobject_cast<QLineEdit*>(m.WidgetFor(1004))) aufwaerts = edit->text();
    EXPECT_TRUE(kalm::qtview::WriteShot(*m.Widget(), out));
    QTest::mouseClick(m.WidgetFor(2), Qt::LeftButton);  // "Abbrechen"
  };
  page->SendMessage(WM_COMMAND, static_cast<WPARAM>(5213 | (BN_CLICKED << 16)), 0);
  Settle();
  EXPECT_EQ(titel, QString::fromUtf8("W\u00e4rme\u00fcbergangswiderst\u00e4nde"));
  EXPECT_EQ(aufwaerts, QStringLiteral("0.10"));
  ASSERT_FALSE(kalm::ui::DialogRuns().empty());
  EXPECT_EQ(kalm::ui::DialogRuns().back().templateId, 6039u);
  EXPECT_EQ(kalm::ui::DialogRuns().back().result, IDCANCEL);
  if (qEnvironmentVariableIsSet("KALM_SHOT_ONLY")) return;  // update-goldens takes the shot only
  ExpectNearGolden(out, QStringLiteral("waermeuebergang.png"));
}

// The equivalent-building dialog in its modal run from "Erzeugen" on the quick-entry page
// of its sample (A_N 150, A/Ve 0.6, q_h 100: edge 9.1 m, height 3.1 m): shot while it runs,
// then cancelled.
TEST_F(MainWindowTest, EquivalentBuildingDialogRunsFromErzeugenNearTheGolden) {
  ASSERT_TRUE(window->OpenFile(CString::FromUtf8(KALM_QUICK_ENTRY_PROJECT)));
  Settle();
  const int tab = static_cast<int>(Tabs().indexOf(QStringLiteral("Schnelleingabe")));
  ASSERT_GE(tab, 0) << Tabs().join(QStringLiteral(", ")).toStdString();
  emit window->PageTabs()->tabBarClicked(tab);
  Settle();
  ASSERT_NE(window->PageMirror(), nullptr);
  auto* button = qobject_cast<QPushButton*>(window->PageMirror()->WidgetFor(5271));
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->text(), QStringLiteral("Erzeugen"));
  const QString dir = QStringLiteral(KALM_SCREENS_DIR);
  QDir().mkpath(dir);
  const QString out = dir + QStringLiteral("/uebergabe.png");
  QFile::remove(out);
  kalm::qtview::QtModalRunner runner;
  QString titel, kante;
  runner.onShown = [&](kalm::qtview::Mirror& m) {
    kalm::qtview::ActionQueue::RunPending();
    titel = m.Widget()->windowTitle();
    if (auto* label = qobject_cast<QLabel*>(m.WidgetFor(5277))) kante = label->text();
    EXPECT_TRUE(kalm::qtview::WriteShot(*m.Widget(), out));
    QTest::mouseClick(m.WidgetFor(2), Qt::LeftButton);  // "Abbrechen"
  };
  QTest::mouseClick(button, Qt::LeftButton);
  Settle();
  EXPECT_EQ(titel, QString::fromUtf8("\u00c4quivalentes Geb\u00e4ude"));
  EXPECT_EQ(kante, QString::fromUtf8("Kantenl\u00e4nge = 9.1 m"));
  ASSERT_FALSE(kalm::ui::DialogRuns().empty());
  EXPECT_EQ(kalm::ui::DialogRuns().back().templateId, 6051u);
  EXPECT_EQ(kalm::ui::DialogRuns().back().result, IDCANCEL);
  if (qEnvironmentVariableIsSet("KALM_SHOT_ONLY")) return;  // update-goldens takes the shot only
  ExpectNearGolden(out, QStringLiteral("uebergabe.png"));
}

// The results page's print-data button as a user clicks it: a radio clicked in the dialog,
// then Escape; the click is kept (the dialog shows it when opened again) and the project
// is modified. "Gesamtergebnis" shows the assessment in a scroll area over the A4 page
// (794 x 1123 at 96 dpi).
TEST_F(MainWindowTest, PrintDataAndResultViewFromTheResultsPage) {
  emit window->ProjectTree()->itemClicked(VariantItem(), 0);
  Settle();
  const int tab = Tabs().indexOf(QStringLiteral("Ergebnis"));
  ASSERT_GE(tab, 0);
  emit window->PageTabs()->tabBarClicked(tab);
  Settle();
  ASSERT_NE(window->PageMirror(), nullptr);
  auto* druckdaten = qobject_cast<QPushButton*>(window->PageMirror()->WidgetFor(5215));
  ASSERT_NE(druckdaten, nullptr);
  htPrj()->SetModified(false);
  kalm::qtview::QtModalRunner runner;
  bool geprueft = false;
  runner.onShown = [&](kalm::qtview::Mirror& m) {
    kalm::qtview::ActionQueue::RunPending();
    auto* modernisierung = qobject_cast<QAbstractButton*>(m.WidgetFor(5162));
    ASSERT_NE(modernisierung, nullptr);
    if (!geprueft) {
      QTest::mouseClick(modernisierung, Qt::LeftButton);
      Settle();
      QTest::keyClick(modernisierung, Qt::Key_Escape);
    } else {
      EXPECT_TRUE(modernisierung->isChecked());
      QTest::mouseClick(m.WidgetFor(1), Qt::LeftButton);  // "Beenden"
    }
    geprueft = true;
  };
  QTest::mouseClick(druckdaten, Qt::LeftButton);
  Settle();
  ASSERT_FALSE(kalm::ui::DialogRuns().empty());
  EXPECT_EQ(kalm::ui::DialogRuns().back().templateId, 6055u);
  EXPECT_EQ(kalm::ui::DialogRuns().back().result, IDCANCEL);
  EXPECT_TRUE(htPrj()->IsModified());
  QTest::mouseClick(druckdaten, Qt::LeftButton);
  Settle();
  EXPECT_EQ(kalm::ui::DialogRuns().back().result, IDOK);

  QSize seite;
  QString titel;
  runner.onShown = [&](kalm::qtview::Mirror& m) {
    kalm::qtview::ActionQueue::RunPending();
    titel = m.Widget()->windowTitle();
    if (auto* area = m.Widget()->findChild<QScrollArea*>(); area != nullptr && area->widget() != nullptr)
      seite = area->widget()->size();
    const HWND root = m.Root();
    kalm::qtview::ActionQueue::Post([root] {
      if (auto* dlg = dynamic_cast<CDialog*>(CWnd::FromHandlePermanent(root))) dlg->EndDialog(IDCANCEL);
    });
  };
  QTest::mouseClick(window->PageMirror()->WidgetFor(5052), Qt::LeftButton);  // "Gesamtergebnis"
  Settle();
  EXPECT_EQ(kalm::ui::DialogRuns().back().templateId, 6043u);
  EXPECT_EQ(titel, QStringLiteral("Anlagen-Ergebnis"));
  EXPECT_EQ(seite, QSize(794, 1123));
}

// The module's settings page in the options dialog, in its modal run: shot while it runs
// with the sample's values, then closed with "Abbrechen".
TEST_F(MainWindowTest, TheSettingsPageInTheOptionsNearTheGolden) {
  const QString dir = QStringLiteral(KALM_SCREENS_DIR);
  QDir().mkpath(dir);
  const QString out = dir + QStringLiteral("/konfiguration.png");
  QFile::remove(out);
  QString vor1995;
  WhenShown<kalm::gui::OptionsDialog>([&](kalm::gui::OptionsDialog& d) {
    kalm::qtview::ActionQueue::RunPending();
    if (auto* edit = qobject_cast<QLineEdit*>(d.PageMirror()->WidgetFor(5065))) vor1995 = edit->text();
    EXPECT_TRUE(kalm::qtview::WriteShot(d, out));
    for (QPushButton* b : d.findChildren<QPushButton*>())
      if (b->text() == QStringLiteral("Abbrechen")) b->click();
  });
  Menu("&Optionen...")->trigger();
  Settle();
  EXPECT_EQ(vor1995, QStringLiteral("275.0"));
  if (qEnvironmentVariableIsSet("KALM_SHOT_ONLY")) return;  // update-goldens takes the shot only
  ExpectNearGolden(out, QStringLiteral("konfiguration.png"));
}

// kalm-gui --page on the committed project: a page alone, twice the same bytes, near its golden.
void ExpectPageShotNearGolden(const char* pageClass, const QString& name, const QString& project = QStringLiteral(KALM_PROJECT)) {
  const QString dir = QStringLiteral(KALM_SCREENS_DIR);
  QDir().mkpath(dir);
  const QString first = dir + QStringLiteral("/") + name, second = first + QStringLiteral("-2.png");
  for (const QString& path : {first, second}) {
    QFile::remove(path);
    QProcess gui;
    gui.start(QStringLiteral(KALM_GUI_EXE), {QStringLiteral("--page"), QString::fromUtf8(pageClass),
                                             QStringLiteral("--shot"), path, project});
    ASSERT_TRUE(gui.waitForFinished(60000));
    ASSERT_EQ(gui.exitCode(), 0) << gui.readAllStandardError().toStdString();
  }
  QFile a(first), b(second);
  ASSERT_TRUE(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
  EXPECT_EQ(a.readAll(), b.readAll());
  ExpectNearGolden(first, name);
}

TEST(PageShot, BuildingDataPageNearTheGolden) {
  ExpectPageShotNearGolden("CKalmAllgemeineGebaeudedatenPage", QStringLiteral("gebaeudedaten.png"));
}

// The project page: the box house's scale with its efficiency-house markers.
TEST(PageShot, ProjectPageNearTheGolden) {
  ExpectPageShotNearGolden("CKalmProjektPage", QStringLiteral("projekt.png"));
}

// The results page on the box house (demand) and the consumption house.
TEST(PageShot, ResultsPageNearTheGoldens) {
  ExpectPageShotNearGolden("CKalmDetaillierungPage", QStringLiteral("ergebnis.png"));
  ExpectPageShotNearGolden("CKalmDetaillierungPage", QStringLiteral("ergebnis-verbrauch.png"),
                           QStringLiteral(KALM_CONSUMPTION_PROJECT));
}

// The volume page with the manual volume, and on the same house as one 12 x 8 x 5 m body.
TEST(PageShot, VolumePageNearTheGoldens) {
  ExpectPageShotNearGolden("CKalmVePage", QStringLiteral("volumen.png"));
  ExpectPageShotNearGolden("CKalmVePage", QStringLiteral("volumen-koerper.png"), QStringLiteral(KALM_BODY_PROJECT));
}

// The installation page: the diagram picture, its description and the navigation bitmaps.
TEST(PageShot, InstallationPageNearTheGolden) {
  ExpectPageShotNearGolden("CKalmDiagrammeProduktePage", QStringLiteral("diagramme-produkte.png"));
}

// The consumption page on the consumption sample: its three records, the status column.
TEST(PageShot, ConsumptionPageNearTheGolden) {
  ExpectPageShotNearGolden("CKalmVerbrauchPage", QStringLiteral("verbrauch.png"), QStringLiteral(KALM_CONSUMPTION_PROJECT));
}

// The heating and strand pages on the sample with detailed lines.
TEST(PageShot, HeatingAndStrandPagesNearTheGoldens) {
  ExpectPageShotNearGolden("CKalmHzEingabePage", QStringLiteral("hz-eingabe.png"), QStringLiteral(KALM_LINES_PROJECT));
  ExpectPageShotNearGolden("CKalmStrangdatenPage", QStringLiteral("strangdaten.png"), QStringLiteral(KALM_LINES_PROJECT));
}

// The installation data page on the box house (GEG 2020): the PV block shown, cooling closed.
TEST(PageShot, InstallationDataPageNearTheGolden) {
  ExpectPageShotNearGolden("CKalmAllgemeineAnlagendatenPage", QStringLiteral("anlagendaten.png"));
}

// The quick-entry and short-procedure pages on their samples.
TEST(PageShot, QuickEntryAndShortProcedurePagesNearTheGoldens) {
  ExpectPageShotNearGolden("CKalmHtEinfachPage", QStringLiteral("schnelleingabe.png"), QStringLiteral(KALM_QUICK_ENTRY_PROJECT));
  ExpectPageShotNearGolden("CKalmKurzverfahrenPage", QStringLiteral("kurzverfahren.png"),
                           QStringLiteral(KALM_SHORT_PROCEDURE_PROJECT));
}

// The hot-water and ventilation pages on the sample with detailed lines.
TEST(PageShot, HotWaterAndVentilationPagesNearTheGoldens) {
  ExpectPageShotNearGolden("CKalmTWEingabePage", QStringLiteral("tw-eingabe.png"), QStringLiteral(KALM_LINES_PROJECT));
  ExpectPageShotNearGolden("CKalmLuEingabePage", QStringLiteral("lu-eingabe.png"), QStringLiteral(KALM_LINES_PROJECT));
}

// kalm-gui --page on the committed project: the general-data page alone, near its golden.
TEST(PageShot, GeneralDataPageRendersTheSameAndNearTheGolden) {
  const QString dir = QStringLiteral(KALM_SCREENS_DIR);
  QDir().mkpath(dir);
  for (const char* name : {"/allgemeine-angaben.png", "/allgemeine-angaben-2.png"}) {
    QFile::remove(dir + name);
    QProcess gui;
    gui.start(QStringLiteral(KALM_GUI_EXE), {QStringLiteral("--page"), QStringLiteral("CKalmAllgemeineAngabenPage"),
                                             QStringLiteral("--shot"), dir + name, QStringLiteral(KALM_PROJECT)});
    ASSERT_TRUE(gui.waitForFinished(60000));
    ASSERT_EQ(gui.exitCode(), 0) << gui.readAllStandardError().toStdString();
  }
  QFile first(dir + "/allgemeine-angaben.png"), second(dir + "/allgemeine-angaben-2.png");
  ASSERT_TRUE(first.open(QIODevice::ReadOnly) && second.open(QIODevice::ReadOnly));
  EXPECT_EQ(first.readAll(), second.readAll());
  ExpectNearGolden(dir + "/allgemeine-angaben.png", QStringLiteral("allgemeine-angaben.png"));
}

// The envelope page in the window: its grid shows the sample's components; a count typed
// into a cell and a window named on a new row (F5 at the append row) reach the model, which
// the cells and the envelope area show.
TEST_F(MainWindowTest, TheEnvelopeGridIsFilledInAsAUserDoes) {
  int tab = -1;
  for (int i = 0; i < window->PageTabs()->count(); ++i)
    if (window->PageTabs()->tabText(i) == QStringLiteral("H\u00fcllfl\u00e4che")) tab = i;
  ASSERT_GE(tab, 0);
  emit window->PageTabs()->tabBarClicked(tab);
  Settle();
  ASSERT_NE(window->PageMirror(), nullptr);
  auto* view = qobject_cast<QTableView*>(window->PageMirror()->WidgetFor(1370));
  auto* flaeche = qobject_cast<QLineEdit*>(window->PageMirror()->WidgetFor(1155));
  ASSERT_NE(view, nullptr);
  ASSERT_NE(flaeche, nullptr);
  QAbstractItemModel* m = view->model();
  ASSERT_EQ(m->rowCount(), 12);  // eleven components and the append row
  EXPECT_EQ(m->data(m->index(0, 1)).toString(), QStringLiteral("S"));
  EXPECT_EQ(flaeche->text(), QStringLiteral("392.0"));

  // Two south walls: the count cell, and the area grows.
  m->setData(m->index(0, 4), QStringLiteral("2"));
  Settle();
  EXPECT_EQ(m->data(m->index(0, 4)).toString(), QStringLiteral("2"));
  EXPECT_GT(flaeche->text().toDouble(), 392.0);

  // F5 on the append row, then the new row named as a window: it takes the window defaults.
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(m->index(11, 0)).center());
  Settle();
  QTest::keyClick(view, Qt::Key_F5);
  Settle();
  ASSERT_EQ(m->rowCount(), 13);
  m->setData(m->index(11, 0), QStringLiteral("FE 9"));
  Settle();
  EXPECT_EQ(m->data(m->index(11, 0)).toString(), QStringLiteral("FE 9"));
  EXPECT_EQ(m->data(m->index(11, 1)).toString(), QStringLiteral("--")) << "a window sits in the wall before it";
  EXPECT_EQ(m->data(m->index(11, 15)).toString(), QStringLiteral("0.7")) << "the new building's window Ff";
}

// The consumption page in the window on the consumption sample: an amount typed into the
// grid and Tab applied once (marked, calculated, the report refreshed), a kind picked from
// the cell's list, and the fuel button opening the fuel table on the shipped table.
TEST_F(MainWindowTest, TheConsumptionGridIsFilledInAsAUserDoes) {
  CString error;
  ASSERT_TRUE(kalm::host::OpenProject(CString::FromUtf8(KALM_CONSUMPTION_PROJECT), &error)) << error.ToUtf8();
  window->ShowOpened();
  Settle();
  emit window->ProjectTree()->itemClicked(VariantItem(), 0);
  Settle();
  int tab = -1;
  for (int i = 0; i < window->PageTabs()->count(); ++i)
    if (window->PageTabs()->tabText(i) == QStringLiteral("Verbrauch")) tab = i;
  ASSERT_GE(tab, 0) << Tabs().join(QStringLiteral(", ")).toStdString();
  emit window->PageTabs()->tabBarClicked(tab);
  Settle();
  ASSERT_NE(window->PageMirror(), nullptr);
  auto* view = qobject_cast<QTableView*>(window->PageMirror()->WidgetFor(1370));
  ASSERT_NE(view, nullptr);
  QAbstractItemModel* m = view->model();
  ASSERT_EQ(m->rowCount(), 4);  // the sample's three periods and the append row
  EXPECT_EQ(m->data(m->index(1, 6)).toString(), QStringLiteral("2250"));
  EXPECT_EQ(m->data(m->index(1, 3)).toString(), QString::fromUtf8("Erdgas mit 10.00 kWh/m\u00b3"));

  // 2300 typed into the second period's amount, then Tab.
  kalm::host::ClearRecords();
  view->scrollTo(m->index(1, 6));
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(m->index(1, 6)).center());
  Settle();
  QTest::keyClick(view, Qt::Key_2);  // the first key opens the cell's editor
  QWidget* editor = QApplication::focusWidget();
  ASSERT_NE(editor, nullptr);
  QTest::keyClicks(editor, QStringLiteral("300"));
  QTest::keyClick(editor, Qt::Key_Tab);
  Settle();
  EXPECT_EQ(m->data(m->index(1, 6)).toString(), QStringLiteral("2300"));
  EXPECT_EQ(kalm::host::GetRecords().modifiedMarks, 1);
  EXPECT_EQ(kalm::host::GetRecords().calculations, 1);
  EXPECT_FALSE(kalm::host::GetRecords().reportLinks.empty());

  // A kind picked from the first period's list.
  m->setData(m->index(0, 0), QStringLiteral("Heizung"));
  Settle();
  EXPECT_EQ(m->data(m->index(0, 0)).toString(), QStringLiteral("Heizung"));
  EXPECT_EQ(kalm::host::GetRecords().calculations, 2);

  // "Energieträger bearbeiten": the fuel table on the shipped table, cancelled.
  auto* button = qobject_cast<QPushButton*>(window->PageMirror()->WidgetFor(5282));
  ASSERT_NE(button, nullptr);
  kalm::qtview::QtModalRunner runner;
  QString titel, erste;
  runner.onShown = [&](kalm::qtview::Mirror& d) {
    kalm::qtview::ActionQueue::RunPending();
    titel = d.Widget()->windowTitle();
    if (auto* tabelle = qobject_cast<QTableView*>(d.WidgetFor(5273)))
      erste = tabelle->model()->data(tabelle->model()->index(0, 0)).toString();
    QTest::mouseClick(d.WidgetFor(IDCANCEL), Qt::LeftButton);
  };
  QTest::mouseClick(button, Qt::LeftButton);
  Settle();
  EXPECT_EQ(titel, QString::fromUtf8("Energietr\u00e4ger bearbeiten"));
  EXPECT_EQ(erste, QString::fromUtf8("leichtes Heiz\u00f6l EL"));
  ASSERT_FALSE(kalm::ui::DialogRuns().empty());
  EXPECT_EQ(kalm::ui::DialogRuns().back().templateId, 6054u);
  EXPECT_EQ(kalm::ui::DialogRuns().back().result, IDCANCEL);
}

// F8 in the Fx cell of the floor slab: kalm-gui's boundary list opens with the slab's cases,
// its current one selected; shot while it runs, then the raised floor is chosen with OK.
TEST_F(MainWindowTest, TheFloorsBoundaryIsChosenFromTheListF8Opens) {
  kalm::qtview::QtHostDialogs hostDialogs;
  int tab = -1;
  for (int i = 0; i < window->PageTabs()->count(); ++i)
    if (window->PageTabs()->tabText(i) == QStringLiteral("H\u00fcllfl\u00e4che")) tab = i;
  ASSERT_GE(tab, 0);
  emit window->PageTabs()->tabBarClicked(tab);
  Settle();
  auto* view = qobject_cast<QTableView*>(window->PageMirror()->WidgetFor(1370));
  ASSERT_NE(view, nullptr);
  QAbstractItemModel* m = view->model();
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(m->index(10, 2)).center());
  Settle();
  const QString dir = QStringLiteral(KALM_SCREENS_DIR);
  QDir().mkpath(dir);
  const QString out = dir + QStringLiteral("/grenzt-an.png");
  QFile::remove(out);
  QString titel;
  QStringList texte;
  int vorher = -1;
  // The key runs through the window's queue: the list is looked for until it shows.
  std::function<void()> waehle;
  int versuche = 0;
  waehle = [&] {
    QWidget* dialog = QApplication::activeModalWidget();
    if (dialog == nullptr && ++versuche < 200) {
      QTimer::singleShot(10, waehle);
      return;
    }
    ASSERT_NE(dialog, nullptr);
    titel = dialog->windowTitle();
    auto* liste = dialog->findChild<QListWidget*>(QStringLiteral("liste"));
    ASSERT_NE(liste, nullptr);
    for (int i = 0; i < liste->count(); ++i) texte << liste->item(i)->text();
    vorher = liste->currentRow();
    EXPECT_TRUE(kalm::qtview::WriteShot(*dialog, out));
    QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, liste->visualItemRect(liste->item(8)).center());
    QPushButton* ok = nullptr;
    for (QPushButton* b : dialog->findChildren<QPushButton*>())
      if (b->text() == QStringLiteral("OK")) ok = b;
    ASSERT_NE(ok, nullptr);
    QTest::mouseClick(ok, Qt::LeftButton);
  };
  QTimer::singleShot(0, waehle);
  kalm::host::ClearRecords();
  QTest::keyClick(view, Qt::Key_F8);
  Settle();
  EXPECT_EQ(titel, QStringLiteral("Temperatur-Korrekturfaktor Fx"));
  // The slab's nine cases of the list, the raised floor last; the slab's own (a floor slab
  // without edge insulation, 16, in the sample) selected.
  ASSERT_EQ(texte.size(), 9);
  EXPECT_EQ(texte[8], QString::fromUtf8("Aufgest\u00e4nderter Fu\u00dfboden. ( Fx= 0.9 )"));
  EXPECT_EQ(vorher, 3);
  EXPECT_EQ(m->data(m->index(10, 2)).toString(), QStringLiteral("AFB")) << "boundary 5, raised floor";
  EXPECT_GE(kalm::host::GetRecords().modifiedMarks, 1);
  EXPECT_GE(kalm::host::GetRecords().calculations, 1);
  CQuoGridCtrl* grid = static_cast<CQuoGridCtrl*>(kalm::host::ActivePage()->GetDlgItem(1370));
  ASSERT_NE(grid, nullptr);
  EXPECT_EQ(grid->GetCurrentCol(), 3);
  if (qEnvironmentVariableIsSet("KALM_SHOT_ONLY")) return;  // update-goldens takes the shot only
  ExpectNearGolden(out, QStringLiteral("grenzt-an.png"));
}

// The strand and heating pages in the window on the sample with detailed lines: "12,5"
// typed into the heating line's share and Tab (marked, calculated, the report refreshed),
// F5 on the ventilation grid's append row (a third line, credited 0.0 under the heating
// line), and another transfer system picked on the heating page, which then shows its note.
TEST_F(MainWindowTest, TheStrandAndHeatingPagesAreFilledInAsAUserDoes) {
  CString error;
  ASSERT_TRUE(kalm::host::OpenProject(CString::FromUtf8(KALM_LINES_PROJECT), &error)) << error.ToUtf8();
  window->ShowOpened();
  Settle();
  emit window->ProjectTree()->itemClicked(VariantItem(), 0);
  Settle();
  auto zeige = [&](const QString& titel) {
    int tab = -1;
    for (int i = 0; i < window->PageTabs()->count(); ++i)
      if (window->PageTabs()->tabText(i) == titel) tab = i;
    EXPECT_GE(tab, 0) << Tabs().join(QStringLiteral(", ")).toStdString();
    if (tab < 0) return false;
    emit window->PageTabs()->tabBarClicked(tab);
    Settle();
    return window->PageMirror() != nullptr;
  };
  ASSERT_TRUE(zeige(QStringLiteral("Strang anlegen")));
  auto* heizung = qobject_cast<QTableView*>(window->PageMirror()->WidgetFor(5225));
  auto* lueftung = qobject_cast<QTableView*>(window->PageMirror()->WidgetFor(5227));
  ASSERT_NE(heizung, nullptr);
  ASSERT_NE(lueftung, nullptr);
  QAbstractItemModel* hz = heizung->model();
  QAbstractItemModel* lu = lueftung->model();
  // The heating line, its two ventilation and one hot-water credit rows, the append row.
  ASSERT_EQ(hz->rowCount(), 5);
  ASSERT_EQ(lu->rowCount(), 3);

  // "12,5" into the heating line's share, then Tab: 12.5 % of A_N = 0.32 * 480 m3 = 153.6 m2
  // is 19.2 m2.
  kalm::host::ClearRecords();
  heizung->scrollTo(hz->index(0, 3));
  QTest::mouseClick(heizung->viewport(), Qt::LeftButton, {}, heizung->visualRect(hz->index(0, 3)).center());
  Settle();
  QTest::keyClick(heizung, Qt::Key_1);  // the first key opens the cell's editor
  QWidget* editor = QApplication::focusWidget();
  ASSERT_NE(editor, nullptr);
  QTest::keyClicks(editor, QStringLiteral("2,5"));
  QTest::keyClick(editor, Qt::Key_Tab);
  Settle();
  EXPECT_EQ(hz->data(hz->index(0, 3)).toString(), QStringLiteral("12.5"));
  EXPECT_EQ(hz->data(hz->index(0, 2)).toString(), QStringLiteral("19.2"));
  EXPECT_GE(kalm::host::GetRecords().modifiedMarks, 1);
  EXPECT_GE(kalm::host::GetRecords().calculations, 1);
  EXPECT_FALSE(kalm::host::GetRecords().reportMask.IsEmpty()) << "the proof report handed over again";

  // F5 on the ventilation grid's append row: a third line, and a credit row for it.
  lueftung->scrollTo(lu->index(2, 0));
  QTest::mouseClick(lueftung->viewport(), Qt::LeftButton, {}, lueftung->visualRect(lu->index(2, 0)).center());
  Settle();
  QTest::keyClick(lueftung, Qt::Key_F5);
  Settle();
  ASSERT_EQ(lu->rowCount(), 4);
  ASSERT_EQ(hz->rowCount(), 6);
  const QString neu = lu->data(lu->index(2, 0)).toString();
  EXPECT_FALSE(neu.isEmpty());
  EXPECT_EQ(hz->data(hz->index(3, 0)).toString(), neu);
  EXPECT_EQ(hz->data(hz->index(3, 5)).toString(), QStringLiteral("0.0"));

  // The heating page: the other system text of level 1 picked; the note after it.
  ASSERT_TRUE(zeige(QStringLiteral("Heizung")));
  auto* stufe1 = qobject_cast<QComboBox*>(window->PageMirror()->WidgetFor(5026));
  ASSERT_NE(stufe1, nullptr);
  ASSERT_GE(stufe1->count(), 2);
  const int anderer = stufe1->currentIndex() == 0 ? 1 : 0;
  const QString text = stufe1->itemText(anderer);
  kalm::host::ClearRecords();
  kalm::host::ClearHinweise();
  script().Box(IDOK);
  stufe1->activated(anderer);  // what the popup emits when the user picks
  Settle();
  EXPECT_EQ(stufe1->currentText(), text);
  EXPECT_GE(kalm::host::GetRecords().calculations, 1);
  ASSERT_EQ(kalm::host::Hinweise().size(), 1u);
  EXPECT_EQ(kalm::host::Hinweise()[0].text,
            CString(L"Nach \u00c4nderung des W\u00e4rme\u00fcbergabesystems muss\nunbedingt die Erzeugerauswahl "
                    L"angepasst werden."));
}

// kalm-gui --page on the committed project: the envelope page in "Gesamtansicht" with the
// sample's components and their status images, near its golden.
TEST(PageShot, EnvelopePageRendersTheSameAndNearTheGolden) {
  const QString dir = QStringLiteral(KALM_SCREENS_DIR);
  QDir().mkpath(dir);
  for (const char* name : {"/huellflaeche.png", "/huellflaeche-2.png"}) {
    QFile::remove(dir + name);
    QProcess gui;
    gui.start(QStringLiteral(KALM_GUI_EXE), {QStringLiteral("--page"), QStringLiteral("CKalmAPage"),
                                             QStringLiteral("--shot"), dir + name, QStringLiteral(KALM_PROJECT)});
    ASSERT_TRUE(gui.waitForFinished(60000));
    ASSERT_EQ(gui.exitCode(), 0) << gui.readAllStandardError().toStdString();
  }
  QFile first(dir + "/huellflaeche.png"), second(dir + "/huellflaeche-2.png");
  ASSERT_TRUE(first.open(QIODevice::ReadOnly) && second.open(QIODevice::ReadOnly));
  EXPECT_EQ(first.readAll(), second.readAll());
  ExpectNearGolden(dir + "/huellflaeche.png", QStringLiteral("huellflaeche.png"));
}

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
