// The records of what a module asks: output-pane lines, marks, views, selections, print
// topics and registrations; and the host's root folder and settings.
#include <cstdlib>
#include <optional>

#include "host_test_util.h"
#include "trav/regutil.h"

namespace {

using namespace host_test;
using kalm::host::OutputKind;

using Recorder = HostTest;

// Four print calls, one for each kind, are checked twice: in the host's stored records and in the
// copies the listener received. Both must hold them in call order, because the table below is
// matched by index.
TEST_F(Recorder, OutputPaneLinesKeepEveryFieldAndTheTextAsItIs) {
  std::vector<kalm::host::OutputLine> heard;
  // The lambda writes into the local vector by reference, so the listener is taken out again
  // before the test ends; a later line would otherwise reach a vector that is gone.
  kalm::host::SetOutputListener([&heard](const kalm::host::OutputLine& line) { heard.push_back(line); });
  CProElement* gebaeude = htCurGeb();
  // The "%s" and the lone "%" are part of the text: passing it through a format step would alter
  // it, and the comparison below would show that.
  CAusgabePage::PrintError(gebaeude, 6, 32, L" (%s) Kein U-Wert angegeben. 100%", 1370, nullptr, 0, 2, nullptr);
  CAusgabePage::PrintWarning(gebaeude, 3, 32, L"Warnung");
  CAusgabePage::PrintInfo(nullptr, 0, 32, L"Hinweis\nzweite Zeile", 5014);
  CAusgabePage::PrintComment(L"Anmerkung");
  kalm::host::SetOutputListener(nullptr);

  struct Expected {
    OutputKind kind;
    bool element;
    int page;
    int moduleId;
    int control;
    int row;
    const wchar_t* text;
  };
  // Arguments left out of a call are expected as 0. Only the error gives a row, 2; the comment
  // carries no element, page, module or control.
  const Expected expected[] = {
      {OutputKind::Error, true, 6, 32, 1370, 2, L" (%s) Kein U-Wert angegeben. 100%"},
      {OutputKind::Warning, true, 3, 32, 0, 0, L"Warnung"},
      {OutputKind::Info, false, 0, 32, 5014, 0, L"Hinweis\nzweite Zeile"},
      {OutputKind::Comment, false, 0, 0, 0, 0, L"Anmerkung"},
  };
  const auto& lines = kalm::host::GetRecords().outputLines;
  // Both sizes must hold before the loop, which indexes the two vectors and the table together.
  ASSERT_EQ(lines.size(), 4u);
  ASSERT_EQ(heard.size(), 4u);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    SCOPED_TRACE(i);
    const auto& l = lines[i];
    const Expected& e = expected[i];
    EXPECT_EQ(l.kind, e.kind);
    EXPECT_EQ(l.element, e.element ? gebaeude : nullptr);
    // A line without an element has number 0 and an empty name.
    EXPECT_EQ(l.pin, e.element ? gebaeude->GetPin() : 0);
    EXPECT_EQ(l.elementName, e.element ? gebaeude->Bezeichnung() : CString());
    EXPECT_EQ(l.page, e.page);
    EXPECT_EQ(l.moduleId, e.moduleId);
    EXPECT_EQ(l.control, e.control);
    EXPECT_EQ(l.row, e.row);
    EXPECT_EQ(l.text, e.text);
    EXPECT_EQ(heard[i].text, e.text);
  }
}

TEST_F(Recorder, MarksViewsAndSelectionsAreRecorded) {
  EXPECT_FALSE(htPrj()->IsModified());
  htMarkModified();
  // The second mark changes nothing in the flag but is counted, so the record shows 2 calls.
  htMarkModified();
  EXPECT_EQ(kalm::host::GetRecords().modifiedMarks, 2);
  EXPECT_TRUE(htPrj()->IsModified());
  ASSERT_TRUE(kalm::host::SaveProject(htPrj(), File("p.kalm")));
  EXPECT_FALSE(htPrj()->IsModified());

  htShowProEleView(RUNTIME_CLASS(CGebaeude), false);
  htShowProEleView(RUNTIME_CLASS(CGebaeude), true);
  const auto& views = kalm::host::GetRecords().views;
  ASSERT_EQ(views.size(), 2u);
  EXPECT_EQ(views[0].className, L"CGebaeude");
  EXPECT_FALSE(views[0].show);
  EXPECT_TRUE(views[1].show);

  CAusgabePageHelper record;
  record.m_nArt = 0x100A0;
  record.m_nModulId = 32;
  record.m_nSeite = 7;
  record.m_nPin = htCurGeb()->GetPin();
  htSelectProElement(&record);
  // A null selection is accepted and leaves no record, hence the size of 1 below.
  htSelectProElement(nullptr);
  const auto& selections = kalm::host::GetRecords().selections;
  ASSERT_EQ(selections.size(), 1u);
  EXPECT_EQ(selections[0].kind, 0x100A0);
  EXPECT_EQ(selections[0].page, 7);
  EXPECT_EQ(selections[0].pin, htCurGeb()->GetPin());

  kalm::host::SetCurrentPinel(htCurGeb());
  EXPECT_EQ(htGetCurrentPinel(), htCurGeb());
  kalm::host::NewProject();  // the element goes with its project
  EXPECT_EQ(htGetCurrentPinel(), nullptr);
}

