// The building-data page on the box house: enable states and list entries by procedure,
// status and input method, the GEG 2020 year texts, the living area, and a user's way
// through it; the surface-resistances dialog it opens.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "QHTBase.h"
#include "afxwin.h"
#include "frame/projekt_item.h"
#include "frame/projekt_zugriff.h"
#include "frame/variante.h"
#include "host/hostui.h"
#include "mfc/driver/driver.h"
#include "mfc/input.h"
#include "mfc/modal.h"
#include "mfc/msgbox.h"
#include "mfc/ui.h"
#include "pages/allgemeine_gebaeudedaten_page.h"
#include "pages/waermeuebergang_dlg.h"
#include "trav/translation.h"
#include "modul_fixture.h"

namespace {

using kalm::pages::testing::MessageTexts;

constexpr int kEfh = 0, kBuero = 4;  // the host's building types

// Fixture that puts the building-data page on screen before each test. Tests set fields of
// variante directly, then call UpdateData(FALSE), which loads them into the controls and brings
// enable states and lists up to date; UpdateData(TRUE) goes the other way.
class GebaeudedatenTest : public kalm::pages::testing::BoxHausTest {
 protected:
  // The element is selected and the messages pumped before the page is activated and cast. Records
  // and message boxes are cleared last, so that a test counts only what it causes itself. A null
  // page ends the test here, before a helper can use it.
  void SetUp() override {
    BoxHausTest::SetUp();
    kalm::host::SelectElement(variante);
    kalm::ui::PumpMessages();
    ASSERT_TRUE(kalm::host::ActivatePage(CString(L"Geb\u00e4udedaten")));
    page = dynamic_cast<CKalmAllgemeineGebaeudedatenPage*>(kalm::host::ActivePage());
    ASSERT_NE(page, nullptr);
    kalm::host::ClearRecords();
    kalm::mfc::ClearMessageBoxes();
  }
  // The helpers use the control without a null check, so the ID must exist on the page.
  bool Enabled(int id) const { return page->GetDlgItem(id)->IsWindowEnabled() != FALSE; }
  bool ReadOnly(int id) const { return (page->GetDlgItem(id)->GetStyle() & ES_READONLY) != 0; }
  // Reads the control's own style bit, so the answer doesn't depend on whether a parent window is
  // shown.
  bool Visible(int id) const { return (page->GetDlgItem(id)->GetStyle() & WS_VISIBLE) != 0; }
  CString Text(int id) const {
    CString t;
    page->GetDlgItemText(id, t);
    return t;
  }
  // Returns the texts in list order, which makes a comparison check order and number as well. An
  // empty box gives an empty vector.
  static std::vector<CString> Entries(const CComboBox& box) {
    std::vector<CString> out(static_cast<size_t>(box.GetCount()));
    for (int i = 0; i < box.GetCount(); ++i) box.GetLBText(i, out[static_cast<size_t>(i)]);
    return out;
  }

