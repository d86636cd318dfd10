// The envelope page's ways to fill components from elsewhere, on the box house, played as a
// user does with the host's dialogs and CAD picks answered by the script: the input aids by
// column, the boundary lists, the CAD picks, the room take-over, the U-value swap, the jumps,
// and the window properties of the host's bulk edit.
//
// The box house's list (rows from 0): 0 S wall, 1 window (× 4), 2 O wall, 3 window, 4 W wall,
// 5 window, 6 N wall, 7 window, 8 door, 9 roof, 10 floor slab.
#include <gtest/gtest.h>

#include <cfloat>
#include <vector>

#include "QHTBase.h"
#include "QuorelGL.h"
#include "afxwin.h"
#include "frame/projekt_zugriff.h"
#include "frame/variante.h"
#include "host/edm.h"
#include "host/hostui.h"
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

using kalm::pages::testing::MessageTexts;

constexpr UINT kGrid = 1370;
using kalm::ui::Script;

class APageHilfenTest : public kalm::pages::testing::BoxHausTest {
 protected:
  void SetUp() override {
    BoxHausTest::SetUp();
    ResetBauteilPrototypen();
    CKalmAPage::ResetAnsichtForTests();
    kalm::host::SelectElement(variante);
    kalm::ui::PumpMessages();
    ASSERT_TRUE(kalm::host::ActivatePage(CString(L"H\u00fcllfl\u00e4che")));
    page = dynamic_cast<CKalmAPage*>(kalm::host::ActivePage());
    ASSERT_NE(page, nullptr);
    page->MoveWindow(0, 0, 1280, 800);
    driver = std::make_unique<kalm::ui::Driver>(*page);
    grid = std::make_unique<kalm::ui::GridDriver>(*driver, kGrid);
    kalm::host::ClearRecords();
    kalm::mfc::ClearMessageBoxes();
    Script::Current().SetStrict(true);
  }
  void TearDown() override {
    EXPECT_TRUE(Script::Current().Remaining().empty());
    Script::Current().Reset();
    BoxHausTest::TearDown();
  }
  CKalmBauteil* Row(int i) const {
    POSITION pos = variante->m_Bauteile.FindIndex(i);
    return pos != nullptr ? variante->m_Bauteile.GetAt(pos) : nullptr;
  }
  int Count() const { return static_cast<int>(variante->m_Bauteile.GetCount()); }
  // F8 in a cell, as the user presses it there.
  void F8(int col, int row) {
    ASSERT_TRUE(grid->Click(col, row));
    kalm::host::ClearRecords();
    grid->Key(VK_F8);
  }

  CKalmAPage* page = nullptr;
  std::unique_ptr<kalm::ui::Driver> driver;
  std::unique_ptr<kalm::ui::GridDriver> grid;
};

std::vector<int> Nummern(int typ) {
  CStringArray texte;
  CUIntArray grenzen;
  CKalmAPage::GetGrenztAnListe(typ, texte, grenzen);
  EXPECT_EQ(texte.GetSize(), grenzen.GetSize());
  std::vector<int> out;
  for (INT_PTR i = 0; i < grenzen.GetSize(); ++i) out.push_back(static_cast<int>(grenzen[i]));
  return out;
}

TEST(GrenztAnListe, EveryKindsBoundaryCasesInOrder) {
  const struct {
    int typ;
    std::vector<int> grenzen;
  } faelle[] = {
      {1, {0}},  {2, {0}}, {4, {0}}, {12, {0}}, {3, {0, 2}},
      {5, {1, 9, 15, 10, 11, 12, 13, 14}}, {6, {1, 9, 15, 10, 11, 12, 13, 14}}, {7, {1, 9, 15, 10, 11, 12, 13, 14}},
      {8, {2, 13, 14, 16, 17, 18, 19, 0, 5}}, {9, {6, 1, 9, 15}}, {11, {2}},
      {0, {}},   {10, {}}, {13, {}},
  };
  for (const auto& f : faelle) EXPECT_EQ(Nummern(f.typ), f.grenzen) << "kind " << f.typ;
  CStringArray texte;
  CUIntArray grenzen;
  CKalmAPage::GetGrenztAnListe(8, texte, grenzen);
  ASSERT_EQ(texte.GetSize(), 9);
  EXPECT_EQ(texte[8], L"Aufgest\u00e4nderter Fu\u00dfboden. ( Fx= 0.9 )");
  EXPECT_EQ(texte[3], L"Bodenplatte eines beheizten Raumes (nicht Keller)\n       ohne Randd\u00e4mmung (Fx= 0.25-0.60)");
}

