// The script every modal service answers from, and the scripted modal runner.
#include "mfc/modal.h"

#include "mfc/dialog.h"
#include "mfc/ui.h"
#include "services_internal.h"

namespace kalm::ui {
namespace {

// Long texts are cut at a character, so a fault message stays readable.
constexpr int kQuotedChars = 80;
std::string Quoted(const CString& text) {
  if (text.GetLength() <= kQuotedChars) return "\"" + text.ToUtf8() + "\"";
  // 77 characters and three dots make 80. The cut comes before the conversion, so the limit counts
  // characters, not UTF-8 bytes.
  return "\"" + text.Left(kQuotedChars - 3).ToUtf8() + "...\"";
}

// Plays the dialog's step: its drive, or its OK or Cancel button pressed.
class ScriptedRunner : public ModalRunner {
 public:
  void Run(CDialog& dialog) override {
    const std::string what = DescribeDialog(dialog);
    // Empty only when the script has run out and is not strict; a step of the wrong kind throws
    // inside Take.
    const std::optional<Step> step = Script::Current().Take(StepKind::Dialog, what);
    if (!step) {
      // Nobody to answer outside a test: the dialog is cancelled.
      dialog.SendMessage(WM_COMMAND, IDCANCEL);
      // The dialog's own cancel handling ran first and may have kept it open.
      if (dialog.IsRunning()) dialog.EndDialog(IDCANCEL);
      return;
    }
    // A step without a class fits any dialog. Take has already consumed the step, so a class
    // mismatch uses it up.
    if (step->dialogClass && step->dialogClass != dialog.GetRuntimeClass()) {
      Script::Current().Fail("step \"" + step->Describe() + "\" met " + what);
    }
    if (step->drive) {
      step->drive(dialog);
    } else {
      dialog.SendMessage(WM_COMMAND, static_cast<WPARAM>(step->answer));
    }
    // Messages posted during the step run before the check below, since one of them may be what
    // closes the dialog.
    PumpMessages();
    if (dialog.IsRunning()) Script::Current().Fail(what + " is still open after its step");
  }
};

ModalRunner* g_runner = nullptr;

}  // namespace

std::string DescribeDialog(const CDialog& dialog) {
  return std::string("dialog ") + dialog.GetRuntimeClass()->m_lpszClassName + " (template " +
         std::to_string(dialog.GetTemplateId()) + ")";
}

std::string DescribeBox(const CString& text) { return "box " + Quoted(text); }

std::string Step::Describe() const {
  switch (kind) {
    case StepKind::MessageBox:
      return "box " + std::to_string(answer);
    case StepKind::Dialog:
      // A step with a drive shows no answer, because Run does not use the answer then.
      return std::string("dialog ") + (dialogClass ? dialogClass->m_lpszClassName : "?") +
             (drive ? "" : answer == IDOK ? " OK" : answer == IDCANCEL ? " Cancel" : " " + std::to_string(answer));
    case StepKind::FileDialog:
      return path.IsEmpty() ? std::string("file dialog Cancel") : "file dialog " + Quoted(path);
    case StepKind::Menu:
      return answer ? "menu " + std::to_string(answer) : std::string("menu none");
    case StepKind::Host:
      return "host " + name;
  }
  return "?";
}

Script& Script::Current() {
  static Script script;
  return script;
}

// Returns the script so that calls can be chained. Adding may move the stored steps, so a pointer
// from Peek must not be kept across it.
Script& Script::Add(Step step) {
  steps_.push_back(std::move(step));
  return *this;
}

Script& Script::Box(int answer) {
  Step s;
  s.kind = StepKind::MessageBox;
  s.answer = answer;
  return Add(std::move(s));
}

Script& Script::Dialog(const CRuntimeClass* pClass, std::function<void(CDialog&)> drive) {
  Step s;
  s.kind = StepKind::Dialog;
  s.dialogClass = pClass;
  s.drive = std::move(drive);
  return Add(std::move(s));
}

Script& Script::Dialog(const CRuntimeClass* pClass, int code) {
  Step s;
  s.kind = StepKind::Dialog;
  s.dialogClass = pClass;
  s.answer = code;
  return Add(std::move(s));
}

Script& Script::File(const CString& path) {
  Step s;
  s.kind = StepKind::FileDialog;
  s.path = path;
  return Add(std::move(s));
}

Script& Script::Menu(UINT item) {
  Step s;
  s.kind = StepKind::Menu;
  s.answer = static_cast<int>(item);
  return Add(std::move(s));
}

Script& Script::Host(std::string name, std::any value) {
  Step s;
  s.kind = StepKind::Host;
  s.name = std::move(name);
  s.value = std::move(value);
  return Add(std::move(s));
}

const Step* Script::Peek() const { return next_ < steps_.size() ? &steps_[next_] : nullptr; }

// Hands out a copy, which stays valid if steps are added while it is played. Fail throws, so a
// wrong kind leaves next_ where it was, and next is not null after the first check.
std::optional<Step> Script::Take(StepKind kind, const std::string& what) {
  const Step* next = Peek();
  if (!next) {
    if (!strict_) return std::nullopt;
    Fail(what + " has no step in the script");
  }
  if (next->kind != kind) Fail(what + " met the step \"" + next->Describe() + "\"");
  return steps_[next_++];
}

std::optional<std::any> Script::TakeHost(const std::string& name) {
  const Step* next = Peek();
  // Tested while the step is only peeked at, so a wrong name does not consume it. A step of
  // another kind is left for Take to report.
  if (next && next->kind == StepKind::Host && next->name != name)
    Fail("host " + name + " met the step \"" + next->Describe() + "\"");
  std::optional<Step> step = Take(StepKind::Host, "host " + name);
  if (!step) return std::nullopt;
  // An empty value still comes back as a filled optional; nullopt means there was no step.
  return std::move(step->value);
}

// Does not return, which its callers rely on. The fault is recorded before the throw, so it stays
// in faults_ even if the exception is caught on the way.
void Script::Fail(const std::string& message) {
  faults_.push_back(message);
  throw ScriptFault(message);
}

std::vector<std::string> Script::Remaining() const {
  std::vector<std::string> out;
  for (std::size_t i = next_; i < steps_.size(); ++i) out.push_back(steps_[i].Describe());
  return out;
}

void Script::Reset() {
  steps_.clear();
  next_ = 0;
  strict_ = false;
  faults_.clear();
}

// Null brings the scripted runner back. The pointer is borrowed: it must outlive its time as the
// current runner. The result may be null and can be passed back in to restore the former state.
ModalRunner* SetModalRunner(ModalRunner* pRunner) {
  ModalRunner* previous = g_runner;
  g_runner = pRunner;
  return previous;
}

ModalRunner& CurrentModalRunner() {
  static ScriptedRunner scripted;
  return g_runner ? *g_runner : scripted;
}

}  // namespace kalm::ui
