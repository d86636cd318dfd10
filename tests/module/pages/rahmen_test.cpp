// The shared page frame on a fixture page: the save exchange's checks and tolerances, the
// apply step on the owner of a reference twin, the current variant, help answers, the grid
// margins, the resource handle around dialogs, and the two shared controls.
#include <gtest/gtest.h>

#include <cmath>

#include <stdexcept>

#include "QHTBase.h"
#include "afxwin.h"
#include "frame/globals.h"
#include "frame/resource_guard.h"
#include "frame/projekt_zugriff.h"
#include "frame/variante.h"
#include "gdiplus/dc.h"
#include "gdiplus/recording_canvas.h"
#include "mfc/ddx.h"
#include "mfc/driver/driver.h"
#include "mfc/modal.h"
#include "mfc/modulestate.h"
#include "mfc/msgbox.h"
#include "mfc/ui.h"
#include "pages/allgemeine_angaben_page.h"
#include "pages/seiten_rahmen.h"
#include "pages/sonderregelungen_page.h"
#include "pages/user_edit.h"
#include "pages/wnd_frm.h"
#include "modul_fixture.h"

namespace {

// A page as the module's pages are made: two numbers of the variant with range checks, a
// tolerance for the comparison, the full invalidation in its apply step.
class CRahmenPage : public CQuoformView {
 public:
  // The number 9301 is the template id; MakePage hands the same one to Create, and the help test
  // derives its expected ids from it.
  CRahmenPage() : CQuoformView(9301) {}

  // The variant is taken before the base class runs, so whatever the base's initial update does
  // with this page finds it already set.
  void OnInitialUpdate() override {
    m_pVariante = GetAktuelleVariante();
    CQuoformView::OnInitialUpdate();
  }
  // Loading copies the variant into the members before the DDX calls show them. Saving goes the
  // other way and touches the variant only after both range checks, because a failed DDV call
  // leaves this method by an exception.
  void DoDataExchange(CDataExchange* pDX) override {
    if (!pDX->m_bSaveAndValidate) {
      // Each load asks for the current variant again, so a page that is already open follows a
      // change of selection. With no current variant the earlier pointer stays.
      if (CKalmVariante* v = GetAktuelleVariante()) m_pVariante = v;
      if (m_pVariante != nullptr) {
        m_dAbschaltdauer = m_pVariante->m_dAbschaltdauer;
        m_dAbsenkTemperatur = m_pVariante->m_dAbsenkTemperatur;
      }
    }
    CQuoformView::DoDataExchange(pDX);
    DDX_Text(pDX, 100, m_dAbschaltdauer);
    DDV_MinMaxDouble(pDX, m_dAbschaltdauer, 0.0, 20.0);
    DDX_Text(pDX, 101, m_dAbsenkTemperatur);
    DDV_MinMaxDouble(pDX, m_dAbsenkTemperatur, 0.0, 19.0);
    DDX_Control(pDX, 102, m_Edit);
    // Reached only when both numbers were read and lie in their ranges. Moving a write up between
    // the checks would leave a half-saved variant when the second check fails.
    if (pDX->m_bSaveAndValidate && m_pVariante != nullptr) {
      bool geaendert = false;
      // The comparison is strict, so a difference equal to the tolerance counts as unchanged. With
      // 1e-5, an entry of 2.000001 against 2.0 differs by about 1e-6 and is dropped; 2.0001
      // differs by about 1e-4 and is written.
      if (std::abs(m_dAbschaltdauer - m_pVariante->m_dAbschaltdauer) > m_dToleranz) {
        m_pVariante->m_dAbschaltdauer = m_dAbschaltdauer;
        geaendert = true;
      }
      if (std::abs(m_dAbsenkTemperatur - m_pVariante->m_dAbsenkTemperatur) > m_dToleranz) {
        m_pVariante->m_dAbsenkTemperatur = m_dAbsenkTemperatur;
        geaendert = true;
      }
      // One apply covers both values, so changing the two numbers together still calculates once.
      // The pointer passed on may be a reference twin; finding its owner is left to the apply
      // step.
      if (geaendert) {
        kalm::pages::ApplyVariantChanges(m_pVariante, kalm::pages::Invalidierung::Komplett);
        kalm::pages::ShowVariantReport(m_pVariante);
      }
    }
  }

