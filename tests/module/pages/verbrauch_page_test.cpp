// The consumption page on the consumption house: the grid's edit rules and messages, the
// period rules as typed, rows appended, deleted, copied and pasted, the shown sets by
// building kind, the station and usage dialogs through the modal script, and a user's way
// through it.
#include <gtest/gtest.h>

#include <vector>

#include "QHTBase.h"
#include "afxwin.h"
#include "consumption/verbrauch.h"
#include "frame/brennstoffkosten_datei.h"
#include "frame/projekt_item.h"
#include "frame/projekt_zugriff.h"
#include "frame/variante.h"
#include "mfc/driver/driver.h"
#include "mfc/modal.h"
#include "mfc/msgbox.h"
#include "mfc/ui.h"
#include "kosten_root.h"
#include "modul_fixture.h"
#include "pages/brennstoff_dlg.h"
#include "pages/verbrauch_dialoge.h"
#include "pages/verbrauch_page.h"
#include "quogrid_driver.h"

namespace {

// Tests switch the project to kBuero through setGebTyp to make the page work on its
// non-residential records. TearDown does not touch the type, so a test that switches puts kEfh
// back itself as its last step.
constexpr int kEfh = 0, kBuero = 4;  // the host's building types

// Every test gets the consumption house opened anew, its base variant selected and the consumption
// page active, and then acts on the page through the drivers. Dialogs run modally inside the click
// or key that opens them, so a test queues their answers in the Script first and checks records,
// messages and host counters afterwards. Both pointers are borrowed from the host and hold for one
// test.
class VerbrauchPageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Pages are closed before the project is opened, so page is looked up anew for this project
    // further down and does not refer to one from an earlier test.
    kalm::host::ClosePages();
    CString error;
    ASSERT_TRUE(kalm::host::OpenProject(CString(KALM_CONSUMPTION_HOUSE), &error)) << error.ToUtf8();
    kalm::ui::Script::Current().Reset();
    // The script is reset before strict mode is set. TearDown then reads what it gathered: an
    // answer that was queued but whose dialog did not open stays in Remaining and fails the test.
    kalm::ui::Script::Current().SetStrict(true);
    variante = GetBasisVariante();
    ASSERT_NE(variante, nullptr);
    // The page tests rely on a variant of this kind. A house saved with another value stops here,
    // rather than failing later in checks that look unrelated.
    ASSERT_EQ(variante->enAusweisArt, 1);
    // The order matters: the variant is selected and the pending messages are run before the page
    // is activated, so that the page comes up on this variant.
    kalm::host::SelectElement(variante);
    kalm::ui::PumpMessages();
    ASSERT_TRUE(kalm::host::ActivatePage(RUNTIME_CLASS(CKalmVerbrauchPage)));
    page = dynamic_cast<CKalmVerbrauchPage*>(kalm::host::ActivePage());
    ASSERT_NE(page, nullptr);
    page->UpdateData(FALSE);
    // Room for every column: no one sizes the page here.
    page->MoveWindow(0, 0, 2400, 900);
    // The grid is widened along with the page and stays inside it: 8 + 2300 = 2308 of 2400 across,
    // 200 + 500 = 700 of 900 down. The grid drivers click cells as far right as column 10.
    page->m_Grid.MoveWindow(8, 200, 2300, 500);
    // Records and message boxes are cleared last, so that nothing the set-up caused is counted.
    // UserTypesAnAmountAndTabs expects exactly one modified mark and one calculation and depends
    // on this.
    kalm::host::ClearRecords();
    kalm::mfc::ClearMessageBoxes();
  }
  // The script is read before it is reset, since Reset would drop the evidence. The streamed
  // front() is evaluated just when its check fails, that is when the list has an entry, so an
  // empty list is not accessed.
  void TearDown() override {
    kalm::ui::Script& script = kalm::ui::Script::Current();
    EXPECT_TRUE(script.Remaining().empty()) << script.Remaining().front();
    EXPECT_TRUE(script.Faults().empty()) << script.Faults().front();
    EXPECT_TRUE(kalm::host::GetRecords().templateFaults.empty());
    script.Reset();
    // The selection is taken back before the pages close, the reverse of the order in SetUp.
    kalm::host::SelectElement(nullptr);
    kalm::host::ClosePages();
  }
  // Asks the page again on each call, so an index means the row as it stands now: after sorting or
  // deleting, Rec(0) can be a different record. Keep the pointer itself to follow one record, as
  // the tests do with nwg.
  CVerbrauchsdaten* Rec(int i) const { return page->DatenAt(i); }
  std::vector<CString> Messages() const { return kalm::pages::testing::MessageTexts(); }
  // The control is dereferenced without a check, so id must exist on the page. A hidden control
  // still counts as existing and gives false.
  bool Shown(int id) const { return page->GetDlgItem(id)->IsWindowVisible() != FALSE; }

  CKalmVariante* variante = nullptr;
  CKalmVerbrauchPage* page = nullptr;
};

