// The general-data page on the box house: enable states by certificate and building, the
// position and edition entries, and a user's way through its handlers; the special-rules
// dialog it opens.
#include <gtest/gtest.h>

#include <vector>

#include "QHTBase.h"
#include "exchange/registrierung_dlg.h"
#include "afxwin.h"
#include "frame/globals.h"
#include "frame/projekt_item.h"
#include "frame/projekt_zugriff.h"
#include "frame/resource_guard.h"
#include "frame/variante.h"
#include "mfc/driver/driver.h"
#include "mfc/modal.h"
#include "mfc/msgbox.h"
#include "mfc/ui.h"
#include "pages/allgemeine_angaben_page.h"
#include "pages/sonderregelungen_page.h"
#include "trav/translation.h"
#include "modul_fixture.h"

namespace {

constexpr int kEfh = 0, kMfh = 3, kBuero = 4;  // the host's building types

// Tests for the general-data page run on the one variant that the base fixture supplies. A test
// either writes the variant's fields and calls UpdateData(FALSE), which tests the display alone,
// or clicks and types through a Driver, so that the page's handlers run as well. What a handler
// did is then read from the variant, the host's records and the logged message boxes.
class AllgemeineAngabenTest : public kalm::pages::testing::BoxHausTest {
 protected:
  // The base SetUp has to come first, since Select needs the variant it provides.
  void SetUp() override {
    BoxHausTest::SetUp();
    Select(variante);
  }
  // Also used by tests that change the variant or reopen the pages: it fetches the page pointer
  // anew, so a Driver built on the former page must not be used afterwards. Records and message
  // boxes are cleared last, so a test counts its own effects and not those of opening the page. A
  // failing ASSERT leaves this helper only, not the test that called it.
  void Select(CKalmVariante* v) {
    kalm::host::SelectElement(v);
    kalm::ui::PumpMessages();
    ASSERT_TRUE(kalm::host::ActivatePage(CString(L"Allgemeine Daten")));
    page = dynamic_cast<CKalmAllgemeineAngabenPage*>(kalm::host::ActivePage());
    ASSERT_NE(page, nullptr);
    kalm::host::ClearRecords();
    kalm::mfc::ClearMessageBoxes();
  }
  bool Enabled(int id) const { return page->GetDlgItem(id)->IsWindowEnabled() != FALSE; }
  // Reads the style bit of the control itself. IsWindowVisible would also ask whether the parent
  // windows are visible, which is not the question here.
  bool Visible(int id) const { return (page->GetDlgItem(id)->GetStyle() & WS_VISIBLE) != 0; }
  bool Checked(int id) const { return page->IsDlgButtonChecked(id) == BST_CHECKED; }
  CString Text(int id) const {
    CString t;
    page->GetDlgItemText(id, t);
    return t;
  }
  std::vector<CString> Tabs() const { return kalm::host::ShownPageTitles(); }
  bool HasTab(const wchar_t* title) const {
    for (const CString& t : Tabs())
      if (t == title) return true;
    return false;
  }

