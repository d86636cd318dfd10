/*
 * Keeps a Qt window in step with the host's global project. Menu, tree, tab and toolbar handlers
 * post actions that change the model through host calls, and the listener for the settled queue
 * then runs Refresh, which reads the model back into the selection, tabs, page and report area.
 * Refresh does not rebuild the trees, so code that replaces the project must call RebuildTrees
 * before it. Items hold element addresses as plain numbers that are looked up again before use.
 * Actions that leave a page or need its input first call SaveExchange, which lets the page refuse.
 */
#include "main_window.h"

#include <QAction>
#include <QCloseEvent>
#include <QDockWidget>
#include <QHeaderView>
#include <QGridLayout>
#include <QLabel>
#include <QMenuBar>
#include <QScrollArea>
#include <QSplitter>
#include <QStackedWidget>
#include <QTabBar>
#include <QToolBar>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "QHTBase.h"
#include "QuorelGL.h"
#include "afxdlgs.h"
#include "calc.h"
#include "host/print.h"
#include "options_dialog.h"
#include "print_dialog.h"
#include "qtview/mirror.h"
#include "trav/translation.h"

namespace kalm::gui {

namespace {

// Pairs of shown text and pattern, separated by bars; the double bar ends the list, as CFileDialog
// expects.
constexpr wchar_t kFilter[] = L"Kalm-Projekte (*.kalm)|*.kalm|Alle Dateien (*.*)|*.*||";
// Column 0 of an output line carries several values at once, so each role needs its own offset
// from Qt::UserRole. Tree items use only kElementRole.
constexpr int kPinRole = Qt::UserRole;
constexpr int kElementRole = Qt::UserRole + 2;
// The place a line points to, beside its element (kPinRole of the columns: number, module, page).
constexpr int kControlRole = Qt::UserRole + 1;
constexpr int kRowRole = Qt::UserRole + 3;

// The host's toolbar: its commands to the active page, in order.
struct HostButtonText {
  UINT id;
  const char* text;
};
constexpr HostButtonText kHostButtons[] = {
    {kalm::host::kCmdPreviousLine, "Vorherige Zeile"},
    {kalm::host::kCmdNextLine, "Nächste Zeile"},
    {kalm::host::kCmdHostButton1, "Im Projektbaum zeigen"},
    {kalm::host::kCmdHostButton2, "Variablentabelle"},
};

// The element if it is still in the project's or the workbench trees, else null.
CProElement* Live(quintptr address) {
  if (address == 0) return nullptr;
  POSITION pos = htPrj()->GetFirstProEle(0);
  while (pos != nullptr) {
    CProElement* e = htPrj()->GetNextProEle(0, pos);
    if (e == nullptr) break;
    if (reinterpret_cast<quintptr>(e) == address) return e;
  }
  return nullptr;
}
// Bounds the recursion of AddTreeItem. An element at depth 64 still gets its item, but its
// children are left out.
constexpr int kMaxDepth = 64;

QString KindText(kalm::host::OutputKind kind) {
  switch (kind) {
    case kalm::host::OutputKind::Error: return Q(Text("Fehler"));
    case kalm::host::OutputKind::Warning: return Q(Text("Warnung"));
    case kalm::host::OutputKind::Info: return Q(Text("Hinweis"));
    case kalm::host::OutputKind::Comment: return Q(Text("Kommentar"));
  }
  return QString();
}

// The title of the active page, empty when none is.
CString ActiveTitle() {
  CQuoformView* active = kalm::host::ActivePage();
  for (const kalm::host::PageInfo& p : kalm::host::CurrentPages())
    if (active != nullptr && p.view == active) return p.title;
  return CString();
}

// A queued action of the window: runs on the model, then the window follows.
template <class F>
void Queue(F f) {
  kalm::qtview::ActionQueue::Post(std::move(f));
}

}  // namespace

// The length is passed along, so the conversion does not stop at an embedded null character.
QString Q(const CString& s) { return QString::fromWCharArray(s.GetString(), s.GetLength()); }

void ShowTitleWhenEmpty(QLabel& label, const QWidget* page, const QString& title) {
  // findChildren searches recursively, so a single widget at any depth makes the page count as
  // filled.
  const bool empty = page == nullptr || page->findChildren<QWidget*>().isEmpty();
  label.setVisible(empty);
  if (!empty) return;
  label.setText(title);
  // The label is placed by move() and belongs to no layout, so it has to be sized to its text by
  // hand and raised above the page's widget.
  label.adjustSize();
  label.raise();
}

CString Text(const char* german) {
  // Registered once, at the first call, under the program's own module handle; later calls reuse
  // the same translation module.
  static CTranslationModule* translation =
      CTranslationManager::GetInstance()->AddModule(reinterpret_cast<HINSTANCE>(GetModuleHandleW(nullptr)));
  return translation->TranslateText(german);
}

// Needs a project on the host already, because the calls at its end read htPrj(). The widgets come
// first, since the listeners and Refresh use them without a null check.
MainWindow::MainWindow() {
  setWindowTitle(QStringLiteral("kalm-gui"));
  // The project dock.
  tree_ = new QTreeWidget;
  tree_->setHeaderHidden(true);
  auto* dock = new QDockWidget(Q(Text("Projekt")), this);
  dock->setObjectName(QStringLiteral("project"));
  dock->setFeatures(QDockWidget::NoDockWidgetFeatures);
  dock->setWidget(tree_);
  addDockWidget(Qt::LeftDockWidgetArea, dock);
  QObject::connect(tree_, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item, int) {
    // The address is copied out now because a rebuild of the tree may delete the item before the
    // action runs. Live then drops the click if the element has gone too.
    const quintptr address = item->data(0, kElementRole).value<quintptr>();
    Queue([this, address] {
      if (CProElement* e = Live(address)) SelectElement(e);
    });
  });

