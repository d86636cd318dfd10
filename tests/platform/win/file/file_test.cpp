// Win32 file and folder calls and the CRT's _waccess family, on a small tree made per test.
#include "win/file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "win/error.h"
#include "win/utf8.h"

namespace {

using kalm::win::Utf8ToWide;
using kalm::win::WideToUtf8;

// Works below an absolute root_, so the helpers still find their files after a test has changed
// the current folder. P gives the path to the call under test, while Posix serves the checks made
// directly through the system.
class FileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char cwd[PATH_MAX];
    ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
    cwd_ = cwd;
    root_ = cwd_ + "/file_" + ::testing::UnitTest::GetInstance()->current_test_info()->name();
    // Write permission is given back first, because rm cannot empty a leftover folder that lacks
    // it. The error output is dropped since the folder is usually missing.
    std::system(("chmod -R u+w '" + root_ + "' 2>/dev/null; rm -rf '" + root_ + "'").c_str());
    ASSERT_EQ(mkdir(root_.c_str(), 0755), 0);
    umask(022);
  }
  // The current folder belongs to the whole process. Without this the next test would build its
  // root inside the folder of this one.
  void TearDown() override { ASSERT_EQ(chdir(cwd_.c_str()), 0); }

  // A path below the test's folder, as the module writes it: with backslashes.
  std::wstring P(const std::string& rel) const {
    std::wstring w = Utf8ToWide(root_ + "/" + rel);
    for (wchar_t& c : w) {
      if (c == L'/') c = L'\\';
    }
    return w;
  }
  std::string Posix(const std::string& rel) const { return root_ + "/" + rel; }

  // The mode is set after the stream has closed. Creating the file with it would not do: the umask
  // of 022 would turn 0664 into 0644.
  void Make(const std::string& rel, const std::string& bytes, mode_t mode = 0644) {
    std::ofstream(Posix(rel), std::ios::binary) << bytes;
    chmod(Posix(rel).c_str(), mode);
  }
  std::string Read(const std::string& rel) const {
    std::ifstream in(Posix(rel), std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // Keeps the set-id and sticky bits as well as the permissions, so a stray one would show in a
  // comparison.
  mode_t Mode(const std::string& rel) const {
    struct stat st {};
    stat(Posix(rel).c_str(), &st);
    return st.st_mode & 07777;
  }
  bool Exists(const std::string& rel) const { return access(Posix(rel).c_str(), F_OK) == 0; }

  std::string cwd_;
  std::string root_;
};

DWORD Err() { return GetLastError(); }

// A missing last name gives ERROR_FILE_NOT_FOUND. A missing parent, or a file standing where a
// folder is needed, gives ERROR_PATH_NOT_FOUND.
TEST_F(FileTest, AttributesFollowTypeWriteBitAndName) {
  Make("plain.txt", "x");
  Make("locked.txt", "x", 0444);
  Make(".hidden", "x");
  ASSERT_EQ(mkdir(Posix("folder").c_str(), 0755), 0);
  struct Case {
    const char* rel;
    DWORD attrs;
    DWORD error;  // for INVALID_FILE_ATTRIBUTES
  };
  const Case cases[] = {
      {"plain.txt", FILE_ATTRIBUTE_ARCHIVE, 0},
      {"locked.txt", FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_READONLY, 0},
      {".hidden", FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_HIDDEN, 0},
      {"folder", FILE_ATTRIBUTE_DIRECTORY, 0},
      {"folder/", FILE_ATTRIBUTE_DIRECTORY, 0},
      {"missing.txt", INVALID_FILE_ATTRIBUTES, ERROR_FILE_NOT_FOUND},
      {"missing/file.txt", INVALID_FILE_ATTRIBUTES, ERROR_PATH_NOT_FOUND},
      {"plain.txt/below", INVALID_FILE_ATTRIBUTES, ERROR_PATH_NOT_FOUND},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rel);
    // Cleared in each round, so a code from an earlier case cannot pass for this one.
    SetLastError(0);
    EXPECT_EQ(GetFileAttributesW(P(c.rel).c_str()), c.attrs);
    if (c.attrs == INVALID_FILE_ATTRIBUTES) {
      EXPECT_EQ(Err(), c.error);
      EXPECT_FALSE(PathFileExistsW(P(c.rel).c_str()));
    } else {
      EXPECT_TRUE(PathFileExistsW(P(c.rel).c_str()));
    }
    // INVALID_FILE_ATTRIBUTES has every bit set, the directory bit among them, so it must be ruled
    // out before that bit is tested.
    EXPECT_EQ(PathIsDirectoryW(P(c.rel).c_str()) != FALSE,
              (c.attrs != INVALID_FILE_ATTRIBUTES && (c.attrs & FILE_ATTRIBUTE_DIRECTORY) != 0));
  }
}