  CKalmAllgemeineAngabenPage* page = nullptr;
};

TEST_F(AllgemeineAngabenTest, EnableStatesFollowKindBuildingEditionAndStatus) {
  const struct {
    const char* name;
    int art, gebTyp, regelwerk, zustand;
    bool registrierung, lage, wohnen, keller, verfahren, schnell, sonderregel;
  } faelle[] = {
      // kind, type, edition, status | 5316, 5306, 5004.., 5363, 5205/5203, 5012, 5209
      {"demand, one-family house, GEG 2020, new", 0, kEfh, 2, 0, true, false, true, true, true, false, true},
      {"demand, one-family house, 2014, before 1995", 0, kEfh, 1, 2, true, true, true, true, true, true, true},
      {"demand, apartment block, 2009, before 1995", 0, kMfh, 0, 2, false, true, true, false, true, true, true},
      {"demand, office, 2014, before 1995", 0, kBuero, 1, 2, true, false, false, false, true, false, true},
      {"consumption, one-family house, 2014, from 1995", 1, kEfh, 1, 1, true, false, true, true, false, false,
       false},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    variante->enAusweisArt = f.art;
    // The building type belongs to the project, while the other three inputs belong to the
    // variant; both have to be set before the page is refreshed.
    htPrj()->setGebTyp(f.gebTyp);
    variante->enRegelwerk = f.regelwerk;
    variante->enGebaeudeZustand = f.zustand;
    // The fields were written directly, so no handler has run; this refresh alone has to bring the
    // enable states and check marks in line with them.
    page->UpdateData(FALSE);
    EXPECT_EQ(Enabled(5316), f.registrierung);
    // The two kind buttons stay enabled in every row, whatever else is locked, so the kind can be
    // changed from any of these states.
    EXPECT_TRUE(Enabled(5283) && Enabled(5284));
    EXPECT_EQ(Enabled(5306), f.lage);
    for (int id : {5004, 5005, 5011}) EXPECT_EQ(Enabled(id), f.wohnen) << id;
    // The two status groups exclude each other: residential buildings use 5004, 5005 and 5011, the
    // others 5009, 5010 and 5013.
    for (int id : {5009, 5010, 5013}) EXPECT_EQ(Enabled(id), !f.wohnen) << id;
    EXPECT_EQ(Enabled(5363), f.keller);
    EXPECT_EQ(Enabled(5205), f.verfahren);
    EXPECT_EQ(Enabled(5203), f.verfahren);
    EXPECT_EQ(Enabled(5012), f.schnell);
    EXPECT_EQ(Enabled(5209), f.sonderregel);
    // The status shows in the group of the building's category.
    const int erster = f.wohnen ? 5004 : 5009;
    // The third button's id does not follow the first two, hence the extra offset. For a
    // residential building i = 0, 1, 2 gives 5004, 5005, 5004 + 7 = 5011; for the office 5009,
    // 5010, 5009 + 4 = 5013. Exactly the button whose index equals the status may be checked.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Checked(erster + (i == 2 ? (f.wohnen ? 7 : 4) : i)), i == f.zustand);
    EXPECT_EQ(Text(5212).IsEmpty(), f.art == 1);
    // The legal status is exchanged but never shown; enabled only for GEG 2020.
    for (int id : {5206, 5204, 5370, 5371, 5372}) {
      EXPECT_FALSE(Visible(id)) << id;
      EXPECT_EQ(Enabled(id), f.regelwerk == 2) << id;
    }
    EXPECT_FALSE(Visible(5373));
  }
}

TEST_F(AllgemeineAngabenTest, PositionsShowTheirMaximumHTAtTheVariantsArea) {
  // Quick entry: A_N is the entered one. H_T'max of the detached house changes above 350 m².
  variante->enEingabeVerfahren = 1;
  const struct {
    double A_N;
    const wchar_t* freistehend;
  } faelle[] = {{350.0, L"0.40"}, {351.0, L"0.50"}};
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.A_N);
    variante->m_dSeAN = f.A_N;
    page->UpdateData(FALSE);
    // Stops here if entries are missing, because the loop below reads the indices 0 to 3 without a
    // further check.
    ASSERT_EQ(page->m_cbGebaeudeLage.GetCount(), 4);
    CString texte[4];
    for (int i = 0; i < 4; ++i) page->m_cbGebaeudeLage.GetLBText(i, texte[i]);
    // 350 m² still belongs to the lower limit, 351 m² is past it. The other three positions must
    // show the same value on both sides of the step.
    EXPECT_EQ(texte[0], CString(L"Freistehendes Wohngeb\u00e4ude\nHT'max = ") + f.freistehend + L" W/(m\u00b2K)");
    EXPECT_EQ(texte[1], CString(L"Einseitig angebautes Wohngeb\u00e4ude\nHT'max = 0.45 W/(m\u00b2K)"));
    EXPECT_EQ(texte[2], CString(L"Alle anderen Wohngeb\u00e4ude\nHT'max = 0.65 W/(m\u00b2K)"));
    EXPECT_EQ(texte[3],
              CString(L"Erweiterungen und Ausbauten gem\u00e4\u00df \u00a79 Abs. 5\nHT'max = 0.65 W/(m\u00b2K)"));
  }
}

