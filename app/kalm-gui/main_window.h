// kalm-gui's main window on the host: the project dock with the project tree and each
// workbench tree, the current element's pages as tabs, the output pane with its report
// area, the menus Datei, Berechnen and Extras and the host's toolbar. Every user action is
// queued and runs on the model; the window follows the model once the queue ran empty.
#pragma once

#include <memory>
#include <utility>
#include <vector>

#include <QMainWindow>

#include "mfc/cstring.h"

class QAction;
class QLabel;
class QTabBar;
class QTableWidget;
class QStackedWidget;
class QTreeWidget;
class QTreeWidgetItem;
class QVBoxLayout;
class CProElement;

namespace kalm::qtview {
class Mirror;
}

namespace kalm::gui {

// A program text, German, through the translation hook.
CString Text(const char* german);
QString Q(const CString& s);
// A page without controls, or no page at all (null), shows its title on the label; a page
// with controls hides it.
void ShowTitleWhenEmpty(QLabel& label, const QWidget* page, const QString& title);

class MainWindow : public QMainWindow {
 public:
  MainWindow();
  ~MainWindow() override;
  MainWindow(const MainWindow&) = delete;
  MainWindow& operator=(const MainWindow&) = delete;

  // The commands as the menu runs them (queued by the menu; called directly they run now).
  // Open asks for a file; false when the user cancelled or a check refused.
  bool Open();
  // Opens the file; a file that cannot be read shows a box and keeps the project.
  bool OpenFile(const CString& path);
  // Shows the project opened before the window was made, its first variant current.
  void ShowOpened();
  bool Save();
  bool SaveAs();
  // True when the window may close: the page's check passed and a modified project was
  // saved or the user did not want it saved.
  bool ConfirmClose();
  // Makes the element current (after the active page's check); false when refused.
  bool SelectElement(CProElement* element);
  // Berechnen: every variant as kalm calc calculates them, the output pane emptied first;
  // the pages then show the results. False when a check refused or the module has none.
  bool Calculate();
  // Datei → Drucken: the print dialog with its preview (modal).
  void Print();
  // Extras → Optionen: the modules' settings pages (modal).
  void Options();
  // A toolbar command as the user clicks it: the active page's update handler is asked now
  // (never while idle: the line pages move their line when asked), then the command.
  void HostCommand(UINT id);

  // Brings the trees' selection, the tabs, the page and the report area to the model.
  void Refresh();
  // Rebuilds the project dock from the project and the workbench trees.
  void RebuildTrees();

  QTreeWidget* ProjectTree() const { return tree_; }
  QTabBar* PageTabs() const { return tabs_; }
  QTreeWidget* OutputLines() const { return output_; }
  QTableWidget* ReportArea() const { return report_; }
  // The report area's drawn report layout (SetReportMask), or the reason it cannot be drawn;
  // shown in place of the table while the host holds a layout.
  QLabel* ReportMask() const { return reportMask_; }
  kalm::qtview::Mirror* PageMirror() const { return page_.get(); }
  QLabel* PageTitle() const { return pageTitle_; }
  // The toolbar button of the host command (53000, 53001, 1431, 1432).
  QAction* HostButton(UINT id) const;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  bool SaveExchange();
  bool SaveTo(const CString& path);
  void ClearOutput();
  void SelectFirstVariant();
  void AddTreeItem(QTreeWidgetItem* parent, CProElement* element, int depth);
  void ShowActivePage();
  void UpdateTitle();
  void UpdateHostButtons();
  void OpenLine(const QTreeWidgetItem* item);

  QTreeWidget* tree_ = nullptr;
  QTabBar* tabs_ = nullptr;
  QWidget* pageArea_ = nullptr;
  QLabel* pageTitle_ = nullptr;
  QTreeWidget* output_ = nullptr;
  QTableWidget* report_ = nullptr;
  QStackedWidget* reportStack_ = nullptr;
  QLabel* reportMask_ = nullptr;
  int reportSerial_ = -1;  // the hand-over drawn last
  std::vector<std::pair<UINT, QAction*>> hostButtons_;
  std::unique_ptr<kalm::qtview::Mirror> page_;
  const void* shownView_ = nullptr;
  CString chosenTitle_;  // the tab chosen while no page could be made
  bool closing_ = false;
};

}  // namespace kalm::gui
