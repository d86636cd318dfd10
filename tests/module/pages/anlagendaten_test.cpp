// The installation data page on the box house (GEG 2020, new building, installation
// diagram): its lists and help, the enable and show states by edition, status, PV, battery
// and free carrier, the year rules of new and existing installations, the cooled area and
// storey checks, and a user's way through the carrier and PV blocks; the several-lines flag
// on the sample with detailed lines.
#include <gtest/gtest.h>

#include <vector>

#include "QHTBase.h"
#include "afxwin.h"
#include "calc/strang_lueftung.h"
#include "frame/anlage_ordner.h"
#include "frame/projekt_zugriff.h"
#include "frame/variante.h"
#include "host/pages.h"
#include "mfc/driver/driver.h"
#include "mfc/modal.h"
#include "mfc/msgbox.h"
#include "mfc/ui.h"
#include "model/brennstoff.h"
#include "pages/allgemeine_anlagendaten_page.h"
#include "trav/translation.h"
#include "win/time.h"
#include "modul_fixture.h"

namespace {

using kalm::pages::testing::MessageTexts;

constexpr int kBuero = 4;  // the host's building type of an office

// A_N of the box house: 0.32 · V_e with V_e = 12 m · 8 m · 5 m = 480 m³.
constexpr double kBoxAN = 0.32 * 12.0 * 8.0 * 5.0;  // 153.6 m²

// Holds the opened page and small helpers for reading its controls by id. SetUp opens the page on
// the box house variant. Opening is a separate step, so a derived fixture can first put another
// project in place and then call it.
class AnlagendatenTest : public kalm::pages::testing::BoxHausTest {
 protected:
  void SetUp() override {
    BoxHausTest::SetUp();
    Oeffnen();
  }
  // Runs after the test's local ScopedClock objects are gone, and puts the clock back before the
  // base class tears down the project.
  void TearDown() override {
    kalm::win::ResetClock();
    BoxHausTest::TearDown();
  }
  // Needs variante to be set. A failed ASSERT here leaves just this method, but gtest counts it as
  // a fatal failure in SetUp and skips the test body, so the tests can use page without a null
  // check.
  void Oeffnen() {
    kalm::host::SelectElement(variante);
    kalm::ui::PumpMessages();
    ASSERT_TRUE(kalm::host::ActivatePage(CString(L"Anlagentechnik")));
    page = dynamic_cast<CKalmAllgemeineAnlagendatenPage*>(kalm::host::ActivePage());
    ASSERT_NE(page, nullptr);
    // Opening the page may itself leave records and messages. Clearing both lets the tests compare
    // counts from zero.
    kalm::host::ClearRecords();
    kalm::mfc::ClearMessageBoxes();
  }
  bool Enabled(int id) const { return page->GetDlgItem(id)->IsWindowEnabled() != FALSE; }
  // Looks at the edit style bit, which is independent of Enabled: a read-only edit can still be
  // enabled.
  bool ReadOnly(int id) const { return (page->GetDlgItem(id)->GetStyle() & ES_READONLY) != 0; }
  // Reads the control's own style bit rather than IsWindowVisible, so the answer does not depend
  // on whether the parent windows are shown.
  bool Visible(int id) const { return (page->GetDlgItem(id)->GetStyle() & WS_VISIBLE) != 0; }
  CString Text(int id) const {
    CString t;
    page->GetDlgItemText(id, t);
    return t;
  }
  // Returns the texts in list order, so comparing with a vector checks wording, order and number
  // of entries at once. An empty box gives an empty vector.
  static std::vector<CString> Entries(const CComboBox& box) {
    std::vector<CString> out(static_cast<size_t>(box.GetCount()));
    for (int i = 0; i < box.GetCount(); ++i) box.GetLBText(i, out[static_cast<size_t>(i)]);
    return out;
  }
  // Asks the variant at each call instead of keeping a reference, so a check after an entry reads
  // what the variant holds at that moment.
  CBrennstoff& Traeger() const { return *variante->GetEnergietraeger(kBrennstoffFlagBenutzer); }
  // Types into an edit and leaves it, as a user tabs on.
  void Eingeben(int id, const CString& text) {
    kalm::ui::Driver driver(*page);
    ASSERT_TRUE(driver.Type(static_cast<UINT>(id), text));
    // Leaving the field is what makes the page take over the text. Without it the entry would stay
    // in the edit and the variant would keep its old value.
    driver.Leave();
  }