TEST_F(AllgemeineAngabenTest, EditionEntriesAreShownUntranslated) {
  // With this prefix a text that went through the translation can be told by its leading "T:". The
  // page is closed and opened again so that its texts are made with the prefix in force.
  CTranslationManager::GetInstance()->SetMarkingPrefix(L"T:");
  kalm::host::ClosePages();
  Select(variante);
  ASSERT_EQ(page->m_cbRegelwerk.GetCount(), 3);
  const wchar_t* erwartet[] = {L"Energieausweis nach Kalm 2009", L"Energieausweis nach Kalm 2014 / 2016",
                               L"Energieausweis nach GEG 2020"};
  for (int i = 0; i < 3; ++i) {
    CString text;
    page->m_cbRegelwerk.GetLBText(i, text);
    EXPECT_EQ(text, CString(erwartet[i]));
    // The item data carries the edition number, here equal to the index: 0 for 2009, 1 for 2014 /
    // 2016, 2 for GEG 2020.
    EXPECT_EQ(page->m_cbRegelwerk.GetItemData(i), static_cast<DWORD_PTR>(i));
  }
  // The counter-check: without it the test would also pass if the prefix had no effect at all.
  EXPECT_EQ(Text(5223).Left(2), CString(L"T:")) << "the building-type label is translated";
}

TEST_F(AllgemeineAngabenTest, StoredValuesOutOfRangeSelectNothingAndAreNotWritten) {
  // All four values lie outside what the page offers, for example edition 7 against the entries 0
  // to 2. They stand for a stored variant that the page cannot display.
  variante->enRegelwerk = 7;
  variante->m_nGebaeudeLage = 9;
  variante->enGebaeudeZustand = 5;
  variante->enEingabeVerfahren = -3;
  page->UpdateData(FALSE);
  EXPECT_EQ(page->m_cbRegelwerk.GetCurSel(), -1);
  EXPECT_EQ(page->m_cbGebaeudeLage.GetCurSel(), -1);
  for (int id : {5004, 5005, 5011, 5205, 5203, 5012}) EXPECT_FALSE(Checked(id)) << id;
  // The way back from the controls succeeds although nothing is selected, and it must leave the
  // stored numbers as they are: an empty selection is not taken as a new value of -1 or 0.
  EXPECT_TRUE(page->UpdateData(TRUE));
  EXPECT_EQ(variante->enGebaeudeZustand, 5);
  EXPECT_EQ(variante->enEingabeVerfahren, -3);
  EXPECT_EQ(kalm::host::GetRecords().calculations, 0);
}

TEST_F(AllgemeineAngabenTest, ANewNameIsAppliedOnceWhenTheUserTabsOn) {
  kalm::ui::Driver driver(*page);
  ASSERT_TRUE(driver.Type(5279, L"Neubau Ost"));
  // Typing alone is not what the test counts; the name is checked once the focus has left the
  // field. One change gives one modified mark and one calculation.
  driver.Leave();
  EXPECT_EQ(variante->Bezeichnung(), CString(L"Neubau Ost"));
  EXPECT_EQ(kalm::host::GetRecords().modifiedMarks, 1);
  EXPECT_EQ(kalm::host::GetRecords().calculations, 1);
  driver.Leave();  // leaving again changes nothing
  EXPECT_EQ(kalm::host::GetRecords().calculations, 1);
}

