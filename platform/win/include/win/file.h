// Files and folders by wide path ('\' or '/' separators): attributes, create, copy, move,
// delete, temporary names, the current folder, full paths, and the CRT's _waccess family.
// A failing call sets the last error from errno through kalm::win::ErrorFromErrno.
#pragma once

#include <sys/types.h>

#include <string>

#include "win/types.h"

#define INVALID_FILE_ATTRIBUTES 0xFFFFFFFFu
#define FILE_ATTRIBUTE_READONLY 0x00000001u  // the owner has no write permission
#define FILE_ATTRIBUTE_HIDDEN 0x00000002u    // the name starts with '.'
#define FILE_ATTRIBUTE_SYSTEM 0x00000004u
#define FILE_ATTRIBUTE_DIRECTORY 0x00000010u
#define FILE_ATTRIBUTE_ARCHIVE 0x00000020u  // every regular file
#define FILE_ATTRIBUTE_NORMAL 0x00000080u   // neither a regular file nor a folder
#define FILE_ATTRIBUTE_TEMPORARY 0x00000100u

#define MOVEFILE_REPLACE_EXISTING 0x00000001u
#define MOVEFILE_COPY_ALLOWED 0x00000002u
#define MOVEFILE_DELAY_UNTIL_REBOOT 0x00000004u  // not supported: ERROR_INVALID_PARAMETER
#define MOVEFILE_WRITE_THROUGH 0x00000008u

DWORD GetFileAttributesW(LPCWSTR lpFileName);
// FILE_ATTRIBUTE_READONLY clears every write bit of a file, its absence gives the owner the
// write bit back; folders are left alone, as Windows ignores read-only on them. Hidden,
// archive, normal and the others are accepted and change nothing: hiding is the name's
// leading '.' on Linux.
BOOL SetFileAttributesW(LPCWSTR lpFileName, DWORD dwFileAttributes);
BOOL PathFileExistsW(LPCWSTR pszPath);
// FILE_ATTRIBUTE_DIRECTORY for a folder (as Windows answers), FALSE otherwise.
BOOL PathIsDirectoryW(LPCWSTR pszPath);

// ERROR_ALREADY_EXISTS when the path exists, ERROR_PATH_NOT_FOUND without the parent.
BOOL CreateDirectoryW(LPCWSTR lpPathName, LPSECURITY_ATTRIBUTES lpSecurityAttributes);
// Creates the missing folders along the path. Answers ERROR_SUCCESS, ERROR_ALREADY_EXISTS
// when the folder was there, ERROR_FILE_EXISTS when a file is in the way, or the failure.
int SHCreateDirectoryExW(HWND hwnd, LPCWSTR pszPath, const SECURITY_ATTRIBUTES* psa);
BOOL RemoveDirectoryW(LPCWSTR lpPathName);

// The copy is written whole through kalm::win::WriteFileAtomic and keeps the source's mode
// and modification time. A read-only target is not replaced (ERROR_ACCESS_DENIED).
BOOL CopyFileW(LPCWSTR lpExistingFileName, LPCWSTR lpNewFileName, BOOL bFailIfExists);
// MoveFileW moves files across file systems (MOVEFILE_COPY_ALLOWED) and fails with
// ERROR_ALREADY_EXISTS when the target exists.
BOOL MoveFileW(LPCWSTR lpExistingFileName, LPCWSTR lpNewFileName);
BOOL MoveFileExW(LPCWSTR lpExistingFileName, LPCWSTR lpNewFileName, DWORD dwFlags);
// A read-only file is not deleted (ERROR_ACCESS_DENIED), as on Windows.
BOOL DeleteFileW(LPCWSTR lpFileName);

// The buffer-size protocol of these is Windows': the length without the terminator when the
// text fits in nBufferLength characters, else the size needed including it.
DWORD GetTempPathW(DWORD nBufferLength, LPWSTR lpBuffer);  // $TMPDIR or /tmp, ending in '/'
DWORD GetCurrentDirectoryW(DWORD nBufferLength, LPWSTR lpBuffer);
BOOL SetCurrentDirectoryW(LPCWSTR lpPathName);
// Absolute, '/' separators, "." and ".." resolved by name; the file need not exist.
// *lpFilePart (when asked for) points at the last component, or is null after a trailing '/'.
DWORD GetFullPathNameW(LPCWSTR lpFileName, DWORD nBufferLength, LPWSTR lpBuffer,
                       LPWSTR* lpFilePart);
