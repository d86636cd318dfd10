// The hot-water line on a variant fixture of one line: its steps, e(TW,g) by calculation
// type, the storages, the solar share and the degenerate lines. Expected values are worked
// out by hand in the comments (2900 Kd, 185 d, inside, new installation unless said).
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "calc/aufwandszahl_tw.h"
#include "calc/rechentyp.h"
#include "calc/strang_trinkwasser.h"
#include "frame/calclog.h"
#include "catalogues/builders.h"
#include "catalogues/solar_katalog.h"
#include "catalogues/tw_verteilung.h"
#include "heizung_fixture.h"

namespace {

class TrinkwasserTest : public HeizungTest {
 protected:
  void SetUp() override {
    HeizungTest::SetUp();
    FreeTwVerteilung();
    FillTwVerteilung();
  }
  void TearDown() override {
    FreeSolarKatalog();
    HeizungTest::TearDown();
  }

  // A line of its own (no heating line) with a condensing gas boiler, no storage and no
  // solar system; A_N is the test's.
  CKalmTrinkwasserStrang* Linie(double A_N) {
    V.AN = A_N;
    CKalmTrinkwasserStrang* tw = V.NeuTw();
    tw->HeizungStrangNummer = kHeizungStrangKeiner;
    SetzeErzeuger(tw->GrundErzeuger, 3, 2, RechenTypBit(enRechenTyp::Brennwertkessel), 10.0);
    tw->GrundEnergietraeger = 2;
    tw->Speicher.Id = 0;
    tw->Solaranlage.Id = 0;
    return tw;
  }

  // e(TW,g) of the line's basic generator with Σq = 20 (q_tw 12.5 + a hand-set 7.5).
  double ETW(CKalmTrinkwasserStrang& tw, int kombiniert, double anteil = 1.0) {
    tw.Ergebnis.qTWd = 7.5;
    tw.Ergebnis.qTWs = 0.0;
    const double A = V.AN * tw.Anteil * tw.Anzahl;
    return CalcAufwandszahlTW(tw.GrundErzeuger, V, tw, A, anteil, kombiniert);
  }

