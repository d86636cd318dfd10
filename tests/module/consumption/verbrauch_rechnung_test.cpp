// The consumption calculation: one record's checks and values, a variant's means, the
// allowances and the messages. Natural gas: 10 kWh/m³, f_p 1.1 and 240 g/kWh in GEG 2020
// (GEG Anlage 4 and 9); electricity f_p 1.8 in GEG 2020. Every expected number is worked
// out by hand in the comment beside it.
#include <algorithm>
#include <cmath>
#include <limits>

#include "verbrauch_test_hilfe.h"

namespace {

using kalm::test::Periode;

class RechnungTest : public kalm::test::VerbrauchTest {};

const char* const kUeberlappung = "Innerhalb einer Zählerschnittstelle überlappen sich die Verbrauchszeiträume!";

// The Part's own case: three kind-0 years, share 0.18, occupancy 1, factor 1.1, 24000 kWh
// each on 150 m²: heating 0.82 × 1.1 × 24000 / 150 = 144.32, hot water 0.18 × 24000 / 150
// = 28.8; primary × 1.1: 158.752 and 31.68; CO2 240 × 173.12 × 0.001 = 41.5488.
TEST_F(RechnungTest, DreiJahreHeizungUndWarmwasser) {
  Neu({{0, 2021, 2400, 1, 1.1}, {0, 2022, 2400, 1, 1.1}, {0, 2023, 2400, 1, 1.1}});
  ASSERT_TRUE(GetKalmVerbrauch()->CalcVerbrauch(v_));
  const sVerbrauchskennwerte& k = v_->m_Verbrauch;
  EXPECT_NEAR(k.Heizung, 144.32, 1e-9);
  EXPECT_NEAR(k.Warmwasser, 28.8, 1e-9);
  EXPECT_NEAR(k.PrimaerHeizung, 158.752, 1e-9);
  EXPECT_NEAR(k.PrimaerWarmwasser, 31.68, 1e-9);
  EXPECT_EQ(k.Strom, -1.0);
  EXPECT_EQ(k.PrimaerStrom, -1.0);
  EXPECT_NEAR(k.CO2, 41.5488, 1e-9);
  EXPECT_EQ(k.FpHeizung, 1.1);
  EXPECT_EQ(k.FpWarmwasser, 1.1);
  EXPECT_EQ(k.ZuschlagKuehlung, 0.0);
  EXPECT_EQ(k.ZuschlagWarmwasser, 0.0);
  EXPECT_EQ(k.MitWarmwasser, 1);
  EXPECT_EQ(k.MitLeerstand, 0);
  EXPECT_TRUE(k.IsVollstaendig());
  EXPECT_TRUE(Fehler().empty());
  EXPECT_EQ(v_->GetFehler(), 0);
  // Results depend on the inputs alone: a second run gives the same.
  ASSERT_TRUE(GetKalmVerbrauch()->CalcVerbrauch(v_));
  EXPECT_NEAR(v_->m_Verbrauch.Heizung, 144.32, 1e-9);
}

// The sample house: 2400, 2250, 2550 m³ with factors 1.10, 1.05, 0.95, occupancy 0.9 in
// 2022, cooling on 40 m². Per year H/A and W/A:
//   2021: 0.82·1.1·24000/150 = 144.32, 0.18·24000/150 = 28.8
//   2022: 0.82·1.05·22500/150 = 129.15 + 1·0.1·129.15 = 12.915, 27 + 0.5·0.1·27 = 1.35
//   2023: 0.82·0.95·25500/150 = 132.43, 30.6
// heating (144.32 + 142.065 + 132.43)/3 = 139.605, hot water (28.8 + 28.35 + 30.6)/3 =
// 29.25; cooling 40/150·6 = 1.6; final heat 170.455; primary 168.855·1.1 + 1.6·1.8 =
// 188.6205; CO2 240·(173.12 + 170.415·0.9 + 163.03)·0.001/3 = 39.161880.
TEST_F(RechnungTest, BeispielhausMitLeerstandUndKuehlung) {
  Neu({{0, 2021, 2400, 1, 1.10}, {0, 2022, 2250, 0.9, 1.05}, {0, 2023, 2550, 1, 0.95}});
  v_->m_Druckdaten.Kuehlung = 1;
  v_->m_dKuehlflaeche = 40.0;
  ASSERT_TRUE(GetKalmVerbrauch()->CalcVerbrauch(v_));
  const sVerbrauchskennwerte& k = v_->m_Verbrauch;
  EXPECT_NEAR(k.Heizung, 139.605, 1e-9);
  EXPECT_NEAR(k.Warmwasser, 29.25, 1e-9);
  EXPECT_NEAR(k.ZuschlagKuehlung, 1.6, 1e-12);
  EXPECT_NEAR(k.PrimaerKuehlung, 2.88, 1e-12);
  EXPECT_NEAR(k.GetEndenergieWaerme(), 170.455, 1e-9);
  EXPECT_NEAR(k.GetPrimaerenergieWaerme(), 188.6205, 1e-9);
  EXPECT_NEAR(k.CO2, 39.16188, 1e-9);
  EXPECT_EQ(k.MitLeerstand, 1);
  // Vacancy sums [kWh/a]: (12.915/3)·150 = 645.75 and (1.35/3)·150 = 67.5.
  EXPECT_NEAR(k.LeerstandSummeHeizung, 645.75, 1e-9);
  EXPECT_NEAR(k.LeerstandSummeWarmwasser, 67.5, 1e-9);
  EXPECT_NEAR(k.LeerstandMaxHeizung, 0.1 / 3, 1e-12);
  EXPECT_EQ(v_->m_dKuehlflaeche, 40.0);
}

// Kinds combined: 2000 m³ of kind 1 at factor 1.1 is 0.0·... H = 1.1·20000/150 = 146.6̅;
// 500 m³ of kind 2 is W = 5000/150 = 33.3̅, never corrected; kind 0 at 1.0 splits
// 0.82·24000/150 = 131.2 and 28.8.
TEST_F(RechnungTest, ZaehlerartenZusammengefasst) {
  struct Fall {
    const char* name;
    int artA, artB;
    double mengeA, mengeB, heizung, warmwasser;
  } const faelle[] = {
      {"1 + 2", 1, 2, 2000, 500, 1.1 * 20000 / 150, 5000.0 / 150},
      {"0 + 2", 0, 2, 2400, 500, 131.2, 28.8 + 5000.0 / 150},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    v_->DeleteVerbrauchsdaten();
    for (int jahr : {2021, 2022, 2023}) {
      Neu(Periode{f.artA, jahr, f.mengeA, 1, f.artA == 1 ? 1.1 : 1.0});
      Neu(Periode{f.artB, jahr, f.mengeB, 1, 1.3});  // a hot-water factor is dropped
    }
    ASSERT_TRUE(GetKalmVerbrauch()->CalcVerbrauch(v_));
    EXPECT_NEAR(v_->m_Verbrauch.Heizung, f.heizung, 1e-9);
    EXPECT_NEAR(v_->m_Verbrauch.Warmwasser, f.warmwasser, 1e-9);
    EXPECT_EQ(v_->m_VerbrauchWohnen[1]->Klimafaktor, -1.0);
    EXPECT_EQ(v_->m_VerbrauchWohnen[1]->AnteilWarmwasser, 1.0);
  }
}

// Non-residential, usage row 2 alone: kind 0 at share 0.05 splits 0.95·24000/150 = 152 and
// 8; electricity 3000 kWh (kind 3) and 1500 kWh (kind 4) per year: 20 + 10 = 30 kWh/(m²a),
// primary 30·1.8 = 54. The electricity records get fuel 12, amount 0 and no climate factor.
TEST_F(RechnungTest, StromartenImNichtwohngebaeude) {
  htPrj()->setGebTyp(4);
  v_->m_Verbrauch.Nutzung.Parse(L"1.000;2;");
  for (int jahr : {2021, 2022, 2023}) {
    Neu(Periode{0, jahr, 2400, 1, 1.0});
    CVerbrauchsdaten* strom = Neu(Periode{3, jahr, 3000, 1, 1.3});
    strom->Menge = 77.0;
    Neu(Periode{4, jahr, 1500});
  }
  ASSERT_TRUE(GetKalmVerbrauch()->CalcVerbrauch(v_));
  const sVerbrauchskennwerte& k = v_->m_Verbrauch;
  EXPECT_NEAR(k.Heizung, 152.0, 1e-9);
  EXPECT_NEAR(k.Warmwasser, 8.0, 1e-9);
  EXPECT_NEAR(k.Strom, 30.0, 1e-9);
  EXPECT_NEAR(k.PrimaerStrom, 54.0, 1e-9);
  EXPECT_EQ(k.KuehlungGemessen, 1);
  const CVerbrauchsdaten& s = *v_->m_VerbrauchNichtwohnen[1];
  EXPECT_EQ(s.Brennstoff.Index, 12);
  EXPECT_EQ(s.Brennstoff.Name, CString(L"elektrische Energie"));
  EXPECT_TRUE(s.Brennstoff.Einheit.IsEmpty());
  EXPECT_EQ(s.Menge, 0.0);
  EXPECT_EQ(s.Klimafaktor, -1.0);
  EXPECT_NEAR(s.Primaerenergie, 20.0 * 1.8, 1e-9);
}

// Decentral hot water adds 20 kWh/(m²a) in 2014 and GEG only, its primary with the heating
// factor; three kind-1 years of 2000 m³ at 1.0 give heating 133.3̅.
TEST_F(RechnungTest, DezentraleWarmwasserbereitung) {
  struct Fall {
    const char* name;
    int regelwerk, art;
    bool ok;
    double warmwasser, primaer;
    std::vector<std::string> fehler;
  } const faelle[] = {
      {"GEG", 2, 1, true, 20.0, 22.0, {}},
      // Hot water only: no heating factor, so 1.0 and an error; heating missing as well.
      {"ohne Heizungsfaktor", 2, 2, false, 5000.0 / 150 + 20.0, 5000.0 / 150 * 1.1 + 20.0,
       {"Es konnte kein Primärenergiefaktor für den wesentlichen Heizungs-Wärmeerzeuger ermittelt werden.",
        "Für Wohngebäude sind für Heizung und Warmwasser jeweils der Energieverbrauch anzugeben."}},
      {"2009", 0, 1, false, -1.0, -1.0,
       {"Für Wohngebäude sind für Heizung und Warmwasser jeweils der Energieverbrauch anzugeben."}},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    kalm::host::ClearRecords();
    v_->DeleteVerbrauchsdaten();
    v_->enRegelwerk = f.regelwerk;
    v_->m_Verbrauch.DezentralWarmwasser = 1;
    for (int jahr : {2021, 2022, 2023}) Neu(Periode{f.art, jahr, f.art == 1 ? 2000.0 : 500.0, 1, 1.0});
    EXPECT_EQ(GetKalmVerbrauch()->CalcVerbrauch(v_), f.ok);
    EXPECT_NEAR(v_->m_Verbrauch.Warmwasser, f.warmwasser, 1e-9);
    EXPECT_NEAR(v_->m_Verbrauch.PrimaerWarmwasser, f.primaer, 1e-9);
    EXPECT_EQ(v_->m_Verbrauch.ZuschlagWarmwasser, f.regelwerk == 0 ? 0.0 : 20.0);
    EXPECT_EQ(v_->m_Verbrauch.MitWarmwasser, 1);
    EXPECT_EQ(Fehler(), f.fehler);
  }
}

// Cooled area held to 0 < A_c <= A_N and written back: 6 × A_c / 150.
TEST_F(RechnungTest, KuehlflaecheBegrenztUndZurueckgeschrieben) {
  Neu({{0, 2021, 2400, 1, 1}, {0, 2022, 2400, 1, 1}, {0, 2023, 2400, 1, 1}});
  v_->m_Druckdaten.Kuehlung = 1;
  struct Fall {
    double eingabe, gespeichert, zuschlag;
  } const faelle[] = {{0.0, 150.0, 6.0}, {40.0, 40.0, 1.6}, {200.0, 150.0, 6.0}};
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.eingabe);
    v_->m_dKuehlflaeche = f.eingabe;
    ASSERT_TRUE(GetKalmVerbrauch()->CalcVerbrauch(v_));
    EXPECT_EQ(v_->m_dKuehlflaeche, f.gespeichert);
    EXPECT_NEAR(v_->m_Verbrauch.ZuschlagKuehlung, f.zuschlag, 1e-12);
    EXPECT_NEAR(v_->m_Verbrauch.PrimaerKuehlung, f.zuschlag * 1.8, 1e-12);
  }
  // Not for the 2009 edition.
  v_->enRegelwerk = 0;
  ASSERT_TRUE(GetKalmVerbrauch()->CalcVerbrauch(v_));
  EXPECT_EQ(v_->m_Verbrauch.ZuschlagKuehlung, 0.0);
}

