// The line worksheets on the base variant's own lines (quick entry, A_N 200 m², q_h 60),
// with results set as a calculation leaves them.
#include <map>
#include <string>

#include "calc/luftkanal.h"
#include "calc/rechentyp.h"
#include "calc/strang_heizung.h"
#include "calc/strang_lueftung.h"
#include "calc/strang_trinkwasser.h"
#include "druck_fixture.h"
#include "print/druck_fueller.h"

namespace kalm::test {
namespace {

class StrangBlaetter : public DruckTest {
 protected:
  void SetUp() override {
    DruckTest::SetUp();
    b_->enAusweisArt = 0;
    b_->enEingabeVerfahren = 1;
    b_->m_dSeAN = 200.0;
    b_->m_dSeQh = 60.0;
    b_->enAnlagenVerfahren = 2;
    ASSERT_GE(b_->GetHeizungStrangAnzahl(), 1);
    ASSERT_GE(b_->GetTrinkwasserStrangAnzahl(), 1);
    ASSERT_GE(b_->GetLueftungStrangAnzahl(), 1);
  }
};

// Share 0.5: the heating sheet shows half of A_N, the hot-water sheet the whole building's;
// annual values without decimals on both, with two on the ventilation sheet.
TEST_F(StrangBlaetter, SharesAndAnnualValues) {
  CKalmHeizungStrang* hz = b_->GetHeizungStrang(0);
  CKalmTrinkwasserStrang* tw = b_->GetTrinkwasserStrang(0);
  CKalmLueftungStrang* lu = b_->GetLueftungStrang(0);
  hz->setBezeichnung(L"Nord");
  hz->Anteil = 0.5;
  hz->Anzahl = 1;
  hz->Ergebnis.QE = 5000.4;
  hz->Ergebnis.QP = 5600.6;
  tw->Anteil = 0.5;
  tw->Ergebnis.Summen[kSummeJahrQE] = 1234.4;
  lu->Ergebnis.QE_Waerme = 321.456;
  lu->Ergebnis.fG = 0.0;
  CDataTree record;
  FillHeizungStrang(&record, b_, hz);
  FillTrinkwasserStrang(&record, b_, tw);
  FillLueftungStrang(&record, b_, lu);
  FillLueftungStrang(&record, b_, nullptr);
  FillHeizungStrang(&record, nullptr, hz);
  ASSERT_EQ(record.GetChildCount(), 3) << "one record per call with a line";
  const auto h = Werte(record.GetChild(0));
  EXPECT_EQ(h.at("NAME"), "");
  EXPECT_EQ(h.at("VAR_AN"), "100.0");
  EXPECT_EQ(h.at("QGR_H"), "6000");  // 200 x 1 x 60 x 0.5
  EXPECT_EQ(h.at("Q_KLH"), "60.00");
  EXPECT_EQ(h.at("Q_H"), "60.00");
  EXPECT_EQ(h.at("VAR_HZGSTR"), "Nord");
  EXPECT_EQ(h.at("Q_HE_W"), "5000");
  EXPECT_EQ(h.at("Q_HP"), "5601");
  const auto t = Werte(record.GetChild(1));
  EXPECT_EQ(t.at("VAR_AN"), "200.0");
  EXPECT_EQ(t.at("QGR_TW"), "2500");  // 200 x 12.5
  EXPECT_EQ(t.at("Q_TWE_W"), "1234");
  const auto l = Werte(record.GetChild(2));
  EXPECT_EQ(l.at("F_GT"), "69.6");
  EXPECT_EQ(l.at("F_G"), "-");
  EXPECT_EQ(l.at("Q_LE_W"), "321.46");
  EXPECT_EQ(l.at("PRIMFAKTOR"), "Tab. C.4.1");
  EXPECT_EQ(l.at("F1_P"), l.at("F_P"));

  b_->enAnlagenVerfahren = 3;
  CDataTree alle;
  FillHeizungStrang(&alle, b_, hz);
  EXPECT_EQ(Werte(alle.GetChild(0)).at("VAR_HZGSTR"), "Alle Str\u00e4nge");
}

// The source of the primary-energy factors by the generators' types.
TEST_F(StrangBlaetter, PrimaryEnergyFactorSource) {
  CKalmHeizungStrang* hz = b_->GetHeizungStrang(0);
  const int fern = RechenTypBit(enRechenTyp::FernwaermeHeizwerk);
  const int kessel = RechenTypBit(enRechenTyp::Brennwertkessel);
  const struct {
    int grund, spitze;
    const char* text;
  } faelle[] = {{fern, kessel, "Tabelle C.4.1/ frei definiert"},
                {kessel, 0, "Tabelle C.4.1"},
                {fern, 0, "frei definiert"},
                {fern, fern, "frei definiert"},
                {0, 0, "Tabelle C.4.1"}};
  for (const auto& f : faelle) {
    hz->GrundErzeuger.ErzeugerTyp = f.grund;
    hz->SpitzenErzeuger.ErzeugerTyp = f.spitze;
    CDataTree r;
    FillHeizungStrang(&r, b_, hz);
    EXPECT_EQ(Werte(r.GetChild(0)).at("PRIMFAKTOR"), f.text) << f.grund << "/" << f.spitze;
  }
}

// Duct sections count only with a unit that is not an exhaust-air system.
TEST_F(StrangBlaetter, DuctLossSource) {
  CKalmLueftungStrang* lu = b_->GetLueftungStrang(0);
  lu->Kanaele.RemoveAll();
  CDataTree ohne;
  FillLueftungStrang(&ohne, b_, lu);
  EXPECT_EQ(Werte(ohne.GetChild(0)).at("Q_LD_QUELLE"), "(Tabelle C.2-2)");
  lu->Kanaele.Add(LuftKanalAbschnitt());
  lu->LuErzeugerId = -12345;  // no such unit
  CDataTree keinGeraet;
  FillLueftungStrang(&keinGeraet, b_, lu);
  EXPECT_EQ(Werte(keinGeraet.GetChild(0)).at("Q_LD_QUELLE"), "(Tabelle C.2-2)");
}

}  // namespace
}  // namespace kalm::test