  static bool Endlich(const sTrinkwasserStrangErgebnis& r) {
    const double* p = &r.CO2Hilf;
    const double* ende = reinterpret_cast<const double*>(&r + 1);
    for (; p < ende; ++p) {
      if (!std::isfinite(*p)) return false;
    }
    return true;
  }
};

TEST_F(TrinkwasserTest, DistributionBySupplyKind) {
  struct Fall {
    double A;
    int versorgung, zirkulation;
    double qTWd, qhTWd, qTWdHE;
  };
  const Fall faelle[] = {
      // Table with circulation, inside: 12.1 / 5.4 at 100 m²; pump 27.8 W, z 11.754 → 1.1437.
      {100.0, kVersorgungGebaeudezentral, 1, 12.1, 5.4, 1.1437},
      // 50 m²: along the first two points, 12.1 + (9.8 − 12.1) · (50 − 100)/50 = 14.4;
      // 5.4 + (4.4 − 5.4) · (−1) = 6.4; P = 27.4, z = 10 + 1/(0.07 + 1) = 10.9346 → 2.0976.
      {50.0, kVersorgungGebaeudezentral, 1, 14.4, 6.4, 27.4 * 350.0 * (10.0 + 1.0 / 1.07) / 50000.0},
      // Without circulation at 800 m²: the values at 500 m², 3.0 / 1.3 / 0.
      {800.0, kVersorgungGebaeudezentral, 0, 3.0, 1.3, 0.0},
      {100.0, kVersorgungWohnungszentral, 1, 1.51, 0.68, 0.0},
      // Decentral (2, 1, 0): 2 · 0.25 + 0.76 = 1.26; 2 · 0.11 + 0.34 = 0.56.
      {100.0, kVersorgungDezentral, 1, 1.26, 0.56, 0.0},
      // An unknown supply kind has no distribution (no value of an earlier run).
      {100.0, 7, 1, 0.0, 0.0, 0.0},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(testing::Message() << f.A << " " << f.versorgung);
    CKalmTrinkwasserStrang* tw = Linie(f.A);
    tw->Versorgungsart = f.versorgung;
    tw->Zirkulation = f.zirkulation;
    tw->AnzahlTyp1 = 2;
    tw->AnzahlTyp2 = 1;
    tw->AnzahlTyp3 = 0;
    EXPECT_EQ(tw->Calculate(1), 1);
    EXPECT_NEAR(tw->Ergebnis.qTWd, f.qTWd, 1e-9);
    EXPECT_NEAR(tw->Ergebnis.qhTWd, f.qhTWd, 1e-9);
    EXPECT_NEAR(tw->Ergebnis.qTWdHE, f.qTWdHE, 5e-5);
  }
}

TEST_F(TrinkwasserTest, SplitSolarPumpTotalsAndTheSharesOnlyRun) {
  CKalmTrinkwasserStrang* tw = Linie(100.0);
  tw->Zirkulation = 0;
  SetzeErzeuger(tw->SpitzenErzeuger, 7, 10, RechenTypBit(enRechenTyp::GasSpeicherwasserheizer), -1.0);
  tw->SpitzenEnergietraeger = 2;
  // Automatic split without solar: 0.95 / 0.05.
  EXPECT_EQ(tw->Calculate(1), 1);
  EXPECT_DOUBLE_EQ(tw->GrundAnteil, 0.95);
  EXPECT_DOUBLE_EQ(tw->SpitzenAnteil, 0.05);

  // User shares with a solar part of 0.5: the pump (0.05 · 100 + 30) · 1750 / (1000 · 100 · 0.5)
  // = 1.225, weighted 0.6125 in Q(TW,HE).
  tw->Solaranlage.Id = 1;
  tw->DeckungsModus = kDeckungBenutzer;
  tw->GrundAnteil = 0.5;
  tw->SpitzenAnteil = 0.0;
  tw->SolarAnteil = 0.5;
  EXPECT_EQ(tw->Calculate(1), 1);
  const sTrinkwasserStrangErgebnis& r = tw->Ergebnis;
  EXPECT_NEAR(r.qTWgHE[2], 1.225, 1e-12);
  const double ohneSolar = r.qTWdHE + r.qTWsHE + 0.5 * r.qTWgHE[0];
  EXPECT_NEAR(r.Summen[kSummeQHE] - ohneSolar, 0.6125, 1e-12);
  EXPECT_EQ(tw->Texte[4], CString(L"Solaranlage"));
  // Q(TW,E) = Σ α · Σq · e, the solar part without final energy; the annual amount × A × count.
  EXPECT_NEAR(r.Summen[kSummeQE], 0.5 * r.qTW * r.eTWg[0], 1e-12);
  EXPECT_NEAR(r.Summen[kSummeJahrQE], r.Summen[kSummeQE] * 100.0, 1e-9);
  EXPECT_NEAR(r.QTWP[0], r.QTWE[0] * 1.1, 1e-12);  // f_p of gas in the fixture
  EXPECT_NEAR(r.Summen[kSummeQPHE], r.Summen[kSummeQHE] * 1.8, 1e-12);
  EXPECT_NEAR(r.qhTW, r.qhTWd + r.qhTWs, 1e-12);
  EXPECT_EQ(tw->ErzeugerWaerme[0].Nutzung, 2);
  EXPECT_NEAR(tw->ErzeugerWaerme[2].Waerme, 100.0 * r.qTW * 0.5, 1e-9);
  EXPECT_EQ(tw->ErzeugerWaerme[2].BerechnungsTyp, 11);

  // calc = 0: the shares alone; every other result stays, the success flag becomes 0.
  const double qTWd = r.qTWd, e1 = r.eTWg[0];
  tw->DeckungsModus = kDeckungAutomatisch;
  tw->Solaranlage.Id = 0;
  EXPECT_EQ(tw->Calculate(0), 0);
  EXPECT_EQ(tw->BerechnungErfolgreich, 0);
  EXPECT_DOUBLE_EQ(tw->GrundAnteil, 0.95);
  EXPECT_EQ(r.qTWd, qTWd);
  EXPECT_EQ(r.eTWg[0], e1);
}

TEST_F(TrinkwasserTest, BoilerExpenditureAndItsWorkingValues) {
  // A = 150, P(N) = 10 kW, Σq = 20, share 1 (hand values in trinkwasser_formeln_test.cpp).
  CKalmTrinkwasserStrang* tw = Linie(150.0);
  EXPECT_NEAR(ETW(*tw, 1), 1.14598, 5e-6);
  EXPECT_NEAR(tw->GrundErzeuger.GetRechenQN(), 10.0, 1e-12);
  EXPECT_NEAR(tw->GrundErzeuger.GetRechenPhiTW(), 0.035714, 5e-7);
  EXPECT_NEAR(ETW(*tw, 0), 1.22526, 5e-6);

  // A condensing combination boiler (kind 32) without outputs at 24 kW with small storage:
  // η(100) = (92 + lg 24)/100 = 0.93380, q(B,70) = 0.022; Q(TW) = 3000, Φ = 3000/(24 · 8400)
  // = 0.014881; q(B,θ) = 0.022 · 15.3/50 = 0.006732; e = (1 + 66.2 · 0.006732)/0.9338 = 1.54812.
  SetzeErzeuger(tw->GrundErzeuger, 3, 2, RechenTypBit(enRechenTyp::BrennwertKombikessel), -1.0);
  tw->GrundErzeuger.MitKleinspeicher = 1;
  const double Phi = 3000.0 / (24.0 * 8400.0);
  const double erwartet = (1.0 + (1.0 / Phi - 1.0) * 0.022 * 15.3 / 50.0) / ((92.0 + std::log10(24.0)) / 100.0);
  EXPECT_NEAR(ETW(*tw, 0), erwartet, 1e-9);
  EXPECT_DOUBLE_EQ(tw->GrundErzeuger.GetRechenQN(), 24.0);
}

TEST_F(TrinkwasserTest, ExpenditureByCalculationType) {
  const double p4 = 0.853 * 4.0 * 1.031;
  struct Fall {
    const char* name;
    int typ, art;
    double etaWRG;
    bool vor1995;
    double e;
  };
  const Fall faelle[] = {
      {"brine 1/(0.853 · 4.0 · 1.031)", 4, 0x40, 0.0, false, 1.0 / p4},
      {"water 1/(0.853 · 4.9 · 1.031)", 5, 0x80, 0.0, false, 1.0 / (0.853 * 4.9 * 1.031)},
      {"air/water", 6, 0x100, 0.0, false, 0.3554},
      {"air/water before 1995", 6, 0x100, 0.0, true, 0.3809},
      // Type 8, η(WRG) 0.8: 1/(3.8 · 1.031 · 0.85897) = 0.29717; type 7: 1/(3.8 · 1.031) = 0.25524.
      {"exhaust air with heat recovery", 8, 0x800, 0.8, false, 0.2972},
      {"exhaust air", 7, 0x400, 0.0, false, 0.2552},
      {"gas storage heater 1/0.82", 10, 0x10000, 0.0, false, 1.2195},
      {"solar: no final energy", 11, 0, 0.0, false, 0.0},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    V.Vor1995 = f.vor1995;
    V.Baujahr = f.vor1995 ? 1990 : 2000;
    CKalmTrinkwasserStrang* tw = Linie(150.0);
    SetzeErzeuger(tw->GrundErzeuger, 3, f.typ, f.art, -1.0);
    tw->GrundErzeuger.EtaWRG = f.etaWRG;
    EXPECT_NEAR(ETW(*tw, 0), f.e, 5e-5);
  }
  EXPECT_EQ(V.GetFehler(), 0);
}

// A brine/water hot-water heat pump logs where its F(Δθ) comes from and the value only,
// not the table lines of the heating side; its value is the product's or 1.031.
TEST_F(TrinkwasserTest, BrineHeatPumpLogsItsSpreadCorrectionAsItsOwnLines) {
  namespace fs = std::filesystem;
  const fs::path pfad = fs::path(testing::TempDir()) / "tw_sole_log.txt";
  struct Fall {
    const char* name;
    double hersteller;
    const wchar_t* herkunft;
    const wchar_t* wert;
    double e;
  } const faelle[] = {
      {"standard", -1.0,
       L"F(Δθ) -> Standardwert bei TW: Prüfspreizung = 7K (Tabelle 5.3-12), Betriebsspreizung = 10K (55/45°C)",
       L"F(Δθ) = 1.031", 1.0 / (0.853 * 4.0 * 1.031)},
      {"product", 0.95, L"F(Δθ) -> aus Herstellerangabe", L"F(Δθ) = 0.95", 1.0 / (0.853 * 4.0 * 0.95)},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    CKalmTrinkwasserStrang* tw = Linie(150.0);
    SetzeErzeuger(tw->GrundErzeuger, 3, 4, 0x40, -1.0);
    tw->GrundErzeuger.Epsilon4 = f.hersteller;
    CloseCalcLog();
    ASSERT_TRUE(OpenCalcLog(CString(pfad.string().c_str())));
    EXPECT_NEAR(ETW(*tw, 0), f.e, 5e-5);
    CloseCalcLog();
    std::ifstream in(pfad, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), {}};
    std::u16string utf16(bytes.size() / 2, u'\0');
    for (std::size_t i = 0; i < utf16.size(); ++i) {
      utf16[i] = static_cast<char16_t>(static_cast<unsigned char>(bytes[2 * i]) |
                                       (static_cast<unsigned char>(bytes[2 * i + 1]) << 8));
    }
    CString log = CString::FromUtf16(utf16);
    log.Remove(L'\t');  // the indent of the depth
    const CString zeilen = CString(L"\r\n") + f.herkunft + L"\r\n" + f.wert + L"\r\n";
    EXPECT_GE(log.Find(zeilen), 0) << log.ToUtf8();
    EXPECT_LT(log.Find(L"Tabelle 5.3.8"), 0) << log.ToUtf8();
    EXPECT_LT(log.Find(L"nach Herstellerangabe"), 0) << log.ToUtf8();
  }
  fs::remove(pfad);
}

