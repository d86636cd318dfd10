// The envelope page on the box house, driven as a user would: the grid's cells typed,
// rows inserted, left, copied and pasted, the views and the orientation chosen, keys,
// help and hints.
//
// The box house's list (rows from 0): 0 S wall 12 × 5, 1 window 1.5 × 1.5 (× 4), 2 O wall
// 8 × 5, 3 window 1 × 1.5 (× 2), 4 W wall 8 × 5, 5 window, 6 N wall 12 × 5 (U 0.24), 7
// window, 8 door, 9 roof 12 × 8, 10 floor slab 12 × 8. Envelope A = 392 m².
#include <gtest/gtest.h>

#include "QHTBase.h"
#include "QuorelGL.h"
#include "afxwin.h"
#include "frame/projekt_zugriff.h"
#include "frame/variante.h"
#include "host/hostui.h"
#include "mfc/crt.h"
#include "mfc/driver/driver.h"
#include "mfc/input.h"
#include "mfc/modal.h"
#include "mfc/msgbox.h"
#include "mfc/ui.h"
#include "model/bauteil.h"
#include "modul_fixture.h"
#include "pages/a_page.h"
#include "quogrid_driver.h"

namespace {

constexpr UINT kGrid = 1370;

class APageTest : public kalm::pages::testing::BoxHausTest {
 protected:
  void SetUp() override {
    BoxHausTest::SetUp();
    ResetBauteilPrototypen();
    CKalmAPage::ResetAnsichtForTests();
    kalm::quogrid::ClearClipboard();
    Open();
  }
  void Open() {
    kalm::host::SelectElement(variante);
    kalm::ui::PumpMessages();
    ASSERT_TRUE(kalm::host::ActivatePage(CString(L"H\u00fcllfl\u00e4che")));
    page = dynamic_cast<CKalmAPage*>(kalm::host::ActivePage());
    ASSERT_NE(page, nullptr);
    // Room for every row, as the host's frame gives it.
    page->MoveWindow(0, 0, 1280, 800);
    driver = std::make_unique<kalm::ui::Driver>(*page);
    grid = std::make_unique<kalm::ui::GridDriver>(*driver, kGrid);
    kalm::host::ClearRecords();
    kalm::mfc::ClearMessageBoxes();
  }
  CKalmBauteil* Row(int i) const {
    POSITION pos = variante->m_Bauteile.FindIndex(i);
    return pos != nullptr ? variante->m_Bauteile.GetAt(pos) : nullptr;
  }
  int Count() const { return static_cast<int>(variante->m_Bauteile.GetCount()); }
  CString Text(int id) const {
    CString t;
    page->GetDlgItemText(id, t);
    return t;
  }
  double Number(int id) const { return _wtof(Text(id).GetString()); }
  // A cell typed and left with Tab, as a user moves on.
  void TypeTab(int col, int row, const CString& text) {
    ASSERT_TRUE(grid->Click(col, row));
    grid->Chars(text);
    grid->Key(VK_TAB);
  }
  // A new row at the append row (F5), named.
  void NewRow(const CString& kennung) {
    const int row = Count();
    ASSERT_TRUE(grid->Click(0, row));
    grid->Key(VK_F5);
    ASSERT_EQ(Count(), row + 1);
    ASSERT_TRUE(grid->Type(0, row, kennung));
  }

