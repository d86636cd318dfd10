// Module loading on dlopen: LoadLibrary, FreeLibrary, GetProcAddress and the module handles.
// An HMODULE is the module's load address, as on Windows, so code inside a module finds its
// own handle with dladdr on one of its symbols.
#pragma once

#include <string>

#include "win/types.h"

// A module's entry point, found in the module itself (not in one of its dependencies) and
// called with DLL_PROCESS_ATTACH on the first load and DLL_PROCESS_DETACH on the last free.
extern "C" BOOL DllMain(HINSTANCE hInstance, DWORD reason, LPVOID reserved);

#define LOAD_LIBRARY_AS_DATAFILE 0x00000002u
#define LOAD_WITH_ALTERED_SEARCH_PATH 0x00000008u

// dlopen(RTLD_NOW | RTLD_LOCAL). A name without '/' is searched as dlopen searches. Null with
// ERROR_MOD_NOT_FOUND (the loader's text in kalm::win::LastLoadError()) when it cannot be
// loaded, with ERROR_DLL_INIT_FAILED when its DllMain answers FALSE.
HMODULE LoadLibraryW(LPCWSTR lpLibFileName);
// The flags are ignored.
HMODULE LoadLibraryExW(LPCWSTR lpLibFileName, HANDLE hFile, DWORD dwFlags);
// Counts down; the last free calls DllMain with DLL_PROCESS_DETACH, then dlclose.
BOOL FreeLibrary(HMODULE hLibModule);
// Only symbols of the module itself; null with ERROR_PROC_NOT_FOUND otherwise.
FARPROC GetProcAddress(HMODULE hModule, LPCSTR lpProcName);
// Null: the program. A name: a loaded module whose file name matches case-insensitively,
// ".dll" or ".so" and a leading "lib" tolerated ("Kalm.dll" finds libKalm.so). Never loads
// and does not count up.
HMODULE GetModuleHandleW(LPCWSTR lpModuleName);
// The module's full path (null: the program). Too small a buffer gets the truncated,
// terminated path and the answer nSize with ERROR_INSUFFICIENT_BUFFER, as on Windows.
DWORD GetModuleFileNameW(HMODULE hModule, LPWSTR lpFilename, DWORD nSize);

inline HMODULE LoadLibrary(LPCWSTR lpLibFileName) { return LoadLibraryW(lpLibFileName); }
inline HMODULE LoadLibraryEx(LPCWSTR lpLibFileName, HANDLE hFile, DWORD dwFlags) {
  return LoadLibraryExW(lpLibFileName, hFile, dwFlags);
}
inline HMODULE GetModuleHandle(LPCWSTR lpModuleName) { return GetModuleHandleW(lpModuleName); }
inline DWORD GetModuleFileName(HMODULE hModule, LPWSTR lpFilename, DWORD nSize) {
  return GetModuleFileNameW(hModule, lpFilename, nSize);
}

namespace kalm::win {

// Why the last LoadLibrary of this thread failed (the loader's own text), for messages.
std::wstring LastLoadError();

}  // namespace kalm::win
