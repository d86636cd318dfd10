// The module loaded once for the whole test program: the catalogues the reference twin is
// built from are read once per process, so a reload within one process would lose them.
// Each test opens the box house afresh and closes its pages.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "QHTBase.h"
#include "frame/projekt_zugriff.h"
#include "frame/variante.h"
#include "mfc/modal.h"
#include "mfc/msgbox.h"
#include "mfc/ui.h"
#include "trav/translation.h"

namespace kalm::pages::testing {

// The texts of the message boxes shown so far, in order.
inline std::vector<CString> MessageTexts() {
  std::vector<CString> out;
  for (const auto& m : kalm::mfc::MessageBoxes()) out.push_back(m.text);
  return out;
}

class ModulUmgebung : public ::testing::Environment {
 public:
  void SetUp() override {
    kalm::ui::ResetForTests();
    kalm::host::NewProject();
    const kalm::host::LoadResult r = kalm::host::LoadModule(CString(KALM_MODULE_PATH), true);
    ASSERT_EQ(r.status, kalm::host::LoadStatus::Loaded) << r.message.ToUtf8();
  }
  void TearDown() override {
    kalm::host::ClosePages();
    kalm::host::UnloadAllModules();
    kalm::host::NewProject();
    kalm::ui::ResetForTests();
  }
};

class BoxHausTest : public ::testing::Test {
 protected:
  void SetUp() override {
    kalm::host::ClosePages();
    CString error;
    ASSERT_TRUE(kalm::host::OpenProject(CString(KALM_BOX_HOUSE), &error)) << error.ToUtf8();
    kalm::ui::Script::Current().Reset();
    kalm::ui::Script::Current().SetStrict(true);
    kalm::host::ClearRecords();
    kalm::mfc::ClearMessageBoxes();
    kalm::ui::ClearServiceRecords();
    variante = GetBasisVariante();
    ASSERT_NE(variante, nullptr);
  }
  void TearDown() override {
    CTranslationManager::GetInstance()->SetMarkingPrefix(CString());
    kalm::ui::Script& script = kalm::ui::Script::Current();
    EXPECT_TRUE(script.Remaining().empty()) << script.Remaining().front();
    EXPECT_TRUE(script.Faults().empty()) << script.Faults().front();
    EXPECT_TRUE(kalm::host::GetRecords().templateFaults.empty());
    script.Reset();
    kalm::host::SelectElement(nullptr);
    kalm::host::ClosePages();
  }

  CKalmVariante* variante = nullptr;
};

}  // namespace kalm::pages::testing