TEST_F(TrinkwasserTest, TableCurveIsHeld) {
  CKalmTrinkwasserStrang* tw = Linie(150.0);
  SetzeErzeuger(tw->GrundErzeuger, 3, 0, 0x2000, -1.0);
  tw->GrundErzeuger.eTWgAn.Add({100.0, 1.50});
  tw->GrundErzeuger.eTWgAn.Add({200.0, 1.40});
  for (auto [A, e] : {std::pair{50.0, 1.50}, {150.0, 1.45}, {300.0, 1.40}}) {
    V.AN = A;
    EXPECT_NEAR(ETW(*tw, 0), e, 1e-12) << A;
  }
  // Without a curve before 1995 district heat takes 1.14.
  tw->GrundErzeuger.eTWgAn.RemoveAll();
  V.Vor1995 = true;
  EXPECT_DOUBLE_EQ(ETW(*tw, 0), 1.14);
}

TEST_F(TrinkwasserTest, StoragesAt150m2) {
  CKalmTrinkwasserStrang* tw = Linie(150.0);
  CKalmSpeicher& s = tw->Speicher;
  s.Id = 1;
  s.SpeicherArt = CKalmSpeicher::kIndirekt;
  // Kind 12 with the default volume 6 · 150^0.7 = 200.18 l: q(B,S) 2.0657, q(TW,S) 3.8560,
  // q(h,TW,S) 1.7324, q(TW,S,HE) 0.081473 (hand values in trinkwasser_formeln_test.cpp).
  EXPECT_NEAR(CKalmSpeicher::CalcQTWS(s, V, 150.0, 0, *tw), 3.8560, 5e-5);
  EXPECT_NEAR(CKalmSpeicher::CalcQhTWS(s, V, 150.0, 0), 1.7324, 5e-5);
  EXPECT_EQ(CKalmSpeicher::CalcQhTWS(s, V, 150.0, 3), 0.0);  // outside: no credit
  EXPECT_NEAR(CKalmSpeicher::CalcQTWSHE(s, V, 150.0, 0), 0.081473, 5e-7);
  EXPECT_EQ(CKalmSpeicher::CalcQTWSHE(s, V, 150.0, 1), 0.0);  // the pump is in the generator

  // A gas storage of 1200 l from 1995 is its parts of 500, 500 and 200 l computed apart.
  s.SpeicherArt = CKalmSpeicher::kGasbeheizt;
  auto qTWS = [&](double V_l) {
    s.Volumen = V_l;
    return CKalmSpeicher::CalcQTWS(s, V, 150.0, 0, *tw);
  };
  const double q500 = qTWS(500.0), q200 = qTWS(200.0);
  EXPECT_NEAR(qTWS(1200.0), 2.0 * q500 + q200, 1e-9);
  // 500 l: (55 − 20)/45 · 350 · (2 + 0.033 · 500^1.1) / 150.
  EXPECT_NEAR(q500, 35.0 / 45.0 * 350.0 * (2.0 + 0.033 * std::pow(500.0, 1.1)) / 150.0, 1e-9);
  // A manufacturer's q(B,S) of 3 kWh/d: no volume rule, no split: 35/45 · 350 · 3/150.
  s.SpeicherKennwert = 3.0;
  EXPECT_NEAR(qTWS(1200.0), 35.0 / 45.0 * 350.0 * 3.0 / 150.0, 1e-9);
  s.SpeicherKennwert = -1.0;
  // Before 1995 the whole volume (built 1990: q(B,S) = 2 + 0.033 · 1200^1.1, no split).
  V.Vor1995 = true;
  V.Baujahr = 1990;
  EXPECT_NEAR(qTWS(1200.0), 35.0 / 45.0 * 350.0 * (2.0 + 0.033 * std::pow(1200.0, 1.1)) / 150.0, 1e-9);
  V.Vor1995 = false;

  // A bivalent storage of 1500 l with an auxiliary share of 0.4: the first 1000 l as kind 13
  // (0.4 + 0.2 · 1000^0.4) · 0.4, the rest of 500 l as kind 12; the kind stays 13.
  s.SpeicherArt = CKalmSpeicher::kBivalentSolar;
  s.Hilfsanteil = 0.4;
  const double q13 = qTWS(1500.0);
  const double f = 1.0 * 30.0 / 45.0 * 350.0 / 150.0;  // not behind grid electricity: weight 1
  const double f12 = 1.2 * 30.0 / 45.0 * 350.0 / 150.0;
  EXPECT_NEAR(q13, f * (0.4 + 0.2 * std::pow(1000.0, 0.4)) * 0.4 + f12 * (0.4 + 0.2 * std::pow(500.0, 0.4)), 1e-9);
  EXPECT_EQ(s.SpeicherArt, CKalmSpeicher::kBivalentSolar);
  // q(B,S) of a bivalent storage without volume at 150 m²: 1.3401.
  s.Volumen = -1.0;
  s.Hilfsanteil = -1.0;
  EXPECT_NEAR(CKalmSpeicher::CalcQBS(s, 150.0), 1.3401, 5e-5);
}

