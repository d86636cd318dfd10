// Helpers of the host tests: the test module and its exported functions, a fixture that
// starts every test on a new project, files in the test's own folder.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "QHTBase.h"
#include "host/pages.h"
#include "win/module.h"

namespace host_test {

inline const CString kModulePath = CString(TEST_MODULE_PATH);
inline const CString kNoEntryPath = CString(TEST_NOENTRY_PATH);

// A function the loaded test module exports.
template <class F>
F Export(HMODULE module, const char* name) {
  auto f = reinterpret_cast<F>(GetProcAddress(module, name));
  EXPECT_NE(f, nullptr) << name;
  return f;
}

// Starts on a new project with no module loaded, and leaves it so.
class HostTest : public ::testing::Test {
 protected:
  void SetUp() override {
    kalm::host::UnloadAllModules();
    kalm::host::NewProject();
    kalm::host::ClearRecords();
    dir_ = std::filesystem::current_path() / ("tmp_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override {
    // A selection asked for and not yet run would otherwise run in a later test.
    kalm::host::ClosePages();
    kalm::host::UnloadAllModules();
    kalm::host::NewProject();
  }

  // Loads and drives the test module.
  HMODULE LoadTestModule() {
    const kalm::host::LoadResult r = kalm::host::LoadModule(kModulePath);
    EXPECT_EQ(r.status, kalm::host::LoadStatus::Loaded) << r.message.ToUtf8();
    module_ = r.module;
    return r.handle;
  }

  CString File(const char* name) const { return CString::FromUtf8((dir_ / name).string()); }

  static std::string Bytes(const CString& path) {
    std::ifstream in(path.ToUtf8(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

  static void WriteBytes(const CString& path, const std::string& bytes) {
    std::ofstream out(path.ToUtf8(), std::ios::binary);
    out << bytes;
  }

  std::filesystem::path dir_;
  CHtExtensionModule* module_ = nullptr;
};

// The children of an element through the host's child list.
inline std::vector<CProElement*> Children(CProElement* element, int type = 0) {
  std::vector<CProElement*> list;
  for (POSITION pos = element->GetFirstChild(type); pos != nullptr;) list.push_back(element->GetNextChild(pos, type));
  return list;
}

}  // namespace host_test
