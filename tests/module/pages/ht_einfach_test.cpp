// The quick-entry page on the quick-entry sample (A_N 150, A/Ve 0.6, q_h 100, H_T' 0.55,
// reference q_h 70): the fixed lists, the A/Ve bands of the house-type list and the slider,
// the save with its tolerance and range checks, the living area that follows A_N, the
// twin's guard, the help anchors, and a user's way through it.
#include <gtest/gtest.h>

#include <vector>

#include "QHTBase.h"
#include "afxwin.h"
#include "frame/projekt_zugriff.h"
#include "frame/variante.h"
#include "host/pages.h"
#include "mfc/driver/driver.h"
#include "mfc/modal.h"
#include "mfc/msgbox.h"
#include "mfc/ui.h"
#include "calc/uebergabe_dlg.h"
#include "pages/ht_einfach_page.h"
#include "modul_fixture.h"

namespace {

using kalm::pages::testing::MessageTexts;

class HtEinfachTest : public kalm::pages::testing::BoxHausTest {
 protected:
  void SetUp() override {
    BoxHausTest::SetUp();
    CString error;
    ASSERT_TRUE(kalm::host::OpenProject(CString(KALM_QUICK_ENTRY_HOUSE), &error)) << error.ToUtf8();
    variante = GetBasisVariante();
    ASSERT_NE(variante, nullptr);
    ASSERT_EQ(variante->enEingabeVerfahren, 1);
    Zeigen();
  }
  void Zeigen() {
    kalm::host::SelectElement(variante);
    kalm::ui::PumpMessages();
    ASSERT_TRUE(kalm::host::ActivatePage(RUNTIME_CLASS(CKalmHtEinfachPage)));
    page = dynamic_cast<CKalmHtEinfachPage*>(kalm::host::ActivePage());
    ASSERT_NE(page, nullptr);
    kalm::host::ClearRecords();
    kalm::mfc::ClearMessageBoxes();
  }
  CString Text(int id) const {
    CString t;
    page->GetDlgItemText(id, t);
    return t;
  }

