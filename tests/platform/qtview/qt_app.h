// The one QApplication of a test program, on the offscreen platform with the renderer's look.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>

#include <memory>

#include "afxwin.h"
#include "qtview/mirror.h"
#include "qtview/shot.h"

inline QApplication& TestApp() {
  static int argc = 1;
  static char name[] = "test_qtview";
  static char* argv[] = {name, nullptr};
  static QApplication* app = [] {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    auto* a = new QApplication(argc, argv);
    kalm::qtview::ApplyFixedLook(*a);
    return a;
  }();
  return *app;
}

// Runs the event loop until the queued user actions ran.
inline void Settle() {
  for (int i = 0; i < 20 && !kalm::qtview::ActionQueue::Empty(); ++i) QCoreApplication::processEvents();
  QCoreApplication::processEvents();
}

// A host frame with the page in it, the page's controls made from its template.
inline void MakeHostedPage(CWnd& frame, CFormView& page) {
  ASSERT_TRUE(frame.Create(nullptr, L"Host", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 800, 600), nullptr, 0));
  ASSERT_TRUE(page.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 600, 300), &frame, 1));
}

// The page shown on Qt, in sync with the model.
inline std::unique_ptr<kalm::qtview::Mirror> ShowMirror(CWnd& page) {
  auto mirror = std::make_unique<kalm::qtview::Mirror>(page.GetSafeHwnd());
  mirror->Widget()->show();
  mirror->Widget()->activateWindow();
  kalm::qtview::Mirror::SyncAll();
  return mirror;
}
