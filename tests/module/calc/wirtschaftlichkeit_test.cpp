// The economy calculation: the two factors in both period forms, the costs, the difference
// against the base variant and the payback time, against hand-computed values.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <string>

#include "QHTBase.h"
#include "calc/strang_schleifen.h"
#include "calc/wirtschaftlichkeit.h"
#include "frame/projekt_item.h"
#include "frame/variante.h"
#include "host/recorder.h"

using namespace kalm::calc;

namespace {

double Faktor(double i, int T) {
  bool aus = false;
  return Annuitaetenfaktor(i, T, aus);
}
double Dynamik(double r, double i, int T) {
  bool aus = false;
  return PreisdynamischerBarwertfaktor(r, i, T, aus);
}

TEST(WirtschaftFaktor, AnnuitaetUndPreisdynamik) {
  // a = 0.06 / (1 - 1.06^-20) = 0.06 / 0.688195 = 0.0871846; b = a T for i = r.
  EXPECT_NEAR(Faktor(0.06, 20), 0.0871846, 5e-8);
  EXPECT_NEAR(Dynamik(0.06, 0.06, 20), 1.743691, 5e-7);
  bool aus = false;
  EXPECT_NEAR(Annuitaetenfaktor(0.06, 20.0, aus), 0.0871846, 5e-8);
  EXPECT_NEAR(PreisdynamischerBarwertfaktor(0.06, 0.06, 20.0, aus), 1.743691, 5e-7);
  // i = 0: x = 0, a = 1/T in both forms.
  EXPECT_DOUBLE_EQ(Faktor(0.0, 20), 1.0 / 20);
  EXPECT_DOUBLE_EQ(Annuitaetenfaktor(0.0, 20.0, aus), 1.0 / 20);
  // T = 0: every factor 0.
  EXPECT_EQ(Faktor(0.06, 0), 0.0);
  EXPECT_EQ(Dynamik(0.03, 0.06, 0), 0.0);
  EXPECT_EQ(Annuitaetenfaktor(0.06, 0.0, aus), 0.0);
  // A negative rate: the integer form gives 1/T (x <= 0), the double form i/x.
  EXPECT_DOUBLE_EQ(Faktor(-0.01, 10), 0.1);
  EXPECT_NEAR(Annuitaetenfaktor(-0.01, 10.0, aus), -0.01 / (1.0 - std::pow(0.99, -10.0)), 1e-15);
  EXPECT_FALSE(aus);
  // (1 - (1.03/1.06)^20) 1.03 / 0.03 a, written out with pow.
  const double a = Faktor(0.06, 20);
  EXPECT_NEAR(Dynamik(0.03, 0.06, 20), (1.0 - std::pow(1.03 / 1.06, 20)) * 1.03 / 0.03 * a, 1e-12);
}

TEST(WirtschaftFaktor, RateEinUlpUeberZins) {
  // The plain form loses every digit here; the factor must stay a T.
  const double r = std::nextafter(0.06, 1.0);
  EXPECT_NEAR(Dynamik(r, 0.06, 20), Faktor(0.06, 20) * 20, 1e-9);
  bool aus = false;
  EXPECT_NEAR(PreisdynamischerBarwertfaktor(r, 0.06, 20.0, aus), Faktor(0.06, 20) * 20, 1e-9);
}

TEST(WirtschaftFaktor, AusserhalbDesBerechenbaren) {
  struct Fall {
    const char* name;
    double r, i;
    int T;
  } const faelle[] = {
      {"1 + i not above 0", 0.03, -1.0, 20},
      {"1 + r not above 0", -1.5, 0.06, 20},
      {"overflow of (1+i)^T", 0.03, -0.9999999, 2000000000},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    bool aus = false;
    const double b = PreisdynamischerBarwertfaktor(f.r, f.i, f.T, aus);
    EXPECT_EQ(b, 0.0);
    EXPECT_TRUE(aus);
  }
}

class WirtschaftTest : public testing::Test {
 protected:
  void SetUp() override {
    kalm::host::NewProject();
    kalm::host::ClearRecords();
    basis_ = dynamic_cast<CKalmVariante*>(projekt_.AddChild(nullptr));
    variante_ = dynamic_cast<CKalmVariante*>(projekt_.AddChild(nullptr));
    ASSERT_NE(basis_, nullptr);
    ASSERT_NE(variante_, nullptr);
    projekt_.m_nBasisIndex = 0;
    projekt_.m_nZeitraum = 20;
    for (CKalmVariante* v : {basis_, variante_}) {
      v->m_dPreisHeizung = 0.08;
      v->m_dPreisWarmwasser = 0.08;
      v->m_dPreisStrom = 0.30;
      v->m_dTwWert[SummenIndex(enStrangSumme::Endenergie)] = 3000.0;
      v->m_dHilfsenergie = 500.0;
    }
    basis_->m_dHzWert[SummenIndex(enStrangSumme::Endenergie)] = 25000.0;
    variante_->m_dHzWert[SummenIndex(enStrangSumme::Endenergie)] = 15000.0;
    variante_->m_dWirtErgebnis[WirtIndex(enWirtschaft::Investition)] = 10000.0;
    variante_->m_dWirtErgebnis[WirtIndex(enWirtschaft::Unterhalt)] = 100.0;
  }
  void TearDown() override { kalm::host::ClearRecords(); }
  static double W(const CKalmVariante* v, enWirtschaft w) { return v->m_dWirtErgebnis[WirtIndex(w)]; }
  void Rechne() {
    CWirtschaftlichkeitsRechnung(basis_).Calculate();
    CWirtschaftlichkeitsRechnung(variante_).Calculate();
  }

