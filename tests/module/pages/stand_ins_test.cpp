// The stand-ins the pages use of services not built yet: the dialogs answer from the modal
// script with their variant.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "QHTBase.h"
#include "frame/projekt_item.h"
#include "frame/globals.h"
#include "frame/projekt_zugriff.h"
#include "frame/resource_guard.h"
#include "frame/variante.h"
#include "mfc/modal.h"
#include "mfc/modulestate.h"
#include "mfc/winapp.h"
#include "mfc/ui.h"

namespace {

// Each test starts with a freshly loaded module and an empty project, and ends by checking that
// its dialog script was used up.
class StandInsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    kalm::ui::ResetForTests();
    kalm::host::UnloadAllModules();
    kalm::host::NewProject();
    const kalm::host::LoadResult r = kalm::host::LoadModule(CString(KALM_MODULE_PATH), true);
    ASSERT_EQ(r.status, kalm::host::LoadStatus::Loaded) << r.message.ToUtf8();
    kalm::host::ClearRecords();
    // Strict mode is switched on last, after the reset above, so the reset can't undo it.
    kalm::ui::Script::Current().SetStrict(true);
  }
  void TearDown() override {
    kalm::ui::Script& script = kalm::ui::Script::Current();
    // The script is checked before the reset below clears it. The front() in the message is
    // evaluated only on failure, when the list has an entry.
    EXPECT_TRUE(script.Remaining().empty()) << script.Remaining().front();
    EXPECT_TRUE(script.Faults().empty()) << script.Faults().front();
    kalm::host::ClosePages();
    kalm::host::UnloadAllModules();
    kalm::host::NewProject();
    kalm::ui::ResetForTests();
  }
};

}  // namespace