// One record's vacancy allowances: 24000 kWh at factor 1.0; residential share 0.18
// (H 19680, W 4320), non-residential 0.05 (H 22800, W 1200); electricity 3000 kWh.
TEST_F(RechnungTest, LeerstandJeDatensatz) {
  struct Fall {
    const char* name;
    int gebTyp, art;
    double belegung, heizung, warmwasser, strom;
    bool meldung;
  } const faelle[] = {
      {"0.95: v 0.05 counts", 0, 0, 0.95, 0.05 * 19680 / 150, 0.5 * 0.05 * 4320 / 150, 0, false},
      {"0.96: v 0.04 does not", 0, 0, 0.96, 0, 0, 0, false},
      {"0.6: v cut to 0.3", 0, 0, 0.6, 0.3 * 19680 / 150, 0.5 * 0.3 * 4320 / 150, 0, true},
      {"non-residential c 0.5", 4, 0, 0.9, 0.5 * 0.1 * 22800 / 150, 0.5 * 0.1 * 1200 / 150, 0, false},
      {"electricity", 4, 3, 0.9, 0, 0, 0.1 * 3000 / 150, false},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    kalm::host::ClearRecords();
    v_->DeleteVerbrauchsdaten();
    htPrj()->setGebTyp(f.gebTyp);
    CVerbrauchsdaten* d = Neu(Periode{f.art, 2021, f.art > 2 ? 3000.0 : 2400.0, f.belegung, 1.0});
    ASSERT_TRUE(d->CheckAndCalc());
    EXPECT_NEAR(d->LeerstandHeizung, f.heizung, 1e-9);
    EXPECT_NEAR(d->LeerstandWarmwasser, f.warmwasser, 1e-9);
    EXPECT_NEAR(d->LeerstandStrom, f.strom, 1e-9);
    EXPECT_NEAR(d->Wert, d->GetKennwert() + f.heizung + f.warmwasser + f.strom, 1e-9);
    EXPECT_EQ(d->Belegung, f.belegung);
    EXPECT_EQ(d->Fehler, f.meldung);
    if (f.meldung) {
      EXPECT_EQ(Fehler(), std::vector<std::string>{
                              "Verbrauchsdaten: Der Leerstandsfaktor darf höchstens 30% betragen! Der Wert wird angepasst."});
    }
  }
}

