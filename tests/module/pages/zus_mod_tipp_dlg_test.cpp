// The recommendations dialog on the box house, driven as a user would: the variants' own
// recommendations, the base variant's additional ones with their limit, names and removal,
// the GEG description check and the 2009 estimate's range.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "frame/projekt_item.h"
#include "frame/projekt_zugriff.h"
#include "mfc/combobox.h"
#include "mfc/ddx.h"
#include "mfc/driver/driver.h"
#include "model/tipp.h"
#include "modul_fixture.h"
#include "print/zus_mod_tipp_dlg.h"

namespace {

using kalm::pages::testing::BoxHausTest;

// Fixture that opens the modal recommendations dialog on a variant, lets a test operate it from
// inside the modal run and then looks at the stored records. Run registers the script and blocks
// until the dialog has closed, so checks of live controls sit in the lambda and checks of lasting
// data follow the call. Two places hold the data: m_Tipp of a further variant for its own
// recommendation, and m_Tipps of the base variant for the additional ones. The edition in
// enRegelwerk decides the limit and the visible fields, so it has to be set before Run.
class ZusModTippTest : public BoxHausTest {
 protected:
  void SetUp() override {
    BoxHausTest::SetUp();
    // The tests overwrite the edition in place, so TearDown needs the value found here.
    regelwerk_ = variante->enRegelwerk;
    variante->m_Tipps.RemoveAll();
  }
  void TearDown() override {
    variante->enRegelwerk = regelwerk_;
    variante->m_Tipps.RemoveAll();
    BoxHausTest::TearDown();
  }
  // The script is registered before DoModal because that call does not return until the dialog
  // ends. The result is what DoModal returns, IDOK when the lambda left the dialog open.
  INT_PTR Run(CKalmVariante* owner, const std::function<void(CKalmZusModTippDlg&, kalm::ui::Driver&)>& drive) {
    kalm::ui::Script::Current().Dialog(RUNTIME_CLASS(CKalmZusModTippDlg), [&](CDialog& d) {
      kalm::ui::Driver driver(d);
      drive(dynamic_cast<CKalmZusModTippDlg&>(d), driver);
      // A failed ASSERT inside drive leaves only that lambda, so the dialog still gets closed here
      // and Run can return. A drive that has already closed it, by clicking OK, is not ended a
      // second time.
      if (d.IsWindowVisible()) d.EndDialog(IDOK);
    });
    CKalmZusModTippDlg dlg;
    dlg.m_pVariante = owner;
    return dlg.DoModal();
  }
  // Appends and does not clear: a test that fills the list twice has to empty it in between. Only
  // the name is set.
  void Tipps(std::initializer_list<const wchar_t*> namen) {
    for (const wchar_t* n : namen) {
      sTipp t;
      t.Name = n;
      variante->m_Tipps.Add(t);
    }
  }
  std::vector<CString> Namen() const {
    std::vector<CString> out;
    for (INT_PTR i = 0; i < variante->m_Tipps.GetSize(); ++i) out.push_back(variante->m_Tipps[i].Name);
    return out;
  }
  // The record of message boxes grows until ClearMessageBoxes, so a test clears it before the step
  // whose messages it wants alone.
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
  static bool ReadOnly(CDialog& d, UINT id) { return (d.GetDlgItem(id)->GetStyle() & ES_READONLY) != 0; }
  // Reads the control's own style bit, which unlike IsWindowVisible does not depend on the parent
  // being shown.
  static bool Visible(CDialog& d, UINT id) { return (d.GetDlgItem(id)->GetStyle() & WS_VISIBLE) != 0; }
  CKalmVariante* NeueVariante(const wchar_t* name) {
    auto* v = dynamic_cast<CKalmVariante*>(GetProjektItem()->AddChild(nullptr));
    v->setBezeichnung(name);
    return v;
  }