  // Set by Oeffnen and never deleted here. It belongs to the page that was active then, so it must
  // be fetched again after the pages are closed.
  CKalmAllgemeineAnlagendatenPage* page = nullptr;
};

TEST_F(AnlagendatenTest, FixedListsHelpIdsAndTheRadiosShown) {
  // Texts that pass through the translation now start with "T:", so the expected lists show which
  // entries are translated and which are not.
  CTranslationManager::GetInstance()->SetMarkingPrefix(L"T:");
  // The page was opened before the prefix was set, so its lists have to be filled again. Entries
  // appended to the old ones would fail the exact comparisons.
  page->OnInitialUpdate();
  // 5045 and 5047 untranslated; 5046 through the translation.
  EXPECT_EQ(Entries(page->m_cbTWEArt),
            (std::vector<CString>{L"konventionelle Trinkwassererw\u00e4rmung (\u00d6l, Gas,...)",
                                  L"\u00fcberwiegend elektrische Trinkwassererw\u00e4rmung"}));
  EXPECT_EQ(Entries(page->m_cbKuehlung),
            (std::vector<CString>{L"T:keine K\u00fchlung", L"T:fest installiertes Raumklimager\u00e4t (Effizienz A,B,C)",
                                  L"T:K\u00fchlfl\u00e4chen \u00fcber el. K\u00e4lteerzeugung",
                                  L"T:aus erneuerbarer W\u00e4rmesenke (Erdsonde, etc.)", L"T:sonstige K\u00fchlung"}));
  const wchar_t* const typen[] = {L"Nicht Regenerativ",
                                  L"Regenerativ: Biomasse (fest)",
                                  L"Regenerativ: Biomasse (fl\u00fcssig)",
                                  L"Regenerativ: Biomasse (gasf\u00f6rmig)",
                                  L"Regenerativ: Umweltw\u00e4rme (Luft/Wasser)",
                                  L"Regenerativ: Geothermie",
                                  L"Regenerativ: Solar",
                                  L"Mindestens 50% aus Abw\u00e4rme",
                                  L"Mindestens 50% aus KWK-Anlagen",
                                  L"Mindestens 50% aus Kombination o.g. Energien"};
  ASSERT_EQ(page->m_cbFernwaerme.GetCount(), 10);
  for (int i = 0; i < 10; ++i) {
    CString text;
    page->m_cbFernwaerme.GetLBText(i, text);
    EXPECT_EQ(text, CString(typen[i])) << i;
    // Item data equal to the position lets a picked entry be stored as its number: "Regenerativ:
    // Solar" at position 6 is saved as class 6 in UserEntersTheFreeCarrier.
    EXPECT_EQ(page->m_cbFernwaerme.GetItemData(i), static_cast<DWORD_PTR>(i)) << "the energy type as item data";
  }

  EXPECT_EQ(page->GetWindowContextHelpId(), 6041u);
  // The page's help id sits in the high word and the control id in the low word. For 5206 that is
  // 6041 · 65536 + 5206 = 395908182.
  for (int id : {5206, 5249, 5047, 5257}) EXPECT_EQ(page->GetDlgItem(id)->GetWindowContextHelpId(), 6041u * 65536u + id) << id;
  EXPECT_TRUE(Visible(5208));
  EXPECT_TRUE(Visible(5209));

  CHtHelpRecord record;
  // A request with 0 names no control and is answered with the start topic. The request for
  // control 5249 further down returns 0 instead.
  EXPECT_EQ(kalm::host::RequestHelp(WM_HT_HELPTOPIC, 0, record), 1);
  EXPECT_EQ(record.m_strText, CString(L"Kalm.chm::html\\start.htm"));
  EXPECT_EQ(kalm::host::RequestHelp(WM_HT_HELPTOPIC, 5249, record), 0);
  // The useful area in its untranslated format.
  EXPECT_EQ(Text(5014), CString(L"Nutzfl\u00e4che 153.60 m\u00b2"));
}

TEST_F(AnlagendatenTest, EnableAndShowStatesByEditionStatusPvBatteryAndCarrier) {
  const struct {
    const char* name;
    // As the row names show, edition 0 is 2009, 1 is 2014 and 2 is GEG 2020; status 0 is new and 1
    // existing; cooling 0 means none.
    int regelwerk, zustand, kuehlart;
    bool pv, batterie, frei;
    // In these rows the cooling list needs edition 0 and a new building, and the area also a
    // cooling kind, while the texts follow the edition alone. The PV block needs edition 2, its
    // dependent controls also PV, and the capacity both PV and battery.
    bool kuehlListe, kuehlFlaeche, kuehlTexte, pvSichtbar, pvAbhaengig, kapazitaet;
    const wchar_t* flaeche;  // 5253
  } faelle[] = {
      // edition, status, cooling, PV, battery, free | 5046, 5253, 5014/5324-5326, PV shown, PV-dependent, 5256
      {"2009, new, cooled", 0, 0, 2, false, false, true, true, true, true, false, false, false, L"40"},
      {"2009, new, not cooled", 0, 0, 0, false, false, false, true, false, true, false, false, false, L"0"},
      {"2009, existing, cooled", 0, 1, 2, false, false, false, false, false, true, false, false, false, L"0"},
      {"2014, new, cooled: cooling off, PV hidden", 1, 0, 2, true, true, false, false, false, false, false, false, false,
       L"0"},
      {"GEG 2020, PV off", 2, 0, 0, false, true, false, false, false, false, true, false, false, L"0"},
      {"GEG 2020, PV on, battery off", 2, 0, 0, true, false, true, false, false, false, true, true, false, L"0"},
      {"GEG 2020, PV and battery on, existing", 2, 1, 0, true, true, false, false, false, false, true, true, true, L"0"},
  };
  const int pvBlock[] = {5365, 5254, 5255, 5367, 5270, 5271, 5327, 5366, 5079, 5080, 5256, 5257, 5368};
  // Four controls of the block are left out: 5270 stays enabled so PV can be switched on, 5255
  // stays disabled, 5256 also needs the battery, and 5327 is checked for visibility alone.
  const int pvAbhaengig[] = {5365, 5254, 5367, 5366, 5079, 5080, 5271, 5257, 5368};
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    variante->enRegelwerk = f.regelwerk;
    variante->enGebaeudeZustand = f.zustand;
    variante->m_nKuehlArt = f.kuehlart;
    variante->m_dKuehlflaeche = 40.0;
    variante->m_bPv = f.pv;
    variante->m_bBatterie = f.batterie;
    variante->m_bBenutzerTraeger = f.frei ? 1 : 0;
    // The fields above were set on the variant behind the page's back. This loads them into the
    // controls; nothing is saved from the page.
    page->UpdateData(FALSE);
    EXPECT_EQ(Enabled(5046), f.kuehlListe);
    EXPECT_EQ(Enabled(5253), f.kuehlFlaeche);
    // The stored area is 40 in each row, yet a closed edit shows 0. The shown text therefore must
    // not be taken for the stored value.
    EXPECT_EQ(Text(5253), CString(f.flaeche));
    for (int id : {5014, 5324, 5325, 5326}) EXPECT_EQ(Enabled(id), f.kuehlTexte) << id;
    EXPECT_TRUE(Enabled(5045)) << "a residential building";
    for (int id : pvBlock) EXPECT_EQ(Visible(id), f.pvSichtbar) << id;
    if (f.pvSichtbar) {
      for (int id : pvAbhaengig) EXPECT_EQ(Enabled(id), f.pvAbhaengig) << id;
      EXPECT_TRUE(Enabled(5270));
      EXPECT_FALSE(Enabled(5255)) << "the demand is only shown";
      EXPECT_EQ(Enabled(5256), f.kapazitaet);
      EXPECT_EQ(page->IsDlgButtonChecked(5270), f.pv ? BST_CHECKED : BST_UNCHECKED);
      EXPECT_EQ(page->IsDlgButtonChecked(5271), f.batterie ? BST_CHECKED : BST_UNCHECKED);
    }
    // The edits are locked by their read-only style, but the list 5047 has no such style and is
    // disabled instead.
    for (int id : {5250, 5251, 5252}) EXPECT_EQ(ReadOnly(id), !f.frei) << id;
    EXPECT_EQ(Enabled(5047), f.frei);
  }