TEST_F(TrinkwasserTest, GeneratorAuxiliaryEnergy) {
  CKalmTrinkwasserStrang* tw = Linie(150.0);
  CKalmErzeuger& g = tw->GrundErzeuger;
  // Brine heat pump without nominal output: t(P) = 400 h, 1.2 · 150^0.9 · 400 / 150000 = 0.29083.
  SetzeErzeuger(g, 3, 4, 0x40, -1.0);
  g.Rechenkennzahl = 5;
  EXPECT_NEAR(CKalmErzeuger::CalcQTWgHE(g, V, *tw, 150.0), 0.29083, 5e-6);
  EXPECT_EQ(g.Rechenkennzahl, 0);
  // A twin heat pump has 0 as well: the air/water kinds and the gas storage heater need none.
  SetzeErzeuger(g, 3, 6, 0x100, -1.0);
  EXPECT_EQ(CKalmErzeuger::CalcQTWgHE(g, V, *tw, 150.0), 0.0);
  // Solar with α(solar) = 0: 0, no division.
  SetzeErzeuger(g, 3, 11, 0, -1.0);
  tw->SolarAnteil = 0.0;
  EXPECT_EQ(CKalmErzeuger::CalcQTWgHE(g, V, *tw, 150.0), 0.0);

  // A boiler of type 2 before 1995 with an unknown id: 0.045 · Q(N)^0.48 and the sixth
  // message; for the reference twin P(HE) = 0 and no message.
  V.Vor1995 = true;
  V.Baujahr = 1990;
  SetzeErzeuger(g, 99, 2, 4, -1.0);
  g.SetRechenQN(10.0);
  g.SetRechenPhiTW(0.035714);
  EXPECT_NEAR(CKalmErzeuger::CalcQTWgHE(g, V, *tw, 150.0), 0.035714 * 8400.0 * 0.045 * std::pow(10.0, 0.48) / 150.0,
              1e-9);
  EXPECT_EQ(Meldungen(kalm::host::OutputKind::Info),
            std::vector<std::wstring>{
                L" (V1) TW-Erzeuger-Hilfsenergie: Der TW-Wärmeerzeuger ist kein Kesseltyp vor 1995"});
  EXPECT_EQ(V.GetFehler(), 1);
  V.m_bIstReferenz = 1;
  EXPECT_EQ(CKalmErzeuger::CalcQTWgHE(g, V, *tw, 150.0), 0.0);
  EXPECT_EQ(V.GetFehler(), 1);
}

