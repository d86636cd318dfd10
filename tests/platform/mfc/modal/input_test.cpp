// Keys through PreTranslateMessage, Enter and Escape in a dialog, the mouse, commands
// through their update handler, page activation and the clock.
#include "afxdlgs.h"
#include "mfc/dialog.h"
#include "modal_fixture.h"
#include "win/time.h"

using kalm::ui::Driver;
using kalm::ui::GetFocusWindow;

namespace {

// The choice dialog's OK: with the focus on OK the standard OK (save, then end), else the
// focus moves on. 501 must hold 0 to 10.
class ChoiceDialog : public CDialog {
  // The script's step and its fault texts identify a dialog by runtime class, so
  // RUNTIME_CLASS(ChoiceDialog) below needs this declaration and its IMPLEMENT_DYNAMIC.
  DECLARE_DYNAMIC(ChoiceDialog)
 public:
  ChoiceDialog() : CDialog(9300) {}
  // Starts inside the range, so a case that leaves 501 alone would pass the save; the drives type
  // 7 (accepted) and 11 (refused).
  int value = 5;
  bool hideOk = false;
  // The base call comes first: it loads value into 501 through DoDataExchange, and OK is hidden
  // after that.
  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    if (hideOk) GetDlgItem(IDOK)->ShowWindow(SW_HIDE);
    return TRUE;
  }
  // Reached by Enter as well as by a click on OK. The test compares CWnd pointers, which works
  // because both calls give the same object for the same window.
  void OnOK() override {
    if (GetFocus() == GetDlgItem(IDOK)) {
      CDialog::OnOK();
    } else {
      // Moves the focus without a save, so the text in the edit is not checked on this way.
      NextDlgCtrl();
    }
  }
  // The order matters: on a save DDX_Text first reads 501 into value and marks it as the control
  // to go back to, then the range check looks at value. With 11 typed, the check fails, the focus
  // returns to 501 and the dialog stays open.
  void DoDataExchange(CDataExchange* pDX) override {
    DDX_Text(pDX, 501, value);
    DDV_MinMaxInt(pDX, value, 0, 10);
  }
  // Writes the control's text and leaves value as it is; value takes the 0 over at the next save.
  void OnStandard() { SetDlgItemText(501, L"0"); }
  DECLARE_MESSAGE_MAP()
};
IMPLEMENT_DYNAMIC(ChoiceDialog, CDialog)
BEGIN_MESSAGE_MAP(ChoiceDialog, CDialog)
  ON_BN_CLICKED(503, OnStandard)
END_MESSAGE_MAP()

HWND Item(CWnd& w, UINT id) { return w.GetDlgItem(static_cast<int>(id))->GetSafeHwnd(); }

using InputTest = ModalTest;

