// kalm's answers to message boxes: scripted, asked on the terminal, or the default.
#include "answers.h"

#include <unistd.h>

#include <cstdio>
#include <iostream>

#include "mfc/msgbox.h"

namespace kalm::app {

namespace {

const char* ButtonName(int answer) {
  switch (answer) {
    case IDOK: return "OK";
    case IDCANCEL: return "Cancel";
    case IDYES: return "Yes";
    case IDNO: return "No";
    case IDRETRY: return "Retry";
    case IDABORT: return "Abort";
    case IDIGNORE: return "Ignore";
    default: return "?";
  }
}

// The button a word stands for in a box of that type, or 0.
int ButtonFor(const std::string& word, UINT type) {
  // Every word is checked against the box's own buttons. In an Abort/Retry/Ignore box "yes" gives
  // Retry, while "no" and "cancel" give 0; no word reaches Abort or Ignore.
  auto offered = [type](int answer) { return kalm::mfc::IsAnswerOffered(type, answer); };
  if (word == "yes") {
    for (int answer : {IDYES, IDOK, IDRETRY}) {
      if (offered(answer)) return answer;
    }
  } else if (word == "no") {
    if (offered(IDNO)) return IDNO;
  } else if (word == "cancel") {
    if (offered(IDCANCEL)) return IDCANCEL;
  }
  return 0;
}

// The question goes to stderr and the reply comes from stdin, so both must be terminals; stdout
// may be redirected.
bool OnTerminal() { return isatty(STDIN_FILENO) == 1 && isatty(STDERR_FILENO) == 1; }

}  // namespace

bool Answers::Add(const std::string& word) {
  if (word != "yes" && word != "no" && word != "cancel") return false;
  words_.push_back(word);
  return true;
}

void Answers::Install() {
  // The handler captures this, so the object must stay at its address while installed.
  kalm::mfc::SetMessageBoxHandler(
      [this](const CString& text, const CString& caption, UINT type) { return Answer(text, caption, type); });
  installed_ = true;
}

Answers::~Answers() {
  // An Answers that was never installed must not remove a handler somebody else set.
  if (installed_) kalm::mfc::SetMessageBoxHandler(nullptr);
}

int Answers::Answer(const CString& text, const CString&, UINT type) {
  // The mask strips icon and default-button bits, so MB_OK | MB_ICONERROR still counts as a plain
  // OK box. MB_OK is 0, hence the comparison instead of a bit test.
  const UINT buttons = type & MB_TYPEMASK;
  int answer = 0;
  if (buttons == MB_OK) {
    answer = IDOK;
  } else if (!words_.empty()) {
    // Copied before pop_front destroys it, since the error text needs the word. It stays used up
    // even when it does not fit.
    const std::string word = words_.front();
    words_.pop_front();
    answer = ButtonFor(word, type);
    if (answer == 0) {
      throw AnswerError("the answer '" + word + "' does not fit the message \"" + text.ToUtf8() + "\"");
    }
  } else if (OnTerminal()) {
    // Ask prints the message itself; falling through would print it twice.
    return Ask(text, type);
  } else {
    answer = kalm::mfc::DefaultAnswer(type);
  }
  std::fprintf(stderr, "message: %s [%s]\n", text.ToUtf8().c_str(), ButtonName(answer));
  return answer;
}

int Answers::Ask(const CString& text, UINT type) {
  std::string choices;
  // Only words that fit are offered: an OK/Cancel box shows "yes/cancel".
  for (const char* word : {"yes", "no", "cancel"}) {
    if (ButtonFor(word, type) == 0) continue;
    if (!choices.empty()) choices += "/";
    choices += word;
  }
  std::fprintf(stderr, "message: %s\n", text.ToUtf8().c_str());
  for (;;) {
    std::fprintf(stderr, "answer (%s): ", choices.c_str());
    std::fflush(stderr);
    std::string line;
    if (!std::getline(std::cin, line)) {
      // End of input: the box's default, as no answer would give.
      const int answer = kalm::mfc::DefaultAnswer(type);
      std::fprintf(stderr, "[%s]\n", ButtonName(answer));
      return answer;
    }
    // The match is exact, so "Yes" or an empty line asks again.
    const int answer = ButtonFor(line, type);
    if (answer != 0) return answer;
  }
}

}  // namespace kalm::app
