// The library search: the module's own path and folder, and libraries found only in the
// module's folder (or below it) and the install's library folder.
#include <filesystem>
#include <fstream>

#include "frame/bibliothek.h"
#include "frame_fixture.h"

namespace frame_test {
namespace {

namespace fs = std::filesystem;

CString Wide(const fs::path& p) { return CString::FromUtf8(p.string()); }

// The search tests work on a small tree under the working directory: libda.so at the top and
// libunten.so in Tools. Each name exists in one folder only, so a hit also tells which folder was
// searched.
class Bibliothek : public FrameTest {
 protected:
  void SetUp() override {
    FrameTest::SetUp();
    ordner_ = fs::current_path() / "bibliothek";
    // Leftovers of an earlier run go first: a stray libfehlt.so, for instance, would make the
    // missing case find a file.
    fs::remove_all(ordner_);
    fs::create_directories(ordner_ / "Tools");
    // The temporary stream closes with the statement, so the file is complete on disk before a
    // test looks for it.
    std::ofstream(ordner_ / "libda.so") << "x";
    std::ofstream(ordner_ / "Tools" / "libunten.so") << "x";
  }
  fs::path ordner_;
};

TEST_F(Bibliothek, ModulePathAndFolderAreTheLoadedFile) {
  LadeModul(false);
  const fs::path echt = fs::canonical(kModulPfad.ToUtf8());
  EXPECT_EQ(GetModulPfad(handle_), Wide(echt));
  EXPECT_EQ(GetModulVerzeichnis(handle_), Wide(echt.parent_path()) + L"/");
}

TEST_F(Bibliothek, FindsOnlyPlainNamesInAbsoluteFolders) {
  const CString basis = Wide(ordner_) + L"/";
  struct Fall {
    const char* was;
    CString verzeichnis;
    CString name;
    CString erwartet;
  };
  const Fall faelle[] = {
      {"beside", basis, L"libda.so", basis + L"libda.so"},
      {"backslash folder", Wide(ordner_) + L"\\", L"libda.so", basis + L"libda.so"},
      {"sub-folder", basis + L"Tools\\", L"libunten.so", basis + L"Tools/libunten.so"},
      {"missing", basis, L"libfehlt.so", L""},
      // Not searched in a Tools folder that was not asked for.
      {"only below when asked", basis, L"libunten.so", L""},
      {"relative folder", L"bibliothek/", L"libda.so", L""},
      {"name with a folder", basis, L"Tools/libunten.so", L""},
      {"name climbing up", basis + L"Tools/", L"..\\libda.so", L""},
      {"parent as name", basis, L"..", L""},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.was);
    EXPECT_EQ(FindDllPfad(f.verzeichnis, f.name), f.erwartet);
  }
}

TEST_F(Bibliothek, LoadsFromTheModulesFolderAndRefusesFoldersAbove) {
  LadeModul(false);
  const CString name = Wide(fs::path(kModulPfad.ToUtf8()).filename());
  HMODULE geladen = LoadDllAus(name, handle_, L"", false);
  EXPECT_EQ(geladen, handle_);  // the loaded module, counted up once more
  // Gives back the count that LoadDllAus added, which leaves the fixture's own load in place.
  if (geladen != nullptr) FreeLibrary(geladen);
  EXPECT_TRUE(kalm::mfc::MessageBoxes().empty());

  struct Fall {
    const char* was;
    CString unterordner;
  };
  const Fall faelle[] = {{"above", L"..\\"}, {"above via Tools", L"..\\Tools\\"}, {"absolute", L"/tmp/"}};
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.was);
    kalm::mfc::ClearMessageBoxes();
    // The last argument silences the report: with true the failure is only the null handle, with
    // false one message box comes as well. The boxes are cleared per case, so the size of 1 counts
    // this case alone.
    EXPECT_EQ(LoadDllAus(name, handle_, f.unterordner, true), nullptr);
    EXPECT_TRUE(kalm::mfc::MessageBoxes().empty());
    EXPECT_EQ(LoadDllAus(name, handle_, f.unterordner, false), nullptr);
    ASSERT_EQ(kalm::mfc::MessageBoxes().size(), 1u);
    const MessageBoxRecord& box = kalm::mfc::MessageBoxes()[0];
    EXPECT_EQ(box.text, L"\nError loading module: " + name + L"\n126");
    EXPECT_EQ(box.icon, static_cast<UINT>(MB_ICONERROR));
  }
}

}  // namespace
}  // namespace frame_test
