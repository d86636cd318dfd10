// Last error per thread, the errno mapping and the texts behind FormatMessageW.
#include "win/error.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdarg>
#include <thread>

namespace {

TEST(LastError, IsPerThread) {
  SetLastError(ERROR_ACCESS_DENIED);
  // A value neither thread sets, so the check fails if the other thread did not store what it
  // read.
  DWORD seenByOther = 99;
  std::thread other([&] {
    seenByOther = GetLastError();
    SetLastError(ERROR_DISK_FULL);
  });
  // The join comes before the read of seenByOther, so the two threads do not race for it.
  other.join();
  EXPECT_EQ(seenByOther, static_cast<DWORD>(ERROR_SUCCESS));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
}

// Several errnos may share one code, as EACCES, EPERM and EISDIR do, so the mapping cannot be
// turned back into an errno.
TEST(ErrorFromErrno, MapsTheErrnosFileCodeMeets) {
  struct Case {
    int err;
    DWORD code;
  };
  const Case cases[] = {
      {0, ERROR_SUCCESS},
      {ENOENT, ERROR_FILE_NOT_FOUND},
      {ENOTDIR, ERROR_PATH_NOT_FOUND},
      {EMFILE, ERROR_TOO_MANY_OPEN_FILES},
      {ENFILE, ERROR_TOO_MANY_OPEN_FILES},
      {EACCES, ERROR_ACCESS_DENIED},
      {EPERM, ERROR_ACCESS_DENIED},
      {EISDIR, ERROR_ACCESS_DENIED},  // Windows' answer for a folder opened as a file
      {EBADF, ERROR_INVALID_HANDLE},
      {ENOMEM, ERROR_NOT_ENOUGH_MEMORY},
      {EXDEV, ERROR_NOT_SAME_DEVICE},
      {EROFS, ERROR_WRITE_PROTECT},
      {EBUSY, ERROR_SHARING_VIOLATION},
      {EEXIST, ERROR_FILE_EXISTS},
      {EINVAL, ERROR_INVALID_PARAMETER},
      {ENOSPC, ERROR_DISK_FULL},
      {EDQUOT, ERROR_DISK_FULL},
      {ENAMETOOLONG, ERROR_FILENAME_EXCED_RANGE},
      {ENOTEMPTY, ERROR_DIR_NOT_EMPTY},
      {EPIPE, ERROR_GEN_FAILURE},  // no closer code: a generic failure, never success
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.err);
    EXPECT_EQ(kalm::win::ErrorFromErrno(c.err), c.code);
  }
}

// These texts carry no line ending, unlike those of FormatMessageW. An unknown code still gives a
// text, with the number in decimal.
TEST(ErrorText, GivesWindowsTextOrNamesTheUnknownCode) {
  EXPECT_EQ(kalm::win::ErrorText(ERROR_FILE_NOT_FOUND),
            L"The system cannot find the file specified.");
  EXPECT_EQ(kalm::win::ErrorText(ERROR_DISK_FULL), L"There is not enough space on the disk.");
  EXPECT_EQ(kalm::win::ErrorText(4711), L"Unknown error 4711");
}

// Leaves the flags, code and buffer to the caller; source and inserts are null throughout.
DWORD Format(DWORD flags, DWORD code, wchar_t* buf, DWORD size) {
  return FormatMessageW(flags, nullptr, code, MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT), buf, size,
                        nullptr);
}

TEST(FormatMessageW, FromSystemEndsWithCrLfAndKeepsToTheBuffer) {
  constexpr DWORD kFlags = FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS;
  wchar_t buf[128];
  // The text has 17 characters and CR LF adds two, so 19 are returned; the terminator is not
  // counted.
  const DWORD n = Format(kFlags, ERROR_ACCESS_DENIED, buf, 128);
  EXPECT_EQ(std::wstring(buf), L"Access is denied.\r\n");
  EXPECT_EQ(n, 19u);

  // 19 characters need 20 with the terminator.
  wchar_t small[19];
  // Cleared so that the code checked below must come from this call.
  SetLastError(0);
  EXPECT_EQ(Format(kFlags, ERROR_ACCESS_DENIED, small, 19), 0u);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
  wchar_t exact[20];
  EXPECT_EQ(Format(kFlags, ERROR_ACCESS_DENIED, exact, 20), 19u);
}

// Both refusals return 0, so only the last error tells an unknown code from a bad request.
TEST(FormatMessageW, RefusesUnknownCodesAndUnsupportedFlags) {
  wchar_t buf[64];
  EXPECT_EQ(Format(FORMAT_MESSAGE_FROM_SYSTEM, 4711, buf, 64), 0u);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_MR_MID_NOT_FOUND));
  // The three cases are a string source, no source at all, and a supported source joined with a
  // flag that is not supported. The code itself is a known one, so the flags must be the cause.
  for (DWORD flags : {DWORD{FORMAT_MESSAGE_FROM_STRING}, DWORD{FORMAT_MESSAGE_IGNORE_INSERTS},
                      DWORD{FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_ALLOCATE_BUFFER}}) {
    SCOPED_TRACE(flags);
    EXPECT_EQ(Format(flags, ERROR_ACCESS_DENIED, buf, 64), 0u);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
  }
}

}  // namespace
