// The installation's overall sheet and description page on fixture variants: quick entry
// with A_N 200 m², q_h 60, and the annual sums a calculation leaves.
#include <map>
#include <string>

#include "calc/strang_heizung.h"
#include "calc/strang_lueftung.h"
#include "calc/strang_trinkwasser.h"
#include "catalogues/ep_diagramm.h"
#include "druck_fixture.h"
#include "frame/projekt_zugriff.h"
#include "frame/anlage_ordner.h"
#include "print/druck_fueller.h"

namespace kalm::test {
namespace {

constexpr const char* kFehlt = "<none>";

class AnlageAllgemein : public DruckTest {
 protected:
  void SetUp() override {
    DruckTest::SetUp();
    CKalmVariante& v = *b_;
    v.enAusweisArt = 0;
    v.enEingabeVerfahren = 1;
    v.m_dSeAN = 200.0;
    v.m_dSeQh = 60.0;
    v.m_dTwWert[0] = 4000.4;  // final, auxiliary, primary energy
    v.m_dTwWert[1] = 150.0;
    v.m_dTwWert[2] = 4800.0;
    v.m_dHzWert[0] = 9000.0;
    v.m_dHzWert[1] = 300.0;
    v.m_dHzWert[2] = 10500.0;
    v.m_dQE = 13000.0;
    v.m_dHilfsenergie = 450.0;
    v.m_dQP = 15300.0;
    v.m_deP = 1.2345;
    htPrj()->SetText(enPrjText::GebBezeichnung, L"Haus am See");
    htPrj()->SetText(enPrjText::GebStrasse, L"Seeweg 2");
    htPrj()->SetText(enPrjText::GebPlz, L"14467");
    htPrj()->SetText(enPrjText::GebOrt, L"Potsdam");
    v.m_Druckdaten.Flurstueck = L"117/3";
    v.m_Druckdaten.Gemarkung = L"Bornstedt";
  }
};

TEST_F(AnlageAllgemein, OverallSheet) {
  CDataTree record;
  FillKopfdaten(&record, b_, htPrj());
  ASSERT_EQ(record.GetChildCount(), 1);
  const CDataTree* r = record.GetChild(0);
  const std::vector<std::string> namen = {
      "NAME",    "VAR_GEB_BEZ", "VAR_STR_HNR", "VARORT",  "VAR_FLST_NR", "VAR_GEMARK", "VAR_AN",  "T_HP",
      "Q_TW",    "QKL_TW",      "Q_H",         "QKL_H",   "QKL_HTW",     "Q_TWE_W",    "Q_TWE_H", "Q_TWP",
      "QKL_HH",  "Q_HE_W",      "Q_HE_H",      "Q_HP",    "QKL_HL",      "Q_LE_W",     "Q_LE_H",  "Q_LP",
      "Q_E_W",   "Q_E_H",       "Q_P",         "E_P"};
  std::vector<std::string> ist;
  for (const auto& w : r->GetValues()) ist.push_back(w.Name.ToUtf8());
  EXPECT_EQ(ist, namen);
  const auto m = Werte(r);
  for (const auto& [name, wert] : std::map<std::string, std::string>{
           {"NAME", ""}, {"VAR_GEB_BEZ", "Haus am See"}, {"VAR_STR_HNR", "Seeweg 2"}, {"VARORT", "14467"},
           {"VAR_FLST_NR", "117/3"}, {"VAR_GEMARK", "Bornstedt"}, {"VAR_AN", "200"}, {"Q_TW", "2500"},
           {"QKL_TW", "12.50"}, {"Q_H", "12000"}, {"QKL_H", "60.00"}, {"Q_TWE_W", "4000"}, {"Q_TWP", "4800"},
           {"Q_HE_H", "300"}, {"Q_LE_W", "0"}, {"Q_E_W", "13000"}, {"Q_E_H", "450"}, {"Q_P", "15300"},
           {"E_P", "1.234"}}) {
    EXPECT_EQ(m.at(name), wert) << name;
  }
  // Non-residential: the hot-water pair as the fixed text; a twin's NAME.
  htPrj()->setGebTyp(kBuero);
  b_->m_bIstReferenz = 1;
  FillKopfdaten(&record, b_, htPrj());
  ASSERT_EQ(record.GetChildCount(), 2);
  const auto n = Werte(record.GetChild(1));
  EXPECT_EQ(n.at("Q_TW"), "0.00");
  EXPECT_EQ(n.at("QKL_TW"), "0.00");
  EXPECT_EQ(n.at("NAME"), "Referenzgeb\u00e4ude");
  b_->m_bIstReferenz = 0;
  FillKopfdaten(&record, nullptr, htPrj());
  EXPECT_EQ(record.GetChildCount(), 2);
}

// The diagram page: its text ends in e_p with two decimals, the picture below the Support
// folder and the flag 1; a missing ventilation part reads as none; a picture name that is no
// plain file name gives no picture; without the graphic flag only NAME.
TEST_F(AnlageAllgemein, DescriptionAndDiagramPicture) {
  b_->enAnlagenVerfahren = 3;
  CKalmEpDiagramm& d = b_->m_Diagramm;
  delete d.pLuStrang;
  d.pLuStrang = nullptr;
  d.Anzeigename = L"Gas-Brennwertkessel";
  int grafik = 1;
  CDataTree record;
  FillAnlagenbild(&record, b_, &grafik);
  EXPECT_EQ(grafik, 1);
  auto m = Werte(record.GetChild(0));
  const std::string text = m.at("BESCHREIBUNGSTEXT");
  const std::string ende = "\n\n\nAnlagenaufwandszahl: ep = 1.23";
  ASSERT_GE(text.size(), ende.size());
  EXPECT_EQ(text.substr(text.size() - ende.size()), ende);
  EXPECT_EQ(text.rfind("Trinkwasserstrang: \n", 0), 0u);
  EXPECT_NE(text.find("L\u00fcftungsstrang: \nkeine mechanische L\u00fcftungsanlage.\n"), std::string::npos);
  EXPECT_EQ(m.at("SYSTEMBILD"), "Systembild:");
  EXPECT_EQ(m.at("ANLAGENBILD"), (htGetRootPath() + L"Kalm\\Support\\Kalmbmp\\Gas-Brennwertkessel.bmp").ToUtf8());

  for (const wchar_t* name : {L"..\\x", L"a/b", L"a\\b", L"..", L"a\nb"}) {
    d.Anzeigename = name;
    grafik = 1;
    CDataTree r;
    FillAnlagenbild(&r, b_, &grafik);
    EXPECT_EQ(grafik, 0) << CString(name).ToUtf8();
    m = Werte(r.GetChild(0));
    EXPECT_EQ(m.at("ANLAGENBILD"), "");
    EXPECT_EQ(m.at("SYSTEMBILD"), "");
    EXPECT_FALSE(m.at("BESCHREIBUNGSTEXT").empty());
  }

  grafik = 0;
  CDataTree leer;
  FillAnlagenbild(&leer, b_, &grafik);
  EXPECT_EQ(Werte(leer.GetChild(0)), (std::map<std::string, std::string>{{"NAME", ""}}));
  EXPECT_EQ(leer.GetChild(0)->GetChildCount(), 0);
}

// Detailed lines with the plain layout: one child record per line, hot water, ventilation,
// heating, and no picture variables.
TEST_F(AnlageAllgemein, DetailedLinesOneRecordEach) {
  b_->enAnlagenVerfahren = 2;
  // The variant's own lines, then a second heating line; the ventilation line inactive.
  const int hz = b_->GetHeizungStrangAnzahl();
  const int lu = b_->GetLueftungStrangAnzahl();
  ASSERT_EQ(hz, 1);
  ASSERT_EQ(lu, 1);
  auto* zweite = new CKalmHeizungStrang(b_);
  htPrj()->DefinePin(zweite);
  GetHeizungDaten(b_)->AddChild(zweite, 0, -1);
  ASSERT_EQ(b_->GetHeizungStrangAnzahl(), 2);
  b_->GetHeizungStrang(0)->setBezeichnung(L"Nord");
  zweite->setBezeichnung(L"S\u00fcd");
  b_->GetLueftungStrang(0)->setBezeichnung(L"Bad");
  b_->GetLueftungStrang(0)->Aktiv = 0;
  int grafik = 0;
  CDataTree record;
  FillAnlagenbild(&record, b_, &grafik);
  const CDataTree* r = record.GetChild(0);
  const int tw = b_->GetTrinkwasserStrangAnzahl();
  ASSERT_EQ(r->GetChildCount(), tw + 3);
  EXPECT_EQ(Werte(r).count("ANLAGENBILD"), 0u);
  EXPECT_EQ(Werte(r->GetChild(tw)).at("BESCHREIBUNG"), "\nL\u00fcftungsstrang: Bad\n\nkeine mechanische L\u00fcftungsanlage.\n");
  EXPECT_EQ(Werte(r->GetChild(tw + 1)).at("BESCHREIBUNG").rfind("\nHeizungsstrang: Nord\n\n", 0), 0u);
  EXPECT_EQ(Werte(r->GetChild(tw + 2)).at("BESCHREIBUNG").rfind("\nHeizungsstrang: S\u00fcd\n\n", 0), 0u);
}

}  // namespace
}  // namespace kalm::test