TEST_F(AllgemeineAngabenTest, ConsumptionCertificateShowsItsTabsAndReport) {
  kalm::ui::Driver driver(*page);
  ASSERT_TRUE(driver.Click(5284));
  EXPECT_EQ(variante->enAusweisArt, 1);
  // The whole list is compared, so a tab left over from the demand certificate or a changed order
  // fails too.
  EXPECT_EQ(Tabs(), (std::vector<CString>{L"Allgemeine Daten", L"Verbrauch", L"Ergebnis"}));
  EXPECT_FALSE(kalm::host::GetRecords().reportLinks.empty()) << "the consumption report";
  // The two kinds reach their report in different ways: the consumption report appears among the
  // report links with an empty mask, the proof report through the mask, as checked after switching
  // back.
  EXPECT_TRUE(kalm::host::GetRecords().reportMask.IsEmpty());
  EXPECT_FALSE(Enabled(5205));
  EXPECT_FALSE(Enabled(5209));
  EXPECT_FALSE(Enabled(5306));
  EXPECT_TRUE(Text(5212).IsEmpty());

  ASSERT_TRUE(driver.Click(5283));
  EXPECT_EQ(variante->enAusweisArt, 0);
  EXPECT_TRUE(HasTab(L"Geb\u00e4udedaten"));
  EXPECT_FALSE(HasTab(L"Verbrauch"));
  EXPECT_TRUE(kalm::host::GetRecords().reportMask.Find(L"KalmQpNachweisReport.prx") >= 0) << "the proof report";
}

TEST_F(AllgemeineAngabenTest, BeforeNineteenNinetyFiveSwitchesToTheShortProcedure) {
  // Preconditions of the switch: the short procedure is enabled for a residential building with a
  // demand certificate. Should the box house ever start otherwise, the test stops here instead of
  // failing further down for an unclear reason.
  ASSERT_EQ(variante->enAusweisArt, 0);
  ASSERT_TRUE(variante->IsWohngebaeude());
  kalm::ui::Driver driver(*page);
  ASSERT_TRUE(driver.Click(5011));
  EXPECT_EQ(variante->enGebaeudeZustand, 2);
  // One click changes two fields: the status becomes 2 and the input procedure follows to 2, which
  // also exchanges the building tab.
  EXPECT_EQ(variante->enEingabeVerfahren, 2);
  EXPECT_TRUE(HasTab(L"Geb\u00e4ude-Kurzverfahren"));
  EXPECT_FALSE(HasTab(L"Geb\u00e4udedaten"));
  EXPECT_TRUE(Checked(5012));
  EXPECT_TRUE(Enabled(5012));
}

TEST_F(AllgemeineAngabenTest, ADateAnsweredCancelKeepsTheOldDateAndCalculatesNothing) {
  ASSERT_EQ(variante->enRegelwerk, 2);
  const COleDateTime alt = variante->m_Ausstellungsdatum;
  // The answer is queued before the date is picked, because the question comes up while PickDate
  // is still running.
  kalm::ui::Script::Current().Box(IDCANCEL);  // "... auf Kalm 2009 umgestellt werden?"
  kalm::ui::Driver driver(*page);
  ASSERT_TRUE(driver.PickDate(5311, COleDateTime(2010, 5, 3, 14, 30, 0)));
  EXPECT_EQ(variante->m_Ausstellungsdatum, alt);
  EXPECT_EQ(variante->enRegelwerk, 2);
  EXPECT_EQ(kalm::host::GetRecords().calculations, 0);
  COleDateTime gezeigt;
  // By now the picker has already taken the new day, so keeping the variant's date is not enough;
  // the control has to be set back as well.
  page->m_dtDatum.GetTime(gezeigt);
  EXPECT_EQ(gezeigt.GetYear(), alt.GetYear());
  EXPECT_EQ(gezeigt.GetMonth(), alt.GetMonth());
  EXPECT_EQ(gezeigt.GetDay(), alt.GetDay());

  // Yes: the edition moves, the date is the day at midnight, and the change is applied.
  kalm::ui::Script::Current().Box(IDYES);
  // The same day is picked a second time and asks again, since Cancel left both the edition and
  // the date unchanged. The time 14:30 is dropped on storing.
  ASSERT_TRUE(driver.PickDate(5311, COleDateTime(2010, 5, 3, 14, 30, 0)));
  EXPECT_EQ(variante->enRegelwerk, 0);
  EXPECT_EQ(variante->m_Ausstellungsdatum, COleDateTime(2010, 5, 3, 0, 0, 0));
  EXPECT_EQ(kalm::host::GetRecords().calculations, 1);
}

