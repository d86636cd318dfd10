// The short-procedure page on the short-procedure sample (old federal states, detached
// house, age class 4 "Massivbau 1958-1968", living area 120 m² entered, A/Ve 0.8): the
// typology's lists by region and house type, the age class's q_h and picture, the two areas
// (the derived A_N stored; a read-only A_N leaving the living area alone), A/Ve, help, a
// non-residential variant, and a user's way through it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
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
#include "pages/kurzverfahren_page.h"
#include "modul_fixture.h"

namespace {

using kalm::pages::testing::MessageTexts;

// A data root whose typology pictures are the given files, each a 14-byte BMP file header;
// KALM_ROOT points at it while the object lives.
class BildWurzel {
 public:
  explicit BildWurzel(const std::vector<std::string>& dateien) {
    const char* alt = std::getenv("KALM_ROOT");
    alt_ = alt != nullptr ? alt : "";
    wurzel_ = std::filesystem::temp_directory_path() / ("kalm-kurzverfahren-" + std::to_string(::getpid()));
    const auto ordner = wurzel_ / "Kalm" / "Support" / "KalmHaus";
    std::filesystem::create_directories(ordner);
    for (const std::string& d : dateien) {
      std::ofstream(ordner / d, std::ios::binary) << "BM" << std::string(12, '\0');
    }
    setenv("KALM_ROOT", (wurzel_.string() + "/").c_str(), 1);
  }
  ~BildWurzel() {
    setenv("KALM_ROOT", alt_.c_str(), 1);
    std::error_code ec;
    std::filesystem::remove_all(wurzel_, ec);
  }
  std::string Pfad(const std::string& datei) const { return (wurzel_ / "Kalm/Support/KalmHaus" / datei).string(); }

 private:
  std::filesystem::path wurzel_;
  std::string alt_;
};

class KurzverfahrenTest : public kalm::pages::testing::BoxHausTest {
 protected:
  void SetUp() override {
    BoxHausTest::SetUp();
    CString error;
    ASSERT_TRUE(kalm::host::OpenProject(CString(KALM_SHORT_PROCEDURE_HOUSE), &error)) << error.ToUtf8();
    variante = GetBasisVariante();
    ASSERT_NE(variante, nullptr);
    ASSERT_EQ(variante->enEingabeVerfahren, 2);
    Zeigen();
  }
  void Zeigen() {
    kalm::host::SelectElement(variante);
    kalm::ui::PumpMessages();
    ASSERT_TRUE(kalm::host::ActivatePage(RUNTIME_CLASS(CKalmKurzverfahrenPage)));
    page = dynamic_cast<CKalmKurzverfahrenPage*>(kalm::host::ActivePage());
    ASSERT_NE(page, nullptr);
    kalm::host::ClearRecords();
    kalm::mfc::ClearMessageBoxes();
  }
  CString Text(int id) const {
    CString t;
    page->GetDlgItemText(id, t);
    return t;
  }
  bool Checked(int id) const { return static_cast<CButton*>(page->GetDlgItem(id))->GetCheck() == BST_CHECKED; }
  bool Enabled(int id) const { return page->GetDlgItem(id)->IsWindowEnabled() != FALSE; }
  bool ReadOnly(int id) const { return (page->GetDlgItem(id)->GetStyle() & ES_READONLY) != 0; }

