// The hot-water page on the sample with detailed lines: the heating line as the source of the
// heat, the supply kind with its counts and note, the storage and solar texts and rules, the
// choice dialogs, and a user's way through it.
#include <gtest/gtest.h>

#include "QHTBase.h"
#include "afxwin.h"
#include "calc/strang_beziehungen.h"
#include "calc/strang_heizung.h"
#include "calc/strang_trinkwasser.h"
#include "frame/anlage_ordner.h"
#include "frame/projekt_zugriff.h"
#include "frame/variante.h"
#include "host/hostui.h"
#include "mfc/driver/driver.h"
#include "mfc/modal.h"
#include "mfc/msgbox.h"
#include "mfc/ui.h"
#include "model/brennstoff.h"
#include "model/erzeuger.h"
#include "model/kennlinie.h"
#include "model/solaranlage.h"
#include "model/speicher.h"
#include "modul_fixture.h"
#include "pages/anlage/erzeuger_auswahl.h"
#include "pages/anlage/solar_auswahl.h"
#include "pages/anlage/speicher_auswahl.h"
#include "pages/tw_eingabe_page.h"
#include "print/ergebnis_view_dlg.h"

namespace {

// Compared in full with the one hint recorded after each click on a supply radio, so a changed
// line break in the page's text already fails the test.
const CString kHinweisZentralitaet(
    L"Nach \u00c4nderung der Zentralit\u00e4t muss unbedingt die\nSpeicherauswahl und die Erzeugerauswahl angepasst "
    L"werden.");

// Opens the sample afresh for each test and keeps plain pointers into it. Tests change the model
// directly, call page->UpdateData(FALSE) to load it, and then read the controls; the other way
// round, they work the controls through a Driver and read the model.
class TwEingabeTest : public ::testing::Test {
 protected:
  // The order matters: old pages go before the project they show is replaced, and the variant is
  // selected before its page is activated. The ASSERTs leave this function at the first failure,
  // and GoogleTest then skips the test body, so no test runs with a null page or strang.
  void SetUp() override {
    kalm::host::ClosePages();
    CString error;
    ASSERT_TRUE(kalm::host::OpenProject(CString(KALM_LINES_HOUSE), &error)) << error.ToUtf8();
    kalm::ui::Script::Current().Reset();
    kalm::ui::Script::Current().SetStrict(true);
    variante = GetBasisVariante();
    ASSERT_NE(variante, nullptr);
    ASSERT_GE(variante->GetTrinkwasserStrangAnzahl(), 1);
    ASSERT_GE(variante->GetHeizungStrangAnzahl(), 1);
    strang = variante->GetTrinkwasserStrang(0);
    heizung = variante->GetHeizungStrang(0);
    kalm::host::SelectElement(variante);
    kalm::ui::PumpMessages();
    ASSERT_TRUE(kalm::host::ActivatePage(CString(L"Trinkwasser")));
    page = dynamic_cast<CKalmTWEingabePage*>(kalm::host::ActivePage());
    ASSERT_NE(page, nullptr);
    // Cleared last, after the page has loaded, so that the calculations, marks, messages and hints
    // a test counts come from its own actions.
    kalm::host::ClearRecords();
    kalm::mfc::ClearMessageBoxes();
    kalm::host::ClearHinweise();
  }
  // GoogleTest runs this even when SetUp stopped at an ASSERT, so it uses the host and the script
  // and leaves the model pointers alone. A test may therefore delete the line or the heating line
  // it was given.
  void TearDown() override {
    kalm::ui::Script& script = kalm::ui::Script::Current();
    // The message after << is evaluated only when the check fails, so front() is not called on an
    // empty list. An entry left over means that an expected dialog or message box did not appear.
    EXPECT_TRUE(script.Remaining().empty()) << script.Remaining().front();
    EXPECT_TRUE(script.Faults().empty()) << script.Faults().front();
    // The reset has to follow the two checks, since it would throw away what they look at.
    script.Reset();
    kalm::host::SelectElement(nullptr);
    kalm::host::ClosePages();
  }
  // Gives the text as the page shows it, so after a change to the model the page must be loaded
  // before this is called.
  CString Text(int id) const {
    CString t;
    page->GetDlgItemText(id, t);
    return t;
  }
  // The control must exist on the page: GetDlgItem's result is used without a null check, here and
  // in Visible.
  bool Enabled(int id) const { return page->GetDlgItem(id)->IsWindowEnabled() != FALSE; }
  // Tests the control's own WS_VISIBLE bit. IsWindowVisible would also depend on the parent
  // windows, and these tests ask only whether the page itself hid the control.
  bool Visible(int id) const { return (page->GetDlgItem(id)->GetStyle() & WS_VISIBLE) != 0; }
  // The selected entry of the heat source list, or an empty string when nothing is selected and
  // GetCurSel gives -1.
  CString Quelle() const {
    CString t;
    const int k = page->m_cbQuelle.GetCurSel();
    if (k >= 0) page->m_cbQuelle.GetLBText(k, t);
    return t;
  }

