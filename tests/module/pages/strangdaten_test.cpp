// The strand page on the sample with detailed lines: the heating tree with its credit rows,
// the edits and their messages, appends and deletes in the ventilation grid, and credits
// kept by line number.
#include <gtest/gtest.h>

#include "QHTBase.h"
#include "calc/strang_beziehungen.h"
#include "calc/strang_heizung.h"
#include "calc/strang_lueftung.h"
#include "calc/strang_trinkwasser.h"
#include "frame/anlage_ordner.h"
#include "frame/projekt_zugriff.h"
#include "frame/variante.h"
#include "mfc/driver/driver.h"
#include "mfc/modal.h"
#include "mfc/msgbox.h"
#include "mfc/ui.h"
#include "pages/strangdaten_page.h"
#include "quogrid_driver.h"
#include "modul_fixture.h"

namespace {

class StrangdatenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    kalm::host::ClosePages();
    CString error;
    ASSERT_TRUE(kalm::host::OpenProject(CString(KALM_LINES_HOUSE), &error)) << error.ToUtf8();
    kalm::ui::Script::Current().Reset();
    kalm::ui::Script::Current().SetStrict(true);
    variante = GetBasisVariante();
    ASSERT_NE(variante, nullptr);
    ASSERT_EQ(variante->GetHeizungStrangAnzahl(), 1);
    ASSERT_EQ(variante->GetLueftungStrangAnzahl(), 2);
    ASSERT_EQ(variante->GetTrinkwasserStrangAnzahl(), 1);
    kalm::host::SelectElement(variante);
    kalm::ui::PumpMessages();
    ASSERT_TRUE(kalm::host::ActivatePage(CString(L"Strang anlegen")));
    page = dynamic_cast<CKalmStrangdatenPage*>(kalm::host::ActivePage());
    ASSERT_NE(page, nullptr);
    kalm::host::ClearRecords();
    kalm::mfc::ClearMessageBoxes();
  }
  void TearDown() override {
    kalm::ui::Script& script = kalm::ui::Script::Current();
    EXPECT_TRUE(script.Remaining().empty()) << script.Remaining().front();
    EXPECT_TRUE(script.Faults().empty()) << script.Faults().front();
    script.Reset();
    kalm::host::SelectElement(nullptr);
    kalm::host::ClosePages();
  }
  CKalmHeizungStrang* Hz() const { return variante->GetHeizungStrang(0); }
  CKalmLueftungStrang* Lu(int i) const { return variante->GetLueftungStrang(i); }
  // The share list entry of line `nummer`, -1 without one.
  static double Eintrag(const CStrangBeziehungen& liste, int nummer) {
    for (int i = 0; i < liste.GetCount(); ++i) {
      int n = 0;
      double anteil = 0.0;
      liste.Get(i, n, anteil);
      if (n == nummer) return anteil;
    }
    return -1.0;
  }

  CKalmVariante* variante = nullptr;
  CKalmStrangdatenPage* page = nullptr;
};

TEST_F(StrangdatenTest, TheHeatingTreeHasALineRowAndOneCreditRowPerLine) {
  kalm::ui::Driver driver(*page);
  kalm::ui::GridDriver hz(driver, 5225);
  hz.Grid().MoveWindow(0, 0, 1200, 400);  // every column in view
  EXPECT_EQ(hz.Grid().GetRowCount(), 4) << "line row, two ventilation credits, one hot-water credit";
  EXPECT_EQ(hz.Text(0, 0), Hz()->Bezeichnung());
  EXPECT_EQ(hz.Text(1, 0), CString(L"1"));
  EXPECT_EQ(hz.Text(3, 0), CString(L"100.0"));
  EXPECT_EQ(hz.Text(0, 1), CString(L"LU-Strang 1"));
  EXPECT_EQ(hz.Text(0, 2), CString(L"LU-Strang 2"));
  EXPECT_EQ(hz.Text(0, 3), CString(L"TW-Strang 1"));
  EXPECT_EQ(hz.Text(5, 3), CString(L"100.0"));

  // A non-residential building offers no hot-water lines: one credit row less.
  htPrj()->setGebTyp(4);  // an office
  ASSERT_FALSE(variante->IsWohngebaeude());
  page->UpdateData(FALSE);
  EXPECT_EQ(hz.Grid().GetRowCount(), 3);
  kalm::ui::GridDriver tw(driver, 5226);
  EXPECT_EQ(tw.Grid().GetRowCount(), 0);
}

