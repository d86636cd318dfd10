// Win32 file and folder functions and the CRT's _waccess family on POSIX calls.
#include "win/file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <string>
#include <vector>

#include "win/atomic_write.h"
#include "win/error.h"
#include "win/path.h"
#include "win/time.h"
#include "win/utf8.h"

namespace {

using kalm::win::ErrorFromErrno;
using kalm::win::PosixPath;
using kalm::win::WidePath;

// Works on the text alone, without touching the disk. Trailing slashes go first, so "a/b/" gives
// "a" and not "a/b"; "b" gives "." and "/b" gives "/".
std::string ParentOf(const std::string& path) {
  std::string p = path;
  while (p.size() > 1 && p.back() == '/') p.pop_back();
  const std::size_t slash = p.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return p.substr(0, slash);
}

// Windows tells a missing file (ERROR_FILE_NOT_FOUND) from a missing folder on the way to it
// (ERROR_PATH_NOT_FOUND); errno says ENOENT for both.
DWORD PathError(int err, const std::string& path) {
  // For "x/y/f" the folder "x/y" is looked up: if it is missing or not a folder the answer is
  // ERROR_PATH_NOT_FOUND, otherwise the plain mapping gives ERROR_FILE_NOT_FOUND.
  if (err == ENOENT) {
    struct stat st {};
    const std::string parent = ParentOf(path);
    if (stat(parent.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return ERROR_PATH_NOT_FOUND;
  }
  return ErrorFromErrno(err);
}

// The errno comes in by value because PathError may call stat, which can overwrite it.
BOOL FailPath(int err, const std::string& path) {
  SetLastError(PathError(err, path));
  return FALSE;
}

// For failures whose Win32 code is already known, or where errno would map to a different one.
BOOL FailCode(DWORD code) {
  SetLastError(code);
  return FALSE;
}

// Looks only at the owner's write bit, the one SetFileAttributesW gives back. It does not say
// whether this process may write the file.
bool IsReadOnly(const struct stat& st) { return (st.st_mode & S_IWUSR) == 0; }

// Judges the last part of the path by its leading dot: "/home/.git/" is hidden. The size test
// excludes "." and the comparison excludes "..".
bool IsHiddenName(const std::string& path) {
  std::string p = path;
  while (p.size() > 1 && p.back() == '/') p.pop_back();
  const std::size_t slash = p.rfind('/');
  const std::string name = slash == std::string::npos ? p : p.substr(slash + 1);
  return name.size() > 1 && name[0] == '.' && name != "..";
}

// Windows' protocol: the length without terminator when it fits, else the size needed.
DWORD CopyOut(const std::wstring& text, LPWSTR buf, DWORD size) {
  // Equal sizes do not fit, since the terminator needs a place: "/tmp" with size 4 returns 5 and
  // writes nothing, with size 5 it returns 4.
  if (buf == nullptr || text.size() >= size) return static_cast<DWORD>(text.size() + 1);
  std::wmemcpy(buf, text.c_str(), text.size() + 1);
  return static_cast<DWORD>(text.size());
}

// PATH_MAX is only a first guess, as a deeper folder makes getcwd fail with ERANGE and the buffer
// doubles. An empty result means failure, with the reason in errno.
std::string CurrentFolder() {
  std::vector<char> buf(PATH_MAX);
  while (getcwd(buf.data(), buf.size()) == nullptr) {
    if (errno != ERANGE) return std::string();
    buf.resize(buf.size() * 2);
  }
  return buf.data();
}

// Copies a regular file whole (atomic at the target), keeping mode and modification time.
// Answers 0 or a Win32 code.
DWORD CopyRegularFile(const std::string& from, const std::string& to, bool failIfExists) {
  struct stat st {};
  // stat follows links, so copying a link copies the file it leads to. The type is checked before
  // open, because opening a pipe for reading can wait for a writer.
  if (stat(from.c_str(), &st) != 0) return PathError(errno, from);
  if (!S_ISREG(st.st_mode)) return ERROR_ACCESS_DENIED;  // folders, and pipes that would block
  const int in = open(from.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) return PathError(errno, from);
  struct stat target {};
  if (stat(to.c_str(), &target) == 0) {
    if (failIfExists) {
      close(in);
      return ERROR_FILE_EXISTS;
    }
    // This must be tested here: the rename in Commit needs write permission only on the folder and
    // would replace a read-only file without complaint.
    if (S_ISDIR(target.st_mode) || IsReadOnly(target)) {
      close(in);
      return ERROR_ACCESS_DENIED;
    }
  }
  kalm::win::AtomicFileWriter writer;
  if (!writer.Open(to, st.st_mode & 07777)) {
    close(in);
    // The writer has already set the last error, and closing the input with the POSIX call does
    // not change it.
    return GetLastError();
  }
  std::vector<char> buf(1 << 16);
  for (;;) {
    const ssize_t n = read(in, buf.data(), buf.size());
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      const DWORD code = ErrorFromErrno(errno);
      close(in);
      // Returning without Commit is enough to undo the copy: the writer's destructor removes the
      // temporary file, and the target stays as it was.
      return code;
    }
    if (!writer.Write(std::string_view(buf.data(), static_cast<std::size_t>(n)))) {
      close(in);
      return GetLastError();
    }
  }
  close(in);
  // The times are set after Commit because only then does the target's name lead to the new file.
  if (!writer.Commit()) return GetLastError();
  const timespec times[2] = {st.st_atim, st.st_mtim};
  utimensat(AT_FDCWD, to.c_str(), times, 0);  // as CopyFile; the copy stands without it
  return ERROR_SUCCESS;
}

// The move under MoveFileExW and _wrename. Answers 0 or a Win32 code.
DWORD Move(const std::string& from, const std::string& to, DWORD flags) {
  struct stat src {};
  // lstat, so that a symbolic link is itself moved and a dangling one can be moved too.
  if (lstat(from.c_str(), &src) != 0) return PathError(errno, from);
  const bool replace = (flags & MOVEFILE_REPLACE_EXISTING) != 0;
  struct stat dst {};
  const bool targetExists = lstat(to.c_str(), &dst) == 0;
  // Two names for the same file are not a collision here; the rename below decides what happens to
  // them.
  if (targetExists && !(src.st_dev == dst.st_dev && src.st_ino == dst.st_ino)) {
    if (!replace) return ERROR_ALREADY_EXISTS;
    // Windows replaces neither a folder nor a read-only file.
    if (S_ISDIR(dst.st_mode) || S_ISDIR(src.st_mode) || (S_ISREG(dst.st_mode) && IsReadOnly(dst))) {
      return ERROR_ACCESS_DENIED;
    }
  }
  int rc = 0;
  if (replace) {
    rc = rename(from.c_str(), to.c_str());
  } else {
    // RENAME_NOREPLACE makes the kernel refuse an existing target in the same step as the move, so
    // a file that appears after the lstat above is not overwritten. File systems without the flag
    // answer EINVAL.
    rc = renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE);
    if (rc != 0 && errno == EINVAL) rc = rename(from.c_str(), to.c_str());  // no support
  }
  if (rc == 0) return ERROR_SUCCESS;
  if (errno == EEXIST) return ERROR_ALREADY_EXISTS;
  // The source was found above, so ENOENT now most likely concerns the target's folder; passing
  // the target lets PathError answer ERROR_PATH_NOT_FOUND.
  if (errno != EXDEV) return PathError(errno, errno == ENOENT ? to : from);
  if ((flags & MOVEFILE_COPY_ALLOWED) == 0 || !S_ISREG(src.st_mode)) return ERROR_NOT_SAME_DEVICE;
  // Across file systems a move is a copy followed by a delete. The source goes only after the copy
  // is committed, so a failed copy loses nothing; if unlink fails, both files remain and the error
  // is returned.
  const DWORD copied = CopyRegularFile(from, to, !replace);
  if (copied != ERROR_SUCCESS) return copied;
  if (unlink(from.c_str()) != 0) return ErrorFromErrno(errno);
  return ERROR_SUCCESS;
}

// Back from a Win32 code to errno for the CRT forms.
int ErrnoFromError(DWORD code) {
  // Existing targets become EACCES, not EEXIST, as the CRT reports them for a rename. Codes
  // without a case end as EIO.
  switch (code) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
      return ENOENT;
    case ERROR_ALREADY_EXISTS:
    case ERROR_FILE_EXISTS:
    case ERROR_ACCESS_DENIED:
      return EACCES;
    case ERROR_NOT_SAME_DEVICE:
      return EXDEV;
    case ERROR_DISK_FULL:
      return ENOSPC;
    case ERROR_INVALID_PARAMETER:
      return EINVAL;
    default:
      return EIO;
  }
}