// The cases run in order on row 0 and build on each other. The refused "-5" expects the loaded
// 2400 and so has to come before "2500"; "6" and "0" expect the loaded 1.1 and have to come before
// "1,2".
TEST_F(VerbrauchPageTest, GridRulesAndTheirMessages) {
  kalm::ui::Driver driver(*page);
  kalm::ui::GridDriver grid(driver, 1370);
  const CString kZuNull = L"Werte sind nur gr\u00f6\u00dfer/ gleich Null zul\u00e4ssig!";
  const CString kAnteil = L"Werte sind nur zwischen 0 ... 50% zul\u00e4ssig!";
  const CString kKlima = L"Klimafaktoren sind nur >0...5 zul\u00e4ssig!";
  const CString kUnter5 = L"Ein Leerstandsfaktor zwischen 0...5% wird rechnerisch nicht ber\u00fccksichtigt.\nDer Wert wird angepasst.";
  const CString kUeber30 = L"Der Leerstandsfaktor ist nur zwischen 0 ... 30% zul\u00e4ssig.\nDer Wert wird angepasst.";
  const struct {
    int col;
    const wchar_t* eingabe;
    const wchar_t* meldung;  // null: none
    // A pointer to member lets one loop check different fields. Column 9 takes the vacancy in
    // percent while Belegung holds the occupied part: 12 gives 1 - 0.12 = 0.88, 3 is raised to 5
    // and gives 0.95, 40 is cut to 30 and gives 0.70.
    double CVerbrauchsdaten::*feld;
    double erwartet;
  } faelle[] = {
      {9, L"3", kUnter5, &CVerbrauchsdaten::Belegung, 0.95},   // below 5 % counts as 5 %
      {9, L"40", kUeber30, &CVerbrauchsdaten::Belegung, 0.70},
      {9, L"-2", kUeber30, &CVerbrauchsdaten::Belegung, 1.00},  // a sign typed by mistake: 0 %, not 30 %
      {9, L"12", nullptr, &CVerbrauchsdaten::Belegung, 0.88},
      {6, L"-5", kZuNull, &CVerbrauchsdaten::Menge, 2400.0},   // refused, unchanged
      {6, L"2500", nullptr, &CVerbrauchsdaten::Menge, 2500.0},
      {8, L"60", kAnteil, &CVerbrauchsdaten::AnteilWarmwasser, 0.18},
      {8, L"24,6", nullptr, &CVerbrauchsdaten::AnteilWarmwasser, 0.25},  // rounded half up
      {10, L"6", kKlima, &CVerbrauchsdaten::Klimafaktor, 1.1},
      {10, L"0", kKlima, &CVerbrauchsdaten::Klimafaktor, 1.1},
      {10, L"1,2", nullptr, &CVerbrauchsdaten::Klimafaktor, 1.2},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(CString(f.eingabe).ToUtf8() + " in column " + std::to_string(f.col));
    // Emptied for each case, so the comparison below sees the messages of this one entry and a
    // second box for the same entry would fail it.
    kalm::mfc::ClearMessageBoxes();
    // Type returns true for refused entries as well: it tells that the text could be typed, not
    // that the value was taken. The field and the message decide that.
    ASSERT_TRUE(grid.Type(f.col, 0, f.eingabe));
    // The stored values come from percent arithmetic and need not match the decimal literal to the
    // last bit, hence the small tolerance.
    EXPECT_NEAR(Rec(0)->*f.feld, f.erwartet, 1e-12);
    if (f.meldung != nullptr)
      EXPECT_EQ(Messages(), std::vector<CString>{f.meldung});
    else
      EXPECT_TRUE(Messages().empty());
  }
  // The energy typed sets the amount to 0.
  ASSERT_TRUE(grid.Type(7, 1, L"23000"));
  // Row 1 is used because the cases above have changed row 0. Amount and energy replace each
  // other: its loaded amount is dropped as soon as an energy is entered.
  EXPECT_EQ(Rec(1)->Energie, 23000.0);
  EXPECT_EQ(Rec(1)->Menge, 0.0);
}

TEST_F(VerbrauchPageTest, KindFuelAndFactorResets) {
  kalm::ui::Driver driver(*page);
  kalm::ui::GridDriver grid(driver, 1370);
  ASSERT_TRUE(grid.Pick(0, 0, CString(L"Heizung")));
  EXPECT_EQ(Rec(0)->Art, 1);
  // The record is loaded with 0.18, the very default that is expected below. Setting 0.3 first
  // makes a reset distinguishable from a share that was left alone.
  Rec(0)->AnteilWarmwasser = 0.3;
  // The record was written directly, not through a cell, so the grid is refreshed before the next
  // pick works on it.
  page->m_Grid.UpdateValues(-1, -1);
  ASSERT_TRUE(grid.Pick(0, 0, CString(L"Heizung/WW")));
  EXPECT_EQ(Rec(0)->Art, 0);
  EXPECT_DOUBLE_EQ(Rec(0)->AnteilWarmwasser, 0.18) << "back to the residential default";
  // A residential building offers only the first three kinds.
  EXPECT_EQ(grid.Text(0, 0), CString(L"Heizung/WW"));
  // An own factor, then another fuel index resets it.
  ASSERT_TRUE(grid.Type(5, 0, L"0,7"));
  EXPECT_DOUBLE_EQ(Rec(0)->Fp, 0.7);
  // Besides the value, the cell has to carry the mark for an entered factor.
  EXPECT_TRUE((page->m_Grid.GetCell(5, 0).attr & QGA_ENTERED) != 0);
  ASSERT_TRUE(grid.Pick(4, 0, GetBrennstoffName(0)));
  EXPECT_EQ(Rec(0)->Brennstoff.Index, 0);
  // -1.0 stands for "no own factor". Picking another fuel drops the 0.7, as it was entered for the
  // previous one.
  EXPECT_EQ(Rec(0)->Fp, -1.0);
  ASSERT_TRUE(grid.Type(5, 0, L"-"));
  // A dash is accepted as "no own factor" and leaves -1.0; it is not read as a number such as 0.
  EXPECT_EQ(Rec(0)->Fp, -1.0);
  // A non-residential record turned into "Heizung/WW" takes that building's 5 %.
  htPrj()->setGebTyp(kBuero);
  // The false makes it a non-residential record. It is handed to the variant's list and the test
  // keeps just a borrowed pointer. Page and grid are updated afterwards, so that row 0 means this
  // record when the kind is picked.
  auto* nwg = new CVerbrauchsdaten(variante, false);
  nwg->Art = 1;
  nwg->AnteilWarmwasser = 0.3;
  variante->m_VerbrauchNichtwohnen.Add(nwg);
  page->UpdateData(FALSE);
  page->m_Grid.UpdateValues(-1, -1);
  ASSERT_TRUE(grid.Pick(0, 0, CString(L"Heizung/WW")));
  EXPECT_EQ(nwg->Art, 0);
  // The start value 0.3 differs from both defaults, so 0.05 shows that the non-residential one was
  // applied and not the 0.18 of a dwelling.
  EXPECT_DOUBLE_EQ(nwg->AnteilWarmwasser, 0.05);
  htPrj()->setGebTyp(kEfh);
}

