// File search: WIN32_FIND_DATAW and FindFirstFileW / FindNextFileW / FindClose.
// Wildcards * and ? apply to the last path component and match case-insensitively.
#pragma once

#include "win/file.h"
#include "win/types.h"

struct WIN32_FIND_DATAW {
  DWORD dwFileAttributes;
  FILETIME ftCreationTime;  // no birth time on Linux: the last change of the file's data
  FILETIME ftLastAccessTime;
  FILETIME ftLastWriteTime;
  DWORD nFileSizeHigh;
  DWORD nFileSizeLow;
  DWORD dwReserved0;
  DWORD dwReserved1;
  WCHAR cFileName[MAX_PATH];
  WCHAR cAlternateFileName[14];  // always empty: there are no 8.3 names
};
using LPWIN32_FIND_DATAW = WIN32_FIND_DATAW*;
using WIN32_FIND_DATA = WIN32_FIND_DATAW;
using LPWIN32_FIND_DATA = WIN32_FIND_DATAW*;

// Takes a snapshot of the folder's matching entries: "." and ".." first where the pattern
// matches them (as in any folder below a drive root on Windows), then the rest in name
// order (case-insensitive, ties by exact name) so results do not depend on the file system.
// "name.*" also matches "name" ("*.*" matches every name), as on Windows.
// INVALID_HANDLE_VALUE with ERROR_FILE_NOT_FOUND when nothing matches, ERROR_PATH_NOT_FOUND
// when the folder does not exist.
HANDLE FindFirstFileW(LPCWSTR pattern, LPWIN32_FIND_DATAW data);

// FALSE with ERROR_NO_MORE_FILES after the last entry, ERROR_INVALID_HANDLE for a handle
// that FindFirstFileW did not return or that was closed.
BOOL FindNextFileW(HANDLE find, LPWIN32_FIND_DATAW data);
BOOL FindClose(HANDLE find);

inline HANDLE FindFirstFile(LPCWSTR pattern, LPWIN32_FIND_DATAW data) { return FindFirstFileW(pattern, data); }
inline BOOL FindNextFile(HANDLE find, LPWIN32_FIND_DATAW data) { return FindNextFileW(find, data); }