  // Not owned. It points to the variant or to its reference twin, whichever was current at the
  // last load, and may be null before that.
  CKalmVariante* m_pVariante = nullptr;
  // Public and not const so that a test can give the page another tolerance between two edits.
  double m_dToleranz = 1e-5;
  double m_dAbschaltdauer = 0.0;
  double m_dAbsenkTemperatur = 0.0;
  // Bound to control 102 by DDX_Control in the first data exchange; until then it has no window.
  CUserEdit m_Edit;

 protected:
  DECLARE_MESSAGE_MAP()
};

// The two edits use different focus handlers on purpose: a failed check behaves differently in 100
// and 101.
BEGIN_MESSAGE_MAP(CRahmenPage, CQuoformView)
ON_CONTROL_CHANGED(EN_KILLFOCUS, 100)
ON_CONTROL_CHANGED_CHECKED(EN_KILLFOCUS, 101)
ON_GRID_SIZE()
END_MESSAGE_MAP()

const auto* const g_umgebung = ::testing::AddGlobalTestEnvironment(new kalm::pages::testing::ModulUmgebung);

// The page is a plain member, so it exists without a window until a test calls MakePage. That
// leaves a test free to prepare the variant first, for example to switch to the twin.
class RahmenTest : public kalm::pages::testing::BoxHausTest {
 protected:
  // The base fixture provides the variant, so it has to run first. Both start values lie inside
  // the page's ranges (2 in 0 to 20, 4 in 0 to 19), so an untouched field never fails its check.
  void SetUp() override {
    BoxHausTest::SetUp();
    variante->m_dAbschaltdauer = 2.0;
    variante->m_dAbsenkTemperatur = 4.0;
  }
  // The window goes before the house, because the page keeps a bare pointer to the variant.
  void TearDown() override {
    page.DestroyWindow();
    BoxHausTest::TearDown();
  }
  // The records and message boxes are cleared after the initial update, so a test counts only what
  // its own edits cause. A failed ASSERT here leaves this helper, not the calling test.
  void MakePage() {
    ASSERT_TRUE(page.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 416, 200), kalm::host::PageFrame(),
                            9301));
    page.OnInitialUpdate();
    kalm::host::ClearRecords();
    kalm::mfc::ClearMessageBoxes();
  }

  CRahmenPage page;
};

TEST_F(RahmenTest, AValueWithinThePagesToleranceNeitherMarksNorCalculates) {
  const struct {
    double toleranz;
    const wchar_t* text;
    bool aendert;
  } faelle[] = {
      {1e-5, L"2.000001", false}, {1e-5, L"2.0001", true},  // 1e-5 pages
      {0.01, L"2.005", false},    {0.01, L"2.02", true},    // 0.01 pages
  };
  MakePage();
  kalm::ui::Driver driver(page);
  // Each round sets the variant back to 2.0 and reloads the page, since the round before may have
  // written its value. The records are cleared after the load and before the typing, so the counts
  // belong to this one edit.
  for (const auto& f : faelle) {
    SCOPED_TRACE(CString(f.text).ToUtf8());
    variante->m_dAbschaltdauer = 2.0;
    page.m_dToleranz = f.toleranz;
    page.UpdateData(FALSE);
    kalm::host::ClearRecords();
    ASSERT_TRUE(driver.Type(100, f.text));
    driver.Leave();
    const auto& records = kalm::host::GetRecords();
    EXPECT_EQ(records.modifiedMarks, f.aendert ? 1 : 0);
    EXPECT_EQ(records.calculations, f.aendert ? 1 : 0);
    // Exact equality holds because an accepted entry is stored as parsed, without rounding to the
    // tolerance: 2.02 is stored as 2.02. A rejected one such as 2.005 leaves exactly 2.0.
    EXPECT_EQ(variante->m_dAbschaltdauer, f.aendert ? CValString(f.text).Value() : 2.0);
  }
}

