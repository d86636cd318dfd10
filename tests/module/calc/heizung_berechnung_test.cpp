// The heating line's calculation: its steps at A = 100 m² worked by hand after
// DIN V 4701-10, the coverage shares, credits, the failure cases and repeatability.
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "calc/aufwandszahl_heizung.h"
#include "calc/kwk_tabellen.h"
#include "frame/calclog.h"
#include "heizung_fixture.h"
#include "model/speicher.h"

using kalm::host::OutputKind;

namespace {

// θ(HK,m) of 70/55 °C, balanced, 2900 Kd / 185 d, radiators: p = Φ(HP)^(1/1.3) and the
// mean of θ(VL,m) = 50 p + 20 and θ(RL,m) = 35 p + 20.
double ThetaHK() {
  // With 2900/185 = 15.68 K the mean outdoor temperature is 3.32 °C, the load 16.68/32 = 0.5211
  // and p = 0.6057. The expected values below thus rest on a mean circuit temperature of 0.5 ·
  // (50.29 + 41.20) = 45.74 °C.
  const double p = std::pow((20.0 - (19.0 - 2900.0 / 185.0)) / 32.0, 1.0 / 1.3);
  return 0.5 * (50.0 * p + 20.0 + 35.0 * p + 20.0);
}

// One pipe section U / 1000 · L · (θ − θu) · f · t(HP) · 24.
double Rohr(double U, double L, double thetaU, double f) {
  // U is in mW per metre and kelvin once divided by 1000, so the product with 185 · 24 = 4440 h is
  // kWh per year for the whole section. Callers add their sections first and divide by the area
  // afterwards.
  return U / 1000.0 * L * (ThetaHK() - thetaU) * f * 185.0 * 24.0;
}

// Starts each test from one complete heating line: a boiler as basic generator, gas as its carrier
// and the electric peak carrier. A test then changes just the fields its case is about and runs
// Calculate on the line.
class HzBerechnungTest : public HeizungTest {
 protected:
  // The base SetUp has to come first, because it fills the factor tables and sets the area before
  // the line is created in the variant.
  void SetUp() override {
    HeizungTest::SetUp();
    hz = Strang();
    // The arguments are product id 3, calculation type 2, generator type 4 and 10 kW nominal
    // power. The heat record checked in FullRunTotalsAndRecords must show the same 2 and 4.
    SetzeErzeuger(*hz->GetGrundErzeuger(), 3, 2, 4, 10.0);
    hz->GrundEnergietraeger = 2;
    hz->SpitzenEnergietraeger = 1024;
  }
  const CWaermeuebergabeSystem& Radiatoren() { return *GetWaermeuebergabeSystem(1); }
  // Reads the result struct as a plain row of doubles, so that a new member is covered without a
  // change here. This holds only while the struct consists of doubles alone; an int or a pointer
  // in it would be misread as part of a number.
  static bool AlleEndlich(const sHeizungStrangErgebnis& r) {
    const double* d = reinterpret_cast<const double*>(&r);
    for (std::size_t i = 0; i < sizeof(r) / sizeof(double); ++i) {
      if (!std::isfinite(d[i])) return false;
    }
    return true;
  }
  // Points at the line made by V in SetUp, so it is valid for one test only, and the tests do not
  // delete it.
  CKalmHeizungStrang* hz = nullptr;
};

TEST_F(HzBerechnungTest, DistributionAt100SquareMetres) {
  // At 100 m² the lengths are 30 m horizontal, 7.5 m strands and 55 m connections. The three
  // sections lose about 131.2, 32.8 and 128.2 kWh per year, together 292.2 kWh or 2.92 kWh/m².
  const double inside =
      (Rohr(0.255, 0.025 * 100 + 27.5, 20, 0.15) + Rohr(0.255, 7.5, 20, 0.15) + Rohr(0.255, 55, 20, 0.08)) / 100.0;
  // Outside, only the horizontal pipes see 13 °C and get their own length of 33.5 m and U = 0.2.
  // The strands stay at 20 °C but count fully, with factor 1.0 instead of 0.15, and the
  // connections are the same as inside.
  const double outside =
      (Rohr(0.2, 0.05 * 100 + 28.5, 13, 1.0) + Rohr(0.255, 7.5, 20, 1.0) + Rohr(0.255, 55, 20, 0.08)) / 100.0;
  EXPECT_NEAR(CKalmHeizungStrang::CalcVerteilverlust(V, Radiatoren(), 0, 0, 70, 55, 100), inside, 1e-12);
  EXPECT_NEAR(inside, 2.9218, 5e-4);
  EXPECT_NEAR(CKalmHeizungStrang::CalcVerteilverlust(V, Radiatoren(), 1, 1, 70, 55, 100), outside, 1e-12);
  EXPECT_NEAR(outside, 13.208, 5e-3);
  // Strands of another value repeat the horizontal loss.
  EXPECT_NEAR(CKalmHeizungStrang::CalcVerteilverlust(V, Radiatoren(), 1, 7, 70, 55, 100),
              (2 * Rohr(0.2, 0.05 * 100 + 28.5, 13, 1.0) + Rohr(0.255, 55, 20, 0.08)) / 100.0, 1e-12);

  // Pump: Δθ = 15 K, P = 0.059 · 100 + 44 = 49.9 W, f = 1.4 − 20/100 = 1.2 when controlled.
  EXPECT_NEAR(CKalmHeizungStrang::CalcVerteilHilfsenergie(V, Radiatoren(), 0, 70, 55, 100),
              49.9 * 185 * 24 / (1.2 * 1000 * 100), 1e-12);
  // The literal figure guards against an error shared by formula and code: 49.9 · 4440 / 120000 =
  // 1.8463 kWh/m². Without control the divisor 1.2 drops out.
  EXPECT_NEAR(CKalmHeizungStrang::CalcVerteilHilfsenergie(V, Radiatoren(), 0, 70, 55, 100), 1.8463, 5e-5);
  EXPECT_NEAR(CKalmHeizungStrang::CalcVerteilHilfsenergie(V, Radiatoren(), 1, 70, 55, 100),
              49.9 * 185 * 24 / (1000.0 * 100), 1e-12);
  // A pump that sits in the generator must add nothing here, and transfer system 14 has no pipe
  // loss at all. An area of 0 has to return 0 as well, since the loss is otherwise divided by it.
  EXPECT_EQ(CKalmHeizungStrang::CalcVerteilHilfsenergie(V, Radiatoren(), kPumpeImErzeuger, 70, 55, 100), 0.0);
  const CWaermeuebergabeSystem& elektro = *GetWaermeuebergabeSystem(14);
  EXPECT_EQ(CKalmHeizungStrang::CalcVerteilverlust(V, elektro, 0, 0, 70, 55, 100), 0.0);
  EXPECT_EQ(CKalmHeizungStrang::CalcVerteilverlust(V, Radiatoren(), 0, 0, 70, 55, 0.0), 0.0);
}

TEST_F(HzBerechnungTest, BufferStorage) {
  CKalmSpeicher s;
  s.Id = 1;
  s.SpeicherArt = CKalmSpeicher::kPuffer;
  // A value of −1 means that the product gives no loss figure, which makes the calculation derive
  // it from the volume. Further down the value 2.0 switches that rule off.
  s.SpeicherKennwert = -1.0;
  s.Volumen = 1000.4;
  // P = 40 + 0.03 · 100 = 43 W, t(P) = 0.33 · 24 · 185 h.
  EXPECT_NEAR(CKalmSpeicher::CalcQHSHE(&s, V, 100.0), 43.0 * 0.33 * 24 * 185 / (1000.0 * 100), 1e-12);
  EXPECT_NEAR(CKalmSpeicher::CalcQHSHE(&s, V, 100.0), 0.63004, 5e-6);
  EXPECT_EQ(CKalmSpeicher::CalcQHSHE(nullptr, V, 100.0), 0.0);

  // 1000.4 l: a part of 1000 l and one of 0.4 l with q(B,S) = 0.5 + 0.25 · 0.4^0.4 = 0.6733.
  const double qB2 = 0.5 + 0.25 * std::pow(0.4, 0.4);
  EXPECT_NEAR(qB2, 0.6733, 5e-5);
  const double qB1 = 0.5 + 0.25 * std::pow(1000.0, 0.4);
  // The factor is 1.2 · 25.74/45 · 185/100 = 1.27, and the two parts lose 4.462 + 0.673 = 5.136,
  // so about 6.52 kWh/m² are expected. An unsplit volume would give a clearly smaller sum, because
  // the constant 0.5 applies once per part.
  const double faktor = 1.2 * (ThetaHK() - 20.0) / 45.0 * 185.0 / 100.0;
  EXPECT_NEAR(CKalmSpeicher::CalcQHS(&s, V, 100.0, 0, 70, 55, 1, *hz), faktor * (qB1 + qB2), 1e-9);
  // The call also stores its result in the storage itself, so a later call with other arguments
  // overwrites Verlust.
  EXPECT_NEAR(s.Verlust, faktor * (qB1 + qB2), 1e-9);
  // 2500 l as 1000 + 1000 + 500, outside (13 °C).
  s.Volumen = 2500.0;
  const double faktorAussen = 1.2 * (ThetaHK() - 13.0) / 45.0 * 185.0 / 100.0;
  EXPECT_NEAR(CKalmSpeicher::CalcQHS(&s, V, 100.0, 3, 70, 55, 1, *hz),
              faktorAussen * (2 * qB1 + 0.5 + 0.25 * std::pow(500.0, 0.4)), 1e-9);
  // A manufacturer's q(B,S) suppresses the volume rule.
  s.SpeicherKennwert = 2.0;
  // The volume is still 2500 l, yet the result is just 1.27 · 2.0: the given figure replaces the
  // sum over the parts, while temperature and heating days still count.
  EXPECT_NEAR(CKalmSpeicher::CalcQHS(&s, V, 100.0, 0, 70, 55, 1, *hz), faktor * 2.0, 1e-9);
  EXPECT_EQ(CKalmSpeicher::CalcQHS(nullptr, V, 100.0, 0, 70, 55, 1, *hz), 0.0);

  // V(puffer): the product's volume, else 4 · A^0.7, behind biomass 10.5 · A^0.7.
  EXPECT_NEAR(CKalmSpeicher::CalcPufferVolumen(&s, 100.0, 2), 2500.0, 1e-12);
  // Without a product the rule gives 4 · 25.12 = 100.5 l, and 263.8 l for calculation type 3.
  EXPECT_NEAR(CKalmSpeicher::CalcPufferVolumen(nullptr, 100.0, 2), 4.0 * std::pow(100.0, 0.7), 1e-9);
  EXPECT_NEAR(CKalmSpeicher::CalcPufferVolumen(nullptr, 100.0, 3), 10.5 * std::pow(100.0, 0.7), 1e-9);
  // A value set on the line's own storage filter goes before the area rule, which would give 100.5
  // l here.
  hz->FilterSpeicher.Wert = 800.0;
  EXPECT_DOUBLE_EQ(hz->CalcPufferspeicherVolumen(100.0, 2), 800.0);
}

TEST_F(HzBerechnungTest, CoverageSharesByGeneratorKinds) {
  const struct {
    const char* fall;
    int grund, spitze, solar;
    double g, s, so;
  } faelle[] = {
      {"Brennwertkessel", 4, 0, 0, 1.0, 0, 0},
      {"Brennwertkessel + Solar", 4, 0, 1, 0.9, 0, 0.1},
      {"Sole-WP allein", 0x40, 0, 0, 1.0, 0, 0},
      {"Sole-WP + Ölkessel", 0x40, 1, 0, 0.8, 0.2, 0},
      {"Sole-WP + Ölkessel + Solar", 0x40, 1, 1, 0.72, 0.18, 0.1},
      {"Sole-WP + Heizstab", 0x40, 0x8000, 0, 0.95, 0.05, 0},
      {"Sole-WP + Heizstab + Solar", 0x40, 0x8000, 1, 0.85, 0.05, 0.1},
      // The "none" rows take the third row: a heat pump with a biomass peak.
      {"Sole-WP + Biomasse", 0x40, 0x400000, 0, 0.8, 0.2, 0},
      {"ohne Grunderzeugerart", 0, 0, 1, 0.72, 0.18, 0.1},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.fall);
    hz->GetGrundErzeuger()->ErzeugerTyp = f.grund;
    hz->GetSpitzenErzeuger()->ErzeugerTyp = f.spitze;
    hz->SolarUnterstuetzung = f.solar;
    hz->SetBerechnungNoetig();
    // With false the call stops after the shares and returns 0, which here is no failure. With
    // true the full calculation returns 1 on success.
    EXPECT_EQ(hz->Calculate(false), 0);
    EXPECT_NEAR(hz->GrundAnteil, f.g, 1e-12);
    EXPECT_NEAR(hz->SpitzenAnteil, f.s, 1e-12);
    EXPECT_NEAR(hz->SolarAnteil, f.so, 1e-12);
    EXPECT_TRUE(hz->IsBerechnungNoetig());  // the shares alone leave the line marked
  }
  // User shares are never touched.
  hz->DeckungsModus = kDeckungBenutzer;
  hz->GrundAnteil = 0.3;
  hz->Calculate(false);
  EXPECT_DOUBLE_EQ(hz->GrundAnteil, 0.3);
}

