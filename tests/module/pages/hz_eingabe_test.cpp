// The heating page on the sample with detailed lines: system temperatures, coverage shares,
// the transfer cascade with its note, the fans of the electric storage systems, the
// stepping commands, and a user's way through it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "QHTBase.h"
#include "afxwin.h"
#include "calc/strang_heizung.h"
#include "calc/uebergabesystem.h"
#include "catalogues/containers.h"
#include "frame/anlage_ordner.h"
#include "frame/projekt_zugriff.h"
#include "frame/variante.h"
#include "host/hostui.h"
#include "mfc/driver/driver.h"
#include "mfc/modal.h"
#include "mfc/msgbox.h"
#include "mfc/ui.h"
#include "model/erzeuger.h"
#include "model/speicher.h"
#include "pages/anlage/erzeuger_auswahl.h"
#include "pages/anlage/speicher_auswahl.h"
#include "pages/anlage/thermostat_auswahl.h"
#include "pages/hz_eingabe_page.h"
#include "modul_fixture.h"

namespace {

// Fixture for the heating page. The tests write fields of strang and load them with
// UpdateData(FALSE), or act on the controls through a Driver, and then compare the model, the
// controls and the host's records. page, variante and strang are plain pointers that SetUp fetches
// anew for each test.
class HzEingabeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Pages are closed before the project is opened and again in TearDown, so a page that one test
    // created is not carried over into the next.
    kalm::host::ClosePages();
    CString error;
    ASSERT_TRUE(kalm::host::OpenProject(CString(KALM_LINES_HOUSE), &error)) << error.ToUtf8();
    kalm::ui::Script::Current().Reset();
    // Strict mode goes together with the two script checks in TearDown: dialogs and boxes are
    // answered from the queue, and both a leftover answer and a recorded fault fail the test.
    kalm::ui::Script::Current().SetStrict(true);
    variante = GetBasisVariante();
    ASSERT_NE(variante, nullptr);
    ASSERT_GE(variante->GetHeizungStrangAnzahl(), 1);
    strang = variante->GetHeizungStrang(0);
    kalm::host::SelectElement(variante);
    kalm::ui::PumpMessages();
    ASSERT_TRUE(kalm::host::ActivatePage(CString(L"Heizung")));
    page = dynamic_cast<CKalmHzEingabePage*>(kalm::host::ActivePage());
    ASSERT_NE(page, nullptr);
    // Clearing comes last because selecting the variant and activating the page may themselves
    // leave records. Counts such as modifiedMarks and calculations therefore start from zero in
    // the test body.
    kalm::host::ClearRecords();
    kalm::mfc::ClearMessageBoxes();
    kalm::host::ClearHinweise();
  }
  void TearDown() override {
    kalm::ui::Script& script = kalm::ui::Script::Current();
    // The message after << is evaluated only when the expectation fails, so front() is not called
    // on an empty list. Both checks must stand before Reset, which would otherwise drop what they
    // look at. TearDown also runs when an ASSERT in SetUp has failed.
    EXPECT_TRUE(script.Remaining().empty()) << script.Remaining().front();
    EXPECT_TRUE(script.Faults().empty()) << script.Faults().front();
    script.Reset();
    kalm::host::SelectElement(nullptr);
    kalm::host::ClosePages();
  }
  CString Text(int id) const {
    CString t;
    page->GetDlgItemText(id, t);
    return t;
  }
  // Enabled and Visible dereference GetDlgItem directly, so the id has to exist on the page.
  // Visible reads the control's own style bit and so does not depend on whether its parent is
  // shown.
  bool Enabled(int id) const { return page->GetDlgItem(id)->IsWindowEnabled() != FALSE; }
  bool Visible(int id) const { return (page->GetDlgItem(id)->GetStyle() & WS_VISIBLE) != 0; }

  CKalmVariante* variante = nullptr;
  // The first heating line of the variant, owned by the project. A test that removes the line has
  // to stop using this pointer.
  CKalmHeizungStrang* strang = nullptr;
  CKalmHzEingabePage* page = nullptr;
};