TEST_F(VerbrauchPageTest, PeriodsAsTypedAndARowContinuingTheLast) {
  kalm::ui::Driver driver(*page);
  kalm::ui::GridDriver grid(driver, 1370);
  ASSERT_TRUE(grid.Type(1, 0, L"15.03.2006"));
  EXPECT_EQ(FormatDatumTTMMJJJJ(Rec(0)->Beginn), CString(L"01.03.2006"));
  EXPECT_EQ(FormatDatumTTMMJJJJ(Rec(0)->Ende), CString(L"28.02.2007"));
  ASSERT_TRUE(grid.Type(2, 2, L"10.12.2006"));
  EXPECT_EQ(FormatDatumTTMMJJJJ(Rec(2)->Beginn), CString(L"01.01.2006"));
  EXPECT_EQ(FormatDatumTTMMJJJJ(Rec(2)->Ende), CString(L"31.12.2006"));
  // "31.02.2006" is no date: the edit is not taken.
  ASSERT_TRUE(grid.Type(1, 1, L"31.02.2006"));
  // Type reported success, yet the record keeps its loaded start: an impossible date is dropped,
  // not moved on to a day in March.
  EXPECT_EQ(FormatDatumTTMMJJJJ(Rec(1)->Beginn), CString(L"01.01.2022"));
  // F5 on the append row after 01.01.2006-31.12.2006: 2007 with the same kind and fuel.
  ASSERT_TRUE(grid.Click(0, 3));
  // The house has three records, rows 0 to 2, so row 3 is the append row. The new record continues
  // row 2, the last one, whose period was set above.
  grid.Key(VK_F5);
  ASSERT_EQ(variante->m_VerbrauchWohnen.GetSize(), 4);
  EXPECT_EQ(FormatDatumTTMMJJJJ(Rec(3)->Beginn), CString(L"01.01.2007"));
  EXPECT_EQ(FormatDatumTTMMJJJJ(Rec(3)->Ende), CString(L"31.12.2007"));
  EXPECT_EQ(Rec(3)->Brennstoff.Name, CString(L"Erdgas"));
  EXPECT_DOUBLE_EQ(Rec(3)->AnteilWarmwasser, 0.18);
  // Out of order now: "Sortieren" enabled, and it sorts by start.
  EXPECT_TRUE(page->GetDlgItem(5284)->IsWindowEnabled());
  // The starts stand as 03/2006, 01/2022, 01/2006, 01/2007. Sorting gives 01/2006, 03/2006,
  // 01/2007, 01/2022, after which the button has nothing left to do and is disabled.
  ASSERT_TRUE(driver.Click(5284));
  EXPECT_EQ(FormatDatumTTMMJJJJ(Rec(0)->Beginn), CString(L"01.01.2006"));
  EXPECT_FALSE(page->GetDlgItem(5284)->IsWindowEnabled());
  // Two rows deleted.
  grid.SelectRows(0, 1);
  // Both selected rows go at once. The periods from 2007 and 2022 remain as rows 0 and 1, which
  // makes row 2 the append row for the next step.
  grid.Key(VK_F6);
  EXPECT_EQ(variante->m_VerbrauchWohnen.GetSize(), 2);
  // The input aid on the append row does nothing.
  ASSERT_TRUE(grid.Click(1, 2));
  // On a record, F8 in a date column opens the period dialog. The append row has no record to take
  // a period, so no dialog may have run at all.
  grid.Key(VK_F8);
  EXPECT_TRUE(kalm::ui::DialogRuns().empty());
}

// A copied row travels as text with a colon after each field. A name containing a colon and a
// backslash therefore shows that copying and pasting protect such characters, and the crafted rows
// below show what happens when the text does not fit.
TEST_F(VerbrauchPageTest, ACopiedRowWithAColonPastesBackCraftedRowsAreRefusedWhole) {
  Rec(0)->Brennstoff.Name = L"Gas: Stadtwerke \\ Nord";
  page->m_Grid.UpdateValues(-1, -1);
  kalm::ui::Driver driver(*page);
  kalm::ui::GridDriver grid(driver, 1370);
  ASSERT_TRUE(grid.Click(2, 0));
  grid.Copy();
  ASSERT_TRUE(grid.Click(2, 2));
  grid.Paste();
  EXPECT_EQ(Rec(2)->Brennstoff.Name, CString(L"Gas: Stadtwerke \\ Nord"));
  EXPECT_EQ(Rec(2)->Brennstoff.Einheit, CString(L"kWh/m\u00b3"));
  // The pasted row also takes period and climate factor. Row 2 is a different record, so equal
  // values here come from the paste.
  EXPECT_EQ(FormatDatumTTMMJJJJ(Rec(2)->Beginn), CString(L"01.01.2021"));
  EXPECT_DOUBLE_EQ(Rec(2)->Klimafaktor, 1.1);

  // A valid row has 14 fields, the first being 1 for a residential record and 0 otherwise. Each
  // case spoils one field of it; the last also sets the amount to 0.00 beside its negative energy.
  // The values lie outside what the grid accepts: a share of 0.70 against at most 0.50, an
  // occupancy of 0.50 against at least 0.70, a climate factor of 5.01 against at most 5. The bare
  // colon in "Erd:gas" makes 15 fields.
  const struct {
    const wchar_t* zeile;
    const wchar_t* meldung;
  } faelle[] = {
      {L"0:0:01.01.2021:31.12.2021:Erdgas:kWh/m\u00b3:10.00:2400.00:0.00:0.18:1.00:1.10:-1:-1:",
       L"Wohngeb\u00e4udedaten d\u00fcrfen nicht in Nichtwohngeb\u00e4udedaten\nund umgekehrt kopiert werden!"},
      {L"1:0:01.01.2021:31.12.2021:Erdgas:kWh/m\u00b3:10.00:2400.00:0.00:0.70:1.00:1.10:-1:-1:",
       L"Die Zeile kann nicht eingef\u00fcgt werden: das Feld \"WW-Anteil\" ist ung\u00fcltig."},
      {L"1:0:31.02.2021:31.12.2021:Erdgas:kWh/m\u00b3:10.00:2400.00:0.00:0.18:1.00:1.10:-1:-1:",
       L"Die Zeile kann nicht eingef\u00fcgt werden: das Feld \"Anfangs-Datum\" ist ung\u00fcltig."},
      {L"1:3:01.01.2021:31.12.2021:Erdgas:kWh/m\u00b3:10.00:2400.00:0.00:0.18:1.00:1.10:-1:-1:",
       L"Die Zeile kann nicht eingef\u00fcgt werden: das Feld \"Z\u00e4hlerschnittstelle\" ist ung\u00fcltig."},
      {L"1:0:01.01.2021:31.12.2021:Erd:gas:kWh/m\u00b3:10.00:2400.00:0.00:0.18:1.00:1.10:-1:-1:",
       L"Die Zeile kann nicht eingef\u00fcgt werden: das Feld \"Anzahl der Felder\" ist ung\u00fcltig."},
      {L"1:0:01.01.2021:31.12.2021:Erdgas:kWh/m\u00b3:10.00:2400.00:0.00:0.18:0.50:1.10:-1:-1:",
       L"Die Zeile kann nicht eingef\u00fcgt werden: das Feld \"Leerstand\" ist ung\u00fcltig."},
      {L"1:0:01.01.2021:31.12.2021:Erdgas:kWh/m\u00b3:10.00:2400.00:0.00:0.18:1.00:1.10:26:-1:",
       L"Die Zeile kann nicht eingef\u00fcgt werden: das Feld \"Prim\u00e4renergiefaktor\" ist ung\u00fcltig."},
      {L"1:0:01.01.2021:31.12.2021:Erdgas:kWh/m\u00b3:10.00:2400.00:0.00:0.18:1.00:5.01:-1:-1:",
       L"Die Zeile kann nicht eingef\u00fcgt werden: das Feld \"Klimafaktor\" ist ung\u00fcltig."},
      {L"1:0:01.01.2021:31.12.2021:Erdgas:kWh/m\u00b3:10.00:-2400.00:0.00:0.18:1.00:1.10:-1:-1:",
       L"Die Zeile kann nicht eingef\u00fcgt werden: das Feld \"Brennstoffmenge\" ist ung\u00fcltig."},
      {L"1:0:01.01.2021:31.12.2021:Erdgas:kWh/m\u00b3:10.00:0.00:-1.00:0.18:1.00:1.10:-1:-1:",
       L"Die Zeile kann nicht eingef\u00fcgt werden: das Feld \"Energieverbrauch\" ist ung\u00fcltig."},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(CString(f.zeile).ToUtf8());
    kalm::mfc::ClearMessageBoxes();
    // The notification is built by hand and given straight to the handler, because Copy could not
    // produce such rows. The structures live on the stack and need to last just until OnGridPaste
    // returns.
    NMQUOGRID r{};
    r.hdr.idFrom = 1370;
    r.hdr.code = QGN_PASTEROW;
    r.row = 1;
    QUOGRIDVALUE wert;
    // The cast is needed because pszText is not const. It points at a string literal, so the
    // handler may read the text but must not write to it.
    wert.pszText = const_cast<wchar_t*>(f.zeile);
    r.pValue = &wert;
    LRESULT result = 0;
    page->OnGridPaste(&r.hdr, &result);
    // r starts zeroed, so 0 means that the handler did not accept the row.
    EXPECT_EQ(r.accept, 0);
    EXPECT_EQ(Messages(), std::vector<CString>{f.meldung});
    // Refused whole means that no field before the bad one is taken over either. Row 1 holds 1.05
    // and 2250 where the crafted rows carry other numbers, so a partly applied row would show.
    EXPECT_EQ(Rec(1)->Brennstoff.Name, CString(L"Erdgas"));
    EXPECT_DOUBLE_EQ(Rec(1)->Klimafaktor, 1.05);
    EXPECT_DOUBLE_EQ(Rec(1)->Menge, 2250.0);
  }

  // The residential row copied above, pasted into a non-residential record: refused.
  htPrj()->setGebTyp(kBuero);
  auto* nwg = new CVerbrauchsdaten(variante, false);
  // Kind 3 does not exist for a dwelling, as the crafted row with 3 shows, and an energy of 5000
  // is easy to recognise. Both must survive the refused paste.
  nwg->Art = 3;
  nwg->Energie = 5000.0;
  variante->m_VerbrauchNichtwohnen.Add(nwg);
  page->UpdateData(FALSE);
  page->m_Grid.UpdateValues(-1, -1);
  kalm::mfc::ClearMessageBoxes();
  ASSERT_TRUE(grid.Click(2, 0));
  // The clipboard still holds the row copied at the start of the test; the crafted rows went past
  // it.
  grid.Paste();
  EXPECT_EQ(Messages(), std::vector<CString>{L"Wohngeb\u00e4udedaten d\u00fcrfen nicht in Nichtwohngeb\u00e4udedaten\nund "
                                             L"umgekehrt kopiert werden!"});
  EXPECT_EQ(nwg->Art, 3);
  EXPECT_EQ(nwg->Energie, 5000.0);
  htPrj()->setGebTyp(kEfh);
}