TEST_F(RahmenTest, ALaterFailingCheckWritesNoneOfTheEarlierValues) {
  MakePage();
  page.SetDlgItemText(100, L"3");   // valid, and different
  page.SetDlgItemText(101, L"25");  // above 19
  // By the time 25 fails, the page's own member already holds 3. The variant must still hold 2.0,
  // which shows that the writes wait for every check.
  EXPECT_FALSE(page.UpdateData(TRUE));
  EXPECT_EQ(variante->m_dAbschaltdauer, 2.0);
  EXPECT_EQ(variante->m_dAbsenkTemperatur, 4.0);
  EXPECT_EQ(kalm::host::GetRecords().modifiedMarks, 0);
  EXPECT_EQ(kalm::host::GetRecords().calculations, 0);
  ASSERT_EQ(kalm::mfc::MessageBoxes().size(), 1u);
  EXPECT_EQ(kalm::mfc::MessageBoxes()[0].text, CString(L"Bitte geben Sie eine Zahl zwischen 0 und 19 ein."));

  // The checked handler leaves the typing; the plain one puts the model's values back.
  kalm::ui::Driver driver(page);
  ASSERT_TRUE(driver.Type(101, L"30"));
  // Leaving 101 runs its save, and 30 is above 19, so the move to 100 is refused.
  EXPECT_FALSE(driver.Focus(100)) << "the failed check keeps the focus";
  EXPECT_EQ(variante->m_dAbsenkTemperatur, 4.0);
  CString text;
  page.GetDlgItemText(101, text);
  EXPECT_EQ(text, CString(L"30"));
}

TEST_F(RahmenTest, AnEditOnTheShownTwinMarksInvalidatesAndCalculatesItsOwner) {
  // The twin comes out of the calculation, so this has to precede any use of m_pReferenz.
  ASSERT_TRUE(variante->Calculate(true));
  ASSERT_NE(variante->m_pReferenz, nullptr) << "a residential demand certificate has its twin";
  CKalmVariante* twin = variante->m_pReferenz;
  // Set before MakePage, because the page takes its variant in the initial update and would
  // otherwise hold the owner.
  variante->m_bZeigeReferenz = 1;
  EXPECT_EQ(GetAktuelleVariante(), twin);
  MakePage();
  EXPECT_EQ(page.m_pVariante, twin);
  variante->m_bErgebnisGeaendert = 0;
  kalm::ui::Driver driver(page);
  ASSERT_TRUE(driver.Type(100, L"5"));
  driver.Leave();
  const auto& records = kalm::host::GetRecords();
  EXPECT_EQ(records.modifiedMarks, 1);
  EXPECT_EQ(records.calculations, 1);
  // An ASSERT, since front() on an empty list is undefined.
  ASSERT_FALSE(records.needToCalc.empty());
  EXPECT_EQ(records.needToCalc.front().element, variante) << "the owner, not the twin";
  EXPECT_FALSE(records.reportMask.IsEmpty()) << "the report was refreshed";
  EXPECT_EQ(kalm::host::GetRecords().templateFaults.size(), 0u);
}

// The flag is read on each call: switching it on and off changes the answer without a new
// selection or calculation.
TEST_F(RahmenTest, WithoutACurrentVariantThePagesShowTheBaseVariantOrItsTwin) {
  ASSERT_TRUE(variante->Calculate(true));
  ASSERT_NE(variante->m_pReferenz, nullptr);
  kalm::host::SelectElement(htPrj());  // the building, no variant
  EXPECT_EQ(GetAktuelleVariante(), variante);
  variante->m_bZeigeReferenz = 1;
  EXPECT_EQ(GetAktuelleVariante(), variante->m_pReferenz);
  variante->m_bZeigeReferenz = 0;
  EXPECT_EQ(GetAktuelleVariante(), variante);
}

