// The workbook import on the committed fixtures (tools/make-climate-fixtures.py): what a
// good workbook becomes, and the workbooks refused with a box naming the cell, the file
// beside them left byte for byte as it was.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "TravV1.h"
#include "consumption/klima_import.h"
#include "verbrauch_test_hilfe.h"

namespace {

namespace fs = std::filesystem;

// Binary mode keeps line-end translation from hiding a changed byte. A file that cannot be opened
// yields an empty string, so comparing it with the old content fails rather than passes.
std::string Bytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Workbook and climate file lie side by side in one folder. ImportKlimafaktoren is handed just the
// .kldx path and picks up Klimafaktoren.xls beside it, which is why the tests place their input by
// file name alone.
class ImportTest : public kalm::test::VerbrauchTest {
 protected:
  // The wait message steps are cleared last, so the list checked in GuteMappe holds the steps of
  // its own import.
  void SetUp() override {
    VerbrauchTest::SetUp();
    dir_ = Ordner();
    kldx_ = CString::FromUtf8((dir_ / "Klimafaktoren.kldx").string());
    kalm::trav::ClearWaitMessageSteps();
  }
  // Puts a fixture under the name the import looks for. Overwriting is needed because one test
  // copies many fixtures in turn into the same folder, and copy_file would otherwise throw at the
  // second one. Without KALM_TEST_SRC the fixtures are sought below the current directory.
  void Mappe(const char* fixture) {
    const char* src = std::getenv("KALM_TEST_SRC");
    fs::copy_file(fs::path(src ? src : ".") / "fixtures" / fixture, dir_ / "Klimafaktoren.xls",
                  fs::copy_options::overwrite_existing);
  }
  static std::vector<std::string> Boxen() {
    std::vector<std::string> texte;
    for (const auto& b : kalm::mfc::MessageBoxes()) texte.push_back(b.text.ToUtf8());
    return texte;
  }
  fs::path dir_;
  CString kldx_;
};

// Row 4: 1067 with "1,10" (text), 1.05 (number), "0,95"; row 5: 99999 with 1.2, "1,12",
// 0.9. The periods: text dates, date cells and ISO texts for 2021 to 2023.
TEST_F(ImportTest, GuteMappe) {
  Mappe("klima_gut.xls");
  CKalmVerbrauch* k = GetKalmVerbrauch();
  k->m_strPlz = L"01067";  // periods of an older file are dropped by the import
  // Without this leftover period and the postcode above, the two checks for emptiness below could
  // pass even if the import cleared nothing.
  k->m_Klimafaktoren.Add(new sKlimafaktoren);
  ASSERT_TRUE(k->ImportKlimafaktoren(kldx_));
  // A successful import shows a box as well, so a box alone is no sign of failure; the return
  // value tells the two apart.
  EXPECT_EQ(Boxen(), std::vector<std::string>{"Die Datei konnte bis zur Zeile 5 ausgelesen werden"});
  EXPECT_TRUE(k->m_strPlz.IsEmpty());
  EXPECT_EQ(k->m_Klimafaktoren.GetSize(), 0);
  // The imported stations do not stay in memory. They live in the written file, so the loop below
  // has to read them back from there.
  EXPECT_EQ(k->m_WetterStationen.GetSize(), 0);
  EXPECT_EQ(kalm::trav::WaitMessageSteps(), (std::vector<CString>{L"show 40", L"hide"}));
  // The three factors stand for 2021, 2022 and 2023 in that order. The number 1067 in the sheet
  // must come back as the five-character text 01067.
  struct Fall {
    const wchar_t* plz;
    double faktoren[3];
  } const faelle[] = {{L"01067", {1.10, 1.05, 0.95}}, {L"99999", {1.2, 1.12, 0.9}}};
  for (const Fall& f : faelle) {
    SCOPED_TRACE(CString(f.plz).ToUtf8());
    // Reading a station replaces the periods of the one before: on the second pass the size is 3
    // again, not 6.
    ASSERT_TRUE(ReadKlimadatenDatei(k, kldx_, f.plz));
    ASSERT_EQ(k->m_Klimafaktoren.GetSize(), 3);
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(k->m_Klimafaktoren[i]->Beginn, COleDateTime(2021 + i, 1, 1, 0, 0, 0));
      EXPECT_EQ(k->m_Klimafaktoren[i]->Ende, COleDateTime(2021 + i, 12, 31, 0, 0, 0));
      // Compared exactly, so "1,10" with its decimal comma must parse to the same double as the
      // literal 1.10 and survive the file unchanged.
      EXPECT_EQ(k->m_Klimafaktoren[i]->Faktor, f.faktoren[i]);
    }
  }
}