TEST_F(TrinkwasserTest, SolarShareAt150m2) {
  BuildSolarCatalogue();
  CKalmTrinkwasserStrang* tw = Linie(150.0);
  tw->Solaranlage.Id = 1;
  tw->Solaranlage.KollektorTyp = 0;
  tw->Speicher.Id = 5;
  tw->Speicher.SpeicherArt = CKalmSpeicher::kBivalentSolar;
  tw->Kollektorflaeche = 5.0;
  tw->KollektorNeigung = 45.0;
  tw->KollektorAusrichtung = 0.0;
  // Q(TW) = 12.5 · 150 = 1875; small system (V = 381.95 l), f(NA) = 1.0 at 45° south;
  // Q(sys) = 258.8412 · 5 = 1294.21; f(slr) 0.82616, f(dsol) 0.963;
  // r = 181.77/1875: f(S,Vsol) = 5.305 r + 0.8 − 27.02 r² = 1.06035; f(S,Vaux) = 1.12 − 2.36 ·
  // 200.18/1875 = 0.86804; q(B,s) = 1.3401: f(S,loss) = 1.22 − 0.464 · 1875^0.5 · 1.3401/200.18
  // = 1.08550; collector term 1028.76; storage term 0.8 · 350 · 1.3401 · 47/30 · 73/70 · 5/6
  // = 510.73; α = 1539.49 / 1875 = 0.8211.
  EXPECT_NEAR(CKalmSolaranlage::CalcSolarAnteil(tw->Solaranlage, V, *tw), 0.8211, 5e-5);
  // A manufacturer's standby loss of 10 kWh/d: the storage term alone exceeds Q(TW); cut to 1.
  tw->Speicher.SpeicherKennwert = 10.0;
  EXPECT_DOUBLE_EQ(CKalmSolaranlage::CalcSolarAnteil(tw->Solaranlage, V, *tw), 1.0);
  tw->Speicher.SpeicherKennwert = -1.0;
  // No storage, or no collector area: 0.
  tw->Speicher.Id = 0;
  EXPECT_EQ(CKalmSolaranlage::CalcSolarAnteil(tw->Solaranlage, V, *tw), 0.0);
  tw->Speicher.Id = 5;
  tw->Kollektorflaeche = 0.0;
  EXPECT_EQ(CKalmSolaranlage::CalcSolarAnteil(tw->Solaranlage, V, *tw), 0.0);
}