TEST_F(RahmenTest, GridPlaceholderFillsThePageWithEqualMargins) {
  MakePage();
  CWnd* grid = page.GetDlgItem(1370);
  ASSERT_NE(grid, nullptr);
  // The grid is placed before the page is resized, because the resize takes its margins from where
  // the grid stands then.
  grid->MoveWindow(8, 40, 100, 60);
  page.MoveWindow(0, 0, 500, 300);  // WM_SIZE 500 x 300
  CRect r;
  // GetWindowRect answers in screen coordinates, so the rectangle is converted before the
  // comparison with the expected (8, 40, 492, 292).
  grid->GetWindowRect(&r);
  page.ScreenToClient(&r);
  // Left 8 and top 40 stay; right and bottom margins are the left one.
  EXPECT_EQ(r, CRect(8, 40, 500 - 8, 300 - 8));
}

TEST_F(RahmenTest, ContextHelpIdsAreTheTemplateTimes65536PlusTheControlId) {
  MakePage();
  // The flag decides whether the page window gets an id as well; with false it stays at 0.
  kalm::pages::SetContextHelpIds(page, false);
  EXPECT_EQ(page.GetWindowContextHelpId(), 0u) << "the page window keeps its own";
  kalm::pages::SetContextHelpIds(page, true);
  EXPECT_EQ(page.GetWindowContextHelpId(), 9301u);
  // For control 100 this is 9301 * 65536 + 100 = 609550436. The template sits in the high word and
  // the control in the low word, so the same control number on two templates gives different ids.
  for (int id : {100, 101, 102, 1370}) EXPECT_EQ(page.GetDlgItem(id)->GetWindowContextHelpId(), 9301u * 65536u + id) << id;
}

TEST_F(RahmenTest, HelpAnswersGiveStartPagesAndTheModulesHandle) {
  kalm::host::SelectElement(variante);
  kalm::ui::PumpMessages();
  ASSERT_TRUE(kalm::host::ActivatePage(CString(L"Allgemeine Daten")));
  ASSERT_NE(dynamic_cast<CKalmAllgemeineAngabenPage*>(kalm::host::ActivePage()), nullptr);
  CHtHelpRecord seite;
  // A wParam of 0 asks for the start page and is answered with 1. A control number without a topic
  // gets 0 and an empty text.
  EXPECT_EQ(kalm::host::RequestHelp(WM_HT_HELPTOPIC, 0, seite), 1);
  EXPECT_EQ(seite.m_strText, CString(L"Kalm.chm::html\\start.htm"));
  EXPECT_EQ(seite.m_hInstance, g_hResource);
  CHtHelpRecord control;
  EXPECT_EQ(kalm::host::RequestHelp(WM_HT_HELPTOPIC, 5279, control), 0);
  EXPECT_TRUE(control.m_strText.IsEmpty());
  EXPECT_EQ(control.m_hInstance, g_hResource) << "set also when answering 0";

  // The special-rules dialog answers through the shared body, which leaves the handle.
  kalm::ui::Script::Current().Dialog(RUNTIME_CLASS(CKalmSonderregelungenPage), [](CDialog& dlg) {
    // The dialog's path has a forward slash where the page's has a backslash, so the two answers
    // can't be compared with one shared string.
    CHtHelpRecord start, feld;
    EXPECT_EQ(dlg.SendMessage(WM_HT_HELPTOPIC, 0, reinterpret_cast<LPARAM>(&start)), 1);
    EXPECT_EQ(start.m_strText, CString(L"Kalm.chm::html/start.htm"));
    EXPECT_EQ(start.m_hInstance, nullptr);
    EXPECT_EQ(dlg.SendMessage(WM_HT_HELPTOPIC, 5274, reinterpret_cast<LPARAM>(&feld)), 0);
    dlg.EndDialog(IDOK);
  });
  kalm::ui::Driver driver(*kalm::host::ActivePage());
  ASSERT_TRUE(driver.Click(5209));
}