  CKalmProjektItem projekt_;
  CKalmVariante* basis_ = nullptr;
  CKalmVariante* variante_ = nullptr;
};

TEST_F(WirtschaftTest, PaarVonHandGerechnet) {
  // By hand, default rates r_E = r_S = 0.03, r_U = 0.02, i = 0.06, T = 20:
  //   a = 0.06 / (1 - 1.06^-20) = 0.0871846
  //   b(0.03) = (1 - (1.03/1.06)^20) 1.03 / 0.03 a = 1.307627
  //   b(0.02) = (1 - (1.02/1.06)^20) 1.02 / 0.04 a = 1.193138
  // Base: K_B = 0.08 (25000 + 3000) = 2240, K_S = 0.30 500 = 150; total 1.307627 2390 = 3125.23.
  // Variant: K_B = 0.08 (15000 + 3000) = 1440; energy 1.307627 1590 = 2079.13, capital
  //   0.0871846 10000 = 871.85, maintenance 1.193138 100 = 119.31; total 3070.29.
  // Difference 54.94; the cost curves cross first at t = 18.45 on the 0.01 a grid.
  Rechne();
  EXPECT_NEAR(W(basis_, enWirtschaft::EnergiekostenJetzt), 2390.0, 1e-9);
  EXPECT_NEAR(W(basis_, enWirtschaft::Gesamtkosten), 3125.23, 0.005);
  EXPECT_NEAR(W(variante_, enWirtschaft::EnergiekostenJetzt), 1590.0, 1e-9);
  EXPECT_NEAR(W(variante_, enWirtschaft::Kapitalkosten), 871.846, 0.001);
  EXPECT_NEAR(W(variante_, enWirtschaft::Gesamtkosten), 3070.29, 0.005);
  EXPECT_NEAR(W(variante_, enWirtschaft::Differenz), 54.94, 0.005);
  EXPECT_NEAR(W(variante_, enWirtschaft::Amortisation), 18.45, 0.005);
  EXPECT_EQ(W(basis_, enWirtschaft::Differenz), DBL_MAX);
  EXPECT_EQ(W(basis_, enWirtschaft::Amortisation), kAmortisationBasis);
  EXPECT_TRUE(kalm::host::GetRecords().outputLines.empty());
}

TEST_F(WirtschaftTest, AmortisationsCodes) {
  // No investment and not dearer: -3; dearer than the base already at T: -1.
  variante_->m_dWirtErgebnis[WirtIndex(enWirtschaft::Investition)] = 0.0;
  Rechne();
  EXPECT_EQ(W(variante_, enWirtschaft::Amortisation), kAmortisationOhneInvest);
  variante_->m_dHzWert[SummenIndex(enStrangSumme::Endenergie)] = 30000.0;
  Rechne();
  EXPECT_LT(W(variante_, enWirtschaft::Differenz), 0.0);
  EXPECT_EQ(W(variante_, enWirtschaft::Amortisation), kAmortisationKeine);
  // Cheaper at every period down to 0.01 a: no crossing, -1.
  variante_->m_dHzWert[SummenIndex(enStrangSumme::Endenergie)] = 0.0;
  variante_->m_dWirtErgebnis[WirtIndex(enWirtschaft::Investition)] = 1.0;
  Rechne();
  EXPECT_EQ(W(variante_, enWirtschaft::Amortisation), kAmortisationKeine);
}

TEST_F(WirtschaftTest, ZeitraumNullUndNegativerZins) {
  projekt_.m_nZeitraum = 0;
  variante_->m_dKapitalzins = -0.01;
  CWirtschaftlichkeitsRechnung(variante_).Calculate();
  for (enWirtschaft w : {enWirtschaft::Kapitalkosten, enWirtschaft::Energiekosten, enWirtschaft::Unterhaltskosten,
                         enWirtschaft::Gesamtkosten}) {
    EXPECT_EQ(W(variante_, w), 0.0);
  }
  EXPECT_EQ(W(variante_, enWirtschaft::Amortisation), kAmortisationKeine);
  const auto& zeilen = kalm::host::GetRecords().outputLines;
  ASSERT_EQ(zeilen.size(), 2u);
  EXPECT_EQ(zeilen[0].text, CString(L"Wirtschaftlichkeit: Für die Ermittlung der Energie- und Unterhaltskosten ist ein "
                                    L"Kapitalzins größer/gleich Null notwendig!"));
  EXPECT_EQ(zeilen[1].text, CString(L"Wirtschaftlichkeit: Für die Ermittlung der Energie- und Unterhaltskosten ist ein "
                                    L"Betrachtungszeitraum größer Null notwendig!"));
  for (const auto& z : zeilen) {
    EXPECT_EQ(z.kind, kalm::host::OutputKind::Info);
    EXPECT_EQ(z.element, &projekt_);
    EXPECT_EQ(z.page, 0);
    EXPECT_EQ(z.moduleId, 32);
  }
}

TEST_F(WirtschaftTest, UnberechenbarerZinsMeldetUndBleibtEndlich) {
  variante_->m_dKapitalzins = -1.5;
  CWirtschaftlichkeitsRechnung(variante_).Calculate();
  for (double w : variante_->m_dWirtErgebnis) EXPECT_TRUE(std::isfinite(w));
  EXPECT_EQ(W(variante_, enWirtschaft::Gesamtkosten), 0.0);
  const auto& zeilen = kalm::host::GetRecords().outputLines;
  ASSERT_FALSE(zeilen.empty());
  EXPECT_EQ(zeilen.back().text, CString(L"Wirtschaftlichkeit: Zinssatz, Teuerungsrate oder Betrachtungszeitraum "
                                        L"außerhalb des berechenbaren Bereichs."));
}

TEST_F(WirtschaftTest, NachrechnenVergleichtMitDerFrischenBasis) {
  // The second variant (3070.29 €/a) becomes the base; the first (3125.23 €/a), listed
  // before it, saw the base's old total 0 in list order.
  projekt_.m_nBasisIndex = 1;
  std::swap(basis_, variante_);
  CWirtschaftlichkeitsRechnung(variante_).Calculate();
  EXPECT_NEAR(W(variante_, enWirtschaft::Differenz), -3125.23, 0.005);
  CWirtschaftlichkeitsRechnung(basis_).Calculate();
  RechneWirtschaftlichkeitNach(&projekt_);
  EXPECT_NEAR(W(variante_, enWirtschaft::Differenz), -54.94, 0.005);
}

}  // namespace