  CKalmAPage* page = nullptr;
  std::unique_ptr<kalm::ui::Driver> driver;
  std::unique_ptr<kalm::ui::GridDriver> grid;
};

TEST_F(APageTest, ShowsTheSumsAndOneRowPerComponent) {
  EXPECT_EQ(Text(1155), L"392.0");
  // Windows 4 × 2.25 + 2 × 1.5 × 3 = 18; the door has no gs: 17 m² of windows... as the
  // variant counts them (window area / (window + opaque wall area)).
  EXPECT_TRUE(Text(5008).Left(12) == L"A(Fenster): ") << Text(5008).ToUtf8();
  EXPECT_EQ(grid->Grid().GetRowCount(), 11);
  EXPECT_EQ(grid->Text(1, 0), L"S");
  EXPECT_EQ(grid->Read(1, 0).choices.size(), 9u);  // "--" and the eight directions
  EXPECT_EQ(grid->Text(1, 1), L"--");
  EXPECT_EQ(grid->Grid().GetTreeDepth(1), 1) << "a window in a wall is indented";
  EXPECT_FALSE(grid->Read(3, 1).editable) << "a sub-component's inclination is its wall's";
  EXPECT_EQ(grid->Text(7, 0), L"60.00");
  EXPECT_EQ(grid->Read(23, 0).image, 1) << "a valid component shows image 1";
  EXPECT_EQ(grid->Grid().GetColumnCount(), 24);
  EXPECT_EQ(page->GetCheckedRadioButton(5131, 5133), 5133);
  EXPECT_EQ(grid->Grid().GetClipboardFormat(), L"QHT_KalmApage");
  // The orientation entries in the page's order, the building's (N) selected.
  const wchar_t* erwartet[] = {L"N", L"S", L"W", L"O", L"NW", L"NO", L"SW", L"SO"};
  ASSERT_EQ(page->m_cbAusrichtung.GetCount(), 8);
  for (int i = 0; i < 8; ++i) {
    CString t;
    page->m_cbAusrichtung.GetLBText(i, t);
    EXPECT_EQ(t, erwartet[i]);
  }
}

// The main path: the north wall confirmed, then a new wall named "AW 5" starts with its data
// and gets 4 m × 2.5 m.
TEST_F(APageTest, ANewWallTypedIntoTheAppendRowGrowsTheEnvelope) {
  const double A0 = Number(1155), fxua0 = Number(1159);
  TypeTab(3, 6, L"90");  // the last wall, checked valid: the wall prototype
  NewRow(L"AW 5");
  CKalmBauteil* wand = Row(11);
  ASSERT_NE(wand, nullptr);
  EXPECT_EQ(wand->rbtypes, 3);
  EXPECT_EQ(wand->GetKennung(), L"AW 5");
  EXPECT_EQ(wand->hrtype, 1) << "the north wall's data";
  EXPECT_EQ(CString(wand->GetKWert()), L"0.24");
  TypeTab(5, 11, L"4");
  kalm::host::ClearRecords();
  TypeTab(6, 11, L"2.5");
  EXPECT_DOUBLE_EQ(wand->GetfFlaeche(), 10.0);
  EXPECT_EQ(grid->Text(7, 11), L"10.00");
  EXPECT_EQ(kalm::host::GetRecords().modifiedMarks, 1);
  EXPECT_EQ(kalm::host::GetRecords().calculations, 1);
  EXPECT_TRUE(kalm::host::GetRecords().reportMask.Find(L"KalmQpNachweisReport.prx") >= 0) << "the report refreshed";
  // A: 392 + 10 m²; Fx·U·A: + 1.0 × 0.24 × 10 = 2.4 W/K.
  EXPECT_NEAR(Number(1155), A0 + 10.0, 0.05);
  EXPECT_NEAR(Number(1159), fxua0 + 2.4, 0.05);
  EXPECT_EQ(grid->Read(23, 11).image, 1);

  // The building turned to S: asked, No turns nothing, Yes turns every component by 180°.
  kalm::ui::Script::Current().Box(IDNO);
  ASSERT_TRUE(driver->Pick(1096, CString(L"S")));
  EXPECT_EQ(Row(0)->hrtype, 5);
  EXPECT_EQ(variante->m_nOrientierung, 1);
  kalm::ui::Script::Current().Box(IDYES);
  ASSERT_TRUE(driver->Pick(1096, CString(L"S")));
  EXPECT_EQ(Row(0)->hrtype, 1) << "S turned by 180° is N";
  EXPECT_EQ(wand->hrtype, 5);
  EXPECT_EQ(grid->Text(1, 0), L"N");
}

TEST_F(APageTest, CellEditsAreStoredOrRefusedWithTheirMessage) {
  const CString neigung = L"Bitte g\u00fcltige Neigungsangab eingeben (0\u00b0... 90\u00b0";
  const struct {
    const char* name;
    int col, row;
    const wchar_t* text;
    bool stored;
    const wchar_t* message;  // null: none
    const wchar_t* shown;    // the cell afterwards
  } faelle[] = {
      {"inclination 0 (horizontal components have it)", 3, 0, L"0", true, nullptr, L"0"},
      {"inclination 90", 3, 0, L"90", true, nullptr, L"90"},
      {"inclination 90.1", 3, 0, L"90.1", false, neigung, L"90"},
      {"inclination not a number", 3, 0, L"steil", false, neigung, L"90"},
      {"count 2.7 truncates", 4, 0, L"2.7", true, nullptr, L"2"},
      {"count 0.5 is none", 4, 0, L"0.5", false, nullptr, L"2"},
      {"width not a number", 5, 0, L"abc", false, nullptr, L"12"},
      {"orientation not one", 1, 0, L"X", false, L"Keine g\u00fcltige Himmelsrichtung.", L"S"},
      {"gs over 100 (per cent)", 14, 1, L"120", false, nullptr, L"60"},
      {"Ff with a comma", 15, 1, L"0,5", true, nullptr, L"0,5"},
      {"Fc over 1", 17, 1, L"1.5", false, nullptr, L"1"},
      {"identifier with a slash", 0, 0, L"AW/1", false, L"Keine g\u00fcltige Raumbauteilbezeichnung oder Nummer.",
       L""},
      {"identifier over 16 characters", 0, 0, L"AW 12345678901234", false,
       L"Keine g\u00fcltige Raumbauteilbezeichnung oder Nummer.", L""},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    kalm::mfc::ClearMessageBoxes();
    if (f.message != nullptr) kalm::ui::Script::Current().Box(IDOK);
    const int marks = kalm::host::GetRecords().modifiedMarks;
    ASSERT_TRUE(grid->Type(f.col, f.row, f.text));
    EXPECT_EQ(kalm::host::GetRecords().modifiedMarks > marks, f.stored);
    if (f.message != nullptr) {
      ASSERT_EQ(kalm::mfc::MessageBoxes().size(), 1u);
      EXPECT_EQ(kalm::mfc::MessageBoxes()[0].text, f.message);
      EXPECT_EQ(kalm::mfc::MessageBoxes()[0].icon, static_cast<UINT>(MB_ICONEXCLAMATION));
    } else {
      EXPECT_TRUE(kalm::mfc::MessageBoxes().empty()) << kalm::mfc::MessageBoxes()[0].text.ToUtf8();
    }
    EXPECT_EQ(grid->Text(f.col, f.row), f.shown);
  }
  EXPECT_DOUBLE_EQ(Row(0)->m_fAnzahl, 2.0);
  EXPECT_DOUBLE_EQ(Row(1)->GetFfWert(), 0.5);
  // A window given "H" lies flat.
  ASSERT_TRUE(grid->Type(1, 1, L"H"));
  EXPECT_EQ(Row(1)->hrtype, 9);
  EXPECT_DOUBLE_EQ(Row(1)->m_fNeigung, 0.0);
}

// gs is shown and typed in whole per cent and kept as the fraction; the box house's windows
// have 0.6, shown as 60.
TEST_F(APageTest, GsIsTypedInPerCentAndKeptAsTheFraction) {
  EXPECT_EQ(grid->Text(14, 1), L"60");
  const double solar60 = Row(1)->m_dSolar;
  ASSERT_GT(solar60, 0.0);
  const struct {
    const wchar_t* typed;
    bool stored;
    const wchar_t* kept;   // the component's gs text afterwards
    const wchar_t* shown;  // the cell afterwards
  } faelle[] = {
      {L"65", true, L"0.65", L"65"},
      {L"101", false, L"0.65", L"65"},
      {L"-1", false, L"0.65", L"65"},
      {L"62.4", true, L"0.62", L"62"},  // no decimals: 62 %
      {L" 60 ", true, L"0.6", L"60"},
      {L"100", true, L"1", L"100"},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(CString(f.typed).ToUtf8());
    kalm::mfc::ClearMessageBoxes();
    const int marks = kalm::host::GetRecords().modifiedMarks;
    ASSERT_TRUE(grid->Type(14, 1, f.typed));
    EXPECT_EQ(kalm::host::GetRecords().modifiedMarks > marks, f.stored);
    EXPECT_EQ(CString(Row(1)->GetGs()), f.kept);
    EXPECT_EQ(grid->Text(14, 1), f.shown);
  }
  // The solar gain is linear in gs: at 65 % it is 65 / 60 of that at 60 %.
  ASSERT_TRUE(grid->Type(14, 1, L"65"));
  EXPECT_DOUBLE_EQ(Row(1)->GetGsWert(), 0.65);
  EXPECT_NEAR(Row(1)->m_dSolar, solar60 * 65.0 / 60.0, 1e-9 * solar60);
}

TEST_F(APageTest, AWindowNamedOnANewRowStartsFromThePrototypeOfTheBuildingsStatus) {
  // New building: Ff 0.7; existing building: Ff 0.6 (the two window prototypes).
  for (const auto& f : {std::pair{0, 0.7}, std::pair{1, 0.6}}) {
    SCOPED_TRACE(f.first);
    variante->enGebaeudeZustand = f.first;
    NewRow(L"FE 1");
    CKalmBauteil* fenster = Row(Count() - 1);
    EXPECT_EQ(fenster->rbtypes, 1);
    EXPECT_EQ(fenster->GetKennung(), L"FE 1");
    EXPECT_DOUBLE_EQ(fenster->GetFfWert(), f.second);
    EXPECT_EQ(fenster->hrtype, 10);
    EXPECT_EQ(fenster->m_pVariante, variante);
  }
}

TEST_F(APageTest, ANameThatIsNoKindIsRefusedAndTheUntouchedRowGoesWhenLeft) {
  NewRow(L"Wand");  // refused: the row keeps kind 0
  ASSERT_EQ(Count(), 12);
  EXPECT_EQ(Row(11)->rbtypes, 0);
  EXPECT_FALSE(grid->Read(5, 11).editable) << "a row without a kind opens only its identifier";
  ASSERT_TRUE(grid->Click(0, 3));  // leaving it removes it
  EXPECT_EQ(Count(), 11);
  EXPECT_EQ(grid->Grid().GetRowCount(), 11);
}

TEST_F(APageTest, InsertIsRefusedWhileAComponentIsInvalid) {
  Row(4)->SetBreite(CValString(L"abc"));
  ASSERT_TRUE(grid->Click(0, 11));
  grid->Key(VK_F5);
  EXPECT_EQ(Count(), 11);
  // F6 deletes the current row, and the component with it.
  ASSERT_TRUE(grid->Click(0, 4));
  grid->Key(VK_F6);
  EXPECT_EQ(Count(), 10);
  EXPECT_EQ(Row(4)->rbtypes, 1);
  // The west wall's net 37 m² gone, and its window (3 m², still counted) now lies in the
  // east wall before it, whose net drops by 3 m²: 392 - 37 - 3 = 352.
  EXPECT_NEAR(Number(1155), 352.0, 0.05);
}

TEST_F(APageTest, ARowCopiedAndPastedIntoAnotherGivesTheSameFields) {
  ASSERT_TRUE(grid->Click(0, 1));
  grid->Copy();
  const auto* entry = kalm::quogrid::ClipboardEntry(CString(L"QHT_KalmApage"));
  ASSERT_NE(entry, nullptr);
  ASSERT_EQ(entry->size(), 1u);
  const CString kopie = (*entry)[0];
  // Window of the south wall: kind 1, boundary 0, orientation 10, inclination, count 4,
  // 1.5 × 1.5, U 1.1, gs 0.6 as the cell shows it (60 %), Ff/Fs/Fc as numbers with two decimals.
  EXPECT_EQ(kopie, L"1::0:10:90.00:4.000:1.5:1.5:0:0.00:1.1:60:0.70:0.90:1.00:0:0.00::");
  ASSERT_TRUE(grid->Click(0, 8));  // the door
  grid->Paste();
  EXPECT_EQ(Row(8)->rbtypes, 1);
  EXPECT_DOUBLE_EQ(Row(8)->GetGsWert(), 0.6);
  ASSERT_TRUE(grid->Click(0, 8));
  grid->Copy();
  EXPECT_EQ((*kalm::quogrid::ClipboardEntry(CString(L"QHT_KalmApage")))[0], kopie);
}

// Any program may write the format: a row failing a field's check is refused whole.
TEST_F(APageTest, CraftedClipboardRowsAreRefusedWhole) {
  const CString gut = L"1::0:10:90.00:4.000:1.5:1.5:0:0.00:1.1:60:0.70:0.90:1.00:0:0.00::";
  auto feld = [&](int index, const wchar_t* wert) {
    CString text;
    for (int i = 0; i < 18; ++i) text += (i == index ? CString(wert) : CValString(gut).SubStr(i)) + L":";
    return text;
  };
  const struct {
    const char* name;
    CString text;
  } faelle[] = {
      {"kind 99", feld(0, L"99")},          {"orientation 12", feld(3, L"12")},
      {"U-value x", feld(10, L"x")},        {"inclination abc", feld(4, L"abc")},
      {"count 0.5", feld(5, L"0.5")},       {"Ff 2", feld(12, L"2")},
      {"gs 101 per cent", feld(11, L"101")},
      {"too few fields", CString(L"1:FE:0:")},
  };
  CKalmBauteil* tuer = Row(8);
  const CString vorher = tuer->GetvBreite() + L"/" + tuer->GetKWert();
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    QUOGRIDVALUE wert;
    wert.pszText = _wcsdup(f.text.GetString());
    NMQUOGRID n{};
    n.hdr.hwndFrom = grid->Grid().GetSafeHwnd();
    n.hdr.idFrom = kGrid;
    n.hdr.code = QGN_PASTEROW;
    n.row = 8;
    n.pValue = &wert;
    page->SendMessage(WM_NOTIFY, kGrid, reinterpret_cast<LPARAM>(&n));
    free(wert.pszText);
    EXPECT_EQ(n.accept, 0);
    EXPECT_EQ(tuer->rbtypes, 2);
    EXPECT_EQ(tuer->GetvBreite() + L"/" + tuer->GetKWert(), vorher);
  }
  EXPECT_EQ(kalm::host::GetRecords().modifiedMarks, 0);
}