  CKalmAllgemeineGebaeudedatenPage* page = nullptr;
};

TEST_F(GebaeudedatenTest, HiddenControlsAndTheLivingAreaButton) {
  for (int id : {5213, 5079, 5077, 5000, 5001}) EXPECT_FALSE(Visible(id)) << id;
  EXPECT_EQ(page->m_btnWohnflaeche.GetBitmapId(), 329u);
  EXPECT_EQ(page->m_btnWohnflaeche.GetMaskColor(), RGB(255, 0, 255));
  CHtHelpRecord record;
  // The return value tells whether there is a topic: 1 for ID 0, which yields the start page, and
  // 0 for the control 5124.
  EXPECT_EQ(kalm::host::RequestHelp(WM_HT_HELPTOPIC, 0, record), 1);
  EXPECT_EQ(record.m_strText, CString(L"Kalm.chm::html\\start.htm"));
  EXPECT_EQ(kalm::host::RequestHelp(WM_HT_HELPTOPIC, 5124, record), 0);
}

TEST_F(GebaeudedatenTest, EnableStatesByProcedureStatusMethodAndNightSetback) {
  // Each row gives the inputs first, then the expected enable states in the order of the column
  // comment. The rows differ in few inputs, so a failing row points at the condition behind it:
  // the first two differ only in the setback and integrated flags, which switch 5122/5123 and 5121
  // off while their check boxes 5119 and 5120 stay enabled.
  const struct {
    const char* name;
    int monat, zustand, verfahren, absenkung, integriert;
    bool bauweise, dichtheit, wb, wbEdit, absenkungCheck, absenkungWerte, integriertCheck, integriertWert;
  } faelle[] = {
      // monthly, status, method, setback, integrated | 5116/17, 5043, 1160, 5118, 5119, 5122/23, 5120, 5121
      {"monthly, new, envelope, setback", 1, 0, 0, 1, 1, true, true, true, true, true, true, true, true},
      {"monthly, new, envelope, no setback", 1, 0, 0, 0, 0, true, true, true, true, true, false, true, false},
      {"heating period, new, envelope", 0, 0, 0, 1, 1, false, true, false, false, false, false, false, true},
      {"heating period, existing, envelope", 0, 1, 0, 1, 0, false, true, true, false, false, false, false, false},
      {"monthly, existing, quick entry", 1, 2, 1, 1, 1, false, false, true, false, false, false, false, false},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    variante->m_nBilanzVerfahren = f.monat;
    variante->enGebaeudeZustand = f.zustand;
    variante->enEingabeVerfahren = f.verfahren;
    variante->m_bNachtabsenkung = f.absenkung;
    variante->m_bIntegrierteHeizflaechen = f.integriert;
    // The fields were changed without the page's knowledge; without this load the controls would
    // still show the states of the previous row.
    page->UpdateData(FALSE);
    EXPECT_EQ(Enabled(5116), f.bauweise);
    EXPECT_EQ(Enabled(5117), f.bauweise);
    EXPECT_EQ(Enabled(5043), f.dichtheit);
    EXPECT_EQ(Enabled(1160), f.wb);
    EXPECT_EQ(Enabled(5118), f.wbEdit);
    EXPECT_EQ(Enabled(5119), f.absenkungCheck);
    EXPECT_EQ(Enabled(5122), f.absenkungWerte);
    EXPECT_EQ(Enabled(5123), f.absenkungWerte);
    EXPECT_EQ(Enabled(5120), f.integriertCheck);
    // The value doesn't simply follow its check box: in the heating-period row for a new building
    // 5120 is disabled, yet 5121 is enabled because the flag is 1. With quick entry the same flag
    // leaves it disabled.
    EXPECT_EQ(Enabled(5121), f.integriertWert);
    // Depends on the input method alone, and is checked although the control is hidden.
    EXPECT_EQ(Enabled(5213), f.verfahren == 0);
  }
}

TEST_F(GebaeudedatenTest, ListEntriesByProcedureAndStatusUntranslated) {
  // A text fetched through the translation manager would carry this prefix, so equality with the
  // plain texts below shows that the entries are not translated.
  CTranslationManager::GetInstance()->SetMarkingPrefix(L"T:");
  const CString ohne = L"ohne Dichtheitspr\u00fcfung";
  const CString mit2 = L"mit Dichtheitspr\u00fcfung\n(Messprotokoll muss beigef\u00fcgt werden)";
  // Adds a third line to the two of mit2; zeilenMit in the table must match the number of lines in
  // the text.
  const CString mit3 = mit2 + L"\nEvtl. Ber\u00fccksichtigung der L\u00fcftungsanlage";
  const CString undicht = L"offensichtliche Undichtigkeiten";
  const CString iso = L"Berechnung nach E EN ISO 10211-2";
  const struct {
    const char* name;
    int monat, zustand;
    std::vector<CString> dichtheit, wb;
    int zeilenMit;
  } faelle[] = {
      {"monthly, new", 1, 0, {ohne, mit3}, {iso, L"mit Ber\u00fccksichtigung von DIN 4108 Bbl. 2",
                                              L"ohne Ber\u00fccksichtigung von DIN 4108 Bbl. 2"}, 3},
      {"heating period, existing", 0, 1, {ohne, mit2, undicht},
       {iso, L"Regelfall (Uwb = 0,10 W/(m\u00b2K))", L"Innenliegende D\u00e4mmung (>50% Anteil)",
        L"Modernisierung aller zug\u00e4ng. W\u00e4rmebr\u00fccken"}, 2},
      {"heating period, new", 0, 0, {ohne, mit2}, {}, 2},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    variante->m_nBilanzVerfahren = f.monat;
    variante->enGebaeudeZustand = f.zustand;
    page->UpdateData(FALSE);
    EXPECT_EQ(Entries(page->m_cbDichtheit), f.dichtheit);
    EXPECT_EQ(Entries(page->m_cbWaermebruecken), f.wb);
    // The second entry is as high as its lines.
    const int eine = page->m_cbWaermebruecken.GetCount() > 0 ? page->m_cbWaermebruecken.GetItemHeight(0) / 2
                                                             : page->m_cbDichtheit.GetItemHeight(1) / f.zeilenMit;
    EXPECT_GT(eine, 0);
    // With a filled thermal-bridge list, the line height is half the height of that list's first
    // entry, so the three-line text must be one and a half times as high as that entry. With an
    // empty list it comes from the entry itself, and the check only proves that the height divides
    // evenly: 26 / 2 = 13 passes, 27 would give 2 * 13 = 26 and fail.
    EXPECT_EQ(page->m_cbDichtheit.GetItemHeight(1), f.zeilenMit * eine);
  }
}

TEST_F(GebaeudedatenTest, Geg2020YearTextsInformAndAreStoredTrimmed) {
  // One character more than the limit of 64 named in the message.
  const CString lang65(L'7', 65);
  // The messages only inform: the single letter and the 65 characters are stored as typed. In the
  // first row the leading blank and hyphen are cut off, and the message still appears. Under rule
  // set 1 even the leading blank is kept.
  const struct {
    const char* name;
    int regelwerk, feld;  // 5124 construction year, 5125 year of modification
    CString eingabe, gespeichert;
    std::vector<CString> meldungen;
  } faelle[] = {
      {"construction year with blank and hyphen", 2, 5124, L" -1975", L"1975",
       {L"Das Baujahr darf nur mit einer Ziffer oder einem Buchstaben beginnen."}},
      {"one letter", 2, 5125, L"x", L"x",
       {L"Der Text f\u00fcr das \u00c4nderungsjahr muss mindestens zwei Zeichen lang sein."}},
      {"65 characters", 2, 5125, lang65, lang65,
       {L"Der Text f\u00fcr das \u00c4nderungsjahr darf nicht mehr als 64 Zeichen lang sein."}},
      {"2014: no checks", 1, 5125, L" x", L" x", {}},
  };
  // Preset to a value that none of the rows types, so a text written to the wrong field would
  // show.
  variante->m_Druckdaten.Jahr3 = L"2004";
  const CString klimaJahr = variante->m_Druckdaten.Jahr3;
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    variante->enRegelwerk = f.regelwerk;
    page->UpdateData(FALSE);
    // Cleared after the load, so that only messages from typing and leaving the field are
    // compared.
    kalm::mfc::ClearMessageBoxes();
    kalm::ui::Driver driver(*page);
    ASSERT_TRUE(driver.Type(static_cast<UINT>(f.feld), f.eingabe));
    driver.Leave();
    // The modification year is the field the certificate prints after the construction year;
    // the air-conditioning year beside it stays as it was.
    EXPECT_EQ(f.feld == 5124 ? variante->m_Druckdaten.Baujahr : variante->m_Druckdaten.Text1, f.gespeichert);
    EXPECT_EQ(variante->m_Druckdaten.Jahr3, klimaJahr);
    EXPECT_EQ(MessageTexts(), f.meldungen);
    // The field must show the stored text too, so a trimmed entry has to come back into the
    // control.
    EXPECT_EQ(Text(f.feld), f.gespeichert);
  }
}

