// Message maps: every entry kind reaches its handler, maps chain to the base, notices
// re-enter, and setters and unbound wrappers send nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mfc/controls.h"
#include "mfc/view.h"
#include "ui_fixture.h"

namespace {

// The grid's notification codes and record.
constexpr UINT kGridRowLeft = static_cast<UINT>(-902);
// The cast wraps modulo 2^32, since NMHDR's code field is unsigned: -911 is stored as 4294966385.
// OnGrid casts it back to int, which is how the log can read "grid -911".
constexpr UINT kGridDelete = static_cast<UINT>(-911);
// The header must stay the first member. OnGrid gets only an NMHDR pointer and casts it back to
// the whole record, which works because both start at the same address.
struct GridNotify {
  NMHDR hdr;
  int col, row;
};

// Maps one id that Page leaves alone (1431) and one that Page maps again (5400), so a single
// derived object shows both the step up to the base map and the derived entry winning.
class BasePage : public CFormView {
 public:
  BasePage() : CFormView(6040) {}
  std::vector<std::string> log;
  void OnHostButton() { log.push_back("base 1431"); }
  void OnShared() { log.push_back("base 5400"); }

 protected:
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(BasePage, CFormView)
  ON_COMMAND(1431, OnHostButton)
  ON_BN_CLICKED(5400, OnShared)
END_MESSAGE_MAP()

class Page : public BasePage {
 public:
  void OnClicked() { log.push_back("clicked 5400"); }
  // One map entry covers 1146 to 1151, so the handler is told which id arrived.
  void OnRange(UINT id) { log.push_back("range " + std::to_string(id)); }
  void OnUpdateNext(CCmdUI* pCmdUI) {
    log.push_back("update 53000");
    pCmdUI->Enable(FALSE);
  }
  void OnKill() { log.push_back("killfocus 5279"); }
  void OnSel() { log.push_back("selchange 5030"); }
  void OnChange() { log.push_back("change 5279"); }
  // Serves both grid codes. The begin and end lines bracket each run, so a nested call shows up in
  // the log as a pair inside another pair.
  void OnGrid(UINT id, NMHDR* pNMHDR, LRESULT* pResult) {
    auto* n = reinterpret_cast<GridNotify*>(pNMHDR);
    const int code = static_cast<int>(pNMHDR->code);
    log.push_back("grid " + std::to_string(code) + " begin");
    if (pNMHDR->code == kGridRowLeft) {
      // Deleting the row comes back as -911 while -902 still runs.
      GridNotify del{{nullptr, 0, kGridDelete}, 1, n->row};
      // The send is synchronous: the -911 run ends before this returns, so the record can live on
      // the stack. ReentrantNotifiesFinishInOrder passes a null hwndFrom, so this also relies on
      // SendNotify having filled in the grid's window.
      kalm::ui::SendNotify(pNMHDR->hwndFrom, &del.hdr);
    }
    log.push_back("grid " + std::to_string(code) + " end");
    *pResult = 0;
  }
  // The 5 travels back through pResult and becomes the return value of SendNotify, which the test
  // compares.
  void OnCustomDraw(NMHDR*, LRESULT* pResult) {
    log.push_back("customdraw 5030");
    *pResult = 5;
  }
  LRESULT OnHelpTopic(WPARAM wParam, LPARAM) {
    log.push_back("help " + std::to_string(wParam));
    return 1;
  }
  int OnMouseActivate(CWnd*, UINT, UINT) {
    log.push_back("mouseactivate");
    return MA_NOACTIVATE;
  }
  void OnSize(UINT, int cx, int cy) { log.push_back("size " + std::to_string(cx) + "x" + std::to_string(cy)); }

