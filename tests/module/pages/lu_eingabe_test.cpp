// The ventilation page on the sample with detailed lines: the active flag, the air change and
// its limits, the unit cascade, the exhaust-air rule, the duct grid and a user's way through it.
#include <gtest/gtest.h>

#include <vector>

#include "QHTBase.h"
#include "afxwin.h"
#include "calc/lu_erzeuger.h"
#include "calc/luftkanal.h"
#include "calc/strang_lueftung.h"
#include "frame/anlage_ordner.h"
#include "frame/projekt_zugriff.h"
#include "frame/variante.h"
#include "host/hostui.h"
#include "mfc/driver/driver.h"
#include "mfc/modal.h"
#include "mfc/msgbox.h"
#include "mfc/ui.h"
#include "modul_fixture.h"
#include "pages/lu_eingabe_page.h"
#include "print/ergebnis_view_dlg.h"
#include "quogrid_driver.h"

namespace {

// Units of the catalogue: 1 an exhaust-air system (kind 1), 5 a supply and exhaust system
// with a heat exchanger (kind 2).
constexpr int kAbluftEinheit = 1;
constexpr int kWrgEinheit = 5;
// The control ids of the five cascade lists by level, so that kEbenen[i] is the window of
// m_cbEbene[i]. The ids are not consecutive (5026, then 5032 to 5035), so they cannot be computed
// from the level.
constexpr int kEbenen[5] = {5026, 5032, 5033, 5034, 5035};

// Each test opens the project afresh and works on its first ventilation line. The module itself is
// not loaded here, so it has to be loaded before these tests run.
class LuEingabeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    kalm::host::ClosePages();
    CString error;
    ASSERT_TRUE(kalm::host::OpenProject(CString(KALM_LINES_HOUSE), &error)) << error.ToUtf8();
    kalm::ui::Script::Current().Reset();
    // Strict mode goes with the checks in TearDown: a scripted answer that was not used up, or a
    // fault the script recorded, fails the test even if its own checks passed.
    kalm::ui::Script::Current().SetStrict(true);
    variante = GetBasisVariante();
    ASSERT_NE(variante, nullptr);
    ASSERT_GE(variante->GetLueftungStrangAnzahl(), 1);
    strang = variante->GetLueftungStrang(0);
    // Ties the two unit constants to the catalogue's kinds. If the catalogue changes, the setup
    // fails here and not in a later check on enabled controls, where the cause would be hard to
    // see.
    ASSERT_EQ(FindLuErzeuger(kAbluftEinheit)->Art, CluErzeuger::kAbluft);
    ASSERT_EQ(FindLuErzeuger(kWrgEinheit)->Art, CluErzeuger::kWaermeuebertrager);
    kalm::host::SelectElement(variante);
    kalm::ui::PumpMessages();
    ASSERT_TRUE(kalm::host::ActivatePage(CString(L"L\u00fcftung")));
    page = dynamic_cast<CKalmLuEingabePage*>(kalm::host::ActivePage());
    ASSERT_NE(page, nullptr);
    // Opening the project and activating the page may already have left records and messages. They
    // are dropped here so that the counts read in a test come from its own actions.
    kalm::host::ClearRecords();
    kalm::mfc::ClearMessageBoxes();
  }
  void TearDown() override {
    kalm::ui::Script& script = kalm::ui::Script::Current();
    // The streamed front() is evaluated only when the check fails, that is when the list has an
    // entry, so it is not called on an empty list.
    EXPECT_TRUE(script.Remaining().empty()) << script.Remaining().front();
    EXPECT_TRUE(script.Faults().empty()) << script.Faults().front();
    script.Reset();
    kalm::host::SelectElement(nullptr);
    kalm::host::ClosePages();
  }
  // The line active with a unit of its own heat part, then shown.
  void Aktiv(int einheit) {
    // The fields are written straight to the line, past the page. Both are set before the one
    // UpdateData(FALSE), without which the controls would still show the earlier state.
    strang->Aktiv = 1;
    strang->LuErzeugerId = einheit;
    page->UpdateData(FALSE);
  }
  CString Text(int id) const {
    CString t;
    page->GetDlgItemText(id, t);
    return t;
  }
  bool Enabled(int id) const { return page->GetDlgItem(id)->IsWindowEnabled() != FALSE; }
  // Reads the control's own style bit. IsWindowVisible would also depend on the parent windows
  // being shown.
  bool Visible(int id) const { return (page->GetDlgItem(id)->GetStyle() & WS_VISIBLE) != 0; }
  // Gives an empty string when the list has no selection (GetCurSel is then -1), so a comparison
  // with an expected text fails cleanly.
  CString Auswahl(int ebene) const {
    CString t;
    const int k = page->m_cbEbene[ebene].GetCurSel();
    if (k >= 0) page->m_cbEbene[ebene].GetLBText(k, t);
    return t;
  }

  CKalmVariante* variante = nullptr;
  // The project's first ventilation line, not owned here. The page keeps its own index m_nStrang,
  // which a test may move to another line.
  CKalmLueftungStrang* strang = nullptr;
  CKalmLuEingabePage* page = nullptr;
};