TEST_F(TrinkwasserTest, DegenerateLinesStayFinite) {
  using kalm::host::OutputKind;
  struct Fall {
    const char* name;
    void (*setze)(CKalmTrinkwasserStrang&);
    int ergebnis;
    const wchar_t* fehler;  // the one error, or none
  };
  const Fall faelle[] = {
      {"no basic generator", [](CKalmTrinkwasserStrang& t) { t.GrundErzeuger.ErzeugerTyp = 0; }, 0,
       L" (V1) Kein Grunderzeuger vorhanden. (falsche Datenbasis ?)"},
      {"type 9", [](CKalmTrinkwasserStrang& t) { t.GrundErzeuger.BerechnungsTyp = 9; }, 0,
       L" (V1) Aufwandszahlberechnung: Für den Wärmeerzeuger E ist keine Aufwandszahl berechenbar."},
      {"a type without a method", [](CKalmTrinkwasserStrang& t) { t.GrundErzeuger.BerechnungsTyp = 1; }, 0,
       L" (V1) Aufwandszahlberechnung: Für den Wärmeerzeuger E ist keine Aufwandszahl berechenbar."},
      {"basic share 0", [](CKalmTrinkwasserStrang& t) {
         t.DeckungsModus = kDeckungBenutzer;
         t.GrundAnteil = 0.0;
       }, 1, L" (V1) Aufwandszahlberechnung: Der TW-Wärmeerzeuger darf nicht mit 0% Anteil angesetzt werden"},
      {"solar share 1", [](CKalmTrinkwasserStrang& t) {
         t.DeckungsModus = kDeckungBenutzer;
         t.GrundAnteil = 0.0;
         t.SolarAnteil = 1.0;
         t.Solaranlage.Id = 1;
       }, 1, L" (V1) Aufwandszahlberechnung: Der TW-Wärmeerzeuger darf nicht mit 0% Anteil angesetzt werden"},
      {"line share 0", [](CKalmTrinkwasserStrang& t) { t.Anteil = 0.0; }, 1, nullptr},
      {"count 0", [](CKalmTrinkwasserStrang& t) { t.Anzahl = 0; }, 1, nullptr},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    kalm::host::ClearRecords();
    V.ResetFehler();
    CKalmTrinkwasserStrang* tw = Linie(150.0);
    f.setze(*tw);
    EXPECT_EQ(tw->Calculate(1), f.ergebnis);
    EXPECT_TRUE(Endlich(tw->Ergebnis));
    EXPECT_EQ(tw->Ergebnis.eTWg[1], 0.0);  // "keine Zusatzheizung": no figure, no message
    const std::vector<std::wstring> fehler = Meldungen(OutputKind::Error);
    if (f.fehler == nullptr) {
      EXPECT_TRUE(fehler.empty());
      EXPECT_EQ(tw->Ergebnis.qTW, 0.0);
    } else {
      EXPECT_EQ(fehler, std::vector<std::wstring>{f.fehler});
      EXPECT_EQ(tw->Ergebnis.eTWg[0], 0.0);
    }
    EXPECT_EQ(V.GetFehler(), f.fehler == nullptr ? 0 : 1);
  }
}