TEST_F(GebaeudedatenTest, LivingAreaFromUsefulAreaInWholeSquareMetres) {
  htPrj()->setGebTyp(kEfh);
  const double A_N = variante->GetAN(true);
  ASSERT_GT(A_N, 0.0);
  const struct {
    // The useful area is divided by 1.2 without and by 1.35 with a heated cellar. For an area of
    // 200 that gives 166.67, stored as 167, and 148.15, stored as 148.
    int keller;
    double faktor;
  } faelle[] = {{0, 1.2}, {1, 1.35}};
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.faktor);
    variante->m_bKellerBeheizt = f.keller;
    variante->m_dWohnflaeche = 12.0;
    // Back to an area entered by the user: the button is enabled and the field has the user font.
    // The second pass needs this reset, because the click in the first has disabled the button.
    variante->m_byWohnflaecheAusAN = 0;
    page->UpdateData(FALSE);
    EXPECT_TRUE(Enabled(5178));
    EXPECT_EQ(page->GetDlgItem(5064)->GetFont(), htGetUserFont());
    kalm::ui::Driver driver(*page);
    ASSERT_TRUE(driver.Click(5178));
    EXPECT_DOUBLE_EQ(variante->m_dWohnflaeche, std::floor(A_N / f.faktor + 0.5));
    EXPECT_FALSE(Enabled(5178)) << "disabled at the next load";
    EXPECT_EQ(page->GetDlgItem(5064)->GetFont(), htGetNormalFont());
    // The counter is not cleared between the passes, so it covers the loads and clicks of both.
    EXPECT_EQ(kalm::host::GetRecords().calculations, 0) << "nothing recalculated";
  }
}

