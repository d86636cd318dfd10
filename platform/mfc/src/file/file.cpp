// CFile on POSIX descriptors; writes go to a temporary copy that Close renames over the target.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <random>
#include <vector>

#include "mfc/file.h"
#include "win/atomic_write.h"
#include "win/file.h"
#include "win/path.h"

// Implements file access in which a file opened for writing is changed only when it is closed.
// OpenFile opens a plain read directly, but gives writing or creating a temporary file in the
// target's folder, filled with the old content unless truncation is asked for. Reads, writes and
// seeks then work on that one descriptor. Close moves the temporary file over the target, while
// Abort discards it; an empty m_temp tells both that there is nothing to commit. Failures arrive
// as errno values and leave as CFileException pointers or, from Open, as FALSE.
IMPLEMENT_DYNAMIC(CFile, CObject)

const HANDLE CFile::hFileNull = INVALID_HANDLE_VALUE;

namespace {

// Writes go through the tree's one table of system calls, so tests can fail any of them.
const kalm::win::SysCalls& Sys() { return kalm::win::CurrentSysCalls(); }

// "a.txt" gives ".", "/a.txt" gives "/" and "/d/a.txt" gives "/d".
std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string BaseOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// ENOENT for a missing folder is a bad path (Windows' ERROR_PATH_NOT_FOUND), for a
// missing file in an existing folder "not found".
int CauseForOpen(int err, const std::string& path) {
  if (err == ENOENT) {
    struct stat st {};
    const std::string folder = FolderOf(path);
    if (::stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return CFileException::badPath;
  }
  return CFileException::OsErrorToException(err);
}

// Creates "<folder>/.<name>.<random>.tmp" exclusively; -1 with errno on failure.
int CreateTempBeside(const std::string& target, std::string& tempPath) {
  thread_local std::mt19937_64 rng{std::random_device{}()};
  const std::string stem = FolderOf(target) + "/." + BaseOf(target) + ".";
  for (int attempt = 0; attempt < 100; ++attempt) {
    char suffix[24];
    std::snprintf(suffix, sizeof suffix, "%08llx.tmp", static_cast<unsigned long long>(rng() & 0xFFFFFFFFu));
    tempPath = stem + suffix;
    // 0666 before umask: the new file gets the mode any new file of the user would get.
    const int fd = Sys().open(tempPath.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    // Only a name collision is worth another random suffix; success and every other error go
    // straight back to the caller.
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  errno = EEXIST;
  return -1;
}

// write may accept fewer bytes than asked, so the loop advances by what was taken and repeats an
// interrupted call.
bool WriteAll(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t n = Sys().write(fd, data, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // A write of zero bytes sets no errno, yet the callers read errno after false; ENOSPC gives
      // them a definite error.
      if (n == 0) errno = ENOSPC;
      return false;
    }
    data += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

// Copies the old content into the temporary file (for modeNoTruncate or an existing
// file opened for writing); 0 or the errno.
int CopyContent(const std::string& from, int toFd) {
  const int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) return errno;
  std::vector<char> buffer(64 * 1024);
  int err = 0;
  for (;;) {
    const ssize_t n = ::read(in, buffer.data(), buffer.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) err = errno;
    if (n <= 0) break;
    if (!WriteAll(toFd, buffer.data(), static_cast<std::size_t>(n))) {
      err = errno;
      break;
    }
  }
  ::close(in);
  // Copying leaves the offset at the end; the caller expects a newly opened file to start at
  // position 0.
  if (err == 0 && ::lseek(toFd, 0, SEEK_SET) < 0) err = errno;
  return err;
}

// When the buffer is too small, GetFullPathNameW returns the size it needs, and the next round
// uses that size. If the call fails or four rounds do not suffice, the name comes back as given.
CString FullPath(LPCTSTR name) {
  std::vector<wchar_t> buffer(MAX_PATH);
  for (int attempt = 0; attempt < 4; ++attempt) {
    const DWORD n = GetFullPathNameW(name, static_cast<DWORD>(buffer.size()), buffer.data(), nullptr);
    if (n == 0) break;
    if (n < buffer.size()) return CString(buffer.data(), static_cast<int>(n));
    buffer.resize(n);
  }
  return CString(name);
}

}  // namespace

CFile::CFile() : m_hFile(hFileNull) {}

CFile::CFile(LPCTSTR lpszFileName, UINT nOpenFlags) : m_hFile(hFileNull) {
  // Open fills this local object on failure, and its values are thrown again in a new exception.
  CFileException e;
  if (!Open(lpszFileName, nOpenFlags, &e)) AfxThrowFileException(e.m_cause, e.m_lOsError, e.m_strFileName);
}

CFile::~CFile() {
  if (m_fd < 0) return;
  // Leaving a scope by an exception means the writing did not finish: keep the old file.
  if (std::uncaught_exceptions() > m_uncaughtAtOpen) {
    Abort();
    return;
  }
  try {
    // A destructor must not let the exception out, so a failed commit goes unreported here.
    // Callers who need to know the outcome must call Close themselves.
    Close();
  } catch (CException* e) {
    e->Delete();
  }
}

// Only forgets the state. The descriptor must already be closed and the temporary file renamed or
// removed, since their handles are lost here.
void CFile::Reset() {
  m_fd = -1;
  m_hFile = hFileNull;
  m_canRead = m_canWrite = false;
  m_target.clear();
  m_temp.clear();
  m_keepMode = false;
  m_strFileName.Empty();
}

BOOL CFile::Open(LPCTSTR lpszFileName, UINT nOpenFlags, CFileException* pError) {
  // Opening again first commits the previous file. If that fails, the new file is not opened and
  // pError describes the old one.
  if (m_fd >= 0) {
    try {
      Close();
    } catch (CFileException* e) {
      if (pError != nullptr) {
        pError->m_cause = e->m_cause;
        pError->m_lOsError = e->m_lOsError;
        pError->m_strFileName = e->m_strFileName;
      }
      e->Delete();
      return FALSE;
    }
  }
  int cause = CFileException::none;
  int err = 0;
  if (!OpenFile(lpszFileName, nOpenFlags, cause, err)) {
    if (pError != nullptr) {
      pError->m_cause = cause;
      pError->m_lOsError = err;
      pError->m_strFileName = lpszFileName;
    }
    // OpenFile may have set access flags, target or mode before it failed; its failure paths have
    // already closed any descriptor.
    Reset();
    return FALSE;
  }
  m_strFileName = FullPath(lpszFileName);
  m_hFile = reinterpret_cast<HANDLE>(static_cast<LONG_PTR>(m_fd));
  m_uncaughtAtOpen = std::uncaught_exceptions();
  return TRUE;
}

// Fills m_fd, the access flags and, for writing, m_target and m_temp. On failure it returns false
// with both err and cause set and leaves no descriptor open.
bool CFile::OpenFile(LPCTSTR lpszFileName, UINT nOpenFlags, int& cause, int& err) {
  const auto fail = [&](int e, int c) {
    err = e;
    cause = c;
    return false;
  };
  if (lpszFileName == nullptr || *lpszFileName == L'\0') return fail(ENOENT, CFileException::badPath);
  const UINT access = nOpenFlags & 0x3u;
  // The two access bits select read, write or both; the fourth combination has no meaning and is
  // refused.
  if (access == 0x3u) return fail(EINVAL, CFileException::genericException);
  const std::string path = kalm::win::PosixPath(lpszFileName);
  const bool create = (nOpenFlags & modeCreate) != 0;
  const bool truncate = create && (nOpenFlags & modeNoTruncate) == 0;
  m_canRead = access != modeWrite;
  m_canWrite = access != modeRead;

  // Reading combined with modeCreate does not take this path: it goes through a temporary file, so
  // a missing file comes into being at Close.
  if (!m_canWrite && !create) {
    m_fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (m_fd < 0) return fail(errno, CauseForOpen(errno, path));
    struct stat st {};
    if (::fstat(m_fd, &st) != 0 || S_ISDIR(st.st_mode)) {
      // Opening a folder read-only succeeds, hence the check. st starts zeroed, so after a failed
      // fstat S_ISDIR is false and errno is used; it is saved before close can change it.
      const int e = S_ISDIR(st.st_mode) ? EISDIR : errno;
      ::close(m_fd);
      m_fd = -1;
      return fail(e, CFileException::OsErrorToException(e));
    }
    m_target = path;
    return true;
  }

  struct stat st {};
  const bool exists = ::stat(path.c_str(), &st) == 0;
  if (!exists && errno != ENOENT) return fail(errno, CauseForOpen(errno, path));
  if (exists) {
    if (S_ISDIR(st.st_mode)) return fail(EISDIR, CFileException::accessDenied);
    // A rename needs write permission on the folder, not on the file, so without this test a
    // read-only file would be replaced. The owner bit is tested separately because access grants
    // root writing regardless of it.
    if ((st.st_mode & S_IWUSR) == 0 || ::access(path.c_str(), W_OK) != 0) {
      return fail(EACCES, CFileException::accessDenied);
    }
    // Through a link the file it points to is replaced, not the link.
    char* real = ::realpath(path.c_str(), nullptr);
    if (real == nullptr) return fail(errno, CauseForOpen(errno, path));
    m_target = real;
    std::free(real);
    // The mask keeps the permission, set-id and sticky bits and drops the file type; Close applies
    // them to the replacement.
    m_targetMode = st.st_mode & 07777;
    m_keepMode = true;
  } else {
    if (!create) return fail(ENOENT, CauseForOpen(ENOENT, path));
    m_target = path;
  }

  // Being in the target's folder keeps the later rename within one file system, where it can
  // replace the target in a single step.
  m_fd = CreateTempBeside(m_target, m_temp);
  if (m_fd < 0) {
    const int e = errno;
    m_temp.clear();
    return fail(e, CauseForOpen(e, m_target));
  }
  // Without truncation the caller expects to see and edit the old content, so it is copied. With
  // truncation the temporary file stays empty, and the old file keeps its content until Close.
  if (exists && !truncate) {
    const int e = CopyContent(m_target, m_fd);
    if (e != 0) {
      Sys().close(m_fd);
      Sys().unlink(m_temp.c_str());
      m_fd = -1;
      m_temp.clear();
      return fail(e, CFileException::OsErrorToException(e));
    }
  }
  return true;
}

void CFile::ThrowErrno(int err) const { CFileException::ThrowOsError(err, m_strFileName); }

void CFile::CheckOpen() const {
  if (m_fd < 0) AfxThrowFileException(CFileException::invalidFile, EBADF, m_strFileName);
}

UINT CFile::Read(void* lpBuf, UINT nCount) {
  CheckOpen();
  if (!m_canRead) ThrowErrno(EACCES);
  if (nCount == 0) return 0;
  if (lpBuf == nullptr) AfxThrowInvalidArgException();
  auto* out = static_cast<char*>(lpBuf);
  UINT total = 0;
  // Loops over short reads until the request is met or the file ends: asking for 10 bytes with 4
  // left returns 4, and the next call returns 0.
  while (total < nCount) {
    const ssize_t n = ::read(m_fd, out + total, nCount - total);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) ThrowErrno(errno);
    if (n == 0) break;
    total += static_cast<UINT>(n);
  }
  return total;
}

void CFile::Write(const void* lpBuf, UINT nCount) {
  CheckOpen();
  if (!m_canWrite) ThrowErrno(EACCES);
  if (nCount == 0) return;
  if (lpBuf == nullptr) AfxThrowInvalidArgException();
  // The bytes go to the temporary file; the target does not change yet. An error may come after
  // part of the data was written.
  if (!WriteAll(m_fd, static_cast<const char*>(lpBuf), nCount)) ThrowErrno(errno);
}

ULONGLONG CFile::Seek(LONGLONG lOff, UINT nFrom) {
  CheckOpen();
  int whence = SEEK_SET;
  switch (nFrom) {
    case begin: whence = SEEK_SET; break;
    case current: whence = SEEK_CUR; break;
    case end: whence = SEEK_END; break;
    default: AfxThrowFileException(CFileException::badSeek, EINVAL, m_strFileName);
  }
  // lseek accepts positions beyond the end; the file grows only once something is written there.
  const off_t pos = ::lseek(m_fd, static_cast<off_t>(lOff), whence);
  if (pos < 0) {
    // EINVAL: a position before the start of the file.
    const int e = errno;
    AfxThrowFileException(e == EINVAL ? CFileException::badSeek : CFileException::OsErrorToException(e), e,
                          m_strFileName);
  }
  return static_cast<ULONGLONG>(pos);
}

ULONGLONG CFile::GetLength() const {
  CheckOpen();
  struct stat st {};
  // For a file being written this measures the temporary copy, so it includes data not yet
  // committed.
  if (::fstat(m_fd, &st) != 0) ThrowErrno(errno);
  return static_cast<ULONGLONG>(st.st_size);
}

void CFile::SetLength(ULONGLONG dwNewLen) {
  CheckOpen();
  if (!m_canWrite) ThrowErrno(EACCES);
  // Growing fills the new part with zeros. The file position stays where it was, even if it now
  // lies beyond the end.
  if (::ftruncate(m_fd, static_cast<off_t>(dwNewLen)) != 0) ThrowErrno(errno);
}

ULONGLONG CFile::GetPosition() const {
  CheckOpen();
  // Moving by zero from the current position reports it without changing it.
  const off_t pos = ::lseek(m_fd, 0, SEEK_CUR);
  if (pos < 0) ThrowErrno(errno);
  return static_cast<ULONGLONG>(pos);
}

// Write keeps no buffer of its own, so only the open state is checked; the target still changes at
// Close and not here.
void CFile::Flush() { CheckOpen(); }

void CFile::Close() {
  if (m_fd < 0) return;
  // A file opened by the direct read path has nothing to commit.
  if (m_temp.empty()) {
    ::close(m_fd);
    Reset();
    return;
  }
  // Order: the data on disk (fsync) before the name points at it (rename), so a crash
  // leaves the old file or the complete new one; a stray temporary file is harmless.
  int err = 0;
  // The temporary file was created with default permissions, so a replaced file's mode is restored
  // first. err keeps the first failure and skips the later steps, except close, which must run in
  // any case.
  if (m_keepMode && ::fchmod(m_fd, m_targetMode) != 0) err = errno;
  if (err == 0 && Sys().fsync(m_fd) != 0) err = errno;
  if (Sys().close(m_fd) != 0 && err == 0) err = errno;
  m_fd = -1;
  if (err == 0 && Sys().rename(m_temp.c_str(), m_target.c_str()) != 0) err = errno;
  // Copied because Reset empties m_strFileName before the exception that needs it is thrown.
  const CString name = m_strFileName;
  if (err != 0) {
    Sys().unlink(m_temp.c_str());
    // Reset comes before the throw, so the object is closed even after a failure and a second
    // Close returns at once.
    Reset();
    CFileException::ThrowOsError(err, name);
  }
  // The folder entry made by the rename reaches the disk too. The new file is in place
  // already, so a failure here is not reported as a failed write.
  const std::string folder = FolderOf(m_target);
  const int dirFd = Sys().open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
  if (dirFd >= 0) {
    Sys().fsync(dirFd);
    Sys().close(dirFd);
  }
  Reset();
}

void CFile::Abort() {
  if (m_fd < 0) return;
  if (m_temp.empty()) {
    ::close(m_fd);
  } else {
    Sys().close(m_fd);
    // Dropping the temporary file discards all writes since Open; the target was never touched.
    Sys().unlink(m_temp.c_str());
  }
  Reset();
}

CString CFile::GetFilePath() const { return m_strFileName; }

CString CFile::GetFileName() const {
  // The later of the two separators counts, so mixed paths work. With neither, both searches give
  // -1 and Mid(0) returns the whole name.
  const int sep = std::max(m_strFileName.ReverseFind(L'\\'), m_strFileName.ReverseFind(L'/'));
  return m_strFileName.Mid(sep + 1);
}

CString CFile::GetFileTitle() const {
  const CString name = GetFileName();
  const int dot = name.ReverseFind(L'.');
  // A leading dot does not start an extension: ".profile" stays whole, while "a.tar.gz" becomes
  // "a.tar".
  return dot > 0 ? name.Left(dot) : name;
}

void CFile::Rename(LPCTSTR lpszOldName, LPCTSTR lpszNewName) {
  if (lpszOldName == nullptr || lpszNewName == nullptr) AfxThrowInvalidArgException();
  const std::string from = kalm::win::PosixPath(lpszOldName);
  const std::string to = kalm::win::PosixPath(lpszNewName);
  // The flag makes the kernel refuse an existing target, which a plain rename would silently
  // replace.
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return;
  int err = errno;
  if (err == EINVAL || err == ENOSYS) {
    // A file system without RENAME_NOREPLACE: check, then rename.
    struct stat st {};
    // lstat does not follow links, so even a link that points nowhere counts as a taken name.
    if (::lstat(to.c_str(), &st) == 0) {
      err = EEXIST;
    } else if (::rename(from.c_str(), to.c_str()) == 0) {
      return;
    } else {
      err = errno;
    }
  }
  CFileException::ThrowOsError(err, lpszOldName);
}

void CFile::Remove(LPCTSTR lpszFileName) {
  if (lpszFileName == nullptr) AfxThrowInvalidArgException();
  const std::string path = kalm::win::PosixPath(lpszFileName);
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0) CFileException::ThrowOsError(errno, lpszFileName);
  if (S_ISDIR(st.st_mode)) CFileException::ThrowOsError(EISDIR, lpszFileName);
  // unlink ignores the file's own permissions, so a read-only file is refused here. A link is
  // exempt because removing it leaves the file it points to alone.
  if (!S_ISLNK(st.st_mode) && (st.st_mode & S_IWUSR) == 0) CFileException::ThrowOsError(EACCES, lpszFileName);
  if (::unlink(path.c_str()) != 0) CFileException::ThrowOsError(errno, lpszFileName);
}

BOOL CFile::GetStatus(LPCTSTR lpszFileName, CFileStatus& rStatus) {
  if (lpszFileName == nullptr) return FALSE;
  struct stat st {};
  if (::stat(kalm::win::PosixPath(lpszFileName).c_str(), &st) != 0) return FALSE;
  rStatus.m_mtime = CTime(st.st_mtim.tv_sec);
  // POSIX st_ctime records inode changes, not creation, so m_ctime repeats the modification time.
  rStatus.m_ctime = rStatus.m_mtime;
  rStatus.m_atime = CTime(st.st_atim.tv_sec);
  rStatus.m_size = S_ISDIR(st.st_mode) ? 0 : static_cast<ULONGLONG>(st.st_size);
  const DWORD attributes = GetFileAttributesW(lpszFileName);
  rStatus.m_attribute = attributes == INVALID_FILE_ATTRIBUTES ? 0 : static_cast<BYTE>(attributes);
  const CString full = FullPath(lpszFileName);
  // Longer paths are cut to MAX_PATH - 1 characters, which leaves room for the terminator.
  const int n = std::min(full.GetLength(), MAX_PATH - 1);
  std::copy_n(full.GetString(), n, rStatus.m_szFullName);
  rStatus.m_szFullName[n] = L'\0';
  return TRUE;
}
