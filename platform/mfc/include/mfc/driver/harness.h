// The fixture of tests that drive pages and dialogs: each test starts with no windows,
// focus, queue, records or script, the real clock and the strict script (only an OK box
// answers itself); a test that leaves steps unused, or whose script met a question out of
// turn, fails naming them.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mfc/driver/driver.h"
#include "mfc/modal.h"
#include "win/types.h"

namespace kalm::ui {

// What the script would fail a test for now: the faults it met and the steps left.
std::vector<std::string> ScriptProblems();

class Harness : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  static Script& script() { return Script::Current(); }

 private:
  HINSTANCE previous_ = nullptr;
};

}  // namespace kalm::ui
