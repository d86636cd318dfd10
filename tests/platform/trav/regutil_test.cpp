// CRegUtil: current-user values on the settings store and the manufacturers' folders.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "trav/regutil.h"

namespace {

namespace fs = std::filesystem;

// The settings store lives under KALM_CONFIG_HOME, which CTest points into the test's folder.
const wchar_t kKey[] = L"Software\\Quorel\\Kalm\\RegUtilTest";

TEST(RegUtil, ValuesRoundTripAndWritesCreateTheKey) {
  // An assertion that ends the test, so that nothing is written by it when the variable is
  // missing.
  ASSERT_NE(std::getenv("KALM_CONFIG_HOME"), nullptr) << "run through CTest, which sets the settings folder";
  const CString key = CString(kKey) + L"\\Neu";
  // The value has a blank after a backslash and an umlaut, and both must come back unaltered.
  EXPECT_TRUE(CRegUtil::WriteProfileStringCurUser(L"C:\\Programme\\Kalm\\ Gebäude", key, L"Install_Dir"));
  // An empty text is a stored value like any other: reading it below succeeds, unlike reading a
  // missing one.
  EXPECT_TRUE(CRegUtil::WriteProfileStringCurUser(L"", key, L"Leer"));
  EXPECT_TRUE(CRegUtil::WriteProfileIntCurUser(-7, key, L"USERDAT"));

  // The outputs start with other contents than the stored ones, so a read that reports success
  // without writing is noticed.
  CString text = L"unchanged";
  CString empty = L"unchanged";
  int number = 0;
  EXPECT_TRUE(CRegUtil::GetProfileStringCurUser(text, key, L"Install_Dir"));
  EXPECT_TRUE(CRegUtil::GetProfileStringCurUser(empty, key, L"Leer"));
  EXPECT_TRUE(CRegUtil::GetProfileIntCurUser(number, key, L"USERDAT"));
  EXPECT_EQ(text, L"C:\\Programme\\Kalm\\ Gebäude");
  EXPECT_TRUE(empty.IsEmpty());
  EXPECT_EQ(number, -7);
}

TEST(RegUtil, MissingValuesLeaveTheOutputUnchanged) {
  ASSERT_TRUE(CRegUtil::WriteProfileStringCurUser(L"text", kKey, L"Text"));
  ASSERT_TRUE(CRegUtil::WriteProfileIntCurUser(5, kKey, L"Zahl"));
  const struct {
    const char* what;
    const wchar_t* key;
    const wchar_t* name;
  } cases[] = {
      {"missing key", L"Software\\Kalm2013", L"Install_Dir"},
      {"missing value", kKey, L"Nichts"},
      {"a text read as an int", kKey, L"Text"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    int number = 42;
    CString text = L"unchanged";
    EXPECT_FALSE(CRegUtil::GetProfileIntCurUser(number, c.key, c.name));
    EXPECT_EQ(number, 42);
    // The value Text does exist as a text, so reading it as one would succeed. The opposite
    // mismatch, an int read as a text, follows after the loop.
    if (CString(c.name) != L"Text") {
      EXPECT_FALSE(CRegUtil::GetProfileStringCurUser(text, c.key, c.name));
      EXPECT_EQ(text, L"unchanged");
    }
  }
  CString text = L"unchanged";
  EXPECT_FALSE(CRegUtil::GetProfileStringCurUser(text, kKey, L"Zahl")) << "an int read as a text";
  EXPECT_EQ(text, L"unchanged");
}

TEST(RegUtil, ManufacturersFoldersInReverseOrder) {
  const char* saved = std::getenv("KALM_ROOT");
  // Copied into a string, because the pointer from getenv may no longer be valid once setenv has
  // changed the variable.
  const std::string savedRoot = saved ? saved : "";
  const fs::path root = fs::current_path() / "hersteller_root";
  // Folders left by an earlier run would otherwise show up in the list.
  fs::remove_all(root);
  // The hidden folder, the nested one and the text file below must all be missing from the result,
  // which holds only visible folders directly under Hersteller.
  for (const char* d : {"Buderus", "Viessmann", "\xc3\x84rger", ".versteckt", "Buderus/ZFD"}) fs::create_directories(root / "Hersteller" / d);
  std::ofstream(root / "Hersteller" / "Liesmich.txt") << "kein Ordner";
  ::setenv("KALM_ROOT", root.string().c_str(), 1);  // no trailing separator: one is added

  const CString base = CString::FromUtf8(root.string()) + L"/Hersteller/";
  CStringList list;
  // The entry must be gone afterwards: the call replaces the list's contents and does not append.
  list.AddTail(L"stale entry");
  CRegUtil::getAllHerstellerDirsReversed(list, true);
  std::vector<CString> got;
  for (POSITION pos = list.GetHeadPosition(); pos;) got.push_back(list.GetNext(pos));
  // The order is descending by character code, which puts the umlaut before V; a German dictionary
  // order would place it last.
  const std::vector<CString> expected = {base + L"Ärger/", base + L"Viessmann/", base + L"Buderus/"};
  EXPECT_EQ(got, expected);

  // With false the paths come without the closing separator. Reusing the filled list shows again
  // that it is replaced, as the count stays at three.
  CRegUtil::getAllHerstellerDirsReversed(list, false);
  ASSERT_EQ(list.GetCount(), 3);
  EXPECT_EQ(list.GetTail(), base + L"Buderus");

  ::setenv("KALM_ROOT", (root / "nirgends").string().c_str(), 1);
  // A root that does not exist gives an empty list, not the entries of the previous call.
  CRegUtil::getAllHerstellerDirsReversed(list, true);
  EXPECT_TRUE(list.IsEmpty());

  // The environment is shared by the whole process, so the former root is put back for tests that
  // run later.
  if (savedRoot.empty()) {
    ::unsetenv("KALM_ROOT");
  } else {
    ::setenv("KALM_ROOT", savedRoot.c_str(), 1);
  }
}

}  // namespace