  CKalmHtEinfachPage* page = nullptr;
};

TEST_F(HtEinfachTest, InitialUpdateFillsTheListsAndShowsTheButton) {
  EXPECT_TRUE((page->GetDlgItem(5271)->GetStyle() & WS_VISIBLE) != 0) << "created hidden, shown";
  const wchar_t* an[] = {L"100", L"150", L"200", L"300", L"500", L"1000", L"1500", L"2500", L"5000", L"10000"};
  ASSERT_EQ(page->m_cbAN.GetCount(), 10);
  for (int i = 0; i < 10; ++i) {
    CString t;
    page->m_cbAN.GetLBText(i, t);
    EXPECT_EQ(t, CString(an[i])) << i;
  }
  const wchar_t* qh[] = {L"40", L"50", L"60", L"70", L"80", L"90"};
  ASSERT_EQ(page->m_cbQh.GetCount(), 6);
  for (int i = 0; i < 6; ++i) {
    CString t;
    page->m_cbQh.GetLBText(i, t);
    EXPECT_EQ(t, CString(qh[i])) << i;
  }
  ASSERT_EQ(page->m_lbHaustyp.GetCount(), 7);
  CString t;
  page->m_lbHaustyp.GetText(1, t);
  EXPECT_EQ(t, CString(L"Mehrfamilienwohnhaus gr\u00f6\u00dferer\nBauart ( Hochhaus )"));
  page->m_lbHaustyp.GetText(6, t);
  EXPECT_EQ(t, CString(L"Maximaler Wert nach Kalm\n"));
  EXPECT_GT(page->m_lbHaustyp.GetItemHeight(4), page->m_lbHaustyp.GetItemHeight(1)) << "four lines above two";
  EXPECT_EQ(page->m_Slider.GetRangeMin(), 20);
  EXPECT_EQ(page->m_Slider.GetRangeMax(), 105);
  EXPECT_TRUE((page->m_Slider.GetStyle() & TBS_VERT) != 0);
  // The sample's values, two decimals; A/Ve 0.6 is p = 60, band 55..64: house type 3.
  EXPECT_EQ(Text(5064), CString(L"0.6"));
  EXPECT_EQ(Text(5066), CString(L"70"));
  EXPECT_EQ(Text(1156), CString(L"0.55"));
  EXPECT_EQ(page->m_Slider.GetPos(), 60);
  EXPECT_EQ(page->m_lbHaustyp.GetCurSel(), 3);
}

// Loaded as floor(100 x value + 0.5) / 100: 150.456 -> 150.46, 0.614 -> 0.61, 80.123 ->
// 80.12, 0.554 -> 0.55, 70.006 -> 70.01; a save of another field then stores none of them,
// each lying within 0.01 of the stored value.
TEST_F(HtEinfachTest, TheValuesLoadToTwoDecimals) {
  variante->m_dSeAN = 150.456;
  variante->m_dSeAVe = 0.614;
  variante->m_dSeQh = 80.123;
  variante->m_dSeHT = 0.554;
  variante->m_dSeQhRef = 70.006;
  page->UpdateData(FALSE);
  EXPECT_EQ(Text(5014), CString(L"150.46"));
  EXPECT_EQ(Text(5064), CString(L"0.61"));
  EXPECT_EQ(Text(5036), CString(L"80.12"));
  EXPECT_EQ(Text(1156), CString(L"0.55"));
  EXPECT_EQ(Text(5066), CString(L"70.01"));
  kalm::ui::Driver driver(*page);
  ASSERT_TRUE(driver.Focus(5064));
  driver.Leave();
  EXPECT_EQ(variante->m_dSeAN, 150.456);
  EXPECT_EQ(variante->m_dSeAVe, 0.614);
  EXPECT_EQ(variante->m_dSeQh, 80.123);
  EXPECT_EQ(variante->m_dSeHT, 0.554);
  EXPECT_EQ(variante->m_dSeQhRef, 70.006);
  EXPECT_EQ(kalm::host::GetRecords().modifiedMarks, 0);
}

// p = A/Ve x 100 truncated picks the band; the stored A/Ve is left as it is.
TEST_F(HtEinfachTest, TheLoadSetsSliderAndHouseTypeByTheBands) {
  const struct {
    double ave;
    int pos, typ;
  } faelle[] = {
      {0.2, 20, 0},  {0.34, 34, 0}, {0.35, 35, 1}, {0.44, 44, 1}, {0.45, 45, 2}, {0.54, 54, 2},
      {0.55, 55, 3}, {0.64, 64, 3}, {0.65, 65, 4}, {0.7, 70, 4},  {0.84, 84, 4}, {0.85, 85, 5},
      {0.94, 94, 5}, {0.95, 95, 6}, {1.05, 105, 6},
      {0.57, 57, 3},  // 0.57 x 100 is 56.99... in binary: still 57
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.ave);
    variante->m_dSeAVe = f.ave;
    page->UpdateData(FALSE);
    EXPECT_EQ(page->m_Slider.GetPos(), f.pos);
    EXPECT_EQ(page->m_lbHaustyp.GetCurSel(), f.typ);
    EXPECT_EQ(variante->m_dSeAVe, f.ave);
  }
  EXPECT_EQ(kalm::host::GetRecords().modifiedMarks, 0) << "loading stores nothing";
}

TEST_F(HtEinfachTest, PickingAHouseTypeStoresItsAVeOnce) {
  kalm::ui::Driver driver(*page);
  ASSERT_TRUE(driver.Pick(1158, 2));
  EXPECT_EQ(variante->m_dSeAVe, 0.5);
  EXPECT_EQ(page->m_Slider.GetPos(), 50);
  EXPECT_EQ(Text(5064), CString(L"0.5"));
  const auto& records = kalm::host::GetRecords();
  EXPECT_EQ(records.modifiedMarks, 1);
  EXPECT_EQ(records.calculations, 1);
  ASSERT_TRUE(driver.Pick(1158, 2));
  EXPECT_EQ(records.modifiedMarks, 1) << "the same type again changes nothing";
  EXPECT_EQ(records.calculations, 1);
  // The last entry is the maximum.
  ASSERT_TRUE(driver.Pick(1158, 6));
  EXPECT_EQ(variante->m_dSeAVe, 1.05);
  EXPECT_EQ(page->m_Slider.GetPos(), 105);
}