TEST_F(LuEingabeTest, AnInactiveLineLeavesOnlyTheFlagAndTheName) {
  strang->Aktiv = 0;
  page->UpdateData(FALSE);
  // Walks all direct children of the page, so a control added to the layout later is checked too.
  // The comparison works both ways: the three exceptions must be enabled and everything else
  // disabled.
  for (CWnd* w = page->GetWindow(GW_CHILD); w != nullptr; w = w->GetWindow(GW_HWNDNEXT)) {
    const int id = w->GetDlgCtrlID();
    const bool frei = id == 5113 || id == 5231 || id == 5232;
    EXPECT_EQ(w->IsWindowEnabled() != FALSE, frei) << id;
  }
  kalm::ui::Driver driver(*page);
  ASSERT_TRUE(driver.Click(5113));
  EXPECT_EQ(strang->Aktiv, 1);
  EXPECT_TRUE(Enabled(5036));
  EXPECT_TRUE(Enabled(5026));
  // At least one calculation must follow from the click, as SetUp cleared the records. The exact
  // number is left open.
  EXPECT_GE(kalm::host::GetRecords().calculations, 1);
}

TEST_F(LuEingabeTest, TheAirChangeIsHeldWithinItsLimits) {
  Aktiv(kWrgEinheit);
  kalm::ui::Driver driver(*page);
  struct Fall {
    const wchar_t* getippt;
    double gespeichert;
  };
  // One value above the range (2.0 becomes 1.5), one below it (0 becomes 0.1), one with a decimal
  // comma, and one inside the range that is kept as typed.
  const Fall faelle[] = {{L"2.0", 1.5}, {L"0", 0.1}, {L"0,7", 0.7}, {L"1.2", 1.2}};
  for (const Fall& f : faelle) {
    ASSERT_TRUE(driver.TypeInCombo(5036, f.getippt));
    driver.Leave();
    EXPECT_DOUBLE_EQ(strang->Luftwechsel, f.gespeichert) << CString(f.getippt).ToUtf8();
  }
  // No Leave() follows a pick: the selection alone must store the value, whereas typed text is
  // checked after the focus has left the list.
  ASSERT_TRUE(driver.Pick(5036, CString(L"0.7")));
  EXPECT_DOUBLE_EQ(strang->Luftwechsel, 0.7);
  ASSERT_TRUE(driver.Pick(5036, CString(L"1.0")));
  EXPECT_DOUBLE_EQ(strang->Luftwechsel, 1.0);
  // After a pick a typed value counts again.
  ASSERT_TRUE(driver.TypeInCombo(5036, L"0.55"));
  driver.Leave();
  EXPECT_DOUBLE_EQ(strang->Luftwechsel, 0.55);

  // A text that is no number: the framework's message, nothing saved.
  kalm::ui::Script::Current().Box(IDOK);
  // The answer to the box has to be queued before the input that raises it. The line must then
  // still hold 0.55 from the step above.
  ASSERT_TRUE(driver.TypeInCombo(5036, L"viel"));
  driver.Leave();
  EXPECT_EQ(kalm::mfc::MessageBoxes().size(), 1u);
  EXPECT_DOUBLE_EQ(strang->Luftwechsel, 0.55);
}

