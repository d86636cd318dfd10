// Files written whole or not at all: the fault loop over every system call, a crash at every
// step in a child process, a full disk, a read-only folder, and the streaming writer.
#include "win/atomic_write.h"

#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "win/error.h"
#include "win/utf8.h"

namespace {

using kalm::win::AtomicFileWriter;
using kalm::win::RealSysCalls;
using kalm::win::SetSysCalls;
using kalm::win::SysCalls;
using kalm::win::WriteFileAtomic;

// ---- a system-call table that counts, records, fails or stops ----

struct Hook {
  // Counted from 1, since Intercept increments before it compares. A failAt or crashAt of 0
  // therefore never matches.
  int calls = 0;
  int failAt = 0;   // this call fails with err (0: none)
  int crashAt = 0;  // this call ends the process instead (0: none)
  int err = EIO;
  // Set once the planned failure has been delivered. If it is still false after a run, failAt lay
  // beyond the run's last call.
  bool hit = false;
  // Call n is names[n - 1].
  std::vector<std::string> names;
};
// Global because the lambdas in kHooked capture nothing, so they have no other way to reach their
// state.
Hook g_hook;

// Records the call before deciding its fate, so the name of the failing call is known too. The
// process ends before the real call is made, and _exit runs no destructors, so the writer gets no
// chance to clean up. Only the call whose number equals failAt fails; later calls of the same run,
// cleanup included, go through.
bool Intercept(const char* name) {
  ++g_hook.calls;
  g_hook.names.push_back(name);
  if (g_hook.calls == g_hook.crashAt) _exit(3);
  if (g_hook.calls != g_hook.failAt) return false;
  g_hook.hit = true;
  errno = g_hook.err;
  return true;
}

// Filled by position, so the entries must keep the order of the members of SysCalls: open, write,
// fsync, close, rename, unlink.
const SysCalls kHooked = {
    [](const char* p, int f, mode_t m) {
      return Intercept("open") ? -1 : RealSysCalls().open(p, f, m);
    },
    [](int fd, const void* d, size_t n) -> ssize_t {
      return Intercept("write") ? -1 : RealSysCalls().write(fd, d, n);
    },
    [](int fd) { return Intercept("fsync") ? -1 : RealSysCalls().fsync(fd); },
    [](int fd) {
      // A failing close still closes on Linux.
      if (!Intercept("close")) return RealSysCalls().close(fd);
      // The real close may overwrite errno, so the injected value is kept and put back.
      const int err = errno;
      RealSysCalls().close(fd);
      errno = err;
      return -1;
    },
    [](const char* a, const char* b) {
      return Intercept("rename") ? -1 : RealSysCalls().rename(a, b);
    },
    [](const char* p) { return Intercept("unlink") ? -1 : RealSysCalls().unlink(p); },
};

// Gives each test a folder named after it, with project.kalm as the target. The folder stays
// behind after the test and is cleared at the next start.
class AtomicWrite : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dir_ = std::string("atomic_") + info->name();
    // A slash in the test's name would make a nested path, which mkdir could not create in one
    // step.
    for (char& c : dir_) {
      if (c == '/') c = '_';
    }
    std::system(("rm -rf '" + dir_ + "'").c_str());
    ASSERT_EQ(mkdir(dir_.c_str(), 0755), 0);
    target_ = dir_ + "/project.kalm";
    g_hook = Hook{};
    // Fixes the permission bits that new files get: 0644 and 0600 both pass a mask of 022
    // unchanged.
    umask(022);
  }
  void TearDown() override {
    // Also runs when an ASSERT leaves a test early, so a hooked table or a folder without write
    // permission does not reach the next test.
    SetSysCalls(RealSysCalls());
    chmod(dir_.c_str(), 0755);
  }

  // Uses a plain stream, not the system-call table, so preparing the target does not count as a
  // step. The stream is a temporary and closes at the end of the statement.
  void Put(const std::string& bytes) { std::ofstream(target_, std::ios::binary) << bytes; }
  std::string Get() const {
    std::ifstream in(target_, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // The order of readdir is not defined. Callers compare with a list of one name, or count or look
  // at entries singly.
  std::vector<std::string> Files() const {
    std::vector<std::string> out;
    DIR* d = opendir(dir_.c_str());
    while (const dirent* e = readdir(d)) {
      const std::string name = e->d_name;
      if (name != "." && name != "..") out.push_back(name);
    }
    closedir(d);
    return out;
  }
  // Works on the list Files has already collected, so removing entries does not disturb the
  // reading of the folder.
  void RemoveStrays() {
    for (const std::string& f : Files()) {
      if (f != "project.kalm") std::remove((dir_ + "/" + f).c_str());
    }
  }

  std::string dir_;
  std::string target_;
};

const std::string kOld = "old contents\n";
const std::string kNew(100000, 'n');

using Writer = std::function<bool(const std::string& path, std::wstring* error)>;

struct WriterCase {
  const char* name;
  Writer write;
};

const WriterCase kWriters[] = {
    {"whole", [](const std::string& path,
                 std::wstring* error) { return WriteFileAtomic(path, kNew, error); }},
    {"streamed",
     [](const std::string& path, std::wstring* error) {
       AtomicFileWriter w;
       // Two pieces, 4000 and 96000 bytes, so the fault loop also meets a failure between writes.
       // The chain stops at the first false, so Commit is not reached after a failed Write.
       const bool ok = w.Open(path) && w.Write(std::string_view(kNew).substr(0, 4000)) &&
                       w.Write(std::string_view(kNew).substr(4000)) && w.Commit();
       *error = w.Error();
       return ok;
     }},
};

// Raises the number of the failing call by one per round until a run finishes without reaching it.
// The loop needs no fixed count of calls and adapts when the writer makes more or fewer.
TEST_F(AtomicWrite, EveryFailingCallLeavesOldOrNewAndIsReported) {
  for (const WriterCase& writer : kWriters) {
    for (int errnoValue : {EIO, ENOSPC}) {
      for (int n = 1;; ++n) {
        SCOPED_TRACE(std::string(writer.name) + " errno " + std::to_string(errnoValue) +
                     " failing call " + std::to_string(n));
        Put(kOld);
        g_hook = Hook{};
        g_hook.failAt = n;
        g_hook.err = errnoValue;
        SetSysCalls(kHooked);
        std::wstring error;
        // Cleared so that a code left by the round before cannot satisfy the check at the end.
        SetLastError(0);
        const bool ok = writer.write(target_, &error);
        SetSysCalls(RealSysCalls());

        const std::string now = Get();
        // A failure before the rename leaves the old bytes. One after it is still reported, but
        // the new bytes are already in place, so both are accepted.
        EXPECT_TRUE(now == kOld || now == kNew) << now.size() << " bytes";
        EXPECT_EQ(Files(), std::vector<std::string>{"project.kalm"});
        // Here n is one more than the number of calls made, so n > 6 means at least six calls.
        if (!g_hook.hit) {
          EXPECT_TRUE(ok);
          EXPECT_EQ(now, kNew);
          EXPECT_GT(n, 6);  // open, write, fsync, close, rename, folder flush at least
          break;
        }
        EXPECT_FALSE(ok) << "call " << g_hook.names[static_cast<std::size_t>(n - 1)]
                         << " failed unnoticed";
        EXPECT_NE(error.find(L"project.kalm"), std::wstring::npos) << kalm::win::WideToUtf8(error);
        EXPECT_NE(error.find(kalm::win::ErrorText(kalm::win::ErrorFromErrno(errnoValue))),
                  std::wstring::npos)
            << kalm::win::WideToUtf8(error);
        EXPECT_EQ(GetLastError(), kalm::win::ErrorFromErrno(errnoValue));
      }
    }
  }
}

TEST_F(AtomicWrite, CrashAtAnyStepLeavesOldOrNewAndAtMostTheTempFile) {
  // The steps of one write, counted on a dry run.
  Put(kOld);
  g_hook = Hook{};
  SetSysCalls(kHooked);
  const std::string big(1 << 20, 'b');
  // Writes 1 MiB in pieces of 64 KiB, which makes 16 Write calls. The same lambda serves the dry
  // run and the children, so step numbers agree.
  auto write = [&] {
    AtomicFileWriter w;
    bool ok = w.Open(target_, 0644);
    for (std::size_t at = 0; ok && at < big.size(); at += 1 << 16) {
      ok = w.Write(std::string_view(big).substr(at, 1 << 16));
    }
    return ok && w.Commit();
  };
  ASSERT_TRUE(write());
  SetSysCalls(RealSysCalls());
  const std::vector<std::string> steps = g_hook.names;
  std::size_t renameStep = 0;
  for (std::size_t i = 0; i < steps.size(); ++i) {
    // Steps count from 1, so 0 still means that no rename was seen.
    if (steps[i] == "rename") renameStep = i + 1;
  }
  ASSERT_GT(renameStep, 16u);

  // The last round is one past the final step: nothing stops the child, and it must commit and
  // exit with 0.
  for (std::size_t n = 1; n <= steps.size() + 1; ++n) {
    SCOPED_TRACE("crash before call " + std::to_string(n) +
                 (n <= steps.size() ? " (" + steps[n - 1] + ")" : " (none)"));
    Put(kOld);
    // The child works on its own copy of g_hook and of the call table, so the parent keeps the
    // real calls.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      g_hook = Hook{};
      g_hook.crashAt = static_cast<int>(n);
      SetSysCalls(kHooked);
      // Leaves by _exit so the child does not go on into the remaining tests. 0 is a commit, 1 a
      // reported failure, and 3 comes from Intercept.
      _exit(write() ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), n <= steps.size() ? 3 : 0);
    // The child ends before call n is made. At n == renameStep the rename has not happened and the
    // old file stands; from renameStep + 1 on the new one does.
    EXPECT_EQ(Get(), n <= renameStep ? kOld : big);
    std::size_t temps = 0;
    for (const std::string& f : Files()) {
      if (f == "project.kalm") continue;
      ++temps;
      // A stray temp file names its target and ends in .tmp, so nobody takes it for data.
      EXPECT_EQ(f.rfind(".project.kalm.", 0), 0u) << f;
      EXPECT_EQ(f.substr(f.size() - 4), ".tmp") << f;
    }
    EXPECT_LE(temps, 1u);
    // A leftover would otherwise be counted again in the next round.
    RemoveStrays();
  }
}