// Controls are told apart by hidden and disabled. The building kind decides which ones are shown,
// while the 2009 edition leaves them visible and disables them. Each change takes effect with the
// UpdateData(FALSE) that follows it.
TEST_F(VerbrauchPageTest, ShownSetsByBuildingKindAndEdition) {
  EXPECT_FALSE(Shown(5303)) << "the import only in the internal mode";
  for (int id : {5292, 5347, 5348, 5253, 5325, 5326}) EXPECT_TRUE(Shown(id)) << id;
  for (int id : {5283, 5295, 5294, 5153}) EXPECT_FALSE(Shown(id)) << id;
  CString text;
  page->GetDlgItemText(5293, text);
  EXPECT_EQ(text, CString(L"Nutzfl\u00e4che"));
  variante->enRegelwerk = 0;  // 2009: no decentral hot water, no cooled area
  page->UpdateData(FALSE);
  EXPECT_FALSE(page->GetDlgItem(5348)->IsWindowEnabled());
  EXPECT_FALSE(page->GetDlgItem(5253)->IsWindowEnabled());

  htPrj()->setGebTyp(kBuero);
  variante->enRegelwerk = 1;
  page->UpdateData(FALSE);
  // The two sets swap: what the dwelling hid is shown now, and the controls for its own entries
  // are hidden. The edition was put back to 1 before, so its rule does not mix into this check.
  for (int id : {5283, 5295, 5294, 5153}) EXPECT_TRUE(Shown(id)) << id;
  for (int id : {5292, 5347, 5348, 5253}) EXPECT_FALSE(Shown(id)) << id;
  page->GetDlgItemText(5293, text);
  EXPECT_EQ(text, CString(L"Nettogrundfl\u00e4che"));
  // A mix of a category without area factors: the second area empty, the basis disabled.
  variante->m_Verbrauch.Nutzung.Anteile.Add(1.0);
  // Shares and categories are two parallel arrays; an entry in one needs its partner at the same
  // index in the other. 1.0 is the whole area, so the mix is complete with a single category.
  variante->m_Verbrauch.Nutzung.Kategorien.Add(1001);
  page->UpdateData(FALSE);
  page->GetDlgItemText(5015, text);
  EXPECT_TRUE(text.IsEmpty());
  for (int id : {5015, 5295, 5179, 5287}) EXPECT_FALSE(page->GetDlgItem(id)->IsWindowEnabled()) << id;
  htPrj()->setGebTyp(kEfh);
}