// The user presses F8 in the Fx cell of the floor slab and picks the raised floor.
TEST_F(APageHilfenTest, F8OnTheFloorsBoundaryOffersItsListAndStoresTheChoice) {
  CKalmBauteil* boden = Row(10);
  ASSERT_EQ(boden->rbtypes, 8);
  const int vorher = boden->typesMedAngrenz;
  Script::Current().Host("DialogSelectGrenztAn", 5);
  F8(2, 10);
  EXPECT_EQ(boden->typesMedAngrenz, 5);
  const auto& d = kalm::host::GetRecords().hostDialogs;
  ASSERT_EQ(d.size(), 1u);
  EXPECT_EQ(d[0].titel, L"Temperatur-Korrekturfaktor Fx");
  EXPECT_EQ(d[0].angeboten, (std::vector<int>{2, 13, 14, 16, 17, 18, 19, 0, 5}));
  EXPECT_EQ(d[0].vorgewaehlt, vorher);
  EXPECT_GE(kalm::host::GetRecords().modifiedMarks, 1);
  EXPECT_GE(kalm::host::GetRecords().calculations, 1);
  EXPECT_EQ(page->m_Grid.GetCurrentCol(), 3);
  EXPECT_EQ(page->m_Grid.GetCurrentRow(), 10);
  EXPECT_EQ(grid->Text(2, 10), CHtBauteil::GraKz(5));
  // Stored as the floors' prototype: the last checked floor.
  EXPECT_EQ(GetBauteilPrototyp(8, page->IstNeubau())->typesMedAngrenz, 5);
}

// Each aid by column: accepted it stores, marks, applies and moves on; cancelled it leaves
// the component, marks nothing and puts the cursor back.
TEST_F(APageHilfenTest, AidsByColumnAcceptedAndCancelled) {
  struct Fall {
    int col, row;
    const char* dialog;
    CString antwort;
    std::function<bool(CKalmBauteil&)> gespeichert;
  };
  const Fall faelle[] = {
      {0, 2, "DialogStdFlaeche", L"AW Ost", [](CKalmBauteil& b) { return b.GetKennung() == L"AW Ost"; }},
      {6, 6, "DialogVariable", L"3.5", [](CKalmBauteil& b) { return b.GetfHoehe() == 3.5 && !b.istFlaecheManuell(); }},
      {11, 6, "DialogBauteil", L"0.2", [](CKalmBauteil& b) { return CString(b.GetKWert()) == L"0.2"; }},
      // A gs chosen is in per cent: 55 % is kept as 0.55.
      {14, 7, "DialogVariable", L"55", [](CKalmBauteil& b) { return CString(b.GetGs()) == L"0.55"; }},
      {17, 7, "DialogFcWert", L"0.5", [](CKalmBauteil& b) { return b.GetFcWert() == 0.5; }},
      {19, 6, "DialogalphaWert", L"0.7", [](CKalmBauteil& b) { return b.GetAlpha() == 0.7; }},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.dialog + std::string(" col ") + std::to_string(f.col));
    CKalmBauteil& b = *Row(f.row);
    Script::Current().Host(f.dialog, CString());
    F8(f.col, f.row);
    EXPECT_FALSE(f.gespeichert(b));
    EXPECT_EQ(kalm::host::GetRecords().modifiedMarks, 0);
    EXPECT_EQ(kalm::host::GetRecords().calculations, 0);
    EXPECT_EQ(page->m_Grid.GetCurrentCol(), f.col);

    Script::Current().Host(f.dialog, f.antwort);
    F8(f.col, f.row);
    EXPECT_TRUE(f.gespeichert(b));
    EXPECT_GE(kalm::host::GetRecords().modifiedMarks, 1);
    EXPECT_GE(kalm::host::GetRecords().calculations, 1);
    EXPECT_EQ(page->m_Grid.GetCurrentCol(), f.col == 0 ? 0 : f.col + 1);
    EXPECT_EQ(page->m_Grid.GetCurrentRow(), f.row);
  }
  // The last window and the last wall were checked and became their kinds' prototypes.
  EXPECT_DOUBLE_EQ(GetBauteilPrototyp(1, page->IstNeubau())->GetGsWert(), 0.55);
  EXPECT_EQ(GetBauteilPrototyp(3, page->IstNeubau())->GetAlpha(), 0.7);
}

