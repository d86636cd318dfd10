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
    ASSERT_EQ(variante->GetLueftungStrangAnzahl(), 1);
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

  CKalmVariante* variante = nullptr;
  CKalmStrangdatenPage* page = nullptr;
};

TEST_F(StrangdatenTest, TheHeatingTreeHasALineRowAndOneCreditRowPerLine) {
  kalm::ui::Driver driver(*page);
  kalm::ui::GridDriver hz(driver, 5225);
  EXPECT_EQ(hz.Grid().GetRowCount(), 3) << "line row, ventilation credit, hot-water credit";
  EXPECT_EQ(hz.Text(0, 0), Hz()->Bezeichnung());
  EXPECT_EQ(hz.Text(1, 0), CString(L"1"));
  EXPECT_EQ(hz.Text(3, 0), CString(L"100.0"));
  EXPECT_EQ(hz.Text(0, 1), variante->GetLueftungStrang(0)->Bezeichnung());
  EXPECT_EQ(hz.Text(5, 1), CString(L"100.0"));
  EXPECT_EQ(hz.Text(0, 2), variante->GetTrinkwasserStrang(0)->Bezeichnung());

  // A non-residential building offers no hot-water lines: one credit row less.
  htPrj()->setGebTyp(4);  // an office
  ASSERT_FALSE(variante->IsWohngebaeude());
  page->UpdateData(FALSE);
  EXPECT_EQ(hz.Grid().GetRowCount(), 2);
  kalm::ui::GridDriver tw(driver, 5226);
  EXPECT_EQ(tw.Grid().GetRowCount(), 0);
}

TEST_F(StrangdatenTest, EditsOfCountShareAndAreaWithTheirMessages) {
  kalm::ui::Driver driver(*page);
  kalm::ui::GridDriver hz(driver, 5225);
  ASSERT_TRUE(hz.Type(3, 0, L"12,5"));
  EXPECT_DOUBLE_EQ(Hz()->Anteil, 0.125);
  EXPECT_GE(kalm::host::GetRecords().calculations, 1);

  // 50 m² of A_N: the share is 50 / A_N.
  const double an = variante->GetAN(true);
  ASSERT_GT(an, 0.0);
  kalm::ui::Script::Current().Box(IDOK);
  hz.Type(2, 0, L"-5");
  ASSERT_EQ(kalm::mfc::MessageBoxes().size(), 1u);
  EXPECT_EQ(kalm::mfc::MessageBoxes()[0].text,
            CString(L"F\u00fcr die Fl\u00e4che sind nur Werte\ngr\u00f6\u00dfer/ gleich 0 zul\u00e4ssig."));
  ASSERT_TRUE(hz.Type(2, 0, L"50"));
  EXPECT_NEAR(Hz()->Anteil, 50.0 / an, 1e-12);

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

TEST_F(StrangdatenTest, CreditsFollowTheLineNumberNotThePosition) {
  // Two ventilation lines and a list filled automatically: it holds the last line only.
  CKalmLueftungDaten* daten = GetLueftungDaten(variante);
  ASSERT_NE(daten, nullptr);
  daten->AddChild(nullptr);
  ASSERT_EQ(variante->GetLueftungStrangAnzahl(), 2);
  CStrangBeziehungen leer = Hz()->GetLuBeziehungen();
  while (leer.GetCount() > 0) leer.RemoveAt(0);
  Hz()->SetLuBeziehungen(leer);
  const int erster = variante->GetLueftungStrang(0)->GetPin();
  const int zweiter = variante->GetLueftungStrang(1)->GetPin();
  page->UpdateData(FALSE);

  kalm::ui::Driver driver(*page);
  kalm::ui::GridDriver hz(driver, 5225);
  hz.Grid().MoveWindow(0, 0, 1200, 400);  // every column in view
  ASSERT_TRUE(hz.Read(5, 1).editable);
  EXPECT_EQ(hz.Text(0, 1), variante->GetLueftungStrang(0)->Bezeichnung());
  EXPECT_EQ(hz.Text(5, 1), CString(L"0.0")) << hz.Text(5, 1).ToUtf8() << " rows " << hz.Grid().GetRowCount();
  EXPECT_EQ(hz.Text(5, 2), CString(L"100.0")) << hz.Text(5, 2).ToUtf8();

  // Editing the first line's credit appends its entry; the second keeps its own.
  ASSERT_TRUE(hz.Type(5, 1, L"25"));
  const CStrangBeziehungen& liste = Hz()->GetLuBeziehungen();
  ASSERT_TRUE(liste.Contains(erster));
  ASSERT_TRUE(liste.Contains(zweiter));
  for (int i = 0; i < liste.GetCount(); ++i) {
    int n = 0;
    double anteil = 0.0;
    liste.Get(i, n, anteil);
    EXPECT_DOUBLE_EQ(anteil, n == erster ? 0.25 : 1.0) << n;
  }
  EXPECT_EQ(hz.Text(5, 1), CString(L"25.0"));
  EXPECT_EQ(hz.Text(5, 2), CString(L"100.0"));

  // Deleting the first ventilation line takes its number out of the list; the other's
  // credit stays under its name.
  kalm::ui::GridDriver lu(driver, 5227);
  ASSERT_TRUE(lu.SendNotify(QGN_DELETEROWS, 1, 0));
  ASSERT_EQ(variante->GetLueftungStrangAnzahl(), 1);
  EXPECT_FALSE(Hz()->GetLuBeziehungen().Contains(erster));
  EXPECT_EQ(hz.Text(0, 1), variante->GetLueftungStrang(0)->Bezeichnung());
  EXPECT_EQ(hz.Text(5, 1), CString(L"100.0"));
  // The last line of a kind stays.
  EXPECT_FALSE(lu.SendNotify(QGN_DELETEROWS, 1, 0));
}

TEST_F(StrangdatenTest, F5InTheVentilationGridAddsACreditRowWithNothing) {
  kalm::ui::Driver driver(*page);
  kalm::ui::GridDriver lu(driver, 5227);
  ASSERT_TRUE(lu.Click(0, 0));
  lu.Key(VK_F5);
  ASSERT_EQ(variante->GetLueftungStrangAnzahl(), 2);
  kalm::ui::GridDriver hz(driver, 5225);
  EXPECT_EQ(hz.Grid().GetRowCount(), 4);
  EXPECT_EQ(hz.Text(0, 2), variante->GetLueftungStrang(1)->Bezeichnung());
  EXPECT_EQ(hz.Text(5, 2), CString(L"0.0"));
  EXPECT_TRUE(variante->GetLueftungStrang(1)->GetHzBeziehungen().Contains(Hz()->GetPin()));

  // A second heating line: every ventilation line's heating list gets its number.
  ASSERT_TRUE(hz.Click(0, 0));
  hz.Key(VK_F5);
  ASSERT_EQ(variante->GetHeizungStrangAnzahl(), 2);
  const int neu = variante->GetHeizungStrang(1)->GetPin();
  EXPECT_GT(neu, 0);
  for (int i = 0; i < 2; ++i) EXPECT_TRUE(variante->GetLueftungStrang(i)->GetHzBeziehungen().Contains(neu)) << i;
  EXPECT_EQ(hz.Grid().GetRowCount(), 8);
}

}  // namespace
