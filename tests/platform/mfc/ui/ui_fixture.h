// A clean window layer for each test: no windows, queue, focus, boxes or observer left over,
// and the program's own templates in reach.
#pragma once

#include <gtest/gtest.h>

#include "mfc/modulestate.h"
#include "mfc/msgbox.h"
#include "mfc/ui.h"
#include "mfc/wnd.h"
#include "win/module.h"

class UiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    kalm::ui::ResetForTests();
    kalm::mfc::ClearMessageBoxes();
    previous_ = AfxGetResourceHandle();
    AfxSetResourceHandle(GetModuleHandleW(nullptr));
  }
  void TearDown() override {
    kalm::ui::ResetForTests();
    kalm::mfc::ClearMessageBoxes();
    AfxSetResourceHandle(previous_);
  }

 private:
  HINSTANCE previous_ = nullptr;
};
