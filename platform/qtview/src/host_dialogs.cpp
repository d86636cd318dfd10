/*
 * Runs the host's modal choice dialogs: two pick a row from a list of texts, the third pairs a
 * combo entry with a typed new value. The list dialogs share Liste, which knows rows only; its
 * callers turn the current value into a row beforehand and the row back into a value afterwards.
 * Cancelling yields an empty optional or an empty string. QtHostDialogs installs the three
 * functions together and restores the previous set when destroyed.
 */
#include "qtview/host_dialogs.h"

#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "text.h"

namespace kalm::qtview {

namespace {

// OK and "Abbrechen", as the model's boxes name them.
QDialogButtonBox* Knoepfe(QDialog& dialog) {
  // The dialog is the parent and deletes the box with itself.
  auto* box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
  box->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
  box->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Abbrechen"));
  QObject::connect(box, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  QObject::connect(box, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  return box;
}

// A list of texts with one selected; its row for OK, -1 for Cancel.
int Liste(const QString& name, const QString& titel, const std::vector<CString>& texte, int zeile) {
  QDialog dialog;
  dialog.setObjectName(name);
  dialog.setWindowTitle(titel);
  auto* layout = new QVBoxLayout(&dialog);
  auto* liste = new QListWidget(&dialog);
  liste->setObjectName(QStringLiteral("liste"));
  for (const CString& t : texte) liste->addItem(Q(t));
  // A row of -1, meaning the current value is not in the list, preselects nothing.
  if (zeile >= 0 && zeile < liste->count()) liste->setCurrentRow(zeile);
  layout->addWidget(liste);
  QDialogButtonBox* box = Knoepfe(dialog);
  layout->addWidget(box);
  // A double click accepts directly, without passing through the OK button.
  QObject::connect(liste, &QListWidget::itemDoubleClicked, &dialog, &QDialog::accept);
  const auto okAn = [&] { box->button(QDialogButtonBox::Ok)->setEnabled(liste->currentRow() >= 0); };
  QObject::connect(liste, &QListWidget::currentRowChanged, &dialog, okAn);
  // The row was set before the connection existed, so the button's first state has to be computed
  // by hand.
  okAn();
  dialog.resize(560, 380);
  if (dialog.exec() != QDialog::Accepted) return -1;
  return liste->currentRow();
}

}  // namespace

std::optional<int> QtGrenztAnDialog(const CString& titel, const std::vector<CString>& texte,
                                    const std::vector<int>& grenzen, int aktuell) {
  int zeile = -1;
  // With duplicates the last match wins: for grenzen {3, 5, 5} and aktuell 5, zeile is 2.
  for (std::size_t i = 0; i < grenzen.size(); ++i)
    if (grenzen[i] == aktuell) zeile = static_cast<int>(i);
  const int gewaehlt = Liste(QStringLiteral("DialogSelectGrenztAn"), Q(titel), texte, zeile);
  // Covers Cancel (-1) and also a row whose text has no partner, should texte be longer than
  // grenzen.
  if (gewaehlt < 0 || gewaehlt >= static_cast<int>(grenzen.size())) return std::nullopt;
  return grenzen[static_cast<std::size_t>(gewaehlt)];
}

CString QtBauteilDialog(bool fenster, const std::vector<CString>& konstruktionen, const CString& vorgewaehlt) {
  int zeile = -1;
  for (std::size_t i = 0; i < konstruktionen.size(); ++i)
    if (konstruktionen[i] == vorgewaehlt) zeile = static_cast<int>(i);
  const int gewaehlt = Liste(QStringLiteral("DialogBauteil"),
                             fenster ? QStringLiteral("Fenster und T\u00fcren") : QStringLiteral("Bauteile"),
                             konstruktionen, zeile);
  // The rows come from this same vector, so only Cancel needs testing.
  return gewaehlt >= 0 ? konstruktionen[static_cast<std::size_t>(gewaehlt)] : CString();
}

std::optional<kalm::host::UWertTausch> QtUWertTauschDialog(const CString& titel, const std::vector<CString>& texte) {
  QDialog dialog;
  dialog.setObjectName(QStringLiteral("DialogUWertTausch"));
  dialog.setWindowTitle(Q(titel));
  auto* layout = new QVBoxLayout(&dialog);
  layout->addWidget(new QLabel(QStringLiteral("U-Wert alt:"), &dialog));
  auto* alt = new QComboBox(&dialog);
  alt->setObjectName(QStringLiteral("alt"));
  for (const CString& t : texte) alt->addItem(Q(t));
  layout->addWidget(alt);
  layout->addWidget(new QLabel(QStringLiteral("U-Wert neu:"), &dialog));
  auto* neu = new QLineEdit(&dialog);
  neu->setObjectName(QStringLiteral("neu"));
  layout->addWidget(neu);
  layout->addWidget(Knoepfe(dialog));
  // OK stays enabled here, so accepting with a blank new value, or with no entry to replace,
  // counts as Cancel.
  if (dialog.exec() != QDialog::Accepted || alt->currentIndex() < 0 || neu->text().trimmed().isEmpty())
    return std::nullopt;
  // Both values go back as text, with no check that they are numbers; only the typed one is
  // trimmed.
  return kalm::host::UWertTausch{C(alt->currentText()), C(neu->text().trimmed())};
}

QtHostDialogs::QtHostDialogs()
    : previous_(kalm::host::SetHostDialogHandlers({&QtGrenztAnDialog, &QtBauteilDialog, &QtUWertTauschDialog})) {}

QtHostDialogs::~QtHostDialogs() { kalm::host::SetHostDialogHandlers(previous_); }

}  // namespace kalm::qtview