// The variant's vacancy flag starts above 0.05, the allowance at 0.05; the mean share
// uses the unclamped 0.4.
TEST_F(RechnungTest, LeerstandsflagUndMittlererAnteil) {
  Neu({{0, 2021, 2400, 0.95, 1}, {0, 2022, 2400, 0.95, 1}, {0, 2023, 2400, 0.95, 1}});
  ASSERT_TRUE(GetKalmVerbrauch()->CalcVerbrauch(v_));
  EXPECT_EQ(v_->m_Verbrauch.MitLeerstand, 0);
  EXPECT_NEAR(v_->m_Verbrauch.LeerstandSummeHeizung, 0.05 * 19680, 1e-9);
  for (CVerbrauchsdaten* d : v_->m_VerbrauchWohnen) d->Belegung = 0.6;
  GetKalmVerbrauch()->CalcVerbrauch(v_);
  EXPECT_EQ(v_->m_Verbrauch.MitLeerstand, 1);
  EXPECT_NEAR(v_->m_Verbrauch.LeerstandMaxHeizung, 0.4, 1e-12);
  EXPECT_NEAR(v_->m_Verbrauch.LeerstandMaxWarmwasser, 0.4, 1e-12);
}

// The primary factor: an own factor of 0 or more (0 too) before the fuel table's 1.1; no
// fuel (2009, where that is no error) leaves the value unmultiplied. 24000 kWh: 160.
TEST_F(RechnungTest, PrimaerenergiefaktorDesDatensatzes) {
  v_->enRegelwerk = 0;
  struct Fall {
    double fp;
    int index;
    double primaer;
  } const faelle[] = {{0.5, 1, 80.0}, {0.0, 1, 0.0}, {-1.0, 1, 176.0}, {-1.0, -1, 160.0}};
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.fp);
    CVerbrauchsdaten* d = Neu(Periode{0, 2021, 2400, 1, 1.0});
    d->Fp = f.fp;
    d->Brennstoff.Index = f.index;
    ASSERT_TRUE(d->CheckAndCalc());
    EXPECT_NEAR(d->Wert, 160.0, 1e-9);
    EXPECT_NEAR(d->Primaerenergie, f.primaer, 1e-9);
  }
}

