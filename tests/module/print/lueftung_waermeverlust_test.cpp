// The ventilation heat-loss rows on the base variant's ventilation line (quick entry, A_N 200
// m²), its sections set by hand.
#include <map>
#include <string>

#include "calc/lu_erzeuger.h"
#include "calc/luftkanal.h"
#include "calc/strang_lueftung.h"
#include "druck_fixture.h"
#include "frame/projekt_zugriff.h"
#include "host/recorder.h"
#include "print/druck_fueller.h"

namespace kalm::test {
namespace {

class LueftungWaermeverlust : public DruckTest {
 protected:
  void SetUp() override {
    DruckTest::SetUp();
    b_->enAusweisArt = 0;
    b_->enEingabeVerfahren = 1;
    b_->m_dSeAN = 200.0;
    ASSERT_GE(b_->GetLueftungStrangAnzahl(), 1);
    s_ = b_->GetLueftungStrang(0);
    s_->setBezeichnung(L"Wohnung");
    s_->Anteil = 0.5;
    s_->Kanaele.RemoveAll();
  }
  void Abschnitt(int art, int lage, double laenge, const wchar_t* name) {
    LuftKanalAbschnitt k;
    k.Art = art;
    k.Lage = lage;
    k.Laenge = laenge;
    k.Name = name;
    s_->Kanaele.Add(k);
  }
  void TearDown() override {
    for (INT_PTR i = g_LuErzeuger.GetSize() - 1; i >= 0; --i) {
      if (g_LuErzeuger[i]->Id == kGeraet) {
        delete g_LuErzeuger[i];
        g_LuErzeuger.RemoveAt(i);
      }
    }
    DruckTest::TearDown();
  }
  // A ventilation unit of the kind, under a number no catalogue unit has.
  void Geraet(int art) {
    auto* u = new CluErzeuger;
    u->Id = kGeraet;
    u->Art = art;
    g_LuErzeuger.Add(u);
    s_->LuErzeugerId = kGeraet;
  }
  static constexpr int kGeraet = 9102;
  CKalmLueftungStrang* s_ = nullptr;
};

// An exhaust section of 10 m in the roof with a heat exchanger: U 0.45 W/(mK) outside, air
// 20 °C, ambient 5 °C, factor 1.0: 0.45 x 0.001 x 10 x 15 x 1.0 x days x 24 / (200 x 0.5)
// = 0.0162 kWh/(m²a) a heating day; an exhaust-air unit (kind 1) counts no loss. The
// worksheet names the section calculation only with such a unit.
TEST_F(LueftungWaermeverlust, LossOfASectionInTheRoof) {
  Abschnitt(LuftKanalAbschnitt::kAbluft, LuftKanalAbschnitt::kAussenDach, 10.0, L"Dach");
  Geraet(CluErzeuger::kWaermeuebertrager);
  const double tage = GetHeiztage(b_);
  ASSERT_GT(tage, 0.0);
  CDataTree record;
  FillLueftungWaermeverlust(&record, b_, s_);
  const CDataTree* l1 = record.GetChild(0)->GetChild(0);
  CString soll;
  soll.Format(L"%.2f", 0.0162 * tage);
  EXPECT_EQ(Werte(l1->GetChild(0)).at("LU_Q"), soll.ToUtf8());
  EXPECT_EQ(Werte(l1).at("LU_SQ"), soll.ToUtf8());
  CDataTree blatt;
  FillLueftungStrang(&blatt, b_, s_);
  EXPECT_EQ(Werte(blatt.GetChild(0)).at("Q_LD_QUELLE"), "(Abschnitt 5.2.2.1)");

  g_LuErzeuger[g_LuErzeuger.GetSize() - 1]->Art = CluErzeuger::kAbluft;
  CDataTree abluft;
  FillLueftungWaermeverlust(&abluft, b_, s_);
  EXPECT_EQ(Werte(abluft.GetChild(0)->GetChild(0)).at("LU_SQ"), "0.00");
  CDataTree blatt2;
  FillLueftungStrang(&blatt2, b_, s_);
  EXPECT_EQ(Werte(blatt2.GetChild(0)).at("Q_LD_QUELLE"), "(Tabelle C.2-2)");
}

// Two exhaust sections inside (air 20 °C, ambient 20 °C): no loss; a supply section in the
// roof: ambient 5 °C, full credit factor, the default U outside 0.45.
TEST_F(LueftungWaermeverlust, SectionsAndSum) {
  Abschnitt(LuftKanalAbschnitt::kAbluft, LuftKanalAbschnitt::kInnen, 10.0, L"Bad");
  Abschnitt(LuftKanalAbschnitt::kAbluft, LuftKanalAbschnitt::kInnen, 10.0, L"K\u00fcche");
  Abschnitt(LuftKanalAbschnitt::kZuluft, LuftKanalAbschnitt::kAussenDach, 4.0, L"Dach");
  kalm::host::ClearRecords();
  CDataTree record;
  FillLueftungWaermeverlust(&record, b_, s_);
  ASSERT_EQ(record.GetChildCount(), 1);
  EXPECT_EQ(Werte(record.GetChild(0)).at("LU_NAME"), b_->Bezeichnung().ToUtf8());
  const CDataTree* l1 = record.GetChild(0)->GetChild(0);
  const auto kopf = Werte(l1);
  EXPECT_EQ(kopf.at("LU_NAME"), "Wohnung");
  EXPECT_EQ(kopf.at("LU_AN"), "100.0");
  EXPECT_EQ(kopf.at("LU_SQ"), "0.00");
  ASSERT_EQ(l1->GetChildCount(), 3);
  const auto bad = Werte(l1->GetChild(0));
  EXPECT_EQ(bad.at("LU_TP"), "Abluft");
  EXPECT_EQ(bad.at("LU_BEZ"), "Bad");
  EXPECT_EQ(bad.at("LU_U"), "0.85");
  EXPECT_EQ(bad.at("LU_L"), "10.0");
  EXPECT_EQ(bad.at("LU_TL"), "20.0");
  EXPECT_EQ(bad.at("LU_TU"), "20.0");
  EXPECT_EQ(bad.at("LU_FA"), "0.15");
  EXPECT_EQ(bad.at("LU_Z"), "24");
  EXPECT_EQ(bad.at("LU_Q"), "0.00");
  EXPECT_EQ(Werte(l1->GetChild(1)).at("LU_Q"), "0.00");
  const auto dach = Werte(l1->GetChild(2));
  EXPECT_EQ(dach.at("LU_TP"), "Zuluft");
  EXPECT_EQ(dach.at("LU_TU"), "5.0");
  EXPECT_EQ(dach.at("LU_FA"), "1.00");
  EXPECT_EQ(dach.at("LU_U"), "0.45");
  // The quiet A_N: no message.
  EXPECT_TRUE(kalm::host::GetRecords().outputLines.empty());

  // A second line into the same record: its own block.
  FillLueftungWaermeverlust(&record, b_, s_);
  EXPECT_EQ(record.GetChildCount(), 2);
  FillLueftungWaermeverlust(&record, b_, nullptr);
  FillLueftungWaermeverlust(&record, nullptr, s_);
  EXPECT_EQ(record.GetChildCount(), 2);
}

// Without floor area the losses per m² cannot be formed: "-", never inf or nan.
TEST_F(LueftungWaermeverlust, NoFloorAreaGivesDash) {
  Abschnitt(LuftKanalAbschnitt::kZuluft, LuftKanalAbschnitt::kAussenDach, 4.0, L"Dach");
  for (const auto& [an, anteil] : {std::pair{0.0, 0.5}, std::pair{200.0, 0.0}}) {
    b_->m_dSeAN = an;
    s_->Anteil = anteil;
    CDataTree record;
    FillLueftungWaermeverlust(&record, b_, s_);
    const CDataTree* l1 = record.GetChild(0)->GetChild(0);
    EXPECT_EQ(Werte(l1).at("LU_SQ"), "-");
    EXPECT_EQ(Werte(l1->GetChild(0)).at("LU_Q"), "-");
  }
}

}  // namespace
}  // namespace kalm::test
