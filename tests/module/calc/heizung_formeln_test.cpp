// The heat-pump corrections, mean temperatures, power range, volume split and the CHP
// tables, against the figures of DIN V 4701-10/-12 and hand calculations.
#include <cmath>

#include "calc/aufteilung.h"
#include "calc/erzeuger_korrektur.h"
#include "calc/erzeuger_temperatur.h"
#include "calc/kwk_tabellen.h"
#include "calc/luftwechsel_korrektur.h"
#include "heizung_fixture.h"

using kalm::host::OutputKind;

namespace {

// Halfway, at 40.75 °C, the line gives 1.068 − 9.25 · 0.215/18.5 = 0.9605. Below and above the
// range the end values 1.068 and 0.853 are kept instead of extending the line.
TEST(FTheta, StraightLineHeldOutside) {
  // F(θ) = 1.068 − (θ − 31.5) · 0.215 / 18.5, held to 31.5..50 °C.
  const struct {
    double theta, f;
  } faelle[] = {{25.0, 1.068}, {31.5, 1.068}, {40.75, 0.9605}, {50.0, 0.853}, {60.0, 0.853}};
  CKalmErzeuger e;
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.theta);
    EXPECT_NEAR(CalcFTheta(e, f.theta), f.f, 1e-12);
  }
}

class FDeltaThetaTest : public HeizungTest {};

// The factor is held at the edge of the table, but the message names the spread as entered: 2 K
// gives the value for 3 K, and 12 K the value for 10 K.
TEST_F(FDeltaThetaTest, TableAtTheHeldSpreadWithAWarningOutside3To10K) {
  // DIN V 4701-10 Table 5.3-8, column Δθ(M) = 7 K: 0.959 at Δθ(B) = 3 K, 1.0 at 7 K, 1.031 at 10 K.
  const struct {
    double spreizung, f;
    const wchar_t* warnung;
  } faelle[] = {
      {3.0, 0.959, nullptr},
      {7.0, 1.0, nullptr},
      {10.0, 1.031, nullptr},
      {2.0, 0.959,
       L" (V1) Die Auslegungsspreizung (2 K) der Wärmepumpe liegt außerhalb des zulässigen "
       L"Wertungsbereichs von 3...10 K. Siehe auch DIN 4701-10, Tabelle 5.3.8)."},
      {12.0, 1.031,
       L" (V1) Die Auslegungsspreizung (12 K) der Wärmepumpe liegt außerhalb des zulässigen "
       L"Wertungsbereichs von 3...10 K. Siehe auch DIN 4701-10, Tabelle 5.3.8)."},
  };
  CKalmErzeuger e;
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.spreizung);
    kalm::host::ClearRecords();
    EXPECT_NEAR(CalcFDeltaTheta(e, V, f.spreizung), f.f, 1e-12);
    const auto w = Meldungen(OutputKind::Warning);
    if (f.warnung == nullptr) {
      EXPECT_TRUE(w.empty());
    } else {
      ASSERT_EQ(w.size(), 1u);
      EXPECT_EQ(w[0], f.warnung);
    }
  }
  EXPECT_EQ(V.GetFehler(), 0);  // a warning is not counted
}

TEST_F(FDeltaThetaTest, ManufacturersValueAndTheTwin) {
  CKalmErzeuger e;
  // A manufacturer's value goes before the table, so the spread of 12 K neither changes the factor
  // nor raises a warning. The last check covers this call as well as the twin's.
  e.Epsilon4 = 0.97;
  EXPECT_DOUBLE_EQ(CalcFDeltaTheta(e, V, 12.0), 0.97);
  CKalmErzeuger din;
  V.m_bIstReferenz = 1;
  EXPECT_NEAR(CalcFDeltaTheta(din, V, 2.0), 0.959, 1e-12);
  EXPECT_EQ(AnzahlMeldungen(), 0u);
}