TEST_F(TrinkwasserTest, CombinedMeansTheLinkResolvesToAHeatingLine) {
  CKalmHeizungStrang* hz = Strang();
  SetzeErzeuger(hz->GrundErzeuger, 3, 2, RechenTypBit(enRechenTyp::Brennwertkessel), 10.0);
  hz->GrundErzeuger.EinsatzMaske = 8 | 1;
  hz->GrundEnergietraeger = 2;
  CKalmTrinkwasserStrang* tw = Linie(150.0);
  tw->HeizungStrangNummer = hz->GetPin();
  tw->Zirkulation = 0;
  tw->Leitungsverlegung = 0;
  // 150 m² without circulation, inside: q(TW,d) = 4.2; Σq = 16.7 and the heating generator
  // with stand-by covered in the heating period (1 − 185/350).
  EXPECT_EQ(tw->Calculate(1), 1);
  const double Q_TW = 16.7 * 150.0, Phi = Q_TW / (10.0 * 8400.0);
  const double qBt = std::pow(10.0 / 0.42, -0.4) * 0.06 * 15.3 / 50.0;
  EXPECT_NEAR(tw->Ergebnis.eTWg[0], (1.0 + (1.0 / Phi - 1.0) * (1.0 - 185.0 / 350.0) * qBt) / 0.93, 1e-9);
  // Without use bit 8 the line heats itself for this run: not combined.
  hz->GrundErzeuger.EinsatzMaske = 1;
  EXPECT_EQ(tw->Calculate(1), 1);
  EXPECT_NEAR(tw->Ergebnis.eTWg[0], (1.0 + (1.0 / Phi - 1.0) * qBt) / 0.93, 1e-9);
  EXPECT_EQ(tw->HeizungStrangNummer, hz->GetPin());
}

}  // namespace