// Sets both error channels, as callers of the CRT forms may read either. The code comes from errno
// alone, without the folder check of PathError.
int CrtFail(int err) {
  errno = err;
  SetLastError(ErrorFromErrno(err));
  return -1;
}

}  // namespace

// Attributes are derived from the file's type, mode and name. Links are followed, so a dangling
// link counts as missing.
DWORD GetFileAttributesW(LPCWSTR lpFileName) {
  if (lpFileName == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return INVALID_FILE_ATTRIBUTES;
  }
  const std::string path = PosixPath(lpFileName);
  struct stat st {};
  if (stat(path.c_str(), &st) != 0) {
    SetLastError(PathError(errno, path));
    return INVALID_FILE_ATTRIBUTES;
  }
  DWORD attrs = 0;
  if (S_ISDIR(st.st_mode)) {
    attrs |= FILE_ATTRIBUTE_DIRECTORY;
  } else if (S_ISREG(st.st_mode)) {
    attrs |= FILE_ATTRIBUTE_ARCHIVE;
  }
  if (IsReadOnly(st)) attrs |= FILE_ATTRIBUTE_READONLY;
  if (IsHiddenName(path)) attrs |= FILE_ATTRIBUTE_HIDDEN;
  // FILE_ATTRIBUTE_NORMAL is valid only alone, so it stands in when no other flag applies, as for
  // a writable device with an ordinary name.
  return attrs == 0 ? FILE_ATTRIBUTE_NORMAL : attrs;
}