  // The building type belongs to the project, not the variant. The last row's state stays in
  // place, so this is the one thing that differs from the checks in the loop.
  htPrj()->setGebTyp(kBuero);
  page->UpdateData(FALSE);
  EXPECT_FALSE(Enabled(5045)) << "hot water only for residential buildings";
}

TEST_F(AnlagendatenTest, NewAndExistingInstallationSetTheYear) {
  SYSTEMTIME jetzt{};
  jetzt.wYear = 2031;
  jetzt.wMonth = 6;
  jetzt.wDay = 15;
  // Fixes the date so that the year expected below does not depend on the day the test runs.
  kalm::win::ScopedClock uhr(jetzt);
  kalm::ui::Driver driver(*page);

  Eingeben(5249, L"2010");
  ASSERT_EQ(variante->GetBaujahrAnlage(), 2010);
  ASSERT_TRUE(driver.Click(5209));
  EXPECT_EQ(variante->m_nBestandsanlage, 1);
  EXPECT_EQ(variante->m_BaujahrAnlage, CString(L"1994")) << "an existing installation from 1995 becomes 1994";
  EXPECT_EQ(Text(5249), CString(L"1994"));

  // 1980 is accepted because the installation now counts as existing. For a new one the lower
  // limit is 1995.
  Eingeben(5249, L"1980");
  EXPECT_EQ(variante->GetBaujahrAnlage(), 1980);
  ASSERT_TRUE(driver.Click(5208));
  EXPECT_EQ(variante->m_nBestandsanlage, 0);
  EXPECT_EQ(variante->m_BaujahrAnlage, CString(L"2031")) << "the clock's UTC year";
  EXPECT_TRUE(MessageTexts().empty());

  // A clock before 1995 still gives a new installation's first year.
  jetzt.wYear = 1990;
  // Covers the first clock until the test ends. The year becomes the later of 1990 and 1995, so
  // 1995 is expected.
  kalm::win::ScopedClock frueh(jetzt);
  ASSERT_TRUE(driver.Click(5209));
  Eingeben(5249, L"1985");
  ASSERT_TRUE(driver.Click(5208));
  EXPECT_EQ(variante->m_BaujahrAnlage, CString(L"1995"));
}