TEST_F(RahmenTest, AnExceptionInADialogRestoresTheResourceHandle) {
  kalm::host::SelectElement(variante);
  kalm::ui::PumpMessages();
  const HINSTANCE vorher = AfxGetResourceHandle();
  // If both handles were equal, the last check would pass even when nothing had been restored.
  ASSERT_NE(vorher, g_hResource);
  kalm::ui::Script::Current().Dialog(RUNTIME_CLASS(CKalmSonderregelungenPage), [](CDialog&) {
    EXPECT_EQ(AfxGetResourceHandle(), g_hResource) << "the module's resources while it runs";
    throw std::runtime_error("dialog failed");
  });
  kalm::ui::Driver driver(*kalm::host::ActivePage());
  // The throw skips whatever follows the modal call, so the old handle comes back only if it is
  // restored on the exception path too.
  EXPECT_THROW(driver.Click(5209), std::runtime_error);
  EXPECT_EQ(AfxGetResourceHandle(), vorher);
}

TEST_F(RahmenTest, UserEditMakesItsFontsOnceFromTheParentsFont) {
  // Never attached to a window, so it has no parent whose font could be copied.
  CUserEdit ungebunden;
  ungebunden.SetUnderlinedFont();  // no window: nothing
  EXPECT_FALSE(ungebunden.HasFonts());

  MakePage();
  CUserEdit& edit = page.m_Edit;
  // Handles are compared rather than font properties, because only they tell the same font object
  // from an equal copy.
  const HFONT vorher = static_cast<HFONT>(edit.GetFont()->GetSafeHandle());
  edit.SetNormalFont();  // before the fonts exist: the control's font stays
  EXPECT_EQ(static_cast<HFONT>(edit.GetFont()->GetSafeHandle()), vorher);
  EXPECT_FALSE(edit.HasFonts());

  edit.SetUnderlinedFont();
  const HFONT unterstrichen = static_cast<HFONT>(edit.GetFont()->GetSafeHandle());
  EXPECT_EQ(unterstrichen, static_cast<HFONT>(edit.UnderlinedFont()->GetSafeHandle()));
  LOGFONT elternteil{}, u{};
  // The font is compared with the parent font recorded when the copies were made: height and face
  // must match, and only the underline differs.
  ASSERT_NE(CFont::FromHandle(edit.ParentFontWhenMade())->GetLogFont(&elternteil), 0);
  ASSERT_NE(edit.UnderlinedFont()->GetLogFont(&u), 0);
  EXPECT_EQ(u.lfUnderline, 1);
  EXPECT_EQ(u.lfHeight, elternteil.lfHeight);
  EXPECT_EQ(CString(u.lfFaceName), CString(elternteil.lfFaceName));

  edit.SetUnderlinedFont();
  EXPECT_EQ(static_cast<HFONT>(edit.GetFont()->GetSafeHandle()), unterstrichen) << "made once";
  // The same call did nothing before the fonts existed; now it selects the normal copy made
  // alongside the underlined one.
  edit.SetNormalFont();
  LOGFONT n{};
  ASSERT_NE(edit.GetFont()->GetLogFont(&n), 0);
  EXPECT_EQ(n.lfUnderline, 0);
  EXPECT_EQ(n.lfHeight, elternteil.lfHeight);
  EXPECT_NE(static_cast<HFONT>(edit.GetFont()->GetSafeHandle()), edit.ParentFontWhenMade()) << "its own copy";
}

