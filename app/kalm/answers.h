// How kalm answers the module's message boxes: from --answer in order, then by asking on
// a terminal, else with each box's default button.
#pragma once

#include <deque>
#include <stdexcept>
#include <string>

#include "mfc/cstring.h"
#include "win/types.h"

namespace kalm::app {

// A scripted answer that does not fit the box it was meant for: bad input.
class AnswerError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class Answers {
 public:
  // "yes", "no" or "cancel"; false for anything else.
  bool Add(const std::string& word);

  // Installs itself as the message-box handler until destroyed.
  void Install();
  ~Answers();

  // Answers one box. A box with only an OK button asks nothing and takes no answer.
  // "yes" stands for Yes, else OK, else Retry, whichever the box offers; "no" for No;
  // "cancel" for Cancel. Throws AnswerError when the box offers none of them.
  int Answer(const CString& text, const CString& caption, UINT type);

 private:
  int Ask(const CString& text, UINT type);

  std::deque<std::string> words_;
  bool installed_ = false;
};

}  // namespace kalm::app
