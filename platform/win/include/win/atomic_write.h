// Files written whole or not at all: a temporary file beside the target, written, flushed
// and renamed over it. Every writer of the tree goes through here.
#pragma once

#include <sys/types.h>

#include <string>
#include <string_view>

namespace kalm::win {

// The system calls the writer makes, in one replaceable table so tests can fail any one of
// them (a full disk, a failing rename) or stop the process at any step.
struct SysCalls {
  int (*open)(const char* path, int flags, mode_t mode);
  ssize_t (*write)(int fd, const void* data, size_t size);
  int (*fsync)(int fd);
  int (*close)(int fd);
  int (*rename)(const char* from, const char* to);
  int (*unlink)(const char* path);
};

// The table calling the real system.
const SysCalls& RealSysCalls();
// The table in use. SetSysCalls replaces it for the whole process (tests only).
const SysCalls& CurrentSysCalls();
void SetSysCalls(const SysCalls& calls);

// Writes the file whole or not at all. On failure the old file is untouched, no temporary
// file is left, the last error is set and *error (when given) names the file and the reason.
// mode is the new file's mode before umask.
bool WriteFileAtomic(const std::string& posixPath, std::string_view bytes,
                     std::wstring* error = nullptr, mode_t mode = 0644);

// The streaming form. Nothing is visible at the target until Commit succeeds; destroying
// the writer without Commit aborts. After a failed Write the writer is closed and
// Commit answers false.
class AtomicFileWriter {
 public:
  AtomicFileWriter() = default;
  ~AtomicFileWriter();
  AtomicFileWriter(const AtomicFileWriter&) = delete;
  AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

  bool Open(const std::string& posixPath, mode_t mode = 0644);
  bool Write(std::string_view bytes);
  bool Commit();
  // Removes the temporary file; the target stays as it was.
  void Abort();

  bool IsOpen() const { return fd_ >= 0; }
  // The file name and the reason of the last failure.
  const std::wstring& Error() const { return error_; }

 private:
  bool Fail(const wchar_t* what, int err);

  std::string target_;
  std::string temp_;
  int fd_ = -1;
  std::wstring error_;
};

}  // namespace kalm::win