  CKalmVariante* variante = nullptr;
  CKalmTrinkwasserStrang* strang = nullptr;
  // Set to null by the test that removes the heating line, because the object is not to be used
  // after that.
  CKalmHeizungStrang* heizung = nullptr;
  CKalmTWEingabePage* page = nullptr;
};

TEST_F(TwEingabeTest, ALinkedLineShowsTheHeatingGeneratorAndItsOwnChoiceFreesTheButton) {
  // The sample's hot-water line takes its heat from the heating line.
  heizung->GrundErzeuger.Name = L"Kessel der Heizung";
  // The two generators get different names, so the text in 5180 tells which of them the page is
  // showing.
  strang->GrundErzeuger.Name = L"Eigener Speicherwassererw\u00e4rmer";
  strang->GrundEnergietraeger = 0x40000000;  // no carrier of the variant has this flag
  page->UpdateData(FALSE);
  // A link to a heating line is stored as that line's pin, not as its index. The negative values
  // have their own meanings: -1 is the own generator and -2 the automatic search.
  ASSERT_EQ(strang->HeizungStrangNummer, heizung->GetPin()) << "the automatic link settles on the heating line";
  EXPECT_EQ(Quelle(), CString(L"Von: ") + heizung->Bezeichnung());
  const CBrennstoff* traeger = variante->GetEnergietraeger(heizung->GrundEnergietraeger);
  ASSERT_NE(traeger, nullptr);
  CString erwartet;
  // The share is stored as a fraction and shown as a whole percentage, so 0.7 becomes "70%". The
  // cast is needed because Format takes variable arguments and must be given a plain string
  // pointer.
  erwartet.Format(L"Kessel der Heizung\n\nEnergietr\u00e4ger: %s\nDeckungsanteil: %.0f%%",
                  static_cast<LPCTSTR>(traeger->Name), strang->GrundAnteil * 100.0);
  EXPECT_EQ(Text(5180), erwartet);
  EXPECT_FALSE(Enabled(5179));

  kalm::ui::Driver driver(*page);
  // Tab 0 is the basic part, 1 the peak part and 2 the solar part. Changing the tab swaps what the
  // shared text 5180 and button 5179 refer to, so the same ids are checked again after each
  // change.
  ASSERT_TRUE(driver.SelectTab(5037, 1));
  EXPECT_TRUE(Enabled(5179)) << "the peak part has its own generator";
  // The list of heat sources belongs to the basic part, so it is hidden here, while the edit for
  // the peak share appears.
  EXPECT_FALSE(Visible(5026));
  EXPECT_FALSE(Visible(5216));
  EXPECT_TRUE(Visible(5049));
  ASSERT_TRUE(driver.SelectTab(5037, 0));
  EXPECT_FALSE(Enabled(5179)) << "back on the basic part the heating line's generator is not chosen here";

  // The own generator: link -1, the button free, the own generator without an unknown carrier.
  ASSERT_TRUE(driver.Pick(5026, CString(L"Eigener TW-Erzeuger")));
  EXPECT_EQ(strang->HeizungStrangNummer, -1);
  EXPECT_TRUE(Enabled(5179));
  // Find gives 0 when the text starts with the name and -1 when the word is missing. With a
  // carrier flag that the variant does not know, the carrier line is left out altogether.
  EXPECT_EQ(Text(5180).Find(L"Eigener Speicherwassererw\u00e4rmer"), 0);
  EXPECT_EQ(Text(5180).Find(L"Energietr\u00e4ger"), -1);
  // A lower bound, because the test asks that the change led to a calculation and not how many
  // there were.
  EXPECT_GE(kalm::host::GetRecords().calculations, 1);
}

TEST_F(TwEingabeTest, AnAutomaticLinkThatFindsNoHeatingLineShowsTheOwnGenerator) {
  // The heating line credits only a hot-water line that was deleted.
  CStrangBeziehungen liste;
  // The number must not be the pin of the line under test, otherwise the automatic search would
  // find this heating line.
  liste.Add(987654, 1.0);
  heizung->SetTwBeziehungen(liste);
  // -2 asks the page to search for a heating line. The load replaces it with the result, which is
  // -1 here, so the stored value no longer says automatic afterwards.
  strang->HeizungStrangNummer = -2;
  page->UpdateData(FALSE);
  EXPECT_EQ(Quelle(), CString(L"Eigener TW-Erzeuger"));
  EXPECT_EQ(strang->HeizungStrangNummer, -1) << "the resolved link is stored";
  EXPECT_TRUE(Enabled(5179));
}

TEST_F(TwEingabeTest, AFixedLinkToADeletedHeatingLineShowsTheOwnGeneratorAtOnce) {
  // A fixed link holds the pin itself. Once the heating line is gone the pin matches nothing, and
  // the load has to fall back to -1 without a search having been asked for.
  strang->HeizungStrangNummer = heizung->GetPin();
  strang->GrundErzeuger.Name = L"Eigener Durchlauferhitzer";
  CKalmHeizungDaten* daten = GetHeizungDaten(variante);
  ASSERT_NE(daten, nullptr);
  ASSERT_TRUE(daten->RemoveChild(heizung, true));
  // The fixture's pointer is cleared at once, so that nothing later in the test reaches for the
  // removed line.
  heizung = nullptr;
  page->UpdateData(FALSE);
  // The first load after the deletion already names the own generator as the source.
  EXPECT_EQ(Quelle(), CString(L"Eigener TW-Erzeuger"));
  EXPECT_EQ(strang->HeizungStrangNummer, -1);
  EXPECT_EQ(Text(5180).Find(L"Eigener Durchlauferhitzer"), 0);
  EXPECT_TRUE(Enabled(5179));
}

// Each row gives a radio, the supply kind it must store and which edits it enables. Clicks go
// through the driver, so one click has to store the kind, show the hint and set the edits
// together.
TEST_F(TwEingabeTest, TheSupplyRadiosShowTheNoteSaveAndSetTheCountEdits) {
  struct Fall {
    int radio;
    int art;
    bool we;
    bool anzahlen;
  };
  const Fall faelle[] = {
      {5035, 2, false, true},   // decentral: the counts
      {5034, 1, true, false},   // flat-central: the hidden dwelling edit
      {5023, 0, false, false},  // building-central: none
  };
  kalm::ui::Driver driver(*page);
  for (const Fall& f : faelle) {
    // Emptied in each round, so the size of 1 below stands for the hint of this click alone.
    kalm::host::ClearHinweise();
    ASSERT_TRUE(driver.Click(f.radio)) << f.radio;
    EXPECT_EQ(strang->Versorgungsart, f.art) << f.radio;
    ASSERT_EQ(kalm::host::Hinweise().size(), 1u) << f.radio;
    EXPECT_EQ(kalm::host::Hinweise()[0].text, kHinweisZentralitaet);
    EXPECT_FALSE(kalm::host::Hinweise()[0].nichtMehrZeigen);
    EXPECT_EQ(Enabled(5025), f.we) << f.radio;
    for (int id : {5038, 5039, 5040}) EXPECT_EQ(Enabled(id), f.anzahlen) << f.radio << " " << id;
  }
  // The dwelling edit was switched on and off in the loop but stays hidden throughout; its enabled
  // state follows the supply kind all the same.
  EXPECT_FALSE(Visible(5025));
}

// The enabled edits have to follow the line being loaded and not the last radio clicked. No radio
// is touched here, so a page that set them only in its click handler would fail.
TEST_F(TwEingabeTest, ALoadSetsTheCountEditsByTheShownLinesSupplyKind) {
  // A second line of another supply kind: stepping to it and back shows each line's counts.
  CKalmTrinkwasserDaten* daten = GetTrinkwasserDaten(variante);
  ASSERT_NE(daten, nullptr);
  auto* zweiter = new CKalmTrinkwasserStrang(variante);
  daten->AddChild(zweiter, 0, -1);
  // Gives the new line a pin of its own, the number by which lines refer to each other.
  htPrj()->DefinePin(zweiter);
  // The two lines differ in kind on purpose: 2 enables the counts and 0 disables them, so the
  // edits show which line has been loaded.
  zweiter->Versorgungsart = 2;
  strang->Versorgungsart = 0;
  page->UpdateData(FALSE);
  EXPECT_FALSE(Enabled(5038));

  // Command 53000 steps to the next line and 53001 to the previous one. The step happens inside
  // DoUpdate, and m_bEnabled reports back: FALSE when the page moved, TRUE when there was no
  // further line.
  CCmdUI weiter;
  weiter.m_nID = 53000;
  weiter.DoUpdate(page, FALSE);
  EXPECT_FALSE(weiter.m_bEnabled) << "moved on";
  ASSERT_EQ(page->m_pStrang, zweiter);
  for (int id : {5038, 5039, 5040}) EXPECT_TRUE(Enabled(id)) << id;
  weiter.DoUpdate(page, FALSE);
  EXPECT_TRUE(weiter.m_bEnabled) << "the last line stays";

  CCmdUI zurueck;
  zurueck.m_nID = 53001;
  zurueck.DoUpdate(page, FALSE);
  EXPECT_FALSE(zurueck.m_bEnabled);
  ASSERT_EQ(page->m_pStrang, strang);
  for (int id : {5038, 5039, 5040}) EXPECT_FALSE(Enabled(id)) << id;
}

// Covers both ways out of an edit, Leave and the Tab key; each has to write the typed count into
// the line.
TEST_F(TwEingabeTest, AUserTypesTheDecentralCountsAndANonNumberWritesNothing) {
  kalm::ui::Driver driver(*page);
  ASSERT_TRUE(driver.Click(5035));
  ASSERT_TRUE(driver.Type(5038, L"3"));
  driver.Leave();
  EXPECT_EQ(strang->AnzahlTyp1, 3);
  ASSERT_TRUE(driver.Type(5040, L"2"));
  driver.Key(VK_TAB);
  EXPECT_EQ(strang->AnzahlTyp3, 2);
  EXPECT_GE(kalm::host::GetRecords().modifiedMarks, 1);

  kalm::mfc::ClearMessageBoxes();
  // The answer must be queued before the edit is left, because the message box opens during Leave
  // and takes its answer from the script.
  kalm::ui::Script::Current().Box(IDOK);
  ASSERT_TRUE(driver.Type(5039, L"zwei"));
  driver.Leave();
  // The failed conversion stops the save, so the count keeps the 0 it had. The count typed earlier
  // must survive as well, which the last line of the test checks.
  EXPECT_EQ(strang->AnzahlTyp2, 0);
  EXPECT_EQ(kalm::mfc::MessageBoxes().size(), 1u) << "the framework's integer message";
  ASSERT_NE(CWnd::GetFocus(), nullptr);
  EXPECT_EQ(CWnd::GetFocus()->GetDlgCtrlID(), 5039) << "the focus back on the count";
  EXPECT_EQ(strang->AnzahlTyp1, 3);
}

// DeckungsModus 1 means the shares are the user's and 0 that they are computed. The arrow button
// 5178 is enabled in the first case and returns the line to the second.
TEST_F(TwEingabeTest, ATypedPeakShareIsTheUsersAndTheArrowGivesTheComputedOnesBack) {
  strang->SpitzenErzeuger.ErzeugerTyp = 1;  // a peak generator: its share can be typed
  strang->SpitzenErzeuger.Id = 3;
  strang->SpitzenErzeuger.Name = L"Elektroheizstab";
  strang->SpitzenEnergietraeger = heizung->GrundEnergietraeger;  // a carrier of the variant
  // Without a solar system and with a solar share of 0, the basic share is simply the rest: 1 -
  // 0.3 = 0.7.
  strang->Solaranlage.Id = -1;
  strang->SolarAnteil = 0.0;
  page->UpdateData(FALSE);
  kalm::ui::Driver driver(*page);
  ASSERT_TRUE(driver.SelectTab(5037, 1));
  ASSERT_TRUE(Enabled(5049));
  EXPECT_FALSE(Enabled(5050)) << "no solar system";
  ASSERT_TRUE(driver.Type(5049, L"30"));
  // Checked before Leave on purpose: the mode changes while typing, whereas the share itself is
  // read below once the edit has been left.
  EXPECT_EQ(strang->DeckungsModus, 1) << "typing makes the shares the user's at once";
  driver.Leave();
  // The shares come from a percentage and a subtraction, so they are compared with a small
  // tolerance instead of for equality.
  EXPECT_NEAR(strang->SpitzenAnteil, 0.3, 1e-12);
  EXPECT_NEAR(strang->GrundAnteil, 0.7, 1e-12) << "the basic share takes the rest";
  // The peak part's text: its generator, its carrier and its share of 30 %.
  const CBrennstoff* traeger = variante->GetEnergietraeger(strang->SpitzenEnergietraeger);
  ASSERT_NE(traeger, nullptr);
  CString erwartet;
  erwartet.Format(L"\n\nEnergietr\u00e4ger: %s\nDeckungsanteil: 30%%", static_cast<LPCTSTR>(traeger->Name));
  EXPECT_EQ(Text(5180).Find(L"Elektroheizstab"), 0);
  // Compares the end of the text only, so any details the page puts between the generator's name
  // and its carrier do not matter here.
  EXPECT_EQ(Text(5180).Right(erwartet.GetLength()), erwartet);
  EXPECT_TRUE(Enabled(5178));
  ASSERT_TRUE(driver.Click(5178));
  EXPECT_EQ(strang->DeckungsModus, 0);
  EXPECT_FALSE(Enabled(5178));
  EXPECT_GE(kalm::host::GetRecords().calculations, 1);
}

// Each row writes a storage into the line, loads the page and reads the controls. The placement
// radios need an external storage; the pump also depends on its kind, and for the night storage on
// whether qTWs_HE holds values.
TEST_F(TwEingabeTest, StorageKindDecidesThePlacementAndPumpControls) {
  // The own storage is the one in effect once the link is gone.
  strang->HeizungStrangNummer = -1;
  // A precondition for the whole table: the rows write to strang->Speicher, which would have no
  // effect on the page if another storage were the one in use.
  ASSERT_EQ(strang->GetSpeicher(), &strang->Speicher);
  struct Fall {
    int id;
    int art;
    bool hilfsTabelle;
    bool aufstellung;
    bool pumpe;
  };
  const Fall faelle[] = {
      {0, 0, false, false, false},                          // "kein externer Speicher"
      {5, CKalmSpeicher::kIndirekt, false, true, true},      // kind code 12
      {5, CKalmSpeicher::kBivalentSolar, false, true, true},  // kind code 13
      {5, CKalmSpeicher::kElektroNacht, false, true, false},  // 14 without q(TW,S,HE)
      {5, CKalmSpeicher::kElektroNacht, true, true, true},    // 14 with q(TW,S,HE) values
  };
  for (const Fall& f : faelle) {
    strang->Speicher.Id = f.id;
    strang->Speicher.SpeicherArt = f.art;
    // Emptied in every round, because the same storage object is reused and a row must not inherit
    // the values of the one before.
    strang->Speicher.qTWs_HE.RemoveAll();
    // One pair of values is enough. What matters for the pump is that the table is not empty.
    if (f.hilfsTabelle) strang->Speicher.qTWs_HE.Add(cAnVal{100.0, 0.5});
    page->UpdateData(FALSE);
    for (int id : {5032, 5041, 5051}) EXPECT_EQ(Enabled(id), f.aufstellung) << f.art << " " << id;
    EXPECT_EQ(Enabled(5139), f.pumpe) << f.art;
  }
}

// GetSpeicher prefers the storage that comes with the basic generator to the line's own. Its
// choice button 5182 is therefore locked on the basic tab and free on the peak tab.
TEST_F(TwEingabeTest, AStorageBuiltIntoTheGeneratorIsTheOneInEffectAndLocksItsChoiceOnTheBasicPart) {
  strang->HeizungStrangNummer = -1;
  strang->Speicher.Name = L"Eigener Speicher";
  // Made with new because the generator takes it over; a local object would be deleted a second
  // time.
  auto* eingebaut = new CKalmSpeicher();
  eingebaut->Id = 9;
  eingebaut->SpeicherArt = CKalmSpeicher::kIndirekt;
  eingebaut->Name = L"Schichtspeicher im Ger\u00e4t";
  strang->GrundErzeuger.Speicher = eingebaut;  // the generator owns it
  page->UpdateData(FALSE);
  EXPECT_EQ(Text(5181).Find(L"Schichtspeicher im Ger\u00e4t"), 0);
  EXPECT_FALSE(Enabled(5182)) << "the basic part's generator brings its storage";
  kalm::ui::Driver driver(*page);
  ASSERT_TRUE(driver.SelectTab(5037, 1));
  EXPECT_TRUE(Enabled(5182));
  ASSERT_TRUE(driver.SelectTab(5037, 0));
  EXPECT_FALSE(Enabled(5182));

  // Without it the line's own storage is in effect and may be chosen.
  delete strang->GrundErzeuger.Speicher;
  // The pointer must be cleared along with the delete, since the load that follows would otherwise
  // read the deleted storage.
  strang->GrundErzeuger.Speicher = nullptr;
  page->UpdateData(FALSE);
  EXPECT_EQ(Text(5181).Find(L"Eigener Speicher"), 0);
  EXPECT_TRUE(Enabled(5182));
}

TEST_F(TwEingabeTest, ThePlacementRadiosStoreInsideCellarAndRoofAsZeroThreeAndTwo) {
  strang->HeizungStrangNummer = -1;  // the line's own storage (the sample's indirect one)
  page->UpdateData(FALSE);
  kalm::ui::Driver driver(*page);
  struct Fall {
    int radio;
    int gespeichert;
  };
  // Inside comes last so that its 0 has to overwrite the 2 stored before it. Clicked first, it
  // could pass merely because the value was 0 already.
  for (const Fall& f : {Fall{5041, 3}, Fall{5051, 2}, Fall{5032, 0}}) {
    ASSERT_TRUE(driver.Click(f.radio)) << f.radio;
    EXPECT_EQ(strang->SpeicherAufstellung, f.gespeichert) << f.radio;
  }
  // A stored 1 has no radio: the one shown stays and the next save writes it.
  ASSERT_TRUE(driver.Click(5051));
  // The roof radio was clicked just before, so it is the one that has to stay checked when the
  // load finds no radio for 1.
  strang->SpeicherAufstellung = 1;
  page->UpdateData(FALSE);
  EXPECT_EQ(page->IsDlgButtonChecked(5051), 1u);
  EXPECT_EQ(page->IsDlgButtonChecked(5032), 0u);
}

TEST_F(TwEingabeTest, TheSolarTabShowsTheCollectorKindAndCancelRestoresTheSystem) {
  // A positive Id makes the system count as present; -1 in the peak share test means there is
  // none.
  strang->Solaranlage.Id = 7;
  strang->Solaranlage.Name = L"Testanlage";
  strang->Solaranlage.KollektorTyp = 1;
  kalm::ui::Driver driver(*page);
  ASSERT_TRUE(driver.SelectTab(5037, 2));
  EXPECT_EQ(Text(5180), CString(L"Testanlage\n\nTyp: R\u00f6hrenkollektor"));
  EXPECT_TRUE(Enabled(5050)) << "a solar system: its share can be typed";
  EXPECT_TRUE(Visible(5050));
  EXPECT_FALSE(Visible(5045));
  strang->Solaranlage.KollektorTyp = 0;
  page->UpdateData(FALSE);
  EXPECT_EQ(Text(5180), CString(L"Testanlage\n\nTyp: Flachkollektor"));

  // The dialog replaces the line's system at a pick; Cancel takes the old one back.
  CKalmTrinkwasserStrang* gesehen = nullptr;
  // The function is queued first and runs when a click opens a dialog of this class. It may
  // capture locals by reference because the click returns only after the dialog has ended.
  kalm::ui::Script::Current().Dialog(RUNTIME_CLASS(CKalmSolarAuswahl), [&](CDialog& dlg) {
    auto& d = static_cast<CKalmSolarAuswahl&>(dlg);
    gesehen = d.m_pStrang;
    // The dialog works on the line itself and not on a copy, so at Cancel the page has to put back
    // the system it had before opening.
    d.m_pStrang->GetSolaranlage()->Id = 99;
    d.m_pStrang->GetSolaranlage()->Name = L"Gepickt";
    dlg.EndDialog(IDCANCEL);
  });
  ASSERT_TRUE(driver.Click(5179));
  EXPECT_EQ(gesehen, strang);
  EXPECT_EQ(strang->Solaranlage.Id, 7);
  EXPECT_EQ(strang->Solaranlage.Name, CString(L"Testanlage"));

  // OK: the four values, automatic shares, the installation marked.
  strang->DeckungsModus = 1;
  kalm::ui::Script::Current().Dialog(RUNTIME_CLASS(CKalmSolarAuswahl), [&](CDialog& dlg) {
    auto& d = static_cast<CKalmSolarAuswahl&>(dlg);
    d.m_dKollektorflaeche = 6.5;
    d.m_dNeigung = 45.0;
    d.m_dAbweichungSued = 10.0;
    dlg.EndDialog(IDOK);
  });
  ASSERT_TRUE(driver.Click(5179));
  EXPECT_EQ(strang->Kollektorflaeche, 6.5);
  EXPECT_EQ(strang->KollektorNeigung, 45.0);
  EXPECT_EQ(strang->KollektorAusrichtung, 10.0);
  EXPECT_EQ(strang->DeckungsModus, 0);
  EXPECT_GE(kalm::host::GetRecords().calculations, 1);
}

TEST_F(TwEingabeTest, TheGeneratorDialogGetsTheHotWaterFilterAndAPeakPowerLeavesTheBasicOne) {
  const bool vor1995 = variante->IsAnlageVor1995();
  // The starting values all differ from the expected ones, so a dialog that never opened cannot
  // pass for one filled correctly.
  int verwendung = 0, uebergabe = 0, typFest = -1;
  double vorlauf = -1.0, ruecklauf = -1.0;
  CString text;
  int typen = -1;
  kalm::ui::Script::Current().Dialog(RUNTIME_CLASS(CErzeugerAuswahlDetail), [&](CDialog& dlg) {
    auto& d = static_cast<CErzeugerAuswahlDetail&>(dlg);
    verwendung = d.m_nVerwendung;
    uebergabe = d.m_nUebergabe;
    typFest = d.m_bTypFest;
    vorlauf = d.m_dVorlauf;
    ruecklauf = d.m_dRuecklauf;
    text = d.m_strUebergabe;
    typen = static_cast<int>(d.m_aTypen.GetSize());
    dlg.EndDialog(IDCANCEL);
  });
  // With the own generator as the source the button 5179 is enabled and can be clicked.
  strang->HeizungStrangNummer = -1;
  page->UpdateData(FALSE);
  ASSERT_GT(strang->GetSpeicher()->Id, 0) << "the sample's indirectly heated storage";
  // Taken after the load, so the comparison after Cancel covers the click and the dialog alone.
  const int rechnungen = kalm::host::GetRecords().calculations;
  kalm::ui::Driver driver(*page);
  ASSERT_TRUE(driver.Click(5179));
  // The filter is a sum of flags: 1 for the basic part, 8 in both cases, and 32 or 64 depending on
  // IsAnlageVor1995. That makes 41 or 73 here, and 42 or 74 for the peak part, which has 2 in
  // place of 1.
  EXPECT_EQ(verwendung, 1 + 8 + (vor1995 ? 32 : 64));
  EXPECT_EQ(uebergabe, -1);
  EXPECT_EQ(typFest, 0);
  EXPECT_EQ(vorlauf, 0.0);
  EXPECT_EQ(ruecklauf, 100.0);
  EXPECT_EQ(text, CString(L"Zum aktuellen Speicher passende Erzeuger:"));
  EXPECT_EQ(typen, static_cast<int>(strang->GetSpeicher()->PassendeErzeuger.GetSize()));
  EXPECT_EQ(kalm::host::GetRecords().calculations, rechnungen) << "Cancel changes nothing";

  // The peak part with a user power: its filter and its generator's smallest hot-water
  // output take it; the basic filter stays.
  strang->FilterGrundErzeuger.Wert = 7.5;
  ASSERT_TRUE(driver.SelectTab(5037, 1));
  kalm::ui::Script::Current().Dialog(RUNTIME_CLASS(CErzeugerAuswahlDetail), [&](CDialog& dlg) {
    auto& d = static_cast<CErzeugerAuswahlDetail&>(dlg);
    verwendung = d.m_nVerwendung;
    text = d.m_strUebergabe;
    // This flag decides whether m_dLeistung is used at all. With 1 the power goes into the filter
    // and the generator, with 0 both get -1.
    d.m_bLeistungGesetzt = 1;
    d.m_dLeistung = 12.0;
    d.m_dAbweichungOben = 20.0;
    d.m_dAbweichungUnten = 10.0;
    dlg.EndDialog(IDOK);
  });
  ASSERT_TRUE(driver.Click(5179));
  EXPECT_EQ(verwendung, 2 + 8 + (vor1995 ? 32 : 64));
  EXPECT_TRUE(text.IsEmpty()) << "the storage's kinds only for the basic part";
  EXPECT_EQ(strang->FilterSpitzenErzeuger.Wert, 12.0);
  EXPECT_EQ(strang->SpitzenErzeuger.GetNennleistungTWMin(), 12.0);
  // The dialog gives deviations in percent and the line stores fractions, so 20 becomes 0.2 and 10
  // becomes 0.1.
  EXPECT_NEAR(strang->GetSpitzenErzeugerAbweichungOben(), 0.2, 1e-12);
  EXPECT_NEAR(strang->GetSpitzenErzeugerAbweichungUnten(), 0.1, 1e-12);
  EXPECT_EQ(strang->FilterGrundErzeuger.Wert, 7.5);
  EXPECT_GE(kalm::host::GetRecords().modifiedMarks, 1);

  // The basic part without a user power: the line's own generator becomes a copy of the pick,
  // its group and carrier are stored, and the power filter and the copy's smallest hot-water
  // output both become -1 (not given).
  CKalmErzeuger gewaehlt;
  gewaehlt.Id = 77;
  gewaehlt.Name = L"Brennwertkessel Test";
  gewaehlt.Kennwert04 = 18.0;
  strang->DeckungsModus = 1;
  ASSERT_TRUE(driver.SelectTab(5037, 0));
  kalm::ui::Script::Current().Dialog(RUNTIME_CLASS(CErzeugerAuswahlDetail), [&](CDialog& dlg) {
    auto& d = static_cast<CErzeugerAuswahlDetail&>(dlg);
    d.m_pErzeuger = &gewaehlt;
    d.m_nGruppe = 4;
    d.m_nEnergietraeger = 2;
    d.m_bLeistungGesetzt = 0;
    d.m_dAbweichungOben = 30.0;
    d.m_dAbweichungUnten = 5.0;
    dlg.EndDialog(IDOK);
  });
  ASSERT_TRUE(driver.Click(5179));
  EXPECT_EQ(strang->GrundErzeuger.Name, CString(L"Brennwertkessel Test"));
  EXPECT_EQ(strang->GrundErzeugerGruppe, 4);
  EXPECT_EQ(strang->GrundEnergietraeger, 2);
  EXPECT_EQ(strang->FilterGrundErzeuger.Wert, -1.0);
  EXPECT_EQ(strang->GrundErzeuger.GetNennleistungTWMin(), -1.0);
  EXPECT_NEAR(strang->GetGrundErzeugerAbweichungOben(), 0.3, 1e-12);
  EXPECT_NEAR(strang->GetGrundErzeugerAbweichungUnten(), 0.05, 1e-12);
  EXPECT_EQ(strang->DeckungsModus, 0);
  EXPECT_EQ(strang->FilterSpitzenErzeuger.Wert, 12.0) << "the peak part stays";
}

// Reads the volume rule the page hands to the storage dialog, first without and then with a solar
// system. The second run also returns a volume with OK.
TEST_F(TwEingabeTest, TheStorageDialogTakesTheSolarVolumeRule) {
  int regel = -1;
  kalm::ui::Script::Current().Dialog(RUNTIME_CLASS(CKalmSpeicherAuswahl), [&](CDialog& dlg) {
    auto& d = static_cast<CKalmSpeicherAuswahl&>(dlg);
    regel = d.m_nVolumenRegel;
    dlg.EndDialog(IDCANCEL);
  });
  strang->HeizungStrangNummer = -1;
  page->UpdateData(FALSE);
  ASSERT_EQ(strang->GetSpeicher(), &strang->Speicher);
  kalm::ui::Driver driver(*page);
  ASSERT_TRUE(driver.Click(5182));
  EXPECT_EQ(regel, 0);

  // No load is needed after this change: the rule is worked out from the line when the button is
  // clicked.
  strang->Solaranlage.Id = 3;
  kalm::ui::Script::Current().Dialog(RUNTIME_CLASS(CKalmSpeicherAuswahl), [&](CDialog& dlg) {
    regel = static_cast<CKalmSpeicherAuswahl&>(dlg).m_nVolumenRegel;
    auto& d = static_cast<CKalmSpeicherAuswahl&>(dlg);
    d.m_bVolumenGesetzt = 1;
    d.m_dVolumen = 300.0;
    dlg.EndDialog(IDOK);
  });
  ASSERT_TRUE(driver.Click(5182));
  EXPECT_EQ(regel, 2) << "with a solar system";
  // A volume set by the user goes to two places, the storage itself and the filter for the next
  // choice.
  EXPECT_EQ(strang->Speicher.Volumen, 300.0);
  EXPECT_EQ(strang->FilterSpeicher.Wert, 300.0);
}

TEST_F(TwEingabeTest, ResultDialogHelpIdsToolTipsAndTheNonResidentialShow) {
  CString titel;
  int ansicht = 0, index = -1;
  kalm::ui::Script::Current().Dialog(RUNTIME_CLASS(CErgebnisViewDlg), [&](CDialog& dlg) {
    auto& d = static_cast<CErgebnisViewDlg&>(dlg);
    titel = d.m_sCaption;
    ansicht = d.m_nAnsicht;
    index = d.m_nStrang;
    dlg.EndDialog(IDOK);
  });
  kalm::ui::Driver driver(*page);
  ASSERT_TRUE(driver.Click(5237));
  EXPECT_EQ(titel, CString(L"Trinkwasser-Ergebnis: ") + strang->Bezeichnung());
  EXPECT_EQ(ansicht, 3);
  // The line is passed by its index in the variant, and the sample's first line was loaded, hence
  // 0.
  EXPECT_EQ(index, 0);

  // The help id carries 6024 in its high word and the control's id in its low word: 6024 * 65536 +
  // 5026 = 394793890.
  EXPECT_EQ(page->GetDlgItem(5026)->GetWindowContextHelpId(), (6024u << 16) + 5026u);
  EXPECT_EQ(page->m_btnAutomatisch.GetBitmapId(), 329u);
  EXPECT_TRUE(kalm::ui::RequestToolTip(page->GetDlgItem(5179)->GetSafeHwnd()).IsEmpty());

  EXPECT_TRUE(kalm::host::GetRecords().selections.empty());
  // The message is sent directly, so the page's reaction to being shown can be tested twice
  // without changing pages.
  page->SendMessage(WM_SHOWWINDOW, TRUE, 0);
  EXPECT_TRUE(kalm::host::GetRecords().selections.empty()) << "a residential building selects nothing";
  // The building type is read anew each time the page is shown, so the same message now records
  // one selection.
  htPrj()->setGebTyp(5);  // "Nichtwohngebäude"
  page->SendMessage(WM_SHOWWINDOW, TRUE, 0);
  ASSERT_EQ(kalm::host::GetRecords().selections.size(), 1u);
  EXPECT_EQ(kalm::host::GetRecords().selections[0].moduleId, 32);
  EXPECT_EQ(kalm::host::GetRecords().selections[0].page, 0);
}

TEST_F(TwEingabeTest, WithoutAHotWaterLineThePageShowsNothingToEdit) {
  CKalmTrinkwasserDaten* daten = GetTrinkwasserDaten(variante);
  ASSERT_NE(daten, nullptr);
  // After this strang must not be used any more; the checks below look at the page alone.
  ASSERT_TRUE(daten->RemoveChild(strang, true));
  ASSERT_EQ(variante->GetTrinkwasserStrangAnzahl(), 0);
  page->UpdateData(FALSE);
  EXPECT_EQ(page->m_pStrang, nullptr);
  EXPECT_EQ(page->m_cbName.GetCount(), 0);
  EXPECT_FALSE(Enabled(5179));
  EXPECT_FALSE(Enabled(5038));
  page->UpdateData(TRUE);
  // Called directly because the buttons are disabled and a user could not click them. Together
  // with the save above, both calls have to return without a line to work on, as m_pStrang is
  // null.
  page->OnErzeugerAuswahl();
  page->OnSpeicherAuswahl();
}

}  // namespace