TEST_F(APageHilfenTest, RefusedAidsKeepTheComponent) {
  CKalmBauteil& wand = *Row(6);
  const CString kennung = wand.GetKennung();
  // An identifier of characters the host refuses keeps the old one.
  Script::Current().Host("DialogStdFlaeche", CString(L"AW/1"));
  F8(0, 6);
  EXPECT_EQ(wand.GetKennung(), kennung);
  EXPECT_EQ(kalm::host::GetRecords().modifiedMarks, 0);
  // Cancel of the boundary list.
  Script::Current().Host("DialogSelectGrenztAn", std::any());
  const int grenze = wand.typesMedAngrenz;
  F8(2, 6);
  EXPECT_EQ(wand.typesMedAngrenz, grenze);
  EXPECT_EQ(page->m_Grid.GetCurrentCol(), 2);
  // A column without an aid only takes the cursor.
  F8(4, 6);
  EXPECT_TRUE(kalm::host::GetRecords().hostDialogs.empty());
  EXPECT_EQ(page->m_Grid.GetCurrentCol(), 4);
}

TEST_F(APageHilfenTest, F8OnTheOrientationOpensItsDropDown) {
  F8(1, 0);  // the south wall
  ASSERT_TRUE(page->m_Grid.IsListOpen());
  EXPECT_EQ(page->m_Grid.GetListChoices().size(), 9u) << "\"--\" and the eight directions";
  page->m_Grid.CloseList();
  Row(0)->rbtypes = 10;
  F8(1, 0);
  EXPECT_FALSE(page->m_Grid.IsListOpen()) << "kind 10: an empty list";
}

// CAD picks, with the CAD link there and not.
TEST_F(APageHilfenTest, CadPicksByColumn) {
  CKalmBauteil& wand = *Row(6);
  {
    kalm::host::ScopedAcadAvailable cad(false);
    ASSERT_TRUE(grid->Click(5, 6));
    EXPECT_FALSE(kalm::host::QueryHostCommand(12110));
    EXPECT_FALSE(kalm::host::QueryHostCommand(30210));
    grid->Key(VK_F9);  // nothing asked: the script holds no step
  }
  kalm::host::ScopedAcadAvailable cad(true);
  const struct {
    int col;
    bool an12110, an30210;
  } freigabe[] = {{4, false, false}, {5, true, false}, {6, true, false}, {7, false, true}, {8, true, false}};
  for (const auto& f : freigabe) {
    ASSERT_TRUE(grid->Click(f.col, 6));
    EXPECT_EQ(kalm::host::QueryHostCommand(12110), f.an12110) << f.col;
    EXPECT_EQ(kalm::host::QueryHostCommand(30210), f.an30210) << f.col;
  }

  Script::Current().Host("AdsGetDistance", 11.5).Host("AdsGetDistance", 4.25);
  ASSERT_TRUE(grid->Click(5, 6));
  grid->Key(VK_F9);
  EXPECT_EQ(wand.GetfBreite(), 11.5);
  EXPECT_EQ(page->m_Grid.GetCurrentCol(), 6);
  grid->Key(VK_F9);
  EXPECT_EQ(wand.GetfHoehe(), 4.25);
  EXPECT_EQ(page->m_Grid.GetCurrentCol(), 7);

  // 42.006 m² as "%5.2f" is "42.01".
  kalm::host::ClearRecords();
  Script::Current().Host("AdsGetArea", 42.006);
  ASSERT_TRUE(kalm::host::InvokeHostCommand(30210));
  EXPECT_EQ(wand.GetfFlaeche(), 42.01);
  EXPECT_EQ(page->m_Grid.GetCurrentCol(), 7);
  EXPECT_GE(kalm::host::GetRecords().modifiedMarks, 1);

  // Nothing picked: nothing changes.
  kalm::host::ClearRecords();
  Script::Current().Host("AdsGetArea", std::any());
  ASSERT_TRUE(kalm::host::InvokeHostCommand(30210));
  EXPECT_EQ(wand.GetfFlaeche(), 42.01);
  EXPECT_EQ(kalm::host::GetRecords().modifiedMarks, 0);

  // The floor's perimeter, then a column without geometry.
  Script::Current().Host("AdsGetDistance", 40.0);
  ASSERT_TRUE(grid->Click(8, 10));
  grid->Key(VK_F9);
  EXPECT_EQ(Row(10)->m_dUmfang, 40.0);
  EXPECT_EQ(page->m_Grid.GetCurrentCol(), 9);
  Script::Current().Box(IDOK);
  ASSERT_TRUE(grid->Click(3, 6));
  page->OnCadPick(30210);
  EXPECT_EQ(MessageTexts().back(), L"Kein Geometrieabgriff m\u00f6glich!");
}