TEST_F(APageTest, KeysOfThePage) {
  ASSERT_TRUE(grid->Click(2, 0));
  grid->Key(VK_F10);
  ASSERT_FALSE(kalm::ui::Beeps().empty());
  EXPECT_EQ(kalm::ui::Beeps().back(), static_cast<UINT>(MB_ICONEXCLAMATION));
  // Without the grid's focus Enter moves on as Tab does.
  ASSERT_TRUE(driver->Focus(1096));
  driver->Key(VK_RETURN);
  EXPECT_NE(kalm::ui::GetFocusWindow(), driver->Control(1096));
}

TEST_F(APageTest, AViewChosenStaysForTheNextPage) {
  ASSERT_TRUE(driver->Click(5131));
  EXPECT_EQ(CKalmAPage::Ansicht(), 0);
  EXPECT_EQ(grid->Grid().GetColumn(4)->width, 5) << "Ansicht 1 shows the count";
  EXPECT_EQ(grid->Grid().GetColumn(14)->width, 1);
  kalm::host::SelectElement(nullptr);
  kalm::host::ClosePages();
  Open();
  EXPECT_EQ(page->GetCheckedRadioButton(5131, 5133), 5131);
  EXPECT_EQ(grid->Grid().GetColumn(14)->width, 1);
  ASSERT_TRUE(driver->Click(5132));
  EXPECT_EQ(grid->Grid().GetColumn(14)->width, 9);
  EXPECT_EQ(grid->Grid().GetColumn(19)->title, L"alpha");
}