 protected:
  DECLARE_MESSAGE_MAP()
};

// The second name is the map searched when no entry here matches; with CFormView in its place,
// 1431 would no longer reach BasePage. The grid entries use the range form with a range of one id
// because OnGrid takes the id as its first parameter, which a plain ON_NOTIFY handler does not.
BEGIN_MESSAGE_MAP(Page, BasePage)
  ON_BN_CLICKED(5400, OnClicked)
  ON_COMMAND_RANGE(1146, 1151, OnRange)
  ON_UPDATE_COMMAND_UI(53000, OnUpdateNext)
  ON_EN_KILLFOCUS(5279, OnKill)
  ON_EN_CHANGE(5279, OnChange)
  ON_CBN_SELCHANGE(5030, OnSel)
  ON_NOTIFY_RANGE(kGridRowLeft, 1370, 1370, OnGrid)
  ON_NOTIFY_RANGE(kGridDelete, 1370, 1370, OnGrid)
  ON_NOTIFY(NM_CUSTOMDRAW, 5030, OnCustomDraw)
  ON_MESSAGE(WM_USER + 0x197, OnHelpTopic)
  ON_WM_MOUSEACTIVATE()
  ON_WM_SIZE()
END_MESSAGE_MAP()

class MessageMaps : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    ASSERT_TRUE(page.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 100, 100), nullptr, 1));
    // Drops whatever creating the window logged, so each test compares only what it causes itself.
    page.log.clear();
  }
  Page page;
};

TEST_F(MessageMaps, EachEntryKindReachesItsHandler) {
  kalm::ui::NotifyParent(page.GetDlgItem(5400)->m_hWnd, BN_CLICKED);
  // A bare id in wParam leaves the high word 0, which is a plain command. 1147 lies inside 1146 to
  // 1151.
  page.SendMessage(WM_COMMAND, 1147);
  page.SendMessage(WM_COMMAND, 1431);  // only the base class maps it
  kalm::ui::NotifyParent(page.GetDlgItem(5279)->m_hWnd, EN_KILLFOCUS);
  kalm::ui::NotifyParent(page.GetDlgItem(5279)->m_hWnd, EN_CHANGE);
  kalm::ui::NotifyParent(page.GetDlgItem(5030)->m_hWnd, CBN_SELCHANGE);
  NMHDR draw{nullptr, 0, NM_CUSTOMDRAW};
  EXPECT_EQ(kalm::ui::SendNotify(page.GetDlgItem(5030)->m_hWnd, &draw), 5);
  EXPECT_EQ(page.SendMessage(WM_USER + 0x197, 5279, 0), 1);
  EXPECT_EQ(page.SendMessage(WM_MOUSEACTIVATE), MA_NOACTIVATE);
  // The page was created 100 by 100, so this is a real change of size and brings a WM_SIZE.
  page.MoveWindow(0, 0, 300, 200);
  const std::vector<std::string> expected = {
      "clicked 5400",  // the derived entry, not the base's for the same id
      "range 1147",    "base 1431", "killfocus 5279", "change 5279", "selchange 5030", "customdraw 5030",
      "help 5279",     "mouseactivate", "size 300x200"};
  EXPECT_EQ(page.log, expected);
}

TEST_F(MessageMaps, UpdateQueryAnswersThroughCCmdUI) {
  CCmdUI next;
  next.m_nID = 53000;
  // TRUE asks for the item to be disabled if nobody handles it. Here a handler exists and does the
  // disabling, so the call reports TRUE while the item ends up disabled.
  EXPECT_TRUE(next.DoUpdate(&page, TRUE));
  EXPECT_FALSE(next.m_bEnabled);
  CCmdUI unknown;
  unknown.m_nID = 4242;  // nobody handles it: disabled
  EXPECT_FALSE(unknown.DoUpdate(&page, TRUE));
  EXPECT_FALSE(unknown.m_bEnabled);
  CCmdUI command;
  command.m_nID = 1431;  // a command handler but no update handler: enabled
  command.DoUpdate(&page, TRUE);
  EXPECT_TRUE(command.m_bEnabled);
}

// The handler for -902 sends -911 from inside itself. The inner pair must close before the outer
// one does; a queued notice would put "grid -902 end" second.
TEST_F(MessageMaps, ReentrantNotifiesFinishInOrder) {
  GridNotify left{{nullptr, 0, kGridRowLeft}, 0, 4};
  kalm::ui::SendNotify(page.GetDlgItem(1370)->m_hWnd, &left.hdr);
  const std::vector<std::string> expected = {"grid -902 begin", "grid -911 begin", "grid -911 end", "grid -902 end"};
  EXPECT_EQ(page.log, expected);
}

