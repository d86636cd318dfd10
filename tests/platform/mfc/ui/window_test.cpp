// Windows of a page: help ids in creation order, the grid placeholder filling the page,
// labels translated, fonts as identities, the observer and painting.
#include <gtest/gtest.h>

#include <vector>

#include "mfc/controls.h"
#include "mfc/dlgtemplate.h"
#include "mfc/view.h"
#include "trav/translation.h"
#include "ui_fixture.h"

namespace {

// Drives the window layer through a form page built from template 6040 inside a frame. The Windows
// fixture creates both after UiTest's reset, so a test starts with the page's controls in place
// and reads results back through control ids, window state or recorded calls. GridPage adds what
// the tests watch: a resize handler reached through the message map and a list of the devices
// OnDraw was given. The tool tip test creates a second page of its own from template 6100.
class GridPage : public CFormView {
 public:
  GridPage() : CFormView(6040) {}
  // The pages' shared WM_SIZE body: the placeholder 1370 keeps its left and top and fills
  // the page with right and bottom margins equal to its left margin.
  void OnSize(UINT, int cx, int cy) {
    CWnd* grid = GetDlgItem(1370);
    if (!grid) return;
    CRect r;
    grid->GetWindowRect(r);
    // GetWindowRect answers in screen coordinates, while MoveWindow places a child in its
    // parent's. Unconverted, the page's own offset would count as margin: left 58 instead of 8.
    ScreenToClient(r);
    grid->MoveWindow(r.left, r.top, cx - 2 * r.left, cy - r.left - r.top);
    Invalidate(TRUE);
  }
  void OnDraw(CDC* pDC) override { drawnOn.push_back(pDC); }
  std::vector<CDC*> drawnOn;