TEST_F(FDeltaThetaTest, DesignTemperaturesAgainstTheGeneratorLimits) {
  CKalmErzeuger e;
  e.Name = L"Kessel";
  e.MaxVorlauftemperatur = 75.0;
  e.MinRuecklauftemperatur = 30.0;
  CheckAuslegungstemperaturen(e, V, 75.05, 30.0);  // within the 0.1 K allowed
  EXPECT_EQ(AnzahlMeldungen(), 0u);
  // Both limits are broken, which gives two errors, flow first. The texts round to whole degrees,
  // so 75.2 reads as 75 °C against a limit of 75 °C.
  CheckAuslegungstemperaturen(e, V, 75.2, 25.0);
  const auto f = Meldungen(OutputKind::Error);
  ASSERT_EQ(f.size(), 2u);
  EXPECT_EQ(f[0],
            L" (V1) Die Auslegungs-Vorlauftemperatur (75 °C) überschreitet die maximal zulässige "
            L"Vorlauftemperatur (75 °C) des Erzeugers Kessel");
  EXPECT_EQ(f[1],
            L" (V1) Die Auslegungs-Rücklauftemperatur (25 °C) unterschreitet die Mindest-Rücklauftemperatur "
            L"(30 °C) des Erzeugers Kessel");
  EXPECT_EQ(V.GetFehler(), 2);
  EXPECT_EQ(kalm::host::GetRecords().outputLines[0].page, 7);
  EXPECT_EQ(kalm::host::GetRecords().outputLines[0].moduleId, 32);
  V.m_bIstReferenz = 1;
  // Both temperatures are far outside the limits, but the twin adds nothing to the two errors
  // already counted.
  CheckAuslegungstemperaturen(e, V, 90.0, 10.0);
  EXPECT_EQ(V.GetFehler(), 2);
}

// A value of −1 stands for not given. A missing minimum takes the nominal power, but a missing
// nominal power makes both results −1, even though a minimum of 6 is set.
TEST(Leistungsbereich, SmallestDefaultsToNominal) {
  const struct {
    double nenn, min, kleinste, nennAus;
  } faelle[] = {{18.0, 6.0, 6.0, 18.0}, {18.0, -1.0, 18.0, 18.0}, {-1.0, 6.0, -1.0, -1.0}};
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.nenn);
    CKalmErzeuger e;
    e.Nennleistung = f.nenn;
    e.NennleistungMin = f.min;
    double kleinste = 0, nenn = 0;
    e.GetLeistungsbereich(kleinste, nenn);
    EXPECT_EQ(kleinste, f.kleinste);
    EXPECT_EQ(nenn, f.nennAus);
  }
}

class ErzeugertemperaturTest : public HeizungTest {};

TEST_F(ErzeugertemperaturTest, BoilerKindsAtTheDefaultClimate) {
  // 2900 Kd / 185 d: θ(u,m) = 19 − 2900/185 = 3.3243; Φ(HP) = (20 − 3.3243)/32 = 0.52112;
  // Φ^(1/1.3) = 0.60570. Balanced: θ(RL,m) = 35 · p + 20 = 41.20, θ(VL,m) = 50 · p + 20 = 50.28.
  // Unbalanced: θ(b) = 0.3 · 70 + 14 = 35, θ(RL)' = 62.5: 27.5 · p + 35 = 51.66, 35 · p + 35 = 56.20.
  const double p = std::pow((20.0 - (19.0 - 2900.0 / 185.0)) / 32.0, 1.0 / 1.3);
  // The boiler type decides which temperature counts: the mean return for 4, 0x100000 and 32, the
  // mean of flow and return for 8 and 16, and the design flow of 70 °C for 1 and 0x400000. For
  // type 8 this is (41.20 + 50.28)/2 = 45.74 °C. The result −1 tells the caller that the type has
  // no boiler temperature.
  const struct {
    int typ;
    bool abgeglichen;
    double theta;
  } faelle[] = {
      {4, true, 35 * p + 20},
      {0x100000, true, 35 * p + 20},
      {8, true, 0.5 * (35 * p + 20 + 50 * p + 20)},
      {16, false, 0.5 * (27.5 * p + 35 + 35 * p + 35)},
      {32, false, 27.5 * p + 35},
      {1, true, 70.0},
      {0x400000, false, 70.0},
      {0x40, true, -1.0},    // heat pump: no boiler
      {0x2000, true, -1.0},  // district heat
  };
  EXPECT_NEAR(35 * p + 20, 41.20, 0.005);
  EXPECT_NEAR(27.5 * p + 35, 51.66, 0.005);
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.typ);
    V.Abgeglichen = f.abgeglichen;
    CKalmErzeuger e;
    e.ErzeugerTyp = f.typ;
    EXPECT_NEAR(CalcMittlereErzeugertemperatur(e, V, 70.0, 55.0, 1), f.theta, 1e-9);
  }
}