TEST_F(LuEingabeTest, ChoosingAnExhaustAirUnitClearsAirHeatingBeforeTheResultIsShown) {
  strang->LufttemperaturUeber20 = 1;
  strang->AuslaesseAussenwand = 1;
  strang->Einzelraumregelung = 1;
  Aktiv(kWrgEinheit);
  // The starting point for the checks below: with the heat exchanger unit these three controls are
  // enabled, so their being disabled later is the effect of the pick.
  EXPECT_TRUE(Enabled(5104));
  EXPECT_TRUE(Enabled(5105));
  EXPECT_TRUE(Enabled(5106));
  EXPECT_FALSE(Enabled(5107)) << "single-room control: no central pre-control";

  // The group "Abluftanlage": its first unit below is the exhaust-air unit 1.
  kalm::ui::Driver driver(*page);
  ASSERT_TRUE(driver.Pick(5026, CString(L"Abluftanlage")));
  EXPECT_EQ(strang->LuErzeugerId, kAbluftEinheit);
  EXPECT_EQ(strang->LufttemperaturUeber20, 0);
  // The check box is looked at as well as the line's field, since a page still showing the old
  // tick could write it back at its next save.
  EXPECT_EQ(page->IsDlgButtonChecked(5104), 0u);
  for (int id : {5111, 5109, 5110, 1370, 5104, 5105, 5106, 5107}) EXPECT_FALSE(Enabled(id)) << id;
  // q(h,ce) of supply air not above 20 °C is 0 (with air heating, outlets on the outer wall and
  // single-room control it would be 2.2 kWh/(m²a), DIN V 4701-10).
  EXPECT_FALSE(strang->IsBerechnungNoetig()) << "the cleared flag was calculated";
  // Shows the order of the steps: had the line been calculated before the flag was cleared, the
  // old heat loss would still stand here although no further calculation is pending.
  EXPECT_EQ(strang->Ergebnis.qhce, 0.0);
}

TEST_F(LuEingabeTest, DuctLocationAndSingleRoomControlAsTheLineStoresThem) {
  strang->LufttemperaturUeber20 = 1;
  strang->Einzelraumregelung = 1;
  Aktiv(kWrgEinheit);
  kalm::ui::Driver driver(*page);
  struct Fall {
    int radio;
    int gespeichert;
  };
  // The stored codes run against the order of the radio ids and leave out 1, so a radio's index
  // cannot be stored as it is. Each click changes the value left by the one before.
  for (const Fall& f : {Fall{5109, 3}, Fall{5110, 2}, Fall{5111, 0}}) {
    ASSERT_TRUE(driver.Click(f.radio)) << f.radio;
    EXPECT_EQ(strang->KanalLage, f.gespeichert) << f.radio;
  }
  // "ohne Einzelraumregelung" shows the opposite of the line's flag; unchecked it frees the
  // central pre-control.
  EXPECT_EQ(page->IsDlgButtonChecked(5106), 0u);
  EXPECT_FALSE(Enabled(5107));
  // The line's flag is 1, so the box is still unticked. This click ticks it, and the inverted
  // value 0 is stored.
  ASSERT_TRUE(driver.Click(5106));
  EXPECT_EQ(strang->Einzelraumregelung, 0);
  EXPECT_TRUE(Enabled(5107));
  ASSERT_TRUE(driver.Click(5107));
  EXPECT_EQ(strang->ZentraleVorregelung, 1);
}

