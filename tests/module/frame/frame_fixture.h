// The fixture of the frame tests: the real module, loaded through the host's loader on a
// new project, and its module-wide values read by their symbols.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "QHTBase.h"
#include "TravV1.h"
#include "mfc/msgbox.h"
#include "win/module.h"

namespace frame_test {

inline const CString kModulPfad = CString(KALM_MODULE_PATH);

// A module-wide value of the loaded module, by its (unmangled) name.
template <class T>
T& Global(HMODULE modul, const char* name) {
  void* adresse = reinterpret_cast<void*>(GetProcAddress(modul, name));
  EXPECT_NE(adresse, nullptr) << name;
  return *static_cast<T*>(adresse);
}

// The registrations of one kind, in order.
inline std::vector<kalm::host::Registration> Registrations(kalm::host::RegistrationKind kind) {
  std::vector<kalm::host::Registration> liste;
  for (const auto& r : kalm::host::GetRecords().registrations) {
    if (r.kind == kind) liste.push_back(r);
  }
  return liste;
}

class FrameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    kalm::host::UnloadAllModules();
    kalm::host::NewProject();
    kalm::host::ClearRecords();
    kalm::mfc::ClearMessageBoxes();
  }
  void TearDown() override {
    kalm::host::UnloadAllModules();
    kalm::host::NewProject();
    CTranslationManager::GetInstance()->SetMarkingPrefix(L"");
  }

  // Loads the module; with drive the host registers and activates it.
  void LadeModul(bool drive) {
    const kalm::host::LoadResult r = kalm::host::LoadModule(kModulPfad, drive);
    ASSERT_EQ(r.status, kalm::host::LoadStatus::Loaded) << r.message.ToUtf8();
    modul_ = r.module;
    handle_ = r.handle;
  }

  // The certificate projects the workbench root shows (at most the current building's).
  std::vector<CProElement*> Projekte() const {
    std::vector<CProElement*> liste;
    CProElement* root = modul_->m_ModulItem.m_pRoot;
    if (root == nullptr) return liste;
    for (POSITION pos = root->GetFirstChild(); pos != nullptr;) liste.push_back(root->GetNextChild(pos));
    return liste;
  }

  CHtExtensionModule* modul_ = nullptr;
  HMODULE handle_ = nullptr;
};

}  // namespace frame_test
