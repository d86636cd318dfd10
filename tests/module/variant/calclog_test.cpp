// The calculation log: the bytes of entries by depth, writing only while open, emptying
// on each open, and a text longer than the buffer cut.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "frame/calclog.h"
#include "host/recorder.h"

namespace {

namespace fs = std::filesystem;

class CalcLogTest : public testing::Test {
 protected:
  void SetUp() override {
    // In the test's temporary folder, never in whatever folder the binary was run from.
    pfad_ = fs::path(testing::TempDir()) / "KalmLog.txt";
    fs::remove(pfad_);
    CloseCalcLog();
    while (GetLogTiefe() > 0) DecLogTiefe();
    while (GetLogTiefe() < 0) IncLogTiefe();
  }
  void TearDown() override {
    CloseCalcLog();
    fs::remove(pfad_);
  }

  CString Pfad() const { return CString(pfad_.string().c_str()); }
  std::string Bytes() const {
    std::ifstream in(pfad_, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  // The UTF-16LE bytes of an ASCII text.
  static std::string Le(const std::string& ascii) {
    std::string b;
    for (char c : ascii) {
      b.push_back(c);
      b.push_back('\0');
    }
    return b;
  }

  fs::path pfad_;
};

TEST_F(CalcLogTest, EintraegeNachTiefe) {
  struct Fall {
    const char* name;
    int tiefe;
    std::string erwartet;
  } const faelle[] = {
      {"depth 0", 0, "\r\na\r\nb"},
      {"depth 1", 1, "\r\n\ta\r\n\tb"},
      {"depth 2", 2, "\r\n\t\ta\r\n\t\tb"},
      {"negative depth indents nothing", -1, "\r\na\r\nb"},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    SetUp();
    OpenCalcLog(Pfad());
    ASSERT_TRUE(IsCalcLogOffen());
    for (int i = 0; i < f.tiefe; ++i) IncLogTiefe();
    for (int i = 0; i > f.tiefe; --i) DecLogTiefe();
    WriteCalcLog(L"a\nb");
    CloseCalcLog();
    EXPECT_EQ(Bytes(), Le(f.erwartet));  // no byte-order mark
  }
}

TEST_F(CalcLogTest, FormatUndUmlaute) {
  OpenCalcLog(Pfad());
  WriteCalcLog(L"θ(U,m) = %.5g", 13.0);
  WriteCalcLog(L"%s\n", CString(L"Ende"));
  CloseCalcLog();
  const std::string b = Bytes();
  ASSERT_GE(b.size(), 6u);
  EXPECT_EQ(b.substr(0, 6), std::string("\r\0\n\0\xb8\x03", 6));  // θ is U+03B8
  EXPECT_EQ(b.substr(b.size() - 16), Le("\r\nEnde\r\n"));
}

TEST_F(CalcLogTest, GeschlossenSchreibtNichts) {
  WriteCalcLog(L"verloren");
  EXPECT_FALSE(fs::exists(pfad_));
  EXPECT_EQ(GetLogTiefe(), 0);
}

TEST_F(CalcLogTest, ZweitesOeffnenSchreibtWeiterInDieErsteDatei) {
  OpenCalcLog(Pfad());
  WriteCalcLog(L"1");
  OpenCalcLog(CString((fs::path(testing::TempDir()) / "anderes.txt").string().c_str()));
  WriteCalcLog(L"2");
  CloseCalcLog();
  EXPECT_EQ(Bytes(), Le("\r\n1\r\n2"));
  EXPECT_FALSE(fs::exists(fs::path(testing::TempDir()) / "anderes.txt"));

  // The next open empties the file again.
  OpenCalcLog(Pfad());
  WriteCalcLog(L"3");
  CloseCalcLog();
  EXPECT_EQ(Bytes(), Le("\r\n3"));
}

TEST_F(CalcLogTest, LangerTextWirdGekuerzt) {
  const CString lang(std::wstring(5000, L'x').c_str());
  OpenCalcLog(Pfad());
  WriteCalcLog(L"%s", lang);
  CloseCalcLog();
  EXPECT_EQ(Bytes(), Le("\r\n" + std::string(kCalcLogMaxZeichen, 'x')));
}

}  // namespace

namespace {

// A missing folder is made; a log that cannot be opened says so once in the output pane,
// naming the file and why, and the calculation writes nothing.
TEST(CalcLogOrdner, FehlenderOrdnerWirdAngelegtUndEinFehlerEinmalGemeldet) {
  const fs::path basis = fs::path(testing::TempDir()) / "logordner";
  fs::remove_all(basis);
  const fs::path neu = basis / "Kalm" / "User-Standards" / "KalmLog.txt";
  CloseCalcLog();
  kalm::host::ClearRecords();
  EXPECT_TRUE(OpenCalcLog(CString(neu.string().c_str())));
  WriteCalcLog(L"a");
  CloseCalcLog();
  EXPECT_EQ(fs::file_size(neu), 6u);  // "\r\na" in UTF-16LE
  EXPECT_TRUE(kalm::host::GetRecords().outputLines.empty());

  // A file stands where the folder should be.
  { std::ofstream(basis / "Datei") << "x"; }
  const CString gesperrt((basis / "Datei" / "KalmLog.txt").string().c_str());
  EXPECT_FALSE(OpenCalcLog(gesperrt));
  EXPECT_FALSE(OpenCalcLog(gesperrt));
  EXPECT_FALSE(IsCalcLogOffen());
  WriteCalcLog(L"b");
  const auto& zeilen = kalm::host::GetRecords().outputLines;
  ASSERT_EQ(zeilen.size(), 1u);
  EXPECT_EQ(zeilen[0].kind, kalm::host::OutputKind::Warning);
  EXPECT_EQ(zeilen[0].text.Find(L"Das Berechnungsprotokoll \"" + gesperrt + L"\" kann nicht geöffnet werden: "), 0)
      << zeilen[0].text.ToUtf8();
  EXPECT_GT(zeilen[0].text.GetLength(), gesperrt.GetLength() + 50);  // and why

  // Once a log opens, a later failure is told again.
  EXPECT_TRUE(OpenCalcLog(CString(neu.string().c_str())));
  CloseCalcLog();
  EXPECT_FALSE(OpenCalcLog(gesperrt));
  EXPECT_EQ(kalm::host::GetRecords().outputLines.size(), 2u);
  kalm::host::ClearRecords();
  fs::remove_all(basis);
}

}  // namespace
