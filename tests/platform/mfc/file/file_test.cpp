// CFile: raw bytes, whole-or-nothing writes, error causes, paths, Rename/Remove/GetStatus.
#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <stdexcept>

#include "file_fixture.h"
#include "win/atomic_write.h"
#include "win/file.h"

namespace {

using kalm_test::CatchFileException;
using kalm_test::FileTest;

// The empty subclass gives these tests their own suite name while the temporary folder helpers
// come from the shared fixture.
class CFileTest : public FileTest {};

// The length 14 is passed explicitly because the data starts with NUL, which would otherwise end
// the string at once. The literal is split before "B" because B is also a hex digit and would be
// read as part of the \xFE escape.
TEST_F(CFileTest, BinaryBytesRoundTripUntouched) {
  // NUL, CR LF, bytes above 0x7F and UTF-16LE text as the calculation log writes it.
  const std::string bytes("\x00\x01\r\n\xFF\xFE" "B\x00\xE4\x00\r\x00\n\x00", 14);
  {
    CFile f(Wide("raw.bin"), CFile::modeCreate | CFile::modeWrite);
    f.Write(bytes.data(), static_cast<UINT>(bytes.size()));
    // The length is asked before Close, so it has to count bytes that are written but not yet
    // visible under the final name.
    EXPECT_EQ(f.GetLength(), bytes.size());
    f.Close();
  }
  EXPECT_EQ(ReadBytes(Path("raw.bin")), bytes);

  CFile f(Wide("raw.bin"), CFile::modeRead);
  char buffer[32] = {};
  EXPECT_EQ(f.Read(buffer, 4), 4u);
  EXPECT_EQ(f.GetPosition(), 4u);
  // The request for 100 bytes is larger than the space left in the buffer, but only 14 - 4 = 10
  // bytes remain in the file, so nothing lands past the end of the array.
  EXPECT_EQ(f.Read(buffer + 4, 100), bytes.size() - 4);  // short read at the end
  EXPECT_EQ(std::string(buffer, bytes.size()), bytes);
  EXPECT_EQ(f.Read(buffer, 10), 0u);  // 0 at the end
  // Seek returns the new position from the start of the file, not the distance moved: 14 - 2 = 12,
  // and one step further gives 13.
  EXPECT_EQ(f.Seek(-2, CFile::end), bytes.size() - 2);
  EXPECT_EQ(f.Seek(1, CFile::current), bytes.size() - 1);
  f.SeekToBegin();
  EXPECT_EQ(f.GetPosition(), 0u);
  EXPECT_EQ(f.SeekToEnd(), bytes.size());
}

// Reads, writes and length changes act on one shared position and one content. Reading 3 bytes
// leaves the position at 3, so "abc" replaces "345" and gives "012abc6789"; SetLength(8) then cuts
// off "89".
TEST_F(CFileTest, ReadWriteAndSetLength) {
  WriteBytes(Path("f.txt"), "0123456789");
  CFile f(Wide("f.txt"), CFile::modeReadWrite);
  char buffer[4] = {};
  ASSERT_EQ(f.Read(buffer, 3), 3u);
  f.Write("abc", 3);  // at position 3
  f.SetLength(8);
  EXPECT_EQ(f.GetLength(), 8u);
  // The write left the position behind "abc", so without this step the read would miss the start
  // of the file.
  f.SeekToBegin();
  char all[16] = {};
  EXPECT_EQ(f.Read(all, sizeof all), 8u);
  EXPECT_EQ(std::string(all, 8), "012abc67");
  f.SetLength(10);  // grows with zero bytes
  f.Close();
  // The expected string needs its explicit length of 10, since the two zero bytes would otherwise
  // be cut off and the growth would go unchecked.
  EXPECT_EQ(ReadBytes(Path("f.txt")), std::string("012abc67\0\0", 10));
}

// Four ways to end a write are played on the same file: Close, Abort, a normal destructor and a
// destructor during unwinding. Each block builds on the content the previous one left behind.
TEST_F(CFileTest, WritesAreWholeOrNotAtAll) {
  WriteBytes(Path("t.txt"), "old");
  {
    CFile f(Wide("t.txt"), CFile::modeCreate | CFile::modeWrite);
    f.Write("new content", 11);
    // Nothing is visible before Close; the work goes to a temporary file beside it.
    EXPECT_EQ(ReadBytes(Path("t.txt")), "old");
    // Exactly one extra entry may exist while the file is open, and after Close it must be gone.
    EXPECT_EQ(Others({"t.txt"}).size(), 1u);
    f.Close();
  }
  EXPECT_EQ(ReadBytes(Path("t.txt")), "new content");
  EXPECT_TRUE(Others({"t.txt"}).empty());

  {
    CFile f(Wide("t.txt"), CFile::modeCreate | CFile::modeWrite);
    f.Write("dropped", 7);
    // Abort has to leave the object closed, because the destructor runs right after it and would
    // otherwise commit "dropped".
    f.Abort();
  }
  EXPECT_EQ(ReadBytes(Path("t.txt")), "new content");

  // The destructor keeps the changes, unless an exception is on its way through.
  {
    // modeNoTruncate starts from the existing content, so the append yields "new content!" instead
    // of a file holding only "!".
    CFile f(Wide("t.txt"), CFile::modeWrite | CFile::modeNoTruncate);
    f.SeekToEnd();
    f.Write("!", 1);
  }
  EXPECT_EQ(ReadBytes(Path("t.txt")), "new content!");
  try {
    CFile f(Wide("t.txt"), CFile::modeCreate | CFile::modeWrite);
    f.Write("half", 4);
    // The throw leaves the block while f is still open, so its destructor runs during unwinding.
    // It must drop the four bytes there, or a half-written result would replace a good file.
    throw std::runtime_error("calculation failed");
  } catch (const std::runtime_error&) {
  }
  EXPECT_EQ(ReadBytes(Path("t.txt")), "new content!");
  EXPECT_TRUE(Others({"t.txt"}).empty());
}

// A save that ends in a rename swaps in a new file, which would lose the old permissions and turn
// a link into a plain file. Both have to be handled on purpose: the link is followed to its
// target, and the mode is carried over.
TEST_F(CFileTest, ReplacingKeepsModeAndFollowsLinks) {
  WriteBytes(Path("target.txt"), "old");
  std::filesystem::permissions(Path("target.txt"), std::filesystem::perms(0640));
  // The link text is relative, so it resolves against the folder of the link and not against the
  // current directory.
  std::filesystem::create_symlink("target.txt", Path("link.txt"));
  {
    CFile f(Wide("link.txt"), CFile::modeCreate | CFile::modeWrite);
    f.Write("new", 3);
  }
  EXPECT_TRUE(std::filesystem::is_symlink(Path("link.txt")));
  EXPECT_EQ(ReadBytes(Path("target.txt")), "new");
  struct stat st {};
  ASSERT_EQ(::stat(Path("target.txt").c_str(), &st), 0);
  // The mask strips the file type bits from st_mode, leaving just the permission bits for the
  // comparison with 0640.
  EXPECT_EQ(st.st_mode & 07777, 0640u);
}

// Fails the N-th call of the system-call table for N = 1, 2, ... until a run hits no fault.
struct FaultTable {
  // The state is static because the table holds plain function pointers, which cannot carry an
  // object. Each run must therefore reset all three values itself.
  static inline int countdown = 0;  // the call that fails; 0: none
  static inline int calls = 0;
  static inline bool hit = false;
  // The counter goes up before the comparison, so it starts at 1 and a countdown of 0 never
  // matches. With countdown 3, calls 1 and 2 pass, call 3 fails with errno set, and call 4 onwards
  // pass again, which lets the cleanup after the fault work normally.
  static bool Fail(int err) {
    ++calls;
    if (calls != countdown) return false;
    hit = true;
    errno = err;
    return true;
  }
  static int Open(const char* p, int flags, mode_t mode) {
    return Fail(EACCES) ? -1 : kalm::win::RealSysCalls().open(p, flags, mode);
  }
  static ssize_t Write(int fd, const void* data, size_t size) {
    return Fail(ENOSPC) ? -1 : kalm::win::RealSysCalls().write(fd, data, size);
  }
  static int Fsync(int fd) { return Fail(EIO) ? -1 : kalm::win::RealSysCalls().fsync(fd); }
  // A failing close still closes the real descriptor, so the runs of the loop do not leak one each
  // time this step is chosen.
  static int Close(int fd) {
    if (Fail(EIO)) {
      kalm::win::RealSysCalls().close(fd);  // the descriptor is gone even when close fails
      return -1;
    }
    return kalm::win::RealSysCalls().close(fd);
  }
  static int Rename(const char* from, const char* to) {
    return Fail(EXDEV) ? -1 : kalm::win::RealSysCalls().rename(from, to);
  }
  // Unlink is neither counted nor failed. It is what removes the temporary file after a fault, and
  // the test demands that no such file stays behind.
  static int Unlink(const char* p) { return kalm::win::RealSysCalls().unlink(p); }
};

// Run n breaks the n-th system call of one complete save, so each step of the sequence gets its
// turn without the test knowing how many there are. The old and new contents differ from the first
// byte, so a partly written file would match neither.
TEST_F(CFileTest, FaultAtAnyStepLeavesOldOrNewFile) {
  const std::string oldBytes = "old bytes";
  const std::string newBytes = "first|second|third";
  // The replacement table applies beyond this test, so the real calls are put back after the loop.
  kalm::win::SetSysCalls(kalm::win::SysCalls{&FaultTable::Open, &FaultTable::Write, &FaultTable::Fsync,
                                             &FaultTable::Close, &FaultTable::Rename, &FaultTable::Unlink});
  bool sawCleanRun = false;
  // The limit of 100 only stops an endless loop; the normal end is the first run in which no call
  // was left to fail.
  for (int n = 1; n < 100 && !sawCleanRun; ++n) {
    SCOPED_TRACE(testing::Message() << "failing call " << n);
    WriteBytes(Path("p.kalm"), oldBytes);
    // The counters are set after the old file is in place and just before the save, so n counts
    // the calls of the save.
    FaultTable::countdown = n;
    FaultTable::calls = 0;
    FaultTable::hit = false;
    bool failed = false;
    try {
      // The constructor stands inside the try block because opening the file can already hit the
      // fault. When a later step throws, the destructor of f runs before the handler and clears
      // up.
      CFile f(Wide("p.kalm"), CFile::modeCreate | CFile::modeWrite);
      f.Write("first|", 6);
      f.Write("second|", 7);
      f.Write("third", 5);
      f.Close();
    } catch (CFileException* e) {
      failed = true;
      // The exception has to name the file the caller asked for, not the temporary one. Only the
      // last six characters are compared because the folder in front varies.
      EXPECT_EQ(e->m_strFileName.Right(6), L"p.kalm");
      // MFC exceptions are thrown as pointers, so whoever catches one has to release it.
      e->Delete();
    }
    const std::string now = ReadBytes(Path("p.kalm"));
    // The report and the disk must agree: an exception means the old bytes are still there, no
    // exception means the new ones are. The condition uses failed and not hit, so a fault that the
    // save survives is accepted if the new content is complete.
    EXPECT_EQ(now, failed ? oldBytes : newBytes);
    EXPECT_TRUE(Others({"p.kalm"}).empty());
    // No hit means the save made fewer than n calls. Such a run must succeed, and it shows that
    // all earlier steps have been tried.
    if (!FaultTable::hit) {
      EXPECT_FALSE(failed);
      sawCleanRun = true;
    }
  }
  kalm::win::SetSysCalls(kalm::win::RealSysCalls());
  // Without this check, a loop that ran into its limit would pass although the last steps were
  // never reached.
  EXPECT_TRUE(sawCleanRun);
}

// Each case goes through the three ways to open: Open with an exception object, Open without one,
// and the throwing constructor. ENOENT appears with two causes, fileNotFound and badPath, so the
// cause depends on whether the folder exists and not on errno alone.
TEST_F(CFileTest, OpenErrorsCarryCauseAndFile) {
  WriteBytes(Path("plain.txt"), "x");
  WriteBytes(Path("readonly.txt"), "x");
  std::filesystem::permissions(Path("readonly.txt"), std::filesystem::perms(0444));
  std::filesystem::create_directory(Path("folder"));
  struct Case {
    const char* what;
    std::string name;
    UINT flags;
    int cause;
    LONG osError;
  };
  const Case cases[] = {
      {"missing file", "missing.txt", CFile::modeRead, CFileException::fileNotFound, ENOENT},
      {"missing file, write without create", "missing.txt", CFile::modeWrite, CFileException::fileNotFound, ENOENT},
      {"missing folder", "nofolder/x.txt", CFile::modeRead, CFileException::badPath, ENOENT},
      {"missing folder, create", "nofolder/x.txt", CFile::modeCreate | CFile::modeWrite, CFileException::badPath,
       ENOENT},
      {"file as folder", "plain.txt/x.txt", CFile::modeRead, CFileException::badPath, ENOTDIR},
      {"folder as file, read", "folder", CFile::modeRead, CFileException::accessDenied, EISDIR},
      {"folder as file, write", "folder", CFile::modeCreate | CFile::modeWrite, CFileException::accessDenied, EISDIR},
      // Also as root: the read-only attribute is the owner's write bit, as on Windows.
      {"read-only file for writing", "readonly.txt", CFile::modeReadWrite, CFileException::accessDenied, EACCES},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const CString name = Wide(c.name);
    CFileException error;
    CFile f;
    EXPECT_FALSE(f.Open(name, c.flags, &error));
    EXPECT_EQ(error.m_cause, c.cause);
    EXPECT_EQ(error.m_lOsError, c.osError);
    EXPECT_EQ(error.m_strFileName, name);
    // A failed Open must leave the object in the closed state, so that its destructor has nothing
    // to commit or close.
    EXPECT_EQ(f.m_hFile, CFile::hFileNull);
    // With no object to fill, the failure is still reported by the return value and not by an
    // exception.
    EXPECT_FALSE(f.Open(name, c.flags));  // without an exception object

    const auto caught = CatchFileException([&] { CFile thrown(name, c.flags); });
    EXPECT_TRUE(caught.thrown);
    EXPECT_EQ(caught.cause, c.cause);
    EXPECT_EQ(caught.file, name);
  }
  EXPECT_EQ(ReadBytes(Path("readonly.txt")), "x");
  // Failed opens for writing must not leave temporary files behind, which matters most for the
  // cases that got as far as an existing folder.
  EXPECT_TRUE(Others({"plain.txt", "readonly.txt", "folder"}).empty());
}

TEST_F(CFileTest, NoReadPermission) {
  // Root bypasses read permission checks, so the open would succeed there. The read-only case
  // above needs no such skip, since it depends on the mode bit itself.
  if (kalm_test::RunningAsRoot()) GTEST_SKIP() << "root reads every file";
  WriteBytes(Path("secret.txt"), "x");
  std::filesystem::permissions(Path("secret.txt"), std::filesystem::perms::none);
  CFileException error;
  CFile f;
  EXPECT_FALSE(f.Open(Wide("secret.txt"), CFile::modeRead, &error));
  EXPECT_EQ(error.m_cause, CFileException::accessDenied);
  EXPECT_EQ(error.m_lOsError, EACCES);
}

// Wrong use is reported through exceptions with a cause, and no case closes or changes the shared
// objects. The lambdas hold references, so reader, writer, closed and buffer have to be declared
// before the table and outlive it.
TEST_F(CFileTest, MisuseThrowsWithCause) {
  WriteBytes(Path("f.txt"), "abc");
  CFile reader(Wide("f.txt"), CFile::modeRead);
  CFile writer(Wide("g.txt"), CFile::modeCreate | CFile::modeWrite);
  CFile closed;
  char buffer[4];
  struct Case {
    const char* what;
    std::function<void()> call;
    int cause;
  };
  const Case cases[] = {
      {"write to a file opened for reading", [&] { reader.Write("x", 1); }, CFileException::accessDenied},
      {"set the length of a file opened for reading", [&] { reader.SetLength(0); }, CFileException::accessDenied},
      {"read from a file opened for writing", [&] { writer.Read(buffer, 1); }, CFileException::accessDenied},
      {"seek before the start", [&] { reader.Seek(-1, CFile::begin); }, CFileException::badSeek},
      {"unknown seek origin", [&] { reader.Seek(0, 7); }, CFileException::badSeek},
      {"read from a closed file", [&] { closed.Read(buffer, 1); }, CFileException::invalidFile},
      {"length of a closed file", [&] { closed.GetLength(); }, CFileException::invalidFile},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto caught = CatchFileException(c.call);
    EXPECT_TRUE(caught.thrown);
    EXPECT_EQ(caught.cause, c.cause);
  }
  // Unlike Read and GetLength, these two accept a closed file without throwing, so cleanup code
  // can call them unconditionally.
  closed.Close();  // closing what is not open does nothing
  closed.Abort();
}

TEST_F(CFileTest, MessagesNameTheFile) {
  struct Case {
    int cause;
    const wchar_t* file;
    const wchar_t* message;
  };
  const Case cases[] = {
      {CFileException::fileNotFound, L"C:\\Kalm\\a.kalm", L"C:\\Kalm\\a.kalm was not found."},
      {CFileException::accessDenied, L"/tmp/b", L"Access to /tmp/b was denied."},
      {CFileException::diskFull, L"x.log", L"The disk is full while writing x.log."},
      {CFileException::badPath, nullptr, L"an unnamed file contains an invalid path."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cause);
    CFileException e(c.cause, 0, c.file);
    wchar_t text[256];
    // The value 7 is a marker: the call has to overwrite it with 0, which an initial 0 would not
    // prove.
    UINT help = 7;
    ASSERT_TRUE(e.GetErrorMessage(text, 256, &help));
    EXPECT_STREQ(text, c.message);
    EXPECT_EQ(help, 0u);
  }
  // Cut to the buffer, always terminated.
  CFileException e(CFileException::fileNotFound, ENOENT, L"abc");
  // Six elements hold five characters and the terminator, so "abc was not found." becomes "abc w".
  // The call still returns TRUE although the text was cut.
  wchar_t small[6];
  EXPECT_TRUE(e.GetErrorMessage(small, 6));
  EXPECT_STREQ(small, L"abc w");
}

// No files are touched here, so the plain TEST macro is enough. ENOENT maps to fileNotFound
// because the bare number says nothing about the folder, and EXDEV ends up as genericException.
TEST(CFileException, ErrnoToCause) {
  struct Case {
    int err;
    int cause;
  };
  const Case cases[] = {
      {0, CFileException::none},
      {ENOENT, CFileException::fileNotFound},
      {ENOTDIR, CFileException::badPath},
      {ENAMETOOLONG, CFileException::badPath},
      {EACCES, CFileException::accessDenied},
      {EPERM, CFileException::accessDenied},
      {EISDIR, CFileException::accessDenied},
      {EROFS, CFileException::accessDenied},
      {EEXIST, CFileException::accessDenied},
      {EMFILE, CFileException::tooManyOpenFiles},
      {EBADF, CFileException::invalidFile},
      {ESPIPE, CFileException::badSeek},
      {EIO, CFileException::hardIO},
      {EBUSY, CFileException::sharingViolation},
      {EDEADLK, CFileException::lockViolation},
      {ENOSPC, CFileException::diskFull},
      {EDQUOT, CFileException::diskFull},
      {EXDEV, CFileException::genericException},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.err);
    EXPECT_EQ(CFileException::OsErrorToException(c.err), c.cause);
  }
  // ThrowOsError translates the number but also keeps it, so both the portable cause and the exact
  // errno reach the handler.
  const auto caught = CatchFileException([] { CFileException::ThrowOsError(ENOSPC, L"full.bin"); });
  EXPECT_EQ(caught.cause, CFileException::diskFull);
  EXPECT_EQ(caught.osError, ENOSPC);
  EXPECT_EQ(caught.file, L"full.bin");
  // This function takes a cause, not an errno, and passes the system error through unchanged, even
  // a negative one.
  const auto afx = CatchFileException([] { AfxThrowFileException(CFileException::endOfFile, -1, L"a"); });
  EXPECT_EQ(afx.cause, CFileException::endOfFile);
  EXPECT_EQ(afx.osError, -1);
}