// Covers both directions of the system temperature list: flow and return temperature select the
// entry shown, and a picked entry writes both temperatures. A return temperature 1 K off the
// preset, 56 instead of 55, already counts as "andere", which is index 4.
TEST_F(HzEingabeTest, SystemTemperaturePresetsWithinTheTolerance) {
  strang->VorlaufTemperatur = 70.0;
  strang->RuecklaufTemperatur = 55.0;
  page->UpdateData(FALSE);
  EXPECT_EQ(page->m_cbSystemtemperatur.GetCurSel(), 1) << "70/55";
  strang->RuecklaufTemperatur = 56.0;
  page->UpdateData(FALSE);
  EXPECT_EQ(page->m_cbSystemtemperatur.GetCurSel(), 4) << "andere";

  kalm::ui::Driver driver(*page);
  ASSERT_TRUE(driver.Pick(5043, CString(L"35/28")));
  EXPECT_EQ(strang->VorlaufTemperatur, 35.0);
  EXPECT_EQ(strang->RuecklaufTemperatur, 28.0);
  EXPECT_GE(kalm::host::GetRecords().calculations, 1);
  // The pick also has to refresh the edits, not only the model, because "andere" below takes its
  // values from them.
  EXPECT_EQ(Text(5215), CString(L"35"));

  // "andere" stores what the edits hold; a typed preset pair shows that preset.
  ASSERT_TRUE(driver.Type(5215, L"55"));
  ASSERT_TRUE(driver.Type(5065, L"45"));
  ASSERT_TRUE(driver.Pick(5043, CString(L"andere")));
  EXPECT_EQ(strang->VorlaufTemperatur, 55.0);
  EXPECT_EQ(strang->RuecklaufTemperatur, 45.0);
  EXPECT_EQ(page->m_cbSystemtemperatur.GetCurSel(), 2) << "55/45";

  // A flow temperature that is no number: the framework's message, nothing written.
  kalm::mfc::ClearMessageBoxes();
  // The answer has to be queued before the input that raises the box. It also proves that the box
  // appeared, since an unused answer fails TearDown.
  kalm::ui::Script::Current().Box(IDOK);
  ASSERT_TRUE(driver.Type(5215, L"warm"));
  driver.Leave();
  EXPECT_EQ(kalm::mfc::MessageBoxes().size(), 1u);
  EXPECT_EQ(strang->VorlaufTemperatur, 55.0);
  EXPECT_EQ(strang->RuecklaufTemperatur, 45.0);
}

// The shares are typed in percent and stored as fractions. The steps go through the limits in
// turn: above 100 %, rounding to two decimals of a percent, below zero, and text that is no
// number. Typing a share sets DeckungsModus to 1, and button 5178 sets it back to 0.
TEST_F(HzEingabeTest, PeakAndSolarSharesAreClampedRoundedAndUserValues) {
  strang->SpitzenErzeuger.ErzeugerTyp = 1;  // a peak generator: its share can be typed
  strang->SolarUnterstuetzung = 1;
  strang->SolarAnteil = 0.3;
  strang->SpitzenAnteil = 0.0;
  strang->GrundAnteil = 0.7;
  page->UpdateData(FALSE);
  kalm::ui::Driver driver(*page);
  // The tab decides which share edit is visible: 5049 on tab 1 and 5050 on tab 2. Field 5049 has
  // to be visible and enabled before the typing below means anything.
  ASSERT_TRUE(driver.SelectTab(5037, 1));
  EXPECT_TRUE(Visible(5049));
  EXPECT_FALSE(Visible(5045));
  EXPECT_FALSE(Visible(5050));
  ASSERT_TRUE(Enabled(5049));

  // 120 % is cut to 100 %, then the line keeps peak plus solar within 1.
  const double solar = strang->SolarAnteil;  // as the calculation left it
  // With a solar share of 0 the limit on the sum would give the same result as the plain cut to
  // 100 %, so the test insists on a positive one. With 0.3, for example, the typed 120 % becomes
  // 1.0 and then 0.7.
  ASSERT_GT(solar, 0.0);
  ASSERT_TRUE(driver.Type(5049, L"120"));
  driver.Leave();
  EXPECT_EQ(strang->DeckungsModus, 1);
  EXPECT_NEAR(strang->SpitzenAnteil + strang->SolarAnteil, 1.0, 1e-9);
  EXPECT_NEAR(strang->SpitzenAnteil, 1.0 - solar, 1e-9);
  EXPECT_TRUE(Enabled(5178)) << "user shares offer the way back";

  strang->SolarAnteil = 0.0;
  page->UpdateData(FALSE);
  ASSERT_TRUE(driver.Type(5049, L"12.345"));
  driver.Leave();
  EXPECT_NEAR(strang->SpitzenAnteil, 0.1235, 1e-12) << "12.345 % to 12.35 %";

  ASSERT_TRUE(driver.Type(5049, L"-5"));
  driver.Leave();
  EXPECT_EQ(strang->SpitzenAnteil, 0.0);

  // A text that is no number: the framework's message, nothing stored.
  strang->SpitzenAnteil = 0.2;
  page->UpdateData(FALSE);
  kalm::ui::Script::Current().Box(IDOK);
  ASSERT_TRUE(driver.Type(5049, L"abc"));
  driver.Leave();
  EXPECT_EQ(strang->SpitzenAnteil, 0.2);
  // 20 % gives back the 0.2 already stored, and it replaces the unreadable text in the edit before
  // the next button is clicked.
  ASSERT_TRUE(driver.Type(5049, L"20"));
  driver.Leave();
  EXPECT_NEAR(strang->SpitzenAnteil, 0.2, 1e-12);

  ASSERT_TRUE(driver.Click(5178));
  EXPECT_EQ(strang->DeckungsModus, 0);

  // Tab 2: no generator button, no generator text.
  ASSERT_TRUE(driver.SelectTab(5037, 2));
  EXPECT_FALSE(Visible(5179));
  EXPECT_TRUE(Visible(5050));
  EXPECT_EQ(Text(5180), CString());
}