TEST_F(HtEinfachTest, TheSliderWritesTheEditWhileDraggedAndStoresOnRelease) {
  // One custom draw alone: the edit follows, nothing is stored.
  page->m_Slider.SetPos(63);
  LRESULT result = 1;
  page->OnSliderCustomDraw(nullptr, &result);
  EXPECT_EQ(result, 0);
  EXPECT_EQ(Text(5064), CString(L"0.63"));
  EXPECT_EQ(variante->m_dSeAVe, 0.6);

  kalm::ui::Driver driver(*page);
  ASSERT_TRUE(driver.Drag(5065, {40, 55}));
  EXPECT_EQ(variante->m_dSeAVe, 0.55);
  EXPECT_EQ(Text(5064), CString(L"0.55"));
  EXPECT_EQ(page->m_lbHaustyp.GetCurSel(), 3);
  EXPECT_EQ(kalm::host::GetRecords().modifiedMarks, 1);
}

// A later failing range check writes nothing of that exchange, an earlier valid field neither.
TEST_F(HtEinfachTest, ARangeFailureStoresNothing) {
  kalm::ui::Script::Current().Box(IDOK);
  page->SetDlgItemText(1156, L"0.7");
  kalm::ui::Driver driver(*page);
  ASSERT_TRUE(driver.Type(5014, L"1e9"));
  driver.Leave();
  ASSERT_EQ(MessageTexts().size(), 1u);
  EXPECT_EQ(MessageTexts()[0], CString(L"Bitte geben Sie eine Zahl zwischen 0 und 100000000 ein.")) << MessageTexts()[0].ToUtf8();
  EXPECT_EQ(variante->m_dSeAN, 150.0);
  EXPECT_EQ(variante->m_dSeHT, 0.55);
  EXPECT_EQ(kalm::host::GetRecords().modifiedMarks, 0);
}

// Saved against the stored values with 0.01: a change below it is none.
TEST_F(HtEinfachTest, TheSaveStoresEachValueOutsideTheTolerance) {
  kalm::ui::Driver driver(*page);
  ASSERT_TRUE(driver.Type(5066, L"70.005"));
  driver.Leave();
  EXPECT_EQ(variante->m_dSeQhRef, 70.0);
  EXPECT_EQ(kalm::host::GetRecords().modifiedMarks, 0);
  ASSERT_TRUE(driver.Type(5066, L"65"));
  ASSERT_TRUE(driver.Type(1156, L"0.48"));
  driver.Leave();
  EXPECT_EQ(variante->m_dSeQhRef, 65.0);
  EXPECT_EQ(variante->m_dSeHT, 0.48);
  ASSERT_TRUE(driver.Pick(5036, L"60"));
  EXPECT_EQ(variante->m_dSeQh, 60.0);
  EXPECT_EQ(Text(5036), CString(L"60"));
}

// "1000" picked: A_N 1000, and on leaving the living area 1000 / 1.2 = 833.3 -> 833 m², or
// 1000 / 1.35 = 740.7 -> 741 m² with a heated basement of a one-family house; a living area
// that already differs from the one A_N gives stays.
TEST_F(HtEinfachTest, PickingAnAreaStoresItAndTheLivingAreaFollowsOnLeaving) {
  const struct {
    int keller;
    BYTE ausAN;
    double wohnflaeche;
  } faelle[] = {{0, 1, 833.0}, {1, 1, 741.0}, {0, 0, 99.0}};
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.keller * 10 + f.ausAN);
    variante->m_dSeAN = 150.0;
    variante->m_bKellerBeheizt = f.keller;
    variante->m_dWohnflaeche = 99.0;
    page->UpdateData(FALSE);
    variante->m_byWohnflaecheAusAN = f.ausAN;  // after the load's calculation has set it
    kalm::ui::Driver driver(*page);
    ASSERT_TRUE(driver.Pick(5014, L"1000"));
    EXPECT_EQ(variante->m_dSeAN, 1000.0);
    variante->m_byWohnflaecheAusAN = f.ausAN;  // the pick's recalculation set it anew
    driver.Leave();
    EXPECT_EQ(variante->m_dWohnflaeche, f.wohnflaeche);
  }
}

TEST_F(HtEinfachTest, TheEquivalentBuildingIsRefusedOnTheTwin) {
  ASSERT_TRUE(variante->Calculate(true));
  ASSERT_NE(variante->m_pReferenz, nullptr);
  variante->m_bZeigeReferenz = 1;
  Zeigen();
  ASSERT_EQ(page->m_pVariante, variante->m_pReferenz);
  kalm::ui::Script::Current().Box(IDOK);
  kalm::ui::Driver driver(*page);
  ASSERT_TRUE(driver.Click(5271));
  ASSERT_EQ(MessageTexts().size(), 1u);
  EXPECT_EQ(MessageTexts()[0], CString(L"Die Funktion wird bei Ansicht des Referenzgeb\u00e4udes nicht unterst\u00fctzt!"));
  EXPECT_EQ(variante->enEingabeVerfahren, 1);
  EXPECT_EQ(variante->m_Bauteile.GetCount(), 0);
  EXPECT_TRUE(kalm::ui::DialogRuns().empty());
  variante->m_bZeigeReferenz = 0;
}