// The fourteen columns as their heads read, and the flags of columns 4 and 5 by edition:
// 1024 each for 2009; for 2014, 0x8000000 on column 4 and none on column 5.
TEST_F(VerbrauchPageTest, TheGridsColumnsAndTheirFlagsByEdition) {
  // The titles are compared together with their line breaks, as a break in another place changes
  // how the head reads.
  const wchar_t* const titel[14] = {L"Z\u00e4hler-\nschnittstelle", L"Anfangs-\nDatum", L"End-\nDatum",
                                    L"Brennstofftyp/\nHeizwert", L"Prim\u00e4renergie-/\nfaktor", L"Fp",
                                    L"Brennstoff-\nmenge", L"Energieverbrauch\nkWh", L"WW-\nAnteil %",
                                    L"Leer-\nstand %", L"Klima-\nfaktor", L"Ev,12mth\nkWh/a",
                                    L"ev,12mth\nkWh/(m\u00b2a)", L"!"};
  ASSERT_EQ(page->m_Grid.GetColumnCount(), 14);
  for (int c = 0; c < 14; ++c) EXPECT_EQ(page->m_Grid.GetColumn(c)->title, CString(titel[c])) << c;
  for (int regelwerk : {0, 1}) {
    SCOPED_TRACE(regelwerk);
    variante->enRegelwerk = regelwerk;
    // Hidden and shown again, as the host switches pages: the grid is set up on every show.
    page->SendMessage(WM_SHOWWINDOW, FALSE, 0);
    // SendMessage returns after the page has handled the message, so the columns already follow
    // the new edition here. The count is checked again because the set-up runs repeatedly and must
    // replace the columns, not add another 14.
    page->SendMessage(WM_SHOWWINDOW, TRUE, 0);
    ASSERT_EQ(page->m_Grid.GetColumnCount(), 14);
    // The styles are read after the page was shown again, since the columns are set up anew each
    // time and an earlier pointer might not belong to them.
    const DWORD spalte4 = page->m_Grid.GetColumn(4)->style, spalte5 = page->m_Grid.GetColumn(5)->style;
    EXPECT_EQ((spalte4 & 1024u) != 0, regelwerk == 0);
    EXPECT_EQ((spalte5 & 1024u) != 0, regelwerk == 0);
    EXPECT_EQ((spalte4 & 0x8000000u) != 0, regelwerk == 1);
  }
}

// Living area and A_N can each be entered or derived from the other. A negative stored value marks
// the one that is not entered, and the buttons 5287 and 5179 turn the derivation round; after each
// click the one just used is disabled and the other enabled.
TEST_F(VerbrauchPageTest, CoolingCheckAndTheDerivations) {
  kalm::ui::Driver driver(*page);
  variante->m_dKuehlflaeche = 0.0;
  variante->m_Druckdaten.Kuehlung = 0;
  page->UpdateData(FALSE);
  // The area was set to 0 and cooling switched off first, so the 150 found below is filled in by
  // this click and not left over from the file.
  ASSERT_TRUE(driver.Click(5347));
  EXPECT_EQ(variante->m_Druckdaten.Kuehlung, 1);
  EXPECT_DOUBLE_EQ(variante->m_dKuehlflaeche, 150.0) << "no cooled area: the whole A_N";
  // The living area typed, then A_N derived from it (">>" 5287).
  ASSERT_TRUE(driver.Type(5015, L"120"));
  // The field is left before the variant is checked, so that the typed text is transferred to it.
  driver.Leave();
  EXPECT_DOUBLE_EQ(variante->m_dWohnflaeche, 120.0);
  ASSERT_TRUE(driver.Click(5287));
  EXPECT_LT(variante->m_Verbrauch.AnWohnen, 0.0) << "A_N no longer entered";
  EXPECT_TRUE(page->GetDlgItem(5179)->IsWindowEnabled());
  EXPECT_FALSE(page->GetDlgItem(5287)->IsWindowEnabled());
  // And back (">>" 5179): A_N entered as shown, the living area derived from it.
  CString an;
  // Read before the click: the value taken over is the number as shown in the field, so the
  // expectation has to come from that text and not from an unrounded calculation.
  page->GetDlgItemText(5014, an);
  ASSERT_TRUE(driver.Click(5179));
  EXPECT_LT(variante->m_dWohnflaeche, 0.0) << "the living area no longer entered";
  EXPECT_DOUBLE_EQ(variante->m_Verbrauch.AnWohnen, _wtof(an.GetString()));
  EXPECT_FALSE(page->GetDlgItem(5179)->IsWindowEnabled());
  EXPECT_TRUE(page->GetDlgItem(5287)->IsWindowEnabled());
}

// Three runs of the dialog separate confirming from changing: OK on the same station and OK on an
// unknown postcode leave the climate factors alone, and just a different station resets them,
// because they belong to the station.
TEST_F(VerbrauchPageTest, StationThroughTheScript) {
  CKalmProjektItem* projekt = GetProjektItem();
  projekt->m_strWetterstation = L"37073";
  // Opened and OK: the current postcode's line selected, nothing changes, no factor is reset.
  kalm::ui::Script::Current().Dialog(RUNTIME_CLASS(CWetterDlg), [](CDialog& d) {
    auto& w = dynamic_cast<CWetterDlg&>(d);
    ASSERT_GE(w.m_Liste.GetCurSel(), 0);
    CString zeile;
    w.m_Liste.GetText(w.m_Liste.GetCurSel(), zeile);
    // A line starts with "Plz " and five digits, so its first nine characters identify the
    // postcode.
    EXPECT_EQ(zeile.Left(9), CString(L"Plz 37073"));
    EXPECT_EQ(w.GetDlgItemTextW(5277), CString(L"37073"));
    // The help id joins two numbers: the dialog's own in the upper 16 bits, here 6057, and the
    // control's id in the lower 16. The usage and period dialogs use 6059 and 6058 in the same
    // way.
    EXPECT_EQ(d.GetDlgItem(5063)->GetWindowContextHelpId(), (6057u << 16) + 5063u);
    ASSERT_TRUE(kalm::ui::Driver(d).Click(IDOK));
  });
  kalm::ui::Driver driver(*page);
  ASSERT_TRUE(driver.Click(5281));
  EXPECT_EQ(projekt->m_strWetterstation, CString(L"37073"));
  EXPECT_DOUBLE_EQ(Rec(0)->Klimafaktor, 1.1);
  // A postcode the list lacks: no line selected, and it stays as it was.
  projekt->m_strWetterstation = L"00000";
  kalm::ui::Script::Current().Dialog(RUNTIME_CLASS(CWetterDlg), [](CDialog& d) {
    // -1 is the list box's answer for no selection. OK without a selection must keep the old
    // postcode and not fall back to the first line.
    EXPECT_EQ(dynamic_cast<CWetterDlg&>(d).m_Liste.GetCurSel(), -1);
    ASSERT_TRUE(kalm::ui::Driver(d).Click(IDOK));
  });
  ASSERT_TRUE(driver.Click(5281));
  EXPECT_EQ(projekt->m_strWetterstation, CString(L"00000"));
  EXPECT_DOUBLE_EQ(Rec(0)->Klimafaktor, 1.1);
  // Another station typed as a filter: its first line, and the factors reset.
  kalm::ui::Script::Current().Dialog(RUNTIME_CLASS(CWetterDlg), [](CDialog& d) {
    kalm::ui::Driver dd(d);
    ASSERT_TRUE(dd.Type(5284, L"80"));
    auto& w = dynamic_cast<CWetterDlg&>(d);
    CString zeile;
    // No line is clicked: filtering alone makes the first match the choice that OK takes.
    w.m_Liste.GetText(0, zeile);
    EXPECT_EQ(zeile.Left(9), CString(L"Plz 01080")) << "80 anywhere in the postcode";
    ASSERT_TRUE(dd.Click(IDOK));
  });
  ASSERT_TRUE(driver.Click(5281));
  EXPECT_EQ(projekt->m_strWetterstation, CString(L"01080"));
  // -1.0 is the reset state of the factor; the 1.1 held for the old station.
  EXPECT_EQ(Rec(0)->Klimafaktor, -1.0);
  EXPECT_EQ(GetPlzListe()->GetSize(), 0) << "the list emptied after";
}