 protected:
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(GridPage, CFormView)
  ON_WM_SIZE()
END_MESSAGE_MAP()

class Windows : public UiTest {
 protected:
  void SetUp() override {
    // Must come first: it empties the window layer, which would otherwise take the new frame and
    // page with it, and points resource lookup at this program, where template 6040 is found.
    UiTest::SetUp();
    // The page sits at (50, 30) in a frame, so that screen and page coordinates differ.
    ASSERT_TRUE(frame.Create(nullptr, L"Frame", WS_VISIBLE, CRect(0, 0, 1000, 800), nullptr, 0));
    ASSERT_TRUE(page.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(50, 30, 466, 312), &frame, 1));
  }
  // Declared before page because members are destroyed in reverse order: the child goes before its
  // parent.
  CWnd frame;
  GridPage page;
};

TEST_F(Windows, HelpIdsWalkChildrenInCreationOrder) {
  std::vector<UINT> walked;
  for (CWnd* child = page.GetWindow(GW_CHILD); child; child = child->GetNextWindow()) {
    // Dialog id in the high word, control id in the low one: 6040 * 65536 + 5279 = 395842719 for
    // the edit.
    child->SetWindowContextHelpId(6040u * 65536u + static_cast<UINT>(child->GetDlgCtrlID()));
    walked.push_back(static_cast<UINT>(child->GetDlgCtrlID()));
  }
  const kalm::ui::DialogTemplate* t = kalm::ui::FindDialogTemplate(6040);
  ASSERT_NE(t, nullptr);
  std::vector<UINT> declared;
  for (const auto& c : t->controls) declared.push_back(c.id);
  EXPECT_EQ(walked, declared);
  EXPECT_EQ(page.GetDlgItem(5279)->GetWindowContextHelpId(), 6040u * 65536u + 5279u);
}

TEST_F(Windows, GridPlaceholderFillsThePage) {
  CRect r;
  page.GetDlgItem(1370)->GetWindowRect(r);
  EXPECT_EQ(r, CRect(58, 244, 454, 304));  // its nominal cell (8, 214, 404, 274) moved by (50, 30)
  page.MoveWindow(50, 30, 600, 400);
  // Left 8 and top 214 stay; width 600 - 2 * 8 = 584, height 400 - 8 - 214 = 178.
  CRect after;
  page.GetDlgItem(1370)->GetWindowRect(after);
  page.ScreenToClient(after);
  EXPECT_EQ(after, CRect(8, 214, 592, 392));
  // This one comes from Invalidate in OnSize; creating the page and moving its child must add none
  // to the page's count.
  EXPECT_EQ(kalm::ui::GetState(page.m_hWnd)->invalidations, 1);
}

TEST_F(Windows, TranslateWindowTranslatesLabelsOnly) {
  CTranslationManager* manager = CTranslationManager::GetInstance();
  manager->SetMarkingPrefix(L"T:");
  // Only the address is used, as a module handle no other module has. It is static because the
  // manager is shared and may keep the handle after this test.
  static int anchor;
  CTranslationModule* module = manager->AddModule(reinterpret_cast<HINSTANCE>(&anchor));
  page.SetDlgItemText(5279, L"Haus");
  page.SetWindowText(L"Allgemeine Daten");
  module->TranslateWindow(&page);
  // Cleared before the checks: the manager outlives the test, and the marked texts already sit in
  // the windows.
  manager->SetMarkingPrefix(L"");
  auto text = [&](int id) {
    CString s;
    page.GetDlgItemText(id, s);
    return s;
  };
  CString caption;
  page.GetWindowText(caption);
  EXPECT_EQ(caption, CString(L"T:Allgemeine Daten"));
  EXPECT_EQ(text(IDC_STATIC), CString(L"T:Bezeichnung:"));
  EXPECT_EQ(text(5283), CString(L"T:Bedarfsorientiert"));  // radio
  EXPECT_EQ(text(5300), CString(L"T:Keller beheizt"));    // check box
  EXPECT_EQ(text(5373), CString(L"T:Rechtsstand (ab GEG 2020)"));
  EXPECT_EQ(text(5400), CString(L"T:Geb\u00e4udetyp"));
  EXPECT_EQ(text(5279), CString(L"Haus"));  // an edit holds data
  EXPECT_EQ(text(5401), CString(L""));      // an empty label stays empty
}

TEST_F(Windows, FontsAreIdentities) {
  CEdit& edit = *static_cast<CEdit*>(page.GetDlgItem(5279));
  CFont* normal = edit.GetFont();
  ASSERT_NE(normal, nullptr);  // the page's font
  LOGFONT lf{};
  normal->GetLogFont(&lf);
  lf.lfUnderline = TRUE;
  CFont user;
  user.CreateFontIndirect(&lf);
  edit.SetFont(&user);
  EXPECT_EQ(edit.GetFont(), &user);
  EXPECT_EQ(edit.GetFont()->GetSafeHandle(), user.GetSafeHandle());
  // The first font goes back before the local one is destroyed at the end of the test.
  edit.SetFont(normal);
  EXPECT_EQ(edit.GetFont()->GetSafeHandle(), normal->GetSafeHandle());
}

class Recorder : public kalm::ui::WindowObserver {
 public:
  std::vector<std::pair<HWND, kalm::ui::Change>> changes;
  void WindowChanged(HWND h, kalm::ui::Change what) override { changes.emplace_back(h, what); }
};

TEST_F(Windows, ObserverHearsEveryChange) {
  Recorder rec;
  kalm::ui::SetObserver(&rec);
  CWnd* edit = page.GetDlgItem(5279);
  edit->SetWindowText(L"a");
  edit->EnableWindow(FALSE);
  page.CheckDlgButton(5300, BST_CHECKED);
  // The observer is a local, so it is unregistered before it goes out of scope.
  kalm::ui::SetObserver(nullptr);
  using kalm::ui::Change;
  const std::vector<std::pair<HWND, Change>> expected = {
      {edit->m_hWnd, Change::Text}, {edit->m_hWnd, Change::State}, {page.GetDlgItem(5300)->m_hWnd, Change::Check}};
  EXPECT_EQ(rec.changes, expected);
}

TEST_F(Windows, PaintHandsTheCallersDevice) {
  int device = 0;
  CDC* dc = reinterpret_cast<CDC*>(&device);  // only passed through, never drawn on here
  kalm::ui::Paint(page.m_hWnd, dc);
  // A null device must still reach OnDraw, so it is recorded as a second call.
  kalm::ui::Paint(page.m_hWnd, nullptr);
  EXPECT_EQ(page.drawnOn, (std::vector<CDC*>{dc, nullptr}));
  EXPECT_EQ(kalm::ui::PaintDevice(), nullptr);
}

TEST_F(Windows, ToolTipTextComesFromThePage) {
  struct TipPage : CFormView {
    TipPage() : CFormView(6100) {}
    BOOL OnNotify(WPARAM w, LPARAM l, LRESULT* r) override {
      // Each WM_NOTIFY structure begins with NMHDR, so hdr can be read before the code is known;
      // szText belongs to the tool tip request alone.
      auto* info = reinterpret_cast<NMTTDISPINFO*>(l);
      if (info->hdr.code == TTN_NEEDTEXT && info->hdr.idFrom == 5002) {
        wcscpy(info->szText, L"U-Wert in W/(m\u00b2K)");
        return TRUE;
      }
      return CFormView::OnNotify(w, l, r);
    }
  } tips;
  ASSERT_TRUE(tips.Create(nullptr, nullptr, WS_CHILD, CRect(), nullptr, 4));
  EXPECT_EQ(kalm::ui::RequestToolTip(tips.GetDlgItem(5002)->m_hWnd), CString(L"U-Wert in W/(m\u00b2K)"));
  EXPECT_EQ(kalm::ui::RequestToolTip(tips.GetDlgItem(5001)->m_hWnd), CString());
}

}  // namespace