TEST_F(StrangdatenTest, EditsOfCountShareAndAreaWithTheirMessages) {
  kalm::ui::Driver driver(*page);
  kalm::ui::GridDriver hz(driver, 5225);
  ASSERT_TRUE(hz.Type(3, 0, L"12,5"));
  EXPECT_DOUBLE_EQ(Hz()->Anteil, 0.125);
  EXPECT_GE(kalm::host::GetRecords().calculations, 1);

  // 50 m² of A_N = 0.32 · Ve = 0.32 · 480 m³ = 153.6 m²: the share is 50 / 153.6, shown as
  // 32.6 %.
  const double an = variante->GetAN(true);
  ASSERT_NEAR(an, 153.6, 1e-9);
  kalm::ui::Script::Current().Box(IDOK);
  hz.Type(2, 0, L"-5");
  ASSERT_EQ(kalm::mfc::MessageBoxes().size(), 1u);
  EXPECT_EQ(kalm::mfc::MessageBoxes()[0].text,
            CString(L"F\u00fcr die Fl\u00e4che sind nur Werte\ngr\u00f6\u00dfer/ gleich 0 zul\u00e4ssig."));
  ASSERT_TRUE(hz.Type(2, 0, L"50"));
  EXPECT_NEAR(Hz()->Anteil, 50.0 / 153.6, 1e-12);
  EXPECT_EQ(hz.Text(2, 0), CString(L"50.0"));
  EXPECT_EQ(hz.Text(3, 0), CString(L"32.6"));

  kalm::ui::Script::Current().Box(IDOK);
  hz.Type(3, 0, L"120");
  EXPECT_NEAR(Hz()->Anteil, 50.0 / an, 1e-12) << "out of range: the value stays";

  // A credit row is never deleted.
  EXPECT_FALSE(hz.SendNotify(QGN_DELETEROWS, 1, 1));
  EXPECT_EQ(variante->GetHeizungStrangAnzahl(), 1);

  kalm::mfc::ClearMessageBoxes();
  // The count is typed in the small grids (read-only in the heating tree).
  kalm::ui::GridDriver lu(driver, 5227);
  // The test page is narrower than a screen: the grid alone in view, wide enough.
  hz.Grid().MoveWindow(0, 600, 10, 10);
  lu.Grid().MoveWindow(0, 0, 780, 300);
  kalm::ui::Script::Current().Box(IDOK);
  lu.Type(1, 0, L"0");
  EXPECT_EQ(variante->GetLueftungStrang(0)->Anzahl, 1);
  ASSERT_EQ(kalm::mfc::MessageBoxes().size(), 1u);
  EXPECT_EQ(kalm::mfc::MessageBoxes()[0].text,
            CString(L"F\u00fcr die Anzahl sind nur Werte\ngr\u00f6\u00dfer Null zul\u00e4ssig."));
  ASSERT_TRUE(lu.Type(1, 0, L"2,7"));
  EXPECT_EQ(variante->GetLueftungStrang(0)->Anzahl, 2);
}

// A count edit reaches the line's results: its auxiliary energy is
// Q(E,HE) = q(L,HE) · A_N · share · count, so count 2 doubles it.
TEST_F(StrangdatenTest, ACountEditReachesTheLinesResults) {
  Lu(0)->Aktiv = 1;
  Lu(0)->SetBerechnungNoetig();
  page->ApplyPageChanges();
  const double einfach = Lu(0)->Ergebnis.QE_Hilf;
  ASSERT_GT(einfach, 0.0);
  kalm::ui::Driver driver(*page);
  kalm::ui::GridDriver hz(driver, 5225);
  kalm::ui::GridDriver lu(driver, 5227);
  hz.Grid().MoveWindow(0, 600, 10, 10);  // the ventilation grid alone in view
  lu.Grid().MoveWindow(0, 0, 780, 300);
  ASSERT_TRUE(lu.Type(1, 0, L"2"));
  EXPECT_EQ(Lu(0)->Anzahl, 2);
  EXPECT_NEAR(Lu(0)->Ergebnis.QE_Hilf, 2.0 * einfach, 1e-9);
}

