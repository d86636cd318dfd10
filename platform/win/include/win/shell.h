// ShellExecuteW: starts a program on a file. The program is run from an argument vector
// (posix_spawn, the file as its only argument), never through a shell, so no character of
// the file's name can change what runs. The call does not wait; the child is reaped.
#pragma once

#include "win/types.h"

#define SW_HIDE 0
#define SW_SHOWNORMAL 1
#define SW_SHOW 5

// Results of 32 or below are failures, as on Windows.
#define SE_ERR_FNF 2
#define SE_ERR_PNF 3
#define SE_ERR_ACCESSDENIED 5
#define SE_ERR_OOM 8
#define SE_ERR_NOASSOC 31

// verb: "open" or null; file: the program (a path, or a name looked up in PATH); parameters:
// passed as one argument, its backslashes mapped to "/", when not empty. directory and show are accepted. A
// value above 32 is success.
HINSTANCE ShellExecuteW(HWND hwnd, LPCWSTR verb, LPCWSTR file, LPCWSTR parameters, LPCWSTR directory, int show);
inline HINSTANCE ShellExecute(HWND hwnd, LPCWSTR verb, LPCWSTR file, LPCWSTR parameters, LPCWSTR directory,
                              int show) {
  return ShellExecuteW(hwnd, verb, file, parameters, directory, show);
}