// Only the read-only flag has an effect; the others are accepted and ignored. Setting it removes
// all three write bits, clearing it restores just the owner's: 0664 becomes 0444, then 0644.
BOOL SetFileAttributesW(LPCWSTR lpFileName, DWORD dwFileAttributes) {
  if (lpFileName == nullptr) return FailCode(ERROR_INVALID_PARAMETER);
  const std::string path = PosixPath(lpFileName);
  struct stat st {};
  if (stat(path.c_str(), &st) != 0) return FailPath(errno, path);
  // Windows does not honour read-only on folders; here it would stop files being made.
  if (S_ISDIR(st.st_mode)) return TRUE;
  mode_t mode = st.st_mode & 07777;
  if ((dwFileAttributes & FILE_ATTRIBUTE_READONLY) != 0) {
    mode &= ~static_cast<mode_t>(S_IWUSR | S_IWGRP | S_IWOTH);
  } else {
    mode |= S_IWUSR;
  }
  // Without a change chmod is skipped, so the call also succeeds on files whose mode this user may
  // not change.
  if (mode != (st.st_mode & 07777) && chmod(path.c_str(), mode) != 0) return FailPath(errno, path);
  return TRUE;
}

BOOL PathFileExistsW(LPCWSTR pszPath) {
  return GetFileAttributesW(pszPath) != INVALID_FILE_ATTRIBUTES ? TRUE : FALSE;
}

