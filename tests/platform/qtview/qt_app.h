// The one QApplication of a test program, on the offscreen platform with the renderer's look.
#pragma once

#include <QApplication>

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
