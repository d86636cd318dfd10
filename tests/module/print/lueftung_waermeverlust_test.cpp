// The ventilation heat-loss rows on the base variant's ventilation line (quick entry, A_N 200
// m²), its sections set by hand.
#include <map>
#include <string>

#include "calc/luftkanal.h"
#include "calc/strang_lueftung.h"
#include "druck_fixture.h"
#include "host/recorder.h"
#include "print/druck_fueller.h"

namespace kalm::test {
namespace {

std::map<std::string, std::string> Werte(const CDataTree* r) {
  std::map<std::string, std::string> m;
  if (r == nullptr) return m;
  for (const CDataTree::Value& v : r->GetValues()) m[v.Name.ToUtf8()] = v.Text.ToUtf8();
  return m;
}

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
  CKalmLueftungStrang* s_ = nullptr;
};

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