TEST_F(AllgemeineAngabenTest, ADayTheConversionRefusesIsStoredMarkedInvalid) {
  // The handler is called directly with a hand-made notification, because a date picker offers no
  // 31 February to choose.
  NMDATETIMECHANGE change{};
  change.nmhdr.idFrom = 5311;
  change.nmhdr.code = DTN_DATETIMECHANGE;
  change.dwFlags = GDT_VALID;
  change.st.wYear = 2023;
  change.st.wMonth = 2;
  change.st.wDay = 31;  // no such day
  // Starts at a value other than 0, so the check below proves that the handler sets the result
  // itself.
  LRESULT result = 7;
  page->OnAusstellungsdatum(&change.nmhdr, &result);
  EXPECT_EQ(result, 0);
  EXPECT_EQ(variante->m_Ausstellungsdatum.GetStatus(), COleDateTime::invalid);
  EXPECT_TRUE(kalm::mfc::MessageBoxes().empty()) << "no edition question for a date that is none";
}

TEST_F(AllgemeineAngabenTest, BaseVariantChangesOnlyFromAnotherVariant) {
  kalm::ui::Driver driver(*page);
  ASSERT_TRUE(driver.Click(5280));
  ASSERT_EQ(kalm::mfc::MessageBoxes().size(), 1u);
  EXPECT_EQ(kalm::mfc::MessageBoxes()[0].text,
            CString(L"Die Basisvariante kann nur \u00fcber das Einschalten\neiner anderen Variante umgestellt werden!"));
  // The click on a checked box would clear it; the page has to check it again after the message.
  EXPECT_TRUE(Checked(5280));
  EXPECT_EQ(kalm::host::GetRecords().modifiedMarks, 0);

  CKalmProjektItem* projekt = GetProjektItem();
  auto* zweite = dynamic_cast<CKalmVariante*>(projekt->AddChild(nullptr));
  ASSERT_NE(zweite, nullptr);
  Select(zweite);
  EXPECT_FALSE(Checked(5280));
  constexpr double kUngerechnet = -12345.0;  // no calculation leaves this q_p
  variante->m_dqp = kUngerechnet;
  zweite->m_dqp = kUngerechnet;
  // Select has replaced the page pointer, so the second variant needs a driver of its own.
  kalm::ui::Driver zweiterDriver(*page);
  ASSERT_TRUE(zweiterDriver.Click(5280));
  EXPECT_EQ(GetBasisVariante(), zweite);
  EXPECT_TRUE(Checked(5280));
  // Both names change in the tree, the former base variant's and the new one's, and the order is
  // compared too.
  EXPECT_EQ(kalm::host::GetRecords().renamedRefs, (std::vector<const CProElement*>{variante, zweite}));
  // The index is saved with the project and economy and scale relate to it.
  EXPECT_EQ(kalm::host::GetRecords().modifiedMarks, 1);
  EXPECT_NE(variante->m_dqp, kUngerechnet) << "recalculated";
  EXPECT_NE(zweite->m_dqp, kUngerechnet) << "recalculated";
}

