// The module's application object, run by DllMain when the host loads the module.
#include "mfc/winapp.h"

namespace {

class CKALMApp : public CWinApp {
 public:
  CKALMApp() : CWinApp(L"Energieausweis") {}
};

CKALMApp theApp;

}  // namespace