TEST_F(APageTest, OpeningThePageMakesEnvelopeInputAndMarksTheChange) {
  kalm::host::SelectElement(nullptr);
  kalm::host::ClosePages();
  kalm::host::SelectElement(variante);
  kalm::ui::PumpMessages();
  variante->enEingabeVerfahren = 1;
  kalm::host::ClearRecords();
  ASSERT_TRUE(kalm::host::ActivatePage(CString(L"H\u00fcllfl\u00e4che")));
  EXPECT_EQ(variante->enEingabeVerfahren, 0);
  EXPECT_GE(kalm::host::GetRecords().modifiedMarks, 1);
}

TEST_F(APageTest, HelpAnchorsAndHintsByColumn) {
  const struct {
    int col;
    LRESULT result;
    const wchar_t* topic;
  } hilfe[] = {
      {0, 1, L"Kalm.chm#NP_KALM_GH_KurzZeichen"}, {6, 1, L"Kalm.chm#NP_KALM_GH_H\u00f6he2"},
      {9, 0, nullptr},  {10, 1, L"Kalm.chm#NP_KALM_GH_iRechnung"}, {13, 0, nullptr},
      {17, 1, L"Kalm.chm#NP_KALM_GH_Abminderungsfaktoren"}, {21, 0, nullptr}, {22, 0, nullptr},
  };
  for (const auto& h : hilfe) {
    SCOPED_TRACE(h.col);
    grid->Hover(h.col, 0);
    CHtHelpRecord record;
    EXPECT_EQ(kalm::host::RequestHelp(WM_HT_HELPTOPIC, kGrid, record), h.result);
    if (h.topic != nullptr) {
      EXPECT_EQ(record.m_strText, h.topic);
    }
  }
  CHtHelpRecord seite;
  EXPECT_EQ(kalm::host::RequestHelp(WM_HT_HELPTOPIC, 0, seite), 1);
  EXPECT_EQ(seite.m_strText, L"Kalm.chm#waermeuebertragendeUmfassungsflaeche");

  const struct {
    int col, row;
    const wchar_t* hint;  // null: none
  } hinweise[] = {
      {0, 0, L"siehe auch F8"},
      {5, 0, L"Breite = 12.00"},
      {6, 1, L"H\u00f6he = 1.50\nsiehe auch F8"},
      {16, 1, L"Abminderungsfaktor f\u00fcr \u00e4u\u00dfere Verschattung (0-1)"},
      {15, 1, L"Glasanteil des Fensters (0-1)\nsiehe auch F8"},
      {14, 1, L"Energiedurchlassgrad = 60\nsiehe auch F8"},  // gs 0.6 in per cent
      {9, 0, nullptr},
      {0, 11, nullptr},  // the append row holds no component
  };
  for (const auto& h : hinweise) {
    SCOPED_TRACE(h.col);
    grid->Hover(h.col, h.row);
    CHtHelpRecord record;
    EXPECT_EQ(kalm::host::RequestHelp(WM_HT_HINTTEXT, kGrid, record), h.hint != nullptr ? 1 : 0);
    if (h.hint != nullptr) {
      EXPECT_EQ(record.m_strText, h.hint);
    }
  }
}

