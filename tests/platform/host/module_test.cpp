// Loading and unloading a module: DllMain once per load, the module driven once, its
// registrations gone after unloading, its data kept in the project; refused modules.
#include <algorithm>

#include "host_test_util.h"

namespace {

using namespace host_test;
using kalm::host::LoadStatus;
using kalm::host::RegistrationKind;

int Count(const std::vector<kalm::host::Registration>& list, RegistrationKind kind) {
  return static_cast<int>(std::count_if(list.begin(), list.end(), [&](const auto& r) { return r.kind == kind; }));
}

using ModuleLoad = HostTest;

TEST_F(ModuleLoad, LoadAndUnloadTwiceWithOneAttachAndOneDetachEach) {
  // Registrations other tests of this program made on the host directly stay for the
  // process; only the module's own come and go.
  const auto before = kalm::host::LiveRegistrations();
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    const HMODULE handle = LoadTestModule();
    ASSERT_NE(handle, nullptr);
    ASSERT_NE(module_, nullptr);
    EXPECT_EQ(module_->m_nModulId, 77);
    EXPECT_EQ(module_->m_bGestartet, 1);
    int detached = 0;
    Export<void (*)(int*)>(handle, "SetDetachObserver")(&detached);
    for (const char* counter : {"g_attachCount", "g_initModuleCount", "g_druckThemenCount", "g_katalogeCount",
                                "g_activateCount"}) {
      EXPECT_EQ(*Export<int*>(handle, counter), 1) << counter;
    }

    // Loading again answers the same module and drives it no second time.
    const kalm::host::LoadResult again = kalm::host::LoadModule(kModulePath);
    EXPECT_EQ(again.status, LoadStatus::Loaded);
    EXPECT_EQ(again.module, module_);
    EXPECT_EQ(*Export<int*>(handle, "g_attachCount"), 1);
    EXPECT_EQ(*Export<int*>(handle, "g_initModuleCount"), 1);

    const auto live = kalm::host::LiveRegistrations();
    auto added = [&](RegistrationKind kind) { return Count(live, kind) - Count(before, kind); };
    EXPECT_EQ(added(RegistrationKind::ElementExtension), 2);
    EXPECT_EQ(added(RegistrationKind::ChildClass), 2);
    for (RegistrationKind kind : {RegistrationKind::AssistentView, RegistrationKind::KonfigPage,
                                  RegistrationKind::WorkBenchTree, RegistrationKind::TreeImageList,
                                  RegistrationKind::ModuleItem, RegistrationKind::CallbackHandler,
                                  RegistrationKind::ElementDataModifier}) {
      EXPECT_EQ(added(kind), 1) << static_cast<int>(kind);
    }
    EXPECT_EQ(kalm::host::PrintTopicRoots().size(), 1u);
    EXPECT_EQ(module_->m_ModulItem.getIsAktiv(), 1);

    // The building got the module's extension and, through ActivateModul, its data; the
    // first round leaves a number there that the second round must find again.
    CProElement* gebaeude = htCurGeb();
    ASSERT_NE(gebaeude->FindElex(L"TestProjekt"), nullptr);
    EXPECT_NE(htPrj()->FindElex(L"TestAlt"), nullptr);
    CProElement* item = Export<CProElement* (*)(CProElement*)>(handle, "TestItemOf")(gebaeude);
    ASSERT_NE(item, nullptr);
    if (round == 0) {
      Export<void (*)(CProElement*, int)>(handle, "TestSetDaten")(item, 4711);
    } else {
      EXPECT_EQ(Export<int (*)(CProElement*)>(handle, "TestGetDaten")(item), 4711);
    }

    ASSERT_TRUE(kalm::host::UnloadModule(module_));
    EXPECT_EQ(detached, 1);
    EXPECT_EQ(kalm::host::LiveRegistrations().size(), before.size());
    EXPECT_TRUE(kalm::host::PrintTopicRoots().empty());
    EXPECT_TRUE(kalm::host::LoadedModules().empty());
    EXPECT_EQ(gebaeude->FindElex(L"TestProjekt"), nullptr);
    EXPECT_EQ(htPrj()->FindElex(L"TestAlt"), nullptr);
    // What the extension stored stays with the building, so nothing is lost by saving now.
    EXPECT_EQ(gebaeude->GetUnknownNodes().GetCount(), 1);
    EXPECT_FALSE(kalm::host::UnloadModule(module_));
  }
}

TEST_F(ModuleLoad, ModuleWithoutEntryIsRefusedByName) {
  const kalm::host::LoadResult r = kalm::host::LoadModule(kNoEntryPath);
  EXPECT_EQ(r.status, LoadStatus::NoEntry);
  EXPECT_EQ(r.module, nullptr);
  EXPECT_NE(r.message.Find(kNoEntryPath), -1) << r.message.ToUtf8();
  EXPECT_NE(r.message.Find(L"QuorelHTFunc10"), -1) << r.message.ToUtf8();
  EXPECT_TRUE(kalm::host::LoadedModules().empty());
  EXPECT_EQ(GetModuleHandleW(kNoEntryPath), nullptr);  // unloaded again
}

TEST_F(ModuleLoad, MissingFileIsRefusedByName) {
  const CString path = L"/nonexistent/libNichtDa.so";
  const kalm::host::LoadResult r = kalm::host::LoadModule(path);
  EXPECT_EQ(r.status, LoadStatus::CannotLoad);
  EXPECT_NE(r.message.Find(path), -1) << r.message.ToUtf8();
}

TEST_F(ModuleLoad, UnloadingWithNothingLoadedIsSafe) {
  EXPECT_FALSE(kalm::host::UnloadModule(nullptr));
  kalm::host::UnloadAllModules();
  EXPECT_TRUE(kalm::host::LoadedModules().empty());
}

TEST_F(ModuleLoad, LoadingWithoutDrivingCallsOnlyTheEntry) {
  const kalm::host::LoadResult r = kalm::host::LoadModule(kModulePath, false);
  ASSERT_EQ(r.status, LoadStatus::Loaded);
  EXPECT_EQ(*Export<int*>(r.handle, "g_initModuleCount"), 0);
  CString name;
  EXPECT_EQ(r.module->GetModulName(name, 77), L"");  // the long name comes with InitModule
  // Asked to drive it later, the host drives it then.
  kalm::host::LoadModule(kModulePath, true);
  EXPECT_EQ(*Export<int*>(r.handle, "g_initModuleCount"), 1);
  EXPECT_EQ(r.module->GetModulName(name, 77), L"Testmodul");
  EXPECT_EQ(r.module->GetModulName(name, 32), L"");
}

}  // namespace
