// The module's settings page in the host's options on the box house: the heating period and
// degree-day checks in both directions, "Standard", the surface resistances, help, apply;
// every change marks the project and recalculates it once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "QHTBase.h"
#include "frame/projekt_item.h"
#include "host/options.h"
#include "host/recorder.h"
#include "mfc/driver/driver.h"
#include "mfc/input.h"
#include "mfc/modal.h"
#include "mfc/msgbox.h"
#include "modul_fixture.h"
#include "pages/konfiguration_page.h"
#include "pages/waermeuebergang_dlg.h"

namespace {

using kalm::pages::testing::BoxHausTest;

const CString kMeldungHeiztage = L"Geben Sie eine Zahl zwischen 10 und 365 ein!";
const CString kMeldungGradtage = L"Geben Sie eine Zahl zwischen 10 und 10000 ein!";

std::vector<std::string> Messages() {
  std::vector<std::string> out;
  for (const auto& m : kalm::mfc::MessageBoxes()) out.push_back(m.text.ToUtf8());
  return out;
}

class KonfigurationTest : public BoxHausTest {
 protected:
  void SetUp() override {
    BoxHausTest::SetUp();
    projekt = GetProjektItem();
    ASSERT_NE(projekt, nullptr);
    // Values other than the defaults, so that each reset is a change.
    projekt->m_dHeiztageVor1995 = 300.0;
    projekt->m_dHeiztageAb1995 = 200.0;
    projekt->m_dGradtageVor1995 = 3000.0;
    projekt->m_dGradtageAb1995 = 2500.0;
    projekt->m_bElektrWarmwasserReferenz = 0;
    options = std::make_unique<kalm::host::OptionsDialog>();
    ASSERT_EQ(options->Pages().size(), 1u);
    page = dynamic_cast<CKalmKonfigurationPage*>(options->Pages()[0]);
    ASSERT_NE(page, nullptr);
    page->ShowWindow(SW_SHOW);
    page->UpdateData(FALSE);
    kalm::host::ClearRecords();
    kalm::mfc::ClearMessageBoxes();
  }
  void TearDown() override {
    options.reset();
    BoxHausTest::TearDown();
  }
  std::string Text(int id) const {
    CString t;
    page->GetDlgItemText(id, t);
    return t.ToUtf8();
  }
  static int Marks() { return kalm::host::GetRecords().modifiedMarks; }
  static int Calculations() { return kalm::host::GetRecords().calculations; }

