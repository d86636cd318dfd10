/*
 * Turns a Windows message-box type into a Qt box and the button pressed back into a Windows id.
 * One table of buttons per type serves both the modal box and the shot handler, which shows
 * nothing and logs the answer it returns. Each installer class keeps the handler it replaces and
 * puts it back on destruction, so nested installers must end in reverse order.
 */
#include "qtview/boxes.h"

#include <cstdio>
#include <utility>
#include <vector>

#include <QAbstractButton>
#include <QMessageBox>
#include <QPushButton>

#include "text.h"

namespace kalm::qtview {

namespace {

struct Button {
  int id;
  const char* label;  // German, as the suite shows them
};

// The order counts: the default-button bits of the type index into this list. A type not listed
// gets a lone OK.
std::vector<Button> ButtonsOf(UINT type) {
  switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL: return {{IDOK, "OK"}, {IDCANCEL, "Abbrechen"}};
    case MB_ABORTRETRYIGNORE: return {{IDABORT, "Abbrechen"}, {IDRETRY, "Wiederholen"}, {IDIGNORE, "Ignorieren"}};
    case MB_YESNOCANCEL: return {{IDYES, "Ja"}, {IDNO, "Nein"}, {IDCANCEL, "Abbrechen"}};
    case MB_YESNO: return {{IDYES, "Ja"}, {IDNO, "Nein"}};
    case MB_RETRYCANCEL: return {{IDRETRY, "Wiederholen"}, {IDCANCEL, "Abbrechen"}};
    default: return {{IDOK, "OK"}};
  }
}

QMessageBox::Icon IconOf(UINT type) {
  switch (type & MB_ICONMASK) {
    case MB_ICONERROR: return QMessageBox::Critical;
    case MB_ICONQUESTION: return QMessageBox::Question;
    case MB_ICONWARNING: return QMessageBox::Warning;
    case MB_ICONINFORMATION: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
  }
}

}  // namespace

int QtMessageBox(const CString& text, const CString& caption, UINT type) {
  QMessageBox box(IconOf(type), Q(caption), Q(text));
  const std::vector<Button> buttons = ButtonsOf(type);
  // Pairs stay in table order, so the default is found by index and the pressed button by pointer.
  std::vector<std::pair<QAbstractButton*, int>> made;
  for (const Button& b : buttons) made.emplace_back(box.addButton(QString::fromUtf8(b.label), QMessageBox::ActionRole), b.id);
  // MB_DEFBUTTON2 is 0x100, which shifts down to index 1. MB_DEFBUTTON3 on a yes/no box gives 2,
  // past its two buttons, and falls back to the first.
  const std::size_t def = ((type & MB_DEFMASK) >> 8) < buttons.size() ? ((type & MB_DEFMASK) >> 8) : 0;
  box.setDefaultButton(static_cast<QPushButton*>(made[def].first));
  // Escape and the close box answer what Windows answers for them.
  int escapeId = IDCANCEL;
  if ((type & MB_TYPEMASK) == MB_OK) escapeId = IDOK;
  if ((type & MB_TYPEMASK) == MB_YESNO) escapeId = IDNO;
  if ((type & MB_TYPEMASK) == MB_ABORTRETRYIGNORE) escapeId = IDABORT;
  for (const auto& [button, id] : made)
    if (id == escapeId) box.setEscapeButton(button);
  box.exec();
  for (const auto& [button, id] : made)
    if (box.clickedButton() == button) return id;
  // Reached when the clicked button is none of those made here.
  return escapeId;
}

namespace {

int ShotBox(const CString& text, const CString&, UINT type) {
  const int answer = kalm::mfc::DefaultAnswer(type);
  const char* label = "OK";
  for (const Button& b : ButtonsOf(type))
    if (b.id == answer) label = b.label;
  std::fprintf(stderr, "kalm-gui: box \"%s\" answers %s (%d)\n", text.ToUtf8().c_str(), label, answer);
  return answer;
}

}  // namespace

ShotBoxes::ShotBoxes() : previous_(kalm::mfc::SetMessageBoxHandler(&ShotBox)) {}
ShotBoxes::~ShotBoxes() { kalm::mfc::SetMessageBoxHandler(previous_); }

QtMessageBoxes::QtMessageBoxes() : previous_(kalm::mfc::SetMessageBoxHandler(&QtMessageBox)) {}
QtMessageBoxes::~QtMessageBoxes() { kalm::mfc::SetMessageBoxHandler(previous_); }

}  // namespace kalm::qtview