  CKalmKurzverfahrenPage* page = nullptr;
};

TEST_F(KurzverfahrenTest, InitialUpdateAndTheSampleLoaded) {
  for (int id : {5271, 5124, 5281}) EXPECT_TRUE((page->GetDlgItem(id)->GetStyle() & WS_VISIBLE) != 0) << id;
  EXPECT_EQ(page->m_lbHaustyp.GetCount(), 7);
  EXPECT_EQ(page->m_Slider.GetRangeMin(), 20);
  EXPECT_EQ(page->m_Slider.GetRangeMax(), 105);
  EXPECT_TRUE(Checked(5241));
  EXPECT_TRUE(Checked(5152));
  EXPECT_TRUE(Checked(5045));
  ASSERT_EQ(page->m_lbAltersklasse.GetCount(), 8);
  EXPECT_EQ(page->m_lbAltersklasse.GetCurSel(), 4);
  CString t;
  page->m_lbAltersklasse.GetText(4, t);
  EXPECT_EQ(t, CString(L"Massivbau 1958-1968"));
  EXPECT_EQ(Text(5036), CString(L"146"));
  EXPECT_TRUE(ReadOnly(5036));
  // Living area entered: 120 m² x 1.35 (the sample's heated basement) = 162 m², A_N read-only.
  EXPECT_EQ(Text(5015), CString(L"120"));
  EXPECT_EQ(Text(5014), CString(L"162"));
  EXPECT_TRUE(ReadOnly(5014));
  EXPECT_FALSE(ReadOnly(5015));
  EXPECT_EQ(Text(5124), CString(L"1962"));
  EXPECT_EQ(page->m_Slider.GetPos(), 80);
  EXPECT_EQ(page->m_lbHaustyp.GetCurSel(), 4);
}

// The age classes by region and house type: old states 8, 7, 8, 5, 2; new states 5, 0, 5,
// 4, 2, where the row houses show as house type 0 with its five classes and their radio is
// disabled.
TEST_F(KurzverfahrenTest, AgeClassesByRegionAndHouseType) {
  const struct {
    int region, haustyp;
    int klassen, gezeigt;
    const wchar_t* erste;
  } faelle[] = {
      {0, 0, 8, 0, L"Fachwerk bis 1918"},  {0, 1, 7, 1, L"Massivbau bis 1918"},
      {0, 2, 8, 2, L"Fachwerk bis 1918"},  {0, 3, 5, 3, L"Massivbau bis 1918"},
      {0, 4, 2, 4, L"Massivbau 1958-1968"}, {1, 0, 5, 0, L"Massivbau bis 1918"},
      {1, 1, 5, 0, L"Massivbau bis 1918"},  {1, 2, 5, 2, L"Fachwerk bis 1918"},
      {1, 3, 4, 3, L"Massivbau bis 1918"},  {1, 4, 2, 4, L"Massivbau 1965-1980"},
  };
  const int radios[] = {5152, 5153, 5154, 5041, 5042};
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.region * 10 + f.haustyp);
    variante->m_nKvRegion = f.region;
    variante->m_nKvHaustyp = f.haustyp;
    variante->m_nKvBaualter = 0;
    page->UpdateData(FALSE);
    EXPECT_EQ(page->m_lbAltersklasse.GetCount(), f.klassen);
    CString t;
    page->m_lbAltersklasse.GetText(0, t);
    EXPECT_EQ(t, CString(f.erste));
    EXPECT_TRUE(Checked(radios[f.gezeigt]));
    EXPECT_EQ(Enabled(5153), f.region == 0);
  }
}

// A region click: age class 0 of the new states' detached houses, "Massivbau bis 1918" with
// 312 kWh/(m²a), shown at once and stored at the next save.
TEST_F(KurzverfahrenTest, ARegionChangeResetsTheAgeClassAndItsQhFollowsAtTheNextSave) {
  kalm::ui::Driver driver(*page);
  ASSERT_TRUE(driver.Click(5242));
  EXPECT_EQ(variante->m_nKvRegion, 1);
  EXPECT_EQ(variante->m_nKvBaualter, 0);
  EXPECT_EQ(page->m_lbAltersklasse.GetCurSel(), 0);
  EXPECT_EQ(Text(5036), CString(L"312"));
  EXPECT_EQ(variante->m_dKvQh, 146.0);
  ASSERT_TRUE(driver.Type(5064, L"0.8"));
  driver.Leave();
  EXPECT_EQ(variante->m_dKvQh, 312.0);
  // An age class picked: its q_h stored at once ("Massivbau 1919-1945", 283).
  ASSERT_TRUE(driver.Pick(5026, 1));
  EXPECT_EQ(variante->m_nKvBaualter, 1);
  EXPECT_EQ(variante->m_dKvQh, 283.0);
  EXPECT_EQ(Text(5036), CString(L"283"));
}

