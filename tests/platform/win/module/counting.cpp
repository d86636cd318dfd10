// A test module whose DllMain reports every call to the program that loaded it.
#include <dlfcn.h>

#include "win/types.h"

extern "C" void kalm_test_dll_event(const char* module, DWORD reason, HINSTANCE instance);

extern "C" BOOL DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
  kalm_test_dll_event("counting", reason, instance);
  return TRUE;
}

extern "C" int win_test_answer() { return 42; }

// How code inside a module finds its own handle.
extern "C" HMODULE win_test_own_handle() {
  Dl_info info{};
  dladdr(reinterpret_cast<void*>(&win_test_own_handle), &info);
  return static_cast<HMODULE>(info.dli_fbase);
}