  // The pages.
  auto* center = new QWidget;
  auto* layout = new QVBoxLayout(center);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  tabs_ = new QTabBar;
  tabs_->setExpanding(false);
  tabs_->setFocusPolicy(Qt::NoFocus);
  layout->addWidget(tabs_);
  auto* scroll = new QScrollArea;
  pageArea_ = new QWidget;
  pageTitle_ = new QLabel(pageArea_);
  pageTitle_->move(12, 12);
  // The page fills the visible area (a grid page sizes its grid to it), never below the
  // size its template needs; the scroll bars take the rest.
  auto* pageLayout = new QGridLayout(pageArea_);
  pageLayout->setContentsMargins(0, 0, 0, 0);
  scroll->setWidget(pageArea_);
  scroll->setWidgetResizable(true);
  layout->addWidget(scroll, 1);
  setCentralWidget(center);
  // tabBarClicked comes only from the user, so setting the index in Refresh does not activate a
  // page again. It reports -1 for a click beside the tabs. The title is captured instead of the
  // index because the tabs may have been rebuilt by the time the action runs.
  QObject::connect(tabs_, &QTabBar::tabBarClicked, this, [this](int index) {
    if (index < 0) return;
    const CString title = CString(tabs_->tabText(index).toStdWString().c_str());
    Queue([this, title] {
      // Qt has already moved the tab by now. If the page refuses, it stays active and the
      // following Refresh sets the tab back to it.
      if (!SaveExchange()) return;
      // A page that cannot be made (no template) still shows its title on an empty page.
      if (!kalm::host::ActivatePage(title) && kalm::host::ActivePage() == nullptr) chosenTitle_ = title;
    });
  });

