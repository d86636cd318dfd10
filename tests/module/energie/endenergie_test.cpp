// Final energy of a variant: sums, the distinct carriers and their texts, primary-energy
// factors by carrier, the demands of each input method and the annual sums of the balance.
#include <cmath>

#include "energie_fixture.h"
#include "frame/variante_ergebnis.h"
#include "model/regenerativ.h"

namespace kalm::test {
namespace {

using V = enEndenergieVerwendung;

class EndenergieTest : public EnergieTest {
 protected:
  // The three carrier texts.
  CString Alle() { return Aus([](CKalmVariante& v, CString& o) { v.GetEnergietraegerText(o); }); }
  CString Heizung() { return Aus([](CKalmVariante& v, CString& o) { v.GetEnergietraegerTextHeizung(o); }); }
  CString Warmwasser() { return Aus([](CKalmVariante& v, CString& o) { v.GetEnergietraegerTextLueftung(o); }); }
};

TEST_F(EndenergieTest, EmptyListGivesZeroAndNoCarriers) {
  EXPECT_EQ(v_->SumEndenergie(), 0.0);
  EXPECT_EQ(v_->GetEndenergieProAN(), 0.0);
  CArray<int, int> traeger;
  traeger.Add(99);
  v_->GetEndenergieTraeger(traeger);
  EXPECT_EQ(traeger.GetSize(), 0);
  EXPECT_EQ(Alle(), CString());
}

TEST_F(EndenergieTest, SumsCarriersAndTextsByUse) {
  v_->AddEndenergie(kErdgas, 100.0, V::Heizung);
  v_->AddEndenergie(kStromMix, 50.0, V::Hilfsenergie);
  v_->AddEndenergie(kErdgas, 30.0, V::Warmwasser);
  v_->AddEndenergie(kHeizoel, 20.0, V::Warmwasser);
  // 100 + 50 + 30 + 20 = 200 kWh/a over A_N 100 m².
  EXPECT_DOUBLE_EQ(v_->SumEndenergie(), 200.0);
  EXPECT_DOUBLE_EQ(v_->GetEndenergieProAN(), 2.0);
  v_->m_dSeAN = 0.0;
  EXPECT_EQ(v_->GetEndenergieProAN(), 0.0);

  CArray<int, int> traeger;
  v_->GetEndenergieTraeger(traeger);
  ASSERT_EQ(traeger.GetSize(), 3);
  EXPECT_EQ(traeger[0], kErdgas);
  EXPECT_EQ(traeger[1], kStromMix);
  EXPECT_EQ(traeger[2], kHeizoel);

  // Auxiliary energy (use 5) is in no text; the hot-water text is the "Lueftung" one.
  EXPECT_EQ(Alle(), CString(L"Erdgas, Heizöl"));
  EXPECT_EQ(Heizung(), CString(L"Erdgas"));
  EXPECT_EQ(Warmwasser(), CString(L"Erdgas, Heizöl"));
}

TEST_F(EndenergieTest, ConsumptionTextsReadTheRecordsFromLastToFirst) {
  struct Satz {
    int art;
    const wchar_t* name;
  } const saetze[] = {{1, L"Heizöl"}, {0, L"Erdgas"}, {2, L"Erdgas"}, {3, L"Strom"}, {2, L"Fernwärme"}};
  v_->enAusweisArt = 1;
  for (const Satz& s : saetze) {
    auto* d = new CVerbrauchsdaten(v_, true);
    d->Art = s.art;
    d->Brennstoff.Name = s.name;
    v_->m_VerbrauchWohnen.Add(d);
  }
  EXPECT_EQ(Alle(), CString(L"Fernwärme, Erdgas, Heizöl"));
  EXPECT_EQ(Heizung(), CString(L"Fernwärme, Erdgas, Heizöl"));
  // Meter kinds 0 and 2 only.
  EXPECT_EQ(Warmwasser(), CString(L"Fernwärme, Erdgas"));
  // A non-residential building reads its own records.
  htPrj()->setGebTyp(4);
  EXPECT_EQ(Alle(), CString());
}

TEST_F(EndenergieTest, GegTextsLoseLeadingSignsButNoLetters) {
  struct Fall {
    const wchar_t* name;
    int regelwerk;
    const wchar_t* text;
  } const faelle[] = {
      {L"  (Erdgas", 2, L"Erdgas"},
      {L"  (Erdgas", 1, L"  (Erdgas"},  // only GEG 2020 strips
      {L"Ökostrom", 2, L"Ökostrom"},    // a Latin-1 letter stays
      {L"- ärmer", 2, L"ärmer"},
      {L"×Holz", 2, L"Holz"},  // the multiplication sign is no letter
      {L"3-Wege", 2, L"3-Wege"},
      {L"((", 2, L""},
  };
  v_->AddEndenergie(kBrennstoffFlagBenutzer, 10.0, V::Heizung);
  for (const Fall& f : faelle) {
    SCOPED_TRACE(CString(f.name).ToUtf8());
    v_->m_Brennstoffe.Name = f.name;
    v_->enRegelwerk = f.regelwerk;
    EXPECT_EQ(Alle(), CString(f.text));
  }
}

TEST_F(EndenergieTest, PrimaryEnergyFactorOfACarrierFlag) {
  v_->enRegelwerk = 2;
  EXPECT_EQ(v_->GetPrimaerenergiefaktor(0x8000000), 1.0);  // no carrier has it
  EXPECT_DOUBLE_EQ(v_->GetPrimaerenergiefaktor(kBrennstoffFlagBenutzer), 0.78);
  // GEG 2020, Anlage 4: Erdgas 1.1, netzbezogener Strom 1.8.
  EXPECT_DOUBLE_EQ(v_->GetPrimaerenergiefaktor(kErdgas), 1.1);
  EXPECT_DOUBLE_EQ(v_->GetPrimaerenergiefaktor(kStromMix), 1.8);
}

TEST_F(EndenergieTest, HeatDemandByInputMethod) {
  v_->m_dqh = 61.0;
  v_->m_dSeQh = 72.0;
  v_->m_dSeQhRef = 55.0;
  v_->m_dKvQh = 83.0;
  struct Fall {
    int verfahren, referenz;
    double qh;
  } const faelle[] = {{0, 0, 61.0}, {1, 0, 72.0}, {1, 1, 55.0}, {2, 0, 83.0}, {3, 0, 0.0}};
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.verfahren);
    v_->enEingabeVerfahren = f.verfahren;
    v_->m_bIstReferenz = f.referenz;
    EXPECT_EQ(v_->GetQh(), f.qh);
  }
  // Quick entry, A_N 150 m²: 150 · 72 = 10800 kWh/a; hot water 150 · 12.5 = 1875 kWh/a.
  v_->enEingabeVerfahren = 1;
  v_->m_bIstReferenz = 0;
  v_->m_dSeAN = 150.0;
  EXPECT_DOUBLE_EQ(v_->GetQhAbsolut(), 10800.0);
  EXPECT_DOUBLE_EQ(v_->GetQtwAbsolut(), 1875.0);
}