TEST_F(FileTest, ReadOnlyAttributeSwitchesTheWriteBits) {
  // Starts with group write on, to show what is lost: read-only turns 0664 into 0444, and the way
  // back adds only the owner's bit, 0444 | 0200 = 0644.
  Make("f.txt", "x", 0664);
  ASSERT_TRUE(
      SetFileAttributesW(P("f.txt").c_str(), FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_ARCHIVE));
  EXPECT_EQ(Mode("f.txt"), 0444u);
  EXPECT_NE(GetFileAttributesW(P("f.txt").c_str()) & FILE_ATTRIBUTE_READONLY, 0u);
  ASSERT_TRUE(SetFileAttributesW(P("f.txt").c_str(), FILE_ATTRIBUTE_NORMAL));
  EXPECT_EQ(Mode("f.txt"), 0644u);
  // Hidden has nothing to change on Linux, and is accepted.
  ASSERT_TRUE(SetFileAttributesW(P("f.txt").c_str(), FILE_ATTRIBUTE_HIDDEN));
  EXPECT_EQ(Mode("f.txt"), 0644u);
  // Windows ignores read-only on folders; taking their write bits would stop files being made.
  ASSERT_EQ(mkdir(Posix("dir").c_str(), 0755), 0);
  ASSERT_TRUE(SetFileAttributesW(P("dir").c_str(), FILE_ATTRIBUTE_READONLY));
  EXPECT_EQ(Mode("dir"), 0755u);
  EXPECT_FALSE(SetFileAttributesW(P("none.txt").c_str(), FILE_ATTRIBUTE_NORMAL));
  EXPECT_EQ(Err(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
}

TEST_F(FileTest, CreateAndRemoveFolders) {
  EXPECT_TRUE(CreateDirectoryW(P("new").c_str(), nullptr));
  EXPECT_FALSE(CreateDirectoryW(P("new").c_str(), nullptr));
  EXPECT_EQ(Err(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
  EXPECT_FALSE(CreateDirectoryW(P("no/parent").c_str(), nullptr));
  EXPECT_EQ(Err(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));

  // This call hands back the error code itself, where CreateDirectoryW returns a BOOL and sets the
  // last error. It also makes the missing parents.
  EXPECT_EQ(SHCreateDirectoryExW(nullptr, P("deep/er/still").c_str(), nullptr), ERROR_SUCCESS);
  EXPECT_TRUE(PathIsDirectoryW(P("deep/er/still").c_str()));
  EXPECT_EQ(SHCreateDirectoryExW(nullptr, P("deep/er").c_str(), nullptr), ERROR_ALREADY_EXISTS);
  Make("file", "x");
  // The code tells what is in the way: ERROR_FILE_EXISTS for a file, ERROR_ALREADY_EXISTS for a
  // folder.
  EXPECT_EQ(SHCreateDirectoryExW(nullptr, P("file").c_str(), nullptr), ERROR_FILE_EXISTS);
  EXPECT_FALSE(kalm::win::CreateDirectories(Posix("file/below")));
  EXPECT_TRUE(kalm::win::CreateDirectories(Posix("a/b/c"), 0700));
  // The mode goes to the folders made on the way, not just to the last one.
  EXPECT_EQ(Mode("a/b"), 0700u);

  struct Case {
    const char* rel;
    BOOL ok;
    DWORD error;
  };
  // The order matters: deep must still hold er when its removal is tried, so the case that
  // succeeds comes last.
  const Case removals[] = {
      {"deep", FALSE, ERROR_DIR_NOT_EMPTY},
      {"file", FALSE, ERROR_DIRECTORY},
      {"gone", FALSE, ERROR_FILE_NOT_FOUND},
      {"deep/er/still", TRUE, 0},
  };
  for (const Case& c : removals) {
    SCOPED_TRACE(c.rel);
    SetLastError(0);
    EXPECT_EQ(RemoveDirectoryW(P(c.rel).c_str()), c.ok);
    EXPECT_EQ(Err(), c.error);
  }
  EXPECT_FALSE(Exists("deep/er/still"));
}

TEST_F(FileTest, CopyFileCopiesWholeWithModeAndTime) {
  // The length is given because the bytes contain zeros: 5 + 1 + 4 + 1 + 3 = 14. Without it the
  // string would end after the first word.
  Make("src.bin", std::string("bytes\0with\0nul", 14), 0640);
  // The first entry is the access time, the second the modification time. They are set after Make,
  // since writing would change them again.
  timespec times[2] = {{1000000000, 0}, {1200000000, 500}};
  ASSERT_EQ(utimensat(AT_FDCWD, Posix("src.bin").c_str(), times, 0), 0);

  // TRUE means fail if the target exists; it does not exist yet, so the copy goes ahead.
  ASSERT_TRUE(CopyFileW(P("src.bin").c_str(), P("dst.bin").c_str(), TRUE));
  EXPECT_EQ(Read("dst.bin"), Read("src.bin"));
  EXPECT_EQ(Mode("dst.bin"), 0640u);
  struct stat st {};
  ASSERT_EQ(stat(Posix("dst.bin").c_str(), &st), 0);
  EXPECT_EQ(st.st_mtim.tv_sec, 1200000000);

  Make("other.bin", "other");
  EXPECT_FALSE(CopyFileW(P("other.bin").c_str(), P("dst.bin").c_str(), TRUE));
  EXPECT_EQ(Err(), static_cast<DWORD>(ERROR_FILE_EXISTS));
  // A refused copy must leave the target as it was.
  EXPECT_EQ(Read("dst.bin"), Read("src.bin"));
  ASSERT_TRUE(CopyFileW(P("other.bin").c_str(), P("dst.bin").c_str(), FALSE));
  EXPECT_EQ(Read("dst.bin"), "other");

  Make("locked.bin", "locked", 0444);
  ASSERT_EQ(mkdir(Posix("folder").c_str(), 0755), 0);
  // Nothing writes to this pipe, so an ordinary open for reading would hang the test.
  ASSERT_EQ(mkfifo(Posix("pipe").c_str(), 0644), 0);
  struct Case {
    const char* from;
    const char* to;
    DWORD error;
  };
  // A missing target folder gives ERROR_FILE_NOT_FOUND here, whereas GetFileAttributesW and
  // DeleteFileW answer ERROR_PATH_NOT_FOUND for a missing parent.
  const Case failures[] = {
      {"other.bin", "locked.bin", ERROR_ACCESS_DENIED},  // Windows does not replace read-only files
      {"missing.bin", "x.bin", ERROR_FILE_NOT_FOUND},
      {"folder", "x.bin", ERROR_ACCESS_DENIED},
      {"pipe", "x.bin", ERROR_ACCESS_DENIED},  // not opened: reading it would block
      {"other.bin", "folder", ERROR_ACCESS_DENIED},
      {"other.bin", "no/such/x.bin", ERROR_FILE_NOT_FOUND},
  };
  for (const Case& c : failures) {
    SCOPED_TRACE(std::string(c.from) + " -> " + c.to);
    EXPECT_FALSE(CopyFileW(P(c.from).c_str(), P(c.to).c_str(), FALSE));
    EXPECT_EQ(Err(), c.error);
  }
  EXPECT_EQ(Read("locked.bin"), "locked");
  // Three of the cases name x.bin as target, and none may leave a partial or empty file there.
  EXPECT_FALSE(Exists("x.bin"));
}

TEST_F(FileTest, MoveFileNeverReplacesButMoveFileExCanWhenAsked) {
  Make("a.txt", "a");
  Make("b.txt", "b");
  EXPECT_FALSE(MoveFileW(P("a.txt").c_str(), P("b.txt").c_str()));
  // An occupied target is ERROR_ALREADY_EXISTS for a move but ERROR_FILE_EXISTS for CopyFileW.
  EXPECT_EQ(Err(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
  EXPECT_EQ(Read("a.txt"), "a");
  EXPECT_EQ(Read("b.txt"), "b");

  ASSERT_TRUE(MoveFileExW(P("a.txt").c_str(), P("b.txt").c_str(), MOVEFILE_REPLACE_EXISTING));
  EXPECT_FALSE(Exists("a.txt"));
  EXPECT_EQ(Read("b.txt"), "a");
  ASSERT_TRUE(MoveFileW(P("b.txt").c_str(), P("c.txt").c_str()));
  EXPECT_EQ(Read("c.txt"), "a");

  ASSERT_EQ(mkdir(Posix("dir").c_str(), 0755), 0);
  Make("dir/inside", "i");
  ASSERT_TRUE(MoveFileW(P("dir").c_str(), P("moved").c_str()));
  EXPECT_EQ(Read("moved/inside"), "i");

  // A plain POSIX rename would replace this file, because it looks at the permissions of the
  // folder and not of the target. The refusal has to come from a check of its own.
  Make("locked.txt", "locked", 0444);
  EXPECT_FALSE(MoveFileExW(P("c.txt").c_str(), P("locked.txt").c_str(), MOVEFILE_REPLACE_EXISTING));
  EXPECT_EQ(Err(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
  EXPECT_FALSE(MoveFileExW(P("c.txt").c_str(), P("moved").c_str(), MOVEFILE_REPLACE_EXISTING));
  EXPECT_EQ(Err(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
  // The source exists and d.txt is free, so the flag alone is the reason for the refusal.
  EXPECT_FALSE(MoveFileExW(P("c.txt").c_str(), P("d.txt").c_str(), MOVEFILE_DELAY_UNTIL_REBOOT));
  EXPECT_EQ(Err(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
  EXPECT_FALSE(MoveFileW(P("gone.txt").c_str(), P("d.txt").c_str()));
  EXPECT_EQ(Err(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
}

TEST_F(FileTest, MoveAcrossFileSystemsCopiesOnlyWhenAllowed) {
  struct stat here {};
  struct stat shm {};
  // The test needs two different devices, for only then does a rename fail with EXDEV.
  if (stat(root_.c_str(), &here) != 0 || stat("/dev/shm", &shm) != 0 || here.st_dev == shm.st_dev ||
      access("/dev/shm", W_OK) != 0) {
    GTEST_SKIP() << "no second file system at /dev/shm";
  }
  // Lies outside the test's folder, so the process id keeps parallel runs apart and the test
  // removes the file itself.
  const std::string elsewhere = "/dev/shm/kalm_win_move_" + std::to_string(getpid());
  const std::wstring target = Utf8ToWide(elsewhere);
  Make("a.txt", "across", 0600);
  // Without the flag that allows copying, the move is refused and the source stays for the next
  // call. MoveFileW allows the copy by itself.
  EXPECT_FALSE(MoveFileExW(P("a.txt").c_str(), target.c_str(), 0));
  EXPECT_EQ(Err(), static_cast<DWORD>(ERROR_NOT_SAME_DEVICE));
  ASSERT_TRUE(MoveFileW(P("a.txt").c_str(), target.c_str()));
  EXPECT_FALSE(Exists("a.txt"));
  std::ifstream in(elsewhere);
  std::string text;
  in >> text;
  EXPECT_EQ(text, "across");
  struct stat st {};
  ASSERT_EQ(stat(elsewhere.c_str(), &st), 0);
  // The copy must carry the mode over; a file created with default permissions would be open to
  // more users.
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  unlink(elsewhere.c_str());
}

TEST_F(FileTest, DeleteFileRefusesFoldersAndReadOnlyFiles) {
  Make("f.txt", "x");
  Make("locked.txt", "x", 0444);
  ASSERT_EQ(mkdir(Posix("dir").c_str(), 0755), 0);
  struct Case {
    const char* rel;
    BOOL ok;
    DWORD error;
  };
  // The cases run in order and share the tree: the first removes f.txt, so the second finds it
  // gone. Read-only needs a check of its own, as unlink ignores the mode of the file.
  const Case cases[] = {
      {"f.txt", TRUE, 0},
      {"f.txt", FALSE, ERROR_FILE_NOT_FOUND},
      {"locked.txt", FALSE, ERROR_ACCESS_DENIED},
      {"dir", FALSE, ERROR_ACCESS_DENIED},
      {"no/f.txt", FALSE, ERROR_PATH_NOT_FOUND},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rel);
    SetLastError(0);
    EXPECT_EQ(DeleteFileW(P(c.rel).c_str()), c.ok);
    EXPECT_EQ(Err(), c.error);
  }
  EXPECT_TRUE(Exists("locked.txt"));
}

TEST_F(FileTest, TempPathComesFromTmpdirWithTheBufferProtocol) {
  const char* saved = std::getenv("TMPDIR");
  // Copied because setenv and unsetenv may invalidate the pointer from getenv.
  const std::string keep = saved != nullptr ? saved : "";
  setenv("TMPDIR", "/var/kalm-tmp", 1);
  wchar_t buf[64];
  // On success the result is the length without the terminator, here 13 characters and the added
  // slash. When the buffer is too small it is the size needed with the terminator, 15. A size of
  // 15 is thus the smallest that works.
  EXPECT_EQ(GetTempPathW(64, buf), 14u);
  EXPECT_EQ(std::wstring(buf), L"/var/kalm-tmp/");
  EXPECT_EQ(GetTempPathW(14, buf), 15u);  // needs room for the terminator
  EXPECT_EQ(GetTempPathW(0, nullptr), 15u);
  EXPECT_EQ(GetTempPathW(15, buf), 14u);
  unsetenv("TMPDIR");
  EXPECT_EQ(GetTempPathW(64, buf), 5u);
  EXPECT_EQ(std::wstring(buf), L"/tmp/");
  // If the variable was not set before, the unsetenv above has already restored that state.
  if (saved != nullptr) setenv("TMPDIR", keep.c_str(), 1);
}

TEST_F(FileTest, TempFileNameCreatesAFreshFileOrOnlyNamesOne) {
  wchar_t first[MAX_PATH];
  wchar_t second[MAX_PATH];
  // The number 0 asks the call to pick one and create the file. Of the prefix only the first three
  // characters are used, so kalmtest becomes kal.
  const UINT a = GetTempFileNameW(P("").c_str(), L"kalmtest", 0, first);
  const UINT b = GetTempFileNameW(P("").c_str(), L"kalmtest", 0, second);
  ASSERT_NE(a, 0u);
  ASSERT_NE(b, 0u);
  EXPECT_NE(a, b);
  for (const wchar_t* name : {first, second}) {
    const std::string path = WideToUtf8(name);
    SCOPED_TRACE(path);
    EXPECT_EQ(path.rfind(root_ + "/kal", 0), 0u);
    EXPECT_EQ(path.substr(path.size() - 4), ".TMP");
    struct stat st {};
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_EQ(st.st_size, 0);
  }
  wchar_t hex[16];
  // The number returned is the one in the name, in upper-case hex without padding.
  std::swprintf(hex, 16, L"%X.TMP", a);
  EXPECT_EQ(std::wstring(first).substr(std::wstring(first).size() - std::wcslen(hex)), hex);

  // A number of one's own only makes the name.
  wchar_t named[MAX_PATH];
  // Only the low 16 bits count: 0x11A2B becomes 0x1A2B. The folder from P ends in a separator, and
  // no second one is added.
  EXPECT_EQ(GetTempFileNameW(P("").c_str(), L"ab", 0x11A2B, named), 0x1A2Bu);
  EXPECT_EQ(WideToUtf8(named), root_ + "/ab1A2B.TMP");
  EXPECT_FALSE(Exists("ab1A2B.TMP"));

  SetLastError(0);
  EXPECT_EQ(GetTempFileNameW(P("missing").c_str(), L"x", 0, named), 0u);
  EXPECT_EQ(Err(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
}

TEST_F(FileTest, CurrentFolderAndFullPaths) {
  ASSERT_EQ(mkdir(Posix("work").c_str(), 0755), 0);
  ASSERT_TRUE(SetCurrentDirectoryW(P("work").c_str()));
  wchar_t buf[PATH_MAX];
  const std::wstring work = Utf8ToWide(Posix("work"));
  EXPECT_EQ(GetCurrentDirectoryW(PATH_MAX, buf), work.size());
  EXPECT_EQ(std::wstring(buf), work);
  // A buffer of exactly the length lacks room for the terminator, so the size needed comes back:
  // the length plus one.
  EXPECT_EQ(GetCurrentDirectoryW(static_cast<DWORD>(work.size()), buf), work.size() + 1);
  EXPECT_FALSE(SetCurrentDirectoryW(P("none").c_str()));
  EXPECT_EQ(Err(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));

  struct Case {
    const wchar_t* in;
    std::wstring full;
    const wchar_t* part;  // null: no file part
  };
  // The paths are worked out as text, so a\b need not exist. Going up from the root stays at the
  // root, doubled separators shrink to one, and a trailing separator is kept and means there is no
  // file part.
  const Case cases[] = {
      {L"a\\b\\..\\c.txt", work + L"/a/c.txt", L"c.txt"},
      {L".\\x", work + L"/x", L"x"},
      {L"sub\\", work + L"/sub/", nullptr},
      {L"/x/./y//z", L"/x/y/z", L"z"},
      {L"\\..\\..\\top", L"/top", L"top"},
      {L"/", L"/", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(WideToUtf8(c.in));
    // Starts non-null, so the null expected for a path without a file part must have been written
    // by the call.
    LPWSTR part = buf;
    EXPECT_EQ(GetFullPathNameW(c.in, PATH_MAX, buf, &part), c.full.size());
    EXPECT_EQ(std::wstring(buf), c.full);
    if (c.part == nullptr) {
      EXPECT_EQ(part, nullptr);
    } else {
      ASSERT_NE(part, nullptr);
      EXPECT_EQ(std::wstring(part), c.part);
    }
  }
  // Four characters need five places, and a null pointer for the file part is allowed.
  EXPECT_EQ(GetFullPathNameW(L"/abc", 4, buf, nullptr), 5u);
}

TEST_F(FileTest, ShortAndLongNamesAreTheSamePathWhenItExists) {
  Make("f.txt", "x");
  const std::wstring path = P("f.txt");
  wchar_t buf[PATH_MAX];
  EXPECT_EQ(GetShortPathNameW(path.c_str(), buf, PATH_MAX), path.size());
  EXPECT_EQ(std::wstring(buf), path);
  // The buffer is input and output at once, so the call must have read the path before it writes
  // the result.
  std::wcscpy(buf, path.c_str());
  EXPECT_EQ(GetLongPathNameW(buf, buf, PATH_MAX), path.size());  // in place, as Windows allows
  EXPECT_EQ(std::wstring(buf), path);
  EXPECT_EQ(GetLongPathNameW(path.c_str(), buf, 3), path.size() + 1);
  // Unlike GetFullPathNameW, these calls look at the disk, so a missing file fails with 0.
  EXPECT_EQ(GetShortPathNameW(P("gone.txt").c_str(), buf, PATH_MAX), 0u);
  EXPECT_EQ(Err(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
}

TEST_F(FileTest, CrtAccessRemoveRename) {
  Make("rw.txt", "x");
  Make("ro.txt", "x", 0444);
  // The modes are 0 for existence, 2 for writing, 4 for reading and 6 for both.
  struct Case {
    const char* rel;
    int mode;
    int errnoValue;  // 0: allowed
  };
  const Case cases[] = {
      {"rw.txt", 0, 0},      {"rw.txt", 2, 0},      {"rw.txt", 4, 0},      {"rw.txt", 6, 0},
      {"ro.txt", 4, 0},      {"ro.txt", 2, EACCES}, {"ro.txt", 6, EACCES}, {"none.txt", 0, ENOENT},
      {"rw.txt", 1, EINVAL},  // execute is not a mode Windows knows
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.rel) + " mode " + std::to_string(c.mode));
    errno = 0;
    EXPECT_EQ(_waccess(P(c.rel).c_str(), c.mode), c.errnoValue == 0 ? 0 : -1);
    // errno is meaningful only after a failure, so it is not looked at when access is allowed.
    if (c.errnoValue != 0) {
      EXPECT_EQ(errno, c.errnoValue);
    }
  }

  // Refused because the target exists; a plain POSIX rename would have replaced it. The source
  // stays and is moved in the next call.
  EXPECT_EQ(_wrename(P("rw.txt").c_str(), P("ro.txt").c_str()), -1);
  EXPECT_EQ(errno, EACCES);
  EXPECT_EQ(_wrename(P("rw.txt").c_str(), P("moved.txt").c_str()), 0);
  EXPECT_TRUE(Exists("moved.txt"));
  EXPECT_EQ(_wremove(P("moved.txt").c_str()), 0);
  EXPECT_FALSE(Exists("moved.txt"));
  // Read-only files are kept, as with DeleteFileW, but the reason arrives in errno and not as the
  // last error.
  EXPECT_EQ(_wremove(P("ro.txt").c_str()), -1);
  EXPECT_EQ(errno, EACCES);
  EXPECT_EQ(_wremove(P("").c_str()), -1);  // the test's folder: folders are not removed
  EXPECT_EQ(errno, EACCES);
}

TEST(Process, IdIsThePid) { EXPECT_EQ(GetCurrentProcessId(), static_cast<DWORD>(getpid())); }

}  // namespace