  // The output pane: its lines and the report area.
  output_ = new QTreeWidget;
  output_->setColumnCount(3);
  output_->setHeaderLabels({Q(Text("Art")), Q(Text("Text")), Q(Text("Element"))});
  output_->setRootIsDecorated(false);
  report_ = new QTableWidget(0, 2);
  report_->horizontalHeader()->hide();
  report_->verticalHeader()->hide();
  report_->horizontalHeader()->setStretchLastSection(true);
  report_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // A report layout is drawn as the print engine renders it, in a scroll area.
  reportMask_ = new QLabel;
  reportMask_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  reportMask_->setWordWrap(true);
  auto* maskScroll = new QScrollArea;
  maskScroll->setWidget(reportMask_);
  maskScroll->setWidgetResizable(true);
  reportStack_ = new QStackedWidget;
  reportStack_->addWidget(report_);
  reportStack_->addWidget(maskScroll);
  auto* pane = new QSplitter(Qt::Horizontal);
  pane->addWidget(output_);
  pane->addWidget(reportStack_);
  auto* outputDock = new QDockWidget(Q(Text("Ausgabe")), this);
  outputDock->setObjectName(QStringLiteral("output"));
  outputDock->setFeatures(QDockWidget::NoDockWidgetFeatures);
  outputDock->setWidget(pane);
  addDockWidget(Qt::BottomDockWidgetArea, outputDock);
  QObject::connect(output_, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* item, int) { OpenLine(item); });
  // Lines are added as the host reports them, without waiting for Refresh. The same role holds a
  // different number in each column: the pin in 0, the module in 1, the page in 2.
  kalm::host::SetOutputListener([this](const kalm::host::OutputLine& line) {
    auto* item = new QTreeWidgetItem(output_, {KindText(line.kind), Q(line.text), Q(line.elementName)});
    item->setData(0, kPinRole, line.pin);
    item->setData(1, kPinRole, line.moduleId);
    item->setData(2, kPinRole, line.page);
    item->setData(0, kControlRole, line.control);
    item->setData(0, kRowRole, line.row);
    item->setData(0, kElementRole, QVariant::fromValue(reinterpret_cast<quintptr>(line.element)));
  });

  // Datei.
  QMenu* datei = menuBar()->addMenu(Q(Text("&Datei")));
  datei->addAction(Q(Text("Ö&ffnen...")), this, [this] { Queue([this] { Open(); }); });
  datei->addAction(Q(Text("&Speichern")), this, [this] { Queue([this] { Save(); }); });
  datei->addAction(Q(Text("Speichern &unter...")), this, [this] { Queue([this] { SaveAs(); }); });
  datei->addSeparator();
  datei->addAction(Q(Text("&Drucken...")), this, [this] { Queue([this] { Print(); }); });
  datei->addSeparator();
  // Closes directly, because closeEvent does the queueing itself.
  datei->addAction(Q(Text("&Beenden")), this, [this] { close(); });
  menuBar()->addAction(Q(Text("&Berechnen")), this, [this] { Queue([this] { Calculate(); }); });
  QMenu* extras = menuBar()->addMenu(Q(Text("E&xtras")));
  extras->addAction(Q(Text("&Optionen...")), this, [this] { Queue([this] { Options(); }); });

  // The host's toolbar. Its buttons are never asked while idle: only a click asks the page.
  QToolBar* toolbar = addToolBar(Q(Text("Werkzeuge")));
  toolbar->setObjectName(QStringLiteral("host"));
  toolbar->setMovable(false);
  toolbar->setFloatable(false);
  toolbar->setToolButtonStyle(Qt::ToolButtonTextOnly);
  for (const HostButtonText& b : kHostButtons) {
    const UINT id = b.id;
    QAction* action = toolbar->addAction(Q(Text(b.text)), this, [this, id] { Queue([this, id] { HostCommand(id); }); });
    hostButtons_.emplace_back(id, action);
  }

  // Installed once all widgets exist, since Refresh touches nearly all of them.
  kalm::qtview::ActionQueue::SetSettledListener([this] { Refresh(); });
  // Comes before Refresh, which looks for the current element among the items built here.
  RebuildTrees();
  Refresh();
}

// Both listeners capture this window and must be taken back before its members go. The mirror is
// released while pageArea_, the parent of its widget, still exists; QWidget's destructor deletes
// that later.
MainWindow::~MainWindow() {
  kalm::qtview::ActionQueue::SetSettledListener(nullptr);
  kalm::host::SetOutputListener(nullptr);
  page_.reset();
}

QAction* MainWindow::HostButton(UINT id) const {
  for (const auto& [command, action] : hostButtons_)
    if (command == id) return action;
  return nullptr;
}

void MainWindow::HostCommand(UINT id) { kalm::host::InvokeHostCommand(id); }

