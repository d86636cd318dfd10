// Module state, resource handles and MFC extension-module records.
#pragma once

#include <vector>

#include "win/types.h"

class CWinApp;
struct CRuntimeClass;

// What MFC keeps per module: its instance, the module resources are loaded from,
// and its application object.
struct AFX_MODULE_STATE {
  HINSTANCE m_hCurrentInstanceHandle = nullptr;
  HINSTANCE m_hCurrentResourceHandle = nullptr;
  CWinApp* m_pCurrentWinApp = nullptr;
  LPCTSTR m_lpszCurrentAppName = nullptr;
};

// The state in force on this thread; the program's own until AFX_MANAGE_STATE switches.
AFX_MODULE_STATE* AfxGetModuleState();
AFX_MODULE_STATE* AfxGetAppModuleState();
// The calling module's own state. Each module gets its own definition from the
// DllMain library it links in; the program gets the application state.
AFX_MODULE_STATE* AfxGetStaticModuleState();

// Switches to a module's state for a scope and back, also when an exception leaves it.
class AFX_MAINTAIN_STATE2 {
 public:
  explicit AFX_MAINTAIN_STATE2(AFX_MODULE_STATE* pNewState);
  ~AFX_MAINTAIN_STATE2();
  AFX_MAINTAIN_STATE2(const AFX_MAINTAIN_STATE2&) = delete;
  AFX_MAINTAIN_STATE2& operator=(const AFX_MAINTAIN_STATE2&) = delete;

 private:
  AFX_MODULE_STATE* m_pPrevState;
};
#define AFX_MANAGE_STATE(p) AFX_MAINTAIN_STATE2 _ctlState(p)

HINSTANCE AfxGetResourceHandle();
void AfxSetResourceHandle(HINSTANCE hInstResource);

struct AFX_EXTENSION_MODULE {
  BOOL bInitialized = FALSE;
  HMODULE hModule = nullptr;
  HMODULE hResource = nullptr;
  CRuntimeClass* pFirstSharedClass = nullptr;
};

// Effective once per record: a second call on an initialised record changes nothing.
BOOL AfxInitExtensionModule(AFX_EXTENSION_MODULE& state, HMODULE hModule);
// Removes this module's libraries from the resource chain (all modules' with bAll).
void AfxTermExtensionModule(AFX_EXTENSION_MODULE& state, BOOL bAll = FALSE);

// Puts a module into the resource chain for as long as it lives. Left alive, it is
// deleted by AfxTermExtensionModule of its module or at program exit.
class CDynLinkLibrary {
 public:
  explicit CDynLinkLibrary(AFX_EXTENSION_MODULE& state, BOOL bSystem = FALSE);
  CDynLinkLibrary(HINSTANCE hModule, HINSTANCE hResource);
  virtual ~CDynLinkLibrary();
  CDynLinkLibrary(const CDynLinkLibrary&) = delete;
  CDynLinkLibrary& operator=(const CDynLinkLibrary&) = delete;

  HMODULE m_hModule;
  HMODULE m_hResource;
  BOOL m_bSystem;
};

namespace kalm::mfc {
// The resource chain, oldest first (for tests and diagnostics).
int DynLinkLibraryCount();
// Where resources are looked up, in order: the current resource handle, then the resource
// module of each library of the chain, oldest first.
std::vector<HINSTANCE> ResourceSearchOrder();
int DynLinkLibraryCount(HMODULE hModule);
}  // namespace kalm::mfc
