// Focus and tab order on the general-data page's shape.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mfc/controls.h"
#include "mfc/dlgtemplate.h"
#include "mfc/view.h"
#include "ui_fixture.h"

namespace {

class FocusPage : public CFormView {
 public:
  FocusPage() : CFormView(6040) {}
  std::vector<std::string> log;
  void OnKill5279() { log.push_back("kill 5279, focus " + std::to_string(CWnd::GetFocus()->GetDlgCtrlID())); }
  void OnSet5301() { log.push_back("set 5301"); }

 protected:
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(FocusPage, CFormView)
  ON_EN_KILLFOCUS(5279, OnKill5279)
  ON_EN_SETFOCUS(5301, OnSet5301)
END_MESSAGE_MAP()

class Focus : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    ASSERT_TRUE(page.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(), nullptr, 1));
  }
  int FocusId() { return CWnd::GetFocus() ? CWnd::GetFocus()->GetDlgCtrlID() : 0; }
  std::vector<int> TabWalk(int from, int steps, bool backward = false) {
    std::vector<int> ids;
    HWND h = page.GetDlgItem(from)->m_hWnd;
    for (int i = 0; i < steps; ++i) {
      h = kalm::ui::NextTabStop(h, backward);
      ids.push_back(kalm::ui::GetState(h)->id);
    }
    return ids;
  }
  FocusPage page;
};

TEST_F(Focus, TabOrderSkipsAndEntersGroupsAtTheirCheck) {
  page.CheckDlgButton(5371, BST_CHECKED);
  // 5303 hidden, 5304 notab, statics never; the legal-status group is entered at its check.
  EXPECT_EQ(TabWalk(5279, 9),
            (std::vector<int>{5283, 5300, 5301, 5302, 5371, 5030, 5031, 5400, 1370}));
  EXPECT_EQ(TabWalk(1370, 1), std::vector<int>{5279});  // wraps
  EXPECT_EQ(TabWalk(5279, 2, true), (std::vector<int>{1370, 5400}));
  EXPECT_EQ(TabWalk(5370, 1), std::vector<int>{5030});  // Tab leaves a group whole
  page.GetDlgItem(5300)->EnableWindow(FALSE);
  page.GetDlgItem(5373)->ShowWindow(SW_HIDE);  // hiding the box leaves its radios
  EXPECT_EQ(TabWalk(5283, 3), (std::vector<int>{5301, 5302, 5371}));
}

TEST_F(Focus, MoveOrderKillThenSet) {
  page.GetDlgItem(5279)->SetFocus();
  page.log.clear();
  page.GetDlgItem(5301)->SetFocus();
  // A's kill-focus already sees B as the focus; then B gets its set-focus.
  EXPECT_EQ(page.log, (std::vector<std::string>{"kill 5279, focus 5301", "set 5301"}));
}

TEST_F(Focus, OnlyLiveShownEnabledControlsTakeIt) {
  page.GetDlgItem(5279)->SetFocus();
  page.GetDlgItem(5303)->SetFocus();  // hidden
  page.GetDlgItem(IDC_STATIC)->SetFocus();  // a static
  page.GetDlgItem(5302)->SetFocus();  // read-only edits do
  EXPECT_EQ(FocusId(), 5302);
  page.GetDlgItem(5302)->EnableWindow(FALSE);  // a focus disabled goes to the page
  EXPECT_EQ(CWnd::GetFocus(), &page);
  page.SetFocus();  // the page hands it to its last control, else the first tab stop
  EXPECT_EQ(FocusId(), 5279);
  page.GetDlgItem(5301)->SetFocus();
  page.GetDlgItem(5301)->ShowWindow(SW_HIDE);
  EXPECT_EQ(CWnd::GetFocus(), &page);
  page.GetDlgItem(5301)->ShowWindow(SW_SHOW);
  page.SetFocus();
  EXPECT_EQ(FocusId(), 5301);
  page.DestroyWindow();
  EXPECT_EQ(CWnd::GetFocus(), nullptr);
}

}  // namespace