// Host rooms with their components, as the host's room table holds them.
class TakeOverTest : public APageHilfenTest {
 protected:
  Raum* NewRaum(const wchar_t* kurz, const wchar_t* name) {
    auto* raum = new Raum;
    raum->setBezeichnung(name);
    htCurGeb()->AddChild(raum);
    (void)kurz;
    return raum;
  }
  CHtBauteil* Teil(CProElement* owner, int typ, int grenze, int richtung, const wchar_t* kennung, double b, double h,
                   int flags = 0) {
    auto* k = new CHtBauteil(typ, grenze, richtung, b, h, 0.0, typ == 4 ? 40.0 : 90.0, 0.7, 1.0, 60.0);
    k->SetKennung(kennung, false);
    k->setBezeichnung(kennung);
    k->SetFlags(flags);
    k->SetvkWert(CValString(L"0.5"));
    owner->AddChild(k);
    return k;
  }
};

TEST_F(TakeOverTest, CandidatesByKindAndBoundary) {
  Raum* raum = NewRaum(L"R1", L"Wohnen");
  const struct {
    int typ, grenze, flags;
    bool genommen;
  } faelle[] = {
      {3, 2, 0, true},   // outer wall on the ground
      {7, 1, 0, true},   // wall to an unheated room
      {4, 1, 0, false},  // a roof to an unheated room is no case
      {3, 0, 0x8, false},  // left out by the host
      {8, 5, 0, true},   {9, 6, 0, true}, {10, 0, 0, false}, {11, 0, 0, false}, {8, 13, 0, false},
  };
  std::vector<CHtBauteil*> erwartet;
  for (const auto& f : faelle) {
    CHtBauteil* k = Teil(raum, f.typ, f.grenze, 1, L"X", 1.0, 1.0, f.flags);
    if (f.genommen) erwartet.push_back(k);
  }
  EXPECT_EQ(CKalmAPage::CollectEnvelopeComponents(), erwartet);
}