// The checks that report and go on; the record is still calculated.
TEST_F(RechnungTest, PruefungenMeldenUndRechnenWeiter) {
  struct Fall {
    COleDateTime beginn, ende;
    int index;
    const char* meldung;
  } const faelle[] = {
      {COleDateTime(2021, 12, 31, 0, 0, 0), COleDateTime(2021, 1, 1, 0, 0, 0), 1,
       "Verbrauchsdaten: Das Enddatum muss größer als das Anfangsdatum sein."},
      {COleDateTime(2021, 1, 15, 0, 0, 0), COleDateTime(2021, 12, 31, 0, 0, 0), 1,
       "Verbrauchsdaten: Das Anfangsdatum entspricht nicht dem Monatsanfang."},
      {COleDateTime(2021, 1, 1, 0, 0, 0), COleDateTime(2021, 12, 30, 0, 0, 0), 1,
       "Verbrauchsdaten: Das Enddatum entspricht nicht dem Monatsende."},
      {COleDateTime(2005, 1, 1, 0, 0, 0), COleDateTime(2005, 11, 30, 0, 0, 0), 1,
       "Verbrauchsdaten: Es müssen 12 vollständige Monate angegeben werden"},
      {COleDateTime(2021, 1, 1, 0, 0, 0), COleDateTime(2021, 12, 31, 0, 0, 0), -1,
       "Verbrauchsdaten: Es muss noch ein Primärenergiefaktor ausgewählt werden."},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.meldung);
    kalm::host::ClearRecords();
    CVerbrauchsdaten* d = Neu(Periode{0, 2021, 2400, 1, 1.0});
    d->Beginn = f.beginn;
    d->Ende = f.ende;
    d->Brennstoff.Index = f.index;
    EXPECT_TRUE(d->CheckAndCalc());
    EXPECT_TRUE(d->Fehler);
    const std::vector<std::string> fehler = Fehler();
    EXPECT_NE(std::find(fehler.begin(), fehler.end(), f.meldung), fehler.end());
    EXPECT_NEAR(d->Wert, 24000.0 / 150, 1e-9);
  }
  // The line goes to the variant's consumption page.
  const auto& zeile = kalm::host::GetRecords().outputLines.back();
  EXPECT_EQ(zeile.element, v_);
  EXPECT_EQ(zeile.page, 1);
  EXPECT_EQ(zeile.moduleId, 32);
}

