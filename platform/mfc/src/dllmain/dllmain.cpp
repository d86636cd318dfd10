// The DllMain every module links in, as MFC's own is linked into a DLL: on process
// attach it gives the module its own state and runs its one CWinApp's InitInstance;
// on detach it runs ExitInstance.
#include "mfc/modulestate.h"
#include "mfc/winapp.h"

namespace {

AFX_MODULE_STATE g_moduleState;

}  // namespace

// Hidden, so each module answers with its own state and none resolves to another's.
__attribute__((visibility("hidden"))) AFX_MODULE_STATE* AfxGetStaticModuleState() {
  return &g_moduleState;
}

extern "C" __attribute__((visibility("default"))) BOOL DllMain(HINSTANCE hInstance, DWORD reason,
                                                               LPVOID /*reserved*/) {
  if (reason == DLL_PROCESS_ATTACH) {
    g_moduleState.m_hCurrentInstanceHandle = hInstance;
    g_moduleState.m_hCurrentResourceHandle = hInstance;
    CWinApp* app = kalm::mfc::FindAppInModule(hInstance);
    g_moduleState.m_pCurrentWinApp = app;
    if (app == nullptr) return TRUE;
    app->m_hInstance = hInstance;
    g_moduleState.m_lpszCurrentAppName = app->m_pszAppName;
    AFX_MANAGE_STATE(&g_moduleState);
    if (!app->InitInstance()) {
      app->ExitInstance();
      g_moduleState.m_pCurrentWinApp = nullptr;
      return FALSE;
    }
  } else if (reason == DLL_PROCESS_DETACH) {
    CWinApp* app = g_moduleState.m_pCurrentWinApp;
    if (app != nullptr) {
      AFX_MANAGE_STATE(&g_moduleState);
      app->ExitInstance();
    }
    g_moduleState.m_pCurrentWinApp = nullptr;
  }
  return TRUE;
}