  int regelwerk_ = 0;
};

TEST_F(ZusModTippTest, OnlyTheBaseVariantShowsNoVariantsAndNoAdditionalOnes) {
  variante->enRegelwerk = 1;
  Run(variante, [&](CKalmZusModTippDlg& d, kalm::ui::Driver&) {
    CString caption;
    d.GetWindowText(caption);
    EXPECT_EQ(caption, CString(L"Modernisierungsma\u00dfnahmen"));
    ASSERT_EQ(d.m_Varianten.GetCount(), 1);
    CString eintrag;
    d.m_Varianten.GetLBText(0, eintrag);
    EXPECT_EQ(eintrag, CString(L"Keine Varianten verf\u00fcgbar"));
    // The placeholder line in the list is no variant, so nothing counts as chosen.
    EXPECT_EQ(d.m_pGewaehlt, nullptr);
    EXPECT_EQ(Text(d, 5297), CString(L"Es wurden bisher keine Geb\u00e4ude-Varianten angelegt"));
    EXPECT_EQ(Text(d, 5265), CString(L"Es wurden bisher keine zus\u00e4tzlichen Geb\u00e4ude-Varianten angelegt\r\n"
                                     L"Zum Anlegen unten auf \"Neu\" klicken."));
    // 5297, 5337 and 5338 edit the chosen variant's own recommendation, 5265, 5339 and 5340 an
    // additional one; with neither present there is no record to write to.
    for (UINT id : {5297u, 5337u, 5338u, 5265u, 5339u, 5340u}) EXPECT_TRUE(ReadOnly(d, id)) << id;
    for (UINT id : {5151u, 5160u, 5153u, 5161u, 5300u, 5360u, 5361u})
      EXPECT_FALSE(d.GetDlgItem(id)->IsWindowEnabled()) << id;
    // The 31 names in the order of their list, from "Dach" on.
    EXPECT_EQ(d.m_Bauteil.GetCount(), 31);
    EXPECT_EQ(d.m_ZusatzBauteil.GetCount(), 31);
    d.m_Bauteil.GetLBText(0, eintrag);
    EXPECT_EQ(eintrag, CString(L"Dach"));
  });
}

// Another variant's own recommendation: chosen at the start when it owns the page.
TEST_F(ZusModTippTest, TheOwnRecommendationOfTheChosenVariant) {
  variante->enRegelwerk = 1;
  CKalmVariante* andere = NeueVariante(L"Neue Fenster");
  andere->enRegelwerk = 1;
  andere->m_Tipp = sTipp();
  Run(andere, [&](CKalmZusModTippDlg& d, kalm::ui::Driver& driver) {
    EXPECT_EQ(d.m_pGewaehlt, andere);
    ASSERT_TRUE(driver.Type(5297, L"Fenster tauschen"));
    ASSERT_TRUE(driver.Type(5337, L"12,5"));
    ASSERT_TRUE(driver.Type(5338, L"0,08"));
    // The last edit typed in has no successor to take the focus, so it is left explicitly.
    driver.Leave();
    ASSERT_TRUE(driver.Pick(5360, CString(L"Fenster")));
    EXPECT_EQ(andere->m_Tipp.Bauteil, CString(L"Fenster"));
    ASSERT_TRUE(driver.Click(5160));
    ASSERT_TRUE(driver.Click(5363));
    // Id 1 is IDOK: the dialog closes itself here, and the checks after Run see what remains
    // stored.
    ASSERT_TRUE(driver.Click(1));
  });
  EXPECT_EQ(andere->m_Tipp.Beschreibung, CString(L"Fenster tauschen"));
  EXPECT_DOUBLE_EQ(andere->m_Tipp.Amortisation, 12.5);
  EXPECT_DOUBLE_EQ(andere->m_Tipp.KostenProKWh, 0.08);
  EXPECT_EQ(andere->m_Tipp.Art, 1);
  EXPECT_EQ(andere->m_Tipp.Bauteil, CString(L"Fenster"));
  // "Weitere Empfehlungen auf gesondertem Blatt" of the owner's print data.
  EXPECT_EQ(andere->m_Druckdaten.Int1, 1);
}

TEST_F(ZusModTippTest, TheLimitIsTenOrFourIn2009) {
  for (const auto& [edition, grenze] : {std::pair{0, 4}, std::pair{1, 10}}) {
    SCOPED_TRACE(edition);
    variante->m_Tipps.RemoveAll();
    variante->enRegelwerk = edition;
    Run(variante, [&](CKalmZusModTippDlg& d, kalm::ui::Driver& driver) {
      for (int i = 0; i < grenze; ++i) ASSERT_TRUE(driver.Click(5301));
      EXPECT_EQ(variante->m_Tipps.GetSize(), grenze);
      EXPECT_TRUE(Boxes().empty());
      // One click beyond the limit, the fifth or the eleventh, must bring the message and add
      // nothing.
      ASSERT_TRUE(driver.Click(5301));
      CString meldung;
      meldung.Format(L"Mehr als %d Modernisierungstipps sind nicht m\u00f6glich.", grenze);
      EXPECT_EQ(Boxes(), std::vector<CString>{meldung});
      // The last one added stays current.
      EXPECT_EQ(d.m_nZusatz, grenze - 1);
    });
    EXPECT_EQ(variante->m_Tipps.GetSize(), grenze);
    EXPECT_EQ(variante->m_Tipps[grenze - 1].Name, grenze == 4 ? CString(L"Tipp 4") : CString(L"Tipp 10"));
    // Otherwise the message of edition 0 would still be there when the next pass expects no boxes.
    kalm::mfc::ClearMessageBoxes();
  }
}

// Tipp 2 removed of Tipp 1 to 3: the next new one is called Tipp 2 again; removing the
// second of two leaves the first current and editable.
TEST_F(ZusModTippTest, RemovingFreesTheNameAndLeavesTheLastCurrent) {
  variante->enRegelwerk = 1;
  Tipps({L"Tipp 1", L"Tipp 2", L"Tipp 3"});
  Run(variante, [&](CKalmZusModTippDlg& d, kalm::ui::Driver& driver) {
    EXPECT_EQ(d.m_nZusatz, 0);
    ASSERT_TRUE(driver.Pick(5039, 1));
    ASSERT_TRUE(driver.Click(5300));
    EXPECT_EQ(Namen(), (std::vector<CString>{L"Tipp 1", L"Tipp 3"}));
    // Index 1 stays current and now means Tipp 3, which moved up.
    EXPECT_EQ(d.m_nZusatz, 1);
    ASSERT_TRUE(driver.Click(5301));
    // Tipp 1 and Tipp 3 are taken, so 2 is the lowest free number; the new entry still goes to the
    // end, at index 2.
    EXPECT_EQ(Namen(), (std::vector<CString>{L"Tipp 1", L"Tipp 3", L"Tipp 2"}));
    EXPECT_EQ(d.m_Zusatz.GetCurSel(), 2);
  });
  variante->m_Tipps.RemoveAll();
  Tipps({L"Tipp 1", L"Tipp 2"});
  Run(variante, [&](CKalmZusModTippDlg& d, kalm::ui::Driver& driver) {
    ASSERT_TRUE(driver.Pick(5039, 1));
    ASSERT_TRUE(driver.Click(5300));
    // The removed entry was the last, so index 1 no longer exists and the selection steps back to
    // 0.
    EXPECT_EQ(d.m_nZusatz, 0);
    EXPECT_EQ(d.m_Zusatz.GetCurSel(), 0);
    EXPECT_FALSE(ReadOnly(d, 5265));
    ASSERT_TRUE(driver.Type(5265, L"D\u00e4mmung der Kellerdecke"));
    ASSERT_TRUE(driver.Type(5339, L"8"));
    driver.Leave();
    ASSERT_TRUE(driver.Click(5300));
    // None left: the request to click "Neu" and nothing to remove.
    EXPECT_EQ(d.m_nZusatz, -1);
    EXPECT_FALSE(d.GetDlgItem(5300)->IsWindowEnabled());
  });
  // Closing must not write the typed description and payback time back as a new entry.
  EXPECT_TRUE(variante->m_Tipps.IsEmpty());
}

// GEG 2020 (the base variant's edition without a chosen variant): "- Dach" is stored
// "Dach" after the first message; "x" stays with the length message.
TEST_F(ZusModTippTest, GegDescriptionStartsWithADigitOrLetter) {
  variante->enRegelwerk = 2;
  Tipps({L"Tipp 1"});
  const CString erste(L"Die Ma\u00dfnahmenbeschreibung darf nur mit einer Ziffer oder einem Buchstaben beginnen.");
  const CString laenge(L"Die Ma\u00dfnahmenbeschreibung muss mindestens zwei Zeichen lang sein.");
  // Each case types over the same record. "- Dach" loses everything before its first letter, "x"
  // is stored despite its message, and the umlaut in the third case counts as a letter, so no
  // message appears.
  const struct {
    const wchar_t* getippt;
    const wchar_t* gespeichert;
    std::vector<CString> meldungen;
  } faelle[] = {{L"- Dach", L"Dach", {erste}}, {L"x", L"x", {laenge}}, {L"\u00d6lkessel", L"\u00d6lkessel", {}}};
  Run(variante, [&](CKalmZusModTippDlg&, kalm::ui::Driver& driver) {
    for (const auto& f : faelle) {
      SCOPED_TRACE(CString(f.getippt).ToUtf8());
      ASSERT_TRUE(driver.Type(5265, f.getippt));
      // Cleared between typing and leaving, so only messages from leaving the edit are compared.
      kalm::mfc::ClearMessageBoxes();
      driver.Leave();
      EXPECT_EQ(Boxes(), f.meldungen);
      EXPECT_EQ(variante->m_Tipps[0].Beschreibung, CString(f.gespeichert));
    }
  });
}

// 2009: the estimate instead of kinds, payback times and costs; 12000 is out of 0 to 10000.
TEST_F(ZusModTippTest, The2009EstimateAndItsRange) {
  variante->enRegelwerk = 0;
  Tipps({L"Tipp 1"});
  variante->m_Tipps[0].EndenergieGeschaetzt = 80.0;
  Run(variante, [&](CKalmZusModTippDlg& d, kalm::ui::Driver& driver) {
    for (UINT id : {5298u, 5343u, 5344u}) EXPECT_TRUE(Visible(d, id)) << id;
    for (UINT id : {5362u, 5363u, 5153u, 5161u, 5339u, 5340u, 5345u, 5346u}) EXPECT_FALSE(Visible(d, id)) << id;
    ASSERT_TRUE(driver.Type(5298, L"12000"));
    driver.Leave();
    EXPECT_EQ(Boxes(), std::vector<CString>{L"Bitte geben Sie eine Zahl zwischen 0 und 10000 ein."});
    EXPECT_EQ(CWnd::GetFocus(), d.GetDlgItem(5298));
    // Refused: the record keeps its 80.
    EXPECT_DOUBLE_EQ(variante->m_Tipps[0].EndenergieGeschaetzt, 80.0);
    ASSERT_TRUE(driver.Type(5298, L"abc"));
    kalm::mfc::ClearMessageBoxes();
    driver.Leave();
    EXPECT_EQ(Boxes(), std::vector<CString>{kalm::ui::kMsgNumber});
    EXPECT_DOUBLE_EQ(variante->m_Tipps[0].EndenergieGeschaetzt, 80.0);
    ASSERT_TRUE(driver.Type(5298, L"62,5"));
    kalm::mfc::ClearMessageBoxes();
    driver.Leave();
    EXPECT_TRUE(Boxes().empty());
  });
  EXPECT_DOUBLE_EQ(variante->m_Tipps[0].EndenergieGeschaetzt, 62.5);
}

// A payback time or cost that is no number: the framework's message, the focus back to the
// edit, the record's value kept; a decimal comma is a number.
TEST_F(ZusModTippTest, PaybackAndCostThatAreNoNumberAreRefused) {
  variante->enRegelwerk = 1;
  CKalmVariante* andere = NeueVariante(L"Neue Fenster");
  andere->enRegelwerk = 1;
  andere->m_Tipp = sTipp();
  andere->m_Tipp.Amortisation = 20.0;
  andere->m_Tipp.KostenProKWh = 0.5;
  Tipps({L"Tipp 1"});
  variante->m_Tipps[0].Amortisation = 30.0;
  variante->m_Tipps[0].KostenProKWh = 0.25;
  // The four old values differ, so a check that read the wrong field would fail. wert is a
  // function because the record is read again after each entry.
  const struct {
    UINT id;
    std::function<double()> wert;
    double vorher;
  } faelle[] = {{5337, [&] { return andere->m_Tipp.Amortisation; }, 20.0},
                {5338, [&] { return andere->m_Tipp.KostenProKWh; }, 0.5},
                {5339, [&] { return variante->m_Tipps[0].Amortisation; }, 30.0},
                {5340, [&] { return variante->m_Tipps[0].KostenProKWh; }, 0.25}};
  // The dialog belongs to the other variant, yet 5339 and 5340 still edit the base variant's list.
  Run(andere, [&](CKalmZusModTippDlg& d, kalm::ui::Driver& driver) {
    for (const auto& f : faelle) {
      SCOPED_TRACE(f.id);
      ASSERT_TRUE(driver.Type(f.id, L"zw\u00f6lf"));
      kalm::mfc::ClearMessageBoxes();
      driver.Leave();
      EXPECT_EQ(Boxes(), std::vector<CString>{kalm::ui::kMsgNumber});
      EXPECT_EQ(CWnd::GetFocus(), d.GetDlgItem(f.id));
      EXPECT_DOUBLE_EQ(f.wert(), f.vorher);
      ASSERT_TRUE(driver.Type(f.id, L"7,5"));
      kalm::mfc::ClearMessageBoxes();
      driver.Leave();
      EXPECT_TRUE(Boxes().empty());
      EXPECT_DOUBLE_EQ(f.wert(), 7.5);
    }
  });
}

// m_pVariante is left unset and no script is registered: DoModal has to return IDCANCEL by itself,
// or nothing would drive the dialog.
TEST_F(ZusModTippTest, WithoutAnOwnerTheDialogEndsAtOnce) {
  kalm::ui::ClearServiceRecords();
  CKalmZusModTippDlg dlg;
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
}

}  // namespace