TEST_F(AllgemeineAngabenTest, ReferenceBuildingIsShownAndLeftFromTheCheckBox) {
  // The reference twin comes from the calculation; without it there would be nothing for the check
  // box to show.
  ASSERT_TRUE(variante->Calculate(true));
  ASSERT_NE(variante->m_pReferenz, nullptr);
  page->UpdateData(FALSE);
  ASSERT_TRUE(Visible(5281));
  EXPECT_FALSE(Checked(5281));
  kalm::ui::Driver driver(*page);
  ASSERT_TRUE(driver.Click(5281));
  EXPECT_EQ(variante->m_bZeigeReferenz, 1);
  // The page itself now works on the twin, while the flag stays on the original variant. That is
  // why the test keeps asking variante for the flag and page for what is displayed.
  EXPECT_EQ(page->m_pVariante, variante->m_pReferenz);
  EXPECT_TRUE(Checked(5281));
  EXPECT_TRUE(Checked(5280)) << "the twin of the base variant";
  ASSERT_EQ(kalm::mfc::MessageBoxes().size(), 1u);
  EXPECT_EQ(kalm::mfc::MessageBoxes()[0].text,
            CString(L"Das Referenzgeb\u00e4ude kann in diesem Modus lediglich gesichtet werden.\n"
                    L"\u00c4nderungen am Referenzgeb\u00e4ude werden nicht \u00fcbernommen!"));

  // On the twin: the registration is refused, "Basisvariante" too.
  ASSERT_TRUE(driver.Click(5316));
  // The log is not cleared in between, so the refusal is the second entry, after the notice about
  // viewing only.
  ASSERT_EQ(kalm::mfc::MessageBoxes().size(), 2u);
  EXPECT_EQ(kalm::mfc::MessageBoxes()[1].text,
            CString(L"Die Funktion wird bei Ansicht des Referenzgeb\u00e4udes nicht unterst\u00fctzt!"));

  ASSERT_TRUE(driver.Click(5281));
  EXPECT_EQ(variante->m_bZeigeReferenz, 0);
  EXPECT_EQ(page->m_pVariante, variante);
  EXPECT_FALSE(Checked(5281));
}

TEST_F(AllgemeineAngabenTest, BuildingTypeDialogAnsweredOneApplies) {
  // The two answers are used up in order: the first click gets 1 and applies, the second gets 0
  // and leaves the count at 1.
  kalm::ui::Script::Current().Host("htDialogGebaeudeDaten", 1).Host("htDialogGebaeudeDaten", 0);
  kalm::ui::Driver driver(*page);
  ASSERT_TRUE(driver.Click(5224));
  EXPECT_EQ(kalm::host::GetRecords().modifiedMarks, 1);
  EXPECT_EQ(kalm::host::GetRecords().calculations, 1);
  ASSERT_TRUE(driver.Click(5224));  // 0: nothing changed, nothing applied
  EXPECT_EQ(kalm::host::GetRecords().calculations, 1);
}

TEST_F(AllgemeineAngabenTest, RegistrationRunsItsDialogAndAppliesWhateverItsResult) {
  ASSERT_TRUE(Enabled(5316));
  CKalmVariante* gegeben = nullptr;
  // The callback runs while the dialog is open and has to end it, or the click below would not
  // return. gegeben starts as null, so a dialog that never opened fails the comparison.
  kalm::ui::Script::Current().Dialog(RUNTIME_CLASS(CRegistrierungDlg), [&](CDialog& dlg) {
    gegeben = static_cast<CRegistrierungDlg&>(dlg).m_pVariante;
    dlg.EndDialog(IDCANCEL);
  });
  kalm::ui::Driver driver(*page);
  ASSERT_TRUE(driver.Click(5316));
  EXPECT_EQ(gegeben, variante);
  EXPECT_EQ(kalm::host::GetRecords().calculations, 1);
}

// The special-rules dialog as the page opens it: its texts read while it runs.
struct Sonderregel {
  // In the order of the controls 5345, 5274 and 5346: heading, extract and closing line.
  CString kopf, auszug, fuss;
};

Sonderregel RunSonderregelungen(CKalmAllgemeineAngabenPage& page) {
  Sonderregel gelesen;
  // The texts are copied inside the callback, as the controls are gone once the dialog has closed.
  // Capturing the local by reference works because Click returns only after the dialog has ended.
  kalm::ui::Script::Current().Dialog(RUNTIME_CLASS(CKalmSonderregelungenPage), [&](CDialog& dlg) {
    auto& d = static_cast<CKalmSonderregelungenPage&>(dlg);
    gelesen = {d.GetDlgItemTextW(5345), d.GetDlgItemTextW(5274), d.GetDlgItemTextW(5346)};
    dlg.EndDialog(IDOK);
  });
  kalm::ui::Driver driver(page);
  // EXPECT and not ASSERT, since ASSERT needs a function returning void. If the click fails, the
  // three texts come back empty.
  EXPECT_TRUE(driver.Click(5209));
  return gelesen;
}

