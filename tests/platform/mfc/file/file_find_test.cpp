// CFileFind and FindFirstFileW on a small tree: wildcards, case, dots, attributes, protocol.
#include <vector>

#include "file_fixture.h"
#include "win/error.h"
#include "win/find.h"

namespace {

using kalm_test::FileTest;

// Builds the same tree for each test: seven files and the folder sub, which holds one more file.
// Adding an entry changes the expected lists and the count of ten in EntryDetails.
class CFileFindTest : public FileTest {
 protected:
  void SetUp() override {
    // Has to run first: it empties and creates dir_, which the paths below are built on.
    FileTest::SetUp();
    WriteBytes(Path("a.txt"), "12345");
    WriteBytes(Path("B.TXT"), "");
    WriteBytes(Path("c.dat"), "");
    WriteBytes(Path("README"), "");
    WriteBytes(Path(".hidden"), "");
    WriteBytes(Path("readonly.txt"), "");
    WriteBytes(Path("Übersicht.txt"), "");
    // Takes away the write permission only after the file has been written, since opening it for
    // writing could fail afterwards.
    std::filesystem::permissions(Path("readonly.txt"), std::filesystem::perms(0444));
    std::filesystem::create_directories(Path("sub"));
    WriteBytes(Path("sub/inner.txt"), "");
  }