TEST_F(InputTest, ChoiceDialogEnterMovesOnAndOnlyEnterOnOkEnds) {
  struct Case {
    const char* name;
    bool hideOk;
    // Runs inside DoModal as the script's step for this dialog. It has to end the dialog, or the
    // run faults as still open.
    std::function<void(CDialog&)> drive;
    INT_PTR code;
    std::size_t beeps;
  };
  const Case cases[] = {
      {"Enter in an edit moves on, then on OK ends with 1", false,
       [](CDialog& d) {
         Driver u(d);
         u.Type(501, L"7");
         // The focus is on 501, so OnOK takes the NextDlgCtrl branch and lands on 502. The second
         // Enter finds the focus on OK, saves 7 and ends with IDOK.
         u.Key(VK_RETURN);
         EXPECT_EQ(GetFocusWindow(), Item(d, 502));
         u.Focus(IDOK);
         u.Key(VK_RETURN);
       },
       IDOK, 0},
      {"Enter on a focused push button clicks it", false,
       [](CDialog& d) {
         Driver u(d);
         u.Focus(503);
         // A focused push button takes Enter for itself ahead of the default button: OnStandard
         // writes "0", OnOK does not run and the dialog stays up until Escape.
         u.Key(VK_RETURN);
         CString text;
         d.GetDlgItemText(501, text);
         EXPECT_EQ(text, L"0");
         EXPECT_TRUE(d.IsRunning());
         u.Key(VK_ESCAPE);
       },
       IDCANCEL, 0},
      {"Escape ends with 2", false, [](CDialog& d) { Driver(d).Key(VK_ESCAPE); }, IDCANCEL, 0},
      {"with OK hidden Enter only beeps", true,
       [](CDialog& d) {
         Driver u(d);
         // With the default button hidden, Enter beeps in place of calling OnOK. The focus check
         // proves it: OnOK would have moved on from 501 through NextDlgCtrl.
         u.Key(VK_RETURN);
         EXPECT_TRUE(d.IsRunning());
         EXPECT_EQ(GetFocusWindow(), Item(d, 501));
         u.Key(VK_ESCAPE);
       },
       IDCANCEL, 1},
      {"a failing check keeps it open", false,
       [](CDialog& d) {
         Driver u(d);
         u.Type(501, L"11");
         u.Click(IDOK);  // the focus lands on OK; the save fails and takes it back
         EXPECT_TRUE(d.IsRunning());
         EXPECT_EQ(GetFocusWindow(), Item(d, 501));
         // Cancel makes no save, so the 11 still in 501 cannot hold the dialog open.
         u.Click(IDCANCEL);
       },
       IDCANCEL, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Both records are emptied for each case, so the beep count belongs to one case and the
    // message list after the loop holds what the last case left. The failing check therefore has
    // to stay last in the table.
    kalm::ui::ClearServiceRecords();
    kalm::mfc::ClearMessageBoxes();
    // The step must be in the script before DoModal, which takes it while it runs.
    script().Dialog(RUNTIME_CLASS(ChoiceDialog), c.drive);
    ChoiceDialog d;
    d.hideOk = c.hideOk;
    EXPECT_EQ(d.DoModal(), c.code);
    EXPECT_EQ(kalm::ui::Beeps().size(), c.beeps);
  }
  // The failing case showed the range message once.
  ASSERT_EQ(kalm::mfc::MessageBoxes().size(), 1u);
  EXPECT_EQ(kalm::mfc::MessageBoxes()[0].text, L"Bitte geben Sie eine Zahl zwischen 0 und 10 ein.");
}

// A click first moves the focus to the pressed control. Here 401's EN_KILLFOCUS handler shows a
// message and takes the focus back, so 403 gets no click and Click answers false.
TEST_F(InputTest, FailingKillFocusCheckEatsTheClick) {
  Driver u(page);
  u.Type(401, L"abc");
  // Set after the typing and followed by a clear, so the first log entry below comes from the
  // click on 403 and not from filling the edit.
  page.failCheck401 = true;
  page.log.clear();
  EXPECT_FALSE(u.Click(403));
  EXPECT_EQ(kalm::mfc::MessageBoxes().size(), 1u);
  EXPECT_EQ(GetFocusWindow(), Item(page, 401));
  // Looks through the whole log, since a click notice at any place would mean the press went
  // through in spite of the refusal.
  for (const std::string& line : page.log) EXPECT_NE(line, N(403, BN_CLICKED));
  EXPECT_EQ(page.log.front(), N(401, EN_KILLFOCUS));
}

// An edit that logs its PreTranslateMessage; the page turns Enter into Tab and swallows
// F10 with a beep, as the envelope page does.
class LoggingEdit : public CEdit {
 public:
  // Must be set before the edit is attached to its control, because PreTranslateMessage writes
  // through it for each message.
  std::vector<std::string>* log = nullptr;
  // Logs the key code, so Enter gives "edit 13". FALSE passes the message on to the page.
  BOOL PreTranslateMessage(MSG* pMsg) override {
    log->push_back("edit " + std::to_string(pMsg->wParam));
    return FALSE;
  }
};

class KeyPage : public LoggingPage {
 public:
  // The edit's log points here too, so one list shows which of the two saw a key first.
  std::vector<std::string> keys;
  // The entry is made before the rewrite: Enter is logged as 13 although it leaves here as Tab.
  BOOL PreTranslateMessage(MSG* pMsg) override {
    keys.push_back("page " + std::to_string(pMsg->wParam));
    // Changes the message in place and still returns FALSE, so the dialog keys that follow see a
    // Tab and move the focus from 401 to 402.
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_RETURN) pMsg->wParam = VK_TAB;
    // Windows sends F10 as WM_SYSKEYDOWN, so a test for WM_KEYDOWN would miss it. TRUE then ends
    // the handling of the key.
    if (pMsg->message == WM_SYSKEYDOWN && pMsg->wParam == VK_F10) {
      MessageBeep(MB_ICONEXCLAMATION);
      return TRUE;
    }
    return FALSE;
  }
};