TEST_F(VerbrauchPageTest, UsageMixCancelledUnchangedAndTheSharesMustMake100) {
  htPrj()->setGebTyp(kBuero);
  page->UpdateData(FALSE);
  // The formatted text covers shares and categories together, so one comparison at the end shows
  // whether anything in the mix changed.
  const CString vorher = variante->m_Verbrauch.Nutzung.Format();
  kalm::ui::Script::Current().Dialog(RUNTIME_CLASS(CNutzungstypDlg), [](CDialog& d) {
    auto& n = dynamic_cast<CNutzungstypDlg&>(d);
    kalm::ui::Driver dd(d);
    ASSERT_GT(n.m_Kategorien.GetCount(), 1);
    EXPECT_EQ(d.GetDlgItem(5065)->GetWindowContextHelpId(), (6059u << 16) + 5065u);
    ASSERT_GT(n.m_Andere.GetCount(), 0);
    // 60 % and 30 %: refused; 60 % and 40 %: taken.
    for (int i : {0, 1}) {
      // Picks a category and adds it with 5291. Two rounds give the two entries whose shares are
      // typed next.
      ASSERT_TRUE(dd.Pick(5065, i));
      ASSERT_TRUE(dd.Click(5291));
    }
    ASSERT_EQ(n.m_Anteile.Anteile.GetSize(), 2);
    ASSERT_TRUE(dd.Pick(5290, 0));
    ASSERT_TRUE(dd.Type(5240, L"60"));
    dd.Leave();
    ASSERT_TRUE(dd.Pick(5290, 1));
    ASSERT_TRUE(dd.Type(5240, L"30"));
    dd.Leave();
    // 60 + 30 = 90, so OK brings the message and the dialog remains open with its entries, ready
    // to be corrected.
    ASSERT_TRUE(dd.Click(IDOK));
    EXPECT_TRUE(d.IsWindowVisible()) << "stays open";
    // The second entry is still picked, so the 40 replaces its 30. The mix would now be complete,
    // which makes Cancel the one reason why the variant stays as it was: the dialog works on its
    // own m_Anteile.
    ASSERT_TRUE(dd.Type(5240, L"40"));
    dd.Leave();
    ASSERT_TRUE(dd.Click(IDCANCEL));
  });
  kalm::ui::Driver driver(*page);
  ASSERT_TRUE(driver.Click(5283));
  // Exactly one message is expected: the refused OK gives it, and leaving the fields or cancelling
  // adds none.
  EXPECT_EQ(Messages(), std::vector<CString>{L"Die Fl\u00e4chenanteile m\u00fcssen 100% ergeben!"});
  EXPECT_EQ(variante->m_Verbrauch.Nutzung.Format(), vorher);
  htPrj()->setGebTyp(kEfh);
}

TEST_F(VerbrauchPageTest, PeriodDialogWithoutStation) {
  // Without climate factors there is no period to offer, so the dialog has to come up with an
  // empty list and point to the station.
  GetKalmVerbrauch()->DeleteKlimafaktoren();
  CZeitraumDlg::Monat(0);
  kalm::ui::Script::Current().Dialog(RUNTIME_CLASS(CZeitraumDlg), [](CDialog& d) {
    auto& z = dynamic_cast<CZeitraumDlg&>(d);
    EXPECT_EQ(z.m_Liste.GetCount(), 0);
    EXPECT_EQ(d.GetDlgItem(5063)->GetWindowContextHelpId(), (6058u << 16) + 5063u);
    EXPECT_FALSE(d.GetDlgItem(IDOK)->IsWindowEnabled());
    EXPECT_EQ(z.GetDlgItemTextW(5275), CString(L"Bitte zun\u00e4chst die Wetterstation einstellen."));
    // OK is disabled, so the dialog is ended directly with the cancel result.
    d.EndDialog(IDCANCEL);
  });
  kalm::ui::Driver driver(*page);
  kalm::ui::GridDriver grid(driver, 1370);
  ASSERT_TRUE(grid.Click(1, 0));
  grid.Key(VK_F8);
  // The cancelled dialog must not write a period into the record.
  EXPECT_EQ(FormatDatumTTMMJJJJ(Rec(0)->Beginn), CString(L"01.01.2021"));
}

// A record's amount typed, Tab: applied once, calculated, the report refreshed.
TEST_F(VerbrauchPageTest, UserTypesAnAmountAndTabs) {
  kalm::ui::Driver driver(*page);
  kalm::ui::GridDriver grid(driver, 1370);
  ASSERT_TRUE(grid.Click(6, 1));
  // Single characters and Tab take the path of a real user, where both the finished edit and the
  // move to the next cell could apply the value. The counters below would show 2 if both did.
  grid.Chars(L"2300");
  grid.Key(VK_TAB);
  EXPECT_EQ(Rec(1)->Menge, 2300.0);
  EXPECT_EQ(kalm::host::GetRecords().modifiedMarks, 1);
  EXPECT_EQ(kalm::host::GetRecords().calculations, 1);
  EXPECT_FALSE(kalm::host::GetRecords().reportLinks.empty());
}