TEST_F(MessageMaps, SettersSendNoNotices) {
  CComboBox& combo = *static_cast<CComboBox*>(page.GetDlgItem(5030));
  combo.AddString(L"a");
  combo.SetCurSel(0);
  page.SetDlgItemText(5279, L"neu");  // no EN_CHANGE
  page.CheckDlgButton(5300, BST_CHECKED);
  CSliderCtrl slider;
  CDateTimeCtrl picker;
  ASSERT_TRUE(slider.Create(WS_CHILD, CRect(), &page, 5065));
  ASSERT_TRUE(picker.Create(WS_CHILD, CRect(), &page, 5311));
  slider.SetRange(20, 105);
  slider.SetPos(200);
  EXPECT_EQ(slider.GetPos(), 105);  // clamped
  EXPECT_TRUE(picker.SetTime(COleDateTime(2021, 3, 5, 0, 0, 0)));
  // 2021 is not a leap year. A refused date must leave the earlier one in place, which is why the
  // day read back below is still 5.
  EXPECT_FALSE(picker.SetTime(COleDateTime(2021, 2, 29, 0, 0, 0)));  // no such day: refused
  COleDateTime t;
  picker.GetTime(t);
  EXPECT_EQ(t.GetDay(), 5);
  // Had the setters sent notices, "selchange 5030" or "change 5279" would stand here, as Page maps
  // both.
  EXPECT_TRUE(page.log.empty());
}

// A wrapper without a window has a null m_hWnd. Its calls must return a harmless value: CB_ERR for
// an index, since 0 would name a first item, and 0 or null elsewhere.
TEST_F(MessageMaps, UnboundWrappersDoNothing) {
  CEdit edit;
  CComboBox combo;
  CButton check;
  edit.SetWindowText(L"x");
  EXPECT_EQ(edit.GetWindowTextLength(), 0);
  EXPECT_EQ(combo.AddString(L"a"), CB_ERR);
  EXPECT_EQ(combo.GetCount(), 0);
  check.SetCheck(BST_CHECKED);
  EXPECT_EQ(check.GetCheck(), 0);
  EXPECT_EQ(edit.SendMessage(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"y")), 0);
  EXPECT_FALSE(edit.PostMessage(WM_COMMAND, 1));
  EXPECT_EQ(edit.GetFont(), nullptr);
  // Bound to the template's control, the same calls act.
  ASSERT_TRUE(edit.SubclassDlgItem(5279, &page));
  edit.SetWindowText(L"x");
  EXPECT_EQ(edit.GetWindowTextLength(), 1);
  // The handle leads back to this very object, not to a second wrapper for the same window.
  EXPECT_EQ(CWnd::FromHandle(edit.m_hWnd), &edit);
  // A destroyed window's handle reaches nothing.
  const HWND h = edit.m_hWnd;
  // The edit is a child of the page and goes down with it, which clears the wrapper's m_hWnd too.
  // That is why the handle was copied beforehand.
  page.DestroyWindow();
  EXPECT_EQ(edit.m_hWnd, nullptr);
  EXPECT_EQ(CWnd::FromHandle(h), nullptr);
  EXPECT_EQ(kalm::ui::GetState(h), nullptr);
}

TEST_F(MessageMaps, CreateWithoutTemplateFails) {
  struct Missing : CFormView {
    Missing() : CFormView(4999) {}
  } view;
  EXPECT_FALSE(view.Create(nullptr, nullptr, WS_CHILD, CRect(), nullptr, 9));
  EXPECT_EQ(view.m_hWnd, nullptr);
  LPCREATESTRUCT none = nullptr;
  // -1 is the result by which OnCreate tells the framework to abandon the window.
  EXPECT_EQ(view.OnCreate(none), -1);
}

}  // namespace
