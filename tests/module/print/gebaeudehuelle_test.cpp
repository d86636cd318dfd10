// The building envelope report's tree on fixture variants with envelope input.
#include <map>
#include <string>

#include "druck_fixture.h"
#include "model/bauteil.h"
#include "model/volumenkoerper.h"
#include "print/druck_fueller.h"

namespace kalm::test {
namespace {

// Puts volume bodies and components by hand into b_, has FillGebaeudehuelle write the tree through
// Baum, and compares rows and totals with the expected texts. The root's first child leads to the
// volume rows with VE and AN, the second to the component rows with their totals; both carry NAME
// at the top and hold the rows' parent two levels further down. Bodies, components and flags have
// to be complete before Baum runs, since the texts are made there.
class Gebaeudehuelle : public DruckTest {
 protected:
  void SetUp() override {
    DruckTest::SetUp();
    b_->enAusweisArt = 0;
    b_->enEingabeVerfahren = 0;
    b_->m_nVolumenModus = 1;
    b_->m_dP = 36.04;
    b_->m_dB = 4.44;
  }
  const CDataTree* Baum() {
    FillGebaeudehuelle(engine_.get(), b_);
    return engine_->GetDataPtr();
  }
  // The list holds the pointer itself, so a test can go on filling in the body after this call.
  // Bodies appear in the report in the order of the calls.
  CKalmVolumenKoerper* Koerper(int art) {
    auto* k = new CKalmVolumenKoerper(art, b_);
    b_->m_VolumenKoerper.AddTail(k);
    return k;
  }
  // The expected picture path is built from the root path at run time, so the checks do not depend
  // on where the program lies.
  static std::string Support(const char* datei) { return (htGetRootPath() + L"Kalm\\Support\\").ToUtf8() + datei; }
};

// A box body of factor 2, 10 x 8 x 2.75 m (440 m³) and a given volume of 60 m³: their rows,
// Ve 500 m³, A_N 0.32 x 500 = 160 m² without decimals; no component: the totals only.
TEST_F(Gebaeudehuelle, VolumeBodiesAndNoComponents) {
  CKalmVolumenKoerper* box = Koerper(0);
  box->m_dFaktor = 2.0;
  box->m_dLaenge = 10.0;
  box->m_dBreite = 8.0;
  box->m_Hoehe = CString(L"2.75");
  // Set after the dimensions and before Baum. The test never writes 440 into the body, so the
  // volume has to be worked out from its fields: 2 x 10 x 8 x 2.75.
  box->m_bDirty = 1;
  CKalmVolumenKoerper* gegeben = Koerper(6);
  gegeben->m_dRaumvolumen = 60.0;
  gegeben->m_dFlaeche = 20.0;
  gegeben->m_Hoehe = CString(L"3");
  gegeben->m_bDirty = 1;
  b_->m_bVeGeaendert = 1;
  const CDataTree* baum = Baum();
  ASSERT_EQ(baum->GetChildCount(), 2);
  EXPECT_EQ(Werte(baum->GetChild(0)).at("NAME"), "");
  const CDataTree* vol = baum->GetChild(0)->GetChild(0)->GetChild(0);
  ASSERT_EQ(vol->GetChildCount(), 2);
  EXPECT_EQ(Werte(vol->GetChild(0)), (std::map<std::string, std::string>{{"TYPBILD", Support("Vk1.bmp")},
                                                                         {"FAKTOR", "2"},
                                                                         {"LAENGE", "10.00"},
                                                                         {"BREITE", "8.00"},
                                                                         {"HOEHE", "2.75"},
                                                                         {"VOLUMEN", "440.00"}}));
  EXPECT_EQ(Werte(vol->GetChild(1)).count("TYPBILD"), 0u);
  // Taken from the variant, so the check below is on how the report prints Ve, not on the number
  // 500.
  const double ve = b_->GetVe(true);
  const auto summen = Werte(vol);
  CString soll;
  soll.Format(L"%.1f m\u00b3", ve);
  EXPECT_EQ(summen.at("VE"), soll.ToUtf8());
  // The unit takes four bytes in UTF-8: the blank, the m and two for the superscript.
  EXPECT_EQ(summen.at("AN").substr(summen.at("AN").size() - 4), " m\u00b2");
  EXPECT_EQ(summen.at("AN").find('.'), std::string::npos) << summen.at("AN");

  const CDataTree* c = baum->GetChild(1)->GetChild(0)->GetChild(0);
  EXPECT_EQ(c->GetChildCount(), 0);
  std::vector<std::string> namen;
  for (const auto& w : c->GetValues()) namen.push_back(w.Name.ToUtf8());
  EXPECT_EQ(namen, (std::vector<std::string>{"UMFANG", "BSTRICH", "GES_A", "GES_AF", "GES_HT", "GES_QS", "GES_AZUVE",
                                             "GES_WB_ZUS", "GES_FXUA"}));
  EXPECT_EQ(Werte(c).at("UMFANG"), "36.0");
  EXPECT_EQ(Werte(c).at("BSTRICH"), "4.4");
}

// A wall to outside air (F_x 1), a window in it (the tick), one without net area ("****") and one counted
// negatively (no U-value and solar data); the twin's NAME.
TEST_F(Gebaeudehuelle, ComponentRows) {
  auto* wand = new CKalmBauteil(1, 0, 5, 10.0, 3.0, 0.0, 90.0, 0.0, 0.0, 0.0, 0.0, 0.5);
  wand->m_pVariante = b_;
  // The net area is set by hand: 10 x 3 = 30 m² less the window's 1.5 x 1.5 = 2.25 m² gives 27.75.
  wand->setfFlaecheNetto(27.75);
  wand->m_dTransmission = 6.66;
  auto* fenster = new CKalmBauteil(3, 0, 10, 1.5, 1.5, 0.0, 90.0, 60.0, 0.7, 0.9, 0.8, 0.0);
  fenster->m_pVariante = b_;
  fenster->setfFlaecheNetto(2.25);
  auto* leer = new CKalmBauteil(1, 0, 5, 0.0, 0.0, 0.0, 90.0, 0.0, 0.0, 0.0, 0.0, 0.0);
  leer->m_pVariante = b_;
  auto* abzug = new CKalmBauteil(1, 0, 5, 1.0, 1.0, 0.0, 90.0, 0.0, 0.0, 0.0, 0.0, 0.0);
  abzug->m_pVariante = b_;
  abzug->m_fAnzahl = -1.0;
  // The order here is the order of the rows, which the checks below address by index.
  for (CKalmBauteil* b : {wand, fenster, leer, abzug}) b_->m_Bauteile.AddTail(b);
  b_->m_bIstReferenz = 1;
  const CDataTree* baum = Baum();
  // Can be reset before the checks, as the tree already holds the finished texts.
  b_->m_bIstReferenz = 0;
  EXPECT_EQ(Werte(baum->GetChild(1)).at("NAME"), "Referenzgeb\u00e4ude");
  const CDataTree* c = baum->GetChild(1)->GetChild(0)->GetChild(0);
  ASSERT_EQ(c->GetChildCount(), 4);

  const auto w = Werte(c->GetChild(0));
  EXPECT_EQ(w.count("KZ"), 1u);
  EXPECT_EQ(w.at("FX"), "1.00");
  EXPECT_EQ(w.at("NG"), "90");
  EXPECT_EQ(w.at("AZ"), "1");
  EXPECT_EQ(w.at("BREITE"), "10.00");
  // at throws on a missing name, so ABZ has to be written here, though empty, in contrast to GS
  // below.
  EXPECT_EQ(w.at("ABZ"), "");
  EXPECT_EQ(w.at("IRECH"), "27.75");
  EXPECT_EQ(w.at("FXUA"), "6.66");
  EXPECT_EQ(w.count("UWERT"), 1u);
  EXPECT_EQ(w.count("GS"), 0u) << "0 is not written";
  const auto f = Werte(c->GetChild(1));
  EXPECT_EQ(f.at("ABZ"), Support("okHaken.bmp"));
  EXPECT_EQ(f.at("FF"), "0.7");
  EXPECT_EQ(f.at("FS"), "0.9");
  EXPECT_EQ(f.at("GS"), "60") << "the g-value of 60 % in percent";
  EXPECT_EQ(Werte(c->GetChild(2)).at("IRECH"), "****");
  const auto a = Werte(c->GetChild(3));
  EXPECT_EQ(a.count("UWERT"), 0u);
  EXPECT_EQ(a.at("AZ"), "-1");
}

}  // namespace
}  // namespace kalm::test