TEST_F(InputTest, PreTranslateRunsFromTheFocusUpAndMayRewriteOrSwallow) {
  KeyPage keyPage;
  ASSERT_TRUE(keyPage.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 416, 200), &frame, 2));
  LoggingEdit edit;
  edit.log = &keyPage.keys;
  // Ties the C++ object to the edit that Create made from the template, which puts its
  // PreTranslateMessage in the path. The page must exist first.
  ASSERT_TRUE(edit.SubclassDlgItem(401, &keyPage));
  Driver u(keyPage);
  u.Focus(401);
  u.Key(VK_RETURN);
  EXPECT_EQ(GetFocusWindow(), Item(keyPage, 402));  // Enter became Tab
  u.Focus(401);
  u.Key(VK_F10);
  EXPECT_EQ(GetFocusWindow(), Item(keyPage, 401));
  EXPECT_EQ(kalm::ui::Beeps(), (std::vector<UINT>{MB_ICONEXCLAMATION}));
  u.Key(VK_TAB, kalm::ui::kShift);  // Shift+Tab wraps back to the last tab stop
  // The expected control is worked out backwards from 401, so the test does not fix the id of the
  // last tab stop.
  EXPECT_EQ(kalm::ui::NextTabStop(Item(keyPage, 401), true), GetFocusWindow());
  // Two entries for each of three keys: 13 is Enter, 121 F10, 9 Tab. The rewritten Enter adds no
  // entry of its own, so the changed message does not start again at the edit.
  EXPECT_EQ(keyPage.keys, (std::vector<std::string>{"edit 13", "page 13", "edit 121", "page 121", "edit 9", "page 9"}));
  // edit is declared after keyPage and so is destroyed first, while the control's window still
  // lives. Detaching it keeps later messages away from the dead object.
  edit.UnsubclassWindow();
}

// Mouse: the hit window gets the cursor question, then the move; a notify static clicks.
class MousePage : public LoggingPage {
 public:
  std::vector<std::string> mouse;
  // Called through ON_WM_SETCURSOR, not as an override, so it must keep the signature that macro
  // expects. TRUE keeps the hand; FALSE lets the default handling set a cursor, which is the arrow
  // once 412 is hidden.
  BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) {
    if (pWnd && pWnd->GetDlgCtrlID() == 412) {
      ::SetCursor(LoadCursor(nullptr, IDC_HAND));
      mouse.push_back("hand");
      return TRUE;
    }
    return FALSE;
  }
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(MousePage, LoggingPage)
  ON_WM_SETCURSOR()
END_MESSAGE_MAP()

TEST_F(InputTest, MouseHitsTheTopmostVisibleChild) {
  MousePage p;
  // The page is placed away from the origin so that client and screen coordinates differ and a
  // mix-up of the two would show.
  ASSERT_TRUE(p.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(20, 30, 436, 230), &frame, 2));
  CRect r;
  // GetWindowRect answers in screen coordinates while the driver takes points relative to the
  // page, hence the conversion. Three pixels in from the corner keeps the point off the control's
  // edge.
  p.GetDlgItem(412)->GetWindowRect(r);
  p.ScreenToClient(r);
  const CPoint inside(r.left + 3, r.top + 3);
  Driver u(p);
  EXPECT_EQ(u.MouseMove(inside), Item(p, 412));
  EXPECT_EQ(p.mouse, (std::vector<std::string>{"hand"}));
  EXPECT_EQ(kalm::ui::CurrentCursor(), LoadCursor(nullptr, IDC_HAND));
  POINT pt{};
  GetCursorPos(&pt);
  EXPECT_EQ(CPoint(pt), CPoint(20 + inside.x, 30 + inside.y));  // screen: the page sits at 20, 30
  p.log.clear();
  u.MouseClick(inside);
  EXPECT_EQ(p.log, (std::vector<std::string>{N(412, STN_CLICKED)}));
  // A hidden control lets the mouse through to the page.
  p.GetDlgItem(412)->ShowWindow(SW_HIDE);
  // The same point as before: with 412 hidden the hit falls to the page, OnSetCursor gets no 412
  // and the arrow comes back.
  EXPECT_EQ(u.MouseMove(inside), p.GetSafeHwnd());
  EXPECT_EQ(kalm::ui::CurrentCursor(), LoadCursor(nullptr, IDC_ARROW));
}