TEST_F(StrangdatenTest, CreditsFollowTheLineNumberNotThePosition) {
  // The sample's list was filled when the second ventilation line came: it holds that
  // line alone, at position 0.
  const int erster = Lu(0)->GetPin();
  const int zweiter = Lu(1)->GetPin();
  ASSERT_EQ(Hz()->GetLuBeziehungen().GetCount(), 1);
  ASSERT_EQ(Eintrag(Hz()->GetLuBeziehungen(), zweiter), 1.0);
  // Both ventilation lines switched on, so that each has a q(h,L) to credit.
  Lu(0)->Aktiv = Lu(1)->Aktiv = 1;

  kalm::ui::Driver driver(*page);
  kalm::ui::GridDriver hz(driver, 5225);
  hz.Grid().MoveWindow(0, 0, 1200, 400);  // every column in view
  ASSERT_TRUE(hz.Read(5, 1).editable);
  EXPECT_EQ(hz.Text(0, 1), CString(L"LU-Strang 1"));
  EXPECT_EQ(hz.Text(5, 1), CString(L"0.0"));
  EXPECT_EQ(hz.Text(0, 2), CString(L"LU-Strang 2"));
  EXPECT_EQ(hz.Text(5, 2), CString(L"100.0"));

  // Editing the first line's credit appends its entry; the second keeps its own.
  ASSERT_TRUE(hz.Type(5, 1, L"25"));
  const CStrangBeziehungen& liste = Hz()->GetLuBeziehungen();
  EXPECT_EQ(liste.GetCount(), 2);
  EXPECT_DOUBLE_EQ(Eintrag(liste, erster), 0.25);
  EXPECT_DOUBLE_EQ(Eintrag(liste, zweiter), 1.0);
  EXPECT_EQ(hz.Text(5, 1), CString(L"25.0"));
  EXPECT_EQ(hz.Text(5, 2), CString(L"100.0"));

  // The calculation reads the list by number: the heating line's ventilation credit is
  // Σ credit · q(h,L) · share · count of the ventilation lines over its own share · count
  // (all 1 here): 0.25 · q(h,L)1 + 1.0 · q(h,L)2.
  const double q1 = Lu(0)->Ergebnis.qhL, q2 = Lu(1)->Ergebnis.qhL;
  ASSERT_NE(q1, 0.0);
  EXPECT_NEAR(Hz()->Ergebnis.qhL, 0.25 * q1 + 1.0 * q2, 1e-9);

  // Deleting the first ventilation line takes its number out of the list; the other's
  // credit stays under its name.
  kalm::ui::GridDriver lu(driver, 5227);
  ASSERT_TRUE(lu.SendNotify(QGN_DELETEROWS, 1, 0));
  ASSERT_EQ(variante->GetLueftungStrangAnzahl(), 1);
  EXPECT_EQ(Eintrag(Hz()->GetLuBeziehungen(), erster), -1.0);
  EXPECT_EQ(hz.Text(0, 1), CString(L"LU-Strang 2"));
  EXPECT_EQ(hz.Text(5, 1), CString(L"100.0"));
  EXPECT_NEAR(Hz()->Ergebnis.qhL, 1.0 * Lu(0)->Ergebnis.qhL, 1e-9);
  // The last line of a kind stays.
  EXPECT_FALSE(lu.SendNotify(QGN_DELETEROWS, 1, 0));
}

