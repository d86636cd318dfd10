// The driver: the notices of each action in order, and what no user can do.
#include "modal_fixture.h"

using kalm::ui::Driver;
using kalm::ui::UserActionError;

namespace {

// The fixture fills the controls of the page so that picks, tabs and drags have something to act
// on, and leaves the notice log empty for each test.
class DriverTest : public ModalTest {
 protected:
  // The base class has to run first because the lookups below need the finished page.
  void SetUp() override {
    ModalTest::SetUp();
    auto* combo = static_cast<CComboBox*>(page.GetDlgItem(407));
    combo->AddString(L"Gas");
    combo->AddString(L"\u00d6l");
    auto* list = static_cast<CListBox*>(page.GetDlgItem(408));
    list->AddString(L"Reihenhaus");
    list->AddString(L"Einfamilienhaus");
    auto* tab = static_cast<CTabCtrl*>(page.GetDlgItem(411));
    tab->InsertItem(0, L"Grundlast");
    tab->InsertItem(1, L"Spitzenlast");
    auto* slider = static_cast<CSliderCtrl*>(page.GetDlgItem(409));
    // The range comes before the position so that 50 already lies within 20 to 105 when it is set.
    slider->SetRange(20, 105);
    slider->SetPos(50);
    // Start on 402, so each action's focus move shows in the log.
    page.GetDlgItem(402)->SetFocus();
    // Filling the controls and moving the focus may leave notices of their own, which must not
    // count towards the first action.
    page.log.clear();
  }
};

// All cases share one page, so what they do adds up and is checked after the loop; only focus and
// log start afresh. Each expected list begins with 402 losing the focus, except where the focus
// stays: typing into 402 itself and clicking the static 412, which takes none.
TEST_F(DriverTest, EachActionPlaysItsNoticesInOrder) {
  struct Case {
    const char* name;
    std::function<void(Driver&)> act;
    std::vector<std::string> notices;
  };
  const Case cases[] = {
      {"Type", [](Driver& u) { u.Type(401, L"12,5"); }, {N(402, EN_KILLFOCUS), N(401, EN_SETFOCUS), N(401, EN_CHANGE)}},
      {"Type in the same field", [](Driver& u) { u.Type(402, L"x"); }, {N(402, EN_CHANGE)}},
      {"Leave", [](Driver& u) { u.Leave(); }, {N(402, EN_KILLFOCUS)}},  // to the button 403
      {"Click a button", [](Driver& u) { u.Click(403); }, {N(402, EN_KILLFOCUS), N(403, BN_CLICKED)}},
      {"Click a check box", [](Driver& u) { u.Click(404); }, {N(402, EN_KILLFOCUS), N(404, BN_CLICKED)}},
      {"Pick in a combo", [](Driver& u) { u.Pick(407, L"\u00d6l"); },
       {N(402, EN_KILLFOCUS), N(407, CBN_SETFOCUS), N(407, CBN_SELCHANGE), N(407, CBN_SELENDOK)}},
      {"Type in a combo", [](Driver& u) { u.TypeInCombo(407, L"Holz"); },
       {N(402, EN_KILLFOCUS), N(407, CBN_SETFOCUS), N(407, CBN_EDITCHANGE)}},
      {"Pick in a list", [](Driver& u) { u.Pick(408, 1); },
       {N(402, EN_KILLFOCUS), N(408, LBN_SETFOCUS), N(408, LBN_SELCHANGE)}},
      // Drag 50 -> 55: a custom draw at each position, then the capture released.
      {"Drag", [](Driver& u) { u.Drag(409, {51, 52, 53, 54, 55}); },
       {N(402, EN_KILLFOCUS), N(409, NM_CUSTOMDRAW), N(409, NM_CUSTOMDRAW), N(409, NM_CUSTOMDRAW),
        N(409, NM_CUSTOMDRAW), N(409, NM_CUSTOMDRAW), N(409, NM_RELEASEDCAPTURE)}},
      {"PickDate", [](Driver& u) { u.PickDate(410, COleDateTime(2021, 5, 1, 0, 0, 0)); },
       {N(402, EN_KILLFOCUS), N(410, DTN_DATETIMECHANGE)}},
      {"SelectTab", [](Driver& u) { u.SelectTab(411, 1); }, {N(402, EN_KILLFOCUS), N(411, TCN_SELCHANGE)}},
      {"Click a notify static", [](Driver& u) { u.Click(412); }, {N(412, STN_CLICKED)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Focus is moved before the log is cleared. In the other order the notices of this move would
    // appear in front of those of the action.
    page.GetDlgItem(402)->SetFocus();
    page.log.clear();
    Driver u(page);
    c.act(u);
    EXPECT_EQ(page.log, c.notices);
  }
  // Notices alone do not prove that the controls changed, so the final state is checked as well.
  // The slider stands at the last position of the drag, and the combo keeps item 1 although "Holz"
  // was typed into it afterwards.
  EXPECT_EQ(static_cast<CSliderCtrl*>(page.GetDlgItem(409))->GetPos(), 55);
  EXPECT_EQ(static_cast<CComboBox*>(page.GetDlgItem(407))->GetCurSel(), 1);
  EXPECT_EQ(static_cast<CTabCtrl*>(page.GetDlgItem(411))->GetCurSel(), 1);
  CString typed;
  page.GetDlgItem(401)->GetWindowText(typed);
  EXPECT_EQ(typed, L"12,5");
  // The check box was clicked once in the whole table; a second case that clicks 404 would turn it
  // off again.
  EXPECT_EQ(static_cast<CButton*>(page.GetDlgItem(404))->GetCheck(), BST_CHECKED);
}

TEST_F(DriverTest, ARadioClickChecksItAndClearsItsGroup) {
  Driver u(page);
  u.Click(405);
  // The first click is needed to make the test meaningful, because 405 has to be checked before
  // clicking 406 can clear it.
  u.Click(406);
  EXPECT_EQ(static_cast<CButton*>(page.GetDlgItem(405))->GetCheck(), BST_UNCHECKED);
  EXPECT_EQ(static_cast<CButton*>(page.GetDlgItem(406))->GetCheck(), BST_CHECKED);
}

// Each message names the control, the template and the obstacle, so a failing script can be
// understood from the text alone. Item 5 is out of range because the combo holds just two entries.
TEST_F(DriverTest, WhatNoUserCanDoThrows) {
  struct Case {
    const char* name;
    std::function<void(Driver&)> act;
    std::string message;
  };
  const Case cases[] = {
      {"hidden", [](Driver& u) { u.Type(413, L"1"); }, "control 413 of template 9200 is hidden"},
      {"disabled", [](Driver& u) { u.Click(414); }, "control 414 of template 9200 is disabled"},
      {"read-only", [](Driver& u) { u.Type(415, L"1"); }, "control 415 of template 9200 is read-only"},
      {"no window", [](Driver& u) { u.Click(4711); }, "control 4711 of template 9200 has no window"},
      {"no such item", [](Driver& u) { u.Pick(407, 5); }, "control 407 of template 9200 has no item 5"},
      {"a plain static", [](Driver& u) { u.Click(416); }, "control 416 of template 9200 is a static without notify"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Driver u(page);
    try {
      c.act(u);
      // This records the failure without leaving the test, so the remaining cases still run.
      ADD_FAILURE() << "no throw";
    } catch (const UserActionError& e) {
      EXPECT_EQ(std::string(e.what()), c.message);
    }
  }
  // The driver has to check the control before it moves the focus. Otherwise the rejected action
  // would already have logged the focus loss of 402.
  EXPECT_TRUE(page.log.empty());
}

}  // namespace