// The checks that stop the record; a number that is not finite is named, never averaged.
TEST_F(RechnungTest, PruefungenDieAbbrechen) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Fall {
    const char* name;
    void (*aendere)(CVerbrauchsdaten&);
    const char* meldung;
  } const faelle[] = {
      {"heating value", [](CVerbrauchsdaten& d) { d.Brennstoff.Heizwert = 0.0; },
       "Verbrauchsdaten: Der Heizwert des gewählten Brennstoffs ist ungültig!"},
      {"no fuel", [](CVerbrauchsdaten& d) { d.Brennstoff.Einheit.Empty(); },
       "Verbrauchsdaten: Es wurde kein Brennstoff angegeben."},
      {"no energy", [](CVerbrauchsdaten& d) { d.Menge = 0.0; },
       "Verbrauchsdaten: Es muss eine Brennstoffmenge/ Energiemenge angegeben werden."},
      {"NaN energy", [](CVerbrauchsdaten& d) { d.Energie = std::numeric_limits<double>::quiet_NaN(); d.Menge = 0; },
       "Verbrauchsdaten: Die Energiemenge ist keine gültige Zahl."},
      {"infinite factor", [](CVerbrauchsdaten& d) { d.Klimafaktor = std::numeric_limits<double>::infinity(); },
       "Verbrauchsdaten: Der Klimafaktor ist keine gültige Zahl."},
      {"share 1.5", [](CVerbrauchsdaten& d) { d.AnteilWarmwasser = 1.5; },
       "Verbrauchsdaten: Der Warmwasseranteil muss zwischen 0 und 100 % liegen."},
  };
  (void)nan;
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    kalm::host::ClearRecords();
    CVerbrauchsdaten* d = Neu(Periode{0, 2021, 2400, 1, 1.0});
    f.aendere(*d);
    EXPECT_FALSE(d->CheckAndCalc());
    EXPECT_TRUE(d->Fehler);
    EXPECT_EQ(Fehler(), std::vector<std::string>{f.meldung});
    EXPECT_EQ(d->Wert, 0.0);
  }
  // Without an area the record stops silently (the calculation reports the area).
  kalm::host::ClearRecords();
  v_->m_Verbrauch.AnWohnen = 0.0;
  CVerbrauchsdaten* d = Neu(Periode{0, 2021, 2400, 1, 1.0});
  EXPECT_FALSE(d->CheckAndCalc());
  EXPECT_TRUE(Fehler().empty());
  // An amount times the heating value is the energy: 1000 m³ × 10 kWh/m³.
  v_->m_Verbrauch.AnWohnen = 150.0;
  d->Menge = 1000.0;
  d->Energie = 0.0;
  EXPECT_TRUE(d->CheckAndCalc());
  EXPECT_EQ(d->Energie, 10000.0);
}