// Pictures "Haus_<index + 1>.bmp" under Support\KalmHaus; index 46 and an age class outside
// the table take "Error.bmp"; a missing file leaves the area empty without a message.
TEST_F(KurzverfahrenTest, ThePictureOfTheAgeClass) {
  EXPECT_EQ(page->m_Bild.GetFormat(), CquoImageWnd::Format::None) << "no pictures ship";
  EXPECT_TRUE(MessageTexts().empty());
  {
    BildWurzel wurzel({"Haus_5.bmp", "Haus_46.bmp", "Error.bmp"});
    EXPECT_EQ(CKalmKurzverfahrenPage::BildPfad(45), htGetRootPath() + L"Kalm\\Support\\KalmHaus\\Haus_46.bmp");
    EXPECT_EQ(CKalmKurzverfahrenPage::BildPfad(46), htGetRootPath() + L"Kalm\\Support\\KalmHaus\\Error.bmp");
    page->UpdateData(FALSE);  // old states, house type 0, class 4: running number 4
    EXPECT_EQ(page->m_Bild.GetFormat(), CquoImageWnd::Format::Bmp);
    EXPECT_EQ(page->m_Bild.GetPath(), htGetRootPath() + L"Kalm\\Support\\KalmHaus\\Haus_5.bmp");
    variante->m_nKvRegion = 1;  // new states, high-rise, class 1: running number 45, the last
    variante->m_nKvHaustyp = 4;
    variante->m_nKvBaualter = 1;
    page->UpdateData(FALSE);
    EXPECT_EQ(page->m_Bild.GetPath(), htGetRootPath() + L"Kalm\\Support\\KalmHaus\\Haus_46.bmp");
    variante->m_nKvBaualter = 7;  // outside the table: no selection, q_h 0, the error picture
    page->UpdateData(FALSE);
    EXPECT_EQ(page->m_lbAltersklasse.GetCurSel(), -1);
    EXPECT_EQ(Text(5036), CString(L"0"));
    EXPECT_EQ(page->m_Bild.GetPath(), htGetRootPath() + L"Kalm\\Support\\KalmHaus\\Error.bmp");
  }
  page->UpdateData(FALSE);
  EXPECT_EQ(page->m_Bild.GetFormat(), CquoImageWnd::Format::None);
  EXPECT_TRUE(MessageTexts().empty());
}

// Living area 120 m² without a heated basement: A_N 120 x 1.2 = 144 m², shown read-only and
// stored, so that the calculation does not keep the A_N of an earlier entry; tabbing through
// the read-only A_N keeps the 120 m².
TEST_F(KurzverfahrenTest, TheLivingAreaEnteredGivesTheStoredAN) {
  variante->m_bKellerBeheizt = 0;
  variante->m_dKvAN = 100.0;  // a stale A_N of an earlier entry in the other mode
  page->UpdateData(FALSE);
  EXPECT_EQ(Text(5014), CString(L"144"));
  kalm::ui::Driver driver(*page);
  ASSERT_TRUE(driver.Type(5015, L"120"));
  driver.Leave();
  EXPECT_EQ(variante->m_dKvAN, 144.0);
  EXPECT_EQ(variante->GetAN(true), 144.0);
  // 120.4 m² entered: 144.48 -> A_N 144 m²; 144 / 1.2 would be 120 m² again.
  ASSERT_TRUE(driver.Type(5015, L"120.4"));
  driver.Leave();
  EXPECT_EQ(variante->m_dWohnflaeche, 120.4);
  EXPECT_EQ(variante->m_dKvAN, 144.0);
  ASSERT_TRUE(driver.Focus(5014));
  driver.Leave();
  EXPECT_EQ(variante->m_dWohnflaeche, 120.4);
  EXPECT_EQ(Text(5015), CString(L"120.4"));
  // 130 m² entered: A_N 156 m².
  ASSERT_TRUE(driver.Type(5015, L"130"));
  driver.Leave();
  EXPECT_EQ(variante->m_dWohnflaeche, 130.0);
  EXPECT_EQ(variante->m_dKvAN, 156.0);
}

