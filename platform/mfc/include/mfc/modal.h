// Modal runs and the one script that answers them: message boxes, dialogs, file dialogs,
// menus and the host's own dialogs and picks take their answers from it, in order.
// Outside a test nothing blocks: boxes get their default button, the rest Cancel or none.
// In strict mode (the test harness) only an OK box has a default; any other question
// without its step, a step of another kind or a dialog left open is a ScriptFault.
#pragma once

#include <any>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "mfc/cstring.h"
#include "win/types.h"

class CDialog;
struct CRuntimeClass;

namespace kalm::ui {

enum class StepKind { MessageBox, Dialog, FileDialog, Menu, Host };

// One answer the script holds.
struct Step {
  StepKind kind = StepKind::MessageBox;
  int answer = 0;  // box: IDOK, IDYES...; dialog: IDOK/IDCANCEL when no drive; menu: the item, 0 none
  const CRuntimeClass* dialogClass = nullptr;  // dialog: the class it must be
  std::function<void(CDialog&)> drive;  // dialog: plays the user; must end the dialog
  CString path;  // file dialog: the chosen path, empty for Cancel
  std::string name;  // host step: which dialog or pick
  std::any value;  // host step: its answer, as the host's service defines it

  // "box IDYES", "dialog CFoo", "file dialog \"a.bmp\"", "menu 1146", "host DialogVariable".
  std::string Describe() const;
};

// A question asked out of turn, or a step the test left or misplaced.
class ScriptFault : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

class Script {
 public:
  // The script all services read.
  static Script& Current();

  Script& Box(int answer);
  // The dialog of that class gets drive (which must end it), or OK/Cancel pressed.
  Script& Dialog(const CRuntimeClass* pClass, std::function<void(CDialog&)> drive);
  Script& Dialog(const CRuntimeClass* pClass, int code);
  // An empty path is Cancel.
  Script& File(const CString& path);
  Script& FileCancel() { return File(CString()); }
  // 0: the menu is closed without a pick.
  Script& Menu(UINT item);
  Script& Host(std::string name, std::any value);
  Script& Add(Step step);

  // The next step when it is of that kind; what names the asker ("dialog CFoo (template
  // 6010)", "box \"text\""). Answers nothing when the script has no step and the mode is
  // lenient; throws ScriptFault (and keeps it in Faults) otherwise.
  std::optional<Step> Take(StepKind kind, const std::string& what);
  // The next host step, which must carry that name (a host dialog or CAD pick); nothing in
  // lenient mode without a step.
  std::optional<std::any> TakeHost(const std::string& name);
  // The next step without taking it, nullptr when none.
  const Step* Peek() const;

  bool Strict() const { return strict_; }
  void SetStrict(bool strict) { strict_ = strict; }
  // Reports a fault: kept, then thrown.
  [[noreturn]] void Fail(const std::string& message);

  std::vector<std::string> Remaining() const;
  const std::vector<std::string>& Faults() const { return faults_; }
  // Drops steps and faults; lenient again.
  void Reset();

 private:
  std::vector<Step> steps_;
  std::size_t next_ = 0;
  bool strict_ = false;
  std::vector<std::string> faults_;
};

// Runs a live modal dialog until it ends. The scripted runner is the default; the desktop
// host installs one on its own event loop.
class ModalRunner {
 public:
  virtual ~ModalRunner() = default;
  virtual void Run(CDialog& dialog) = 0;
  // EndDialog took effect (the handler that called it returned): a loop may stop now.
  virtual void Ended(CDialog& dialog) {}
};
// nullptr restores the scripted runner; answers the previous one (nullptr for it).
ModalRunner* SetModalRunner(ModalRunner* pRunner);
ModalRunner& CurrentModalRunner();

// Dialogs that ran modally, in order of their start (tests read it).
struct DialogRecord {
  std::string className;
  UINT templateId = 0;
  INT_PTR result = 0;
};
const std::vector<DialogRecord>& DialogRuns();
// Clears the records of dialogs, file dialogs, menus, beeps, help and main-window commands.
void ClearServiceRecords();

}  // namespace kalm::ui