// The fuel table from the page: its button edits the table ("Kosten.dat" written on OK, read
// back on either answer), F8 on a record's fuel cell picks a row of it; an empty table gives
// no pick and the page says so.
TEST_F(VerbrauchPageTest, TheFuelTableFromTheButtonAndTheFuelCell) {
  // Held for the whole test and created before the first write of the table, so that every read
  // and write below happens while it exists.
  kalm::pages::testing::KostenRoot root("verbrauch_kosten_root");
  CKalmProjektItem* projekt = GetProjektItem();
  {
    // The list holds bare pointers and the block owns the entries: they are written to the file
    // and then deleted by hand. The project gets its own copies from the file through
    // InitBrennstoffkosten, which therefore has to come after the write.
    CBrennstoffkostenListe liste;
    for (const wchar_t* name : {L"Erdgas Stadtwerke", L"Fl\u00fcssiggas Tank"}) {
      auto* b = new Brennstoffkosten;
      b->Name = name;
      b->Einheit = L"kWh/m\u00b3";
      b->Index = 1;
      b->Heizwert = 10.0;
      liste.Add(b);
    }
    ASSERT_TRUE(WriteBrennstoffkostenFile(BrennstoffkostenPfad(kBrennstoffkostenDatei), liste));
    for (INT_PTR i = 0; i < liste.GetSize(); ++i) delete liste[i];
  }
  ASSERT_TRUE(projekt->InitBrennstoffkosten());
  // Reads the file afresh, so it shows what is stored and not what the project holds in memory.
  // The name is copied out before the entries are deleted; an empty table gives an empty name.
  auto dateiName = [] {
    CBrennstoffkostenListe liste;
    EXPECT_TRUE(ReadBrennstoffkostenFile(BrennstoffkostenPfad(kBrennstoffkostenDatei), liste));
    const CString name = liste.GetSize() > 0 ? liste[0]->Name : CString();
    for (INT_PTR i = 0; i < liste.GetSize(); ++i) delete liste[i];
    return name;
  };
  // Just queues the answer; the dialog opens with the next click on 5282. The inner lambda runs
  // after this one has returned and so captures by value. The captured name pointer stays valid
  // because the callers pass string literals.
  auto umbenennen = [](const wchar_t* name, int ende) {
    kalm::ui::Script::Current().Dialog(RUNTIME_CLASS(CBrennstoffDlg), [=](CDialog& d) {
      CString titel;
      d.GetWindowText(titel);
      EXPECT_EQ(titel, CString(L"Energietr\u00e4ger bearbeiten"));
      kalm::ui::Driver dd(d);
      kalm::ui::GridDriver tabelle(dd, 5273);
      ASSERT_TRUE(tabelle.Type(0, 0, name));
      ASSERT_TRUE(dd.Click(ende));
    });
  };
  kalm::ui::Driver driver(*page);
  umbenennen(L"Erdgas Nord", IDOK);
  ASSERT_TRUE(driver.Click(5282));
  EXPECT_EQ(dateiName(), CString(L"Erdgas Nord"));
  // File and project are checked separately: OK has to write the one and then refresh the other.
  EXPECT_EQ(projekt->m_Brennstoffkosten[0]->Name, CString(L"Erdgas Nord"));
  umbenennen(L"verworfen", IDCANCEL);
  ASSERT_TRUE(driver.Click(5282));
  EXPECT_EQ(dateiName(), CString(L"Erdgas Nord"));
  // Row 0 was changed in the dialog before Cancel. Reading the file back afterwards is what brings
  // the old name into the project's list again.
  EXPECT_EQ(projekt->m_Brennstoffkosten[0]->Name, CString(L"Erdgas Nord")) << "the edit read over";

  // The fuel cell's aid: row 1 picked.
  kalm::ui::GridDriver grid(driver, 1370);
  kalm::ui::Script::Current().Dialog(RUNTIME_CLASS(CBrennstoffDlg), [](CDialog& d) {
    CString titel;
    d.GetWindowText(titel);
    // The same dialog class serves two purposes, and the title tells them apart: editing the table
    // from the button, picking a row from the fuel cell.
    EXPECT_EQ(titel, CString(L"Energietr\u00e4ger ausw\u00e4hlen"));
    kalm::ui::Driver dd(d);
    kalm::ui::GridDriver tabelle(dd, 5273);
    ASSERT_TRUE(tabelle.Click(0, 1));
    ASSERT_TRUE(dd.Click(IDOK));
  });
  ASSERT_TRUE(grid.Click(3, 0));
  grid.Key(VK_F8);
  // Table row 1 is the second entry written above, while the target is grid row 0, so a mix-up of
  // the two row numbers would show.
  EXPECT_EQ(Rec(0)->Brennstoff.Name, CString(L"Fl\u00fcssiggas Tank"));
  // An empty table: "Einfügen" picks nothing.
  projekt->ClearBrennstoffkosten();
  kalm::mfc::ClearMessageBoxes();
  kalm::ui::Script::Current().Dialog(RUNTIME_CLASS(CBrennstoffDlg), [](CDialog& d) {
    ASSERT_TRUE(kalm::ui::Driver(d).Click(IDOK));
  });
  ASSERT_TRUE(grid.Click(3, 1));
  grid.Key(VK_F8);
  EXPECT_EQ(Messages(), std::vector<CString>{L"Gew\u00e4hlter Brennstoff ist nicht g\u00fcltig!"});
  // The failed pick leaves the record's fuel as it was, not blank.
  EXPECT_EQ(Rec(1)->Brennstoff.Name, CString(L"Erdgas"));
  ASSERT_TRUE(projekt->InitBrennstoffkosten());
}