TEST_F(APageTest, AnAreaWithoutNetAreaShowsStars) {
  Row(0)->setfFlaecheNetto(0.0);
  grid->Grid().UpdateValues(10, 0);
  EXPECT_EQ(grid->Text(10, 0), L"****");
  EXPECT_EQ(grid->Text(10, 1), L" 9.00");
}

TEST_F(APageTest, OrientationListsByKind) {
  const struct {
    int typ;
    const wchar_t* liste;
  } faelle[] = {
      {1, L"|--|N|S|W|O|NW|NO|SW|SO"},   {3, L"|--|N|S|W|O|NW|NO|SW|SO"}, {4, L"|--|N|S|W|O|NW|NO|SW|SO|H"},
      {12, L"|--|N|S|W|O|NW|NO|SW|SO|H"}, {8, L"|--|H"},                   {9, L"|--|H"},
      {13, L""},                          {10, L""},                       {99, L""},
  };
  for (const auto& f : faelle) EXPECT_EQ(CKalmAPage::GetHimmelsrichtungListe(f.typ), f.liste) << f.typ;
}

TEST_F(APageTest, TheCommandsOfTheInputAidsAnswerDisabled) {
  for (UINT id : {12110u, 30210u, 30203u}) EXPECT_FALSE(kalm::host::InvokeHostCommand(id)) << id;
  // The tree buttons show only with the page.
  EXPECT_FALSE(kalm::host::HostButtonHidden(1431));
  EXPECT_FALSE(kalm::host::HostButtonHidden(1432));
}

}  // namespace