// Next and previous line through the update query, as the line pages answer 53000.
class LinePage : public LoggingPage {
 public:
  int line = 0, lines = 3, queries = 0, commands = 0;
  void OnUpdateNext(CCmdUI* pCmdUI) {
    ++queries;
    if (line + 1 < lines) {
      ++line;
      pCmdUI->Enable(FALSE);
    } else {
      pCmdUI->Enable(TRUE);
    }
  }
  void OnNext() { ++commands; }
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(LinePage, LoggingPage)
  ON_UPDATE_COMMAND_UI(53000, OnUpdateNext)
  ON_COMMAND(53000, OnNext)
END_MESSAGE_MAP()

TEST_F(InputTest, InvokeCommandAsksOnceAndPumpingNeverAsks) {
  LinePage p;
  ASSERT_TRUE(p.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 416, 200), &frame, 2));
  // Gives the pump a message to work through. An update query during pumping would already move
  // line, so queries must still be 0 afterwards.
  p.PostMessage(WM_NULL);
  kalm::ui::PumpMessages();
  EXPECT_EQ(p.queries, 0);
  EXPECT_FALSE(kalm::ui::InvokeCommand(&p, 53000));  // moved to line 1, disabled: nothing sent
  EXPECT_FALSE(kalm::ui::InvokeCommand(&p, 53000));
  EXPECT_TRUE(kalm::ui::InvokeCommand(&p, 53000));  // at the last line: enabled, sent
  // Two of the three queries moved the line; the third left it at 2, the last index, and let the
  // one command through.
  EXPECT_EQ(p.line, 2);
  EXPECT_EQ(p.queries, 3);
  EXPECT_EQ(p.commands, 1);
  // True means the command was sent, not that a handler took it: the page's map has no entry for
  // 4711.
  EXPECT_TRUE(kalm::ui::InvokeCommand(&p, 4711));  // no update handler: sent
}

TEST_F(InputTest, HelpAndMainWindowCommandsAreRecorded) {
  page.WinHelp(137121, HELP_CONTEXT);
  // With the high word of wParam zero this looks like a menu command, and the id lands in the main
  // window's list.
  AfxGetMainWnd()->SendMessage(WM_COMMAND, 57670);
  ASSERT_EQ(kalm::ui::HelpCalls().size(), 1u);
  EXPECT_EQ(kalm::ui::HelpCalls()[0].data, 137121u);
  EXPECT_EQ(kalm::ui::MainWindowCommands(), (std::vector<UINT>{57670}));
}

// Activation: the log of both pages in one list.
class ActivePage : public LoggingPage {
 public:
  // Has to be set before Create, since the handlers write to it directly and the creation may
  // already call them.
  std::vector<std::string>* shared = nullptr;
  std::string name;
  void OnShowWindow(BOOL bShow, UINT) { shared->push_back(name + (bShow ? " shown" : " hidden")); }
  // Replaces the base's load counter: what counts here is the place of the exchange among the
  // other events, and whether it saves or loads.
  void DoDataExchange(CDataExchange* pDX) override {
    shared->push_back(name + (pDX->m_bSaveAndValidate ? " save" : " load"));
  }
  // Notes a lost focus for whichever control sends it, with the page's visibility at that moment,
  // which shows that the check runs while the page is still on screen.
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
    if (HIWORD(wParam) == EN_KILLFOCUS) {
      shared->push_back(name + " kill-focus, visible " + std::to_string(IsWindowVisible()));
      if (failCheck) {
        AfxMessageBox(L"Bitte geben Sie eine Zahl ein.");
        // Taking the focus back is how the page refuses: Activate then answers false and leaves
        // both pages as they were.
        GetDlgItem(LOWORD(wParam))->SetFocus();
      }
    }
    return LoggingPage::OnCommand(wParam, lParam);
  }
  bool failCheck = false;
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(ActivePage, LoggingPage)
  ON_WM_SHOWWINDOW()
