// The host's form view and page manager: pages made once with one initial update, the
// message order of an activation, refused switches, switches asked for inside handlers,
// the active page's requests and commands, and by-id calls on missing controls.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "QHTBase.h"
#include "gdiplus/dc.h"
#include "mfc/driver/harness.h"
#include "mfc/controls.h"
#include "mfc/ddx.h"
#include "mfc/modulestate.h"
#include "mfc/msgbox.h"
#include "mfc/ui.h"
#include "win/module.h"

namespace {

constexpr int kTyp = 7700;       // the element type the test pages belong to
constexpr int kAndererTyp = 7701;  // one with only the second page
constexpr int kModul = 77;

std::vector<std::string>& Log() {
  static std::vector<std::string> log;
  return log;
}

// A page that logs what the host does to it.
class CEinsPage : public CQuoformView {
  DECLARE_DYNCREATE(CEinsPage)

 public:
  CEinsPage() : CQuoformView(7001) {}
  void OnInitialUpdate() override {
    Log().push_back("eins init");
    CQuoformView::OnInitialUpdate();
  }
  void DoDataExchange(CDataExchange* pDX) override {
    CQuoformView::DoDataExchange(pDX);
    Log().push_back(pDX->m_bSaveAndValidate ? "eins save" : "eins load");
  }
  void doDraw(CDC* pDC) override { drawnWith = pDC; }
  void OnShowWindow(BOOL bShow, UINT nStatus) {
    CQuoformView::OnShowWindow(bShow, nStatus);
    Log().push_back(bShow ? "eins show" : "eins hide");
  }
  // A check that keeps the focus: "bad" in the edit refuses to let it go.
  void OnKillFocusEdit() {
    CString text;
    GetDlgItemText(100, text);
    if (text == L"bad") GetDlgItem(100)->SetFocus();
  }
  LRESULT OnHelpTopic(WPARAM wParam, LPARAM lParam) {
    auto* record = reinterpret_cast<CHtHelpRecord*>(lParam);
    record->m_hInstance = AfxGetResourceHandle();
    if (wParam != 0) return 0;
    record->m_strText = L"Kalm.chm::html/start.htm";
    return 1;
  }
  void OnHostButton() {
    Log().push_back("eins 1431");
    // Asked inside the handler: the page must still be active when the handler ends.
    htShowProEleView(GetRuntimeClass(), false);
    Log().push_back(kalm::host::ActivePage() == this ? "eins still active" : "eins gone");
  }
  void OnUpdateNextLine(CCmdUI* pCmdUI) { pCmdUI->Enable(FALSE); }

  CDC* drawnWith = nullptr;

 protected:
  DECLARE_MESSAGE_MAP()
};

IMPLEMENT_DYNCREATE(CEinsPage, CQuoformView)

BEGIN_MESSAGE_MAP(CEinsPage, CQuoformView)
  ON_WM_SHOWWINDOW()
  ON_EN_KILLFOCUS(100, OnKillFocusEdit)
  ON_MESSAGE(WM_HT_HELPTOPIC, OnHelpTopic)
  ON_COMMAND(1431, OnHostButton)
  ON_UPDATE_COMMAND_UI(53000, OnUpdateNextLine)
END_MESSAGE_MAP()

class CZweiPage : public CQuoformView {
  DECLARE_DYNCREATE(CZweiPage)

 public:
  CZweiPage() : CQuoformView(7002) {}
  void OnInitialUpdate() override {
    Log().push_back("zwei init");
    CQuoformView::OnInitialUpdate();
  }
  void DoDataExchange(CDataExchange* pDX) override {
    CQuoformView::DoDataExchange(pDX);
    Log().push_back(pDX->m_bSaveAndValidate ? "zwei save" : "zwei load");
  }
  void OnShowWindow(BOOL bShow, UINT nStatus) {
    CQuoformView::OnShowWindow(bShow, nStatus);
    Log().push_back(bShow ? "zwei show" : "zwei hide");
  }