// North first, horizontal last, each wall followed by its window; the new components' fields.
TEST_F(TakeOverTest, NoReplacesTheListInTheHostsOrder) {
  Raum* wohnen = NewRaum(L"R1", L"Wohnen");
  CHtBauteil* sued = Teil(wohnen, 3, 0, 5, L"AW S", 10.0, 2.5);
  CHtBauteil* fenster = Teil(sued, 1, 0, 10, L"FE S", 1.5, 1.25);
  fenster->SetDoubleProp(2054847137, 0.9);
  CHtBauteil* dach = Teil(wohnen, 4, 0, 9, L"DA 1", 10.0, 8.0);
  CHtBauteil* nord = Teil(wohnen, 3, 0, 1, L"AW N", 10.0, 2.5);
  (void)sued;
  (void)dach;
  (void)nord;
  Script::Current().Box(IDOK).Box(IDNO).Box(IDOK);
  ASSERT_TRUE(driver->Click(5224));
  ASSERT_EQ(Count(), 4);
  const wchar_t* reihe[] = {L"AW N", L"AW S", L"FE S", L"DA 1"};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(Row(i)->GetKennung(), reihe[i]) << i;
  EXPECT_EQ(Row(2)->rbtypes, 1);
  EXPECT_EQ(Row(2)->m_dFs, 0.9) << "the host's shading factor";
  EXPECT_EQ(Row(1)->GetAlpha(), 0.5);
  EXPECT_EQ(Row(3)->GetAlpha(), 0.8);
  EXPECT_EQ(Row(1)->GetfFlaeche(), 25.0);
  EXPECT_EQ(CString(Row(1)->GetKWert()), L"0.5");
  EXPECT_EQ(Row(0)->m_strFreitext, wohnen->Kurzbezeichnung() + L" Wohnen");
  const std::vector<CString> m = MessageTexts();
  ASSERT_EQ(m.size(), 3u);
  EXPECT_EQ(m[0], L"Es existieren 4 g\u00fcltige Raumfl\u00e4chen f\u00fcr die Kalm.\nM\u00f6chten Sie die Fl\u00e4chen "
                  L"einf\u00fcgen?");
  EXPECT_EQ(m[2].Left(m[2].Find(L"\n\n")), L"Es werden 4 von 4 Fl\u00e4chen eingef\u00fcgt.\n0 Fl\u00e4chen sind ung\u00fcltig!");
}

TEST_F(TakeOverTest, YesAppendsAndTheCountNamesTheInvalid) {
  Raum* raum = NewRaum(L"R2", L"Bad");
  for (int i = 0; i < 10; ++i) Teil(raum, 3, 0, 1 + i % 8, L"AW", 2.0, 2.0);
  // Two whose width names a variable this host cannot resolve.
  for (int i = 0; i < 2; ++i) {
    CHtBauteil* k = Teil(raum, 3, 0, 1, L"AW", 2.0, 2.0);
    k->SetBreite(CValString(L"b_x"));
  }
  Script::Current().Box(IDOK).Box(IDYES).Box(IDOK);
  ASSERT_TRUE(driver->Click(5224));
  EXPECT_EQ(Count(), 11 + 10);
  const CString schluss = MessageTexts().back();
  EXPECT_EQ(schluss,
            L"Es werden 10 von 12 Fl\u00e4chen eingef\u00fcgt.\n2 Fl\u00e4chen sind ung\u00fcltig!\n\nBitte \u00fcberpr\u00fcfen "
            L"Sie die Bauteildaten wie zum Beispiel:\n-Neigung\n-Absorptionskoeffizienten\n-Fensterdaten (gs, Ff, Fs, "
            L"Fc)\n\nDiese Daten wurden vom Programm vorgeschlagen.");
}

TEST_F(TakeOverTest, StopsAtAnInvalidListedComponentAndWithoutRooms) {
  Script::Current().Box(IDOK);
  ASSERT_TRUE(driver->Click(5224));
  EXPECT_EQ(MessageTexts().back(), L"Es sind keine Raumfl\u00e4chen vorhanden!");

  Teil(NewRaum(L"R3", L"Flur"), 3, 0, 1, L"AW", 2.0, 2.0);
  Row(0)->SetBreite(CValString(L"b_x"));
  Script::Current().Box(IDOK).Box(IDYES).Box(IDOK);
  ASSERT_TRUE(driver->Click(5224));
  EXPECT_EQ(Count(), 11);
  EXPECT_EQ(MessageTexts().back(), L"Abbruch: Unter den vorhandenen Raumbauteil-Fl\u00e4chen befindet sich ein "
                               L"Ung\u00fcltiges! Bitte pr\u00fcfen!");
  EXPECT_EQ(kalm::mfc::MessageBoxes().back().icon, static_cast<UINT>(MB_ICONEXCLAMATION));
  // Cancel at the count question.
  Row(0)->SetBreite(12.0);
  Script::Current().Box(IDCANCEL);
  ASSERT_TRUE(driver->Click(5224));
  EXPECT_EQ(Count(), 11);
}

