// The print-data dialogs run modally on the box house and driven as a user would: what a
// click or a focus loss stores at once, the states by edition, the GEG renewable texts and
// the mark of the project after Escape.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "QHTBase.h"
#include "frame/resource_guard.h"
#include "mfc/driver/driver.h"
#include "modul_fixture.h"
#include "print/druckdaten_dlg.h"

namespace {

using kalm::pages::testing::BoxHausTest;

class DruckdatenDlgTest : public BoxHausTest {
 protected:
  void SetUp() override {
    BoxHausTest::SetUp();
    gebTyp_ = htPrj()->getGebTyp();
    regelwerk_ = variante->enRegelwerk;
  }
  void TearDown() override {
    htPrj()->setGebTyp(gebTyp_);
    variante->enRegelwerk = regelwerk_;
    BoxHausTest::TearDown();
  }
  // Runs the dialog under the module's resources, driven by drive.
  template <class D>
  INT_PTR Run(std::function<void(CDialog&, kalm::ui::Driver&)> drive) {
    D dlg;
    const CRuntimeClass* dlgKlasse = dlg.GetRuntimeClass();
    kalm::ui::Script::Current().Dialog(dlgKlasse, [&](CDialog& d) {
      kalm::ui::Driver driver(d);
      drive(d, driver);
      if (d.IsWindowVisible()) d.EndDialog(IDCANCEL);
    });
    CModulResourceGuard guard;
    return dlg.DoModal();
  }
  static std::vector<CString> Boxes() {
    std::vector<CString> out;
    for (const auto& m : kalm::mfc::MessageBoxes()) out.push_back(m.text);
    return out;
  }
  static CString Text(CDialog& d, UINT id) {
    CString s;
    d.GetDlgItemText(id, s);
    return s;
  }
  static bool Enabled(CDialog& d, UINT id) { return d.GetDlgItem(id)->IsWindowEnabled() != FALSE; }
  static bool ReadOnly(CDialog& d, UINT id) { return (d.GetDlgItem(id)->GetStyle() & ES_READONLY) != 0; }

