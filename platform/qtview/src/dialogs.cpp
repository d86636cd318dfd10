/*
 * Shows the model's file dialogs and popup menus with Qt widgets. Both entry points block until
 * the user answers and hand back a plain value: the chosen path or the picked command id, with an
 * empty string or 0 when the user backs out. The two guard classes at the end install these
 * functions as the kalm::ui handlers and put the earlier handler back on destruction, so nested
 * guards must end in reverse order.
 */
#include "qtview/dialogs.h"

#include <QAction>
#include <QFileDialog>
#include <QMenu>
#include <QRegularExpression>

#include "qtview/mirror.h"
#include "text.h"

namespace kalm::qtview {

// A pattern list already closing the text is cut first, so it does not appear twice: "Bilder
// (*.bmp)" with "*.bmp;*.png" becomes "Bilder (*.bmp *.png)".
QStringList QtNameFilters(const std::vector<kalm::ui::FileFilter>& filters) {
  QStringList out;
  static const QRegularExpression closingList(QStringLiteral("\\s*\\([^()]*\\)\\s*$"));
  for (const kalm::ui::FileFilter& f : filters) {
    QString text = Q(f.text);
    text.remove(closingList);
    QStringList patterns;
    for (const QString& p : Q(f.patterns).split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
      const QString trimmed = p.trimmed();
      if (!trimmed.isEmpty()) patterns << trimmed;
    }
    out << text + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
  }
  return out;
}

CString QtFileDialog(const kalm::ui::FileDialogRecord& request) {
  QFileDialog dialog;
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setAcceptMode(request.open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
  if (request.open) {
    dialog.setFileMode((request.flags & OFN_FILEMUSTEXIST) ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
  } else {
    dialog.setFileMode(QFileDialog::AnyFile);
    // Qt confirms overwriting by default, so the option is needed when the flag is absent.
    if (!(request.flags & OFN_OVERWRITEPROMPT)) dialog.setOption(QFileDialog::DontConfirmOverwrite);
  }
  if (!request.filters.empty()) dialog.setNameFilters(QtNameFilters(request.filters));
  if (!request.defaultExt.IsEmpty()) dialog.setDefaultSuffix(Q(request.defaultExt));
  if (!request.fileName.IsEmpty()) dialog.selectFile(Q(request.fileName));
  if (dialog.exec() != QDialog::Accepted) return CString();
  const QStringList chosen = dialog.selectedFiles();
  return chosen.isEmpty() ? CString() : C(chosen.first());
}

namespace {

void Fill(QMenu& qmenu, HMENU menu) {
  CMenu* wrapper = CMenu::FromHandle(menu);
  const std::vector<kalm::ui::MenuEntry> items = kalm::ui::MenuItems(menu);
  for (std::size_t i = 0; i < items.size(); ++i) {
    const kalm::ui::MenuEntry& e = items[i];
    if (e.flags & MF_SEPARATOR) {
      qmenu.addSeparator();
      continue;
    }
    if (e.flags & MF_POPUP) {
      QMenu* sub = qmenu.addMenu(Q(e.text));
      // Separators advance i too, which keeps it equal to the menu position GetSubMenu expects.
      if (CMenu* popup = wrapper ? wrapper->GetSubMenu(static_cast<int>(i)) : nullptr) Fill(*sub, popup->GetSafeHmenu());
      sub->setEnabled(!(e.flags & (MF_GRAYED | MF_DISABLED)));
      continue;
    }
    QAction* action = qmenu.addAction(Q(e.text));
    // The id travels with the action; QtPopupMenu reads it back from whichever action was picked,
    // submenus included.
    action->setData(e.id);
    action->setEnabled(!(e.flags & (MF_GRAYED | MF_DISABLED)));
    if (e.flags & MF_CHECKED) {
      action->setCheckable(true);
      action->setChecked(true);
    }
  }
}

}  // namespace

UINT QtPopupMenu(HMENU menu, CPoint point) {
  QMenu qmenu;
  Fill(qmenu, menu);
  // The point is in the model's screen coordinates: through the window the menu belongs to
  // onto the screen where Qt shows that window.
  const Mirror* mirror = Mirror::Of(kalm::ui::TrackingOwner());
  const QPoint at = mirror != nullptr ? mirror->GlobalPoint(point) : QPoint(point.x, point.y);
  QAction* picked = qmenu.exec(at);
  // exec gives null when the menu is dismissed, reported as command 0.
  return picked ? picked->data().toUInt() : 0;
}

QtFileDialogs::QtFileDialogs() : previous_(kalm::ui::SetFileDialogHandler(&QtFileDialog)) {}
QtFileDialogs::~QtFileDialogs() { kalm::ui::SetFileDialogHandler(previous_); }

QtPopupMenus::QtPopupMenus() : previous_(kalm::ui::SetMenuHandler(&QtPopupMenu)) {}
QtPopupMenus::~QtPopupMenus() { kalm::ui::SetMenuHandler(previous_); }

}  // namespace kalm::qtview
