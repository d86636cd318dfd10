// Modal runs: DoModal and EndDialog, nesting, the script's faults, exceptions in a run.
#include <stdexcept>

#include "mfc/dialog.h"
#include "modal_fixture.h"

using kalm::ui::Driver;
using kalm::ui::GetFocusWindow;
using kalm::ui::Script;
using kalm::ui::ScriptFault;

namespace {

// Global because B and C are locals inside click handlers, out of the tests' reach. SetUp empties
// it for each test.
std::vector<std::string> g_events;

// A opens B with 102, B opens C with 202; each logs its init, destruction and the codes.
class DialogC : public CDialog {
  DECLARE_DYNAMIC(DialogC)
 public:
  DialogC() : CDialog(9103) {}
  BOOL OnInitDialog() override {
    g_events.push_back("C init");
    return CDialog::OnInitDialog();
  }
  // Called once the window is gone but before DoModal returns, so "destroyed" comes before "ended"
  // in the log. The object lives on the stack and must not be deleted here.
  void PostNcDestroy() override { g_events.push_back("C destroyed"); }
};
IMPLEMENT_DYNAMIC(DialogC, CDialog)

class DialogB : public CDialog {
  DECLARE_DYNAMIC(DialogB)
 public:
  DialogB() : CDialog(9102) {}
  // Runs a second modal dialog inside a click handler. DoModal has to return before the text can
  // be built, so "C ended" is logged after all that C logs itself, and an exception out of the run
  // skips the entry.
  void OpenC() {
    DialogC c;
    g_events.push_back("C ended " + std::to_string(c.DoModal()));
  }
  void PostNcDestroy() override { g_events.push_back("B destroyed"); }
  DECLARE_MESSAGE_MAP()
};
IMPLEMENT_DYNAMIC(DialogB, CDialog)
BEGIN_MESSAGE_MAP(DialogB, CDialog)
  ON_BN_CLICKED(202, OpenC)
END_MESSAGE_MAP()

class DialogA : public CDialog {
  DECLARE_DYNAMIC(DialogA)
 public:
  DialogA() : CDialog(9101) {}
  void OpenB() {
    DialogB b;
    g_events.push_back("B ended " + std::to_string(b.DoModal()));
  }
  void PostNcDestroy() override { g_events.push_back("A destroyed"); }
  DECLARE_MESSAGE_MAP()
};
IMPLEMENT_DYNAMIC(DialogA, CDialog)
BEGIN_MESSAGE_MAP(DialogA, CDialog)
  ON_BN_CLICKED(102, OpenB)
END_MESSAGE_MAP()

// Ends itself in OnInitDialog, as a choice dialog without a catalogue does.
class EndsAtOnce : public CDialog {
  DECLARE_DYNAMIC(EndsAtOnce)
 public:
  // Shares template 9103 with DialogC; the runtime class still tells the two apart.
  EndsAtOnce() : CDialog(9103) {}
  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    // Ends the dialog before its run has begun. DoModal then returns IDCANCEL and asks the script
    // for no step.
    EndDialog(IDCANCEL);
    return TRUE;
  }
};
IMPLEMENT_DYNAMIC(EndsAtOnce, CDialog)

class ModalRunTest : public ModalTest {
 protected:
  void SetUp() override {
    ModalTest::SetUp();
    // The list outlives a test, so entries of an earlier one would upset the comparisons.
    g_events.clear();
  }
};