TEST_F(AnlagendatenTest, AYearOutOfTheLoadedRangeSavesNothing) {
  variante->m_BaujahrAnlage = 2020;
  page->UpdateData(FALSE);
  kalm::host::ClearRecords();
  // A list choice not yet saved, then a year of an existing installation while "Neuanlage"
  // was loaded: the exchange stops before anything is written.
  page->m_cbTWEArt.SetCurSel(1);
  Eingeben(5249, L"1990");
  EXPECT_EQ(MessageTexts(), (std::vector<CString>{L"Bitte geben Sie eine Zahl zwischen 1995 und 2100 ein."}));
  EXPECT_EQ(variante->m_BaujahrAnlage, CString(L"2020"));
  // The hot-water choice was valid in itself. It stays at 0 because the refused year stops the
  // whole exchange, not just its own field.
  EXPECT_EQ(variante->m_nWarmwasserArt, 0);
  EXPECT_EQ(kalm::host::GetRecords().calculations, 0);
  EXPECT_EQ(kalm::host::GetRecords().modifiedMarks, 0);

  // Leaving it unchanged marks nothing either.
  kalm::mfc::ClearMessageBoxes();
  // Brings the edit and the list back to the stored values, so the next entry equals what is saved
  // and counts as no change.
  page->UpdateData(FALSE);
  Eingeben(5249, L"2020");
  EXPECT_TRUE(MessageTexts().empty());
  EXPECT_EQ(kalm::host::GetRecords().calculations, 0);
  EXPECT_EQ(kalm::host::GetRecords().modifiedMarks, 0);
}