TEST_F(LuEingabeTest, TheListsFollowTheUnitsPathInTheChoiceTree) {
  // Unit 1: root, "Abluftanlage", "mit AC-Ventilator", "ohne Abluft/Wasser Wärmepumpe".
  Aktiv(kAbluftEinheit);
  // List i shows the item at depth i + 1 of the path, as the root has no list of its own. The four
  // items of unit 1 therefore fill lists 0 to 2, and lists 3 and 4 are hidden.
  EXPECT_EQ(Auswahl(0), CString(L"Abluftanlage"));
  EXPECT_EQ(Auswahl(1), CString(L"mit AC-Ventilator"));
  EXPECT_EQ(Auswahl(2), CString(L"ohne Abluft/Wasser W\u00e4rmepumpe"));
  EXPECT_EQ(page->m_cbEbene[1].GetCount(), 2) << "AC and DC below the exhaust-air group";
  for (int id : {5026, 5032, 5033}) EXPECT_TRUE(Visible(id)) << id;
  for (int id : {5034, 5035}) EXPECT_FALSE(Visible(id)) << id;
  EXPECT_EQ(Text(5103), FindLuErzeuger(kAbluftEinheit)->Name);

  // A path of three items (root, group, unit) uses two lists.
  CLuErzeugerWahlItem* gruppe = g_LuErzeugerWahlRoot.AddChild(L"Testgruppe", -1);
  // The leaf carries the unit id 4711, by which the page finds the path; its group was added with
  // -1 in that place.
  gruppe->AddChild(L"Testger\u00e4t", 4711);
  strang->LuErzeugerId = 4711;
  page->UpdateData(FALSE);
  for (int id : {5026, 5032}) EXPECT_TRUE(Visible(id)) << id;
  for (int id : {5033, 5034, 5035}) EXPECT_FALSE(Visible(id)) << id;
  EXPECT_EQ(Auswahl(1), CString(L"Testger\u00e4t"));
  // The choice tree is global, so the test group must be gone before other tests use it. It was
  // appended last, hence the last index. Only EXPECT checks stand between adding and removing: a
  // failing ASSERT would return early and leave the group in the tree.
  g_LuErzeugerWahlRoot.Kinder.RemoveAt(g_LuErzeugerWahlRoot.Kinder.GetSize() - 1);
  delete gruppe;

  // An id the tree does not hold: the lists empty and shown.
  page->UpdateData(FALSE);
  // The line still holds 4711, which no longer has an item in the tree. Unlike a short path, which
  // hides the unused lists, a missing path shows all five.
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(page->m_cbEbene[i].GetCount(), 0) << i;
    EXPECT_TRUE(Visible(kEbenen[i])) << i;
  }
  EXPECT_EQ(Text(5103), CString());
}

TEST_F(LuEingabeTest, AnUnknownUnitStoresOnlyNameAndActiveFlagAndRefusesTheGrid) {
  strang->Aktiv = 1;
  strang->LuErzeugerId = -1;
  // Known starting values: if the page stored its entries despite the unknown unit, 0.9 and the
  // code 3 of radio 5109 would replace them.
  strang->Luftwechsel = 0.4;
  strang->KanalLage = 0;
  page->UpdateData(FALSE);
  kalm::ui::Driver driver(*page);
  ASSERT_TRUE(driver.TypeInCombo(5036, L"0.9"));
  driver.Leave();
  ASSERT_TRUE(driver.Click(5109));
  EXPECT_EQ(strang->Luftwechsel, 0.4);
  EXPECT_EQ(strang->KanalLage, 0);
  ASSERT_TRUE(driver.Click(5113));
  EXPECT_EQ(strang->Aktiv, 0);
  // The line has just become inactive and its unit is still unknown, yet the name must be stored.
  ASSERT_TRUE(driver.TypeInCombo(5231, L"Keller"));
  driver.Leave();
  EXPECT_EQ(strang->Bezeichnung(), CString(L"Keller"));

  strang->Aktiv = 1;
  // The line now has a section, but the grid must show no row and refuse the insertion, so the
  // count stays at 1 and does not become 2.
  strang->Kanaele.Add(LuftKanalAbschnitt{});
  page->UpdateData(FALSE);
  kalm::ui::GridDriver grid(driver, 1370);
  EXPECT_EQ(grid.Grid().GetRowCount(), 0);
  EXPECT_FALSE(grid.SendNotify(QGN_INSERTROW, 0, 0));
  EXPECT_EQ(strang->Kanaele.GetSize(), 1);
}