void MainWindow::UpdateHostButtons() {
  // Shown as htHideButton says; enabled while a page can take a command. The page's own
  // update handler is not asked here.
  CQuoformView* active = kalm::host::ActivePage();
  const bool page = active != nullptr && active->m_hWnd != nullptr;
  for (const auto& [id, action] : hostButtons_) {
    action->setVisible(!kalm::host::HostButtonHidden(id));
    action->setEnabled(page);
  }
}

bool MainWindow::Calculate() {
  // Moves what was typed into the page to the model before calculating. When the page refuses, the
  // old output lines stay, as they are cleared only afterwards.
  if (!SaveExchange()) return false;
  ClearOutput();
  if (!kalm::app::CalculateProject()) {
    AfxMessageBox(Text("Das geladene Modul liefert keine Berechnungsergebnisse."), MB_OK | MB_ICONERROR);
    return false;
  }
  // The pages show the new results.
  kalm::host::ProjectChangedByHost();
  return true;
}

void MainWindow::Print() {
  if (!SaveExchange()) return;
  // Calculated as Berechnen does, so the topics and the preview are what the PDF will be
  // (consumption results are not stored in the file). A module without results prints
  // what the project holds.
  ClearOutput();
  if (kalm::app::CalculateProject()) kalm::host::ProjectChangedByHost();
  PrintDialog dialog(this);
  dialog.exec();
}

void MainWindow::Options() {
  OptionsDialog dialog(this);
  dialog.exec();
}

// A line finds its element by number (or, unnumbered, as it was); a gone one opens nothing.
// Then its page, its control and, in a grid, its row.
void MainWindow::OpenLine(const QTreeWidgetItem* item) {
  // Everything is read from the item before queueing, because ClearOutput may delete it before the
  // action runs.
  CAusgabePageHelper request;
  request.m_nPin = item->data(0, kPinRole).toInt();
  request.m_nModulId = item->data(1, kPinRole).toInt();
  request.m_nSeite = item->data(2, kPinRole).toInt();
  const int control = item->data(0, kControlRole).toInt();
  const int row = item->data(0, kRowRole).toInt();
  const quintptr address = item->data(0, kElementRole).value<quintptr>();
  Queue([this, request, control, row, address]() mutable {
    // A line with pin 12 asks the project for element 12; one with pin 0 falls back on the stored
    // address, which must still be in the trees. The lookup comes before SaveExchange, so a line
    // whose element is gone does not trigger the page's check.
    CProElement* element = request.m_nPin > 0 ? htPrj()->GetPinel(request.m_nPin) : Live(address);
    if (element == nullptr || !SaveExchange()) return;
    // A title chosen under the previous element must not pick a tab for the new one.
    chosenTitle_.Empty();
    if (request.m_nPin > 0) {
      htSelectProElement(&request);
      kalm::ui::PumpMessages();  // the page manager switches from its posted message
    } else {
      kalm::host::SelectElement(element);
    }
    CQuoformView* page = kalm::host::ActivePage();
    // The switch may not have led to the wanted element, so the current one is compared before a
    // control is touched. Control 0 means the line points no further than the page.
    if (page == nullptr || page->m_hWnd == nullptr || htGetCurrentPinel() != element || control == 0) return;
    CWnd* c = page->GetDlgItem(control);
    if (c == nullptr) return;
    c->SetFocus();
    // Only the row comes from the line; the cursor keeps its column.
    if (auto* grid = dynamic_cast<CQuoGridCtrl*>(c)) grid->SetCursor(grid->GetCurrentCol(), row, 0);
  });
}

bool MainWindow::SaveExchange() {
  // With no page, or a page without a window, there is nothing to check and the answer is true.
  // Otherwise UpdateData(TRUE) copies the controls into the page's variables and returns false
  // when validation fails.
  CQuoformView* page = kalm::host::ActivePage();
  return page == nullptr || page->m_hWnd == nullptr || page->UpdateData(TRUE);
}

bool MainWindow::SelectElement(CProElement* element) {
  if (!SaveExchange()) return false;
  chosenTitle_.Empty();
  kalm::host::SelectElement(element);
  return true;
}

void MainWindow::ClearOutput() {
  output_->clear();
}

