// CModulResourceGuard: makes the module MFC's resource handle for a scope.
#pragma once

#include "win/types.h"

// Held by every operation that loads the module's resources or shows its dialogs.
class CModulResourceGuard {
 public:
  // Saves the current handle and, when g_hResource is set, makes it the current one.
  CModulResourceGuard();
  // Puts the saved handle back when there was one.
  ~CModulResourceGuard();
  CModulResourceGuard(const CModulResourceGuard&) = delete;
  CModulResourceGuard& operator=(const CModulResourceGuard&) = delete;

 private:
  HINSTANCE m_hAlt;
};