TEST_F(ModalRunTest, NestedRunsAnswerTheirCodesAndGiveTheFocusBack) {
  // Gives the host a focused control to lose and regain. The clear removes this first focus change
  // from the log.
  page.GetDlgItem(402)->SetFocus();
  page.log.clear();
  // The steps stand in the order in which the dialogs open: A, then B, then C.
  script()
      .Dialog(RUNTIME_CLASS(DialogA),
              [](CDialog& a) {
                // Returns after B has closed, because the click's handler runs B's whole modal
                // run, with C inside it. The click on OK therefore meets A as the active dialog
                // again.
                Driver(a).Click(102);
                Driver(a).Click(IDOK);
              })
      .Dialog(RUNTIME_CLASS(DialogB),
              [](CDialog& b) {
                Driver(b).Click(202);
                Driver(b).Click(IDCANCEL);
              })
      .Dialog(RUNTIME_CLASS(DialogC), IDOK);
  DialogA a;
  EXPECT_EQ(a.DoModal(), IDOK);
  // The innermost dialog finishes first. Codes 1 and 2 are C's IDOK and B's IDCANCEL; A has no
  // "ended" entry because the test calls its DoModal itself.
  EXPECT_EQ(g_events, (std::vector<std::string>{"C init", "C destroyed", "C ended 1", "B destroyed", "B ended 2",
                                                 "A destroyed"}));
  // The opener's control lost the focus to A and got it back at the end.
  EXPECT_EQ(GetFocusWindow(), page.GetDlgItem(402)->GetSafeHwnd());
  // One loss and one return for three dialogs: the focus changes of B and C happen above A and do
  // not reach the page.
  EXPECT_EQ(page.log, (std::vector<std::string>{N(402, EN_KILLFOCUS), N(402, EN_SETFOCUS)}));
  EXPECT_TRUE(kalm::ui::TopLevelWindows().size() == 1u);  // only the host frame is left
  ASSERT_EQ(kalm::ui::DialogRuns().size(), 3u);
  // The runs are listed as they were opened, so C stands last although it was the first to end.
  EXPECT_EQ(kalm::ui::DialogRuns()[2].className, "DialogC");
  EXPECT_EQ(kalm::ui::DialogRuns()[2].result, IDOK);
}

TEST_F(ModalRunTest, EndedInInitDialogTakesNoStepAndNoTemplateAnswersMinusOne) {
  // No step is queued, though a strict script faults on an unscripted dialog; the run must end
  // before the script is asked.
  EndsAtOnce d;
  EXPECT_EQ(d.DoModal(), IDCANCEL);
  // No template has this id, so DoModal fails with -1 and no script fault is thrown.
  CDialog none(4711);
  EXPECT_EQ(none.DoModal(), -1);
}