bool MainWindow::Open() {
  // Asked before the file dialog, so cancelling the question, or failing to save, leaves the
  // current project open.
  if (!ConfirmClose()) return false;
  CFileDialog dialog(TRUE, L"kalm", nullptr, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST, kFilter);
  if (dialog.DoModal() != IDOK) return false;
  return OpenFile(dialog.GetPathName());
}

bool MainWindow::OpenFile(const CString& path) {
  ClearOutput();
  // Dropped before the project is replaced, so that no page stays bound to an element of the old
  // one.
  kalm::host::SelectElement(nullptr);
  CString error;
  if (!kalm::host::OpenProject(path, &error)) {
    AfxMessageBox(error, MB_OK | MB_ICONERROR);
    // The selection is already empty at this point, so the window must be brought up to date even
    // though opening failed.
    RebuildTrees();
    Refresh();
    return false;
  }
  ShowOpened();
  return true;
}

void MainWindow::ShowOpened() {
  // The steps build on each other: the host learns of the change, the trees get items for the new
  // elements, a variant becomes current, and Refresh can then find its item. Refresh is called
  // directly because this also runs outside the queue.
  kalm::host::ProjectChangedByHost();
  RebuildTrees();
  SelectFirstVariant();
  Refresh();
}

// The first numbered element of the workbench trees (the first variant: the module's
// groups above it carry no number), else the project.
void MainWindow::SelectFirstVariant() {
  // Turns true at the first element owned by a workbench root and stays true, so it relies on the
  // walk giving the project's own elements first. Pins 1 and 2 in the project are passed over, a
  // group with pin 0 sets the flag, and its child with pin 7 is selected although its owner is the
  // group, not the root.
  bool inWorkbench = false;
  POSITION pos = htPrj()->GetFirstProEle(0);
  while (pos != nullptr) {
    CProElement* e = htPrj()->GetNextProEle(0, pos);
    if (e == nullptr) break;
    for (const kalm::host::WorkBenchTree& t : kalm::host::WorkBenchTrees())
      inWorkbench = inWorkbench || (t.root != nullptr && e->GetOwner() == t.root);
    if (inWorkbench && e->GetPin() > 0) {
      kalm::host::SelectElement(e);
      return;
    }
  }
  kalm::host::SelectElement(htPrj());
}

bool MainWindow::SaveTo(const CString& path) {
  CString error;
  if (!kalm::host::SaveProject(htPrj(), path, &error)) {
    AfxMessageBox(error, MB_OK | MB_ICONERROR);
    return false;
  }
  UpdateTitle();
  return true;
}

bool MainWindow::Save() {
  if (!SaveExchange()) return false;
  // A project that was never saved has no path, so saving it asks for a name.
  if (htPrj()->GetPathName().IsEmpty()) return SaveAs();
  return SaveTo(htPrj()->GetPathName());
}

bool MainWindow::SaveAs() {
  if (!SaveExchange()) return false;
  const CString path = htPrj()->GetPathName();
  // For "/tmp/x.kalm" the slash is at 4 and Mid(5) gives "x.kalm". Without a slash ReverseFind
  // gives -1, so Mid(0) keeps the whole text; an empty path leaves the dialog without a suggested
  // name.
  const int slash = path.ReverseFind(L'/');
  const CString name = path.Mid(slash + 1);
  CFileDialog dialog(FALSE, L"kalm", name.IsEmpty() ? nullptr : name.GetString(), OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                     kFilter);
  if (dialog.DoModal() != IDOK) return false;
  return SaveTo(dialog.GetPathName());
}

bool MainWindow::ConfirmClose() {
  // Runs before IsModified is asked, since taking over the page's input can itself change the
  // project.
  if (!SaveExchange()) return false;
  if (!htPrj()->IsModified()) return true;
  switch (AfxMessageBox(Text("Das Projekt wurde geändert. Möchten Sie die Änderungen speichern?"),
                        MB_YESNOCANCEL | MB_ICONQUESTION)) {
    // Save's result is passed on: a cancelled file dialog or a failed write counts as a refusal,
    // and the project stays open.
    case IDYES: return Save();
    case IDNO: return true;
    default: return false;
  }
}

