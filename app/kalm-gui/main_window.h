// kalm-gui's main window on the host: the project dock with the project tree and each
// workbench tree, the current element's pages as tabs, the output pane with its report
// area, and the Datei menu. Every user action is queued and runs on the model; the window
// follows the model once the queue ran empty.
#pragma once

#include <memory>

#include <QMainWindow>

#include "mfc/cstring.h"

class QLabel;
class QTabBar;
class QTableWidget;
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

  // Brings the trees' selection, the tabs, the page and the report area to the model.
  void Refresh();
  // Rebuilds the project dock from the project and the workbench trees.
  void RebuildTrees();

  QTreeWidget* ProjectTree() const { return tree_; }
  QTabBar* PageTabs() const { return tabs_; }
  QTreeWidget* OutputLines() const { return output_; }
  QTableWidget* ReportArea() const { return report_; }
  kalm::qtview::Mirror* PageMirror() const { return page_.get(); }
  QLabel* PageTitle() const { return pageTitle_; }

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

  QTreeWidget* tree_ = nullptr;
  QTabBar* tabs_ = nullptr;
  QWidget* pageArea_ = nullptr;
  QLabel* pageTitle_ = nullptr;
  QTreeWidget* output_ = nullptr;
  QTableWidget* report_ = nullptr;
  std::unique_ptr<kalm::qtview::Mirror> page_;
  const void* shownView_ = nullptr;
  CString chosenTitle_;  // the tab chosen while no page could be made
  bool closing_ = false;
};

}  // namespace kalm::gui