TEST_F(GebaeudedatenTest, NonResidentialLivingAreaIsNeitherEditableNorWritten) {
  htPrj()->setGebTyp(kBuero);
  variante->m_dWohnflaeche = 80.0;
  page->UpdateData(FALSE);
  EXPECT_FALSE(Enabled(5064));
  EXPECT_EQ(Text(5064), CString(L"0"));
  // Setting the text from code works on a disabled edit too. The save must therefore leave the
  // field out by itself: neither the 95 nor the displayed 0 may replace the stored 80.
  page->SetDlgItemText(5064, L"95");
  page->UpdateData(TRUE);
  EXPECT_DOUBLE_EQ(variante->m_dWohnflaeche, 80.0);
}

TEST_F(GebaeudedatenTest, UserPicksOwnThermalBridgeValueAndTicksNightSetback) {
  variante->m_nBilanzVerfahren = 1;
  variante->enGebaeudeZustand = 0;
  variante->m_bNachtabsenkung = 0;
  page->UpdateData(FALSE);
  kalm::host::ClearRecords();
  kalm::ui::Driver driver(*page);
  // The first entry gives kind 0, for which the value in 5118 can be typed; the text with a
  // decimal comma is then read as 0.08.
  ASSERT_TRUE(driver.Pick(1160, 0));
  EXPECT_EQ(variante->GetWBZuschlagArt(), 0);
  EXPECT_FALSE(ReadOnly(5118));
  ASSERT_TRUE(driver.Type(5118, L"0,08"));
  driver.Leave();
  EXPECT_DOUBLE_EQ(variante->GetWBZuschlag(), 0.08);
  // Kept as a base, since the pick and the edit are only required to calculate at least once
  // together, while the tick below must add exactly one calculation.
  const int rechnungen = kalm::host::GetRecords().calculations;
  EXPECT_GE(rechnungen, 1);

  EXPECT_FALSE(Enabled(5122));
  EXPECT_FALSE(Enabled(5123));
  ASSERT_TRUE(driver.Click(5119));
  EXPECT_EQ(variante->m_bNachtabsenkung, 1);
  EXPECT_TRUE(Enabled(5122));
  EXPECT_TRUE(Enabled(5123));
  EXPECT_EQ(kalm::host::GetRecords().calculations, rechnungen + 1);
}

// The surface-resistances dialog as the page's (hidden) button opens it.
class WaermeUebergangTest : public GebaeudedatenTest {
 protected:
  // The script entry is registered first, because the page's handler runs the dialog modally and
  // returns only once it is closed. If drive has not closed the dialog, it is cancelled here so
  // that the modal loop ends.
  void Run(std::function<void(CWaermeUebergang&)> drive) {
    kalm::ui::Script::Current().Dialog(RUNTIME_CLASS(CWaermeUebergang), [drive](CDialog& dlg) {
      drive(static_cast<CWaermeUebergang&>(dlg));
      if (dlg.IsRunning()) dlg.EndDialog(IDCANCEL);
    });
    page->OnWaermeUebergang();
  }
  CKalmProjektItem* projekt = nullptr;
  // The resistances belong to the project item, not to the variant, so the tests set and check
  // them there.
  void SetUp() override {
    GebaeudedatenTest::SetUp();
    projekt = GetProjektItem();
    ASSERT_NE(projekt, nullptr);
  }
};

TEST_F(WaermeUebergangTest, StandardThenOkStoresTheDefaultsAsFloatsWidened) {
  // 0.5 differs from all the defaults, so an element that was not overwritten would be noticed.
  for (int i = 0; i < 3; ++i) projekt->m_dRsi[i] = projekt->m_dRse[i] = 0.5;
  CString aufwaerts;
  Run([&](CWaermeUebergang& dlg) {
    EXPECT_EQ(dlg.GetDlgItemTextW(1004), CString(L"0.50"));
    EXPECT_EQ(dlg.GetDlgItemTextW(1014), CString(L"Richtung des W\u00e4rmestroms"));
    EXPECT_EQ(dlg.GetDlgItemTextW(1009), CString(L"Abw\u00e4rts"));
    kalm::ui::Driver driver(dlg);
    ASSERT_TRUE(driver.Click(131));
    aufwaerts = dlg.GetDlgItemTextW(1004);
    ASSERT_TRUE(driver.Click(IDOK));
  });
  EXPECT_EQ(aufwaerts, CString(L"0.10"));
  EXPECT_EQ(projekt->m_dRsi[0], static_cast<double>(0.10f));
  EXPECT_EQ(projekt->m_dRsi[1], static_cast<double>(0.13f));
  EXPECT_EQ(projekt->m_dRsi[2], static_cast<double>(0.17f));
  for (int i = 0; i < 3; ++i) EXPECT_EQ(projekt->m_dRse[i], static_cast<double>(0.04f)) << i;
  // Shows the widening: 0.13f is about 0.129999995 as a double and 0.10f about 0.100000001, so
  // comparing with the plain double literals would fail.
  EXPECT_LT(projekt->m_dRsi[1], 0.13);
  EXPECT_GT(projekt->m_dRsi[0], 0.1);
  EXPECT_EQ(kalm::host::GetRecords().calculations, 1) << "the page applies after OK";
}

