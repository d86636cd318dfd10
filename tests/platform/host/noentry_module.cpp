// A module with an application object but no QuorelHTFunc10, as libKalm.so is before
// its entry exists: the host must refuse it for everything that needs the module object.
#include "mfc/winapp.h"

namespace {

class CNoEntryApp : public CWinApp {
 public:
  CNoEntryApp() : CWinApp(L"OhneEinstieg") {}
};

CNoEntryApp theApp;

}  // namespace