TEST_F(HtEinfachTest, HelpAnchorsByControl) {
  const struct {
    int id;
    const wchar_t* text;  // nullptr: not answered
  } faelle[] = {
      {0, L"Kalm.chm::html/start.htm"},
      {1158, L"Kalm.chm#Gebaeudeart4"},
      {5014, L"Kalm.chm#Nutzflaeche4"},
      {5036, L"Kalm.chm#Qh4b"},
      {5064, L"Kalm.chm#VerhaeltnisAve4b"},
      {5065, L"Kalm.chm#Regler4"},
      {5067, L"Kalm.chm#NutzflaecheAn4"},
      {5068, L"Kalm.chm#VerhaeltnisAVe4"},
      {5069, L"Kalm.chm#Qh4"},
      {30199, L"Kalm.chm#ueberschlaegigeErmittlung"},
      {5066, nullptr},
      {1156, nullptr},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.id);
    CHtHelpRecord record;
    const LRESULT antwort = kalm::host::RequestHelp(WM_HT_HELPTOPIC, f.id, record);
    EXPECT_NE(record.m_hInstance, nullptr) << "set also when not answered";
    if (f.text == nullptr) {
      EXPECT_EQ(antwort, 0);
      EXPECT_TRUE(record.m_strText.IsEmpty());
    } else {
      EXPECT_EQ(antwort, 1);
      EXPECT_EQ(record.m_strText, CString(f.text));
    }
  }
}

// A user types A_N and tabs on, picks q_h and a house type, drags the slider: each step
// reaches the model and marks the project.
TEST_F(HtEinfachTest, AUserFillsInThePage) {
  kalm::ui::Driver driver(*page);
  ASSERT_TRUE(driver.Type(5014, L"180"));
  driver.Leave();
  EXPECT_EQ(variante->m_dSeAN, 180.0);
  EXPECT_EQ(kalm::host::GetRecords().modifiedMarks, 1);
  ASSERT_TRUE(driver.Pick(5036, L"80"));
  EXPECT_EQ(variante->m_dSeQh, 80.0);
  ASSERT_TRUE(driver.Pick(1158, 5));
  EXPECT_EQ(variante->m_dSeAVe, 0.9);
  ASSERT_TRUE(driver.Drag(5065, {80, 72}));
  EXPECT_EQ(variante->m_dSeAVe, 0.72);
  EXPECT_EQ(page->m_lbHaustyp.GetCurSel(), 4);
  ASSERT_TRUE(driver.Type(5064, L"0,45"));
  driver.Leave();
  EXPECT_EQ(variante->m_dSeAVe, 0.45);
  EXPECT_EQ(page->m_Slider.GetPos(), 45);
  EXPECT_EQ(kalm::host::GetRecords().modifiedMarks, 5);
}

// "Erzeugen" runs the equivalent-building command on the page's variant: its dialog confirmed,
// the variant becomes an envelope input of one volume body, four walls with a window each,
// floor slab and roof, and the host is asked to select it.
TEST_F(HtEinfachTest, TheButtonBuildsTheEquivalentBuilding) {
  kalm::ui::Script::Current().Dialog(RUNTIME_CLASS(CUebergabeDlg), IDOK);
  kalm::ui::Driver driver(*page);
  ASSERT_TRUE(driver.Click(5271));
  EXPECT_EQ(kalm::ui::DialogRuns().size(), 1u);
  EXPECT_TRUE(MessageTexts().empty());
  EXPECT_EQ(variante->enEingabeVerfahren, 0);
  EXPECT_EQ(variante->m_VolumenKoerper.GetCount(), 1);
  EXPECT_EQ(variante->m_Bauteile.GetCount(), 10);
  ASSERT_FALSE(kalm::host::GetRecords().selections.empty());
  EXPECT_EQ(kalm::host::GetRecords().selections.back().moduleId, 32);
}

}  // namespace