// Changing the first list of the transfer cascade replaces the line's whole transfer record, not
// just its system text. The test works out the expected Id from the global catalogue, picks the
// text in the list and then compares Id, recalculation and note.
TEST_F(HzEingabeTest, ALevelOneChangeTakesTheFirstRecordRecalculatesThenShowsTheNote) {
  ASSERT_GE(page->m_cbUebergabe[0].GetCount(), 2);
  // The other system text: the first record of it in catalogue order is what the line takes.
  CString aktuell, anderer;
  page->m_cbUebergabe[0].GetLBText(page->m_cbUebergabe[0].GetCurSel(), aktuell);
  int erwartet = -1;
  // The loop stops at the first hit because erwartet is then no longer negative; -1 stands for
  // "not found". This relies on catalogue Ids being zero or greater, which the assertion after the
  // loop checks for the record taken.
  for (INT_PTR i = 0; i < g_UebergabeSysteme.GetSize() && erwartet < 0; ++i)
    if (g_UebergabeSysteme[i].System != aktuell) {
      anderer = g_UebergabeSysteme[i].System;
      erwartet = g_UebergabeSysteme[i].Id;
    }
  ASSERT_GE(erwartet, 0);
  kalm::ui::Script::Current().Box(IDOK);
  kalm::ui::Driver driver(*page);
  ASSERT_TRUE(driver.Pick(5026, anderer));
  EXPECT_EQ(strang->WaermeuebergabeSystem, erwartet);
  EXPECT_GE(kalm::host::GetRecords().calculations, 1);
  ASSERT_EQ(kalm::host::Hinweise().size(), 1u);
  EXPECT_EQ(kalm::host::Hinweise()[0].text,
            CString(L"Nach \u00c4nderung des W\u00e4rme\u00fcbergabesystems muss\nunbedingt die Erzeugerauswahl "
                    L"angepasst werden."));
  EXPECT_FALSE(kalm::host::Hinweise()[0].nichtMehrZeigen);
  // Compares two conditions rather than fixed values, because the number of second-level entries
  // depends on the system picked: the list is disabled exactly when it offers a single choice.
  EXPECT_EQ(page->m_cbUebergabe[1].GetCount() == 1, !Enabled(5027));
}

// For these transfer groups a load is not read-only: it corrects the line, marks the project and
// recalculates. That is the exception to keep in mind when changing the load path of the page.
TEST_F(HzEingabeTest, ElectricStorageSwitchesTheFansOffAndNonCentralDisablesTheCircuit) {
  // Groups 8 (electric storage) and 16 (electric storage run through the ventilation).
  for (int gruppe : {CWaermeuebergabeSystem::kElektroSpeicher, CWaermeuebergabeSystem::kElektroSpeicherLueftung}) {
    SCOPED_TRACE(gruppe);
    const CWaermeuebergabeSystem* speicher = nullptr;
    for (INT_PTR i = 0; i < g_UebergabeSysteme.GetSize() && speicher == nullptr; ++i)
      if (g_UebergabeSysteme[i].Art == gruppe) speicher = &g_UebergabeSysteme[i];
    ASSERT_NE(speicher, nullptr);
    ASSERT_EQ(speicher->Zentral, 0);
    strang->WaermeuebergabeSystem = speicher->Id;
    // The fans are switched on first so that the load has something to switch off. The records are
    // cleared in each pass, so the marks and calculations counted below belong to the current
    // group alone.
    strang->ZusatzVentilatoren = 1;
    kalm::host::ClearRecords();
    page->UpdateData(FALSE);
    EXPECT_EQ(strang->ZusatzVentilatoren, 0);
    EXPECT_FALSE(Enabled(5095));
    EXPECT_GE(kalm::host::GetRecords().calculations, 1) << "the changed line is applied";
    EXPECT_GE(kalm::host::GetRecords().modifiedMarks, 1);
    EXPECT_EQ(Text(5181), CString(L"kein externer Speicher"));
    // These controls are disabled because the record is not central (Zentral is 0, asserted
    // above). They include the temperature list and edits, the three storage placement radios and
    // the storage choice button.
    for (int id : {5092, 5093, 5031, 5036, 5043, 5215, 5065, 5102, 5041, 5058, 5182, 5055, 5056, 5057})
      EXPECT_FALSE(Enabled(id)) << id;
  }
}

