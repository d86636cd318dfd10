// CStdioFile: line ends, a last line without newline, UTF-8 with the Windows-1252 fallback,
// the fgets-style buffer form, and binary mode.
#include <vector>

#include "file_fixture.h"

namespace {

using kalm_test::FileTest;

class CStdioFileTest : public FileTest {
 protected:
  std::vector<std::wstring> Lines(const std::string& bytes, UINT typeFlag) {
    WriteBytes(Path("in.txt"), bytes);
    CStdioFile f(Wide("in.txt"), CFile::modeRead | typeFlag);
    std::vector<std::wstring> lines;
    CString line;
    while (f.ReadString(line)) lines.emplace_back(line.GetString());
    EXPECT_TRUE(line.IsEmpty());
    EXPECT_FALSE(f.ReadString(line));  // stays at the end
    return lines;
  }
};

TEST_F(CStdioFileTest, TextModeLines) {
  struct Case {
    const char* what;
    std::string bytes;
    std::vector<std::wstring> lines;
  };
  const Case cases[] = {
      {"LF", "eins\nzwei\n", {L"eins", L"zwei"}},
      {"CRLF", "eins\r\nzwei\r\n", {L"eins", L"zwei"}},
      {"mixed", "eins\r\nzwei\ndrei\r\n", {L"eins", L"zwei", L"drei"}},
      {"last line without newline", "eins\nzwei", {L"eins", L"zwei"}},
      {"empty file", "", {}},
      {"one empty line", "\n", {L""}},
      {"empty lines inside", "a\n\r\n\nb", {L"a", L"", L"", L"b"}},
      {"a lone CR stays", "a\rb\nc\r", {L"a\rb", L"c\r"}},
      {"UTF-8", "Wärme\nÜberschuß €\n", {L"Wärme", L"Überschuß €"}},
      {"outside the BMP", "\xF0\x9F\x98\x80\n", {L"\U0001F600"}},
      // Old 8-bit files: bytes that are not UTF-8 are read as Windows-1252.
      {"Windows-1252 umlauts", "W\xE4rme\r\n\x80 5\r\n", {L"W\u00E4rme", L"\u20AC 5"}},
      {"broken sequence beside valid UTF-8", "\xC3\n\xC3\xA4\xE2\x82\n", {L"\u00C3", L"\u00E4\u00E2\u201A"}},
      {"a line longer than the read chunk", std::string(3000, 'x') + "\ny", {std::wstring(3000, L'x'), L"y"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Lines(c.bytes, CFile::typeText), c.lines);
  }
  // Text is the default mode.
  EXPECT_EQ(Lines("a\r\n", 0), std::vector<std::wstring>{L"a"});
}

TEST_F(CStdioFileTest, BinaryModeKeepsCarriageReturns) {
  EXPECT_EQ(Lines("a\r\nb\r\n", CFile::typeBinary), (std::vector<std::wstring>{L"a\r", L"b\r"}));
}

TEST_F(CStdioFileTest, BufferFormKeepsTheLineEndAndSplitsLongLines) {
  WriteBytes(Path("in.txt"), "abcdef\r\nä\xC3\xB6\xFC\nxyz");
  CStdioFile f(Wide("in.txt"), CFile::modeRead | CFile::typeText);
  wchar_t buffer[4];
  std::vector<std::wstring> parts;
  while (f.ReadString(buffer, 4) != nullptr) parts.emplace_back(buffer);
  // At most 3 characters a call; "\r\n" becomes "\n" and comes alone when it no longer fits.
  const std::vector<std::wstring> expected = {L"abc", L"def", L"\n", L"\u00E4\u00F6\u00FC", L"\n", L"xyz"};
  EXPECT_EQ(parts, expected);

  f.SeekToBegin();
  wchar_t wide[64];
  ASSERT_NE(f.ReadString(wide, 64), nullptr);
  EXPECT_STREQ(wide, L"abcdef\n");
  EXPECT_EQ(f.ReadString(wide, 1), nullptr);  // no room for a character
}

TEST_F(CStdioFileTest, ReadStringAndReadShareThePosition) {
  WriteBytes(Path("in.txt"), "header\nRAW");
  CStdioFile f(Wide("in.txt"), CFile::modeRead);
  CString line;
  ASSERT_TRUE(f.ReadString(line));
  EXPECT_EQ(f.GetPosition(), 7u);
  char raw[8] = {};
  EXPECT_EQ(f.Read(raw, sizeof raw), 3u);
  EXPECT_STREQ(raw, "RAW");
}

TEST_F(CStdioFileTest, WriteStringWritesUtf8AsGiven) {
  {
    CStdioFile f(Wide("out.txt"), CFile::modeCreate | CFile::modeWrite | CFile::typeText);
    f.WriteString(L"Wärme\n");
    f.WriteString(L"€\r\n");
  }
  EXPECT_EQ(ReadBytes(Path("out.txt")), "W\xC3\xA4rme\n\xE2\x82\xAC\r\n");

  // Binary mode: raw UTF-16LE through Write, as the calculation log does.
  {
    CStdioFile f(Wide("log.txt"), CFile::modeCreate | CFile::modeWrite | CFile::typeBinary);
    const unsigned char bom[] = {0xFF, 0xFE, 'Q', 0x00, '\n', 0x00};
    f.Write(bom, sizeof bom);
  }
  EXPECT_EQ(ReadBytes(Path("log.txt")), std::string("\xFF\xFEQ\x00\n\x00", 6));

  CStdioFile reader(Wide("out.txt"), CFile::modeRead);
  const auto caught = kalm_test::CatchFileException([&] { reader.WriteString(L"x"); });
  EXPECT_EQ(caught.cause, CFileException::accessDenied);
}

}  // namespace