  CKalmProjektItem* projekt = nullptr;
  std::unique_ptr<kalm::host::OptionsDialog> options;
  CKalmKonfigurationPage* page = nullptr;
};

TEST_F(KonfigurationTest, TheFieldsOfTheProject) {
  EXPECT_EQ(Text(5277), "200.0");
  EXPECT_EQ(Text(5065), "300.0");
  EXPECT_EQ(Text(5278), "2500.0");
  EXPECT_EQ(Text(5066), "3000.0");
  EXPECT_EQ(page->IsDlgButtonChecked(5307), 0u);
  CString titel;
  page->GetWindowText(titel);
  EXPECT_EQ(titel.ToUtf8(), "GEG/Kalm");
  EXPECT_EQ(page->GetWindowContextHelpId(), 6049u << 16);
  EXPECT_EQ(page->GetDlgItem(5065)->GetWindowContextHelpId(), (6049u << 16) + 5065u);
  // Tabbing through without a change neither marks nor recalculates.
  kalm::ui::Driver driver(*page);
  ASSERT_TRUE(driver.Focus(5065));
  driver.Leave();
  ASSERT_TRUE(driver.Focus(5066));
  driver.Leave();
  EXPECT_EQ(Marks(), 0);
  EXPECT_EQ(Calculations(), 0);
  EXPECT_TRUE(Messages().empty());
}

// Typed and left: out of range, the message and the default, shown at the load that
// follows the save; each a change from 300 d/a or 3000 Kd/a, marked and calculated once.
TEST_F(KonfigurationTest, TheRangesOfTheValuesBefore1995) {
  const struct {
    UINT id;
    const wchar_t* text;
    const CString* meldung;
    double heiztage, gradtage;
    const char* angezeigt;
  } faelle[] = {
      {5065, L"5", &kMeldungHeiztage, 275.0, 3000.0, "275.0"},
      {5065, L"365", nullptr, 365.0, 3000.0, "365.0"},
      {5065, L"365.5", &kMeldungHeiztage, 275.0, 3000.0, "275.0"},
      {5065, L"10", nullptr, 10.0, 3000.0, "10.0"},
      {5065, L"9,9", &kMeldungHeiztage, 275.0, 3000.0, "275.0"},
      {5066, L"9", &kMeldungGradtage, 300.0, 3600.0, "3600.0"},
      {5066, L"10000", nullptr, 300.0, 10000.0, "10000.0"},
      {5066, L"10000.5", &kMeldungGradtage, 300.0, 3600.0, "3600.0"},
  };
  kalm::ui::Driver driver(*page);
  for (const auto& f : faelle) {
    SCOPED_TRACE(CString(f.text).ToUtf8());
    projekt->m_dHeiztageVor1995 = 300.0;
    projekt->m_dGradtageVor1995 = 3000.0;
    page->UpdateData(FALSE);
    kalm::host::ClearRecords();
    kalm::mfc::ClearMessageBoxes();
    ASSERT_TRUE(driver.Type(f.id, f.text));
    driver.Leave();
    EXPECT_EQ(Messages(), f.meldung != nullptr ? std::vector<std::string>{f.meldung->ToUtf8()} : std::vector<std::string>{});
    EXPECT_EQ(projekt->m_dHeiztageVor1995, f.heiztage);
    EXPECT_EQ(projekt->m_dGradtageVor1995, f.gradtage);
    EXPECT_EQ(Text(f.id), f.angezeigt);
    EXPECT_EQ(Marks(), 1);
    EXPECT_EQ(Calculations(), 1);
  }
}

// A stored value out of range is reported and reset by a load too, and that reset is a
// change like any other.
TEST_F(KonfigurationTest, ALoadResetsAStoredValueOutOfRange) {
  projekt->m_dGradtageVor1995 = 20000.0;
  page->UpdateData(FALSE);
  EXPECT_EQ(Messages(), std::vector<std::string>{kMeldungGradtage.ToUtf8()});
  EXPECT_EQ(projekt->m_dGradtageVor1995, 3600.0);
  EXPECT_EQ(Text(5066), "20000.0") << "the reset shows at the next load";
  page->UpdateData(FALSE);
  EXPECT_EQ(Text(5066), "3600.0");
  EXPECT_EQ(Marks(), 1);
  EXPECT_EQ(Calculations(), 1);
}

// "Standard": the four numbers, the stored check box as it was; the options' OK applies the
// page, the box with it.
TEST_F(KonfigurationTest, StandardLeavesTheCheckBox) {
  projekt->m_bElektrWarmwasserReferenz = 1;
  page->UpdateData(FALSE);
  kalm::ui::Driver driver(*page);
  ASSERT_TRUE(driver.Click(5224));
  EXPECT_EQ(projekt->m_dHeiztageVor1995, 275.0);
  EXPECT_EQ(projekt->m_dHeiztageAb1995, 185.0);
  EXPECT_EQ(projekt->m_dGradtageVor1995, 3600.0);
  EXPECT_EQ(projekt->m_dGradtageAb1995, 2900.0);
  EXPECT_EQ(Text(5065), "275.0");
  EXPECT_EQ(Text(5277), "185.0");
  EXPECT_EQ(Text(5066), "3600.0");
  EXPECT_EQ(Text(5278), "2900.0");
  EXPECT_EQ(projekt->m_bElektrWarmwasserReferenz, 1);
  EXPECT_EQ(page->IsDlgButtonChecked(5307), 1u);
  EXPECT_EQ(Marks(), 1);
  EXPECT_EQ(Calculations(), 1);
  ASSERT_TRUE(driver.Click(5307));
  EXPECT_TRUE(options->Ok());
  EXPECT_EQ(projekt->m_bElektrWarmwasserReferenz, 0);
  EXPECT_EQ(Marks(), 2);
  EXPECT_EQ(Calculations(), 2);
}

// The surface resistances: OK recalculates every element and marks; Cancel does neither;
// the page reloads after both.
TEST_F(KonfigurationTest, TheSurfaceResistances) {
  kalm::ui::Driver driver(*page);
  for (int antwort : {IDCANCEL, IDOK}) {
    SCOPED_TRACE(antwort);
    kalm::host::ClearRecords();
    kalm::ui::ClearServiceRecords();
    kalm::ui::Script::Current().Dialog(RUNTIME_CLASS(CWaermeUebergang), antwort);
    projekt->m_dHeiztageAb1995 = 190.0;  // behind the page's back: the reload shows it
    ASSERT_TRUE(driver.Click(1027));
    ASSERT_EQ(kalm::ui::DialogRuns().size(), 1u);
    EXPECT_EQ(kalm::ui::DialogRuns()[0].templateId, 6039u);
    EXPECT_EQ(Text(5277), "190.0");
    EXPECT_EQ(Calculations(), antwort == IDOK ? 1 : 0);
    EXPECT_EQ(Marks(), antwort == IDOK ? 1 : 0);
    projekt->m_dHeiztageAb1995 = 200.0;
  }
}

// This host is no special edition: the page's own help, 0x20000 + 6049 = 137121, command 1.
TEST_F(KonfigurationTest, HelpIsThePagesOwn) {
  kalm::ui::ClearServiceRecords();
  page->SendMessage(WM_COMMAND, 57670, 0);
  ASSERT_EQ(kalm::ui::HelpCalls().size(), 1u);
  EXPECT_EQ(kalm::ui::HelpCalls()[0].data, 137121u);
  EXPECT_EQ(kalm::ui::HelpCalls()[0].command, 1u);
  EXPECT_TRUE(kalm::ui::MainWindowCommands().empty());
}

}  // namespace