// Where a record's climate factor comes from.
TEST_F(RechnungTest, KlimafaktorQuellen) {
  auto lade = [](int jahr, double faktor) {
    auto* k = new sKlimafaktoren;
    k->Beginn = COleDateTime(jahr, 1, 1, 0, 0, 0);
    k->Ende = COleDateTime(jahr, 12, 31, 0, 0, 0);
    k->Faktor = faktor;
    GetKalmVerbrauch()->m_Klimafaktoren.Add(k);
  };
  lade(2020, 1.2);
  lade(2021, 1.15);
  struct Fall {
    const char* name;
    const wchar_t* station;
    int jahr, monat;  // start of the period
    double eingegeben, faktor;
    const char* meldung;  // null: none
  } const faelle[] = {
      {"by hand", L"01067", 2021, 1, 1.3, 1.3, nullptr},
      {"from the climate data", L"01067", 2021, 1, -1, 1.15, nullptr},
      {"0 counts as not given", L"01067", 2020, 1, 0, 1.2, nullptr},
      {"outside", L"01067", 2023, 1, -1, -1,
       "Verbrauchsdaten: Der Verbrauchszeitraum liegt nicht innerhalb des Zeitraums der Klimadaten."},
      {"inside, no such period", L"01067", 2020, 7, -1, -1,
       "Verbrauchsdaten: Es ist ein Fehler bei den Klimadaten aufgetreten. Bitte Klimadaten-Datei prüfen!"},
      {"no station", L"", 2023, 1, -1, -1, nullptr},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    kalm::host::ClearRecords();
    projekt_->m_strWetterstation = f.station;
    CVerbrauchsdaten* d = Neu(Periode{0, f.jahr, 2400, 1, f.eingegeben});
    d->Beginn = COleDateTime(f.jahr, f.monat, 1, 0, 0, 0);
    d->Ende = COleDateTime(f.jahr + (f.monat > 1 ? 1 : 0), f.monat > 1 ? f.monat - 1 : 12,
                           f.monat > 1 ? 30 : 31, 0, 0, 0);
    EXPECT_TRUE(d->CheckAndCalc());
    EXPECT_EQ(d->Klimafaktor, f.faktor);
    // 0.82 × f × 24000 + 0.18 × 24000 over 150 m², f 1.0 when none is found.
    EXPECT_NEAR(d->Wert, (0.82 * d->GetKlimafaktor() * 24000 + 0.18 * 24000) / 150, 1e-9);
    EXPECT_EQ(Fehler(), f.meldung ? std::vector<std::string>{f.meldung} : std::vector<std::string>{});
  }
}

// Overlapping records are each named once, with their number in the list and their period,
// and each counts an error; a record that overlaps none stays clear.
TEST_F(RechnungTest, UeberlappendeZeitraeume) {
  Neu({{0, 2021, 2400, 1, 1}, {0, 2022, 2400, 1, 1}, {0, 2021, 2400, 1, 1}});
  EXPECT_FALSE(GetKalmVerbrauch()->CalcVerbrauch(v_));
  std::vector<std::string> f = Fehler();
  ASSERT_GE(f.size(), 2u);
  EXPECT_EQ(f[0], std::string(kUeberlappung) + "\nVerbrauchsdaten 1 (01.01.2021 - 31.12.2021)");
  EXPECT_EQ(f[1], std::string(kUeberlappung) + "\nVerbrauchsdaten 3 (01.01.2021 - 31.12.2021)");
  EXPECT_TRUE(v_->m_VerbrauchWohnen[0]->Fehler);
  EXPECT_FALSE(v_->m_VerbrauchWohnen[1]->Fehler);
  EXPECT_TRUE(v_->m_VerbrauchWohnen[2]->Fehler);
  // Two overlap errors and the message of step 15.
  EXPECT_EQ(v_->GetFehler(), 3);

  // A last day that is another's first overlaps; other fuels get the longer text. A record
  // inside a longer one overlaps it though neither of its bounds lies in the other.
  struct Fall {
    const char* name;
    int beginnJahr, beginnMonat, beginnTag, endeJahr, endeMonat, endeTag;  // of the second record
    const wchar_t* brennstoff;
    int meldungen;
  } const faelle[] = {
      {"last day is a first day", 2021, 12, 31, 2022, 12, 31, L"Heizöl", 2},
      {"inside the other", 2021, 3, 1, 2021, 5, 31, L"Erdgas", 2},
      {"the next day", 2022, 1, 1, 2022, 12, 31, L"Erdgas", 0},
  };
  for (const Fall& c : faelle) {
    SCOPED_TRACE(c.name);
    kalm::host::ClearRecords();
    v_->DeleteVerbrauchsdaten();
    Neu({{0, 2021, 2400, 1, 1}, {0, 2022, 2400, 1, 1}});
    CVerbrauchsdaten* zweiter = v_->m_VerbrauchWohnen[1];
    zweiter->Beginn = COleDateTime(c.beginnJahr, c.beginnMonat, c.beginnTag, 0, 0, 0);
    zweiter->Ende = COleDateTime(c.endeJahr, c.endeMonat, c.endeTag, 0, 0, 0);
    zweiter->Brennstoff.Name = c.brennstoff;
    GetKalmVerbrauch()->CalcVerbrauch(v_);
    f = Fehler();
    const std::string text = std::string(kUeberlappung) +
                             (CString(c.brennstoff) == L"Erdgas"
                                  ? ""
                                  : "\nWenn unterschiedliche Brennstoffe innerhalb einer Periode verwendet werden,\n"
                                    "so müssen diese innerhalb eines Zeitraums zusammengefasst werden.");
    const long n = std::count_if(f.begin(), f.end(), [&](const std::string& t) { return t.rfind(text + "\nVerbrauchsdaten ", 0) == 0; });
    EXPECT_EQ(n, c.meldungen);
    EXPECT_EQ(zweiter->Fehler, c.meldungen > 0);
  }
}

