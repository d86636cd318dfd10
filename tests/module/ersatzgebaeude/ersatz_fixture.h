// A new project whose base variant is a quick-entry residential building (A_N, A/Ve and
// q_h given, no components), the module loaded once for the program, and a strict script.
#pragma once

#include <gtest/gtest.h>

#include "QHTBase.h"
#include "frame/projekt_zugriff.h"
#include "frame/variante.h"
#include "host/recorder.h"
#include "mfc/modal.h"
#include "mfc/msgbox.h"
#include "mfc/ui.h"

namespace kalm::ersatz::testing {

class ModulUmgebung : public ::testing::Environment {
 public:
  // The interface is reset and a project exists before the module is loaded. TearDown unloads the
  // module first and only then replaces the project.
  void SetUp() override {
    kalm::ui::ResetForTests();
    kalm::host::NewProject();
    const kalm::host::LoadResult r = kalm::host::LoadModule(CString(KALM_MODULE_PATH), true);
    ASSERT_EQ(r.status, kalm::host::LoadStatus::Loaded) << r.message.ToUtf8();
  }
  void TearDown() override {
    kalm::host::UnloadAllModules();
    kalm::host::NewProject();
    kalm::ui::ResetForTests();
  }
};

class SchnelleingabeTest : public ::testing::Test {
 protected:
  // The script and all records are cleared after the variant has been set up, so a test sees only
  // what its own steps caused.
  void SetUp() override {
    kalm::host::NewProject();
    htPrj()->setGebTyp(0);
    v = GetBasisVariante();
    ASSERT_NE(v, nullptr);
    v->enAusweisArt = 0;
    v->SetRegelwerk(2);
    v->SetEingabeVerfahren(1);
    Eingabe(150.0, 0.6, 100.0);
    kalm::ui::Script::Current().Reset();
    kalm::ui::Script::Current().SetStrict(true);
    kalm::host::ClearRecords();
    kalm::mfc::ClearMessageBoxes();
    kalm::ui::ClearServiceRecords();
  }
  // An answer that was scripted but not asked for fails the test here. The front() in each message
  // is evaluated only when the expectation fails, so it is not called on an empty list.
  void TearDown() override {
    kalm::ui::Script& script = kalm::ui::Script::Current();
    EXPECT_TRUE(script.Remaining().empty()) << script.Remaining().front();
    EXPECT_TRUE(script.Faults().empty()) << script.Faults().front();
    EXPECT_TRUE(kalm::host::GetRecords().templateFaults.empty());
    script.Reset();
  }

  void Eingabe(double an, double ave, double qh) {
    v->SetAN(an);
    v->SetAVe(ave);
    v->SetQh(qh);
  }

  static std::vector<CString> Boxen() {
    std::vector<CString> texte;
    for (const auto& b : kalm::mfc::MessageBoxes()) texte.push_back(b.text);
    return texte;
  }

  // Borrowed from the project and fetched anew for each test.
  CKalmVariante* v = nullptr;
};

}  // namespace kalm::ersatz::testing