TEST_F(APageHilfenTest, UWertTauschListsTheOwnTextsAndAppliesWhateverTheAnswer) {
  Script::Current().Host("DialogUWertTausch", kalm::host::UWertTausch{CString(Row(6)->GetKWert()), L"0.11"});
  ASSERT_TRUE(driver->Click(5225));
  EXPECT_EQ(CString(Row(6)->GetKWert()), L"0.11");
  EXPECT_GE(kalm::host::GetRecords().calculations, 1);
  kalm::host::ClearRecords();
  Script::Current().Host("DialogUWertTausch", std::any());
  ASSERT_TRUE(driver->Click(5225));
  EXPECT_GE(kalm::host::GetRecords().modifiedMarks, 1);
}

TEST_F(APageHilfenTest, JumpsToTheHostsTreeAndVariableTable) {
  ASSERT_TRUE(grid->Click(4, 6));
  ASSERT_TRUE(kalm::host::InvokeHostCommand(1431));
  ASSERT_TRUE(kalm::host::InvokeHostCommand(1432));
  const auto& s = kalm::host::GetRecords().selections;
  ASSERT_EQ(s.size(), 2u);
  EXPECT_EQ(s[0].kind, 0x100A0);
  const CBauteilElement* konstruktion = CBauteilElement::findBauteil(Row(6)->GetKWert());
  const CProElement* wurzel = htPrj()->getBauteilRootItem();
  EXPECT_EQ(s[0].pin, konstruktion != nullptr ? konstruktion->GetPin() : wurzel->GetPin());
  // This host keeps no variable tables: number 0.
  EXPECT_EQ(s[1].kind, 0x100A0);
  EXPECT_EQ(s[1].pin, 0);
}

// The box house as the host's rooms (its floor on the ground, boundary 2), taken over, saved
// and opened again, gives the H_T and q_h of the same components described directly: the
// box house with that floor and, as the take-over gives no door an alpha of its own, a door
// without one.
TEST_F(APageHilfenTest, TheBoxHouseTakenOverFromItsRoomsCalculatesAsDescribedDirectly) {
  Script::Current().Reset();
  Row(10)->SetAngrenzung(2);
  Row(8)->SetAlpha(0.0);
  variante->SetModifiedKomplett();
  htPrj()->Calculate(false);
  const double HT = variante->m_dHT, qh = variante->m_dqh;
  ASSERT_GT(HT, 0.0);
  ASSERT_GT(qh, 0.0);

  kalm::host::SelectElement(nullptr);
  kalm::host::ClosePages();
  CString error;
  ASSERT_TRUE(kalm::host::OpenProject(CString(KALM_ROOMS_HOUSE), &error)) << error.ToUtf8();
  CKalmVariante* v = GetBasisVariante();
  ASSERT_NE(v, nullptr);
  ASSERT_EQ(v->m_Bauteile.GetCount(), 0);
  kalm::host::SelectElement(v);
  kalm::ui::PumpMessages();
  ASSERT_TRUE(kalm::host::ActivatePage(CString(L"H\u00fcllfl\u00e4che")));
  auto* seite = dynamic_cast<CKalmAPage*>(kalm::host::ActivePage());
  ASSERT_NE(seite, nullptr);
  Script::Current().SetStrict(true);
  Script::Current().Box(IDOK).Box(IDOK);  // eleven components; none invalid
  kalm::ui::Driver d(*seite);
  ASSERT_TRUE(d.Click(5224));
  ASSERT_EQ(v->m_Bauteile.GetCount(), 11);
  const CString pfad = CString::FromUtf8(::testing::TempDir()) + L"/rooms-taken-over.kalm";
  ASSERT_TRUE(kalm::host::SaveProject(htPrj(), pfad, &error)) << error.ToUtf8();

  kalm::host::SelectElement(nullptr);
  kalm::host::ClosePages();
  ASSERT_TRUE(kalm::host::OpenProject(pfad, &error)) << error.ToUtf8();
  v = GetBasisVariante();
  ASSERT_NE(v, nullptr);
  ASSERT_EQ(v->m_Bauteile.GetCount(), 11);
  v->SetModifiedKomplett();
  htPrj()->Calculate(false);
  EXPECT_NEAR(v->m_dHT, HT, 1e-9);
  EXPECT_NEAR(v->m_dqh, qh, 1e-9);
  variante = v;
}