TEST_F(CFileTest, BackslashPathsAndNames) {
  std::filesystem::create_directories(Path("sub/inner"));
  const CString windowsPath = Wide("sub/inner/Bericht.v2.txt", L'\\');
  {
    CFile f(windowsPath, CFile::modeCreate | CFile::modeWrite);
    f.Write("x", 1);
    EXPECT_EQ(f.GetFileName(), L"Bericht.v2.txt");
    // Only the last extension is removed, so the dot inside "Bericht.v2" survives.
    EXPECT_EQ(f.GetFileTitle(), L"Bericht.v2");
    // The path was given with backslashes but comes back with forward slashes, so it can be
    // compared with other native paths.
    EXPECT_EQ(f.GetFilePath(), Wide("sub/inner/Bericht.v2.txt"));
  }
  EXPECT_EQ(ReadBytes(Path("sub/inner/Bericht.v2.txt")), "x");

  // A relative path becomes absolute.
  const std::filesystem::path previous = std::filesystem::current_path();
  // The current directory belongs to the whole process, so it is restored below before another
  // test can depend on it.
  std::filesystem::current_path(dir_);
  {
    CFile f(L"sub\\inner\\Bericht.v2.txt", CFile::modeRead);
    EXPECT_EQ(f.GetFilePath(), Wide("sub/inner/Bericht.v2.txt"));
  }
  std::filesystem::current_path(previous);
}