TEST_F(LuEingabeTest, AUserEditsTheDuctSections) {
  // Set before Aktiv(), whose refresh brings the location to the page; the new section below takes
  // it over.
  strang->KanalLage = LuftKanalAbschnitt::kAussenKeller;
  Aktiv(kWrgEinheit);
  kalm::ui::Driver driver(*page);
  kalm::ui::GridDriver grid(driver, 1370);
  grid.Grid().MoveWindow(0, 0, 900, 300);
  ASSERT_EQ(grid.Grid().GetRowCount(), 0);

  // F5 on the empty grid: a supply-air section at the line's duct location, U by default.
  ASSERT_TRUE(grid.Click(0, 0));
  grid.Key(VK_F5);
  ASSERT_EQ(strang->Kanaele.GetSize(), 1);
  EXPECT_EQ(strang->Kanaele[0].Lage, LuftKanalAbschnitt::kAussenKeller);
  EXPECT_EQ(strang->Kanaele[0].Art, LuftKanalAbschnitt::kZuluft);
  // -1 is stored to mean "use the default"; the grid shows the default belonging to the section's
  // location in its place.
  EXPECT_EQ(strang->Kanaele[0].U, -1.0);
  // The grid driver takes the column first and then the row: (2, 0) is the U value of the first
  // section.
  EXPECT_EQ(grid.Text(0, 0), CString(L"Zuluft"));
  EXPECT_EQ(grid.Text(1, 0), CString(L"Au\u00dfen, Keller"));
  EXPECT_EQ(grid.Text(2, 0), CString(L"0.45")) << "outside: 0.45 W/(mK)";
  const std::vector<CString> arten = {L"Zuluft", L"Abluft", L"Au\u00dfen/Fortluft"};
  const std::vector<CString> lagen = {L"Innen", L"Au\u00dfen, Dach", L"Au\u00dfen, Keller"};
  EXPECT_TRUE(grid.Read(0, 0).dropDown);
  EXPECT_EQ(grid.Read(0, 0).choices, arten);
  EXPECT_TRUE(grid.Read(1, 0).dropDown);
  EXPECT_EQ(grid.Read(1, 0).choices, lagen);

  ASSERT_TRUE(grid.Pick(0, 0, CString(L"Abluft")));
  EXPECT_EQ(strang->Kanaele[0].Art, LuftKanalAbschnitt::kAbluft);
  ASSERT_TRUE(grid.Pick(1, 0, CString(L"Innen")));
  EXPECT_EQ(strang->Kanaele[0].Lage, LuftKanalAbschnitt::kInnen);
  // U is still -1 in the section, so the shown default changes with the location, from 0.45 to
  // 0.85, without anything being entered.
  EXPECT_EQ(grid.Text(2, 0), CString(L"0.85")) << "inside: 0.85 W/(mK)";
  ASSERT_TRUE(grid.Type(2, 0, L"0,3"));
  EXPECT_EQ(strang->Kanaele[0].U, 0.3);
  EXPECT_TRUE(grid.Read(2, 0).entered) << "an own value";
  // A negative length is stored as 0 and raises no message; with strict scripting an unexpected
  // box would show up as a fault in TearDown.
  ASSERT_TRUE(grid.Type(3, 0, L"-4"));
  EXPECT_EQ(strang->Kanaele[0].Laenge, 0.0);
  ASSERT_TRUE(grid.Type(3, 0, L"12.5"));
  EXPECT_EQ(strang->Kanaele[0].Laenge, 12.5);
  EXPECT_EQ(grid.Read(6, 0).image, 1) << "a length is given";
  ASSERT_TRUE(grid.Type(4, 0, L"Dachboden"));
  EXPECT_EQ(strang->Kanaele[0].Name, CString(L"Dachboden"));
  EXPECT_GE(kalm::host::GetRecords().calculations, 1);

  // The reset in the U column takes the default again.
  ASSERT_TRUE(grid.DoubleClick(2, 0));
  // The reset stores the marker -1 and not the number 0.85, so the value will follow a later
  // change of location again.
  EXPECT_EQ(strang->Kanaele[0].U, -1.0);
  EXPECT_EQ(grid.Text(2, 0), CString(L"0.85"));
  EXPECT_FALSE(grid.Read(2, 0).entered);

  // Three of four sections selected and deleted: one apply, one section left.
  for (int i = 0; i < 3; ++i) strang->Kanaele.Add(LuftKanalAbschnitt{});
  // The section edited above has index 0 and the three new ones 1 to 3. Only the last gets a name,
  // which shows after deleting rows 0 to 2 that the right one was kept.
  strang->Kanaele[3].Name = L"bleibt";
  page->UpdateData(FALSE);
  ASSERT_EQ(grid.Grid().GetRowCount(), 4);
  // Taken just before the deletion, so that the difference counts only what deleting causes: one
  // calculation for three rows, not one per row.
  const int rechnungen = kalm::host::GetRecords().calculations;
  grid.SelectRows(0, 2);
  grid.Key(VK_F6);
  ASSERT_EQ(strang->Kanaele.GetSize(), 1);
  EXPECT_EQ(strang->Kanaele[0].Name, CString(L"bleibt"));
  EXPECT_EQ(kalm::host::GetRecords().calculations, rechnungen + 1);
  EXPECT_EQ(grid.Grid().GetRowCount(), 1);
}