TEST_F(HzBerechnungTest, ExhaustAirHeatPumpShareFromTheDinTable) {
  // n = 0.4 so Δq(h,n) = 0. q_h = 16: x = (9.3 − 2) / (3 · 16 / (16^0.25 + 2.4)) = 0.6692, the
  // table gives 0.99; q_h = 81: x = 7.3 / (3 · 81 / 5.4) = 0.1622, held at the first point 0.61.
  EXPECT_NEAR(7.3 / (48.0 / 4.4), 0.6692, 5e-5);
  // For a demand of 0 or below, x cannot be formed, and the heat pump then takes the whole load
  // with a share of 1.0.
  const struct { double qh, g; } faelle[] = {{16.0, 0.99}, {81.0, 0.61}, {0.0, 1.0}, {-5.0, 1.0}};
  hz->GetGrundErzeuger()->ErzeugerTyp = 0x200;
  hz->GetSpitzenErzeuger()->ErzeugerTyp = 0x40000;
  V.Luftwechsel = 0.4;
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.qh);
    V.Qh = f.qh;
    hz->Calculate(false);
    EXPECT_NEAR(hz->GrundAnteil, f.g, 1e-12);
    EXPECT_NEAR(hz->SpitzenAnteil, 1.0 - f.g, 1e-12);
  }
  // With solar support the table row applies.
  hz->SolarUnterstuetzung = 1;
  // V.Qh is still −5 from the last case, which without solar support gave 1.0. The 0.85 therefore
  // shows that this path does not depend on the demand.
  hz->Calculate(false);
  EXPECT_NEAR(hz->GrundAnteil, 0.85, 1e-12);
}