END_MESSAGE_MAP()

TEST_F(InputTest, ActivationSavesBeforeHidingAndShowsBeforeLoading) {
  std::vector<std::string> log;
  ActivePage a, b;
  a.shared = b.shared = &log;
  a.name = "a";
  b.name = "b";
  ASSERT_TRUE(a.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 416, 200), &frame, 2));
  ASSERT_TRUE(b.Create(nullptr, nullptr, WS_CHILD, CRect(0, 0, 416, 200), &frame, 3));
  // Typing leaves the focus in 401 of a, so the page has a focus to lose. The clear drops what the
  // creation and the typing logged.
  Driver(a).Type(401, L"3");
  log.clear();

  a.failCheck = true;
  EXPECT_FALSE(kalm::ui::Activate(&a, &b));
  // A refusal stops everything after the check: neither page is hidden, shown or loaded.
  EXPECT_EQ(log, (std::vector<std::string>{"a kill-focus, visible 1"}));
  EXPECT_TRUE(a.IsWindowVisible());
  EXPECT_FALSE(b.IsWindowVisible());
  EXPECT_EQ(GetFocusWindow(), Item(a, 401));

  a.failCheck = false;
  log.clear();
  EXPECT_TRUE(kalm::ui::Activate(&a, &b));
  // The log has no "a save": the page being left gets its say through the kill-focus notice, and
  // the exchange runs for b alone, after it is shown.
  EXPECT_EQ(log, (std::vector<std::string>{"a kill-focus, visible 1", "a hidden", "b shown", "b load"}));
  EXPECT_FALSE(a.IsWindowVisible());
  EXPECT_TRUE(b.IsWindowVisible());

  log.clear();
  EXPECT_TRUE(kalm::ui::Activate(&b, &b));  // same page, new element: the load only
  EXPECT_EQ(log, (std::vector<std::string>{"b load"}));
  log.clear();
  EXPECT_TRUE(kalm::ui::Activate(&b, &a, true));  // just made: its initial update loaded it
  EXPECT_EQ(log, (std::vector<std::string>{"b hidden", "a shown"}));
}

TEST_F(InputTest, OneClockBehindTheTimeCalls) {
  // Zeroed so that seconds and milliseconds are 0 and the count of seconds below comes out exact.
  SYSTEMTIME fixed{};
  fixed.wYear = 2024;
  fixed.wMonth = 2;
  fixed.wDay = 29;
  // 23:30 makes 23 × 3600 + 30 × 60 = 84600 s, the part of the day in the sum below.
  fixed.wHour = 23;
  fixed.wMinute = 30;
  kalm::win::ScopedClock clock(fixed);
  SYSTEMTIME now{};
  GetSystemTime(&now);
  EXPECT_EQ(now.wYear, 2024);
  EXPECT_EQ(now.wMonth, 2);
  EXPECT_EQ(now.wDay, 29);
  EXPECT_EQ(now.wMinute, 30);
  // 1709249400 s = 29.2.2024 23:30 UTC (19782 days × 86400 + 84600)
  EXPECT_EQ(CTime::GetCurrentTime().GetTime(), 1709249400);
  {
    // A nested clock takes over for this block. When it ends, the year must be 2024 again: the
    // outer clock comes back, not the real time.
    kalm::win::ScopedClock inner(std::time_t{0});
    GetSystemTime(&now);
    EXPECT_EQ(now.wYear, 1970);
  }
  GetSystemTime(&now);
  EXPECT_EQ(now.wYear, 2024);
}

}  // namespace