TEST_F(StrangdatenTest, F5InTheVentilationGridAddsACreditRowWithNothing) {
  kalm::ui::Driver driver(*page);
  kalm::ui::GridDriver lu(driver, 5227);
  ASSERT_TRUE(lu.Click(0, 0));
  lu.Key(VK_F5);
  ASSERT_EQ(variante->GetLueftungStrangAnzahl(), 3);
  kalm::ui::GridDriver hz(driver, 5225);
  hz.Grid().MoveWindow(0, 0, 1200, 400);
  EXPECT_EQ(hz.Grid().GetRowCount(), 5);
  EXPECT_EQ(hz.Text(0, 3), Lu(2)->Bezeichnung());
  EXPECT_EQ(hz.Text(5, 3), CString(L"0.0"));
  EXPECT_EQ(Eintrag(Hz()->GetLuBeziehungen(), Lu(2)->GetPin()), 0.0);
  EXPECT_TRUE(Lu(2)->GetHzBeziehungen().Contains(Hz()->GetPin()));

  // A second heating line: every ventilation line's heating list gets its number, and
  // its own lists are the first line's with every share 0.
  ASSERT_TRUE(hz.Click(0, 0));
  hz.Key(VK_F5);
  ASSERT_EQ(variante->GetHeizungStrangAnzahl(), 2);
  const int neu = variante->GetHeizungStrang(1)->GetPin();
  EXPECT_GT(neu, 0);
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(Lu(i)->GetHzBeziehungen().Contains(neu)) << i;
  EXPECT_EQ(hz.Grid().GetRowCount(), 10);
  for (int row = 6; row < 10; ++row) EXPECT_EQ(hz.Text(5, row), CString(L"0.0")) << row;
}

TEST_F(StrangdatenTest, SelectedRowsAreDeletedLastToFirstLineRowsOnlyInOneApply) {
  kalm::ui::Driver driver(*page);
  kalm::ui::GridDriver lu(driver, 5227);
  kalm::ui::GridDriver hz(driver, 5225);
  // Four ventilation lines; rows 1 to 3 selected and deleted: the first stays.
  ASSERT_TRUE(lu.Click(0, 0));
  lu.Key(VK_F5);
  lu.Key(VK_F5);
  ASSERT_EQ(variante->GetLueftungStrangAnzahl(), 4);
  int weg[3];
  for (int i = 0; i < 3; ++i) weg[i] = Lu(i + 1)->GetPin();
  const CString bleibt = Lu(0)->Bezeichnung();
  int rechnungen = kalm::host::GetRecords().calculations;
  lu.SelectRows(1, 3);
  lu.Key(VK_F6);
  ASSERT_EQ(variante->GetLueftungStrangAnzahl(), 1);
  EXPECT_EQ(Lu(0)->Bezeichnung(), bleibt);
  EXPECT_EQ(kalm::host::GetRecords().calculations, rechnungen + 1) << "one apply";
  for (int n : weg) EXPECT_EQ(Eintrag(Hz()->GetLuBeziehungen(), n), -1.0) << n;
  EXPECT_EQ(lu.Grid().GetRowCount(), 1);

  // The one line left selected: it stays, the last of its kind.
  lu.SelectRows(0, 0);
  lu.Key(VK_F6);
  EXPECT_EQ(variante->GetLueftungStrangAnzahl(), 1);

  // Three heating lines; beside one ventilation and one hot-water line each takes 3 rows.
  ASSERT_TRUE(hz.Click(0, 0));
  hz.Key(VK_F5);
  hz.Key(VK_F5);
  ASSERT_EQ(variante->GetHeizungStrangAnzahl(), 3);
  ASSERT_EQ(hz.Grid().GetRowCount(), 9);
  const int zweiter = variante->GetHeizungStrang(1)->GetPin();
  const int dritter = variante->GetHeizungStrang(2)->GetPin();
  // Rows 1 to 6: the credit rows of line 1, line 2's rows and line 3's line row. Line rows
  // 3 and 6 go; the credit rows and line 1 stay.
  rechnungen = kalm::host::GetRecords().calculations;
  hz.SelectRows(1, 6);
  hz.Key(VK_F6);
  ASSERT_EQ(variante->GetHeizungStrangAnzahl(), 1);
  EXPECT_EQ(Hz()->Bezeichnung(), CString(L"HZ-Strang 1"));
  EXPECT_EQ(kalm::host::GetRecords().calculations, rechnungen + 1);
  EXPECT_FALSE(Lu(0)->GetHzBeziehungen().Contains(zweiter));
  EXPECT_FALSE(Lu(0)->GetHzBeziehungen().Contains(dritter));
  EXPECT_EQ(hz.Grid().GetRowCount(), 3);
}