// The storage placement: the line's 0 shows radio 0, 1 and 3 radio 1, 2 radio 2; radio 0, 1
// and 2 store 0, 3 and 2.
TEST_F(HzEingabeTest, StoragePlacementRadiosAndTheValuesTheyStore) {
  const struct {
    int wert, radio, gespeichert;
  } faelle[] = {{0, 0, 0}, {1, 1, 3}, {3, 1, 3}, {2, 2, 2}};
  constexpr int kRadios[3] = {5102, 5041, 5058};
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.wert);
    strang->SpeicherAufstellung = f.wert;
    page->UpdateData(FALSE);
    for (int i = 0; i < 3; ++i)
      EXPECT_EQ(page->IsDlgButtonChecked(kRadios[i]) != 0, i == f.radio) << i;
    // Saves without a user action in between, which shows that the round trip may change the
    // value: a stored 1 is shown as radio 1 and comes back as 3, while 0, 2 and 3 come back
    // unchanged.
    ASSERT_TRUE(page->UpdateData(TRUE));
    EXPECT_EQ(strang->SpeicherAufstellung, f.gespeichert);
  }
}

TEST_F(HzEingabeTest, AnUnknownTransferIdShowsTheFirstRecordAndAnEmptyCatalogueLeavesThePageUsable) {
  ASSERT_GT(g_UebergabeSysteme.GetSize(), 0);
  // A reference into the catalogue array itself. It may be read only up to the point where Leer
  // empties the array below.
  const CWaermeuebergabeSystem& erster = g_UebergabeSysteme[0];
  // The test takes it that no catalogue record has this Id. The page then falls back to record 0
  // on the first and the last cascade level alike.
  strang->WaermeuebergabeSystem = 987654;
  page->UpdateData(FALSE);
  CString text;
  page->m_cbUebergabe[0].GetLBText(page->m_cbUebergabe[0].GetCurSel(), text);
  EXPECT_EQ(text, erster.System);
  page->m_cbUebergabe[3].GetLBText(page->m_cbUebergabe[3].GetCurSel(), text);
  EXPECT_EQ(text, erster.Regelung);

  // The catalogue emptied for this test only.
  struct Leer {
    // The catalogue is a global that other tests use too. Its copy is put back by the destructor,
    // so it is restored even when an ASSERT leaves the test early, and before TearDown closes the
    // page.
    CArray<CWaermeuebergabeSystem, const CWaermeuebergabeSystem&> gesichert;
    Leer() {
      gesichert.Copy(g_UebergabeSysteme);
      g_UebergabeSysteme.RemoveAll();
    }
    ~Leer() { g_UebergabeSysteme.Copy(gesichert); }
  } leer;
  strang->WaermeuebergabeSystem = 1;
  page->UpdateData(FALSE);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(page->m_cbUebergabe[i].GetCount(), 0) << i;
  kalm::ui::Driver driver(*page);
  ASSERT_TRUE(driver.TypeInCombo(5038, L"Obergeschoss"));
  driver.Key(VK_TAB);
  EXPECT_EQ(strang->Bezeichnung(), CString(L"Obergeschoss")) << "the page stays usable";
}

// Relies on the sample having a single heating line; with a second one, command 53000 would move
// to index 1. Here "enabled" is the answer of a command that had nowhere to go.
TEST_F(HzEingabeTest, NextAndPreviousAtTheOnlyLineReportEnabledAndStay) {
  for (UINT id : {53000u, 53001u}) {
    CCmdUI cmd;
    cmd.m_nID = id;
    cmd.DoUpdate(page, FALSE);
    EXPECT_TRUE(cmd.m_bEnabled) << id;
    EXPECT_EQ(page->m_nStrang, 0);
  }
}

