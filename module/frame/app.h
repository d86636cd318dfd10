// CKALMApp: the module's application object, run by MFC's library entry at load and unload.
#pragma once

#include "afxwin.h"

class CKALMApp : public CWinApp {
 public:
  CKALMApp() : CWinApp(nullptr) {}

  // Keeps the module's handles, registers the module for translation, names the
  // application after the suite's edition and puts its settings under the company key.
  BOOL InitInstance() override;
  // Frees the catalogues, the consumption data and the name copy, then the module's
  // extension record.
  int ExitInstance() override;
};

// The one application object (entry.cpp).
extern CKALMApp theApp;