// The window properties in the host's bulk edit.
class FensterModifierTest : public APageHilfenTest {
 protected:
  static CString Gs() { return L"Energiedurchlassgrad (gs)"; }
  static CString Fs() { return L"Abminderungsfaktor f\u00fcr \u00e4u\u00dfere Verschattung (Fs)"; }
};

TEST_F(FensterModifierTest, FsAboveOneIsRefused) {
  const double fs = Row(1)->m_dFs;
  const kalm::host::EdmLauf lauf = kalm::host::RunElementDataModifier(Fs(), {1, 3, 5, 7}, L"1.2", false);
  EXPECT_EQ(lauf.changed, 0);
  EXPECT_EQ(Row(1)->m_dFs, fs);
  EXPECT_EQ(kalm::host::GetRecords().calculations, 0);
  EXPECT_EQ(kalm::host::RunElementDataModifier(L"Unbekannt", {1}, L"1", false).changed, 0);
  EXPECT_EQ(kalm::host::RunElementDataModifier(Gs(), {1}, L"120", false).changed, 0);
}

TEST_F(FensterModifierTest, GsOnAMixedSelectionChangesTheEditableOnesOnce) {
  // Window 3 takes its gs from a linked component with a gs of its own: not editable.
  auto* ref = new CHtBauteil(1, 0, 1, 1.0, 1.0, 0.0, 90.0, 0.7, 1.0, 50.0);
  htCurGeb()->AddChild(ref);
  htPrj()->DefinePin(ref);
  Row(3)->SetRefBauteil(ref);
  // gs is given in per cent: 65 % is kept as 0.65 (the windows had 0.6).
  const kalm::host::EdmLauf lauf = kalm::host::RunElementDataModifier(Gs(), {1, 3, 5, 7}, L"65", false);
  EXPECT_EQ(lauf.count, 11);
  EXPECT_EQ(lauf.changed, 3);
  for (int i : {1, 5, 7}) EXPECT_EQ(CString(Row(i)->GetGs()), L"0.65") << i;
  EXPECT_DOUBLE_EQ(Row(3)->GetGsWert(), 0.5) << "the linked component's 50 %";
  EXPECT_EQ(kalm::host::GetRecords().calculations, 1);
  EXPECT_EQ(kalm::host::GetRecords().modifiedMarks, 1);
  ASSERT_EQ(lauf.werte.size(), 11u);
  EXPECT_FALSE(lauf.werte[3].editierbar);
}

TEST_F(FensterModifierTest, ValuesAsked) {
  Row(1)->SetFs(0.9);
  const kalm::host::EdmLauf fs = kalm::host::RunElementDataModifier(Fs(), {}, L"", false);
  ASSERT_EQ(fs.werte.size(), 11u);
  EXPECT_EQ(fs.werte[1].served, 1);
  EXPECT_EQ(fs.werte[1].text, L"");
  EXPECT_EQ(fs.werte[1].wert, 0.9);
  // A wall has no gs: no text and no value.
  const kalm::host::EdmLauf gs = kalm::host::RunElementDataModifier(Gs(), {}, L"", false);
  EXPECT_EQ(gs.werte[0].text, L"");
  EXPECT_EQ(gs.werte[0].wert, DBL_MAX);
  // A window's gs 0.6 is answered in per cent.
  EXPECT_EQ(gs.werte[1].text, L"60");
  EXPECT_DOUBLE_EQ(gs.werte[1].wert, 60.0);
}

TEST_F(FensterModifierTest, PicksFromTheHostsDialogs) {
  Script::Current().Host("DialogVariable", CString(L"55"));
  const kalm::host::EdmLauf gs = kalm::host::RunElementDataModifier(Gs(), {1}, L"", true);
  EXPECT_EQ(gs.changed, 1);
  EXPECT_EQ(CString(Row(1)->GetGs()), L"0.55") << "a value chosen is in per cent";
  // Ff has no choice dialog: nothing is set.
  const kalm::host::EdmLauf ff = kalm::host::RunElementDataModifier(L"Glasanteil des Fensters (Ff)", {1}, L"", true);
  EXPECT_EQ(ff.changed, 0);
}

}  // namespace