BOOL PathIsDirectoryW(LPCWSTR pszPath) {
  const DWORD attrs = GetFileAttributesW(pszPath);
  if (attrs == INVALID_FILE_ATTRIBUTES || (attrs & FILE_ATTRIBUTE_DIRECTORY) == 0) return FALSE;
  // The flag itself is returned, not TRUE, so callers must test for nonzero.
  return FILE_ATTRIBUTE_DIRECTORY;
}

// Makes one level only: a missing parent gives ERROR_PATH_NOT_FOUND. The umask narrows the 0777,
// and the security attributes are ignored.
BOOL CreateDirectoryW(LPCWSTR lpPathName, LPSECURITY_ATTRIBUTES) {
  if (lpPathName == nullptr || *lpPathName == L'\0') return FailCode(ERROR_PATH_NOT_FOUND);
  const std::string path = PosixPath(lpPathName);
  if (mkdir(path.c_str(), 0777) == 0) return TRUE;
  if (errno == EEXIST) return FailCode(ERROR_ALREADY_EXISTS);
  if (errno == ENOENT) return FailCode(ERROR_PATH_NOT_FOUND);
  return FailPath(errno, path);
}

// Returns the error code itself, so 0 is success, unlike the BOOL functions around it. An existing
// folder is reported as ERROR_ALREADY_EXISTS, which a caller that merely needs the folder must
// accept.
int SHCreateDirectoryExW(HWND, LPCWSTR pszPath, const SECURITY_ATTRIBUTES*) {
  if (pszPath == nullptr || *pszPath == L'\0') {
    SetLastError(ERROR_BAD_PATHNAME);
    return ERROR_BAD_PATHNAME;
  }
  const std::string path = PosixPath(pszPath);
  struct stat st {};
  // Checked first because CreateDirectories treats an existing folder as success.
  if (stat(path.c_str(), &st) == 0) {
    const DWORD code = S_ISDIR(st.st_mode) ? ERROR_ALREADY_EXISTS : ERROR_FILE_EXISTS;
    SetLastError(code);
    return static_cast<int>(code);
  }
  if (!kalm::win::CreateDirectories(path)) return static_cast<int>(GetLastError());
  return ERROR_SUCCESS;
}

BOOL RemoveDirectoryW(LPCWSTR lpPathName) {
  if (lpPathName == nullptr) return FailCode(ERROR_INVALID_PARAMETER);
  const std::string path = PosixPath(lpPathName);
  if (rmdir(path.c_str()) == 0) return TRUE;
  // ENOTDIR has two causes. If stat finds the path, the path itself is no folder; otherwise a file
  // stands where a folder on the way should be, and FailPath reports ERROR_PATH_NOT_FOUND.
  if (errno == ENOTDIR) {
    struct stat st {};
    if (stat(path.c_str(), &st) == 0) return FailCode(ERROR_DIRECTORY);
  }
  return FailPath(errno, path);
}

BOOL CopyFileW(LPCWSTR lpExistingFileName, LPCWSTR lpNewFileName, BOOL bFailIfExists) {
  if (lpExistingFileName == nullptr || lpNewFileName == nullptr)
    return FailCode(ERROR_INVALID_PARAMETER);
  const DWORD code = CopyRegularFile(PosixPath(lpExistingFileName), PosixPath(lpNewFileName),
                                     bFailIfExists != FALSE);
  // CopyRegularFile returns some codes without setting the last error, so FailCode sets it here
  // for all of them.
  return code == ERROR_SUCCESS ? TRUE : FailCode(code);
}

BOOL MoveFileW(LPCWSTR lpExistingFileName, LPCWSTR lpNewFileName) {
  // Without the replace flag an existing target makes the move fail; files may still cross file
  // systems.
  return MoveFileExW(lpExistingFileName, lpNewFileName, MOVEFILE_COPY_ALLOWED);
}