void MainWindow::closeEvent(QCloseEvent* event) {
  // Closing takes two passes. The first event is ignored and the question is queued; if it is
  // answered in favour, the flag is set and close() sends a second event, which is accepted here
  // without asking again.
  if (closing_) {
    event->accept();
    return;
  }
  event->ignore();
  Queue([this] {
    if (!ConfirmClose()) return;
    closing_ = true;
    close();
  });
}

void MainWindow::AddTreeItem(QTreeWidgetItem* parent, CProElement* element, int depth) {
  auto* item = new QTreeWidgetItem(parent, {Q(element->Bezeichnung())});
  item->setData(0, kElementRole, QVariant::fromValue(reinterpret_cast<quintptr>(element)));
  if (depth >= kMaxDepth) return;
  for (POSITION pos = element->GetFirstChild(0); pos != nullptr;) {
    // GetNextChild moves pos on, so a null child is skipped and the loop still reaches its end.
    if (CProElement* child = element->GetNextChild(pos)) AddTreeItem(item, child, depth + 1);
  }
}

void MainWindow::RebuildTrees() {
  const QSignalBlocker block(tree_);
  tree_->clear();
  auto* project = new QTreeWidgetItem(tree_, {Q(htPrj()->Bezeichnung())});
  project->setData(0, kElementRole, QVariant::fromValue(reinterpret_cast<quintptr>(htPrj())));
  for (POSITION pos = htPrj()->GetFirstChild(0); pos != nullptr;) {
    if (CProElement* child = htPrj()->GetNextChild(pos)) AddTreeItem(project, child, 1);
  }
  for (const kalm::host::WorkBenchTree& t : kalm::host::WorkBenchTrees()) {
    // The heading carries no address. A click on it reads as 0, which Live turns into null, so the
    // selection does not change.
    auto* title = new QTreeWidgetItem(tree_, {Q(t.title)});
    if (t.root == nullptr) continue;
    for (POSITION pos = t.root->GetFirstChild(0); pos != nullptr;) {
      if (CProElement* child = t.root->GetNextChild(pos)) AddTreeItem(title, child, 1);
    }
  }
  tree_->expandAll();
  UpdateTitle();
}

void MainWindow::UpdateTitle() {
  const CString path = htPrj()->GetPathName();
  setWindowTitle(path.IsEmpty() ? QStringLiteral("kalm-gui") : Q(path) + QStringLiteral(" - kalm-gui"));
}

void MainWindow::ShowActivePage() {
  CQuoformView* active = kalm::host::ActivePage();
  if (active != nullptr && active->m_hWnd == nullptr) active = nullptr;
  // Refresh comes here after every settled queue, so the mirror is kept as long as the view is the
  // same. shownView_ serves only for this comparison and is never dereferenced.
  if (active != nullptr && active == shownView_ && page_ != nullptr) return;
  page_.reset();
  shownView_ = active;
  if (active == nullptr) {
    // The chosen tab's page could not be made: its title on an empty page.
    if (tabs_->count() > 0) {
      ShowTitleWhenEmpty(*pageTitle_, nullptr, tabs_->tabText(tabs_->currentIndex()));
    } else {
      pageTitle_->hide();
    }
    return;
  }
  page_ = std::make_unique<kalm::qtview::Mirror>(active->GetSafeHwnd(), pageArea_);
  // The size the mirror starts with becomes the lower limit before the layout may stretch it. In a
  // smaller pane the scroll area therefore shows bars instead of squeezing the page.
  pageArea_->setMinimumSize(page_->Widget()->size());
  pageArea_->layout()->addWidget(page_->Widget());
  page_->Widget()->show();
  ShowTitleWhenEmpty(*pageTitle_, page_->Widget(), Q(ActiveTitle()));
}