TEST_F(ErzeugertemperaturTest, OldInstallationOversizing) {
  // 3600 Kd / 275 d: θ(u,m) = 19 − 3600/275 = 5.909; Φ(HP) = 0.4403 / 1.2 = 0.3670.
  V.Gradtage = 3600.0;
  V.Heiztage = 275.0;
  // The flag for an old installation divides the load by 1.2, so the same climate gives 0.3670
  // instead of 0.4403.
  V.Altanlage = true;
  const auto b = kalm::calc::BerechneHeizperiodenBelastung(V, 70.0, 55.0);
  EXPECT_NEAR(b.thetaUm, 5.909, 5e-4);
  EXPECT_NEAR(b.PhiHP, (20.0 - (19.0 - 3600.0 / 275.0)) / 32.0 / 1.2, 1e-12);
  EXPECT_NEAR(b.PhiHP, 0.3670, 5e-5);
  // Underfloor heating takes n = 1.1.
  EXPECT_DOUBLE_EQ(CKalmHeizungStrang::GetHeizkoerperExponent(2), 1.1);
  EXPECT_DOUBLE_EQ(CKalmHeizungStrang::GetHeizkoerperExponent(1), 1.3);
  // An id without a transfer system falls back to the radiator exponent 1.3.
  EXPECT_DOUBLE_EQ(CKalmHeizungStrang::GetHeizkoerperExponent(99), 1.3);
}

// Full parts come first and the remainder last. An exact multiple leaves no empty part, a volume
// of 0 or below gives no parts, and a split size of 0 leaves the volume whole.
TEST(TeileVolumen, PartsOfAtMostTheSplitSize) {
  using V = std::vector<double>;
  const struct {
    double V, S;
    std::vector<double> teile;
  } faelle[] = {
      {2500.0, 1000.0, V{1000, 1000, 500}},
      {1000.0, 1000.0, V{1000}},
      {1200.0, 500.0, V{500, 500, 200}},
      {0.0, 1000.0, V{}},
      {-5.0, 1000.0, V{}},
      {300.0, 0.0, V{300}},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.V);
    EXPECT_EQ(kalm::calc::TeileVolumen(f.V, f.S), f.teile);
  }
  const auto t = kalm::calc::TeileVolumen(1000.4, 1000.0);
  // The remainder 1000.4 − 1000 is not exact in binary, so it is compared with a tolerance, unlike
  // the whole numbers above.
  ASSERT_EQ(t.size(), 2u);
  EXPECT_NEAR(t[1], 0.4, 1e-9);
  // Without a bound this call would ask for 10¹² parts.
  EXPECT_LE(kalm::calc::TeileVolumen(1e12, 1.0).size(), 10000u);  // bounded
}