TEST_F(EndenergieTest, QpIsRoundedToHundredths) {
  struct Fall {
    double qp, gerundet;
  } const faelle[] = {{45.6749, 45.67}, {45.6751, 45.68}, {100.004, 100.0}, {0.0, 0.0}};
  for (const Fall& f : faelle) {
    v_->m_dqp = f.qp;
    EXPECT_DOUBLE_EQ(v_->GetQp(), f.gerundet) << f.qp;
  }
}

TEST_F(EndenergieTest, AnnualSumsReadTheirRowsOfTheMonthlyBalance) {
  // Row r, month m holds 100 (r + 1) + m, so every row has its own sum:
  // 1200 (r + 1) + (0 + 1 + ... + 11) = 1200 (r + 1) + 66.
  for (int r = 0; r < kMonatsWerte; ++r) {
    for (int m = 0; m < kMonate; ++m) v_->m_dMonat[r][m] = 100.0 * (r + 1) + m;
  }
  auto zeile = [](int r) { return 1200.0 * (r + 1) + 66.0; };
  // H(T) is row 5, H(V) row 6, Q(i) row 9; the solar gains are Q(sop) 7, Q(s) 10,
  // Q(sTWD) 11 and Q(se) 12.
  EXPECT_DOUBLE_EQ(v_->GetTransmissionsverlustJahr(), zeile(5));
  EXPECT_DOUBLE_EQ(v_->GetLueftungsverlustJahr(), zeile(6));
  EXPECT_DOUBLE_EQ(v_->GetInterneGewinneJahr(), zeile(9));
  EXPECT_DOUBLE_EQ(v_->GetSolareGewinneJahr(), zeile(7) + zeile(10) + zeile(11) + zeile(12));
}

}  // namespace
}  // namespace kalm::test