// The results of both lines are set by hand, so that the credits can be told apart: with a count
// of 2 the hot-water credit stays 4.0, while the ventilation credit is shared out as 10/2 = 5.0.
TEST_F(HzBerechnungTest, CreditsDivideByShareAndVentilationAlsoByCount) {
  auto* tw = V.NeuTw();
  tw->Ergebnis.qhTW = 4.0;
  auto* lu = V.NeuLu();
  lu->Ergebnis.qhL = 10.0;
  CStrangBeziehungen twListe, luListe;
  twListe.Add(tw->GetPin(), 1.0);
  twListe.Add(99999, 1.0);  // a line that no longer exists
  luListe.Add(lu->GetPin(), 1.0);
  hz->SetTwBeziehungen(twListe);
  hz->SetLuBeziehungen(luListe);
  hz->Anzahl = 2;
  ASSERT_EQ(hz->Calculate(true), 1);
  EXPECT_DOUBLE_EQ(hz->Ergebnis.qhTW, 4.0);
  EXPECT_DOUBLE_EQ(hz->Ergebnis.qhL, 5.0);
  // The relation to pin 99999 is dropped during the calculation and leaves one entry. It must not
  // change the credit either.
  EXPECT_EQ(hz->GetTwBeziehungen(false).GetCount(), 1);
  // Starts from the demand of 100 set in the fixture, so the net demand is 91 kWh/m².
  EXPECT_DOUBLE_EQ(hz->Ergebnis.qhNetto, 100.0 - 4.0 - 5.0);
}