TEST_F(HzEingabeTest, AUserRenamesTheLineAndTabsOn) {
  kalm::ui::Driver driver(*page);
  ASSERT_TRUE(driver.TypeInCombo(5038, L"Erdgeschoss"));
  driver.Key(VK_TAB);
  EXPECT_EQ(strang->Bezeichnung(), CString(L"Erdgeschoss"));
  // The host is told of the line itself, by pointer, so that references to its name can follow.
  // The name list must still hold one entry per line: the typed text replaces the old entry and is
  // not added to it.
  const auto& umbenannt = kalm::host::GetRecords().renamedRefs;
  EXPECT_NE(std::find(umbenannt.begin(), umbenannt.end(), strang), umbenannt.end()) << "references renamed";
  EXPECT_EQ(page->m_cbName.GetCount(), variante->GetHeizungStrangAnzahl());
  CString eintrag;
  page->m_cbName.GetLBText(0, eintrag);
  EXPECT_EQ(eintrag, CString(L"Erdgeschoss"));
  // Control 5093, the second radio of the group starting at 5092, stores the value 1.
  ASSERT_TRUE(driver.Click(5092 + 1));
  EXPECT_EQ(strang->VerteilungHorizontal, 1);
  EXPECT_GE(kalm::host::GetRecords().modifiedMarks, 1);
  EXPECT_EQ(page->m_btnAutomatisch.GetBitmapId(), 329u);
  // The help context id packs two numbers: 6025 in the high word and the control's own id 5026 in
  // the low word, together 394859426.
  EXPECT_EQ(page->GetDlgItem(5026)->GetWindowContextHelpId(), (6025u << 16) + 5026u);
}

}  // namespace

namespace {

// Checks what the page hands to each choice dialog. The scripted callbacks run while the dialog is
// open, copy its fields into locals and cancel, because the dialog object should not be relied on
// once the command has returned.
TEST_F(HzEingabeTest, TheChoiceDialogsGetTheLinesFieldsAndCancelChangesNothing) {
  const bool vor1995 = variante->IsAnlageVor1995();
  // typFest starts at -1 so that the expected 0 can only come from the dialog.
  int verwendung = 0, uebergabe = 0, typFest = -1;
  double vorlauf = 0.0;
  kalm::ui::Script::Current().Dialog(RUNTIME_CLASS(CErzeugerAuswahlDetail), [&](CDialog& dlg) {
    auto& d = static_cast<CErzeugerAuswahlDetail&>(dlg);
    verwendung = d.m_nVerwendung;
    uebergabe = d.m_nUebergabe;
    typFest = d.m_bTypFest;
    vorlauf = d.m_dVorlauf;
    dlg.EndDialog(IDCANCEL);
  });
  const int rechnungen = kalm::host::GetRecords().calculations;
  page->OnErzeugerAuswahl();
  // The use is a sum of flags: 1 for the basic part, 4, and 32 or 64 depending on IsAnlageVor1995.
  // That makes 37 or 69 here, and 38 or 70 for the peak part, where 2 replaces 1.
  EXPECT_EQ(verwendung, 1 + 4 + (vor1995 ? 32 : 64));
  EXPECT_EQ(uebergabe, strang->GetUebergabeSystem()->Art);
  EXPECT_EQ(typFest, 0);
  EXPECT_EQ(vorlauf, strang->VorlaufTemperatur);
  EXPECT_EQ(kalm::host::GetRecords().calculations, rechnungen) << "Cancel changes nothing";

  // The peak part: use 2 + 4 + 32/64, the transfer group only for electric systems.
  kalm::ui::Driver driver(*page);
  // The same command serves both parts, and the selected tab decides which generator it opens the
  // dialog for.
  ASSERT_TRUE(driver.SelectTab(5037, 1));
  kalm::ui::Script::Current().Dialog(RUNTIME_CLASS(CErzeugerAuswahlDetail), [&](CDialog& dlg) {
    auto& d = static_cast<CErzeugerAuswahlDetail&>(dlg);
    verwendung = d.m_nVerwendung;
    uebergabe = d.m_nUebergabe;
    vorlauf = d.m_dVorlauf;
    dlg.EndDialog(IDCANCEL);
  });
  page->OnErzeugerAuswahl();
  EXPECT_EQ(verwendung, 2 + 4 + (vor1995 ? 32 : 64));
  const int gruppe = strang->GetUebergabeSystem()->Art;
  // Only groups 4 and 8 are passed on for the peak part; for other groups the dialog gets -1. The
  // basic part above gets the group unchanged.
  EXPECT_EQ(uebergabe, (gruppe == 4 || gruppe == 8) ? gruppe : -1);
  EXPECT_EQ(vorlauf, strang->VorlaufTemperatur);

  // Storage: use 2 with the kinds 12 and 18 and the heating buffer volume rule.
  int regel = 0, typen = 0, erster = 0, zweiter = 0;
  kalm::ui::Script::Current().Dialog(RUNTIME_CLASS(CKalmSpeicherAuswahl), [&](CDialog& dlg) {
    auto& d = static_cast<CKalmSpeicherAuswahl&>(dlg);
    regel = d.m_nVolumenRegel;
    typen = static_cast<int>(d.m_aTypen.GetSize());
    // An ASSERT inside the callback would leave only the callback, with the dialog still open. The
    // size is therefore tested with a plain if before indexing, and asserted after the command.
    if (typen == 2) {
      erster = d.m_aTypen[0];
      zweiter = d.m_aTypen[1];
    }
    dlg.EndDialog(IDCANCEL);
  });
  page->OnSpeicherAuswahl();
  EXPECT_EQ(regel, 1);
  ASSERT_EQ(typen, 2);
  EXPECT_EQ(erster, 12);
  EXPECT_EQ(zweiter, 18);
}

TEST_F(HzEingabeTest, ThermostatOkMarksTheInstallationAndApplies) {
  // A precondition on the sample: the line's transfer system has to be one with control valves.
  // The proportional range of 2 expected below belongs to that system.
  ASSERT_TRUE(CKalmHeizungStrang::IsRegelventilSystem(strang->GetUebergabeSystem())) << "the sample's 2 K valves";
  int bereich = 0;
  kalm::ui::Script::Current().Dialog(RUNTIME_CLASS(CThermostatVentilAuswahl), [&](CDialog& dlg) {
    bereich = static_cast<CThermostatVentilAuswahl&>(dlg).m_nProportionalbereich;
    dlg.EndDialog(IDOK);
  });
  kalm::ui::Driver driver(*page);
  ASSERT_TRUE(driver.Click(5183));
  EXPECT_EQ(bereich, 2);
  EXPECT_GE(kalm::host::GetRecords().modifiedMarks, 1);
  EXPECT_GE(kalm::host::GetRecords().calculations, 1);
}

}  // namespace