// Identity for an existing path (no 8.3 names here); ERROR_FILE_NOT_FOUND otherwise.
DWORD GetShortPathNameW(LPCWSTR lpszLongPath, LPWSTR lpszShortPath, DWORD cchBuffer);
DWORD GetLongPathNameW(LPCWSTR lpszShortPath, LPWSTR lpszLongPath, DWORD cchBuffer);

// <folder>/<first three characters of prefix><hex number>.TMP into a MAX_PATH buffer.
// uUnique 0: picks a free number and creates the file (exclusively, mode 0600); otherwise
// only makes the name, as Windows does. 0 on failure.
UINT GetTempFileNameW(LPCWSTR lpPathName, LPCWSTR lpPrefixString, UINT uUnique,
                      LPWSTR lpTempFileName);

DWORD GetCurrentProcessId();

// The CRT forms: 0 or -1 with errno (and the last error) set. _waccess modes 0 (exists),
// 2 (write), 4 (read), 6 (both); write is refused for read-only files, as on Windows.
// _wremove deletes files only; _wrename does not replace an existing target.
int _waccess(const wchar_t* path, int mode);
int _wremove(const wchar_t* path);
int _wrename(const wchar_t* oldName, const wchar_t* newName);

inline DWORD GetFileAttributes(LPCWSTR p) { return GetFileAttributesW(p); }
inline BOOL SetFileAttributes(LPCWSTR p, DWORD a) { return SetFileAttributesW(p, a); }
inline BOOL PathFileExists(LPCWSTR p) { return PathFileExistsW(p); }
inline BOOL PathIsDirectory(LPCWSTR p) { return PathIsDirectoryW(p); }
inline BOOL CreateDirectory(LPCWSTR p, LPSECURITY_ATTRIBUTES sa) { return CreateDirectoryW(p, sa); }
inline int SHCreateDirectoryEx(HWND w, LPCWSTR p, const SECURITY_ATTRIBUTES* sa) {
  return SHCreateDirectoryExW(w, p, sa);
}
inline BOOL RemoveDirectory(LPCWSTR p) { return RemoveDirectoryW(p); }
inline BOOL CopyFile(LPCWSTR from, LPCWSTR to, BOOL failIfExists) {
  return CopyFileW(from, to, failIfExists);
}
inline BOOL MoveFile(LPCWSTR from, LPCWSTR to) { return MoveFileW(from, to); }
inline BOOL MoveFileEx(LPCWSTR from, LPCWSTR to, DWORD flags) {
  return MoveFileExW(from, to, flags);
}
inline BOOL DeleteFile(LPCWSTR p) { return DeleteFileW(p); }
inline DWORD GetTempPath(DWORD n, LPWSTR buf) { return GetTempPathW(n, buf); }
inline UINT GetTempFileName(LPCWSTR dir, LPCWSTR prefix, UINT unique, LPWSTR out) {
  return GetTempFileNameW(dir, prefix, unique, out);
}
inline DWORD GetCurrentDirectory(DWORD n, LPWSTR buf) { return GetCurrentDirectoryW(n, buf); }
inline BOOL SetCurrentDirectory(LPCWSTR p) { return SetCurrentDirectoryW(p); }
inline DWORD GetFullPathName(LPCWSTR p, DWORD n, LPWSTR buf, LPWSTR* part) {
  return GetFullPathNameW(p, n, buf, part);
}
inline DWORD GetShortPathName(LPCWSTR p, LPWSTR buf, DWORD n) {
  return GetShortPathNameW(p, buf, n);
}
inline DWORD GetLongPathName(LPCWSTR p, LPWSTR buf, DWORD n) { return GetLongPathNameW(p, buf, n); }
inline int _taccess(const wchar_t* p, int mode) { return _waccess(p, mode); }
inline int _tremove(const wchar_t* p) { return _wremove(p); }
inline int _trename(const wchar_t* from, const wchar_t* to) { return _wrename(from, to); }

namespace kalm::win {

// Creates the folder and its missing parents with the given mode (before umask); true when
// the folder exists afterwards. Sets the last error on failure.
bool CreateDirectories(const std::string& posixPath, mode_t mode = 0777);

}  // namespace kalm::win
