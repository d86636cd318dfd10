// Translation from the language file, the conversion check, and the localized data files.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "trav/localizer.h"
#include "trav/nodefile.h"
#include "trav/translation.h"

namespace {

namespace fs = std::filesystem;

// KALM_ROOT at the test's fixture root and a chosen language; everything back afterwards.
class TranslationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* root = std::getenv("KALM_ROOT");
    savedRoot_ = root ? root : "";
    const char* src = std::getenv("KALM_TEST_SRC");
    UseRoot(std::string(src ? src : ".") + "/fixtures/root/");
    previous_ = kalm::trav::SetReporter([this](const CString& m) { messages_.push_back(m.ToUtf8()); });
  }
  void TearDown() override {
    Manager().SetLanguage(L"de");
    Manager().SetMarkingPrefix(L"");
    kalm::trav::SetReporter(previous_);
    if (savedRoot_.empty()) {
      ::unsetenv("KALM_ROOT");
    } else {
      ::setenv("KALM_ROOT", savedRoot_.c_str(), 1);
    }
  }
  static CTranslationManager& Manager() { return *CTranslationManager::GetInstance(); }
  static void UseRoot(const std::string& root) { ::setenv("KALM_ROOT", root.c_str(), 1); }
  CTranslationModule& Module() {
    static int anchor;
    return *Manager().AddModule(reinterpret_cast<HINSTANCE>(&anchor));
  }

  std::vector<std::string> messages_;

 private:
  std::string savedRoot_;
  kalm::trav::Reporter previous_;
};

TEST_F(TranslationTest, OneModulePerHandle) {
  int a = 0, b = 0;
  CTranslationModule* first = Manager().AddModule(reinterpret_cast<HINSTANCE>(&a));
  EXPECT_EQ(Manager().AddModule(reinterpret_cast<HINSTANCE>(&a)), first);
  EXPECT_NE(Manager().AddModule(reinterpret_cast<HINSTANCE>(&b)), first);
  EXPECT_EQ(first->GetInstanceHandle(), reinterpret_cast<HINSTANCE>(&a));
  EXPECT_EQ(CTranslationManager::GetInstance(), &Manager());
}

TEST_F(TranslationTest, TextsFromTheLanguageFile) {
  Manager().SetLanguage(L"en");
  const struct {
    const char* source;
    const wchar_t* shown;
  } cases[] = {
      {"Kosten-Daten", L"Cost data"},
      {"Geb\xc3\xa4ude", L"Building"},  // the module passes German sources as UTF-8
      {"Tipp %d", L"Tip %d"},           // the first of two entries wins
      {"Hauptnutzungsart: %s", L"Main use: %s"},
      {"Mehr als %d Eintr\xc3\xa4ge", L"Mehr als %d Einträge"},  // conversions differ: source
      {"%d von %d", L"%d von %d"},                               // one conversion lost: source
      {"Nicht in der Datei", L"Nicht in der Datei"},
      {"", L""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.source);
    EXPECT_EQ(Module().TranslateText(c.source), c.shown);
    EXPECT_EQ(Module().TranslateText(CString(c.source).GetString()), c.shown) << "the wide form answers alike";
  }
  EXPECT_EQ(Module().TranslateText(static_cast<const char*>(nullptr)), L"");

  // Each dropped translation is reported once, when the file is read.
  ASSERT_EQ(messages_.size(), 2u);
  EXPECT_NE(messages_[0].find("the translation of \"Mehr als %d Eintr\xc3\xa4ge\" is not used: its conversions (%s) "
                              "differ from the source's (%d)"),
            std::string::npos)
      << messages_[0];
  EXPECT_NE(messages_[1].find("its conversions (%d) differ from the source's (%d %d)"), std::string::npos)
      << messages_[1];
}