// The station and usage dialogs as their users meet them: the filters by station name and
// by postcode, the shares that make 100 % or an empty mix, a share shown in whole percent.
TEST_F(VerbrauchPageTest, StationFiltersAndUsageShares) {
  // The dialog is run here without the page, so the test itself fills the postcode list before and
  // empties it after.
  ASSERT_TRUE(LoadPlzDatei(GetPlzListe()));
  auto zeilen = [](CWetterDlg& w) {
    std::vector<CString> out;
    for (int i = 0; i < w.m_Liste.GetCount(); ++i) {
      CString z;
      w.m_Liste.GetText(i, z);
      out.push_back(z);
    }
    return out;
  };
  // Capturing by reference works here because DoModal further down runs the lambda while this
  // function is still active.
  kalm::ui::Script::Current().Dialog(RUNTIME_CLASS(CWetterDlg), [&](CDialog& d) {
    auto& w = dynamic_cast<CWetterDlg&>(d);
    kalm::ui::Driver dd(d);
    // A name filter in lower case matches the station names in upper case; the first line
    // becomes the postcode. (The shipped file has no "Bad ..." station: "berg" stands for it.)
    ASSERT_TRUE(dd.Type(5285, L"berg"));
    const std::vector<CString> berg = zeilen(w);
    ASSERT_FALSE(berg.empty());
    // The line is copied because MakeUpper changes its string, and berg is const. Upper case on
    // both sides makes the comparison independent of how the file spells the name.
    for (CString z : berg) EXPECT_GE(z.MakeUpper().Find(L"BERG"), 0) << z.ToUtf8();
    // Characters 4 to 8 are the digits after "Plz ". They must equal m_strPlz, which shows that
    // the filter replaced the 37073 given at the start.
    EXPECT_EQ(berg.front().Mid(4, 5), w.m_strPlz);
    // 80 anywhere in the postcode.
    ASSERT_TRUE(dd.Type(5284, L"80"));
    const std::vector<CString> achtzig = zeilen(w);
    // Both postcodes end in 80, so a filter that compared just the beginning would miss them.
    for (const wchar_t* plz : {L"Plz 01080", L"Plz 76180"}) {
      bool da = false;
      for (const CString& z : achtzig) da = da || z.Left(9) == plz;
      EXPECT_TRUE(da) << CString(plz).ToUtf8();
    }
    ASSERT_TRUE(dd.Click(IDCANCEL));
  });
  {
    CWetterDlg dlg(nullptr);
    dlg.m_strPlz = L"37073";
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  }
  DeletePlzListe();

  const CKalmVerbrauch* verbrauch = GetKalmVerbrauch();
  ASSERT_GE(verbrauch->m_GebaeudeKategorien.GetSize(), 2);
  // The ok flag sets both expectations, the dialog's result and the absence of a message. An empty
  // mix is valid as it means no mix at all, while a lone 33.5 % does not make 100.
  const struct {
    const char* fall;
    std::vector<double> anteile;
    bool ok;
  } faelle[] = {{"60 + 40", {0.6, 0.4}, true}, {"empty", {}, true}, {"33.5 alone", {0.335}, false}};
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.fall);
    kalm::mfc::ClearMessageBoxes();
    kalm::ui::Script::Current().Dialog(RUNTIME_CLASS(CNutzungstypDlg), [&](CDialog& d) {
      kalm::ui::Driver dd(d);
      if (!f.anteile.empty()) {
        ASSERT_TRUE(dd.Pick(5290, 0));
        // A single share means the 0.335 case: it shows 33, cut and not rounded to 34. With two
        // shares the first row is the 60.
        EXPECT_EQ(dynamic_cast<CNutzungstypDlg&>(d).GetDlgItemTextW(5240),
                  f.anteile.size() == 1 ? CString(L"33") : CString(L"60"));
      }
      ASSERT_TRUE(dd.Click(IDOK));
      // After an accepted OK the dialog is no longer visible. A refused one is still open and
      // needs Cancel, or DoModal would not return.
      if (d.IsWindowVisible()) {
        ASSERT_TRUE(dd.Click(IDCANCEL));
      }
    });
    CNutzungstypDlg dlg(nullptr);
    for (std::size_t i = 0; i < f.anteile.size(); ++i) {
      dlg.m_Anteile.Anteile.Add(f.anteile[i]);
      // Category i goes with share i, which is why at least two categories are required above.
      dlg.m_Anteile.Kategorien.Add(verbrauch->m_GebaeudeKategorien[static_cast<INT_PTR>(i)]->Nummer);
    }
    EXPECT_EQ(dlg.DoModal(), f.ok ? IDOK : IDCANCEL);
    EXPECT_EQ(Messages().empty(), f.ok);
  }
}


// A share shows its whole percent cut, not rounded (0.335: 33), yet 29 % typed shows 29 again:
// 0.29 · 100 is 28.999… in binary, and cutting that would show 28 and store 0.28 on leaving.
TEST_F(VerbrauchPageTest, AUsageShareShowsTheWholePercentItWasTyped) {
  const CKalmVerbrauch* verbrauch = GetKalmVerbrauch();
  ASSERT_GE(verbrauch->m_GebaeudeKategorien.GetSize(), 2);
  // The two numbers put the tested share in different rows: 29 comes after its partner 71, 58
  // comes before its partner 42.
  for (int prozent : {29, 58}) {
    SCOPED_TRACE(prozent);
    kalm::mfc::ClearMessageBoxes();
    kalm::ui::Script::Current().Dialog(RUNTIME_CLASS(CNutzungstypDlg), [&](CDialog& d) {
      kalm::ui::Driver dd(d);
      ASSERT_TRUE(dd.Pick(5290, prozent < 50 ? 1 : 0));  // sorted by descending share
      CString text;
      d.GetDlgItemText(5240, text);
      EXPECT_EQ(text, CString(std::to_wstring(prozent).c_str()));
      // The field is entered and left without typing, since leaving stores what it shows. A shown
      // 28 would be stored as 0.28, and with 0.71 the sum of 0.99 would be refused on OK.
      ASSERT_TRUE(dd.Focus(5240));
      dd.Leave();
      ASSERT_TRUE(dd.Click(IDOK));
      if (d.IsWindowVisible()) {
        ASSERT_TRUE(dd.Click(IDCANCEL));
      }
    });
    CNutzungstypDlg dlg(nullptr);
    // The partner share is added first in both rounds. For 58 the shares go in as 0.42 and 0.58,
    // so the dialog has to sort them to bring the 58 to the top.
    dlg.m_Anteile.Anteile.Add((100 - prozent) * 0.01);
    dlg.m_Anteile.Kategorien.Add(verbrauch->m_GebaeudeKategorien[0]->Nummer);
    dlg.m_Anteile.Anteile.Add(prozent * 0.01);  // as leaving the edit stores a typed percentage
    dlg.m_Anteile.Kategorien.Add(verbrauch->m_GebaeudeKategorien[1]->Nummer);
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_TRUE(Messages().empty());
    ASSERT_EQ(dlg.m_Anteile.Anteile.GetSize(), 2);
    // The index follows the sorted order: for 58 the share was added second and is found at 0. The
    // value must equal what was put in, so passing through the field has not altered it.
    EXPECT_DOUBLE_EQ(dlg.m_Anteile.Anteile[prozent < 50 ? 1 : 0], prozent * 0.01);
  }
}

}  // namespace
