// The monthly balance of a variant: the sample box step by step, the heating-period path,
// quick entry and short procedure, a component without solar input and the sun-space order.
#include <gtest/gtest.h>

#include <cmath>

#include "berechnung_fixture.h"
#include "calc/monatsbilanz.h"
#include "frame/variante_ergebnis.h"
#include "model/bauteil.h"

namespace {

double Monat(const CKalmVariante& v, enMonatsWert w, int j) { return v.m_dMonat[MonatsZeile(w)][j]; }

// The box of examples/box-house.json by hand (GEG 2020: outdoor temperatures of the later
// editions, irradiance of the 2014 set; page 2.130 of the tables: vertical S, O, W, N and
// horizontal):
//   net areas: walls S 60 − 9 = 51, O 40 − 3 = 37, W 37, N 60 − 2 − 2 = 56 m²; windows 17 m²,
//   door 2, roof 96, slab 96; A = 392 m²; B' = 96 / (0.5 · 40) = 4.8 m;
//   Fx: 1.0 towards outdoor air; the slab without edge insulation, B' < 5, R = 1/0.3 − R_s > 1
//   gives 0.60 (DIN V 4108-6 Tabelle 3);
//   Σ Fx·U·A = 0.24 · 181 + 1.1 · 17 + 1.3 · 2 + 0.2 · 96 + 0.6 · 0.3 · 96 = 101.22 → 101.2;
//   H_T = 0.05 · 392 + 101.2 = 120.8 W/K; H_W = 1.1 · 17 + 1.3 · 2 = 21.3 W/K;
//   H_V = 0.34 · 0.7 · 0.76 · 480 = 86.8224 W/K; A_N = 0.32 · 480 = 153.6 m²;
//   C = 50 · 480 = 24000 Wh/K, τ = 24000 / 207.6224 = 115.594 h, a = 1 + τ/16 = 8.22465;
//   per month (d = days · 24 / 1000):
//   H(T,j) = 120.8 · 24 · days · (19 − θe) / 1000, H(V,j) alike with 86.8224;
//   Q(s,j) = 0.7 · 0.9 · 1.0 · 0.6 · 0.9 · d · (9 I_S + 3 I_O + 3 I_W + 2 I_N);
//   Q(sop,j) = Σ U · A · 0.04 · (α I − 0.8 · 5 · F_f · 10) · d over the walls and the door
//   (F_f 0.5) and the roof (F_f 1.0, I horizontal);
//   Q(i,j) = 5 · 153.6 · 24 · days / 1000; Q(l,j) = H(T,j) + H(V,j) − Q(sop,j);
//   γ = (Q(i,j) + Q(s,j)) / Q(l,j); η = (1 − γ^a) / (1 − γ^(a+1)), 0 for γ ≤ 0;
//   Q(h,j) = max(0, Q(l,j) − η Q(g,j)).
struct MonatsZeileErwartet {
  int monat;
  double H_T, H_V, Q_s, Q_sop, Q_i, gamma, eta, Q_h;
};
constexpr MonatsZeileErwartet kMusterhausMonate[] = {
    {1, 1617.7536, 1162.7256, 171.3547, -18.3203, 571.3920, 0.265380, 0.999987, 2056.0627},
    {2, 1388.1370, 997.6936, 141.2837, -9.2908, 516.0960, 0.274466, 0.999983, 1737.7531},
    {3, 1285.2154, 923.7209, 336.1285, 36.2423, 571.3920, 0.417694, 0.999556, 1265.5760},
    {4, 852.3648, 612.6189, 534.7128, 105.9886, 552.9600, 0.800351, 0.963327, 311.2110},
    {5, 440.3885, 316.5197, 539.1217, 127.5889, 571.3920, 1.764627, 0.564381, 2.5665},
    {6, 200.0448, 143.7779, 524.1802, 135.5714, 552.9600, 5.172309, 0.193337, 0.0002},
    // July and August: the opaque gains exceed the losses, Q(l,j) < 0, so γ < 0, η = 0 and
    // Q_l − η Q_g = −119.343 and −36.038 kWh, which count 0.
    {7, 0.0000, 0.0000, 492.0435, 119.3430, 571.3920, -8.910752, 0.0, 0.0},
    {8, 35.9501, 25.8383, 485.2096, 97.8265, 571.3920, -29.319055, 0.0, 0.0},
    {9, 408.7872, 293.8070, 410.2812, 59.4081, 552.9600, 1.497609, 0.659526, 7.9037},
    {10, 853.8144, 613.6607, 331.5725, 23.6896, 571.3920, 0.625415, 0.992004, 548.0410},
    {11, 1295.9424, 931.4307, 121.0023, -20.0604, 552.9600, 0.299881, 0.999965, 1573.4947},
    {12, 1626.7411, 1169.1852, 87.0694, -32.4961, 571.3920, 0.232802, 0.999995, 2169.9641},
};

TEST_F(BerechnungTest, MusterhausSchrittFuerSchritt) {
  CKalmVariante& v = Musterhaus();
  ASSERT_TRUE(v.Calculate(true));
  EXPECT_EQ(v.GetFehler(), 0);
  EXPECT_NEAR(v.m_dB, 4.8, 1e-9);
  double Fx = 0.0;
  ASSERT_TRUE(v.m_Bauteile.GetTail()->GetFx(Fx, 1, v.m_dB));
  EXPECT_DOUBLE_EQ(Fx, 0.6);
  EXPECT_NEAR(v.m_dHTSumme, 101.2, 1e-9);
  EXPECT_NEAR(v.m_dHT, 120.8, 1e-9);
  EXPECT_NEAR(v.m_dHTTyp12, 21.3, 1e-9);
  EXPECT_NEAR(v.m_dBilanz1, 86.8224, 1e-9);
  EXPECT_NEAR(v.GetWaermespeicherfaehigkeit(false), 24000.0, 1e-9);
  double Q_h = 0.0, Q_i = 0.0, Q_s = 0.0;
  for (const MonatsZeileErwartet& z : kMusterhausMonate) {
    SCOPED_TRACE(testing::Message() << "month " << z.monat);
    const int j = z.monat - 1;
    EXPECT_NEAR(Monat(v, enMonatsWert::Transmission, j), z.H_T, 1e-3);
    EXPECT_NEAR(Monat(v, enMonatsWert::Lueftung, j), z.H_V, 1e-3);
    EXPECT_NEAR(Monat(v, enMonatsWert::Solar, j), z.Q_s, 1e-3);
    EXPECT_NEAR(Monat(v, enMonatsWert::SolarOpak, j), z.Q_sop, 1e-3);
    EXPECT_NEAR(Monat(v, enMonatsWert::Intern, j), z.Q_i, 1e-3);
    EXPECT_EQ(Monat(v, enMonatsWert::Nachtabsenkung, j), 0.0);
    EXPECT_NEAR(Monat(v, enMonatsWert::Gamma, j), z.gamma, 1e-5);
    EXPECT_NEAR(Monat(v, enMonatsWert::Eta, j), z.eta, 1e-5);
    EXPECT_NEAR(Monat(v, enMonatsWert::Heizwaerme, j), z.Q_h, 1e-3);
    EXPECT_GE(Monat(v, enMonatsWert::Heizwaerme, j), 0.0);
    Q_h += Monat(v, enMonatsWert::Heizwaerme, j);
    Q_i += Monat(v, enMonatsWert::Intern, j);
    Q_s += Monat(v, enMonatsWert::Solar, j);
  }
  // The annual values are the sums of the months: Σ Q(h,j) = 9672.573 kWh, q_h = 62.9725.
  EXPECT_DOUBLE_EQ(v.m_dQh, Q_h);
  EXPECT_NEAR(v.m_dQh, 9672.573, 1e-2);
  EXPECT_NEAR(v.GetQh(), 9672.573 / 153.6, 1e-4);
  EXPECT_NEAR(v.m_dBilanz2, Q_i, 1e-9);
  EXPECT_NEAR(v.m_dSolar1, Q_s, 1e-9);
  EXPECT_EQ(v.m_nRechenStatus[StatusIndex(enRechenStatus::Waermebilanz)], 1);
}

// The box in January with night set-back (7 h at 15 °C): the reduction worked out by hand in
// waermebilanz_test.cpp, ΔQ_il = 112.2231 kWh, lowers Q(l,1).
TEST_F(BerechnungTest, MusterhausMitNachtabsenkung) {
  nlohmann::json b = MusterBeschreibung();
  b["variant"]["night_setback"] = true;
  CKalmVariante& v = Baue(b);
  ASSERT_TRUE(v.Calculate(true));
  EXPECT_NEAR(Monat(v, enMonatsWert::Nachtabsenkung, 0), 112.2231, 1e-3);
  EXPECT_NEAR(Monat(v, enMonatsWert::Verluste, 0), 1617.7536 + 1162.7256 + 18.3203 - 112.2231, 1e-3);
}

// The heating-period procedure (h = (120.8 + 0.19 · 480) / 153.6 = 1.38 < 2, and new anyway):
// Q_i = 22 · 153.6 = 3379.2; Q_s = 0.567 · 0.6 · (270 · 9 + 155 · 3 + 155 · 3 + 100 · 2) =
// 1211.112 → 1211.1; Q_h = 212 · 66 − (1211.1 + 3379.2) · 0.95 = 9631.215 kWh.
TEST_F(BerechnungTest, HeizperiodenverfahrenMitFehler) {
  nlohmann::json b = MusterBeschreibung();
  b["variant"]["balance"] = 0;
  CKalmVariante& v = Baue(b);
  ASSERT_TRUE(v.Calculate(true));
  const auto fehler = Mit("Das Heizperiodenverfahren wird ab Kalm 2009 nicht mehr unterstützt.");
  ASSERT_EQ(fehler.size(), 1u);
  EXPECT_EQ(fehler[0].kind, kalm::host::OutputKind::Error);
  EXPECT_EQ(fehler[0].page, 0);
  EXPECT_EQ(fehler[0].moduleId, 32);
  EXPECT_EQ(v.GetFehler(), 1);
  EXPECT_NEAR(v.m_dBilanz1, 91.2, 1e-9);
  EXPECT_NEAR(v.m_dHT, 120.8, 1e-9);
  EXPECT_NEAR(v.m_dBilanz2, 3379.2, 1e-9);
  EXPECT_NEAR(v.m_dSolar1, 1211.1, 1e-9);
  EXPECT_NEAR(v.m_dQh, 9631.215, 1e-6);
  for (int j = 0; j < 12; ++j) EXPECT_EQ(Monat(v, enMonatsWert::Transmission, j), 0.0);
}

// Quick entry and short procedure only check that their values are there.
TEST_F(BerechnungTest, SchnelleingabeUndKurzverfahren) {
  struct Fall {
    const char* name;
    int verfahren, zustand;
    double qh, an, qhRef;
    bool ok;
    const char* text;
    kalm::host::OutputKind art;
    int seite, ctrl;
    int fehler;  // the driver's count: one for a failed q(h), the messages themselves count none
  };
  using K = kalm::host::OutputKind;
  const Fall faelle[] = {
      {"quick entry without q_h", 1, 0, 0.0, 500.0, 80.0, false,
       " (Variante) Schnelleingabe: Der Jahres-Heizwärmebedarf ist noch nicht angegeben worden.", K::Error, 4, 5036, 1},
      {"quick entry without reference", 1, 0, 60.0, 500.0, 0.0, true,
       " (Variante) Schnelleingabe: Der Jahres-Heizwärmebedarf des Referenzgebäudes ist noch nicht angegeben worden.",
       K::Info, 4, 5066, 0},
      {"short procedure without q_h", 2, 2, 0.0, 150.0, 0.0, false,
       " (Variante) Kurzverfahren: Der Jahres-Heizwärmebedarf ist noch nicht angegeben worden.", K::Error, 3, 5036, 1},
      {"short procedure", 2, 2, 120.0, 150.0, 0.0, true, nullptr, K::Error, 0, 0, 0},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    SetUp();
    nlohmann::json b = MusterBeschreibung();
    b["variant"]["input_method"] = f.verfahren;
    b["variant"]["status"] = f.zustand;
    CKalmVariante& v = Baue(b);
    v.m_dSeQh = v.m_dKvQh = f.qh;
    v.m_dSeAN = v.m_dKvAN = f.an;
    v.m_dSeQhRef = f.qhRef;
    v.SetModifiedKomplett();
    EXPECT_TRUE(v.Calculate(true));
    EXPECT_EQ(v.m_nRechenStatus[StatusIndex(enRechenStatus::Waermebilanz)], f.ok ? 1 : 0);
    EXPECT_EQ(v.GetFehler(), f.fehler);
    if (f.text != nullptr) {
      const auto z = Mit(f.text);
      ASSERT_EQ(z.size(), 1u);
      EXPECT_EQ(z[0].text, CString::FromUtf8(f.text));
      EXPECT_EQ(z[0].kind, f.art);
      EXPECT_EQ(z[0].page, f.seite);
      EXPECT_EQ(z[0].control, f.ctrl);
    } else {
      EXPECT_TRUE(Mit("Jahres-Heizwärmebedarf").empty());
    }
    TearDown();
  }
}

// A window towards a boundary without solar input gains nothing, and its texts survive two
// runs (the calculation reads them as empty, it does not empty them).
TEST_F(BerechnungTest, BauteilOhneSonneBehaeltSeineTexte) {
  nlohmann::json b = MusterBeschreibung();
  b["components"][1]["boundary"] = 2;
  CKalmVariante& v = Baue(b);
  CKalmBauteil* fenster = v.m_Bauteile.GetAt(v.m_Bauteile.FindIndex(1));
  ASSERT_TRUE(v.Calculate(true));
  ASSERT_TRUE(v.Calculate(true));
  EXPECT_EQ(fenster->m_dSolar, 0.0);
  EXPECT_DOUBLE_EQ(fenster->GetGsWert(), 0.6);  // 60 %
  EXPECT_DOUBLE_EQ(fenster->GetFfWert(), 0.7);
  EXPECT_DOUBLE_EQ(fenster->GetFcWert(), 1.0);
  // January without the 9 m² of south windows: 0.3402 · 0.744 · (3·25 + 3·17 + 2·10) = 36.954.
  EXPECT_NEAR(Monat(v, enMonatsWert::Solar, 0), 0.3402 * 0.744 * (3 * 25 + 3 * 17 + 2 * 10), 1e-6);
}

// A component towards a sun space must be followed by the sun space: every later component
// of the list is reported once, not once a month, and counted.
TEST_F(BerechnungTest, WintergartenFolgtNicht) {
  nlohmann::json b = MusterBeschreibung();
  b["components"][0]["boundary"] = 11;  // the south wall faces a sun space, the next is a window
  CKalmVariante& v = Baue(b);
  v.Calculate(true);
  const auto z = Mit("Nach Bauteilen zum Wintergarten muss direkt ein Wintergarten folgen");
  ASSERT_EQ(z.size(), 10u);  // components 1 to 10 (positions from 0)
  EXPECT_EQ(z[0].page, 6);
  EXPECT_EQ(z[0].control, 1370);
  EXPECT_EQ(z[0].row, 1);
  EXPECT_EQ(z.back().row, 10);
  EXPECT_GE(v.GetFehler(), 10);
}

}  // namespace