TEST_F(TranslationTest, GermanAndMissingFilesGiveTheSource) {
  const struct {
    const wchar_t* language;
    const char* message;  // null: nothing reported
  } cases[] = {
      {L"de", nullptr},  // the source language reads no file
      {L"fr", nullptr},  // no file for it: not an error
      {L"xx", "its root node is \"Kosten\", expected \"Translation\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(CString(c.language).ToUtf8());
    messages_.clear();
    Manager().SetLanguage(c.language);
    EXPECT_EQ(Module().TranslateText("Kosten-Daten"), L"Kosten-Daten");
    if (!c.message) {
      EXPECT_TRUE(messages_.empty());
    } else {
      ASSERT_EQ(messages_.size(), 1u);
      EXPECT_NE(messages_[0].find(c.message), std::string::npos) << messages_[0];
    }
  }
}

// A leading "@...@" is a note for translators and never shown; a lone "@" is text.
TEST_F(TranslationTest, NoteForTranslatorsIsDropped) {
  Manager().SetLanguage(L"de");
  EXPECT_EQ(Module().TranslateText("@Energiemenge je m² und Jahr@kWh/(m²a)"), CString(L"kWh/(m²a)"));
  EXPECT_EQ(Module().TranslateText("@nur ein Zeichen"), CString(L"@nur ein Zeichen"));
  EXPECT_EQ(Module().TranslateText("a@b@c"), CString(L"a@b@c"));
}

// A language name becomes part of a path, so only a plain name is taken.
TEST_F(TranslationTest, LanguageNameCannotLeaveTheFolder) {
  Manager().SetLanguage(L"en");
  Manager().SetLanguage(L"../../etc/passwd");
  EXPECT_EQ(Manager().GetLanguage(), L"en");
  ASSERT_EQ(messages_.size(), 1u);
  EXPECT_NE(messages_[0].find("is not a language name"), std::string::npos);
}

TEST_F(TranslationTest, MarkingPrefixShowsTranslatedTexts) {
  Manager().SetLanguage(L"en");
  Manager().SetMarkingPrefix(L"T:");
  EXPECT_EQ(Module().TranslateText("Kosten-Daten"), L"T:Cost data");
  EXPECT_EQ(Module().TranslateText("Unbekannt"), L"T:Unbekannt");
  Manager().SetMarkingPrefix(L"");
  EXPECT_EQ(Module().TranslateText("Unbekannt"), L"Unbekannt");
}

class LocalizerTest : public TranslationTest {
 protected:
  void SetUp() override {
    TranslationTest::SetUp();
    dir_ = fs::current_path() / "localizer";
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "Sup.port");
    for (const char* f : {"Btns.png", "Btns_en.png", "Logo", "Logo_en", "Sup.port/Head.bmp", "Only.png"})
      std::ofstream(dir_ / f) << "x";
    fs::create_directories(dir_ / "Only_en.png");  // a folder is no localized file
  }
  CString In(const wchar_t* name) const { return CString::FromUtf8(dir_.string()) + L"\\" + name; }
  fs::path dir_;
};

TEST_F(LocalizerTest, LocalizedFileWhenPresent) {
  const struct {
    const wchar_t* language;
    const wchar_t* path;
    const wchar_t* localized;  // relative to the folder
  } cases[] = {
      {L"en", L"Btns.png", L"Btns_en.png"},
      {L"en", L"Logo", L"Logo_en"},                // no extension
      {L"en", L"Sup.port\\Head.bmp", L"Sup.port\\Head.bmp"},  // a dot in the folder is no extension
      {L"en", L"Only.png", L"Only.png"},
      {L"en", L"Missing.png", L"Missing.png"},
      {L"fr", L"Btns.png", L"Btns.png"},
      {L"de", L"Btns.png", L"Btns.png"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(CString(c.path).ToUtf8() + " in " + CString(c.language).ToUtf8());
    Manager().SetLanguage(c.language);
    EXPECT_EQ(CLocalizer::instance().GetLocalizedFileEx(In(c.path), 0, 0, 0, 0, L"0.1.0"), In(c.localized));
  }
}

}  // namespace