  // The usual MFC loop: the entry FindNextFile moved to counts even when it answered FALSE.
  std::vector<std::wstring> Find(const CString& pattern) {
    std::vector<std::wstring> names;
    CFileFind finder;
    BOOL more = finder.FindFile(pattern);
    // For "?.txt" FindFile answers TRUE, the first FindNextFile moves to a.txt and answers TRUE,
    // and the second moves to B.TXT and answers FALSE. The name is therefore added before the
    // condition is tested again; testing first would lose the last match.
    while (more) {
      more = finder.FindNextFile();
      names.emplace_back(finder.GetFileName().GetString());
    }
    return names;
  }
};

TEST_F(CFileFindTest, Wildcards) {
  struct Case {
    const char* pattern;
    std::vector<std::wstring> names;
  };
  // The order is part of the expectation: names are sorted without regard to case, so a.txt comes
  // before B.TXT and README before readonly.txt. Sorting by plain character values would put the
  // capitals first.
  const std::vector<std::wstring> all = {L".",         L"..",     L".hidden",      L"a.txt",
                                         L"B.TXT",     L"c.dat",  L"README",       L"readonly.txt",
                                         L"sub",       L"Übersicht.txt"};
  const Case cases[] = {
      {"*.*", all},  // "*.*" also finds names without a dot, as on Windows
      {"*", all},
      {"*.txt", {L"a.txt", L"B.TXT", L"readonly.txt", L"Übersicht.txt"}},
      {"*.TxT", {L"a.txt", L"B.TXT", L"readonly.txt", L"Übersicht.txt"}},
      {"?.txt", {L"a.txt", L"B.TXT"}},
      {"readme", {L"README"}},   // no wildcard: the name itself, case-insensitive
      {"README.*", {L"README"}},  // a trailing ".*" matches a name without extension
      {"r*e*", {L"README", L"readonly.txt"}},
      {"üBERSICHT.*", {L"Übersicht.txt"}},  // umlauts fold too
      {"?", {L"."}},
      {"*.", {L".", L"..", L"README", L"sub"}},  // a trailing dot: names without extension
      {"s?b", {L"sub"}},
      {"sub/*.txt", {L"inner.txt"}},
      {"sub\\*", {L".", L"..", L"inner.txt"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pattern);
    EXPECT_EQ(Find(Wide(c.pattern)), c.names);
  }
}

TEST_F(CFileFindTest, NothingFound) {
  struct Case {
    const char* pattern;
    DWORD error;
  };
  const Case cases[] = {
      {"*.xyz", ERROR_FILE_NOT_FOUND},
      {"missing.txt", ERROR_FILE_NOT_FOUND},
      {"missing/*", ERROR_PATH_NOT_FOUND},
      {"a.txt/*", ERROR_PATH_NOT_FOUND},
      {"sub/", ERROR_FILE_NOT_FOUND},  // a trailing separator names no entry
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pattern);
    CFileFind finder;
    // Clears the value left by earlier calls, so the error checked below must come from this
    // FindFile.
    SetLastError(0);
    EXPECT_FALSE(finder.FindFile(Wide(c.pattern)));
    EXPECT_EQ(GetLastError(), c.error);
    // After a failed search the finder must act as one without an entry, not show something from
    // an earlier state.
    EXPECT_FALSE(finder.FindNextFile());
    EXPECT_TRUE(finder.GetFileName().IsEmpty());
  }
}

TEST_F(CFileFindTest, EntryDetails) {
  CFileFind finder;
  // The whole path is given with backslashes, while the results below are expected with forward
  // slashes.
  BOOL more = finder.FindFile(Wide("*", L'\\').GetString());
  ASSERT_TRUE(more);
  EXPECT_TRUE(finder.GetFileName().IsEmpty());  // nothing current before FindNextFile
  int seen = 0;
  while (more) {
    more = finder.FindNextFile();
    ++seen;
    const CString name = finder.GetFileName();
    SCOPED_TRACE(name.ToUtf8());
    // Appending an empty name to a folder path adds a separator, so the root ends in "/" and the
    // next check can build the full path by adding the name.
    EXPECT_EQ(finder.GetRoot(), Wide("") );
    EXPECT_EQ(finder.GetFilePath(), Wide("") + name);
    EXPECT_EQ(bool(finder.IsDots()), name == L"." || name == L"..");
    EXPECT_EQ(bool(finder.IsDirectory()), name == L"." || name == L".." || name == L"sub");
    EXPECT_EQ(bool(finder.IsHidden()), name == L".hidden");
    EXPECT_EQ(bool(finder.IsReadOnly()), name == L"readonly.txt");
    if (name == L"a.txt") {
      EXPECT_EQ(finder.GetLength(), 5u);
      EXPECT_EQ(finder.GetFileTitle(), L"a");
    }
  }
  // Seven files, sub, "." and "..".
  EXPECT_EQ(seen, 10);
  // After the last entry the finder stays on it.
  EXPECT_FALSE(finder.FindNextFile());
  EXPECT_EQ(finder.GetFileName(), L"Übersicht.txt");
  finder.Close();
  EXPECT_TRUE(finder.GetFileName().IsEmpty());
}

TEST_F(CFileFindTest, SingleMatchAndRelativeRoot) {
  const std::filesystem::path previous = std::filesystem::current_path();
  std::filesystem::current_path(dir_);
  CFileFind finder;
  ASSERT_TRUE(finder.FindFile(L"sub\\inner.txt"));
  EXPECT_FALSE(finder.FindNextFile());  // the only entry: FALSE, yet current
  EXPECT_EQ(finder.GetFileName(), L"inner.txt");
  // The search pattern was relative and used a backslash, yet the path must come back absolute and
  // with forward slashes.
  EXPECT_EQ(finder.GetFilePath(), Wide("sub/inner.txt"));
  // The same finder is used again without Close, so FindFile must drop the previous search by
  // itself.
  ASSERT_TRUE(finder.FindFile());  // "*.*" in the current folder
  EXPECT_EQ(finder.GetRoot(), Wide(""));
  // The fixture builds its folders below the current one, so without this line later tests would
  // put theirs inside this test's folder.
  std::filesystem::current_path(previous);
}

TEST_F(CFileFindTest, Win32Protocol) {
  WIN32_FIND_DATAW data{};
  // Unlike CFileFind::FindFile, this call already delivers the first entry in data, so a single
  // match leaves nothing for FindNextFileW.
  const HANDLE h = FindFirstFileW(Wide("*.dat").GetString(), &data);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  EXPECT_STREQ(data.cFileName, L"c.dat");
  EXPECT_EQ(data.dwFileAttributes, FILE_ATTRIBUTE_ARCHIVE);
  SetLastError(0);
  EXPECT_FALSE(FindNextFileW(h, &data));
  // The end of the list is reported as FALSE with this error, which lets a caller tell it from a
  // real failure.
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NO_MORE_FILES));
  EXPECT_TRUE(FindClose(h));
  // A closed or made-up handle is refused, not followed.
  EXPECT_FALSE(FindNextFileW(h, &data));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
  EXPECT_FALSE(FindClose(h));
  int local = 0;
  EXPECT_FALSE(FindNextFileW(&local, &data));
  // A failed start is INVALID_HANDLE_VALUE and not null, so callers must compare with that value.
  EXPECT_EQ(FindFirstFileW(nullptr, &data), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
}

}  // namespace