namespace {

// The cells a user may edit, by kind, boundary, sub-component, link, gs and Ue.
TEST_F(APageTest, EditableCellsByKindBoundaryAndLink) {
  CKalmBauteil* b = Row(0);  // the south wall
  auto offen = [&](int col) {
    grid->Grid().UpdateValues(-1, 0);
    grid->Read(0, 0);  // the row's identifier sets its states, as a look at the row does
    return grid->Read(col, 0).editable;
  };
  const struct {
    const char* name;
    int typ, grenze, richtung;
    std::vector<int> zu;    // locked
    std::vector<int> offen;  // editable
  } faelle[] = {
      {"outer wall to air", 3, 0, 5, {8, 10, 12, 17, 20, 22}, {0, 1, 2, 3, 5, 6, 7, 11, 19}},
      {"wall on the ground", 3, 2, 5, {3, 8, 18, 19}, {1, 2, 5, 11}},
      {"window", 1, 0, 5, {2, 8, 18, 19}, {1, 3, 11, 14, 15, 17}},
      {"window in a wall", 1, 0, 10, {2, 3, 8, 18, 19}, {1, 11}},
      {"roof", 4, 0, 9, {8, 18}, {1, 3, 11, 19}},
      {"floor slab on the ground", 8, 16, 9, {1, 3, 18, 19}, {2, 8, 11}},
      {"floor to an unheated cellar", 8, 1, 9, {1, 3, 8, 18, 19}, {2, 11}},
      {"cellar ceiling with perimeter", 8, 13, 9, {1, 3, 18, 19}, {8}},
      {"wall with transparent insulation", 11, 2, 7, {2, 3, 8, 11, 18}, {1, 19}},
      {"deduction area", 13, 0, 5, {1, 2, 3, 8, 11, 18, 19}, {0, 5, 6, 7}},
      {"no kind yet", 0, 0, 5, {1, 2, 3, 5, 11, 20}, {0}},
      {"kind from a damaged file", 99, 0, 5, {10, 12, 20}, {1, 2, 3, 5}},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    b->rbtypes = f.typ;
    b->typesMedAngrenz = f.grenze;
    b->hrtype = f.richtung;
    for (int c : f.zu) EXPECT_FALSE(offen(c)) << c;
    for (int c : f.offen) EXPECT_TRUE(offen(c)) << c;
  }
}

TEST_F(APageTest, ALinkedComponentLocksWhatItGivesAndKeepsItsLinkThroughThePrototype) {
  auto* raum = new CHtBauteil(3, 0, 5, 4, 2.5, 0, 90, 0, 0, 0);
  raum->SetvkWert(CValString(L"0.3"));
  htCurGeb()->AddChild(raum);
  htPrj()->DefinePin(raum);
  CKalmBauteil* wand = Row(6);  // the north wall, the last one
  wand->SetRefBauteil(raum);
  grid->Grid().UpdateValues(-1, 6);
  grid->Read(0, 6);
  for (int c : {5, 6, 11}) EXPECT_FALSE(grid->Read(c, 6).editable) << c;
  EXPECT_TRUE(grid->Read(19, 6).editable) << "the room component has no alpha of its own";
  // The wall checked valid becomes the wall prototype; a wall made from it keeps its own
  // link (none), and this wall keeps its link when it is reset from the prototype.
  TypeTab(3, 6, L"90");
  NewRow(L"AW 7");
  EXPECT_EQ(Row(11)->GetRefBauteil(), nullptr);
  EXPECT_EQ(Row(11)->GetKennung(), L"AW 7");
  CKalmAPage::CopyComponentThroughNode(wand, GetBauteilPrototyp(4));
  EXPECT_EQ(wand->GetRefBauteil(), raum);
  EXPECT_EQ(wand->rbtypes, 4);
  EXPECT_EQ(wand->m_pVariante, variante);
}

}  // namespace