TEST_F(AllgemeineAngabenTest, SpecialRulesShowTheExtractOfTheVariantsEdition) {
  variante->enRegelwerk = 1;
  page->UpdateData(FALSE);
  const Sonderregel r = RunSonderregelungen(*page);
  EXPECT_EQ(r.kopf, CString(L"Auszug aus Kalm 2014:"));
  // The long extract is checked at its start (position 0), somewhere inside (any position from 0)
  // and over its last 30 characters.
  EXPECT_EQ(r.auszug.Find(L"Wenn in Wohngeb\u00e4uden bauliche oder anlagentechnische Komponenten"), 0);
  EXPECT_GE(r.auszug.Find(L"weder anerkannten Regeln der Technik noch gem\u00e4\u00df \u00a7 9 Absatz 2 Satz 2 dritter"), 0);
  EXPECT_EQ(r.auszug.Right(30), CString(L"thermische Simulation ermittelt werden.").Right(30));
  EXPECT_EQ(r.fuss, CString(L"Weitere Ausnahme-/ Sonderregelungen finden in der Kalm 2014 keine Anwendung."));
  ASSERT_FALSE(kalm::ui::DialogRuns().empty());
  EXPECT_EQ(kalm::ui::DialogRuns().back().templateId, 6007u);

  // A translation changes the extract only.
  CTranslationManager::GetInstance()->SetMarkingPrefix(L"T:");
  const Sonderregel t = RunSonderregelungen(*page);
  EXPECT_EQ(t.auszug, CString(L"T:") + r.auszug);
  EXPECT_EQ(t.kopf, r.kopf);
  EXPECT_EQ(t.fuss, r.fuss);
}

TEST_F(AllgemeineAngabenTest, SpecialRulesKeepThePlaceholdersWithoutAnEdition) {
  const struct {
    const char* name;
    int regelwerk;
    const wchar_t* kopf;
  } faelle[] = {{"2009", 0, L"Auszug aus Kalm 2009:"}, {"GEG 2020", 2, L"Auszug aus GEG 2020:"}, {"unknown", 7, L"HEADER"}};
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    variante->enRegelwerk = f.regelwerk;
    EXPECT_EQ(RunSonderregelungen(*page).kopf, CString(f.kopf));
  }
  // No variant at all: the dialog still runs, with its placeholders.
  kalm::host::SelectElement(htPrj());
  // The project was selected first, so the variant is no longer the selected element when it is
  // removed. Neither page nor variante is used from here on.
  ASSERT_TRUE(GetProjektItem()->RemoveChild(variante, true));
  ASSERT_EQ(GetAktuelleVariante(), nullptr);
  Sonderregel gelesen;
  kalm::ui::Script::Current().Dialog(RUNTIME_CLASS(CKalmSonderregelungenPage), [&](CDialog& dlg) {
    auto& d = static_cast<CKalmSonderregelungenPage&>(dlg);
    gelesen = {d.GetDlgItemTextW(5345), d.GetDlgItemTextW(5274), d.GetDlgItemTextW(5346)};
    dlg.EndDialog(IDOK);
  });
  // Declared before the dialog, so it is still in place during DoModal and is destroyed after the
  // dialog. The dialog is built by hand because there is no page left to open it from.
  CModulResourceGuard guard;
  CKalmSonderregelungenPage dlg;
  dlg.DoModal();
  EXPECT_EQ(gelesen.kopf, CString(L"HEADER"));
  EXPECT_EQ(gelesen.auszug, CString(L"TEXT"));
  EXPECT_EQ(gelesen.fuss, CString(L"FOOTER"));
}

}  // namespace