// POSIX rename silently replaces an existing target, so refusing that, as Windows does, takes a
// check of its own. The table also fixes which name the exception carries: for a rename it is the
// source.
TEST_F(CFileTest, RenameAndRemove) {
  WriteBytes(Path("a.txt"), "a");
  WriteBytes(Path("b.txt"), "b");
  std::filesystem::create_directory(Path("folder"));

  CFile::Rename(Wide("a.txt", L'\\'), Wide("c.txt", L'\\'));
  EXPECT_EQ(ReadBytes(Path("c.txt")), "a");
  EXPECT_FALSE(std::filesystem::exists(Path("a.txt")));

  struct Case {
    const char* what;
    std::function<void()> call;
    int cause;
    std::string file;
  };
  const Case cases[] = {
      {"rename onto an existing file", [&] { CFile::Rename(Wide("c.txt"), Wide("b.txt")); },
       CFileException::accessDenied, "c.txt"},
      {"rename a missing file", [&] { CFile::Rename(Wide("missing"), Wide("x")); }, CFileException::fileNotFound,
       "missing"},
      {"remove a missing file", [&] { CFile::Remove(Wide("missing")); }, CFileException::fileNotFound, "missing"},
      {"remove a folder", [&] { CFile::Remove(Wide("folder")); }, CFileException::accessDenied, "folder"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto caught = CatchFileException(c.call);
    EXPECT_TRUE(caught.thrown);
    EXPECT_EQ(caught.cause, c.cause);
    EXPECT_EQ(caught.file, Wide(c.file));
  }
  // Both files must be unchanged after the refused calls; b.txt would hold "a" if the rename had
  // gone through.
  EXPECT_EQ(ReadBytes(Path("b.txt")), "b");
  EXPECT_EQ(ReadBytes(Path("c.txt")), "a");

  std::filesystem::permissions(Path("b.txt"), std::filesystem::perms(0444));
  // On POSIX, removing a file depends on the permissions of its folder and not on its own mode.
  // The refusal therefore has to come from looking at the write bit.
  EXPECT_EQ(CatchFileException([&] { CFile::Remove(Wide("b.txt")); }).cause, CFileException::accessDenied);
  EXPECT_TRUE(std::filesystem::exists(Path("b.txt")));
  CFile::Remove(Wide("c.txt", L'\\'));
  EXPECT_FALSE(std::filesystem::exists(Path("c.txt")));
}

// One status object is reused for all queries, so each successful call has to set the attributes
// anew instead of adding to the earlier ones.
TEST_F(CFileTest, GetStatus) {
  WriteBytes(Path("data.bin"), std::string(1234, 'x'));
  WriteBytes(Path("locked.txt"), "");
  std::filesystem::permissions(Path("locked.txt"), std::filesystem::perms(0444));
  std::filesystem::create_directory(Path("folder"));

  CFileStatus status;
  ASSERT_TRUE(CFile::GetStatus(Wide("data.bin", L'\\'), status));
  EXPECT_EQ(status.m_size, 1234u);
  EXPECT_EQ(status.m_attribute & FILE_ATTRIBUTE_DIRECTORY, 0);
  EXPECT_EQ(status.m_attribute & FILE_ATTRIBUTE_READONLY, 0);
  // The query used backslashes, yet the stored full name has the native form.
  EXPECT_STREQ(status.m_szFullName, Wide("data.bin").GetString());
  struct stat st {};
  ASSERT_EQ(::stat(Path("data.bin").c_str(), &st), 0);
  // Only whole seconds are compared; the nanosecond part of the file time is left out.
  EXPECT_EQ(status.m_mtime.GetTime(), st.st_mtim.tv_sec);

  ASSERT_TRUE(CFile::GetStatus(Wide("locked.txt"), status));
  EXPECT_NE(status.m_attribute & FILE_ATTRIBUTE_READONLY, 0);
  ASSERT_TRUE(CFile::GetStatus(Wide("folder"), status));
  EXPECT_NE(status.m_attribute & FILE_ATTRIBUTE_DIRECTORY, 0);
  // A missing file is an ordinary answer here, returned as FALSE, whereas Rename and Remove throw
  // for it.
  EXPECT_FALSE(CFile::GetStatus(Wide("missing"), status));
}

}  // namespace
