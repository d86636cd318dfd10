// Loading the real module through the host: start-up through DllMain, the exported entry,
// unloading, the module object's plain slots, its name, activation and catalogue loading.
#include <filesystem>

#include "frame_fixture.h"
#include "mfc/modulestate.h"
#include "mfc/datetime.h"
#include "mfc/winapp.h"

namespace frame_test {
namespace {

using Laden = FrameTest;

TEST_F(Laden, LoadAndUnloadTwiceStartsAndEndsTheModuleEachTime) {
  // The second round starts after the module was unloaded, so anything left behind by the first,
  // such as a second library record, shows up in the same checks.
  for (int runde = 0; runde < 2; ++runde) {
    SCOPED_TRACE(runde);
    LadeModul(true);
    EXPECT_EQ(modul_->m_nModulId, 32);
    EXPECT_EQ(modul_->m_bGestartet, 1);
    // InitInstance ran under DllMain: handles, translation, name and settings key.
    EXPECT_EQ(Global<HINSTANCE>(handle_, "g_hInstance"), handle_);
    EXPECT_EQ(Global<HINSTANCE>(handle_, "g_hResource"), handle_);
    // Asking again with the same handle has to answer the object the module already holds, so the
    // comparison also shows that AddModule does not make a second translation for it.
    EXPECT_EQ(Global<CTranslationModule*>(handle_, "g_pTranslation"),
              CTranslationManager::GetInstance()->AddModule(handle_));
    auto& app = Global<CWinApp>(handle_, "theApp");
    EXPECT_EQ(CString(app.m_pszAppName), Edition::GetEditionName());
    EXPECT_EQ(CString(app.m_pszRegistryKey), CRegUtil::getRegCompany());
    EXPECT_EQ(kalm::mfc::DynLinkLibraryCount(handle_), 1);
    EXPECT_EQ(kalm::host::PrintTopicRoots().size(), 1u);
    EXPECT_EQ(Projekte().size(), 1u);

    // The handle is kept to ask for the library count after the unload. Global must not be used
    // from there on, since it looks symbols up in the loaded module.
    const HMODULE handle = handle_;
    ASSERT_TRUE(kalm::host::UnloadModule(modul_));
    EXPECT_EQ(kalm::mfc::DynLinkLibraryCount(handle), 0);
    EXPECT_TRUE(kalm::host::PrintTopicRoots().empty());
    // Registrations under other module ids may remain; only those of module 32 must be gone.
    for (const auto& r : kalm::host::LiveRegistrations()) EXPECT_NE(r.moduleId, 32) << r.className.ToUtf8();
  }
}

TEST_F(Laden, UnloadingTwiceOrWithNothingBuiltIsSafe) {
  LadeModul(false);
  CHtExtensionModule* modul = modul_;
  EXPECT_TRUE(kalm::host::UnloadModule(modul));
  // The pointer now belongs to an unloaded module. The host has to answer false without a message
  // box.
  EXPECT_FALSE(kalm::host::UnloadModule(modul));
  EXPECT_TRUE(kalm::mfc::MessageBoxes().empty());
}

TEST_F(Laden, EntryCalledTwiceAnswersOneObjectWithOneLibraryRecord) {
  LadeModul(false);
  auto entry = reinterpret_cast<QuorelHTFunc10Proc>(GetProcAddress(handle_, "QuorelHTFunc10"));
  ASSERT_NE(entry, nullptr);
  CDynLinkLibrary* record = Global<CDynLinkLibrary*>(handle_, "g_pDynLinkLibrary");
  ASSERT_NE(record, nullptr);
  // Cleared on purpose, so that the check at the end passes only if a call of the entry sets the
  // handle again.
  Global<HINSTANCE>(handle_, "g_hResource") = nullptr;

  EXPECT_EQ(entry(), modul_);
  EXPECT_EQ(entry(), modul_);
  EXPECT_EQ(kalm::mfc::DynLinkLibraryCount(handle_), 1);
  EXPECT_EQ(Global<CDynLinkLibrary*>(handle_, "g_pDynLinkLibrary"), record);
  EXPECT_EQ(record->m_hModule, handle_);
  EXPECT_FALSE(record->m_bSystem);
  // Every call makes the module the resource handle again.
  EXPECT_EQ(Global<HINSTANCE>(handle_, "g_hResource"), handle_);
}

TEST_F(Laden, UnnamedSlotsAnswerTheirConstants) {
  LadeModul(false);
  CStringArray daten;
  struct Fall {
    const char* slot;
    int antwort;
    int erwartet;
  };
  // The slots are called while the table is built, row by row, and the loop only compares the
  // answers. ReservedVirtual17 answers the opposite of its argument: true gives 0, false gives 1.
  const Fall faelle[] = {
      {"1", modul_->ReservedVirtual1(), 1},
      {"5 checkGrenzen", modul_->checkGrenzen(), 1},
      {"7", modul_->ReservedVirtual7(), 0},
      {"8", modul_->ReservedVirtual8(), 0},
      {"10", modul_->ReservedVirtual10(), 0},
      {"11 GetStListeDaten", modul_->GetStListeDaten(daten), FALSE},
      {"12 command", modul_->command(1), FALSE},
      {"13 getIconIndex", modul_->getIconIndex(6002), -1},
      {"15", modul_->ReservedVirtual15(L"a", L"b"), -1},
      {"16", modul_->ReservedVirtual16(), 0},
      {"17 true", modul_->ReservedVirtual17(true), 0},
      {"17 false", modul_->ReservedVirtual17(false), 1},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.slot);
    EXPECT_EQ(f.antwort, f.erwartet);
  }
  // No answer of these two slots is looked at; the test only checks that the host has received no
  // registration.
  modul_->ReservedVirtual0();
  modul_->ReservedVirtual6();
  EXPECT_TRUE(kalm::host::GetRecords().registrations.empty());
}

TEST_F(Laden, ModuleNameOnlyForItsOwnId) {
  CTranslationManager::GetInstance()->SetMarkingPrefix(L"T:");
  LadeModul(false);
  struct Fall {
    int id;
    const wchar_t* name;
  };
  const Fall faelle[] = {{32, L"T:GEG/Kalm"}, {0, L""}, {31, L""}, {33, L""}, {-32, L""}};
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.id);
    // Starts with a text, because a foreign id must empty the string and not just leave it alone:
    // id 31 turns alt into an empty text.
    CString out = L"alt";
    CString& antwort = modul_->GetModulName(out, f.id);
    EXPECT_EQ(&antwort, &out);
    EXPECT_EQ(out, f.name);
  }
}