TEST_F(Recorder, PrintTopicsAndRegistrationsOfTheModule) {
  LoadTestModule();
  // Held by reference, so the same variable shows the topics added by the later call and what
  // remains after unloading.
  const auto& records = kalm::host::GetRecords();
  ASSERT_EQ(records.topics.size(), 1u);
  EXPECT_EQ(records.topics[0].title, L"Testmodul");
  EXPECT_EQ(records.topics[0].children, 4);
  // A root handed over again is recorded again but offered once.
  module_->InitDruckThemen();
  EXPECT_EQ(records.topics.size(), 2u);
  ASSERT_EQ(kalm::host::PrintTopicRoots().size(), 1u);
  const CDruckThema* root = kalm::host::PrintTopicRoots().front();
  // Still four after the second call: the module fills its static root only while the child list
  // is empty.
  ASSERT_EQ(root->m_Kinder.GetCount(), 4);
  const CDruckThema* kind = root->m_Kinder.GetHead();
  ASSERT_NE(kind->m_pCallback, nullptr);
  // With both context values 0 the callback only answers whether the topic is available and
  // returns before using the engine, so null is fine here.
  EXPECT_TRUE(kind->m_pCallback(0, 0, nullptr));

  // Returns a copy of the first registration of the kind, or nothing. The module registers two
  // child classes, the variant under 7001 and then the folder under 7002; the first one is found.
  auto find = [&records](kalm::host::RegistrationKind kind) -> std::optional<kalm::host::Registration> {
    for (const auto& r : records.registrations) {
      if (r.kind == kind) return r;
    }
    return std::nullopt;
  };
  const auto page = find(kalm::host::RegistrationKind::AssistentView);
  ASSERT_TRUE(page.has_value());
  EXPECT_EQ(page->moduleId, 77);
  EXPECT_EQ(page->elementType, 7002);
  EXPECT_EQ(page->className, L"CTestSeite");
  EXPECT_EQ(page->title, L"Seite");
  const auto child = find(kalm::host::RegistrationKind::ChildClass);
  ASSERT_TRUE(child.has_value());
  EXPECT_EQ(child->parentType, 7001);
  EXPECT_EQ(child->key, L"TestVariante");
  const auto icons = find(kalm::host::RegistrationKind::TreeImageList);
  ASSERT_TRUE(icons.has_value());
  EXPECT_GE(icons->id, 100);  // after the host's own icons
  const auto item = find(kalm::host::RegistrationKind::ModuleItem);
  ASSERT_TRUE(item.has_value());
  EXPECT_EQ(item->key, L"Test");
  // The records outlive the module; the live registrations do not.
  kalm::host::UnloadAllModules();
  EXPECT_FALSE(records.registrations.empty());
}

// Sets or unsets an environment variable for the scope.
class Env {
 public:
  // Keeps the name as a pointer, so it must outlive the object, as a literal does. The old value
  // is copied before setenv can invalidate what getenv returned.
  Env(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value != nullptr) {
      setenv(name, value, 1);
    } else {
      unsetenv(name);
    }
  }
  ~Env() {
    if (old_) {
      setenv(name_, old_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }

 private:
  const char* name_;
  // Empty means the variable was not set, which differs from being set to an empty text; the
  // destructor then unsets it.
  std::optional<std::string> old_;
};

TEST_F(Recorder, RootPathEndsWithASeparator) {
  struct Case {
    const char* env;
    const wchar_t* expected;
  };
  const Case cases[] = {{"/opt/kalm/daten", L"/opt/kalm/daten/"}, {"/opt/kalm/daten/", L"/opt/kalm/daten/"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.env);
    // Restored at the end of each pass, so the cases do not affect each other.
    Env env("KALM_ROOT", c.env);
    EXPECT_EQ(htGetRootPath(), c.expected);
  }
  Env none("KALM_ROOT", nullptr);
  // The program in <prefix>/bin finds its files in <prefix>/share/kalm/.
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe");
  // The first parent_path drops the program name, the second "bin": /usr/bin/x gives
  // /usr/share/kalm/.
  const CString expected = CString::FromUtf8((exe.parent_path().parent_path() / "share" / "kalm").string() + "/");
  EXPECT_EQ(htGetRootPath(), expected);
}

TEST_F(Recorder, InternModeAndTheTermForABuildingSectionAreSettings) {
  const CString key = L"Software\\Quorel\\Haustechnik\\Einstellungen";
  ASSERT_TRUE(CRegUtil::WriteProfileIntCurUser(0, key, L"InternMode"));
  ASSERT_TRUE(CRegUtil::WriteProfileStringCurUser(L"", key, L"BezeichnungBauabschnitt"));
  EXPECT_FALSE(htIsQuorelInternMode());
  EXPECT_EQ(htGetBezeichnungFuerBauabschnitt(), L"Bauabschnitt");
  // Changed within the same process: the getters must return the new values without a restart.
  ASSERT_TRUE(CRegUtil::WriteProfileIntCurUser(1, key, L"InternMode"));
  ASSERT_TRUE(CRegUtil::WriteProfileStringCurUser(L"Gebäudeteil", key, L"BezeichnungBauabschnitt"));
  EXPECT_TRUE(htIsQuorelInternMode());
  EXPECT_EQ(htGetBezeichnungFuerBauabschnitt(), L"Gebäudeteil");
  CRegUtil::WriteProfileIntCurUser(0, key, L"InternMode");
}

}  // namespace