TEST_F(HzBerechnungTest, FullRunTotalsAndRecords) {
  V.AN = 100.0;
  hz->Anzahl = 2;
  ASSERT_EQ(hz->Calculate(true), 1);
  EXPECT_FALSE(hz->IsBerechnungNoetig());
  const sHeizungStrangErgebnis& r = hz->Ergebnis;
  // Transfer 3.3 of the catalogue record; distribution over A_N × share × count = 200 m².
  EXPECT_DOUBLE_EQ(r.qce, 3.3);
  EXPECT_NEAR(r.qd, CKalmHeizungStrang::CalcVerteilverlust(V, Radiatoren(), 0, 0, 70, 55, 200), 1e-12);
  // Generator heat is the demand plus the losses of transfer, distribution and storage, all per
  // m². Each later figure builds on it: final energy is qH times the generator factor, and primary
  // energy is that times the carrier factor.
  EXPECT_NEAR(r.qH, r.qce + 100.0 + r.qd + r.qs, 1e-12);
  EXPECT_DOUBLE_EQ(hz->GrundAnteil, 1.0);
  EXPECT_GT(r.eg[0], 1.0);
  EXPECT_LT(r.eg[0], 1.2);
  EXPECT_NEAR(r.qE[0], r.qH * r.eg[0], 1e-12);
  EXPECT_NEAR(r.qP[0], r.qE[0] * 1.1, 1e-12);
  EXPECT_NEAR(r.qHEGesamt, r.qdHE + r.qgHE[0], 1e-12);
  // Auxiliary energy is electricity, hence the factor 1.8 that the fixture holds for carrier 512,
  // not the 1.1 of the boiler's gas.
  EXPECT_NEAR(r.qPHE, 1.8 * r.qHEGesamt, 1e-12);
  // The capital names are yearly totals: the value per m² times 100 m² times the 2 equal lines.
  EXPECT_NEAR(r.QE, 100.0 * r.qEGesamt * 2, 1e-9);
  EXPECT_NEAR(r.QP, (r.qPHE + r.qPGesamt) * 100.0 * 2, 1e-9);
  // CO2: gas 240 g/kWh, electricity 550 g/kWh.
  EXPECT_NEAR(r.CO2Grund, r.qE[0] * 0.24, 1e-12);
  EXPECT_NEAR(r.CO2Hilf, r.qHEGesamt * 0.55, 1e-12);
  EXPECT_NEAR(r.CO2Gesamt, r.CO2Grund + r.CO2Hilf + r.CO2Spitze, 1e-12);
  // Heat records per line, without the count.
  EXPECT_NEAR(hz->ErzeugerWaerme[0].Waerme, 100.0 * r.qH, 1e-9);
  EXPECT_EQ(hz->ErzeugerWaerme[0].BerechnungsTyp, 2);
  EXPECT_EQ(hz->ErzeugerWaerme[0].Nutzung, 1);
  EXPECT_EQ(hz->ErzeugerWaerme[0].ErzeugerTyp, 4);
  ASSERT_NE(hz->ErzeugerWaerme[0].Energietraeger, nullptr);
  EXPECT_EQ(hz->ErzeugerWaerme[0].Energietraeger->Flag, 2);
  EXPECT_EQ(hz->ErzeugerWaerme[2].BerechnungsTyp, 11);
  EXPECT_EQ(hz->ErzeugerWaerme[2].ErzeugerTyp, -1);
  EXPECT_TRUE(AlleEndlich(r));
  EXPECT_EQ(AnzahlMeldungen(), 0u);
  // An unmarked line is not computed again.
  hz->Ergebnis.qH = -7.0;
  EXPECT_EQ(hz->Calculate(true), 1);
  EXPECT_EQ(hz->Ergebnis.qH, -7.0);
}