BOOL MoveFileExW(LPCWSTR lpExistingFileName, LPCWSTR lpNewFileName, DWORD dwFlags) {
  // A move at the next start cannot be queued here, so the flag is refused; ignoring it would move
  // the file at once.
  if (lpExistingFileName == nullptr || lpNewFileName == nullptr ||
      (dwFlags & MOVEFILE_DELAY_UNTIL_REBOOT) != 0) {
    return FailCode(ERROR_INVALID_PARAMETER);
  }
  const DWORD code = Move(PosixPath(lpExistingFileName), PosixPath(lpNewFileName), dwFlags);
  return code == ERROR_SUCCESS ? TRUE : FailCode(code);
}

BOOL DeleteFileW(LPCWSTR lpFileName) {
  if (lpFileName == nullptr) return FailCode(ERROR_INVALID_PARAMETER);
  const std::string path = PosixPath(lpFileName);
  struct stat st {};
  // lstat, so a link is deleted and not its target. The read-only test is needed because unlink
  // asks for write permission on the folder, not on the file.
  if (lstat(path.c_str(), &st) != 0) return FailPath(errno, path);
  if (S_ISDIR(st.st_mode) || (S_ISREG(st.st_mode) && IsReadOnly(st))) {
    return FailCode(ERROR_ACCESS_DENIED);
  }
  if (unlink(path.c_str()) != 0) return FailPath(errno, path);
  return TRUE;
}

DWORD GetTempPathW(DWORD nBufferLength, LPWSTR lpBuffer) {
  const char* env = std::getenv("TMPDIR");
  // An empty TMPDIR counts as unset, which also keeps dir.back() below from reading an empty
  // string. The closing slash lets callers append a file name directly.
  std::string dir = env != nullptr && *env != '\0' ? env : "/tmp";
  if (dir.back() != '/') dir += '/';
  return CopyOut(WidePath(dir), lpBuffer, nBufferLength);
}

DWORD GetCurrentDirectoryW(DWORD nBufferLength, LPWSTR lpBuffer) {
  const std::string cwd = CurrentFolder();
  if (cwd.empty()) {
    SetLastError(ErrorFromErrno(errno));
    return 0;
  }
  return CopyOut(WidePath(cwd), lpBuffer, nBufferLength);
}

BOOL SetCurrentDirectoryW(LPCWSTR lpPathName) {
  if (lpPathName == nullptr) return FailCode(ERROR_INVALID_PARAMETER);
  const std::string path = PosixPath(lpPathName);
  // The current folder belongs to the whole process, so this changes how relative paths resolve in
  // every thread.
  if (chdir(path.c_str()) != 0) return FailPath(errno, path);
  return TRUE;
}

// Works on the text: the file need not exist and links are not resolved, so ".." simply drops the
// part before it.
DWORD GetFullPathNameW(LPCWSTR lpFileName, DWORD nBufferLength, LPWSTR lpBuffer,
                       LPWSTR* lpFilePart) {
  if (lpFileName == nullptr || *lpFileName == L'\0') {
    SetLastError(ERROR_INVALID_NAME);
    return 0;
  }
  std::string path = PosixPath(lpFileName);
  if (path.front() != '/') {
    const std::string cwd = CurrentFolder();
    if (cwd.empty()) {
      SetLastError(ErrorFromErrno(errno));
      return 0;
    }
    path = cwd + "/" + path;
  }
  const bool trailing = path.back() == '/';
  std::vector<std::string> parts;
  std::size_t start = 0;
  // The loop runs once more for the part after the last slash. "/a/./b/../c/" leaves the parts a
  // and c and gives "/a/c/"; a ".." at the root has nothing to drop and is ignored.
  while (start <= path.size()) {
    std::size_t slash = path.find('/', start);
    if (slash == std::string::npos) slash = path.size();
    const std::string part = path.substr(start, slash - start);
    if (part == "..") {
      if (!parts.empty()) parts.pop_back();
    } else if (!part.empty() && part != ".") {
      parts.push_back(part);
    }
    start = slash + 1;
  }
  std::string full;
  for (const std::string& part : parts) full += "/" + part;
  // With no parts left the path is the root. A trailing slash in the input is kept.
  if (full.empty() || trailing) full += "/";
  const std::wstring wide = WidePath(full);
  const DWORD n = CopyOut(wide, lpBuffer, nBufferLength);
  // CopyOut returns exactly this length only if the text was written. The pointer leads into the
  // caller's buffer, and is null when the path ends in a slash; if the buffer was too small it is
  // left untouched.
  if (lpFilePart != nullptr && n == wide.size()) {
    const std::size_t last = wide.rfind(L'/');
    *lpFilePart = last + 1 < wide.size() ? lpBuffer + last + 1 : nullptr;
  }
  return n;
}

