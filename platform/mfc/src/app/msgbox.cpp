// The one message-box handler, its default answers, records and test scripts.
#include "mfc/msgbox.h"

#include <stdexcept>

#include "mfc/modal.h"
#include "../ui/services_internal.h"
#include "mfc/winapp.h"

namespace kalm::mfc {
namespace {

// Answers message boxes in code and keeps a record of each answered one. AfxMessageBox adds the
// application's name as caption and calls ShowMessageBox, which asks the installed handler or,
// without one, ScriptedAnswer. MessageBoxScript is a handler that plays back a list of answers for
// as long as it lives. Handler and records sit in one static state without a lock, so callers on
// several threads must synchronise themselves.
struct MessageBoxState {
  MessageBoxHandler handler;
  std::vector<MessageBoxRecord> records;
};

MessageBoxState& State() {
  static MessageBoxState state;
  return state;
}

}  // namespace

// The previous handler is handed back so that the caller can restore it. Setting an empty one
// returns boxes to the modal script.
MessageBoxHandler SetMessageBoxHandler(MessageBoxHandler handler) {
  MessageBoxHandler previous = std::move(State().handler);
  State().handler = std::move(handler);
  return previous;
}

// MB_YESNO | MB_DEFBUTTON2 is 0x104: def becomes 1 and the answer IDNO. A default beyond the last
// button falls back to the first, so MB_OKCANCEL with MB_DEFBUTTON3 gives IDOK.
int DefaultAnswer(UINT type) {
  const UINT def = (type & MB_DEFMASK) >> 8;  // 0 first, 1 second, 2 third button
  switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL:
      return def == 1 ? IDCANCEL : IDOK;
    case MB_ABORTRETRYIGNORE:
      return def == 1 ? IDRETRY : def == 2 ? IDIGNORE : IDABORT;
    case MB_YESNOCANCEL:
      return def == 1 ? IDNO : def == 2 ? IDCANCEL : IDYES;
    case MB_YESNO:
      return def == 1 ? IDNO : IDYES;
    case MB_RETRYCANCEL:
      return def == 1 ? IDCANCEL : IDRETRY;
    default:
      return IDOK;
  }
}

// Types outside the listed ones count as an OK box, in step with DefaultAnswer; a new type has to
// be added to both switches.
bool IsAnswerOffered(UINT type, int answer) {
  switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL:
      return answer == IDOK || answer == IDCANCEL;
    case MB_ABORTRETRYIGNORE:
      return answer == IDABORT || answer == IDRETRY || answer == IDIGNORE;
    case MB_YESNOCANCEL:
      return answer == IDYES || answer == IDNO || answer == IDCANCEL;
    case MB_YESNO:
      return answer == IDYES || answer == IDNO;
    case MB_RETRYCANCEL:
      return answer == IDRETRY || answer == IDCANCEL;
    default:
      return answer == IDOK;
  }
}

namespace {

// Without a handler the box reads the modal script: its step, else its default button; in
// strict mode only an OK box has one.
int ScriptedAnswer(const CString& text, UINT type) {
  kalm::ui::Script& script = kalm::ui::Script::Current();
  const kalm::ui::Step* next = script.Peek();
  const bool okBox = (type & MB_TYPEMASK) == MB_OK;
  // Peeking first lets an OK box pass without using up a step meant for something else. A box with
  // a choice goes on to Take whatever the next step is.
  if (okBox && (!next || next->kind != kalm::ui::StepKind::MessageBox)) return IDOK;
  const std::string what = kalm::ui::DescribeBox(text);
  const std::optional<kalm::ui::Step> step = script.Take(kalm::ui::StepKind::MessageBox, what);
  if (!step) return DefaultAnswer(type);
  if (!IsAnswerOffered(type, step->answer)) {
    script.Fail("scripted answer " + std::to_string(step->answer) + " is not a button of the " + what);
  }
  return step->answer;
}

}  // namespace

int ShowMessageBox(const CString& text, const CString& caption, UINT type) {
  MessageBoxState& state = State();
  // The answer is obtained before recording, so a handler that throws leaves no record, and a box
  // opened inside a handler is recorded ahead of the outer one.
  const int answer = state.handler ? state.handler(text, caption, type) : ScriptedAnswer(text, type);
  MessageBoxRecord record;
  record.text = text;
  record.caption = caption;
  record.buttons = type & MB_TYPEMASK;
  record.icon = type & MB_ICONMASK;
  record.type = type;
  record.answer = answer;
  state.records.push_back(std::move(record));
  return answer;
}

// The reference is to the live list: later boxes append to it and ClearMessageBoxes empties it, so
// copy what must last.
const std::vector<MessageBoxRecord>& MessageBoxes() { return State().records; }

void ClearMessageBoxes() { State().records.clear(); }

MessageBoxScript::MessageBoxScript(std::vector<int> answers) : answers_(std::move(answers)) {
  // The handler captures this, so the object must stay at its address while installed. Answers are
  // used in order, and boxes beyond the last one get their default button.
  previous_ = SetMessageBoxHandler([this](const CString& text, const CString&, UINT type) {
    if (next_ >= answers_.size()) return DefaultAnswer(type);
    const int answer = answers_[next_++];
    if (!IsAnswerOffered(type, answer)) {
      throw std::logic_error("scripted answer " + std::to_string(answer) +
                             " is not a button of the box \"" + text.ToUtf8() + "\"");
    }
    return answer;
  });
}

// Puts back the handler found at construction, so nested scripts must end in reverse order.
MessageBoxScript::~MessageBoxScript() { SetMessageBoxHandler(std::move(previous_)); }

}  // namespace kalm::mfc

int AfxMessageBox(LPCTSTR lpszText, UINT nType, UINT /*nIDHelp*/) {
  const LPCTSTR name = AfxGetAppName();
  return kalm::mfc::ShowMessageBox(CString(lpszText ? lpszText : L""), CString(name ? name : L""),
                                   nType);
}

int AfxMessageBox(UINT nIDPrompt, UINT nType, UINT nIDHelp) {
  CString text;
  // The load result isn't checked; the box is shown either way.
  text.LoadString(nIDPrompt);
  return AfxMessageBox(text, nType, nIDHelp);
}