namespace {

// One biomass heating line heating two hot-water lines; each run computes the hot-water
// lines before the heating line, as the driver does.
class BiomasseTest : public TrinkwasserTest {
 protected:
  struct Ergebnis {
    double e1, e2;
  };
  Ergebnis Lauf(bool umgekehrt) {
    kalm::host::ClearRecords();
    V.AN = 150.0;
    CKalmTrinkwasserStrang* a = Tw[0];
    CKalmTrinkwasserStrang* b = Tw[1];
    if (umgekehrt) std::swap(a, b);
    a->Calculate(1);
    b->Calculate(1);
    Hz->Calculate(true);
    return {Tw[0]->Ergebnis.eTWg[0], Tw[1]->Ergebnis.eTWg[0]};
  }
  void Baue(PruefVariante& v) {
    Hz = v.Neu<CKalmHeizungStrang>();
    Hz->WaermeuebergabeSystem = 1;
    SetzeErzeuger(Hz->GrundErzeuger, 40, 3, RechenTypBit(enRechenTyp::Biomasse), -1.0);
    Hz->GrundErzeuger.EinsatzMaske = 8 | 1;
    Hz->GrundEnergietraeger = 4096;
    for (int i = 0; i < 2; ++i) {
      Tw[i] = v.Neu<CKalmTrinkwasserStrang>();
      Tw[i]->Anteil = i == 0 ? 0.6 : 0.4;
      Tw[i]->HeizungStrangNummer = Hz->GetPin();
      Tw[i]->Speicher.Id = 0;
      Tw[i]->Solaranlage.Id = 0;
    }
  }
  CKalmHeizungStrang* Hz = nullptr;
  CKalmTrinkwasserStrang* Tw[2] = {};
};

TEST_F(BiomasseTest, FirstAndSecondRunAgreeInEitherOrder) {
  Baue(V);
  const Ergebnis erster = Lauf(false);
  EXPECT_GT(erster.e1, 0.0);
  EXPECT_TRUE(std::isfinite(erster.e1));
  // f(QTW) = 1 − 185/350 left in the generator (no solar share).
  EXPECT_NEAR(Hz->GrundErzeuger.GetRechenfQTW(), 0.4714, 5e-5);
  const Ergebnis zweiter = Lauf(false);
  EXPECT_DOUBLE_EQ(zweiter.e1, erster.e1);
  EXPECT_DOUBLE_EQ(zweiter.e2, erster.e2);
  const Ergebnis andersherum = Lauf(true);
  EXPECT_DOUBLE_EQ(andersherum.e1, erster.e1);
  EXPECT_DOUBLE_EQ(andersherum.e2, erster.e2);
}

}  // namespace

namespace {

TEST_F(TrinkwasserTest, EditionCheckAndTheFuelCellTable) {
  CKalmTrinkwasserStrang* tw = Linie(100.0);
  tw->setBezeichnung(L"TW 1");
  // A generator allowed only under edition 1 in a variant of edition 2: one counted error on
  // the hot-water page, without the name prefix; the calculation goes on.
  tw->GrundErzeuger.Eigenschaften = CKalmErzeuger::kNurRegelwerkMaske;
  tw->GrundErzeuger.RegelwerkMaske = 1 << 1;
  V.enRegelwerk = 2;
  EXPECT_EQ(tw->Calculate(1), 1);
  const auto& zeilen = kalm::host::GetRecords().outputLines;
  ASSERT_EQ(zeilen.size(), 1u);
  EXPECT_EQ(zeilen[0].page, 12);
  EXPECT_EQ(std::wstring(zeilen[0].text.GetString()),
            L"Der eingestellte Erzeuger kann für den ausgewählten Energieausweis nicht verwendet werden.\nStrang: TW "
            L"1\nErzeuger: E");
  EXPECT_EQ(V.GetFehler(), 1);

  // The fuel-cell device 12650 heating the line: f_p of the table "70/55 °C, circulation" at
  // A = 100 m² and q_h = 100 (the fixture's): 0.76; another product keeps the carrier's f_p.
  CKalmHeizungStrang* hz = Strang();
  SetzeErzeuger(hz->GrundErzeuger, 12650, 2, RechenTypBit(enRechenTyp::Brennstoffzelle), 10.0);
  hz->GrundErzeuger.EinsatzMaske = 8 | 1;
  hz->GrundEnergietraeger = 0x100000;
  V.Fp[0x100000] = 0.5;
  tw->HeizungStrangNummer = hz->GetPin();
  tw->GrundErzeuger.Eigenschaften = 0;
  tw->Zirkulation = 1;
  tw->Calculate(1);
  EXPECT_DOUBLE_EQ(tw->Ergebnis.fp[0], 0.76);
  hz->GrundErzeuger.Id = 12651;
  tw->Calculate(1);
  EXPECT_DOUBLE_EQ(tw->Ergebnis.fp[0], 0.5);
}

}  // namespace