TEST_F(AtomicWrite, FullDiskIsReportedAndChangesNothing) {
  Put(kOld);
  // The disk takes half of the first chunk, then is full.
  static int writes;
  // Set apart from the declaration, because a static keeps its value when the test is repeated in
  // one process.
  writes = 0;
  SysCalls full = RealSysCalls();
  full.write = [](int fd, const void* d, size_t n) -> ssize_t {
    // A short count is not an error, so the writer has to go on with the rest and meets ENOSPC on
    // the next call.
    if (writes++ == 0) return RealSysCalls().write(fd, d, n / 2);
    errno = ENOSPC;
    return -1;
  };
  SetSysCalls(full);
  std::wstring error;
  EXPECT_FALSE(WriteFileAtomic(target_, kNew, &error));
  SetSysCalls(RealSysCalls());
  EXPECT_EQ(error, L"Cannot write \"" + kalm::win::Utf8ToWide(target_) +
                       L"\": There is not enough space on the disk.");
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_DISK_FULL));
  EXPECT_EQ(Get(), kOld);
  EXPECT_EQ(Files(), std::vector<std::string>{"project.kalm"});
}

TEST_F(AtomicWrite, ReadOnlyFolderIsReportedAndChangesNothing) {
  if (geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
  Put(kOld);
  // Read and search permission stay, so Get can still open the target.
  ASSERT_EQ(chmod(dir_.c_str(), 0555), 0);
  std::wstring error;
  EXPECT_FALSE(WriteFileAtomic(target_, kNew, &error));
  EXPECT_EQ(error, L"Cannot create a temporary file for \"" + kalm::win::Utf8ToWide(target_) +
                       L"\": Access is denied.");
  EXPECT_EQ(Get(), kOld);
}

TEST_F(AtomicWrite, MissingFolderIsReported) {
  std::wstring error;
  EXPECT_FALSE(WriteFileAtomic(dir_ + "/no/such/folder/x.kalm", kNew, &error));
  // The missing folder shows up as ENOENT, which maps to the text for a missing file.
  EXPECT_NE(error.find(L"/no/such/folder/x.kalm\": The system cannot find the file specified."),
            std::wstring::npos)
      << kalm::win::WideToUtf8(error);
}

TEST_F(AtomicWrite, NewFileGetsTheModeAskedFor) {
  Put(kOld);
  ASSERT_EQ(chmod(target_.c_str(), 0644), 0);
  // The old file has 0644, so 0600 afterwards shows that the mode comes from the argument and not
  // from the file replaced. A null error pointer is accepted.
  ASSERT_TRUE(WriteFileAtomic(target_, kNew, nullptr, 0600));
  struct stat st {};
  ASSERT_EQ(stat(target_.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  EXPECT_EQ(Get(), kNew);
}

TEST_F(AtomicWrite, WriterWithoutCommitLeavesTheTargetAlone) {
  Put(kOld);
  {
    // The inner scope ends the writer without Commit; its destructor must remove the temporary
    // file.
    AtomicFileWriter w;
    ASSERT_TRUE(w.Open(target_));
    ASSERT_TRUE(w.Write("half of it"));
    EXPECT_EQ(Files().size(), 2u);  // the target and the temporary file
  }
  EXPECT_EQ(Get(), kOld);
  EXPECT_EQ(Files(), std::vector<std::string>{"project.kalm"});

  // A writer that was never opened refuses both calls and still has an error text to show.
  AtomicFileWriter w;
  EXPECT_FALSE(w.Write("not open"));
  EXPECT_FALSE(w.Commit());
  EXPECT_FALSE(w.Error().empty());
}

TEST_F(AtomicWrite, LongNamesStillGetATemporaryFile) {
  // 250 bytes of umlauts (2 bytes each): the temporary name must shorten it, at a character
  // boundary, to stay within 255 bytes.
  std::string name;
  while (name.size() < 250) name += "\xC3\xA4";
  // The leading dot, the 250 bytes and .tmp alone make 255, so any further character in the
  // temporary name would exceed the limit.
  const std::string path = dir_ + "/" + name;
  std::wstring error;
  EXPECT_TRUE(WriteFileAtomic(path, kNew, &error)) << kalm::win::WideToUtf8(error);
  std::ifstream in(path, std::ios::binary);
  EXPECT_TRUE(in.good());
}

}  // namespace
