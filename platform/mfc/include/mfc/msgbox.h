// Message boxes: AfxMessageBox and CWnd::MessageBox go to one replaceable handler.
// Without a handler every box is recorded and answered from the modal script (mfc/modal.h),
// else with its default button, so nothing ever blocks; tests script the answers and read
// the records.
#pragma once

#include <functional>
#include <vector>

#include "mfc/cstring.h"
#include "win/types.h"

// One box as the module asked for it.
struct MessageBoxRecord {
  CString text;
  CString caption;
  UINT buttons = MB_OK;  // type & MB_TYPEMASK
  UINT icon = 0;         // type & MB_ICONMASK
  UINT type = MB_OK;     // the whole type word, default button included
  int answer = 0;
};

// Answers a box; returns IDOK, IDYES, ...
using MessageBoxHandler = std::function<int(const CString& text, const CString& caption, UINT type)>;

int AfxMessageBox(LPCTSTR lpszText, UINT nType = MB_OK, UINT nIDHelp = 0);
int AfxMessageBox(UINT nIDPrompt, UINT nType = MB_OK, UINT nIDHelp = static_cast<UINT>(-1));

namespace kalm::mfc {

// Installs the handler every box goes to and returns the previous one; an empty
// handler restores the default (record, answer the default button).
MessageBoxHandler SetMessageBoxHandler(MessageBoxHandler handler);

// Shows one box: asks the handler, records the box and its answer.
int ShowMessageBox(const CString& text, const CString& caption, UINT type);

// The answer a box gives when nobody is asked: its default button.
int DefaultAnswer(UINT type);

// True when the answer is one of the buttons the box offers.
bool IsAnswerOffered(UINT type, int answer);

// Every box shown since the last ClearMessageBoxes, in order.
const std::vector<MessageBoxRecord>& MessageBoxes();
void ClearMessageBoxes();

// Scripted answers for tests: each box takes the next answer; when the script is
// used up, boxes get their default button. A scripted answer the box does not offer
// is a fault of the script and throws std::logic_error naming the box.
class MessageBoxScript {
 public:
  explicit MessageBoxScript(std::vector<int> answers);
  ~MessageBoxScript();
  MessageBoxScript(const MessageBoxScript&) = delete;
  MessageBoxScript& operator=(const MessageBoxScript&) = delete;

  // Answers not yet used.
  std::size_t Remaining() const { return answers_.size() - next_; }

 private:
  std::vector<int> answers_;
  std::size_t next_ = 0;
  MessageBoxHandler previous_;
};

}  // namespace kalm::mfc