 protected:
  DECLARE_MESSAGE_MAP()
};

IMPLEMENT_DYNCREATE(CZweiPage, CQuoformView)

BEGIN_MESSAGE_MAP(CZweiPage, CQuoformView)
  ON_WM_SHOWWINDOW()
END_MESSAGE_MAP()

// Registered as a page but no form view: left out.
class CKeineSeite : public CObject {
  DECLARE_DYNCREATE(CKeineSeite)
};
IMPLEMENT_DYNCREATE(CKeineSeite, CObject)

void Register() {
  static bool done = false;
  if (done) return;
  done = true;
  auto add = [](int typ, const wchar_t* titel, CRuntimeClass* c) {
    proEleViewParam p;
    p.m_nModulId = kModul;
    p.m_nEleTyp = typ;
    p.m_strTitel = titel;
    p.m_pViewClass = c;
    htPrj()->DefProElementAssistentView(p, false);
  };
  add(kTyp, L"Keine", RUNTIME_CLASS(CKeineSeite));
  add(kTyp, L"Eins", RUNTIME_CLASS(CEinsPage));
  add(kTyp, L"Zwei", RUNTIME_CLASS(CZweiPage));
  add(kAndererTyp, L"Zwei", RUNTIME_CLASS(CZweiPage));
}

class PagesTest : public kalm::ui::Harness {
 protected:
  void SetUp() override {
    Harness::SetUp();
    kalm::host::NewProject();
    Register();
    for (CRuntimeClass* c : {RUNTIME_CLASS(CEinsPage), RUNTIME_CLASS(CZweiPage)}) htShowProEleView(c, true);
    element_ = std::make_unique<CProElement>(kTyp);
    anderes_ = std::make_unique<CProElement>(kAndererTyp);
    htPrj()->DefinePin(element_.get());
    htPrj()->DefinePin(anderes_.get());
    kalm::host::ClearRecords();
    Log().clear();
  }
  void TearDown() override {
    kalm::host::ClosePages();
    kalm::host::SetCurrentPinel(nullptr);
    element_.reset();
    anderes_.reset();
    Harness::TearDown();
  }

  CEinsPage* Eins() { return dynamic_cast<CEinsPage*>(kalm::host::ActivePage()); }

  std::unique_ptr<CProElement> element_;
  std::unique_ptr<CProElement> anderes_;
};

using Lines = std::vector<std::string>;

TEST_F(PagesTest, FirstShownPageIsMadeOnceWithOneInitialUpdate) {
  kalm::host::SelectElement(element_.get());
  // Made, one initial update (which loads), then shown; no second load for a page just made.
  EXPECT_EQ(Log(), (Lines{"eins init", "eins load", "eins show"}));
  ASSERT_NE(Eins(), nullptr);
  EXPECT_EQ(htGetCurrentPinel(), element_.get());
  EXPECT_TRUE(Eins()->IsWindowVisible());

  Log().clear();
  ASSERT_TRUE(kalm::host::ActivatePage(RUNTIME_CLASS(CZweiPage)));
  ASSERT_TRUE(kalm::host::ActivatePage(RUNTIME_CLASS(CEinsPage)));
  // Made on first need (while the old page still shows), then the switch; coming back:
  // the kept object, no new initial update, WM_SHOWWINDOW then the load.
  EXPECT_EQ(Log(), (Lines{"zwei init", "zwei load", "eins hide", "zwei show", "zwei hide", "eins show", "eins load"}));
}

TEST_F(PagesTest, ClassThatIsNoPageIsLeftOutAndNamed) {
  kalm::host::SelectElement(element_.get());
  std::vector<CString> titles = kalm::host::ShownPageTitles();
  EXPECT_EQ(titles, (std::vector<CString>{L"Eins", L"Zwei"}));
  const auto& lines = kalm::host::GetRecords().outputLines;
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].kind, kalm::host::OutputKind::Error);
  EXPECT_NE(lines[0].text.Find(L"CKeineSeite"), -1) << lines[0].text.ToUtf8();
}

