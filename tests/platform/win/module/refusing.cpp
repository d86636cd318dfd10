// A test module whose DllMain refuses the process attach.
#include "win/types.h"

extern "C" void kalm_test_dll_event(const char* module, DWORD reason, HINSTANCE instance);

extern "C" BOOL DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
  kalm_test_dll_event("refusing", reason, instance);
  return reason == DLL_PROCESS_ATTACH ? FALSE : TRUE;
}