TEST_F(AnlagendatenTest, CooledAreaIsKeptWithinZeroAndTheUsefulArea) {
  CTranslationManager::GetInstance()->SetMarkingPrefix(L"T:");
  // The area edit is open just for this combination of edition 0, new building and a cooling kind;
  // without it the entries below could not be typed.
  variante->enRegelwerk = 0;
  variante->enGebaeudeZustand = 0;
  variante->m_nKuehlArt = 2;
  variante->m_dKuehlflaeche = 40.0;
  page->UpdateData(FALSE);
  const CString kleiner = L"Die Nutzfl\u00e4che (K\u00fchlung) darf nicht kleiner Null sein.\nWert wird angepasst.";
  const CString groesser =
      L"Die Nutzfl\u00e4che (K\u00fchlung) darf nicht gr\u00f6\u00dfer als die Geb\u00e4udenutzfl\u00e4che sein.\n"
      L"Wert wird angepasst.";
  const struct {
    const wchar_t* eingabe;
    double gespeichert;
    std::vector<CString> meldungen;  // shown untranslated
  } faelle[] = {
      {L"-5", 0.0, {kleiner}},
      {L"1000", kBoxAN, {groesser}},
      {L"80", 80.0, {}},
  };
  // The rows build on each other: the stored area goes from 40 to 0, then to 153.6, then to 80.
  // The checks after the loop rely on that last 80.
  for (const auto& f : faelle) {
    SCOPED_TRACE(CString(f.eingabe).ToUtf8());
    kalm::mfc::ClearMessageBoxes();
    Eingeben(5253, f.eingabe);
    EXPECT_EQ(MessageTexts(), f.meldungen);
    EXPECT_NEAR(variante->m_dKuehlflaeche, f.gespeichert, 1e-9);
  }

  // An existing building shows 0 and keeps the stored area through a save.
  variante->enGebaeudeZustand = 1;
  page->UpdateData(FALSE);
  EXPECT_EQ(Text(5253), CString(L"0"));
  kalm::ui::Driver driver(*page);
  // Clicking an unrelated box makes the page save while the area edit shows 0. That 0 must not
  // replace the stored 80.
  ASSERT_TRUE(driver.Click(5266));
  EXPECT_DOUBLE_EQ(variante->m_dKuehlflaeche, 80.0);

  // No cooling chosen: stored directly, the area edit is closed and shows 0.
  variante->enGebaeudeZustand = 0;
  page->UpdateData(FALSE);
  ASSERT_TRUE(driver.Pick(5046, 0));
  EXPECT_EQ(variante->m_nKuehlArt, 0);
  EXPECT_FALSE(Enabled(5253));
  EXPECT_EQ(Text(5253), CString(L"0"));
}

// Unlike a year out of range, a storey count below one does not stop the exchange: the old count
// returns to the edit and the other fields are still saved.
TEST_F(AnlagendatenTest, LessThanOneStoreyIsRefusedAndTheRestOfTheExchangeApplied) {
  CTranslationManager::GetInstance()->SetMarkingPrefix(L"T:");
  kalm::ui::Driver driver(*page);
  // The PV power and storey edits are enabled only while PV is ticked, so this must come before
  // typing. Its own records are cleared afterwards.
  ASSERT_TRUE(driver.Click(5270));
  ASSERT_TRUE(variante->IsPVVorhanden());
  ASSERT_EQ(variante->GetAnzahlGeschosse(), 1);
  kalm::host::ClearRecords();
  kalm::mfc::ClearMessageBoxes();

  page->SetDlgItemText(5254, L"4.5");  // typed, its focus not yet lost
  Eingeben(5257, L"0");
  EXPECT_EQ(MessageTexts(), (std::vector<CString>{L"T:Die Eingabe von weniger als einem Geschoss ist nicht zul\u00e4ssig"}));
  EXPECT_EQ(variante->GetAnzahlGeschosse(), 1);
  EXPECT_EQ(Text(5257), CString(L"1"));
  EXPECT_DOUBLE_EQ(variante->GetPVLeistung(), 4.5);
  EXPECT_EQ(kalm::host::GetRecords().calculations, 1);

  Eingeben(5257, L"3");
  EXPECT_EQ(variante->GetAnzahlGeschosse(), 3);
  // The records were not cleared in between, so this is the second calculation in total: one for
  // each entry.
  EXPECT_EQ(kalm::host::GetRecords().calculations, 2);
}