TEST_F(HzBerechnungTest, RunsRepeatAndTheTwinAgreesSilently) {
  hz->Calculate(false);
  ASSERT_EQ(hz->Calculate(true), 1);  // the shares alone did not clear the mark
  const sHeizungStrangErgebnis erste = hz->Ergebnis;
  hz->SetBerechnungNoetig();
  ASSERT_EQ(hz->Calculate(true), 1);
  // Compares the raw bytes, so even a difference in the last digit of one value fails. The
  // repeated run must not build on values left by the first.
  EXPECT_EQ(std::memcmp(&erste, &hz->Ergebnis, sizeof erste), 0);

  V.m_bIstReferenz = 1;
  // The design flow temperature of 70 °C exceeds this limit. The twin must stay silent about it
  // and still reach the same bytes as the first run.
  hz->GetGrundErzeuger()->MaxVorlauftemperatur = 60.0;  // an error for a variant, none for the twin
  hz->SetBerechnungNoetig();
  ASSERT_EQ(hz->Calculate(true), 1);
  EXPECT_EQ(std::memcmp(&erste, &hz->Ergebnis, sizeof erste), 0);
  EXPECT_EQ(AnzahlMeldungen(), 0u);
}

TEST_F(HzBerechnungTest, LinesWithoutAreaComputeNothing) {
  const struct {
    const char* fall;
    double AN, anteil;
    int anzahl;
  } faelle[] = {{"Anteil 0", 150, 0.0, 1}, {"Anzahl 0", 150, 1.0, 0}, {"A_N 0", 0, 1.0, 1}};
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.fall);
    V.AN = f.AN;
    hz->Anteil = f.anteil;
    hz->Anzahl = f.anzahl;
    // Stale results must not survive: the 5.0 has to become 0 although there is nothing to
    // calculate. Such a line returns 1 and reports no error.
    hz->Ergebnis.qH = 5.0;
    hz->SetBerechnungNoetig();
    EXPECT_EQ(hz->Calculate(true), 1);
    EXPECT_EQ(hz->Ergebnis.qH, 0.0);
    EXPECT_EQ(hz->Ergebnis.QP, 0.0);
    EXPECT_EQ(hz->ErzeugerWaerme[0].Waerme, 0.0);
    EXPECT_TRUE(AlleEndlich(hz->Ergebnis));
  }
  EXPECT_EQ(V.GetFehler(), 0);
}