TEST_F(PagesTest, NewElementKeepsTheActivePageWhenShownElseTheFirst) {
  kalm::host::SelectElement(element_.get());
  ASSERT_TRUE(kalm::host::ActivatePage(RUNTIME_CLASS(CZweiPage)));
  Log().clear();
  // The other type shows only "Zwei": it stays active and loads for the new element.
  kalm::host::SelectElement(anderes_.get());
  EXPECT_EQ(Log(), (Lines{"zwei load"}));
  // Back to the first type with "Zwei" hidden: the first shown page.
  htShowProEleView(RUNTIME_CLASS(CZweiPage), false);
  kalm::ui::PumpMessages();
  Log().clear();
  kalm::host::SelectElement(element_.get());
  EXPECT_EQ(Log(), (Lines{"eins show", "eins load"}));  // kept since the first selection
}

TEST_F(PagesTest, CheckThatKeepsTheFocusRefusesTheSwitch) {
  kalm::host::SelectElement(element_.get());
  CWnd* edit = Eins()->GetDlgItem(100);
  edit->SetFocus();
  edit->SetWindowText(L"bad");
  Log().clear();
  EXPECT_FALSE(kalm::host::ActivatePage(RUNTIME_CLASS(CZweiPage)));
  EXPECT_EQ(Log(), Lines{});
  EXPECT_EQ(kalm::ui::GetFocusWindow(), edit->m_hWnd);
  edit->SetWindowText(L"ok");
  EXPECT_TRUE(kalm::host::ActivatePage(RUNTIME_CLASS(CZweiPage)));
}

TEST_F(PagesTest, ActivePageHiddenInsideItsHandlerGivesWayAfterIt) {
  kalm::host::SelectElement(element_.get());
  Log().clear();
  EXPECT_TRUE(kalm::host::InvokeHostCommand(1431));
  EXPECT_EQ(Log(), (Lines{"eins 1431", "eins still active", "zwei init", "zwei load", "eins hide", "zwei show"}));
  EXPECT_EQ(kalm::host::ShownPageTitles(), std::vector<CString>{L"Zwei"});
}

TEST_F(PagesTest, SelectionAskedOutsideTheManagerRunsFromTheQueue) {
  kalm::host::SelectElement(element_.get());
  CAusgabePageHelper helper;
  helper.m_nModulId = kModul;
  helper.m_nSeite = 0;
  helper.m_nPin = anderes_->GetPin();
  htSelectProElement(&helper);
  EXPECT_EQ(htGetCurrentPinel(), element_.get());
  kalm::ui::PumpMessages();
  EXPECT_EQ(htGetCurrentPinel(), anderes_.get());
  EXPECT_NE(dynamic_cast<CZweiPage*>(kalm::host::ActivePage()), nullptr);

  // Page 2 of the module for the first type is "Zwei" (registration order, from 0).
  helper.m_nPin = element_->GetPin();
  helper.m_nSeite = 2;
  htSelectProElement(&helper);
  kalm::ui::PumpMessages();
  EXPECT_EQ(htGetCurrentPinel(), element_.get());
  EXPECT_NE(dynamic_cast<CZweiPage*>(kalm::host::ActivePage()), nullptr);
}

TEST_F(PagesTest, OnlyTheHostsOwnChangesReloadPages) {
  kalm::host::SelectElement(element_.get());
  Log().clear();
  htPrj()->Calculate(false);
  EXPECT_EQ(Log(), Lines{});
  EXPECT_EQ(kalm::host::GetRecords().calculations, 1);
  kalm::host::ProjectChangedByHost();
  EXPECT_EQ(Log(), Lines{"eins load"});
}

