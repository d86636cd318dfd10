// Writing files whole or not at all, through one replaceable table of system calls.
//
// The order of the steps, and the failure each one prevents:
//  1. open(temp, O_CREAT | O_EXCL) beside the target: the same file system, so the rename
//     below is atomic; O_EXCL never follows or reuses a file someone else put there.
//  2. write everything: a short write (full disk) fails here, before the target is touched.
//  3. fsync(temp): the bytes are on disk before any name points at them; without it a crash
//     soon after the rename can leave the target empty or half written (delayed allocation).
//  4. close(temp): some file systems (NFS) report write errors only here.
//  5. rename(temp, target): readers see the old file or the new one, never a mixture.
//  6. fsync(folder): makes the rename itself durable; otherwise a crash can bring back the
//     old file after we reported success.
// A failure in 1-5 removes the temporary file and leaves the target as it was. A crash
// cannot clean up: it may leave a stray ".<name>.<pid>-<n>.tmp" beside the target, which is
// harmless, never read, and replaced by nobody (each writer makes a fresh name).
#include "win/atomic_write.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <string>

#include "win/error.h"
#include "win/utf8.h"

namespace kalm::win {
namespace {

int RealOpen(const char* path, int flags, mode_t mode) { return ::open(path, flags, mode); }

const SysCalls kReal = {RealOpen, ::write, ::fsync, ::close, ::rename, ::unlink};

SysCalls& Current() {
  static SysCalls calls = kReal;
  return calls;
}

std::atomic<unsigned> g_sequence{0};

// The longest file name most Linux file systems take, in bytes.
constexpr std::size_t kNameMax = 255;

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

// ".<name>.<pid>-<n>.tmp" in the target's folder; a long name is shortened (at a UTF-8
// character boundary) so the temporary name still fits.
std::string TempNameFor(const std::string& target) {
  const std::size_t slash = target.rfind('/');
  const std::string folder =
      slash == std::string::npos ? std::string() : target.substr(0, slash + 1);
  std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
  const std::string suffix =
      "." + std::to_string(getpid()) + "-" + std::to_string(g_sequence.fetch_add(1)) + ".tmp";
  const std::size_t room = kNameMax - 1 - suffix.size();
  if (name.size() > room) {
    std::size_t cut = room;
    while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80) --cut;
    name.resize(cut);
  }
  return folder + "." + name + suffix;
}

}  // namespace

const SysCalls& RealSysCalls() { return kReal; }
const SysCalls& CurrentSysCalls() { return Current(); }
void SetSysCalls(const SysCalls& calls) { Current() = calls; }

AtomicFileWriter::~AtomicFileWriter() { Abort(); }

bool AtomicFileWriter::Fail(const wchar_t* what, int err) {
  const DWORD code = ErrorFromErrno(err);
  error_ = std::wstring(what) + L" \"" + Utf8ToWide(target_) + L"\": " + ErrorText(code);
  Abort();
  SetLastError(code);
  return false;
}

bool AtomicFileWriter::Open(const std::string& posixPath, mode_t mode) {
  Abort();
  target_ = posixPath;
  error_.clear();
  if (posixPath.empty() || posixPath.back() == '/') return Fail(L"Cannot write", EISDIR);
  const SysCalls& sys = Current();
  // A few tries: a name can only be taken by a stray file of an earlier process with our pid.
  for (int attempt = 0; attempt < 16; ++attempt) {
    temp_ = TempNameFor(posixPath);
    fd_ = sys.open(temp_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (fd_ >= 0) return true;
    if (errno != EEXIST) break;
  }
  const int err = errno;
  temp_.clear();
  return Fail(L"Cannot create a temporary file for", err);
}

bool AtomicFileWriter::Write(std::string_view bytes) {
  if (fd_ < 0) {
    if (error_.empty()) error_ = L"Cannot write: the file is not open";
    SetLastError(ERROR_INVALID_HANDLE);
    return false;
  }
  const SysCalls& sys = Current();
  while (!bytes.empty()) {
    const ssize_t n = sys.write(fd_, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return Fail(L"Cannot write", errno);
    }
    if (n == 0) return Fail(L"Cannot write", ENOSPC);
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

bool AtomicFileWriter::Commit() {
  if (fd_ < 0) {
    if (error_.empty()) error_ = L"Cannot write: the file is not open";
    SetLastError(ERROR_INVALID_HANDLE);
    return false;
  }
  const SysCalls& sys = Current();
  if (sys.fsync(fd_) != 0) return Fail(L"Cannot flush", errno);
  const int fd = fd_;
  fd_ = -1;
  if (sys.close(fd) != 0) return Fail(L"Cannot write", errno);
  if (sys.rename(temp_.c_str(), target_.c_str()) != 0) return Fail(L"Cannot replace", errno);
  temp_.clear();
  // The new file is in place; from here a failure only means the rename may not survive a
  // crash, which is reported all the same.
  const std::string folder = FolderOf(target_);
  const int dir = sys.open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
  if (dir < 0) return Fail(L"Cannot flush the folder of", errno);
  // Some file systems cannot flush a folder and say so with EINVAL; nothing is lost then.
  const bool synced = sys.fsync(dir) == 0 || errno == EINVAL;
  const int syncErr = errno;
  const bool closed = sys.close(dir) == 0;
  if (!synced) return Fail(L"Cannot flush the folder of", syncErr);
  if (!closed) return Fail(L"Cannot flush the folder of", errno);
  return true;
}

void AtomicFileWriter::Abort() {
  const SysCalls& sys = Current();
  if (fd_ >= 0) {
    sys.close(fd_);
    fd_ = -1;
  }
  if (!temp_.empty()) {
    sys.unlink(temp_.c_str());
    temp_.clear();
  }
}

bool WriteFileAtomic(const std::string& posixPath, std::string_view bytes, std::wstring* error,
                     mode_t mode) {
  AtomicFileWriter writer;
  const bool ok = writer.Open(posixPath, mode) && writer.Write(bytes) && writer.Commit();
  if (!ok && error != nullptr) *error = writer.Error();
  return ok;
}

}  // namespace kalm::win