TEST_F(HzBerechnungTest, GeneratorFailuresFailTheLine) {
  const struct {
    const char* fall;
    int berechnungsTyp, typ, traeger;
    const wchar_t* text;
  } faelle[] = {
      {"Typ ohne Verfahren", 8, 0x10000, 2,
       L" (V1) Aufwandszahlberechnung: Für den Wärmeerzeuger E ist keine Aufwandszahl berechenbar."},
      {"kein Grunderzeuger", 2, 0, 2, L" (V1) Kein Grunderzeuger vorhanden. (falsche Datenbasis ?)"},
      {"Biomasse mit eigenem Träger", 3, 0x400000, 0x2000,
       L" (V1) Aufwandszahlberechnung: Für den Wärmeerzeuger E ist keine Aufwandszahl berechenbar."},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.fall);
    // Recorded lines and the error counter both add up over time. They are cleared together,
    // because the two are compared with each other below.
    kalm::host::ClearRecords();
    V.ResetFehler();
    SetzeErzeuger(*hz->GetGrundErzeuger(), 3, f.berechnungsTyp, f.typ, 10.0);
    hz->GrundEnergietraeger = f.traeger;
    hz->SetBerechnungNoetig();
    EXPECT_EQ(hz->Calculate(true), 0);
    // Without a basic generator the shares fall to 0.8/0.2, and the missing peak generator
    // is reported as well.
    const auto fehler = Meldungen(OutputKind::Error);
    ASSERT_GE(fehler.size(), 1u);
    EXPECT_EQ(fehler[0], f.text);
    EXPECT_EQ(V.GetFehler(), static_cast<int>(fehler.size()));
    // A failed generator must leave zeros for its factor and its auxiliary energy, so that the
    // sums of the line stay finite.
    EXPECT_EQ(hz->Ergebnis.eg[0], 0.0);
    EXPECT_EQ(hz->Ergebnis.qgHE[0], 0.0);
    EXPECT_TRUE(AlleEndlich(hz->Ergebnis));
  }
  // A peak share without a peak generator.
  kalm::host::ClearRecords();
  SetzeErzeuger(*hz->GetGrundErzeuger(), 10, 4, 0x40, 10.0);
  // In user mode the shares are kept as set. Otherwise the calculation would give the heat pump
  // without a peak generator the share 1.0, and the missing generator would not be noticed.
  hz->DeckungsModus = kDeckungBenutzer;
  hz->GrundAnteil = 0.8;
  hz->SpitzenAnteil = 0.2;
  hz->SetBerechnungNoetig();
  EXPECT_EQ(hz->Calculate(true), 0);
  EXPECT_EQ(Meldungen(OutputKind::Error).size(), 1u);
}

