// The volume page on the box house: the body grid's cells and edit states by shape, ignored
// and refused input, the remembered bodies, row handling, copy and paste, the room take-over,
// A_N by category, the CAD pick and help; a user's way through it.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "QHTBase.h"
#include "afxwin.h"
#include "frame/projekt_zugriff.h"
#include "frame/variante.h"
#include "host/hostui.h"
#include "mfc/driver/driver.h"
#include "mfc/input.h"
#include "mfc/modal.h"
#include "mfc/msgbox.h"
#include "mfc/ui.h"
#include "model/volumenkoerper.h"
#include "pages/ve_page.h"
#include "quogrid_driver.h"
#include "modul_fixture.h"

namespace {

using kalm::pages::testing::MessageTexts;

// The two types stand for the two rules of the useful area: with kEfh the edit is read-only, with
// kBuero the user may type a value.
constexpr int kEfh = 0, kBuero = 4;  // the host's building types

// Starts from the box house with its bodies removed and the variant in body mode. Tests either
// build bodies with Add and then Reload, or enter them through the grid like a user.
class VePageTest : public kalm::pages::testing::BoxHausTest {
 protected:
  void SetUp() override {
    BoxHausTest::SetUp();
    // The remembered bodies outlive a single page, so without this reset a test could find its new
    // rows prefilled by an earlier one.
    ResetKoerperVorlagen();
    htPrj()->setGebTyp(kEfh);
    // The list holds plain pointers and RemoveAll does not delete what they point to, so each body
    // is deleted first. GetNext moves pos on before the delete takes effect.
    for (POSITION pos = variante->m_VolumenKoerper.GetHeadPosition(); pos != nullptr;)
      delete variante->m_VolumenKoerper.GetNext(pos);
    variante->m_VolumenKoerper.RemoveAll();
    // Mode 1 takes the volume from the list of bodies, mode 0 from the value typed by hand.
    variante->m_nVolumenModus = 1;
    kalm::host::SelectElement(variante);
    kalm::ui::PumpMessages();
    ASSERT_TRUE(kalm::host::ActivatePage(CString(L"Volumen")));
    page = dynamic_cast<CKalmVePage*>(kalm::host::ActivePage());
    ASSERT_NE(page, nullptr);
    kalm::host::ClearRecords();
    kalm::mfc::ClearMessageBoxes();
  }
  // Puts a body straight into the model, past the page, so Reload must follow before the grid
  // shows it. The height is text because it may also be the name of a variable. A factor of -1
  // makes the body a deduction.
  CKalmVolumenKoerper* Add(int art, double laenge, double breite, const wchar_t* hoehe, double faktor = 1.0) {
    auto* k = new CKalmVolumenKoerper(art, variante);
    k->m_dLaenge = laenge;
    k->m_dBreite = breite;
    k->m_Hoehe = hoehe;
    k->m_dFaktor = faktor;
    variante->m_VolumenKoerper.AddTail(k);
    variante->SetModifiedGeometrie();
    return k;
  }
  CString Text(int id) const {
    CString t;
    page->GetDlgItemText(id, t);
    return t;
  }
  CKalmVolumenKoerper* Body(int i) const { return page->KoerperAt(i); }
  // Needed after each change made directly to the model; it loads the page and then has the grid
  // fetch its values again.
  void Reload() {
    // Room for some rows: no one sizes the page here.
    page->m_Grid.MoveWindow(8, 200, 1000, 500);
    page->UpdateData(FALSE);
    page->m_Grid.UpdateValues(-1, -1);
  }
  bool Editable(int col, int row) {
    const QuoGridCell c = page->m_Grid.GetCell(col, row);
    return c.editable;
  }
  // A -901 or -913 as the grid sends it, with a value the grid would not produce.
  int Send(UINT code, int col, int row, QUOGRIDVALUE value) {
    NMQUOGRID r{};
    r.hdr.idFrom = 1370;
    r.hdr.code = code;
    r.col = col;
    r.row = row;
    r.pValue = &value;
    LRESULT result = 0;
    if (code == QGN_CELLEDITED)
      page->OnGridCellEdited(&r.hdr, &result);
    else
      page->OnGridPaste(&r.hdr, &result);
    return r.accept;
  }