TEST_F(WaermeUebergangTest, AValueAboveOneIsRefusedOnceAndNothingStored) {
  const double rsi[3] = {0.10, 0.13, 0.17};
  for (int i = 0; i < 3; ++i) {
    projekt->m_dRsi[i] = rsi[i];
    projekt->m_dRse[i] = 0.04;
  }
  Run([&](CWaermeUebergang& dlg) {
    kalm::ui::Driver driver(dlg);
    ASSERT_TRUE(driver.Type(1002, L"1.2"));
    // This value is within the range, but must not be stored either: one refused field holds back
    // the whole dialog.
    ASSERT_TRUE(driver.Type(1004, L"0.2"));
    ASSERT_TRUE(driver.Click(IDOK));
    // The refused OK leaves the dialog open; Run then cancels it.
    EXPECT_TRUE(dlg.IsRunning());
  });
  ASSERT_EQ(MessageTexts(), (std::vector<CString>{L"Es sind nur Zahlen im Bereich von\n 0.0 bis 1.0 erlaubt."}));
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(projekt->m_dRsi[i], rsi[i]);
    EXPECT_EQ(projekt->m_dRse[i], 0.04);
  }
  EXPECT_EQ(kalm::host::GetRecords().calculations, 0);
}

TEST_F(WaermeUebergangTest, OkWithoutEditKeepsValuesAndAStoredValueOutOfRangeFailsTheLoad) {
  // Three decimals must survive the display, which shows 0.5 as 0.50; a text rounded to two would
  // change the value on OK.
  projekt->m_dRsi[1] = 0.125;
  Run([&](CWaermeUebergang& dlg) {
    EXPECT_EQ(dlg.GetDlgItemTextW(1006), CString(L"0.125"));
    kalm::ui::Driver driver(dlg);
    ASSERT_TRUE(driver.Click(IDOK));
  });
  EXPECT_EQ(projekt->m_dRsi[1], 0.125);
  EXPECT_TRUE(MessageTexts().empty());

  projekt->m_dRse[0] = 1.5;
  Run([&](CWaermeUebergang& dlg) {
    // The message comes from the load itself, before any input. The first half left none, so the
    // count is exactly one.
    EXPECT_EQ(MessageTexts().size(), 1u);
    kalm::ui::Driver driver(dlg);
    ASSERT_TRUE(driver.Click(131));  // "Standard" mends it
    ASSERT_TRUE(driver.Click(IDOK));
  });
  EXPECT_EQ(projekt->m_dRse[0], static_cast<double>(0.04f));
}

TEST_F(WaermeUebergangTest, EnterMovesOnInAnEditAndPressesStandard) {
  projekt->m_dRsi[0] = 0.3;
  Run([&](CWaermeUebergang& dlg) {
    kalm::ui::Driver driver(dlg);
    ASSERT_TRUE(driver.Focus(1004));
    driver.Key(VK_RETURN);
    EXPECT_TRUE(dlg.IsRunning());
    ASSERT_NE(CWnd::GetFocus(), nullptr);
    // Enter in an edit moves the focus to the next field instead of triggering OK, which would
    // close the dialog.
    EXPECT_EQ(CWnd::GetFocus()->GetDlgCtrlID(), 1005);
    ASSERT_TRUE(driver.Focus(131));
    driver.Key(VK_RETURN);
    EXPECT_TRUE(dlg.IsRunning());
    EXPECT_EQ(dlg.GetDlgItemTextW(1004), CString(L"0.10"));
  });
  // Standard changed only the controls; since Run cancels the dialog, the stored 0.3 stays.
  EXPECT_EQ(projekt->m_dRsi[0], 0.3) << "cancelled";
}

}  // namespace