// Growth: 3 000 records of one kind that all overlap give one line per record, not one per
// pair (4.5 million before).
TEST_F(RechnungTest, VieleUeberlappendeZeitraeumeEineZeileJeDatensatz) {
  for (int i = 0; i < 3000; ++i) Neu(Periode{0, 2021, 2400, 1, 1});
  EXPECT_FALSE(GetKalmVerbrauch()->CalcVerbrauch(v_));
  const std::vector<std::string> f = Fehler();
  EXPECT_EQ(std::count_if(f.begin(), f.end(), [](const std::string& t) { return t.rfind(kUeberlappung, 0) == 0; }),
            3000);
  EXPECT_LE(f.size(), 3001u);
}

// A period that does not end after its start (found by damaging projects: it was marked
// faulty but averaged, with no error counted): left out of the means, named, counted.
TEST_F(RechnungTest, FehlerhafterZeitraumNichtGemittelt) {
  struct Fall {
    const char* name;
    COleDateTime beginn, ende;
    const char* zeitraum;  // as the message names it
  } const faelle[] = {
      {"end before start", COleDateTime(2024, 12, 31, 0, 0, 0), COleDateTime(2024, 1, 1, 0, 0, 0),
       "31.12.2024 - 01.01.2024"},
      {"end equals start", COleDateTime(2024, 1, 1, 0, 0, 0), COleDateTime(2024, 1, 1, 0, 0, 0),
       "01.01.2024 - 01.01.2024"},
      {"no start date", COleDateTime(), COleDateTime(2024, 12, 31, 0, 0, 0), " - 31.12.2024"},
  };
  for (const Fall& c : faelle) {
    SCOPED_TRACE(c.name);
    kalm::host::ClearRecords();
    v_->DeleteVerbrauchsdaten();
    v_->ResetFehler();
    Neu({{0, 2021, 2400, 1, 1.1}, {0, 2022, 2400, 1, 1.1}, {0, 2023, 2400, 1, 1.1}});
    // A fourth record of twice the consumption would raise the mean if it were counted.
    CVerbrauchsdaten* d = Neu(Periode{0, 2024, 4800, 1, 1.1});
    d->Beginn = c.beginn;
    if (c.beginn.m_dt == 0.0) d->Beginn.SetStatus(COleDateTime::invalid);
    d->Ende = c.ende;
    EXPECT_FALSE(GetKalmVerbrauch()->CalcVerbrauch(v_));
    EXPECT_TRUE(d->Fehler);
    // The three good years alone: 0.82 × 1.1 × 24000 / 150 = 144.32.
    EXPECT_NEAR(v_->m_Verbrauch.Heizung, 144.32, 1e-9);
    EXPECT_NEAR(v_->m_Verbrauch.Warmwasser, 28.8, 1e-9);
    const std::vector<std::string> f = Fehler();
    const std::string text = std::string("Verbrauchsdaten 4 (") + c.zeitraum +
                             "): Der Zeitraum endet nicht nach seinem Beginn; der Datensatz wird nicht berücksichtigt.";
    EXPECT_EQ(std::count(f.begin(), f.end(), text), 1) << testing::PrintToString(f);
    EXPECT_GE(v_->GetFehler(), 1);
    EXPECT_FALSE(v_->m_Verbrauch.IsVollstaendig());
  }
}

// Fewer than three periods: the error, a false result, the values still written.
TEST_F(RechnungTest, ZuWenigePerioden) {
  Neu({{0, 2021, 2400, 1, 1}, {0, 2022, 2400, 1, 1}});
  EXPECT_FALSE(GetKalmVerbrauch()->CalcVerbrauch(v_));
  EXPECT_NEAR(v_->m_Verbrauch.Heizung, 131.2, 1e-9);
  EXPECT_EQ(Fehler(), std::vector<std::string>{"Für jeden Energietyp (Zählerschnittstelle) müssen mindestens 3 "
                                               "zusammenhängende Verbrauchsjahre angegeben werden."});
  EXPECT_EQ(v_->GetFehler(), 1);
  EXPECT_FALSE(v_->m_Verbrauch.IsVollstaendig());
}

