// The common file dialog and popup menus on Qt.
#pragma once

#include <QStringList>

#include "mfc/filedialog.h"
#include "mfc/menu.h"

namespace kalm::qtview {

// The MFC filter entries as Qt name filters: "Bilder (*.bmp)" with "*.bmp; *.jpg" becomes
// "Bilder (*.bmp *.jpg)" (a pattern list closing the text is replaced by the patterns).
QStringList QtNameFilters(const std::vector<kalm::ui::FileFilter>& filters);

// Shows Qt's own file dialog for the request: the path chosen, empty for Cancel.
CString QtFileDialog(const kalm::ui::FileDialogRecord& request);

// Shows the menu (popups nested) at the point and answers the command picked, 0 for none.
UINT QtPopupMenu(HMENU menu, CPoint point);

// Install QtFileDialog and QtPopupMenu as the model's handlers for their lifetime.
class QtFileDialogs {
 public:
  QtFileDialogs();
  ~QtFileDialogs();
  QtFileDialogs(const QtFileDialogs&) = delete;
  QtFileDialogs& operator=(const QtFileDialogs&) = delete;

 private:
  kalm::ui::FileDialogHandler previous_;
};

class QtPopupMenus {
 public:
  QtPopupMenus();
  ~QtPopupMenus();
  QtPopupMenus(const QtPopupMenus&) = delete;
  QtPopupMenus& operator=(const QtPopupMenus&) = delete;

 private:
  kalm::ui::MenuHandler previous_;
};

}  // namespace kalm::qtview