namespace {

// The first product of the catalogue passed to a dialog whose name differs from `ausser`.
template <class Gruppen, class Produkt>
bool AnderesProdukt(Gruppen* gruppen, const CString& ausser, int& gruppe, Produkt*& produkt) {
  // On false, gruppe and produkt keep their old values. On success both are set together, since
  // the group id has to belong to the product. produkt points at the catalogue entry itself, which
  // lets callers check that the page stored a copy.
  if (gruppen == nullptr) return false;
  for (auto* g : *gruppen)
    for (Produkt* p : g->Produkte)
      if (p != nullptr && p->Name != ausser && !p->Name.IsEmpty()) {
        gruppe = g->GruppenId;
        produkt = p;
        return true;
      }
  return false;
}

// Confirms the generator dialog three times: for the basic part, for the peak part, and for the
// peak part without a user power. Each part has its own generator, group and filter, and the later
// rounds check that the basic ones are untouched.
TEST_F(HzEingabeTest, GeneratorChoiceOkStoresThePartsFieldsAndAPeakPowerLeavesTheBasicFilter) {
  // Starts in the user mode so that the switch to automatic, which a confirmed generator choice
  // brings, can be seen afterwards.
  strang->DeckungsModus = kDeckungBenutzer;
  int gruppe = 0;
  CKalmErzeuger* gewaehlt = nullptr;
  kalm::ui::Script::Current().Dialog(RUNTIME_CLASS(CErzeugerAuswahlDetail), [&](CDialog& dlg) {
    auto& d = static_cast<CErzeugerAuswahlDetail&>(dlg);
    // A failing ASSERT here returns from the callback only. The test itself stops at the null
    // check of gewaehlt after the click.
    ASSERT_TRUE(AnderesProdukt(d.m_pGruppen, strang->GrundErzeuger.Name, gruppe, gewaehlt));
    d.m_nGruppe = gruppe;
    d.m_pErzeuger = gewaehlt;
    d.m_bLeistungGesetzt = 1;
    d.m_dLeistung = 12.5;
    d.m_dAbweichungUnten = 5.0;
    d.m_dAbweichungOben = 20.0;
    dlg.EndDialog(IDOK);
  });
  kalm::ui::Driver driver(*page);
  ASSERT_TRUE(driver.Click(5179));
  ASSERT_NE(gewaehlt, nullptr);
  EXPECT_EQ(strang->GrundErzeugerGruppe, gruppe);
  EXPECT_EQ(strang->GrundErzeuger.Name, gewaehlt->Name) << "a copy of the chosen generator";
  EXPECT_NE(&strang->GrundErzeuger, gewaehlt);
  EXPECT_EQ(strang->FilterGrundErzeuger.Wert, 12.5) << "the user power is the part's power filter";
  EXPECT_EQ(strang->GrundErzeuger.NennleistungMin, 12.5) << "and the generator's first power value";
  // The dialog holds the deviations in percent and the filter holds fractions: 5 becomes 0.05 and
  // 20 becomes 0.20.
  EXPECT_DOUBLE_EQ(strang->FilterGrundErzeuger.Unten, 0.05);
  EXPECT_DOUBLE_EQ(strang->FilterGrundErzeuger.Oben, 0.20);
  EXPECT_EQ(strang->DeckungsModus, kDeckungAutomatisch);
  EXPECT_GE(kalm::host::GetRecords().modifiedMarks, 1);
  EXPECT_GE(kalm::host::GetRecords().calculations, 1);
  // Find returning 0 means that the text starts with the product name; more may follow it.
  EXPECT_EQ(Text(5180).Find(gewaehlt->Name), 0) << Text(5180).ToUtf8();

  // The peak part with a power of 8 kW: the peak filter takes it, the basic one stays.
  ASSERT_TRUE(driver.SelectTab(5037, 1));
  CKalmErzeuger* spitze = nullptr;
  kalm::ui::Script::Current().Dialog(RUNTIME_CLASS(CErzeugerAuswahlDetail), [&](CDialog& dlg) {
    auto& d = static_cast<CErzeugerAuswahlDetail&>(dlg);
    ASSERT_TRUE(AnderesProdukt(d.m_pGruppen, strang->SpitzenErzeuger.Name, gruppe, spitze));
    d.m_nGruppe = gruppe;
    d.m_pErzeuger = spitze;
    d.m_bLeistungGesetzt = 1;
    d.m_dLeistung = 8.0;
    d.m_dAbweichungUnten = 10.0;
    d.m_dAbweichungOben = 30.0;
    dlg.EndDialog(IDOK);
  });
  ASSERT_TRUE(driver.Click(5179));
  ASSERT_NE(spitze, nullptr);
  EXPECT_EQ(strang->SpitzenErzeugerGruppe, gruppe);
  EXPECT_EQ(strang->SpitzenErzeuger.Name, spitze->Name);
  EXPECT_EQ(strang->FilterSpitzenErzeuger.Wert, 8.0);
  EXPECT_EQ(strang->SpitzenErzeuger.NennleistungMin, 8.0);
  EXPECT_DOUBLE_EQ(strang->FilterSpitzenErzeuger.Unten, 0.10);
  EXPECT_DOUBLE_EQ(strang->FilterSpitzenErzeuger.Oben, 0.30);
  EXPECT_EQ(strang->FilterGrundErzeuger.Wert, 12.5) << "a peak power leaves the basic filter";
  EXPECT_EQ(strang->GrundErzeuger.NennleistungMin, 12.5);

  // Without the user-power flag both values become -1.
  kalm::ui::Script::Current().Dialog(RUNTIME_CLASS(CErzeugerAuswahlDetail), [&](CDialog& dlg) {
    // Only the flag is cleared and the other dialog fields stay as the page filled them. Tab 1 is
    // still selected, so the -1 goes to the peak part.
    static_cast<CErzeugerAuswahlDetail&>(dlg).m_bLeistungGesetzt = 0;
    dlg.EndDialog(IDOK);
  });
  ASSERT_TRUE(driver.Click(5179));
  EXPECT_EQ(strang->FilterSpitzenErzeuger.Wert, -1.0);
  EXPECT_EQ(strang->SpitzenErzeuger.NennleistungMin, -1.0);
  EXPECT_EQ(strang->FilterGrundErzeuger.Wert, 12.5);
}

// Same pattern as the generator choice, with one difference to preserve: a confirmed storage
// leaves DeckungsModus alone. The volume goes to two places, the copied storage and the filter,
// and these must agree.
TEST_F(HzEingabeTest, StorageChoiceOkStoresACopyTheVolumeAndTheDeviations) {
  strang->DeckungsModus = kDeckungBenutzer;
  int gruppe = 0;
  CKalmSpeicher* gewaehlt = nullptr;
  kalm::ui::Script::Current().Dialog(RUNTIME_CLASS(CKalmSpeicherAuswahl), [&](CDialog& dlg) {
    auto& d = static_cast<CKalmSpeicherAuswahl&>(dlg);
    ASSERT_TRUE(AnderesProdukt(d.m_pGruppen, strang->Pufferspeicher.Name, gruppe, gewaehlt));
    d.m_nGruppe = gruppe;
    d.m_pSpeicher = gewaehlt;
    d.m_bVolumenGesetzt = 1;
    d.m_dVolumen = 300.0;
    d.m_dAbweichungUnten = 10.0;
    d.m_dAbweichungOben = 15.0;
    dlg.EndDialog(IDOK);
  });
  kalm::ui::Driver driver(*page);
  ASSERT_TRUE(driver.Click(5182));
  ASSERT_NE(gewaehlt, nullptr);
  EXPECT_EQ(strang->SpeicherGruppe, gruppe);
  EXPECT_EQ(strang->Pufferspeicher.Name, gewaehlt->Name);
  EXPECT_NE(&strang->Pufferspeicher, gewaehlt);
  EXPECT_EQ(strang->Pufferspeicher.Volumen, 300.0);
  EXPECT_EQ(strang->FilterSpeicher.Wert, 300.0);
  EXPECT_DOUBLE_EQ(strang->FilterSpeicher.Unten, 0.10);
  EXPECT_DOUBLE_EQ(strang->FilterSpeicher.Oben, 0.15);
  EXPECT_EQ(strang->DeckungsModus, kDeckungBenutzer) << "the storage leaves the coverage mode";
  EXPECT_GE(kalm::host::GetRecords().modifiedMarks, 1);
  EXPECT_GE(kalm::host::GetRecords().calculations, 1);

  // Without the volume flag both volume values become -1.
  kalm::ui::Script::Current().Dialog(RUNTIME_CLASS(CKalmSpeicherAuswahl), [&](CDialog& dlg) {
    static_cast<CKalmSpeicherAuswahl&>(dlg).m_bVolumenGesetzt = 0;
    dlg.EndDialog(IDOK);
  });
  ASSERT_TRUE(driver.Click(5182));
  EXPECT_EQ(strang->Pufferspeicher.Volumen, -1.0);
  EXPECT_EQ(strang->FilterSpeicher.Wert, -1.0);
}

// The step is made by the update call itself, so DoUpdate alone changes the line shown. "Not
// enabled" is the answer when the page moved, "enabled" when it stayed at the end.
TEST_F(HzEingabeTest, NextMovesOnBeforeTheLastLineAndStaysAtIt) {
  CKalmHeizungDaten* daten = GetHeizungDaten(variante);
  ASSERT_NE(daten, nullptr);
  daten->AddChild(nullptr);
  ASSERT_EQ(variante->GetHeizungStrangAnzahl(), 2);
  const CString zweiter = variante->GetHeizungStrang(1)->Bezeichnung();
  page->UpdateData(FALSE);
  struct Schritt {
    UINT befehl;
    bool aktiv;  // the command's answer
    int strang;  // the line shown after it
  } const schritte[] = {{53000, false, 1}, {53000, true, 1}, {53001, false, 0}, {53001, true, 0}};
  // The steps build on each other and cannot be reordered: index 0 to 1, stay at 1, back to 0,
  // stay at 0.
  for (const Schritt& s : schritte) {
    CCmdUI cmd;
    cmd.m_nID = s.befehl;
    cmd.DoUpdate(page, FALSE);
    EXPECT_EQ(cmd.m_bEnabled != FALSE, s.aktiv) << s.befehl << " to " << s.strang;
    EXPECT_EQ(page->m_nStrang, s.strang);
    EXPECT_EQ(Text(5038), variante->GetHeizungStrang(s.strang)->Bezeichnung());
  }
  EXPECT_EQ(variante->GetHeizungStrang(1)->Bezeichnung(), zweiter) << "stepping renames nothing";
}

}  // namespace