TEST_F(StrangdatenTest, AMiddleVentilationLineLeavesTheOthersCreditsUnderTheirNames) {
  kalm::ui::Driver driver(*page);
  kalm::ui::GridDriver lu(driver, 5227);
  kalm::ui::GridDriver hz(driver, 5225);
  ASSERT_TRUE(lu.Click(0, 0));
  lu.Key(VK_F5);
  ASSERT_EQ(variante->GetLueftungStrangAnzahl(), 3);
  hz.Grid().MoveWindow(0, 0, 1200, 400);  // every column in view, over the small grids
  // Credits 10, 20 and 30 %; the list holds line 2 first (the sample's filled entry), then
  // lines 3 and 1 as they were appended: its order is not the lines' order.
  ASSERT_TRUE(hz.Type(5, 1, L"10"));
  ASSERT_TRUE(hz.Type(5, 2, L"20"));
  ASSERT_TRUE(hz.Type(5, 3, L"30"));
  const CString erster = Lu(0)->Bezeichnung(), dritter = Lu(2)->Bezeichnung();
  const int mitte = Lu(1)->GetPin();
  int n = 0;
  double anteil = 0.0;
  Hz()->GetLuBeziehungen().Get(1, n, anteil);
  ASSERT_NE(n, mitte) << "the fixture needs a list out of line order";

  ASSERT_TRUE(lu.SendNotify(QGN_DELETEROWS, 1, 1));
  ASSERT_EQ(variante->GetLueftungStrangAnzahl(), 2);
  EXPECT_EQ(Eintrag(Hz()->GetLuBeziehungen(), mitte), -1.0);
  EXPECT_EQ(Hz()->GetLuBeziehungen().GetCount(), 2);
  EXPECT_EQ(hz.Grid().GetRowCount(), 4);
  EXPECT_EQ(hz.Text(0, 1), erster);
  EXPECT_EQ(hz.Text(5, 1), CString(L"10.0"));
  EXPECT_EQ(hz.Text(0, 2), dritter);
  EXPECT_EQ(hz.Text(5, 2), CString(L"30.0"));
}

TEST_F(StrangdatenTest, AnEmptyHeatingFolderShowsNoTreeAndAnAppendStartsItAgain) {
  CKalmHeizungDaten* daten = GetHeizungDaten(variante);
  ASSERT_NE(daten, nullptr);
  while (variante->GetHeizungStrangAnzahl() > 0) ASSERT_TRUE(daten->RemoveChild(variante->GetHeizungStrang(0), true));
  page->UpdateData(FALSE);
  kalm::ui::Driver driver(*page);
  kalm::ui::GridDriver hz(driver, 5225);
  kalm::ui::GridDriver lu(driver, 5227);
  EXPECT_EQ(hz.Grid().GetRowCount(), 0);
  // Notifications for rows of no line are not answered; the small grids still work.
  EXPECT_FALSE(hz.SendNotify(QGN_DELETEROWS, 1, 0));
  EXPECT_EQ(lu.Text(0, 0), CString(L"LU-Strang 1"));
  ASSERT_TRUE(lu.Click(0, 0));
  lu.Key(VK_F5);
  EXPECT_EQ(variante->GetLueftungStrangAnzahl(), 3);

  // F5 on the empty tree makes a heating line (no first line to take lists from), and the
  // ventilation lines' heating lists get its number.
  ASSERT_TRUE(hz.Click(0, 0));
  hz.Key(VK_F5);
  ASSERT_EQ(variante->GetHeizungStrangAnzahl(), 1);
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(Lu(i)->GetHzBeziehungen().Contains(Hz()->GetPin())) << i;
  EXPECT_EQ(hz.Grid().GetRowCount(), 5);
}

}  // namespace