TEST_F(HzBerechnungTest, EditionCheckOfTheBasicGenerator) {
  CKalmErzeuger& e = *hz->GetGrundErzeuger();
  e.Name = L"Kessel";
  // The mask takes effect through this property flag. It has only its lowest bit set, so edition 2
  // is not among the permitted ones.
  e.Eigenschaften = CKalmErzeuger::kNurRegelwerkMaske;
  e.RegelwerkMaske = 1;  // edition 0 only
  V.enRegelwerk = 2;
  hz->setBezeichnung(L"HZ1");
  // The error is reported and counted, but unlike a generator without a method it does not make
  // the line return 0.
  EXPECT_EQ(hz->Calculate(true), 1);  // the calculation goes on
  const auto& z = kalm::host::GetRecords().outputLines;
  ASSERT_EQ(z.size(), 1u);
  EXPECT_EQ(z[0].kind, OutputKind::Error);
  EXPECT_EQ(z[0].page, 10);
  EXPECT_EQ(std::wstring(z[0].text.GetString()),
            L"Der eingestellte Erzeuger kann für den ausgewählten Energieausweis nicht verwendet werden.\nStrang: "
            L"HZ1\nErzeuger: Kessel");
  EXPECT_EQ(V.GetFehler(), 1);
}

TEST_F(HzBerechnungTest, FuelCellFactorFromTheTableAlsoOutsideItsRange) {
  // The table ends at 400 m², so 450 m² is held at its last row. The line must still take that
  // factor instead of falling back to the one of its carrier.
  V.AN = 450.0;
  V.Qh = 50.0;
  SetzeErzeuger(*hz->GetGrundErzeuger(), kKwkProduktId, 0, 0x1000000, -1.0);
  hz->GetGrundErzeuger()->eg = 0.9;
  hz->GrundEnergietraeger = 0x100000;
  hz->VorlaufTemperatur = 55.0;
  hz->RuecklaufTemperatur = 45.0;
  auto* tw = V.NeuTw();
  tw->Zirkulation = 0;
  // The table distinguishes systems with and without circulation, which is a property of the
  // hot-water line. The link is therefore set up and asserted before the calculation.
  tw->SetHeizungStrangNummer(hz->GetPin(), false);
  ASSERT_EQ(tw->GetHeizungStrang(), hz);
  hz->Calculate(true);
  EXPECT_DOUBLE_EQ(hz->Ergebnis.fp[0], 0.93);  // row 400 m², column 50 kWh/(m²a)
}

TEST_F(HzBerechnungTest, HotWaterHeatAndHeatingLoadFigure) {
  auto* tw = V.NeuTw();
  tw->SetHeizungStrangNummer(hz->GetPin(), false);
  tw->Ergebnis.qTW = 20.0;
  tw->GrundAnteil = 0.5;
  tw->Anteil = 1.0;
  tw->Anzahl = 1;
  // 150 m² · 20 kWh/m² · share 0.5 = 1500 kWh. Once the building is not residential, the same line
  // contributes nothing.
  EXPECT_DOUBLE_EQ(hz->GetTwWaermeMenge(), 150.0 * 20.0 * 0.5);
  V.Wohngebaeude = false;
  EXPECT_DOUBLE_EQ(hz->GetTwWaermeMenge(), 0.0);
  // x1 = 3 q / (q^0.25 + 2.4) with q = q_h − L + K; a ventilation line at n = 0.4 adds no K.
  auto* lu = V.NeuLu();
  // The 19 is chosen so that q = 100 − 19 = 81 has the whole fourth root 3, which gives 243 / 5.4
  // = 45.
  lu->Ergebnis.qhg[0] = 19.0;
  lu->Luftwechsel = 0.4;
  CStrangBeziehungen liste;
  liste.Add(lu->GetPin(), 1.0);
  hz->SetLuBeziehungen(liste);
  EXPECT_NEAR(hz->CalcWpKennwert(), 3.0 * 81.0 / (3.0 + 2.4), 1e-12);
  // Now q = 10 − 19 = −9, which has no real fourth root, so the figure must be 0 and not NaN.
  V.Qh = 10.0;  // q not above 0
  EXPECT_EQ(hz->CalcWpKennwert(), 0.0);
}