// A_N entered (mode 0): the living area follows A_N on leaving it, 150 / 1.2 = 125 m².
TEST_F(KurzverfahrenTest, TheANEnteredGivesTheLivingArea) {
  variante->m_bKellerBeheizt = 0;
  kalm::ui::Driver driver(*page);
  ASSERT_TRUE(driver.Click(5044));
  EXPECT_EQ(variante->m_nKvFlaecheAls, 0);
  EXPECT_FALSE(ReadOnly(5014));
  EXPECT_TRUE(ReadOnly(5015));
  ASSERT_TRUE(driver.Type(5014, L"150"));
  driver.Leave();
  EXPECT_EQ(variante->m_dKvAN, 150.0);
  EXPECT_EQ(variante->m_dWohnflaeche, 125.0);
  EXPECT_EQ(Text(5015), CString(L"125"));
}

TEST_F(KurzverfahrenTest, ARangeFailureStoresNothing) {
  kalm::ui::Script::Current().Box(IDOK);
  kalm::ui::Driver driver(*page);
  ASSERT_TRUE(driver.Type(5064, L"1.2"));
  driver.Leave();
  ASSERT_EQ(MessageTexts().size(), 1u);
  EXPECT_EQ(MessageTexts()[0], CString(L"Bitte geben Sie eine Zahl zwischen 0.2 und 1.05 ein."));
  EXPECT_EQ(variante->m_dKvAVe, 0.8);
  EXPECT_EQ(kalm::host::GetRecords().modifiedMarks, 0);
}

TEST_F(KurzverfahrenTest, HelpIsTheFileForEveryControl) {
  for (int id : {0, 5026, 5014, 12345}) {
    SCOPED_TRACE(id);
    CHtHelpRecord record;
    EXPECT_EQ(kalm::host::RequestHelp(WM_HT_HELPTOPIC, id, record), 1);
    EXPECT_EQ(record.m_strText, CString(L"Kalm.chm#"));
    EXPECT_NE(record.m_hInstance, nullptr);
  }
}

// Shown for a variant that is not residential, the page asks the host to select the variant.
TEST_F(KurzverfahrenTest, ANonResidentialVariantIsSelectedInTheHost) {
  page->SendMessage(WM_SHOWWINDOW, TRUE, 0);
  EXPECT_TRUE(kalm::host::GetRecords().selections.empty());
  htPrj()->setGebTyp(4);  // an office
  ASSERT_FALSE(variante->IsWohngebaeude());
  page->SendMessage(WM_SHOWWINDOW, TRUE, 0);
  const auto& selections = kalm::host::GetRecords().selections;
  ASSERT_EQ(selections.size(), 1u);
  EXPECT_EQ(selections[0].moduleId, 32);
  EXPECT_EQ(selections[0].page, 0);
  EXPECT_EQ(selections[0].pin, variante->GetNummer());
  htPrj()->setGebTyp(0);
}

// A user picks a house type, drags the slider and a house type of the typology, and types
// the construction year: each reaches the model.
TEST_F(KurzverfahrenTest, AUserFillsInThePage) {
  kalm::ui::Driver driver(*page);
  ASSERT_TRUE(driver.Pick(1158, 2));
  EXPECT_EQ(variante->m_dKvAVe, 0.5);
  EXPECT_EQ(page->m_Slider.GetPos(), 50);
  ASSERT_TRUE(driver.Drag(5065, {60, 66}));
  EXPECT_EQ(variante->m_dKvAVe, 0.66);
  EXPECT_EQ(Text(5064), CString(L"0.66"));
  EXPECT_EQ(page->m_lbHaustyp.GetCurSel(), 4);
  ASSERT_TRUE(driver.Click(5154));
  EXPECT_EQ(variante->m_nKvHaustyp, 2);
  EXPECT_EQ(page->m_lbAltersklasse.GetCount(), 8);
  ASSERT_TRUE(driver.Pick(5026, L"Massivbau 1969-1978"));
  EXPECT_EQ(variante->m_dKvQh, 127.0);
  ASSERT_TRUE(driver.Type(5124, L"1972"));
  driver.Leave();
  EXPECT_EQ(variante->m_Druckdaten.Baujahr, CString(L"1972"));
  EXPECT_EQ(kalm::host::GetRecords().modifiedMarks, 5);
}

// "Erzeugen" runs the equivalent-building command on the page's variant: its dialog confirmed,
// the variant becomes an envelope input of one volume body, four walls with a window each,
// floor slab and roof, and the host is asked to select it.
TEST_F(KurzverfahrenTest, TheButtonBuildsTheEquivalentBuilding) {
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