TEST_F(LuEingabeTest, InitialSetupResultDialogAndTheStepCommands) {
  // The duct grid's columns: type (2 number, 3 text, 4 status image), title, format, width
  // in characters and style bits as the page's layout gives them.
  struct Spalte {
    int typ;
    const wchar_t* titel;
    const wchar_t* format;
    int breite;
    DWORD stil;
  };
  const Spalte spalten[] = {
      {3, L"Leitungstyp", L"", 20, 0x8002000},
      {3, L"Innerhalb der\ntherm. H\u00fclle", L"", 18, 0x8002000},
      {2, L"U\nW/(mK)", L"%.2f", 12, 0x4004080},
      {2, L"L\u00e4nge\nm", L"%.1f", 12, 0x4000},
      {3, L"Bezeichnung\n(optional)", L"", 25, 0},
      {2, L"q(L,d,WE)\nkWh/(m\u00b2a)", L"%.2f", 15, 0x8000000},
      {4, L"!", L"", 2, 0x1800},
  };
  // An ASSERT, because the loop below reads seven columns by index.
  ASSERT_EQ(page->m_Grid.GetColumnCount(), 7);
  for (int i = 0; i < 7; ++i) {
    const QuoGridColumn* c = page->m_Grid.GetColumn(i);
    ASSERT_NE(c, nullptr) << i;
    EXPECT_EQ(c->type, spalten[i].typ) << i;
    EXPECT_EQ(c->title, CString(spalten[i].titel)) << i;
    EXPECT_EQ(c->format, CString(spalten[i].format)) << i;
    EXPECT_EQ(c->width, spalten[i].breite) << i;
    EXPECT_EQ(c->style, spalten[i].stil) << i;
  }
  EXPECT_EQ(page->m_Grid.GetColumn(6)->imageCount, 2) << "two status images: length given or not";
  EXPECT_EQ(page->m_Grid.GetRowNumberMode(), 2);
  EXPECT_TRUE(page->m_Grid.HasCopyOptionsButton());
  EXPECT_EQ(page->m_cbLuftwechsel.GetCount(), 7);
  // The help id packs two numbers: 6026 in the high word and the control's id 5036 in the low
  // word, together 394924972.
  EXPECT_EQ(page->GetDlgItem(5036)->GetWindowContextHelpId(), (6026u << 16) + 5036u);

  CString titel;
  int ansicht = 0;
  // The handler runs while the dialog is modal. It copies the caption and the view out, since they
  // are checked only after the click has returned, and it must end the dialog for that to happen.
  kalm::ui::Script::Current().Dialog(RUNTIME_CLASS(CErgebnisViewDlg), [&](CDialog& dlg) {
    auto& d = static_cast<CErgebnisViewDlg&>(dlg);
    titel = d.m_sCaption;
    ansicht = d.m_nAnsicht;
    dlg.EndDialog(IDOK);
  });
  // On an inactive line the result button 5238 would be disabled and the click would fail.
  strang->Aktiv = 1;
  page->UpdateData(FALSE);
  kalm::ui::Driver driver(*page);
  ASSERT_TRUE(driver.Click(5238));
  EXPECT_EQ(titel, CString(L"L\u00fcftung-Ergebnis: ") + strang->Bezeichnung());
  EXPECT_EQ(ansicht, 2);

  // At the last line "next" stays and answers enabled; "previous" moves back unless it is the first.
  const int letzte = variante->GetLueftungStrangAnzahl() - 1;
  // The index is set directly and the refresh makes the page take up that line.
  page->m_nStrang = letzte;
  page->UpdateData(FALSE);
  CCmdUI weiter;
  weiter.m_nID = 53000;
  weiter.DoUpdate(page, FALSE);
  EXPECT_TRUE(weiter.m_bEnabled);
  EXPECT_EQ(page->m_nStrang, letzte);
  CCmdUI zurueck;
  zurueck.m_nID = 53001;
  // No command is sent: the update handler itself makes the step. With three lines the page goes
  // from index 2 to 1 and the command answers disabled; with a single line it stays at 0 and
  // answers enabled.
  zurueck.DoUpdate(page, FALSE);
  EXPECT_EQ(zurueck.m_bEnabled != FALSE, letzte == 0);
  EXPECT_EQ(page->m_nStrang, letzte == 0 ? 0 : letzte - 1);
}

TEST_F(LuEingabeTest, WithoutAVentilationLineThePageShowsNothingToEdit) {
  CKalmLueftungDaten* daten = GetLueftungDaten(variante);
  ASSERT_NE(daten, nullptr);
  while (variante->GetLueftungStrangAnzahl() > 0) ASSERT_TRUE(daten->RemoveChild(variante->GetLueftungStrang(0), true));
  page->UpdateData(FALSE);
  // The refresh must drop the page's pointer to the removed line. From here on the test uses the
  // page only, not the fixture's strang.
  EXPECT_EQ(page->m_pStrang, nullptr);
  EXPECT_EQ(page->m_cbName.GetCount(), 0);
  EXPECT_FALSE(Enabled(5113));
  EXPECT_EQ(page->m_Grid.GetRowCount(), 0);
  // Saving without a line has to return without touching one, and "next" must still answer
  // enabled.
  page->UpdateData(TRUE);
  CCmdUI cmd;
  cmd.m_nID = 53000;
  cmd.DoUpdate(page, FALSE);
  EXPECT_TRUE(cmd.m_bEnabled);
}

}  // namespace