TEST_F(ModalRunTest, ScriptFaultsNameStepAndClass) {
  struct Case {
    const char* name;
    // Queues the step that does not fit before DialogC runs; the first case queues none.
    std::function<void()> arrange;
    std::string fault;
  };
  const Case cases[] = {
      {"unscripted dialog", [] {}, "dialog DialogC (template 9103) has no step in the script"},
      {"wrong kind", [] { Script::Current().Box(IDYES); }, "dialog DialogC (template 9103) met the step \"box 6\""},
      {"wrong class", [] { Script::Current().Dialog(RUNTIME_CLASS(DialogA), IDOK); },
       "step \"dialog DialogA OK\" met dialog DialogC (template 9103)"},
      {"left open", [] { Script::Current().Dialog(RUNTIME_CLASS(DialogC), [](CDialog&) {}); },
       "dialog DialogC (template 9103) is still open after its step"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Drops a step the case before may have left, then turns strict on again so that each case
    // starts alike.
    script().Reset();
    script().SetStrict(true);
    c.arrange();
    DialogC d;
    try {
      d.DoModal();
      // Reached when DoModal returns normally, which would mean the mismatch went unnoticed.
      ADD_FAILURE() << "no fault";
    } catch (const ScriptFault& f) {
      EXPECT_EQ(std::string(f.what()), c.fault);
    }
    // A fault must not leave the dialog's window behind: the host frame alone remains.
    EXPECT_EQ(kalm::ui::TopLevelWindows().size(), 1u);
  }
  script().Reset();
  script().SetStrict(true);
  // Nothing runs here, so both steps stay unused and are reported in their order. 7 is IDNO, and a
  // menu step of 0 reads as "none".
  script().Box(IDNO).Menu(0);
  EXPECT_EQ(kalm::ui::ScriptProblems(), (std::vector<std::string>{"step left unused: box 7",
                                                                  "step left unused: menu none"}));
  // Takes away the two leftovers so that they do not outlive the check.
  script().Reset();
}

TEST_F(ModalRunTest, OutsideTheHarnessADialogIsCancelled) {
  // Without strict, a dialog that has no step is answered with IDCANCEL in place of a fault.
  script().SetStrict(false);
  DialogC d;
  EXPECT_EQ(d.DoModal(), IDCANCEL);
}

TEST_F(ModalRunTest, AnExceptionInARunEndsItAndGoesOn) {
  page.GetDlgItem(401)->SetFocus();
  // Kept for the last check: B's step sets the handle to null and throws before putting it back,
  // so the runs have to restore it.
  const HINSTANCE handle = AfxGetResourceHandle();
  script()
      .Dialog(RUNTIME_CLASS(DialogA), [](CDialog& a) { Driver(a).Click(102); })
      .Dialog(RUNTIME_CLASS(DialogB), [](CDialog& b) {
        AfxSetResourceHandle(nullptr);  // as a handler's resource guard half done
        // Puts the focus into B, so that its return to 401 after the throw is a real change.
        Driver(b).Type(201, L"x");
        throw std::runtime_error("handler failed");
      });
  DialogA a;
  // The exception leaves B's step, B's DoModal, OpenB, A's step and A's DoModal in turn, and
  // arrives here with its type kept.
  EXPECT_THROW(a.DoModal(), std::runtime_error);
  // There is no "B ended": the throw leaves OpenB before its entry is made. Both windows are
  // destroyed all the same, the inner one first.
  EXPECT_EQ(g_events, (std::vector<std::string>{"B destroyed", "A destroyed"}));
  EXPECT_EQ(kalm::ui::TopLevelWindows().size(), 1u);
  EXPECT_EQ(GetFocusWindow(), page.GetDlgItem(401)->GetSafeHwnd());
  EXPECT_EQ(AfxGetResourceHandle(), handle);
}

// A settings page: 601 holds the heating days, 1 to 365.
class SettingsPage : public CMFCPropertyPage {
 public:
  SettingsPage() : CMFCPropertyPage(9500) {}
  int days = 222;
  // Used both ways: OnInitDialog loads 222 into 601, and leaving or applying the page saves. The
  // check follows the transfer because it tests the value just read.
  void DoDataExchange(CDataExchange* pDX) override {
    DDX_Text(pDX, 601, days);
    DDV_MinMaxInt(pDX, days, 1, 365);
  }
};

TEST_F(ModalRunTest, PropertyPageLeavingAndApplyingAnswerTheSave) {
  script().SetStrict(false);  // the range message is an OK box; its text is the exchange's
  SettingsPage settings;
  ASSERT_TRUE(settings.Create(&frame));
  CString shown;
  settings.GetDlgItem(601)->GetWindowText(shown);
  EXPECT_EQ(shown, L"222");  // OnInitDialog loaded it
  settings.ShowWindow(SW_SHOW);
  Driver(settings).Type(601, L"400");
  // Leaving saves first. 400 is above 365, so the check shows its message, the save fails and the
  // page may not be left.
  EXPECT_FALSE(settings.OnKillActive());
  EXPECT_EQ(kalm::mfc::MessageBoxes().size(), 1u);
  Driver(settings).Type(601, L"180");
  // Applying runs the same save; 180 lies in the range, so the answer is true and days takes it
  // over.
  EXPECT_TRUE(settings.OnApply());
  EXPECT_EQ(settings.days, 180);
}

// A runner of the host's kind: told when EndDialog took effect.
class CountingRunner : public kalm::ui::ModalRunner {
 public:
  int ended = 0;
  // Stands in for the script during DoModal, so it must end the dialog itself. ended is already 1
  // when Click returns: the notice comes during the click, not after Run.
  void Run(CDialog& dialog) override {
    Driver(dialog).Click(IDOK);
    EXPECT_EQ(ended, 1);
  }
  void Ended(CDialog& dialog) override {
    ++ended;
    // The dialog is already hidden by the time the runner is told.
    EXPECT_FALSE(dialog.IsWindowVisible());
  }
};

TEST_F(ModalRunTest, AnotherRunnerIsToldWhenTheDialogEnds) {
  CountingRunner runner;
  // The runner is local to this test, so the former one is kept and put back before the pointer
  // goes stale.
  kalm::ui::ModalRunner* previous = kalm::ui::SetModalRunner(&runner);
  DialogC c;
  EXPECT_EQ(c.DoModal(), IDOK);
  kalm::ui::SetModalRunner(previous);
}

}  // namespace
