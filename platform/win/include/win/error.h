// The calling thread's last error, the Win32 error codes the tree uses, and their texts.
#pragma once

#include <cstdarg>
#include <string>

#include "win/types.h"

// Plain int literals, as in the SDK, so they compare cleanly with both DWORD and LONG.
#define ERROR_SUCCESS 0
#define NO_ERROR 0
#define ERROR_FILE_NOT_FOUND 2
#define ERROR_PATH_NOT_FOUND 3
#define ERROR_TOO_MANY_OPEN_FILES 4
#define ERROR_ACCESS_DENIED 5
#define ERROR_INVALID_HANDLE 6
#define ERROR_NOT_ENOUGH_MEMORY 8
#define ERROR_INVALID_DATA 13
#define ERROR_NOT_SAME_DEVICE 17
#define ERROR_NO_MORE_FILES 18
#define ERROR_WRITE_PROTECT 19
#define ERROR_GEN_FAILURE 31
#define ERROR_SHARING_VIOLATION 32
#define ERROR_HANDLE_EOF 38
#define ERROR_NOT_SUPPORTED 50
#define ERROR_FILE_EXISTS 80
#define ERROR_INVALID_PARAMETER 87
#define ERROR_BUFFER_OVERFLOW 111
#define ERROR_DISK_FULL 112
#define ERROR_INSUFFICIENT_BUFFER 122
#define ERROR_INVALID_NAME 123
#define ERROR_MOD_NOT_FOUND 126
#define ERROR_PROC_NOT_FOUND 127
#define ERROR_DIR_NOT_EMPTY 145
#define ERROR_BAD_PATHNAME 161
#define ERROR_ALREADY_EXISTS 183
#define ERROR_FILENAME_EXCED_RANGE 206
#define ERROR_FILE_TOO_LARGE 223
#define ERROR_MORE_DATA 234
#define ERROR_NO_MORE_ITEMS 259
#define ERROR_DIRECTORY 267
#define ERROR_MR_MID_NOT_FOUND 317
#define ERROR_NOACCESS 998
#define ERROR_BADDB 1009
#define ERROR_KEY_DELETED 1018
#define ERROR_DLL_INIT_FAILED 1114
#define ERROR_NOT_ENOUGH_QUOTA 1816
#define ERROR_CANT_RESOLVE_FILENAME 1921

// Thread-local, as on Windows. Functions set it when they fail and leave it alone when
// they succeed unless Windows documents otherwise.
DWORD GetLastError();
void SetLastError(DWORD code);

#define FORMAT_MESSAGE_ALLOCATE_BUFFER 0x00000100u
#define FORMAT_MESSAGE_IGNORE_INSERTS 0x00000200u
#define FORMAT_MESSAGE_FROM_STRING 0x00000400u
#define FORMAT_MESSAGE_FROM_HMODULE 0x00000800u
#define FORMAT_MESSAGE_FROM_SYSTEM 0x00001000u
#define FORMAT_MESSAGE_ARGUMENT_ARRAY 0x00002000u

#define LANG_NEUTRAL 0x00
#define SUBLANG_DEFAULT 0x01
#define MAKELANGID(p, s) ((static_cast<WORD>(s) << 10) | static_cast<WORD>(p))

// Only FORMAT_MESSAGE_FROM_SYSTEM, optionally with FORMAT_MESSAGE_IGNORE_INSERTS; other
// flags fail with ERROR_INVALID_PARAMETER. The text ends with "\r\n" as Windows' does; the
// language is ignored (English). Returns the length without the terminator, or 0 with
// ERROR_INSUFFICIENT_BUFFER when it does not fit in nSize characters, or with
// ERROR_MR_MID_NOT_FOUND for a code without a text.
DWORD FormatMessageW(DWORD dwFlags, LPCVOID lpSource, DWORD dwMessageId, DWORD dwLanguageId,
                     LPWSTR lpBuffer, DWORD nSize, va_list* Arguments);
inline DWORD FormatMessage(DWORD dwFlags, LPCVOID lpSource, DWORD dwMessageId, DWORD dwLanguageId,
                           LPWSTR lpBuffer, DWORD nSize, va_list* Arguments) {
  return FormatMessageW(dwFlags, lpSource, dwMessageId, dwLanguageId, lpBuffer, nSize, Arguments);
}

namespace kalm::win {

// The one errno -> Win32 mapping of the tree. 0 gives ERROR_SUCCESS; an errno without a
// closer match gives ERROR_GEN_FAILURE.
DWORD ErrorFromErrno(int err);

// Windows' English system text for a code, without the trailing line break; a code without
// a text gives "Unknown error <code>".
std::wstring ErrorText(DWORD code);

}  // namespace kalm::win
