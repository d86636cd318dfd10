// The workbook reader: the cells of a tiny invented workbook, and the files it refuses with
// their reasons (damaged bytes never reach the caller's process).
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "trav/workbook.h"

namespace {

namespace fs = std::filesystem;
using kalm::trav::ReadWorkbookSheet;
using kalm::trav::WorkbookCell;
using kalm::trav::WorkbookLimits;
using kalm::trav::WorkbookStatus;

// The climate-factor workbooks of the consumption tests (tools/make-climate-fixtures.py).
std::string Fixture(const std::string& name) {
  // Without KALM_TEST_SRC the path starts at the working directory, so the test then has to run
  // from its source folder.
  const char* src = std::getenv("KALM_TEST_SRC");
  return std::string(src ? src : ".") + "/../../module/consumption/fixtures/" + name;
}

// A file that cannot be opened gives an empty string instead of an error, so a caller that needs
// real content has to check the size.
std::string Bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class WorkbookTest : public testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes running at the same time out of each other's folder.
    dir_ = fs::temp_directory_path() / ("kalm_workbook_" + std::to_string(::getpid()));
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  CString Write(const std::string& name, const std::string& bytes) {
    const fs::path p = dir_ / name;
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the reader gets the path. An existing file of that name is overwritten.
    std::ofstream(p, std::ios::binary) << bytes;
    return CString::FromUtf8(p.string());
  }
  fs::path dir_;
};

TEST_F(WorkbookTest, ZellenAlsTextZahlUndDatum) {
  const auto r = ReadWorkbookSheet(CString::FromUtf8(Fixture("klima_gut.xls")), L"Klimafaktoren");
  // Stops the test here with the reader's reason, since the cells mean nothing unless the sheet
  // was read.
  ASSERT_EQ(r.status, WorkbookStatus::Ok) << r.reason.ToUtf8();
  // Column comes first, then row, both from zero: {3, 1} is the fourth column of the second row.
  // zahl is nonzero just for Number cells; the text "1,10" keeps its comma and has the number 0,
  // and a date has 0 as well.
  struct Fall {
    int spalte, zeile;
    WorkbookCell::Kind art;
    const wchar_t* text;
    double zahl;
  } const faelle[] = {
      {0, 0, WorkbookCell::Kind::Text, L"Zeitraum", 0},
      {0, 1, WorkbookCell::Kind::Empty, L"", 0},
      {0, 2, WorkbookCell::Kind::Text, L"Postleitzahl", 0},
      {2, 0, WorkbookCell::Kind::Text, L"01.01.2021", 0},
      {3, 0, WorkbookCell::Kind::Date, L"2022-01-01", 0},  // a date cell comes as ISO text
      {3, 1, WorkbookCell::Kind::Date, L"2022-12-31", 0},
      {0, 3, WorkbookCell::Kind::Number, L"1067", 1067},
      {2, 3, WorkbookCell::Kind::Text, L"1,10", 0},
      {3, 3, WorkbookCell::Kind::Number, L"1.05", 1.05},
      {5, 3, WorkbookCell::Kind::Empty, L"", 0},          // right of the sheet
      {0, 900, WorkbookCell::Kind::Empty, L"", 0},        // below it
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(testing::Message() << f.spalte << "," << f.zeile);
    // Coordinates outside the sheet are allowed and answer an Empty cell, as the last two rows of
    // the table check.
    const WorkbookCell& c = r.sheet.GetCell(f.spalte, f.zeile);
    EXPECT_EQ(c.kind, f.art);
    EXPECT_EQ(c.text, CString(f.text));
    EXPECT_EQ(c.number, f.zahl);
  }
}

// NoSheet is kept apart from Refused: the workbook itself could be read, it just has no sheet of
// that name.
TEST_F(WorkbookTest, OhneBlattDesNamens) {
  const auto r = ReadWorkbookSheet(CString::FromUtf8(Fixture("klima_ohne_blatt.xls")), L"Klimafaktoren");
  EXPECT_EQ(r.status, WorkbookStatus::NoSheet);
  // The name is exact: another case is another sheet.
  EXPECT_EQ(ReadWorkbookSheet(CString::FromUtf8(Fixture("klima_gut.xls")), L"klimafaktoren").status,
            WorkbookStatus::NoSheet);
}