TEST_F(RechnungTest, OhneDatensaetzeUndOhneNutzung) {
  EXPECT_TRUE(GetKalmVerbrauch()->CalcVerbrauch(v_));
  EXPECT_TRUE(Fehler().empty());
  EXPECT_EQ(v_->m_Verbrauch.Heizung, -1.0);
  EXPECT_EQ(v_->m_Verbrauch.Warmwasser, -1.0);
  EXPECT_EQ(v_->m_Verbrauch.Strom, -1.0);
  EXPECT_FALSE(GetKalmVerbrauch()->CalcVerbrauch(nullptr));
  // An empty usage mix ends before any record is tested: one message, one count.
  htPrj()->setGebTyp(4);
  Neu(Periode{0, 2021, 0});
  EXPECT_FALSE(GetKalmVerbrauch()->CalcVerbrauch(v_));
  EXPECT_EQ(Fehler(), std::vector<std::string>{"Die Nutzungsart wurde noch nicht angegeben."});
  EXPECT_EQ(v_->GetFehler(), 1);
  EXPECT_FALSE(v_->m_VerbrauchNichtwohnen[0]->Fehler);
}

// The mix sorted by share: 0.6 of row 2 (90/20) before 0.4 of row 1001 (150/50); heat
// 0.4·150 + 0.6·90 = 114, electricity 0.4·50 + 0.6·20 = 32.
TEST_F(RechnungTest, NutzungsmixSortiertUndVergleichswerte) {
  htPrj()->setGebTyp(4);
  v_->m_Verbrauch.Nutzung.Parse(L"0.400;1001;0.600;2;");
  GetKalmVerbrauch()->CalcVerbrauch(v_);
  const CNutzungsanteile& mix = v_->m_Verbrauch.Nutzung;
  EXPECT_EQ(mix.GetHauptKategorie(), 2);
  EXPECT_EQ(mix.Format(), CString(L"0.600;2;0.400;1001;"));
  EXPECT_NEAR(mix.GetVergleichswertWaerme(), 114.0, 1e-12);
  EXPECT_NEAR(mix.GetVergleichswertStrom(), 32.0, 1e-12);
  CNutzungsanteile schief = mix;
  schief.Anteile.Add(0.1);
  EXPECT_EQ(schief.GetVergleichswertWaerme(), -1.0);
  // Equal shares keep their order.
  CNutzungsanteile gleich;
  gleich.Parse(L"0.500;4;0.500;1;");
  gleich.SortAbsteigend();
  EXPECT_EQ(gleich.GetHauptKategorie(), 4);
}

TEST(VerbrauchDatum, Monatsende) {
  struct Fall {
    COleDateTime datum;
    bool ende;
  } const faelle[] = {
      {COleDateTime(2023, 2, 28, 0, 0, 0), true},  {COleDateTime(2024, 2, 28, 0, 0, 0), false},
      {COleDateTime(2024, 2, 29, 0, 0, 0), true},  {COleDateTime(2023, 4, 30, 0, 0, 0), true},
      {COleDateTime(2023, 12, 31, 0, 0, 0), true}, {COleDateTime(2023, 12, 30, 0, 0, 0), false},
      {COleDateTime(2023, 13, 1, 0, 0, 0), false},  // not a valid date
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.datum.Format().ToUtf8());
    EXPECT_EQ(CKalmVerbrauch::IsMonatsende(f.datum), f.ende);
  }
  EXPECT_TRUE(CKalmVerbrauch::IsMonatsanfang(COleDateTime(2023, 3, 1, 0, 0, 0)));
  EXPECT_FALSE(CKalmVerbrauch::IsMonatsanfang(COleDateTime(2023, 3, 2, 0, 0, 0)));
}

TEST(VerbrauchDatum, Jahreszeitraum) {
  const COleDateTime beginn(2021, 1, 1, 0, 0, 0);
  struct Fall {
    int tage;
    bool jahr;
  } const faelle[] = {{335, false}, {336, true}, {364, true}, {366, true}, {367, false}};
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.tage);
    EXPECT_EQ(CKalmVerbrauch::IsJahreszeitraum(beginn, beginn + COleDateTimeSpan(f.tage, 0, 0, 0)), f.jahr);
  }
  // 01.03.2005 to 31.01.2006 is 336 days.
  EXPECT_TRUE(CKalmVerbrauch::IsJahreszeitraum(COleDateTime(2005, 3, 1, 0, 0, 0), COleDateTime(2006, 1, 31, 0, 0, 0)));
  EXPECT_FALSE(CKalmVerbrauch::IsJahreszeitraum(COleDateTime(2022, 1, 1, 0, 0, 0), beginn));
}

}  // namespace