TEST_F(HzBerechnungTest, LogOfEveryGeneratorPathIsWholeAndBalanced) {
  // Every format of the chain gets arguments of its types (a mismatch prints "<%..:type?>"),
  // and each step lowers the indent it raised.
  namespace fs = std::filesystem;
  const fs::path pfad = fs::path(testing::TempDir()) / "heizung_log.txt";
  // Closes a log that may be open from before, so that the lines of this test go to its own file.
  CloseCalcLog();
  OpenCalcLog(CString(pfad.string().c_str()));
  const int tiefe = GetLogTiefe();
  CKalmSpeicher& puffer = hz->Pufferspeicher;
  // Gives the line a storage, so that the steps for the storage loss and the buffer volume run and
  // appear in the log.
  puffer.Id = 1;  // the catalogue's storage 1
  const struct {
    int id, berechnungsTyp, typ, traeger;
  } erzeuger[] = {{3, 2, 4, 1},        {48, 19, 1, 1},          {10, 4, 0x40, 512}, {11, 6, 0x100, 512},
                  {12, 7, 0x200, 512}, {41, 3, 0x400000, 4096}, {20, 0, 0x2000, 2}, {5, 8, 0x10000, 2}};
  for (const auto& e : erzeuger) {
    SetzeErzeuger(*hz->GetGrundErzeuger(), e.id, e.berechnungsTyp, e.typ, 10.0);
    hz->GetGrundErzeuger()->eg = 1.1;
    hz->GrundEnergietraeger = e.traeger;
    hz->SetBerechnungNoetig();
    // The return value is not checked, because the last entry has no method and fails. The indent
    // must be back at its starting depth on that path too.
    hz->Calculate(true);
    EXPECT_EQ(GetLogTiefe(), tiefe) << e.id;
  }
  // The file has to be closed before it is read, so that buffered lines are in it.
  CloseCalcLog();
  std::ifstream in(pfad, std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(in), {}};
  std::wstring text;
  // The log is UTF-16 with the low byte first, so each pair of bytes is joined by hand: B2 03
  // becomes 0x03B2, the letter β. The bound i + 1 ignores an odd last byte.
  for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
    text +=
        static_cast<wchar_t>(static_cast<unsigned char>(bytes[i]) | (static_cast<unsigned char>(bytes[i + 1]) << 8));
  }
  EXPECT_EQ(text.find(L"?>"), std::wstring::npos);
  for (const wchar_t* zeile :
       {L"Heizungsstrang: ", L"Berechnung der Erzeugeraufwandszahl e(H,g) für E", L"Berechnungstyp: Oel/Gas -Kessel",
        L"Berechnungstyp: Alle Kessel vor 1995", L"Berechnungstyp: Heizungswärmepumpe Luft/Wasser",
        L"β(WP) = ε(0/35) * F(θ) * F(Δθ)", L"Berechnungstyp: Tabellenverfahren",
        L"Berechnung der mittleren Heizkreistemperatur:", L"Berechnung von q(g,HE) von Erzeuger E",
        L"Heizungsstrang CO2-Emissionen", L"q(H,S) wird ermittelt:", L"V(puffer) wird ermittelt:"}) {
    EXPECT_NE(text.find(zeile), std::wstring::npos) << zeile;
  }
}

}  // namespace