TEST_F(AnlagendatenTest, UserEntersTheFreeCarrier) {
  ASSERT_EQ(variante->m_bBenutzerTraeger, 0);
  kalm::ui::Driver driver(*page);
  ASSERT_TRUE(driver.Click(5278));
  EXPECT_EQ(variante->m_bBenutzerTraeger, 1);
  EXPECT_FALSE(ReadOnly(5251));
  EXPECT_TRUE(Enabled(5047));

  const struct {
    int id;
    const wchar_t* eingabe;
    const wchar_t* meldung;  // nullptr: accepted
  } faelle[] = {
      {5250, L"Nahw\u00e4rme S\u00fcd", nullptr},
      {5251, L"6", L"Bitte geben Sie eine Zahl zwischen 0 und 5 ein."},
      {5251, L"0,7", nullptr},
      {5252, L"1200", L"Bitte geben Sie eine Zahl zwischen 0 und 1000 ein."},
      {5252, L"150", nullptr},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(CString(f.eingabe).ToUtf8());
    kalm::mfc::ClearMessageBoxes();
    // Taken before each entry, so a refused value can be compared with the untouched number. Each
    // refused row comes before the accepted one for the same field.
    const double fp = Traeger().Fp, co2 = Traeger().CO2;
    Eingeben(f.id, f.eingabe);
    const std::vector<CString> erwartet = f.meldung != nullptr ? std::vector<CString>{f.meldung} : std::vector<CString>{};
    EXPECT_EQ(MessageTexts(), erwartet);
    if (f.meldung != nullptr) {
      EXPECT_EQ(Traeger().Fp, fp) << "a refused value writes nothing";
      EXPECT_EQ(Traeger().CO2, co2);
    }
  }
  EXPECT_EQ(Traeger().Name, CString(L"Nahw\u00e4rme S\u00fcd"));
  // The comma is read as a decimal separator here, while the storey test enters 4.5 with a point;
  // both forms are understood.
  EXPECT_DOUBLE_EQ(Traeger().Fp, 0.7);
  EXPECT_DOUBLE_EQ(Traeger().CO2, 150.0);

  kalm::host::ClearRecords();
  ASSERT_TRUE(driver.Pick(5047, CString(L"Regenerativ: Solar")));
  EXPECT_EQ(Traeger().Klasse, 6);
  EXPECT_EQ(kalm::host::GetRecords().calculations, 1);
  EXPECT_EQ(page->m_cbFernwaerme.GetCurSel(), 6);

  ASSERT_TRUE(driver.Click(5278));
  EXPECT_EQ(variante->m_bBenutzerTraeger, 0);
  EXPECT_TRUE(ReadOnly(5250));
  EXPECT_FALSE(Enabled(5047));
}

