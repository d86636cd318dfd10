// The harness: one clean layer per test, and the script checked at its end.
#include "mfc/driver/harness.h"

#include "mfc/modulestate.h"
#include "mfc/msgbox.h"
#include "mfc/ui.h"
#include "win/module.h"
#include "win/time.h"

namespace kalm::ui {
namespace {

// Gives each test a clean layer and turns script faults and unused steps into test failures. SetUp
// and TearDown share one reset, and TearDown must read the script's problems first, because that
// reset wipes them.
void ResetAll() {
  ResetForTests();
  kalm::mfc::ClearMessageBoxes();
  ClearServiceRecords();
  Script::Current().Reset();
  kalm::win::ResetClock();
}

}  // namespace

std::vector<std::string> ScriptProblems() {
  std::vector<std::string> out = Script::Current().Faults();
  for (const std::string& step : Script::Current().Remaining()) out.push_back("step left unused: " + step);
  return out;
}

void Harness::SetUp() {
  ResetAll();
  Script::Current().SetStrict(true);
  // Kept so TearDown can put it back, whatever resource handle the test sets meanwhile.
  previous_ = AfxGetResourceHandle();
  AfxSetResourceHandle(GetModuleHandleW(nullptr));
}

void Harness::TearDown() {
  for (const std::string& problem : ScriptProblems()) ADD_FAILURE() << problem;
  ResetAll();
  AfxSetResourceHandle(previous_);
}

}  // namespace kalm::ui