// Between two keys the table is interpolated linearly in both directions. For 40 kWh/m² and 175
// m², midway in each, the four neighbours give (0.66 + 0.74 + 0.74 + 0.80)/4 = 0.735.
TEST(KwkTabellen, KeysBetweenKeysAndOutside) {
  const struct {
    double qh, A;
    bool nt, zirk;
    double fp;
    bool bereich;
  } faelle[] = {
      {50, 150, false, false, 0.74, true},
      {50, 175, false, false, (0.74 + 0.80) / 2, true},
      {40, 150, false, false, (0.66 + 0.74) / 2, true},
      {40, 175, false, false, (0.66 + 0.74 + 0.74 + 0.80) / 4, true},
      {15, 100, false, true, 0.50, true},
      {15, 100, true, false, 0.52, true},
      {150, 100, true, true, 0.81, true},
      {50, 450, false, false, 0.93, false},  // held at the last row, outside the range
      {200, 150, false, false, 0.89, false},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(testing::Message() << f.qh << " " << f.A);
    // Starting from 9.0, a value that is no table result, shows that the call writes the factor
    // even when it returns false for a point outside the range.
    double fp = 9.0;
    bool gehalten = false;
    EXPECT_EQ(CalcKwkPrimaerenergiefaktor(fp, f.qh, f.A, f.nt, f.zirk, kKwkProduktId, &gehalten), f.bereich);
    EXPECT_NEAR(fp, f.fp, 1e-12);
    EXPECT_EQ(gehalten, f.A > 400 || f.qh > 150);
  }
  double fp = 9.0;
  // For another product id the call also returns false, but here it leaves the factor untouched. A
  // caller can therefore not tell from false alone whether a value was written.
  EXPECT_FALSE(CalcKwkPrimaerenergiefaktor(fp, 50, 150, false, false, 1));
  EXPECT_EQ(fp, 9.0);
}

// The permitted demand falls as the area grows: 150 is accepted at 100 m², but only 100 at 300 m²
// and 75 at 400 m². The limits themselves belong to the range, and areas of 99 and 401 m² do not.
TEST(KwkTabellen, Range) {
  const struct {
    double qh, A;
    bool bereich;
  } faelle[] = {{150, 100, true},  {151, 200, false}, {50, 99, false},  {100, 300, true},
                {101, 300, false}, {75, 400, true},   {76, 400, false}, {50, 401, false}};
  for (const auto& f : faelle) {
    SCOPED_TRACE(testing::Message() << f.qh << " " << f.A);
    EXPECT_EQ(IsKwkTabellenbereich(f.qh, f.A), f.bereich);
  }
}

class LuftwechselTest : public HeizungTest {};

TEST_F(LuftwechselTest, HeldTo035To1WithAWarningExceptForTheTwin) {
  // Degree hours 2900 · 24 / 1000 = 69.6 kKh/a.
  const double Gh = 69.6;
  EXPECT_NEAR(CKalmLueftungStrang::CalcLuftwechselKorrektur(V, 0.4), 0.0, 1e-12);
  EXPECT_NEAR(CKalmLueftungStrang::CalcLuftwechselKorrektur(V, 0.6), Gh * 0.85 * 0.2, 1e-9);
  EXPECT_EQ(AnzahlMeldungen(), 0u);
  // An air change of 0.3 is raised to 0.35, so the correction is 69.6 · 0.85 · (0.35 − 0.4) =
  // −2.96. In the same way 1.5 is lowered to 1.0, which gives +35.5.
  EXPECT_NEAR(CKalmLueftungStrang::CalcLuftwechselKorrektur(V, 0.3), Gh * 0.85 * -0.05, 1e-9);
  EXPECT_NEAR(CKalmLueftungStrang::CalcLuftwechselKorrektur(V, 1.5), Gh * 0.85 * 0.6, 1e-9);
  const auto w = Meldungen(OutputKind::Warning);
  ASSERT_EQ(w.size(), 2u);
  EXPECT_EQ(w[0], L" (V1) Die Luftwechsel-Korrektur wurde nach DIN V 4701-10 mit minLw = 0.35 berücksichtigt.");
  EXPECT_EQ(w[1], L" (V1) Die Luftwechsel-Korrektur wurde nach DIN V 4701-10 mit maxLw = 1.0 berücksichtigt.");
  EXPECT_EQ(kalm::host::GetRecords().outputLines[0].page, 0);
  V.m_bIstReferenz = 1;
  // The twin is not held to the range: it calculates with the 0.3 as given and gets −5.92, twice
  // the correction of the variant, without a message.
  EXPECT_NEAR(CKalmLueftungStrang::CalcLuftwechselKorrektur(V, 0.3), Gh * 0.85 * -0.1, 1e-9);
  EXPECT_EQ(AnzahlMeldungen(), 2u);
}

}  // namespace