  int gebTyp_ = 0;
  int regelwerk_ = 0;
};

// The labels of the controls, and the radios in their order: a click on the n-th radio of a
// group stores n.
TEST_F(DruckdatenDlgTest, DemandDialogStoresEachClickAtOnce) {
  variante->enRegelwerk = 1;
  sDruckdaten& d = variante->m_Druckdaten;
  d.Anlass = 0;
  d.ErhobenVon = 0;
  d.ZusatzInfo = 0;
  d.AlternativWarmwasser = 0;
  d.LueftungMitWrg = 0;
  const INT_PTR r = Run<CKalmDruckdatenDlg>([&](CDialog& dlg, kalm::ui::Driver& driver) {
    const struct {
      UINT id;
      const wchar_t* text;
    } labels[] = {{5160, L"Neubau"}, {5161, L"Vermietung/ Verkauf"}, {5162, L"Modernisierung"},
                  {5163, L"Sonstiges (freiwillig)"}, {5151, L"Aussteller"}, {5152, L"Eigent\u00fcmer"},
                  {5144, L"Warmwasser"}, {5148, L"Schachtl\u00fcftung"},
                  {5147, L"L\u00fcftungsanlage mit W\u00e4rmer\u00fcckgewinnung"}, {5333, L"Anlage zur K\u00fchlung"},
                  {5369, L"Alternative Energieversorgungssysteme werden genutzt f\u00fcr:"}, {1, L"Beenden"}};
    for (const auto& l : labels) EXPECT_EQ(Text(dlg, l.id), CString(l.text)) << l.id;
    ASSERT_TRUE(driver.Click(5162));
    EXPECT_EQ(d.Anlass, 2);
    ASSERT_TRUE(driver.Click(5152));
    EXPECT_EQ(d.ErhobenVon, 1);
    ASSERT_TRUE(driver.Click(5140));
    EXPECT_EQ(d.ZusatzInfo, 1);
    ASSERT_TRUE(driver.Click(5144));
    EXPECT_EQ(d.AlternativWarmwasser, 1);
    ASSERT_TRUE(driver.Click(5147));
    EXPECT_EQ(d.LueftungMitWrg, 1);
    ASSERT_TRUE(driver.Type(5064, L"Musterhausen"));
    ASSERT_TRUE(driver.Type(5065, L"12/3"));
    ASSERT_TRUE(driver.Type(5332, L"Siehe Anlage"));
    ASSERT_TRUE(driver.Click(1));
  });
  EXPECT_EQ(r, IDOK);
  EXPECT_EQ(d.Gemarkung, CString(L"Musterhausen"));
  EXPECT_EQ(d.Flurstueck, CString(L"12/3"));
  EXPECT_EQ(d.Erlaeuterungen, CString(L"Siehe Anlage"));
  EXPECT_EQ(kalm::host::GetRecords().modifiedMarks, 1);
}

// The dialog stores as the user clicks; Escape afterwards must not leave the change unmarked.
TEST_F(DruckdatenDlgTest, EscapeAfterAClickLeavesTheProjectMarkedModified) {
  variante->m_Druckdaten.Kuehlung = 0;
  const INT_PTR r = Run<CKalmDruckdatenDlg>([&](CDialog&, kalm::ui::Driver& driver) {
    ASSERT_TRUE(driver.Click(5140));
    driver.Key(VK_ESCAPE);
  });
  EXPECT_EQ(r, IDCANCEL);
  EXPECT_EQ(variante->m_Druckdaten.ZusatzInfo, 1);
  EXPECT_EQ(kalm::host::GetRecords().modifiedMarks, 1);
  // Opened and closed without a change: nothing to mark.
  kalm::host::ClearRecords();
  Run<CKalmDruckdatenDlg>([&](CDialog&, kalm::ui::Driver& driver) { driver.Key(VK_ESCAPE); });
  EXPECT_EQ(kalm::host::GetRecords().modifiedMarks, 0);
}

TEST_F(DruckdatenDlgTest, GegKeepsTheAlternativeSystemsDisabledWithTheirValues) {
  variante->enRegelwerk = 2;
  sDruckdaten& d = variante->m_Druckdaten;
  d.AlternativGeprueft = 1;
  d.AlternativHeizung = 1;
  d.AlternativKuehlung = 0;
  Run<CKalmDruckdatenDlg>([&](CDialog& dlg, kalm::ui::Driver& driver) {
    for (UINT id : {5141u, 5142u, 5143u, 5144u, 5145u, 5369u}) EXPECT_FALSE(Enabled(dlg, id)) << id;
    EXPECT_EQ(dlg.IsDlgButtonChecked(5141), 1u);
    EXPECT_EQ(dlg.IsDlgButtonChecked(5142), 1u);
    EXPECT_THROW(driver.Click(5145), kalm::ui::UserActionError);
    ASSERT_TRUE(driver.Click(5160));
    ASSERT_TRUE(driver.Click(1));
  });
  EXPECT_EQ(d.AlternativGeprueft, 1);
  EXPECT_EQ(d.AlternativHeizung, 1);
  EXPECT_EQ(d.AlternativKuehlung, 0);
}

// By the rules: 6055 offers the alternative systems except in GEG 2020 and the explanations
// from 2014 on; the consumption dialogs the free ventilation text in 2009 only, the four
// ventilation boxes, the renewable use and the explanations from 2014 on.
TEST_F(DruckdatenDlgTest, EnableStatesByDialogAndEdition) {
  struct Fall {
    const char* name;
    int edition;
    std::vector<UINT> an, aus;
  };
  const std::vector<UINT> lueftung = {5146, 5147, 5148, 5149, 5332, 5130};
  const Fall faelle[] = {
      {"6055", 0, {5141, 5142, 5143, 5144, 5145, 5369}, {5332}},
      {"6055", 1, {5141, 5142, 5143, 5144, 5145, 5369, 5332}, {}},
      {"6055", 2, {5332}, {5141, 5142, 5143, 5144, 5145, 5369}},
      {"6060", 0, {5054}, lueftung},
      {"6060", 1, lueftung, {5054}},
      {"6060", 2, lueftung, {5054}},
      {"6062", 0, {5054}, lueftung},
      {"6062", 2, lueftung, {5054}},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(testing::Message() << f.name << " edition " << f.edition);
    variante->enRegelwerk = f.edition;
    auto pruefen = [&](CDialog& dlg, kalm::ui::Driver&) {
      for (UINT id : f.an) EXPECT_TRUE(Enabled(dlg, id)) << id;
      for (UINT id : f.aus) EXPECT_FALSE(Enabled(dlg, id)) << id;
    };
    if (f.name == std::string("6055")) Run<CKalmDruckdatenDlg>(pruefen);
    else if (f.name == std::string("6060")) Run<CKalmDruckdatenVbDlg>(pruefen);
    else Run<CKalmDruckdatenVbNWGDlg>(pruefen);
  }
}

// GEG 2020: the kind and the use are checked at each save, kind first. With the use empty
// each save also gives the use's length message.
TEST_F(DruckdatenDlgTest, ResidentialConsumptionCleansTheRenewableTextsInGeg) {
  variante->enRegelwerk = 2;
  sDruckdaten& d = variante->m_Druckdaten;
  d.RegenerativArt = L"";
  d.RegenerativVerwendung = L"Warmwasser";
  const CString ersteArt(
      L"Der Text f\u00fcr die Art der erneuerbaren Energien darf nur mit einer Ziffer oder einem Buchstaben beginnen.");
  const CString laengeArt(L"Der Text f\u00fcr die Art der erneuerbaren Energien muss mindestens zwei Zeichen lang sein.");
  const struct {
    const wchar_t* getippt;
    const wchar_t* gespeichert;
    std::vector<CString> meldungen;
  } faelle[] = {
      {L"-Solar", L"Solar", {ersteArt}},
      {L"S", L"S", {laengeArt}},
      {L"", L"", {laengeArt}},
      {L"\u00d6kostrom", L"\u00d6kostrom", {}},
      {L"- 2 Module", L"2 Module", {ersteArt}},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(CString(f.getippt).ToUtf8());
    d.RegenerativArt = L"Wind";
    const INT_PTR r = Run<CKalmDruckdatenVbDlg>([&](CDialog&, kalm::ui::Driver& driver) {
      ASSERT_TRUE(driver.Type(5334, f.getippt));
      kalm::mfc::ClearMessageBoxes();
      driver.Leave();
      EXPECT_EQ(Boxes(), f.meldungen);
      EXPECT_EQ(d.RegenerativArt, CString(f.gespeichert));
      ASSERT_TRUE(driver.Click(1));
    });
    // The messages do not stop the end.
    EXPECT_EQ(r, IDOK);
    EXPECT_EQ(d.RegenerativArt, CString(f.gespeichert));
  }
  // The use: its own texts.
  d.RegenerativArt = L"Solar";
  Run<CKalmDruckdatenVbDlg>([&](CDialog&, kalm::ui::Driver& driver) {
    ASSERT_TRUE(driver.Type(5130, L"*"));
    kalm::mfc::ClearMessageBoxes();
    driver.Leave();
    EXPECT_EQ(Boxes(), (std::vector<CString>{
                           L"Der Text f\u00fcr die Verwendung der erneuerbaren Energien darf nur mit einer Ziffer oder "
                           L"einem Buchstaben beginnen.",
                           L"Der Text f\u00fcr die Verwendung der erneuerbaren Energien muss mindestens zwei Zeichen "
                           L"lang sein."}));
  });
  EXPECT_EQ(d.RegenerativVerwendung, CString());
  // Before GEG 2020 nothing is checked.
  variante->enRegelwerk = 1;
  Run<CKalmDruckdatenVbDlg>([&](CDialog&, kalm::ui::Driver& driver) {
    ASSERT_TRUE(driver.Type(5334, L"-x"));
    kalm::mfc::ClearMessageBoxes();
    driver.Leave();
    EXPECT_TRUE(Boxes().empty());
  });
  EXPECT_EQ(d.RegenerativArt, CString(L"-x"));
}

// Years, part and dwelling units of the residential dialog; a one-family house shows "1"
// and does not let the user type.
TEST_F(DruckdatenDlgTest, ResidentialConsumptionYearsAndDwellingUnits) {
  variante->enRegelwerk = 1;
  htPrj()->setGebTyp(0);
  Run<CKalmDruckdatenVbDlg>([&](CDialog& dlg, kalm::ui::Driver& driver) {
    EXPECT_EQ(Text(dlg, 5126), CString(L"1"));
    EXPECT_TRUE(ReadOnly(dlg, 5126));
    EXPECT_THROW(driver.Type(5126, L"4"), kalm::ui::UserActionError);
    ASSERT_TRUE(driver.Type(5124, L"1968"));
    driver.Leave();
    EXPECT_EQ(variante->m_Druckdaten.Baujahr, CString(L"1968"));
    ASSERT_TRUE(driver.Type(5125, L"1999"));
    driver.Leave();
    EXPECT_EQ(CString(variante->m_BaujahrAnlage), CString(L"1999"));
    ASSERT_TRUE(driver.Type(5127, L"Nordfl\u00fcgel"));
    driver.Leave();
    EXPECT_EQ(variante->m_Druckdaten.Gebaeudeteil, CString(L"Nordfl\u00fcgel"));
  });
  // A house of several dwellings (type 2): the number is the user's.
  htPrj()->setGebTyp(2);
  Run<CKalmDruckdatenVbDlg>([&](CDialog& dlg, kalm::ui::Driver& driver) {
    EXPECT_FALSE(ReadOnly(dlg, 5126));
    ASSERT_TRUE(driver.Type(5126, L"6"));
    driver.Leave();
  });
  EXPECT_EQ(CString(variante->m_Druckdaten.Wohneinheiten), CString(L"6"));
}

TEST_F(DruckdatenDlgTest, NonResidentialStoresOnLeavingAnEditAndTheReasonOfANotice) {
  variante->enRegelwerk = 1;
  sDruckdaten& d = variante->m_Druckdaten;
  d.Ints[3] = 0;
  Run<CKalmDruckdatenVbNWGDlg>([&](CDialog& dlg, kalm::ui::Driver& driver) {
    EXPECT_EQ(Text(dlg, 5164), CString(L"Aushang b. \u00f6ff. Geb\u00e4uden"));
    EXPECT_EQ(Text(dlg, 5300), CString(L"eingebaute Beleuchtung"));
    ASSERT_TRUE(driver.Type(5124, L"1975"));
    driver.Leave();
    EXPECT_EQ(d.Baujahr, CString(L"1975"));
    ASSERT_TRUE(driver.Type(5125, L"2001"));
    ASSERT_TRUE(driver.Type(5126, L"2005"));
    driver.Leave();
    EXPECT_EQ(d.Jahr2, CString(L"2001"));
    EXPECT_EQ(d.Jahr3, CString(L"2005"));
    ASSERT_TRUE(driver.Click(5164));
    EXPECT_EQ(d.Anlass, 4);
    // The electricity boxes are stored with the others, at the end.
    ASSERT_TRUE(driver.Click(5300));
    ASSERT_TRUE(driver.Click(1));
  });
  EXPECT_EQ(d.Ints[3], 1);
}

TEST_F(DruckdatenDlgTest, CaptionsAsTheCertificateKinds) {
  const auto caption = [](CDialog& dlg, kalm::ui::Driver&) {
    CString text;
    dlg.GetWindowText(text);
    return text;
  };
  CString a, b, c;
  Run<CKalmDruckdatenDlg>([&](CDialog& d, kalm::ui::Driver& dr) { a = caption(d, dr); });
  Run<CKalmDruckdatenVbDlg>([&](CDialog& d, kalm::ui::Driver& dr) { b = caption(d, dr); });
  Run<CKalmDruckdatenVbNWGDlg>([&](CDialog& d, kalm::ui::Driver& dr) { c = caption(d, dr); });
  EXPECT_EQ(a, CString(L"Druckdaten f\u00fcr den Energieausweis - Bedarf Wohngeb\u00e4ude"));
  EXPECT_EQ(b, CString(L"Druckdaten f\u00fcr den Energieausweis - Verbrauch Wohngeb\u00e4ude"));
  EXPECT_EQ(c, CString(L"Druckdaten f\u00fcr den Energieausweis - Verbrauch Nichtwohngeb\u00e4ude"));
}

}  // namespace