void MainWindow::Refresh() {
  // The current element in the trees.
  {
    const QSignalBlocker block(tree_);
    // With no current element the search is skipped, found stays null and the selection in the
    // tree is cleared.
    const auto current = reinterpret_cast<quintptr>(htGetCurrentPinel());
    QTreeWidgetItem* found = nullptr;
    for (QTreeWidgetItemIterator it(tree_); *it != nullptr && found == nullptr; ++it)
      if (current != 0 && (*it)->data(0, kElementRole).value<quintptr>() == current) found = *it;
    tree_->setCurrentItem(found);
  }
  // The shown pages, in registration order, and the active one.
  {
    const QSignalBlocker block(tabs_);
    const std::vector<CString> titles = kalm::host::ShownPageTitles();
    // The tabs are rebuilt only when their number or a title differs, so an ordinary Refresh
    // leaves the tab bar's contents alone.
    bool same = static_cast<int>(titles.size()) == tabs_->count();
    for (std::size_t i = 0; same && i < titles.size(); ++i) same = tabs_->tabText(static_cast<int>(i)) == Q(titles[i]);
    if (!same) {
      while (tabs_->count() > 0) tabs_->removeTab(0);
      for (const CString& t : titles) tabs_->addTab(Q(t));
    }
    // The active page decides the tab, and the remembered title only steps in when there is none.
    // With tabs A, B and C, no active page and C remembered, index becomes 2; without any match it
    // stays 0.
    QString active = Q(ActiveTitle());
    if (active.isEmpty()) active = Q(chosenTitle_);
    int index = 0;
    for (int i = 0; i < tabs_->count(); ++i)
      if (tabs_->tabText(i) == active) index = i;
    if (tabs_->count() > 0) tabs_->setCurrentIndex(index);
  }
  // Must follow the tab update, because without a page it takes the title from the current tab.
  ShowActivePage();
  UpdateHostButtons();
  // The report area: SetReportMask's layout drawn, or SetReportStringList's two columns.
  const kalm::host::ReportArea area = kalm::host::GetReportArea();
  if (!area.mask.IsEmpty()) {
    reportStack_->setCurrentIndex(1);
    // Rendering is repeated only for a new serial; otherwise the picture or message already in the
    // label stays.
    if (area.serial != reportSerial_) {
      reportSerial_ = area.serial;
      std::vector<kalm::host::PageImage> pages;
      // Rendered at the label's own resolution. Only the first page of the result is shown.
      const kalm::host::PrintOutcome r = kalm::host::PreviewReportMask(reportMask_->logicalDpiY(), pages);
      QPixmap pixmap;
      if (r.ok) {
        pixmap.loadFromData(reinterpret_cast<const uchar*>(pages.front().png.data()),
                            static_cast<uint>(pages.front().png.size()), "PNG");
      }
      if (!pixmap.isNull()) {
        reportMask_->setPixmap(pixmap);
      } else {
        // The engine's reason, never an empty area.
        reportMask_->setText(r.ok ? Q(Text("Der Bericht konnte nicht gezeigt werden.")) : Q(r.error));
      }
    }
    return;
  }
  reportStack_->setCurrentIndex(0);
  reportSerial_ = area.serial;
  std::vector<std::pair<QString, QString>> rows;
  // The rows are paired by position, left texts first. A and B on the left with 1, 2 and 3 on the
  // right give (A, 1), (B, 2) and an empty cell beside 3. A missing list leaves its column empty.
  if (area.links != nullptr) {
    for (POSITION pos = area.links->GetHeadPosition(); pos != nullptr;) rows.push_back({Q(area.links->GetNext(pos)), {}});
  }
  if (area.rechts != nullptr) {
    std::size_t i = 0;
    for (POSITION pos = area.rechts->GetHeadPosition(); pos != nullptr; ++i) {
      const QString text = Q(area.rechts->GetNext(pos));
      if (i < rows.size()) rows[i].second = text;
      else rows.push_back({{}, text});
    }
  }
  // Shrinking the count drops rows left from a longer report. In the rows that remain, setItem
  // takes ownership of the new item and deletes the one it replaces.
  report_->setRowCount(static_cast<int>(rows.size()));
  for (std::size_t i = 0; i < rows.size(); ++i) {
    report_->setItem(static_cast<int>(i), 0, new QTableWidgetItem(rows[i].first));
    report_->setItem(static_cast<int>(i), 1, new QTableWidgetItem(rows[i].second));
  }
}

}  // namespace kalm::gui