namespace {

// With no heating line left, loading, saving and the line's commands must all cope with the
// missing object. A save still reports success, so leaving the page is not blocked, but it marks
// nothing.
TEST_F(HzEingabeTest, WithoutAHeatingLineOnlyTheNameListStaysAndNothingIsSaved) {
  CKalmHeizungDaten* daten = GetHeizungDaten(variante);
  ASSERT_NE(daten, nullptr);
  while (variante->GetHeizungStrangAnzahl() > 0) ASSERT_TRUE(daten->RemoveChild(variante->GetHeizungStrang(0), true));
  // The line behind the fixture's pointer has just been removed, so the pointer is cleared rather
  // than left dangling.
  strang = nullptr;
  page->UpdateData(FALSE);
  EXPECT_TRUE(Enabled(5038));
  for (int id : {5026, 5043, 5215, 5049, 5179, 5182, 5183, 5236}) EXPECT_FALSE(Enabled(id)) << id;
  EXPECT_EQ(Text(5240), CString());
  EXPECT_EQ(Text(5239), CString());
  EXPECT_EQ(page->m_cbName.GetCount(), 0);
  const int marken = kalm::host::GetRecords().modifiedMarks;
  EXPECT_TRUE(page->UpdateData(TRUE));
  EXPECT_EQ(kalm::host::GetRecords().modifiedMarks, marken) << "nothing saved";
  for (UINT id : {53000u, 53001u}) {
    CCmdUI cmd;
    cmd.m_nID = id;
    cmd.DoUpdate(page, FALSE);
    EXPECT_TRUE(cmd.m_bEnabled) << id;
  }
  // The commands of the line do nothing.
  const std::size_t dialoge = kalm::ui::DialogRuns().size();
  // The handlers are called directly because the buttons are disabled in this state. No dialog
  // answer is queued, and the count of dialog runs has to stay what it was before.
  page->OnErzeugerAuswahl();
  page->OnSpeicherAuswahl();
  page->OnStrangErgebnis();
  EXPECT_EQ(kalm::ui::DialogRuns().size(), dialoge);
}

}  // namespace