TEST_F(PagesTest, HelpRequestsAndCommandQueriesGoToTheActivePage) {
  CHtHelpRecord record;
  EXPECT_EQ(kalm::host::RequestHelp(WM_HT_HELPTOPIC, 0, record), 0);  // no page yet
  kalm::host::SelectElement(element_.get());
  EXPECT_EQ(kalm::host::RequestHelp(WM_HT_HELPTOPIC, 0, record), 1);
  EXPECT_EQ(record.m_strText, L"Kalm.chm::html/start.htm");
  EXPECT_EQ(record.m_hInstance, GetModuleHandleW(nullptr));
  CHtHelpRecord forControl;
  EXPECT_EQ(kalm::host::RequestHelp(WM_HT_HELPTOPIC, 100, forControl), 0);
  const auto& answers = kalm::host::GetRecords().helpAnswers;
  ASSERT_EQ(answers.size(), 2u);
  EXPECT_EQ(answers[0].topic, L"Kalm.chm::html/start.htm");
  EXPECT_EQ(answers[1].control, 100);
  EXPECT_EQ(answers[1].result, 0);

  EXPECT_FALSE(kalm::host::QueryHostCommand(53000));  // the page disables it
  EXPECT_TRUE(kalm::host::QueryHostCommand(1431));    // handled, no update handler
  EXPECT_FALSE(kalm::host::QueryHostCommand(12110));  // nobody handles it
  EXPECT_FALSE(kalm::host::InvokeHostCommand(53000));  // disabled: not sent
}

TEST_F(PagesTest, ByIdCallsActOnTemplateControlsAndRecordMissingOnes) {
  kalm::host::SelectElement(element_.get());
  CQuoformView* page = kalm::host::ActivePage();
  EXPECT_TRUE(page->EnableDlgItem(101, false));
  EXPECT_FALSE(page->GetDlgItem(101)->IsWindowEnabled());
  EXPECT_TRUE(page->ShowDlgItem(102, false));
  EXPECT_FALSE(page->GetDlgItem(102)->IsWindowVisible());
  EXPECT_TRUE(page->SetReadOnly(100, true));
  EXPECT_TRUE(kalm::ui::GetState(page->GetDlgItem(100)->m_hWnd)->ReadOnly());
  EXPECT_TRUE(kalm::host::GetRecords().templateFaults.empty());

  EXPECT_FALSE(page->EnableDlgItem(999, true));
  EXPECT_FALSE(page->SetReadOnly(998, true));
  const auto& faults = kalm::host::GetRecords().templateFaults;
  ASSERT_EQ(faults.size(), 2u);
  EXPECT_EQ(faults[0].templateId, 7001u);
  EXPECT_EQ(faults[0].controlId, 999);
  EXPECT_EQ(faults[0].call, L"EnableDlgItem");
  EXPECT_EQ(faults[1].className, L"CEinsPage");
}

TEST_F(PagesTest, DockedControlsFollowTheSize) {
  kalm::host::SelectElement(element_.get());
  CQuoformView* page = kalm::host::ActivePage();
  page->setDockedCtrlId(200, CQuoformView::kDockLinks);
  page->setDockedCtrlId(201, CQuoformView::kDockObenRechts);
  page->setDockedCtrlId(202, CQuoformView::kDockUntenRechts);
  page->setDockedCtrlId(102, 3);  // another mode: kept, not laid out
  page->MoveWindow(0, 0, 600, 400);
  auto rect = [&](int id) {
    CRect r;
    page->GetDlgItem(id)->GetWindowRect(r);
    page->ScreenToClient(r);
    return r;
  };
  // Template sizes: a list box one cell wide is 100 - 4 = 96 wide and 60 high.
  // Each keeps its template top (the second row: margin 8, a row of 20, a gap of 6), so a label
  // above it stays visible; the lower right one starts below the upper one.
  EXPECT_EQ(rect(200), CRect(0, 34, 96, 400));
  EXPECT_EQ(rect(201), CRect(96, 34, 600, 94));
  EXPECT_EQ(rect(202), CRect(96, 94, 600, 400));
  page->MoveWindow(0, 0, 500, 300);  // laid out again from where they stand
  EXPECT_EQ(rect(200), CRect(0, 34, 96, 300));
  EXPECT_EQ(rect(202), CRect(96, 94, 500, 300));
  EXPECT_EQ(page->GetDockMode(102), 3);
  EXPECT_EQ(rect(102).left, 8 + 2 * 100);  // its template cell
}

TEST_F(PagesTest, DoDrawRunsAfterTheDefaultPaintingWithTheDevice) {
  kalm::host::SelectElement(element_.get());
  CDC dc;
  kalm::ui::Paint(Eins()->m_hWnd, &dc);
  EXPECT_EQ(Eins()->drawnWith, &dc);
}

}  // namespace