TEST_F(WorkbookTest, AbgelehnteDateienMitGrund) {
  const std::string gut = Bytes(Fixture("klima_gut.xls"));
  // If the fixture were missing, gut would be empty and halb.xls would be refused for being empty,
  // not for being cut off.
  ASSERT_GT(gut.size(), 4000u);
  struct Fall {
    const char* name;
    std::string bytes;
    const wchar_t* grund;
  } const faelle[] = {
      {"text.xls", "Zeitraum;Postleitzahl\n01.01.2021;1,10\n", L"no Excel 97-2003 workbook"},
      {"leer.xls", "", L"no Excel 97-2003 workbook"},
      {"halb.xls", gut.substr(0, gut.size() / 2), L""},  // cut off: refused, whatever FreeXL says
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    const auto r = ReadWorkbookSheet(Write(f.name, f.bytes), L"Klimafaktoren");
    EXPECT_EQ(r.status, WorkbookStatus::Refused);
    EXPECT_NE(r.reason.Find(f.grund), -1) << r.reason.ToUtf8();
    // halb.xls names no expected words, so for it this is the check that a reason is given at all.
    EXPECT_FALSE(r.reason.IsEmpty());
  }
  auto r = ReadWorkbookSheet(CString::FromUtf8((dir_ / "fehlt.xls").string()), L"Klimafaktoren");
  EXPECT_EQ(r.reason, CString(L"the file does not exist or cannot be reached"));
  r = ReadWorkbookSheet(CString::FromUtf8(dir_.string()), L"Klimafaktoren");
  EXPECT_EQ(r.reason, CString(L"it is no regular file"));
  WorkbookLimits klein;
  // The workbook has more than 4000 bytes, as asserted above, so 1024 is exceeded. The message
  // gives the limit in whole megabytes, which is why it reads 0 MB.
  klein.maxFileBytes = 1024;
  r = ReadWorkbookSheet(CString::FromUtf8(Fixture("klima_gut.xls")), L"Klimafaktoren", klein);
  EXPECT_EQ(r.status, WorkbookStatus::Refused);
  EXPECT_EQ(r.reason, CString(L"it is larger than 0 MB"));
  WorkbookLimits wenig;
  // The sheet has at least the eight filled cells that the first test reads, so five are too few.
  wenig.maxCells = 5;
  r = ReadWorkbookSheet(CString::FromUtf8(Fixture("klima_gut.xls")), L"Klimafaktoren", wenig);
  EXPECT_EQ(r.reason, CString(L"its sheet is too large"));
}

// Damaged copies of a good workbook: every one is read or refused, none takes the caller
// down, and a refusal always says why.
TEST_F(WorkbookTest, BeschaedigteBytesBleibenImKindprozess) {
  const std::string gut = Bytes(Fixture("klima_gut.xls"));
  // A fixed start value makes a failing round repeatable. The state runs on from round to round,
  // so each copy is damaged differently.
  unsigned zustand = 12345;
  for (int runde = 0; runde < 24; ++runde) {
    std::string kaputt = gut;
    for (int k = 0; k < 16; ++k) {
      // The unsigned arithmetic wraps modulo 2^32, which is what this generator relies on.
      zustand = zustand * 1103515245u + 12345u;
      // The position drops the lowest eight bits and the new byte comes from the top eight,
      // because the low bits of such a generator repeat after short periods. Positions may
      // coincide, so at most 16 bytes change.
      kaputt[(zustand >> 8) % kaputt.size()] = static_cast<char>(zustand >> 24);
    }
    const auto r = ReadWorkbookSheet(Write("kaputt.xls", kaputt), L"Klimafaktoren");
    SCOPED_TRACE(runde);
    // No status is demanded, since the damage may hit bytes that do not matter or the sheet's
    // name. Just a refusal has something further to prove.
    if (r.status == WorkbookStatus::Refused) {
      EXPECT_FALSE(r.reason.IsEmpty());
    }
  }
}

}  // namespace