TEST_F(ImportTest, AbgelehnteMappenAendernNichts) {
  // Just a recognisable marker, not climate data. If a refused import wrote anything to the file,
  // the byte comparison would show it.
  const std::string alt = "<alt/>";
  struct Fall {
    const char* fixture;
    const char* box;
  } const faelle[] = {
      {"klima_faktor_12.xls", "Klimafaktoren laden: Zelle C5 enthält keinen gültigen Klimafaktor: \"12\""},
      {"klima_datum_falsch.xls", "Klimafaktoren laden: Zelle C1 enthält kein gültiges Datum: \"31.13.2021\""},
      {"klima_plz_text.xls", "Klimafaktoren laden: Zelle A5 enthält keine gültige Postleitzahl: \"D-01\""},
      {"klima_layout1.xls", "Versionsformat wird nicht unterstützt\nExcel-Formatänderung?"},
      {"klima_ohne_blatt.xls", "Versionsformat wird nicht unterstützt\nExcel-Formatänderung?"},
      // Found by damaging workbooks; each was written before. A date cell of NaN, 1e308 or
      // -1e6 reads as 1.1.1900, as FreeXL gives every serial up to 1.
      {"klima_datum_nan.xls", "Klimafaktoren laden: Zelle D1 enthält kein gültiges Datum: \"1900-01-01\""},
      {"klima_datum_1e308.xls", "Klimafaktoren laden: Zelle D1 enthält kein gültiges Datum: \"1900-01-01\""},
      {"klima_datum_minus.xls", "Klimafaktoren laden: Zelle D1 enthält kein gültiges Datum: \"1900-01-01\""},
      {"klima_faktor_111.xls", "Klimafaktoren laden: Zelle C4 enthält keinen gültigen Klimafaktor: \"1,1,1\""},
      {"klima_plz_bruch.xls", "Klimafaktoren laden: Zelle A5 enthält keine gültige Postleitzahl: \"1067.5\""},
      {"klima_plz_doppelt.xls",
       "Klimafaktoren laden: Zelle A5 enthält eine Postleitzahl, die schon in Zelle A4 steht: \"1067\""},
      {"klima_ueberlappung.xls",
       "Klimafaktoren laden: Der Zeitraum ab Zelle E1 überschneidet den Zeitraum ab Zelle D1: \"2022-12-01\""},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.fixture);
    // Boxen returns what has gathered since the last clearing, so without this the second fixture
    // would already see two boxes.
    kalm::mfc::ClearMessageBoxes();
    // The temporary stream closes at the end of the statement, so the marker is on disk before the
    // import starts. Writing it anew on each pass keeps one failing fixture from spoiling the
    // next.
    std::ofstream(dir_ / "Klimafaktoren.kldx", std::ios::binary) << alt;
    Mappe(f.fixture);
    EXPECT_FALSE(GetKalmVerbrauch()->ImportKlimafaktoren(kldx_));
    // Exactly one box is expected for each workbook, with its complete text.
    EXPECT_EQ(Boxen(), std::vector<std::string>{f.box});
    EXPECT_EQ(Bytes(dir_ / "Klimafaktoren.kldx"), alt);
    EXPECT_EQ(GetKalmVerbrauch()->m_WetterStationen.GetSize(), 0);
  }
  // A text file in place of the workbook, and none at all: the load box with the reason.
  kalm::mfc::ClearMessageBoxes();
  // Replaces the last fixture, since opening the stream truncates the file. The boxes were cleared
  // just before, so the two imports that follow account for both entries checked below.
  std::ofstream(dir_ / "Klimafaktoren.xls") << "Zeitraum;;01.01.2021\n";
  EXPECT_FALSE(GetKalmVerbrauch()->ImportKlimafaktoren(kldx_));
  fs::remove(dir_ / "Klimafaktoren.xls");
  EXPECT_FALSE(GetKalmVerbrauch()->ImportKlimafaktoren(kldx_));
  const std::string mappe = (dir_ / "Klimafaktoren.xls").string();
  const std::string kopf = "Klimafaktoren laden: Datei \"" + mappe + "\"\nkonnte nicht geladen werden!\n";
  const std::vector<std::string> boxen = Boxen();
  // Must stop the test on a mismatch, because the two entries are indexed right after.
  ASSERT_EQ(boxen.size(), 2u);
  // FreeXL's own code follows the reason; its number is FreeXL's.
  EXPECT_EQ(boxen[0].rfind(kopf + "it is no Excel 97-2003 workbook (.xls) or it is damaged (FreeXL code ", 0), 0u)
      << boxen[0];
  EXPECT_EQ(boxen[1], kopf + "the file does not exist or cannot be reached");
  // The marker from the last loop pass is still there, so this one check covers both failed
  // imports.
  EXPECT_EQ(Bytes(dir_ / "Klimafaktoren.kldx"), alt);
}

TEST(KlimaImport, DatumUndZellenname) {
  struct Fall {
    const wchar_t* text;
    int jahr, monat, tag;  // 0: refused
  } const faelle[] = {
      {L"1.1.2005", 2005, 1, 1},     {L"01.01.2005", 2005, 1, 1}, {L"2005-01-31", 2005, 1, 31},
      {L"2005-01-31 00:00:00", 2005, 1, 31}, {L" 30.11.2008 ", 2008, 11, 30},
      {L"29.02.2023", 0, 0, 0},      {L"31.13.2021", 0, 0, 0},     {L"2021", 0, 0, 0},
      {L"1.1.05", 0, 0, 0},          {L"", 0, 0, 0},               {L"2005-01-31 12:00:00", 0, 0, 0},
      {L"Jan 2005", 0, 0, 0},
  };
  // Day and month may have one digit, the year needs four, and spaces around the text are ignored.
  // A time is accepted at midnight but refused at 12:00:00. The date is compared after a success
  // only; a refusal is judged by the return value.
  for (const Fall& f : faelle) {
    SCOPED_TRACE(CString(f.text).ToUtf8());
    COleDateTime d;
    EXPECT_EQ(LiesKlimaDatum(f.text, d), f.jahr != 0);
    if (f.jahr != 0) {
      EXPECT_EQ(d, COleDateTime(f.jahr, f.monat, f.tag, 0, 0, 0));
    }
  }
  EXPECT_EQ(ZellenName(0, 0), CString(L"A1"));
  // Column first, then row, both counted from 0: (3, 6) is the fourth column and seventh row, D7.
  EXPECT_EQ(ZellenName(3, 6), CString(L"D7"));
  EXPECT_EQ(ZellenName(25, 9), CString(L"Z10"));
  // The step past Z: column 25 is still one letter, column 26 starts the two-letter names at AA.
  EXPECT_EQ(ZellenName(26, 0), CString(L"AA1"));
}

}  // namespace
