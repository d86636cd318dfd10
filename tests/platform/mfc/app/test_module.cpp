// A module with one application object whose start and end the tests count.
#include <cstdlib>

#include "mfc/crt.h"
#include "mfc/modulestate.h"
#include "mfc/winapp.h"

extern "C" {
int g_initCount = 0;
int g_exitCount = 0;
int g_constructions = 0;
HINSTANCE g_resourceAtInit = nullptr;
// Lives in the test program, so the detach can be seen after the library is gone.
int* g_exitObserver = nullptr;
void SetExitObserver(int* counter) { g_exitObserver = counter; }
}

namespace {

class CTestApp : public CWinApp {
 public:
  CTestApp() : CWinApp(L"TestModul") { ++g_constructions; }

  BOOL InitInstance() override {
    ++g_initCount;
    g_resourceAtInit = AfxGetResourceHandle();
    // Like the certificate module: a private copy of the name replaces the given one.
    std::free(const_cast<wchar_t*>(m_pszAppName));
    m_pszAppName = _wcsdup(L"TestModul 2");
    // The environment asks for a refused start, as a failing InitInstance would.
    return std::getenv("TEST_MODULE_REFUSE") ? FALSE : TRUE;
  }

  int ExitInstance() override {
    ++g_exitCount;
    if (g_exitObserver) ++*g_exitObserver;
    std::free(const_cast<wchar_t*>(m_pszAppName));
    m_pszAppName = nullptr;
    return CWinApp::ExitInstance();
  }
};

CTestApp theApp;

}  // namespace

extern "C" const wchar_t* TestModuleAppName() {
  CWinApp* app = AfxGetApp();
  return app && app->m_pszAppName ? app->m_pszAppName : L"";
}
