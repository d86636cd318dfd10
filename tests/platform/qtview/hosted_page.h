// The fixture of the renderer's page tests: a page of class P in a host frame, shown on Qt.
#pragma once

#include <memory>

#include "mfc/driver/harness.h"
#include "qt_app.h"

template <class P>
class HostedPageTest : public kalm::ui::Harness {
 protected:
  void SetUp() override {
    TestApp();
    Harness::SetUp();
    MakeHostedPage(frame, page);
    if (HasFatalFailure()) return;
    Prepare();
    if (HasFatalFailure()) return;
    mirror = ShowMirror(page);
  }
  void TearDown() override {
    mirror.reset();
    Harness::TearDown();
  }
  // What the model holds before the page is first shown.
  virtual void Prepare() {}

  CWnd frame;
  P page;
  std::unique_ptr<kalm::qtview::Mirror> mirror;
};