  CKalmVePage* page = nullptr;
};

// Builds one body for each shape, so the row number equals the shape number, and compares columns
// 0 to 11 with the list of open ones. Column 11 is open for no shape.
TEST_F(VePageTest, EditStatesByShapeAndAShapeChangeClearsWhatItDoesNotUse) {
  // Locks as the page's rules give them: 0-2 lock 5..10; 3 locks 2, 3, 6..10; 4 locks 2..5,
  // 9, 10 (3 open); 5 locks 1..9; 6 locks 2..10 but 4 and 9.
  const struct {
    int art;
    std::vector<int> offen;
  } faelle[] = {{0, {0, 1, 2, 3, 4}}, {1, {0, 1, 2, 3, 4}}, {2, {0, 1, 2, 3, 4}}, {3, {0, 1, 4, 5}},
                {4, {0, 1, 3, 6, 7, 8}},  {5, {0, 10}},          {6, {0, 1, 4, 9}}};
  for (const auto& f : faelle) {
    CKalmVolumenKoerper* k = Add(f.art, 10.0, 8.0, L"3");
    // Every body gets a diameter and a side, even where its shape has no use for them. This lets
    // the test tell a value that is merely hidden from one that was cleared.
    k->m_dDurchmesser = 2.0;
    k->m_dSeiteA = 4.0;
  }
  Reload();
  for (int row = 0; row < 7; ++row) {
    SCOPED_TRACE(row);
    // This call has to come before the loop: reading column 0 sets the edit states of the whole
    // row.
    page->m_Grid.GetCell(0, row);  // its edit state is set as its shape is read
    for (int col = 0; col <= 11; ++col) {
      const bool offen = std::find(faelle[row].offen.begin(), faelle[row].offen.end(), col) != faelle[row].offen.end();
      EXPECT_EQ(Editable(col, row), offen) << "column " << col;
    }
    // Reading changed nothing, and an unused dimension shows 0.
    EXPECT_EQ(Body(row)->m_dLaenge, 10.0);
    EXPECT_EQ(Body(row)->m_dDurchmesser, 2.0);
  }
  // The body still holds 2.0, as checked above. The zero exists in the display alone, until a
  // change of shape really clears the value.
  EXPECT_EQ(page->m_Grid.GetCell(5, 0).dValue, 0.0) << "a box shows no diameter";
  EXPECT_EQ(page->m_Grid.GetCell(2, 3).dValue, 0.0) << "a cylinder shows no length";
  EXPECT_EQ(page->m_Grid.GetCell(5, 3).dValue, 2.0);
  EXPECT_EQ(kalm::host::GetRecords().calculations, 0);

  // The box of row 0 made a cylinder: length, width and sides cleared, diameter and height kept.
  kalm::ui::Driver driver(*page);
  kalm::ui::GridDriver grid(driver, 1370);
  // A change made by the user, unlike the reading before it, does write to the body: what the new
  // shape lacks is set to 0, and one calculation follows.
  ASSERT_TRUE(grid.Pick(0, 0, 3));
  EXPECT_EQ(Body(0)->m_nArt, 3);
  EXPECT_EQ(Body(0)->m_dLaenge, 0.0);
  EXPECT_EQ(Body(0)->m_dBreite, 0.0);
  EXPECT_EQ(Body(0)->m_dSeiteA, 0.0);
  EXPECT_EQ(Body(0)->m_dDurchmesser, 2.0);
  EXPECT_EQ(Body(0)->m_Hoehe, CString(L"3"));
  EXPECT_TRUE(Editable(5, 0));
  EXPECT_FALSE(Editable(2, 0));
  EXPECT_EQ(kalm::host::GetRecords().calculations, 1);
}

TEST_F(VePageTest, InputThatDoesNotPassIsIgnoredAndTheCellShowsTheOldValue) {
  Add(0, 10.0, 8.0, L"3");
  Reload();
  kalm::ui::Driver driver(*page);
  kalm::ui::GridDriver grid(driver, 1370);
  // Type succeeds because the text could be entered. Whether the page took it is seen from the
  // body, which keeps its 10.0.
  ASSERT_TRUE(grid.Type(2, 0, L"-3"));
  EXPECT_EQ(Body(0)->m_dLaenge, 10.0);
  EXPECT_EQ(grid.Read(2, 0).dValue, 10.0);
  ASSERT_TRUE(grid.Type(4, 0, L"abc"));
  EXPECT_EQ(Body(0)->m_Hoehe, CString(L"3"));
  EXPECT_EQ(grid.Text(4, 0), CString(L"3"));
  QUOGRIDVALUE form;
  // This gives 112, which stands for none of the shapes 0 to 6. The handler reports it as accepted
  // but leaves the body as it was.
  form.nValue = 7 * 16;
  EXPECT_EQ(Send(QGN_CELLEDITED, 0, 0, form), 1) << "accepted, and ignored";
  EXPECT_EQ(Body(0)->m_nArt, 0);
  EXPECT_EQ(kalm::host::GetRecords().calculations, 0);
}

TEST_F(VePageTest, ADeductionIsIndentedAndSubtracted) {
  Add(0, 10.0, 8.0, L"3");
  Add(0, 2.0, 2.0, L"3", -1.0);
  Reload();
  kalm::ui::Driver driver(*page);
  kalm::ui::GridDriver grid(driver, 1370);
  // 10 x 8 x 3 = 240 m³, less 2 x 2 x 3 = 12 m³.
  EXPECT_EQ(grid.Read(1, 1).dValue, -1.0);
  EXPECT_EQ(grid.Read(10, 1).dValue, -12.0);
  // The indent comes from the negative factor: the deduction sits one level below, while the
  // ordinary body stays at 0.
  EXPECT_EQ(page->m_Grid.GetTreeDepth(1), 1);
  EXPECT_EQ(page->m_Grid.GetTreeDepth(0), 0);
  // 240 - 12 = 228, checked once in the model and once as the page's text with one decimal.
  EXPECT_DOUBLE_EQ(variante->GetVe(true), 228.0);
  EXPECT_EQ(Text(5010), CString(L"228.0"));
}

TEST_F(VePageTest, ANewBoxRowStartsFromTheLastCompleteBoxAndAnUntouchedRowGoes) {
  Reload();
  kalm::ui::Driver driver(*page);
  kalm::ui::GridDriver grid(driver, 1370);
  // With an empty list row 0 is the append row. In general its index equals the number of bodies,
  // which is why rows 1 and 2 are clicked further down.
  ASSERT_TRUE(grid.Type(1, 0, L"1"));  // typing into the append row makes the body
  ASSERT_EQ(variante->m_VolumenKoerper.GetCount(), 1);
  ASSERT_TRUE(grid.Type(2, 0, L"10"));
  ASSERT_TRUE(grid.Type(3, 0, L"8"));
  ASSERT_TRUE(grid.Type(4, 0, L"3"));
  EXPECT_DOUBLE_EQ(Body(0)->GetVolumen(), 240.0);

  // F5 on the append row, then into the new row's factor cell: prefilled.
  ASSERT_TRUE(grid.Click(0, 1));
  grid.Key(VK_F5);
  ASSERT_EQ(variante->m_VolumenKoerper.GetCount(), 2);
  ASSERT_TRUE(grid.Click(1, 1));
  // The first box became the template once length, width and height were all given, and the new
  // row takes over these three.
  EXPECT_EQ(Body(1)->m_dLaenge, 10.0);
  EXPECT_EQ(Body(1)->m_dBreite, 8.0);
  EXPECT_EQ(Body(1)->m_Hoehe, CString(L"3"));

  // A fresh row left untouched is removed.
  ASSERT_TRUE(grid.Click(0, 2));
  grid.Key(VK_F5);
  ASSERT_EQ(variante->m_VolumenKoerper.GetCount(), 3);
  // Moving to another row triggers the removal. The second row survives although nothing was typed
  // into it, because it has been prefilled; the third was not entered beyond its first cell.
  ASSERT_TRUE(grid.Click(2, 0));
  EXPECT_EQ(variante->m_VolumenKoerper.GetCount(), 2);
}

TEST_F(VePageTest, RoomTakeOverAddsOneBodyOfTheValidVolumes) {
  // The room with 0 counts as invalid, so 30 + 50 = 80 is the volume of the one new body, and the
  // last message reports 2 of 3.
  for (double v : {30.0, 0.0, 50.0}) {
    auto* raum = new Raum;
    raum->SetfVolumenBru(v);
    htCurGeb()->AddChild(raum);
  }
  Add(0, 1.0, 1.0, L"1");
  Reload();
  // The answers are used in this order: OK to inserting the volumes, then No to keeping the bodies
  // already there. The second question depends on the body added above.
  kalm::ui::Script::Current().Box(IDOK).Box(IDNO);
  kalm::ui::Driver driver(*page);
  ASSERT_TRUE(driver.Click(5224));
  ASSERT_EQ(variante->m_VolumenKoerper.GetCount(), 1) << "the old body dropped";
  // Shape 5 has its volume cell open and no dimensions, which suits a sum that comes from several
  // rooms.
  EXPECT_EQ(Body(0)->m_nArt, 5);
  EXPECT_DOUBLE_EQ(Body(0)->GetVolumen(), 80.0);
  const std::vector<CString> erwartet = {
      L"Es existieren 3 g\u00fcltige Raumvolumina f\u00fcr die Kalm.\nM\u00f6chten Sie die Volumina einf\u00fcgen?",
      L"Es sind bereits Volumina in der Kalm-Volumenliste vorhanden.\nM\u00f6chten die vorhandenen Volumina behalten?",
      L"Es werden 2 von 3 Raumvolumina eingef\u00fcgt.\n1 Volumina sind ung\u00fcltig!"};
  EXPECT_EQ(MessageTexts(), erwartet);
}

// No answer is queued and the list stays empty: without rooms the page stops after one message and
// asks nothing.
TEST_F(VePageTest, RoomTakeOverWithoutRoomsSaysSo) {
  Reload();
  kalm::ui::Driver driver(*page);
  ASSERT_TRUE(driver.Click(5224));
  EXPECT_EQ(MessageTexts(), std::vector<CString>{L"Es sind keine Raumvolumina vorhanden!"});
  EXPECT_EQ(variante->m_VolumenKoerper.GetCount(), 0);
}

TEST_F(VePageTest, UsefulAreaByCategory) {
  Reload();
  EXPECT_TRUE((page->GetDlgItem(5013)->GetStyle() & ES_READONLY) != 0);
  EXPECT_FALSE(page->GetDlgItem(5178)->IsWindowEnabled());
  // The underlined font marks a value typed by the user. The fonts are compared as pointers, which
  // works because the edit hands out the same objects it sets.
  EXPECT_NE(page->GetDlgItem(5013)->GetFont(), page->m_edAN.UnderlinedFont());

  htPrj()->setGebTyp(kBuero);
  variante->m_nVolumenModus = 0;
  // Starts with the area derived from the volume, so that typing has a flag to clear and the arrow
  // button one to set again.
  variante->m_bANausVe = 1;
  Reload();
  EXPECT_FALSE((page->GetDlgItem(5013)->GetStyle() & ES_READONLY) != 0);
  EXPECT_TRUE(page->GetDlgItem(5178)->IsWindowEnabled());
  kalm::ui::Driver driver(*page);
  ASSERT_TRUE(driver.Type(5013, L"321"));
  // The typed area is taken over when the edit is left: the flag goes to 0, and GetAN then gives
  // the typed 321 instead of the derived value.
  driver.Leave();
  EXPECT_EQ(variante->m_bANausVe, 0);
  EXPECT_DOUBLE_EQ(variante->GetAN(true), 321.0);
  EXPECT_EQ(page->GetDlgItem(5013)->GetFont(), page->m_edAN.UnderlinedFont());
  ASSERT_TRUE(driver.Click(5178));
  EXPECT_EQ(variante->m_bANausVe, 1);
  EXPECT_EQ(page->GetDlgItem(5013)->GetFont(), page->m_edAN.NormalFont());
}

TEST_F(VePageTest, ACopiedRowPastesBackAndCraftedRowsAreRefusedWhole) {
  Add(0, 10.0, 8.0, L"3");
  // The target row gets a diameter that the pasted box does not use; it has to be 0 afterwards and
  // not left at 4.
  Add(3, 0.0, 0.0, L"2")->m_dDurchmesser = 4.0;
  Reload();
  kalm::ui::Driver driver(*page);
  kalm::ui::GridDriver grid(driver, 1370);
  ASSERT_TRUE(grid.Click(0, 0));
  grid.Copy();
  ASSERT_TRUE(grid.Click(0, 1));
  grid.Paste();
  EXPECT_EQ(Body(1)->m_nArt, 0);
  EXPECT_EQ(Body(1)->m_dLaenge, 10.0);
  EXPECT_EQ(Body(1)->m_dBreite, 8.0);
  EXPECT_EQ(Body(1)->m_Hoehe, CString(L"3"));
  EXPECT_EQ(Body(1)->m_dDurchmesser, 0.0) << "a box keeps no diameter";
  EXPECT_DOUBLE_EQ(Body(1)->GetVolumen(), 240.0);

  // The fields follow the grid's columns, separated by colons. Each row breaks one of them, the
  // shape 9, the length -3 or the height x, and the rest fits the box in row 0.
  for (const wchar_t* zeile : {L"9:1.00:10.00:8.00:3:0.00:0.00:0.00:0.00:80.00:240.00:",
                               L"0:1.00:-3.00:8.00:3:0.00:0.00:0.00:0.00:80.00:240.00:",
                               L"0:1.00:10.00:8.00:x:0.00:0.00:0.00:0.00:80.00:240.00:"}) {
    SCOPED_TRACE(CString(zeile).ToUtf8());
    QUOGRIDVALUE wert;
    wert.pszText = const_cast<wchar_t*>(zeile);
    // A refused row reports 0, unlike a refused cell edit, which reports 1. The checks below make
    // sure that no field was written before the bad one was found.
    EXPECT_EQ(Send(QGN_PASTEROW, 0, 0, wert), 0);
    EXPECT_EQ(Body(0)->m_nArt, 0);
    EXPECT_EQ(Body(0)->m_dLaenge, 10.0);
    EXPECT_EQ(Body(0)->m_Hoehe, CString(L"3"));
  }
}

TEST_F(VePageTest, CadPicksFillTheCurrentCell) {
  // Without the CAD link the pick commands are not on offer. The guard is a local object, so the
  // setting lasts until the end of this test.
  kalm::host::ScopedAcadAvailable cad(true);
  Add(0, 1.0, 1.0, L"1");
  Add(6, 0.0, 0.0, L"2");
  Reload();
  kalm::ui::Driver driver(*page);
  kalm::ui::GridDriver grid(driver, 1370);
  // Stands in for the user's picks in the drawing: the distance goes to the F9 key, the area to
  // the command called further down.
  kalm::ui::Script::Current().Host("AdsGetDistance", 12.5).Host("AdsGetArea", 42.0);
  ASSERT_TRUE(grid.Click(2, 0));
  // The commands follow the current cell: 12110 for a distance is offered on the length, 30210 for
  // an area only once the cursor stands in the area column of row 1.
  EXPECT_TRUE(kalm::host::QueryHostCommand(12110));
  EXPECT_FALSE(kalm::host::QueryHostCommand(30210));
  grid.Key(VK_F9);
  EXPECT_EQ(Body(0)->m_dLaenge, 12.5);
  // After a pick the cursor moves on by one column, from the length to the width.
  EXPECT_EQ(page->m_Grid.GetCurrentCol(), 3);
  ASSERT_TRUE(grid.Click(9, 1));
  EXPECT_TRUE(kalm::host::QueryHostCommand(30210));
  ASSERT_TRUE(kalm::host::InvokeHostCommand(30210));
  EXPECT_EQ(Body(1)->m_dFlaeche, 42.0);
  // Shape 6 is an area times a height, so 42 x 2 = 84.
  EXPECT_DOUBLE_EQ(Body(1)->GetVolumen(), 84.0);
}

TEST_F(VePageTest, HelpAnchorsByColumnElseTheLastGiven) {
  Add(0, 1.0, 1.0, L"1");
  Reload();
  kalm::ui::Driver driver(*page);
  kalm::ui::GridDriver grid(driver, 1370);
  CHtHelpRecord record;
  EXPECT_EQ(kalm::host::RequestHelp(WM_HT_HELPTOPIC, 0, record), 1);
  EXPECT_EQ(record.m_strText, CString(L"Kalm.chm#beheiztesGebaeudevolumen"));
  // The grid is one control with one id, so the page finds the anchor by the cell under the mouse.
  // The hover must therefore come before the request.
  grid.Hover(4, 0);
  EXPECT_EQ(kalm::host::RequestHelp(WM_HT_HELPTOPIC, 1370, record), 1);
  EXPECT_EQ(record.m_strText, CString(L"Kalm.chm#NP_KALM_GH_H\u00f6he"));
  grid.Hover(11, 0);
  EXPECT_EQ(kalm::host::RequestHelp(WM_HT_HELPTOPIC, 1370, record), 1);
  EXPECT_EQ(record.m_strText, CString(L"Kalm.chm#NP_KALM_GH_Ausrufezeichen"));
  EXPECT_EQ(kalm::host::RequestHelp(WM_HT_HELPTOPIC, 5010, record), 0);
  for (UINT code : {QGN_INFO903, QGN_INFO908, QGN_INFO910}) EXPECT_TRUE(grid.SendNotify(code, 0, 0)) << code;
  // The hint wants the CAD link.
  grid.Hover(3, 0);
  EXPECT_EQ(kalm::host::RequestHelp(WM_HT_HINTTEXT, 1370, record), 0);
  // Declared here and not at the top, because the request just before needs the link to be absent.
  kalm::host::ScopedAcadAvailable cad(true);
  EXPECT_EQ(kalm::host::RequestHelp(WM_HT_HINTTEXT, 1370, record), 1);
  EXPECT_EQ(record.m_strText, CString(L"siehe auch F9"));
}

TEST_F(VePageTest, ANegativeManualVolumeIsRefusedAndNothingWritten) {
  variante->m_nVolumenModus = 0;
  variante->m_dVeManuell = 480.0;
  Reload();
  // Cleared after loading, so that the 0 calculations below refer to the refused input.
  kalm::host::ClearRecords();
  kalm::ui::Driver driver(*page);
  ASSERT_TRUE(driver.Type(5010, L"-5"));
  driver.Leave();
  EXPECT_EQ(variante->m_dVeManuell, 480.0);
  // The list is compared as a whole, so a second message for the same input would fail here too.
  EXPECT_EQ(MessageTexts(), std::vector<CString>{L"Geben Sie bitte eine positive Zahl ein."});
  EXPECT_EQ(kalm::host::GetRecords().calculations, 0);
  // The decimal comma is accepted, and 512,5 is stored as 512.5. One calculation in total shows
  // that the refused value caused none.
  ASSERT_TRUE(driver.Type(5010, L"512,5"));
  driver.Leave();
  EXPECT_EQ(variante->m_dVeManuell, 512.5);
  EXPECT_EQ(kalm::host::GetRecords().calculations, 1);
}

TEST_F(VePageTest, F8InTheHeightCellPicksAVariable) {
  Add(0, 10.0, 8.0, L"3");
  Reload();
  kalm::ui::Driver driver(*page);
  kalm::ui::GridDriver grid(driver, 1370);
  // Two results in order: the first F8 gets a variable's name, the second an empty string, as when
  // the user chooses nothing.
  kalm::ui::Script::Current().Host("DialogVariable", CString(L"H_OG")).Host("DialogVariable", CString());
  ASSERT_TRUE(grid.Click(4, 0));
  grid.Key(VK_F8);
  EXPECT_EQ(Body(0)->m_Hoehe, CString(L"H_OG"));
  // A chosen variable finishes the cell, so the cursor goes on from column 4 to 5. Without a
  // choice it stays at 4, which the next step checks.
  EXPECT_EQ(page->m_Grid.GetCurrentCol(), 5);
  // Nothing chosen: the cursor back on the height, the text kept.
  ASSERT_TRUE(grid.Click(4, 0));
  grid.Key(VK_F8);
  EXPECT_EQ(Body(0)->m_Hoehe, CString(L"H_OG"));
  EXPECT_EQ(page->m_Grid.GetCurrentCol(), 4);
  // Another column has no aid.
  ASSERT_TRUE(grid.Click(2, 0));
  // Both queued results have been used by now, so this key press must not open the variable dialog
  // again.
  grid.Key(VK_F8);
}

// Bodies on, F5, a shape, its dimensions, Tab: the page shows the sum, applied once per edit.
TEST_F(VePageTest, UserEntersAPyramidAndSeesTheVolume) {
  // Starts in manual mode, so the click on 5012 has to switch the bodies on, enable the room
  // button and lock the volume edit.
  variante->m_nVolumenModus = 0;
  Reload();
  EXPECT_FALSE(page->GetDlgItem(5224)->IsWindowEnabled());
  kalm::ui::Driver driver(*page);
  ASSERT_TRUE(driver.Click(5012));
  EXPECT_EQ(variante->m_nVolumenModus, 1);
  EXPECT_TRUE(page->GetDlgItem(5224)->IsWindowEnabled());
  EXPECT_TRUE((page->GetDlgItem(5010)->GetStyle() & ES_READONLY) != 0);
  kalm::ui::GridDriver grid(driver, 1370);
  ASSERT_TRUE(grid.Click(0, 0));
  grid.Key(VK_F5);
  ASSERT_EQ(variante->m_VolumenKoerper.GetCount(), 1);
  ASSERT_TRUE(grid.Pick(0, 0, 2));  // pyramid
  ASSERT_TRUE(grid.Type(2, 0, L"6"));
  ASSERT_TRUE(grid.Type(3, 0, L"4"));
  // Cleared just before the last dimension, so the single mark and single calculation checked
  // below belong to the height alone.
  kalm::host::ClearRecords();
  // Entered key by key instead of with Type, so that Tab is what ends the edit, as it would be for
  // a user.
  ASSERT_TRUE(grid.Click(4, 0));
  grid.Chars(L"5");
  grid.Key(VK_TAB);
  // 6 x 4 x 5 / 3 = 40 m³.
  EXPECT_EQ(Text(5010), CString(L"40.0"));
  EXPECT_EQ(kalm::host::GetRecords().modifiedMarks, 1);
  EXPECT_EQ(kalm::host::GetRecords().calculations, 1);
  // Find returns a position, and anything from 0 up means that the report is part of the mask.
  EXPECT_TRUE(kalm::host::GetRecords().reportMask.Find(L"KalmQpNachweisReport.prx") >= 0) << "the proof report";
}

}  // namespace
