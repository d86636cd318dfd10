// Message boxes on Qt: the model's buttons, icon and default button, answering the model's ids.
#pragma once

#include "mfc/cstring.h"
#include "mfc/msgbox.h"

namespace kalm::qtview {

// Shows the box modally and answers IDOK, IDYES, ...; closing it answers the box's cancel
// button (IDCANCEL, IDNO for a yes/no box, IDOK for a lone OK).
int QtMessageBox(const CString& text, const CString& caption, UINT type);

// Installs QtMessageBox as the message-box handler for its lifetime.
class QtMessageBoxes {
 public:
  QtMessageBoxes();
  ~QtMessageBoxes();
  QtMessageBoxes(const QtMessageBoxes&) = delete;
  QtMessageBoxes& operator=(const QtMessageBoxes&) = delete;

 private:
  MessageBoxHandler previous_;
};

// While a shot is made without a display no one answers a box: each box takes its default
// button, and its text and answer are written to stderr. Installed for its lifetime.
class ShotBoxes {
 public:
  ShotBoxes();
  ~ShotBoxes();
  ShotBoxes(const ShotBoxes&) = delete;
  ShotBoxes& operator=(const ShotBoxes&) = delete;

 private:
  MessageBoxHandler previous_;
};

}  // namespace kalm::qtview