namespace {

// Short and long names are the same here, so both directions return the caller's own text once the
// path is known to exist.
DWORD SamePathIfExists(LPCWSTR in, LPWSTR out, DWORD size) {
  if (in == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  const std::wstring text = in;  // copied first: Windows allows the same buffer for both
  const std::string path = PosixPath(text);
  struct stat st {};
  if (stat(path.c_str(), &st) != 0) {
    SetLastError(PathError(errno, path));
    return 0;
  }
  return CopyOut(text, out, size);
}

}  // namespace

DWORD GetShortPathNameW(LPCWSTR lpszLongPath, LPWSTR lpszShortPath, DWORD cchBuffer) {
  return SamePathIfExists(lpszLongPath, lpszShortPath, cchBuffer);
}

DWORD GetLongPathNameW(LPCWSTR lpszShortPath, LPWSTR lpszLongPath, DWORD cchBuffer) {
  return SamePathIfExists(lpszShortPath, lpszLongPath, cchBuffer);
}

UINT GetTempFileNameW(LPCWSTR lpPathName, LPCWSTR lpPrefixString, UINT uUnique,
                      LPWSTR lpTempFileName) {
  if (lpPathName == nullptr || lpTempFileName == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  std::wstring folder = WidePath(PosixPath(lpPathName));
  if (folder.empty()) folder = L".";
  if (folder.back() != L'/') folder += L'/';
  std::wstring prefix = lpPrefixString != nullptr ? lpPrefixString : L"";
  if (prefix.size() > 3) prefix.resize(3);
  // Numbers stay within 0xFFFF, so four digits and a terminator fit in hex. Prefix "abc" and
  // number 0x1F give "abc1F.TMP".
  auto nameFor = [&](UINT number) {
    wchar_t hex[8];
    std::swprintf(hex, 8, L"%X", number);
    return folder + prefix + hex + L".TMP";
  };
  // The caller's buffer is MAX_PATH characters, as Windows assumes.
  if (nameFor(0xFFFF).size() >= MAX_PATH) {
    SetLastError(ERROR_BUFFER_OVERFLOW);
    return 0;
  }
  // Only the low 16 bits count, so 0x10000 acts like 0. A nonzero number just forms the name: no
  // file is made, and none is looked for.
  uUnique &= 0xFFFF;
  if (uUnique != 0) {
    const std::wstring name = nameFor(uUnique);
    std::wmemcpy(lpTempFileName, name.c_str(), name.size() + 1);
    return uUnique;
  }
  // Time and process number only spread the starting points; it is O_EXCL below that keeps two
  // callers from getting the same name.
  UINT number = (static_cast<UINT>(GetTickCount()) ^ static_cast<UINT>(getpid())) & 0xFFFF;
  for (UINT tries = 0; tries < 0xFFFF; ++tries) {
    // 0 goes to 1 and 0xFFFF wraps to 1, so 0xFFFF tries visit each number once.
    number = number % 0xFFFF + 1;  // 1..0xFFFF: 0 means "pick one"
    const std::wstring name = nameFor(number);
    const std::string path = PosixPath(name);
    // The empty file stays on disk to reserve the name, and the caller has to delete it.
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd >= 0) {
      close(fd);
      std::wmemcpy(lpTempFileName, name.c_str(), name.size() + 1);
      return number;
    }
    // Only a taken name is worth another try; a missing folder or a refused permission would fail
    // the same way each time.
    if (errno != EEXIST) {
      SetLastError(PathError(errno, path));
      return 0;
    }
  }
  SetLastError(ERROR_FILE_EXISTS);
  return 0;
}

DWORD GetCurrentProcessId() { return static_cast<DWORD>(getpid()); }

int _waccess(const wchar_t* path, int mode) {
  if (path == nullptr || (mode != 0 && mode != 2 && mode != 4 && mode != 6)) return CrtFail(EINVAL);
  const std::string p = PosixPath(path);
  struct stat st {};
  if (stat(p.c_str(), &st) != 0) return CrtFail(errno);
  // The mode is tested before access, which for root can allow writing to a read-only file.
  // Folders are exempt, as read-only does not stop files being made in them on Windows.
  if ((mode & 2) != 0 && !S_ISDIR(st.st_mode) && IsReadOnly(st)) return CrtFail(EACCES);
  const int want = ((mode & 2) != 0 ? W_OK : 0) | ((mode & 4) != 0 ? R_OK : 0);
  if (want != 0 && access(p.c_str(), want) != 0) return CrtFail(errno);
  return 0;
}

int _wremove(const wchar_t* path) {
  if (path == nullptr) return CrtFail(EINVAL);
  const std::string p = PosixPath(path);
  struct stat st {};
  if (lstat(p.c_str(), &st) != 0) return CrtFail(errno);
  // The same refusals as in DeleteFileW, reported through errno.
  if (S_ISDIR(st.st_mode) || (S_ISREG(st.st_mode) && IsReadOnly(st))) return CrtFail(EACCES);
  if (unlink(p.c_str()) != 0) return CrtFail(errno);
  return 0;
}

int _wrename(const wchar_t* oldName, const wchar_t* newName) {
  if (oldName == nullptr || newName == nullptr) return CrtFail(EINVAL);
  const DWORD code = Move(PosixPath(oldName), PosixPath(newName), MOVEFILE_COPY_ALLOWED);
  if (code == ERROR_SUCCESS) return 0;
  // Set by hand and not through CrtFail, which would derive the last error from errno and lose the
  // exact code: ERROR_ALREADY_EXISTS would come back as ERROR_ACCESS_DENIED.
  errno = ErrnoFromError(code);
  SetLastError(code);
  return -1;
}

namespace kalm::win {

bool CreateDirectories(const std::string& posixPath, mode_t mode) {
  if (posixPath.empty()) {
    SetLastError(ERROR_PATH_NOT_FOUND);
    return false;
  }
  std::size_t pos = 0;
  while (pos != std::string::npos) {
    // Searching from pos + 1 skips a leading slash: "/a/b" makes "/a", then "/a/b". Doubled or
    // trailing slashes give a part ending in a slash, which is skipped.
    pos = posixPath.find('/', pos + 1);
    const std::string part = posixPath.substr(0, pos);
    if (part.empty() || part.back() == '/') continue;
    if (mkdir(part.c_str(), mode) == 0) continue;
    // Saved before stat can overwrite it. A folder that already exists is fine, also when another
    // process made it a moment ago; anything else under that name is an error. Folders made so far
    // are left in place.
    const int err = errno;
    struct stat st {};
    if (err == EEXIST && stat(part.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) continue;
    SetLastError(err == EEXIST ? ERROR_FILE_EXISTS : PathError(err, part));
    return false;
  }
  return true;
}

}  // namespace kalm::win