TEST_F(AnlagendatenTest, UserSwitchesMethodHotWaterBalancingAndEntersPv) {
  kalm::ui::Driver driver(*page);
  ASSERT_TRUE(driver.Pick(5045, 1));
  EXPECT_EQ(variante->m_nWarmwasserArt, 1);

  kalm::host::ClearRecords();
  ASSERT_EQ(variante->m_bHydraulischAbgeglichen, 1);
  ASSERT_TRUE(driver.Click(5266));
  EXPECT_EQ(variante->m_bHydraulischAbgeglichen, 0);
  EXPECT_GE(kalm::host::GetRecords().modifiedMarks, 1);
  EXPECT_GE(kalm::host::GetRecords().calculations, 1);

  // PV with a battery: each control opens as its flag is ticked.
  EXPECT_FALSE(Enabled(5254));
  ASSERT_TRUE(driver.Click(5270));
  EXPECT_TRUE(variante->IsPVVorhanden());
  EXPECT_TRUE(Enabled(5254));
  EXPECT_FALSE(Enabled(5256));
  Eingeben(5254, L"6,5");
  EXPECT_DOUBLE_EQ(variante->GetPVLeistung(), 6.5);
  ASSERT_TRUE(driver.Click(5271));
  EXPECT_TRUE(variante->HatBatteriespeicher());
  Eingeben(5256, L"8");
  EXPECT_DOUBLE_EQ(variante->GetBatterieKapazitaet(), 8.0);
  Eingeben(5257, L"2");
  EXPECT_EQ(variante->GetAnzahlGeschosse(), 2);

  // Detailed lines: the line pages replace the diagram page.
  kalm::host::ClearRecords();
  ASSERT_TRUE(driver.Click(5207));
  EXPECT_EQ(variante->enAnlagenVerfahren, 2);
  // The start values are the opposite of what is expected, so a missing record fails the test. If
  // a page is recorded more than once, the last entry counts.
  bool heizung = false, diagramm = true;
  for (const auto& v : kalm::host::GetRecords().views) {
    if (v.className == CString(L"CKalmHzEingabePage")) heizung = v.show;
    if (v.className == CString(L"CKalmDiagrammeProduktePage")) diagramm = v.show;
  }
  EXPECT_TRUE(heizung);
  EXPECT_FALSE(diagramm);
  ASSERT_TRUE(driver.Click(5206));
  EXPECT_EQ(variante->enAnlagenVerfahren, 3);
  EXPECT_TRUE(MessageTexts().empty());
}

// The sample with one heating, one ventilation (its second removed) and one hot-water line.
class AnlagendatenStraengeTest : public AnlagendatenTest {
 protected:
  // Calls the box house SetUp directly and skips that of AnlagendatenTest, so the page is not
  // opened on the box house first. The pages are closed before the project changes, and variante
  // is fetched anew because the old pointer belongs to the previous project.
  void SetUp() override {
    kalm::pages::testing::BoxHausTest::SetUp();
    kalm::host::ClosePages();
    CString error;
    ASSERT_TRUE(kalm::host::OpenProject(CString(KALM_LINES_HOUSE), &error)) << error.ToUtf8();
    variante = GetBasisVariante();
    ASSERT_NE(variante, nullptr);
    ASSERT_EQ(variante->enAnlagenVerfahren, 2);
    ASSERT_EQ(variante->GetHeizungStrangAnzahl(), 1);
    ASSERT_EQ(variante->GetLueftungStrangAnzahl(), 2);
    ASSERT_TRUE(GetLueftungDaten(variante)->RemoveChild(variante->GetLueftungStrang(1), true));
    ASSERT_EQ(variante->GetLueftungStrangAnzahl(), 1);
    ASSERT_EQ(variante->GetTrinkwasserStrangAnzahl(), 1);
    // Starts with the flag off, so the test's click turns it on. Opening comes last because the
    // page has to load this prepared state.
    variante->m_bMehrereStraenge = 0;
    Oeffnen();
  }
};

TEST_F(AnlagendatenStraengeTest, SeveralLinesFlagOpensTheStrandPageAndIsForcedByTwoLines) {
  EXPECT_TRUE(Enabled(5269)) << "detailed lines, one of each";
  kalm::ui::Driver driver(*page);
  ASSERT_TRUE(driver.Click(5269));
  EXPECT_EQ(variante->m_bMehrereStraenge, 1);
  bool strang = false;
  for (const auto& v : kalm::host::GetRecords().views)
    if (v.className == CString(L"CKalmStrangdatenPage")) strang = v.show;
  EXPECT_TRUE(strang);

  // A second heating line: the next load switches the flag on and closes the box.
  variante->m_bMehrereStraenge = 0;
  CKalmHeizungDaten* daten = GetHeizungDaten(variante);
  ASSERT_NE(daten, nullptr);
  daten->AddChild(nullptr);
  ASSERT_EQ(variante->GetHeizungStrangAnzahl(), 2);
  // This load also writes to the variant: with two heating lines the flag goes from 0 to 1, and
  // the box is disabled so the user cannot untick it.
  page->UpdateData(FALSE);
  EXPECT_EQ(variante->m_bMehrereStraenge, 1);
  EXPECT_EQ(page->IsDlgButtonChecked(5269), BST_CHECKED);
  EXPECT_FALSE(Enabled(5269));
}

}  // namespace