TEST_F(Laden, ActivateWithFalseDoesNothing) {
  LadeModul(false);
  modul_->InitModule();
  const int gezeigt = kalm::mfc::WaitCursorShownCount();
  // The false call must come first: once the catalogues are loaded and the project exists, it
  // could no longer show that false leaves both undone.
  modul_->ActivateModul(htPrj(), false);
  EXPECT_EQ(kalm::mfc::WaitCursorShownCount(), gezeigt);
  EXPECT_FALSE(Global<bool>(handle_, "g_bKatalogeGeladen"));
  EXPECT_TRUE(Projekte().empty());

  modul_->ActivateModul(htPrj(), true);
  EXPECT_TRUE(Global<bool>(handle_, "g_bKatalogeGeladen"));
  const std::vector<CProElement*> projekte = Projekte();
  ASSERT_EQ(projekte.size(), 1u);
  // The new tree has two levels: a project of type 6001 under the workbench root and one variant
  // of type 6002 below it.
  EXPECT_EQ(projekte[0]->GetEleTyp(), 6001);
  EXPECT_EQ(projekte[0]->GetOwner(), modul_->m_ModulItem.m_pRoot);
  ASSERT_EQ(projekte[0]->GetChildCount(), 1);
  POSITION pos = projekte[0]->GetFirstChild();
  CProElement* variante = projekte[0]->GetNextChild(pos);
  EXPECT_EQ(variante->GetEleTyp(), 6002);
  EXPECT_GT(variante->GetPin(), 0);

  // A second activation finds the project it made.
  modul_->ActivateModul(htPrj(), true);
  ASSERT_EQ(Projekte().size(), 1u);
  EXPECT_EQ(Projekte()[0], projekte[0]);
  EXPECT_EQ(projekte[0]->GetChildCount(), 1);
}

TEST_F(Laden, LoadKatalogeShowsTheWaitCursorEveryTimeAndBuildsOnce) {
  LadeModul(false);
  // SetUp does not reset this counter, so the test measures from its present value.
  const int gezeigt = kalm::mfc::WaitCursorShownCount();
  modul_->LoadKataloge();
  EXPECT_EQ(kalm::mfc::WaitCursorShownCount(), gezeigt + 1);
  EXPECT_TRUE(Global<bool>(handle_, "g_bKatalogeGeladen"));
  modul_->LoadKataloge();
  EXPECT_EQ(kalm::mfc::WaitCursorShownCount(), gezeigt + 2);
  // A depth of 0 means that each cursor shown was also taken back.
  EXPECT_EQ(kalm::mfc::WaitCursorDepth(), 0);
  EXPECT_TRUE(kalm::mfc::MessageBoxes().empty());
}

TEST_F(Laden, StartUpDatesAreValidMidnights) {
  LadeModul(false);
  struct Fall {
    const char* name;
    int jahr, monat, tag;
  };
  const Fall faelle[] = {
      {"g_StromFpDatum2010", 2010, 1, 31},   {"g_StromFpDatum2016", 2016, 1, 1},
      {"g_RegelwerkDatum2014", 2014, 5, 1},  {"g_RegelwerkDatum2016", 2016, 1, 1},
      {"g_RegelwerkDatumGeg2020", 2020, 11, 1},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    const auto& datum = Global<const COleDateTime>(handle_, f.name);
    // An impossible date, such as 31 February, would leave the object with the status invalid, so
    // the status is checked along with the value.
    EXPECT_EQ(datum.GetStatus(), COleDateTime::valid);
    EXPECT_EQ(datum, COleDateTime(f.jahr, f.monat, f.tag, 0, 0, 0));
  }
}

}  // namespace
}  // namespace frame_test