TEST_F(RahmenTest, FrameWindowDrawsThreeRedRingsAndKeepsTheBackground) {
  MakePage();
  CWndFrm frame;
  ASSERT_TRUE(frame.Create(L"STATIC", nullptr, WS_CHILD | WS_VISIBLE, CRect(20, 20, 30, 30), &page, 0));
  EXPECT_EQ(frame.SendMessage(WM_ERASEBKGND, 0, 0), TRUE);
  // The canvas matches the frame's 10 by 10 pixels, from 20 to 30 in both directions.
  kalm::gdi::RecordingCanvas canvas(10, 10, 96);
  CDC dc(&canvas);
  kalm::ui::Paint(frame.GetSafeHwnd(), &dc);
  // Frames (0,0,10,10), (1,1,9,9), (2,2,8,8): strokes half a pixel inside each.
  const double erwartet[][4] = {{0.5, 0.5, 9, 9}, {1.5, 1.5, 7, 7}, {2.5, 2.5, 5, 5}};
  std::size_t n = 0;
  for (const kalm::gdi::Primitive& p : canvas.Primitives()) {
    if (p.kind != kalm::gdi::PrimitiveKind::StrokeRect) continue;
    // Stops at a fourth rectangle before it would read past the three expected rows; the count
    // after the loop catches too few.
    ASSERT_LT(n, 3u);
    SCOPED_TRACE(n);
    EXPECT_EQ(p.rect.x, erwartet[n][0]);
    EXPECT_EQ(p.rect.y, erwartet[n][1]);
    EXPECT_EQ(p.rect.w, erwartet[n][2]);
    EXPECT_EQ(p.rect.h, erwartet[n][3]);
    EXPECT_EQ(p.paint.argb, 0xFFFF0000u);
    EXPECT_EQ(p.penWidth, 1);
    ++n;
  }
  EXPECT_EQ(n, 3u);
  // Destroyed while the local object still exists and before TearDown destroys its parent page.
  frame.DestroyWindow();
}

}  // namespace

namespace {

// The module's bitmaps, found through its resource handle. Sizes: 342 holds the grid's two
// 16-pixel status images and the seven body shapes are 32-pixel images (as their image
// lists cut them); 329, the arrows and the warning sign have the project's own sizes.
TEST_F(RahmenTest, EachBitmapOfTheModuleLoadsAPictureOfItsSize) {
  const struct {
    UINT id;
    int width, height;
  } bitmaps[] = {
      {329, 12, 9},   {342, 32, 16},  {345, 32, 32},  {346, 32, 32},  {347, 32, 32},
      {348, 32, 32},  {350, 32, 32},  {349, 32, 32},  {5035, 32, 32}, {5030, 32, 32},
      {5031, 16, 16}, {5032, 16, 16}, {5033, 16, 16}, {5034, 16, 16},
  };
  // LoadBitmap searches the current resource handle, so the guard has to stand before the loop and
  // last for the whole test.
  CModulResourceGuard guard;
  for (const auto& b : bitmaps) {
    SCOPED_TRACE(b.id);
    CBitmap bitmap;
    ASSERT_TRUE(bitmap.LoadBitmap(b.id));
    EXPECT_EQ(bitmap.GetBitmapDimension(), CSize(b.width, b.height));
    EXPECT_FALSE(bitmap.GetPng().empty());
    EXPECT_EQ(bitmap.GetResourceId(), b.id);
  }
  // An image list cuts its bitmap into images of the width it is given.
  CImageList formen;
  // Bitmap 342 is 32 pixels wide, so a width of 16 gives 32 / 16 = 2 images.
  ASSERT_TRUE(formen.Create(342, 16, 0, RGB(255, 255, 255)));
  EXPECT_EQ(formen.GetImageCount(), 2);
  EXPECT_EQ(formen.GetImageSize(), CSize(16, 16));
  // An id the module lacks keeps the id alone: the renderer frames it.
  CBitmap fehlt;
  // The load succeeds even for an unknown id, so its result doesn't tell whether a picture exists;
  // the zero size and the empty PNG do.
  ASSERT_TRUE(fehlt.LoadBitmap(9999));
  EXPECT_EQ(fehlt.GetBitmapDimension(), CSize(0, 0));
  EXPECT_TRUE(fehlt.GetPng().empty());
}

}  // namespace
