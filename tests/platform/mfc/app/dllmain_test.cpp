// The DllMain a module links in: it runs the module's application on attach and
// detach, once per load of the library however often it is loaded.
#include <gtest/gtest.h>

#include "mfc/winapp.h"
#include "win/error.h"
#include "win/module.h"
#include "win/utf8.h"

namespace {

struct ModuleCounters {
  int* init;
  int* exit;
  int* constructions;
};

ModuleCounters Counters(HMODULE module) {
  auto get = [&](const char* name) {
    auto* p = reinterpret_cast<int*>(GetProcAddress(module, name));
    EXPECT_NE(p, nullptr) << name;
    return p;
  };
  return {get("g_initCount"), get("g_exitCount"), get("g_constructions")};
}

const std::wstring kPath = kalm::win::Utf8ToWide(TEST_MODULE_PATH);

TEST(DllMain, AttachAndDetachOncePerLoadOfTheLibrary) {
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    HMODULE first = LoadLibraryW(kPath.c_str());
    ASSERT_NE(first, nullptr);
    HMODULE second = LoadLibraryW(kPath.c_str());
    ASSERT_EQ(first, second);
    const ModuleCounters c = Counters(first);
    int detached = 0;
    auto observe = reinterpret_cast<void (*)(int*)>(GetProcAddress(first, "SetExitObserver"));
    ASSERT_NE(observe, nullptr);
    observe(&detached);
    EXPECT_EQ(*c.constructions, 1);
    EXPECT_EQ(*c.init, 1);
    EXPECT_EQ(*c.exit, 0);
    // The application ran with the module's own resources in force.
    auto* resource = reinterpret_cast<HINSTANCE*>(GetProcAddress(first, "g_resourceAtInit"));
    ASSERT_NE(resource, nullptr);
    EXPECT_EQ(*resource, first);

    auto appName = reinterpret_cast<const wchar_t* (*)()>(GetProcAddress(first, "TestModuleAppName"));
    ASSERT_NE(appName, nullptr);
    EXPECT_STREQ(appName(), L"TestModul 2");

    ASSERT_TRUE(FreeLibrary(second));
    EXPECT_EQ(*c.exit, 0);  // still loaded once
    EXPECT_EQ(detached, 0);
    ASSERT_TRUE(FreeLibrary(first));
    EXPECT_EQ(detached, 1);
  }
}

TEST(DllMain, RefusedInitInstanceRefusesTheLoad) {
  setenv("TEST_MODULE_REFUSE", "1", 1);
  HMODULE module = LoadLibraryW(kPath.c_str());
  unsetenv("TEST_MODULE_REFUSE");
  EXPECT_EQ(module, nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_DLL_INIT_FAILED));
  // Nothing stays behind: the next load starts the application afresh.
  module = LoadLibraryW(kPath.c_str());
  ASSERT_NE(module, nullptr);
  EXPECT_EQ(*Counters(module).init, 1);
  FreeLibrary(module);
}

TEST(DllMain, ApplicationOfTheModuleIsFoundByItsAddress) {
  HMODULE module = LoadLibraryW(kPath.c_str());
  ASSERT_NE(module, nullptr);
  CWinApp* app = kalm::mfc::FindAppInModule(module);
  ASSERT_NE(app, nullptr);
  EXPECT_EQ(app->m_hInstance, module);
  // An address that lies in no module has no application.
  int onTheStack = 0;
  EXPECT_EQ(kalm::mfc::FindAppInModule(reinterpret_cast<HINSTANCE>(&onTheStack)), nullptr);
  FreeLibrary(module);
}

}  // namespace
