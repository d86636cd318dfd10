// Renewable use of a variant: the heat by renewable kind from the lines' generator parts,
// its shares and fulfilment, the requirement, and the GEG 2020 biomass rules.
#include "energie_fixture.h"
#include "model/regenerativ.h"

namespace kalm::test {
namespace {

using A = enRegenerativArt;

TEST(Verschaerfungsanteil, FifteenPercentInProportionToTheShortfall) {
  struct Fall {
    const char* name;
    double erfuellung[2];
    double anteil;
  } const faelle[] = {
      {"no renewables: 15 %", {0.0, 0.0}, 0.15},
      {"60 % fulfilled: 0.15 · 0.4", {40.0, 20.0}, 0.06},
      {"exactly fulfilled", {50.0, 50.0}, 0.0},
      {"99.96 rounds to 100.0", {49.98, 49.98}, 0.0},
      {"99.94 rounds to 99.9: 0.15 · 0.001", {49.97, 49.97}, 0.00015},
      {"more than fulfilled gives a negative fraction: 0.15 · (1 - 1.2)", {70.0, 50.0}, -0.03},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    sRegenerativNutzung r;
    Erfuellung(r, A::Solarthermie) = f.erfuellung[0];
    Erfuellung(r, A::Geothermie) = f.erfuellung[1];
    EXPECT_NEAR(GetVerschaerfungsanteil(r), f.anteil, 1e-12);
  }
}

class RegenerativTest : public EnergieTest {
 protected:
  const sRegenerativNutzung& R() const { return v_->m_Regenerativ; }
};

TEST_F(RegenerativTest, SharesAndFulfilmentByKind) {
  // A_N 100 m², Q 1000 kWh/a unless the row says otherwise; heat in kWh/a.
  struct Fall {
    const char* name;
    A art;
    double waerme;
    double kollektor;  // [m²]
    bool efh;
    double pv, pvMin;  // [kW]
    double anteil, erfuellung;
  } const faelle[] = {
      {"solar heat 15 % of Q fulfils", A::Solarthermie, 150.0, 0.0, true, 0, 0, 15.0, 100.0},
      {"collector 0.04 m²/m² A_N in a one- or two-family house", A::Solarthermie, 0.0, 4.0, true, 0, 0, 0.0, 100.0},
      {"collector 0.03 m²/m² A_N in other buildings", A::Solarthermie, 0.0, 3.0, false, 0, 0, 0.0, 100.0},
      {"collector 0.03 m²/m² A_N in a one-family house: 3 · 25", A::Solarthermie, 0.0, 3.0, true, 0, 0, 0.0, 75.0},
      {"the larger of heat and area: 100/15 · 12 = 80 over 1 · 25", A::Solarthermie, 120.0, 1.0, true, 0, 0, 12.0,
       80.0},
      {"geothermal 50 %", A::Geothermie, 500.0, 0.0, true, 0, 0, 50.0, 100.0},
      {"ambient heat 25 %", A::Umweltwaerme, 250.0, 0.0, true, 0, 0, 25.0, 50.0},
      {"solid biomass 50 %", A::BiomasseFest, 500.0, 0.0, true, 0, 0, 50.0, 100.0},
      {"liquid biomass 50 %", A::BiomasseFluessig, 500.0, 0.0, true, 0, 0, 50.0, 100.0},
      {"gaseous biomass 30 %", A::BiomasseGasfoermig, 300.0, 0.0, true, 0, 0, 30.0, 100.0},
      {"gaseous biomass in CHP 30 %", A::BiomasseGasKwk, 300.0, 0.0, true, 0, 0, 30.0, 100.0},
      {"gaseous biomass in condensing boilers 50 %", A::BiomasseGasBrennwert, 500.0, 0.0, true, 0, 0, 50.0, 100.0},
      {"district heat 50 %", A::FernwaermeKwkAbwaerme, 500.0, 0.0, true, 0, 0, 50.0, 100.0},
      {"PV at its minimum power", A::Photovoltaik, 0.0, 0.0, true, 6.0, 6.0, 0.0, 100.0},
      {"PV without a minimum power", A::Photovoltaik, 0.0, 0.0, true, 6.0, 0.0, 0.0, 0.0},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    sRegenerativNutzung r;
    r.Waermebedarf = 1000.0;
    Waerme(r, f.art) = f.waerme;
    r.Kollektorflaeche = f.kollektor;
    r.PvLeistung = f.pv;
    r.PvLeistungMin = f.pvMin;
    v_->CalcRegenerativAnteile(r, 100.0, f.efh);
    EXPECT_NEAR(Anteil(r, f.art), f.anteil, 1e-9);
    EXPECT_NEAR(Erfuellung(r, f.art), f.erfuellung, 1e-9);
    EXPECT_NEAR(r.Anteile[kAnteilSolarFlaeche], f.kollektor, 1e-9);  // per cent of A_N 100 m²
  }
}

TEST_F(RegenerativTest, NoSharesWithoutAreaOrDemand) {
  for (const auto& [A_N, Q] : {std::pair{0.0, 1000.0}, std::pair{100.0, 0.0}, std::pair{-5.0, 1000.0}}) {
    SCOPED_TRACE(A_N);
    sRegenerativNutzung r;
    r.Waermebedarf = Q;
    Waerme(r, A::Solarthermie) = 150.0;
    r.Kollektorflaeche = 4.0;
    r.Anteile[3] = 7.0;  // stale
    r.Erfuellung[2] = 9.0;
    v_->CalcRegenerativAnteile(r, A_N, true);
    for (double a : r.Anteile) EXPECT_EQ(a, 0.0);
    for (double e : r.Erfuellung) EXPECT_EQ(e, 0.0);
  }
}

TEST_F(RegenerativTest, LinesSolarAndGeothermalMeetTheRequirement) {
  // Q = 675 + 75 + 250 = 1000 kWh/a: solar 7.5 % (fulfilment 50), geothermal 25 % (50).
  Tw().Solaranlage.Id = 1;  // a solar system, its collector area entered (0 in the fixture)
  Hz().ErzeugerWaerme[0] = Teil(675.0, 2, 1, kErdgas, 4);
  Hz().ErzeugerWaerme[1] = Teil(250.0, 4, 1, 0);
  Tw().ErzeugerWaerme[2] = Teil(75.0, 11, 2, 0);
  Lu().ErzeugerWaerme[0] = Teil(0.0, 6, 3, 0);  // no heat: dropped, its use not taken
  EXPECT_TRUE(v_->BuildErzeugerWaerme());
  EXPECT_DOUBLE_EQ(R().Waermebedarf, 1000.0);
  EXPECT_DOUBLE_EQ(Waerme(R(), A::Solarthermie), 75.0);
  EXPECT_DOUBLE_EQ(Waerme(R(), A::Geothermie), 250.0);
  EXPECT_NEAR(Erfuellung(R(), A::Solarthermie), 50.0, 1e-9);
  EXPECT_NEAR(Erfuellung(R(), A::Geothermie), 50.0, 1e-9);
  // The gas boiler's use is no renewable use; the order is that of first appearance.
  ASSERT_EQ(R().Verwendungen.GetSize(), 2);
  EXPECT_EQ(R().Verwendungen[0], 1);
  EXPECT_EQ(R().Verwendungen[1], 2);

  // The collector areas of the hot-water lines add up: 2 m² on A_N 100 m² in a one-family
  // house is 2 · 25 = 50, more than the 50 by heat; with the geothermal 50 the sum is 100.
  Tw().Kollektorflaeche = 2.0;
  EXPECT_TRUE(v_->BuildErzeugerWaerme());
  EXPECT_DOUBLE_EQ(R().Kollektorflaeche, 2.0);
  EXPECT_NEAR(R().Anteile[kAnteilSolarFlaeche], 2.0, 1e-9);

  // Without A_N nothing is shared out and the requirement fails.
  v_->m_dSeAN = 0.0;
  EXPECT_FALSE(v_->BuildErzeugerWaerme());
  EXPECT_EQ(Erfuellung(R(), A::Solarthermie), 0.0);
}

TEST_F(RegenerativTest, KindsByCarrierClassAndEdition) {
  // One boiler part of 500 kWh/a with the carrier and type of the row, beside 500 kWh/a of
  // oil; where the part counts, its kind gets 500 kWh/a (a share of 50 %).
  struct Fall {
    const char* name;
    int regelwerk, art, traeger, typ;
    bool zaehlt;
    A kind;
  } const faelle[] = {
      {"solid biomass before GEG", 1, 0, kPellets, 0x8, true, A::BiomasseFest},
      {"solid biomass, GEG, biomass boiler", 2, 2, kPellets, 0x400000, true, A::BiomasseFest},
      {"solid biomass, GEG, table generator", 2, 0, kPellets, 0x400000, false, A::BiomasseFest},
      {"liquid biomass before GEG", 0, 2, kBioOel, 0x8, true, A::BiomasseFluessig},
      {"liquid biomass, GEG, condensing boiler", 2, 2, kBioOel, 0x100000, true, A::BiomasseFluessig},
      {"liquid biomass, GEG, low-temperature boiler", 2, 2, kBioOel, 0x8, false, A::BiomasseFluessig},
      {"biogas before GEG", 1, 2, kBiogas, 0x8, true, A::BiomasseGasfoermig},
      {"biogas, GEG, CHP", 2, 2, kBiogas, 0x2000000, true, A::BiomasseGasKwk},
      {"biogas, GEG, condensing boiler", 2, 2, kBiogas, 0x4, true, A::BiomasseGasBrennwert},
      {"biogas, GEG, other boiler", 2, 2, kBiogas, 0x1, false, A::BiomasseGasBrennwert},
      // Electricity made near the building is no solar heat: PV has its own fulfilment.
      {"class 6 counts to no kind", 1, 0, kStromGebaeudenah, 0x8000, false, A::Solarthermie},
      {"district heat, the user carrier's class 8", 1, 0, kBrennstoffFlagBenutzer, 0x2000, true,
       A::FernwaermeKwkAbwaerme},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    v_->enRegelwerk = f.regelwerk;
    Hz().ErzeugerWaerme[0] = Teil(500.0, 2, 1, kHeizoel, 4);
    Hz().ErzeugerWaerme[1] = Teil(500.0, f.art, 1, f.traeger, f.typ);
    v_->BuildErzeugerWaerme();
    EXPECT_DOUBLE_EQ(R().Waermebedarf, 1000.0);
    double summe = 0.0;
    for (double w : R().Waerme) summe += w;
    EXPECT_DOUBLE_EQ(summe, f.zaehlt ? 500.0 : 0.0);
    if (f.zaehlt) {
      EXPECT_NEAR(Anteil(R(), f.kind), 50.0, 1e-9);
    }
    // Every renewable class adds the part's use, also where no kind takes the heat.
    ASSERT_EQ(R().Verwendungen.GetSize(), 1);
    EXPECT_EQ(R().Verwendungen[0], 1);
  }
}

TEST_F(RegenerativTest, CoolingAddsItsSurchargeOnTheCooledArea) {
  // Edition 2009, new building, cooling kind 2 (4.0 kWh/(m²a)) on 50 of A_N 100 m²:
  // Q = 800 + 50 · 4 = 1000, so 150 kWh/a of solar heat are 15 % and fulfil. Booked on A_N,
  // Q would be 1200 and the share 12.5 %.
  v_->enRegelwerk = 0;
  v_->enGebaeudeZustand = 0;
  v_->m_nKuehlArt = 2;
  v_->m_dKuehlflaeche = 50.0;
  Hz().ErzeugerWaerme[0] = Teil(650.0, 2, 1, kErdgas, 4);
  Tw().ErzeugerWaerme[2] = Teil(150.0, 11, 2, 0);
  EXPECT_TRUE(v_->BuildErzeugerWaerme());
  EXPECT_DOUBLE_EQ(R().Waermebedarf, 1000.0);
  EXPECT_NEAR(Anteil(R(), A::Solarthermie), 15.0, 1e-9);
}

TEST_F(RegenerativTest, GegPvPowerFromTheInputs) {
  // GEG 2020, 2 storeys, A_N 400 m²: P_min = 0.03 · 400 / 2 = 6 kW; P 6 kW fulfils alone.
  v_->enRegelwerk = 2;
  v_->m_dSeAN = 400.0;
  v_->m_nGeschosse = 2;
  v_->SetPVVorhanden(true);
  v_->SetPVLeistung(6.0);
  Hz().ErzeugerWaerme[0] = Teil(1000.0, 2, 1, kErdgas, 4);
  EXPECT_TRUE(v_->BuildErzeugerWaerme());
  EXPECT_DOUBLE_EQ(R().PvLeistung, 6.0);
  EXPECT_DOUBLE_EQ(R().PvLeistungMin, 6.0);
  EXPECT_NEAR(Erfuellung(R(), A::Photovoltaik), 100.0, 1e-9);
}

TEST_F(RegenerativTest, DiagramLinesAndTheTwin) {
  v_->enAnlagenVerfahren = 3;
  // The current diagram has no lines: nothing to collect, no demand.
  EXPECT_FALSE(v_->BuildErzeugerWaerme());
  EXPECT_EQ(R().Waermebedarf, 0.0);
  // The lines of the variant are not read with a diagram.
  Tw().ErzeugerWaerme[2] = Teil(150.0, 11, 2, 0);
  v_->m_Diagramm.pTwStrang = new CKalmTrinkwasserStrang(v_);
  v_->m_Diagramm.pTwStrang->ErzeugerWaerme[0] = Teil(1000.0, 2, 2, kErdgas, 4);
  EXPECT_FALSE(v_->BuildErzeugerWaerme());
  EXPECT_DOUBLE_EQ(R().Waermebedarf, 1000.0);
  EXPECT_EQ(Waerme(R(), A::Solarthermie), 0.0);

  v_->m_bIstReferenz = 1;
  EXPECT_TRUE(v_->BuildErzeugerWaerme());
  EXPECT_EQ(R().Waermebedarf, 0.0);
}

TEST_F(RegenerativTest, GegBiomassOutsideItsGeneratorsIsACountedError) {
  const CString fest(L"GEG 2020, § 38 Absatz 2: Der Einsatz von fester Biomasse darf nur in Biomasseerzeugern erfolgen.");
  const CString fluessig(
      L"GEG 2020, § 39 Absatz 2: Der Einsatz von flüssiger Biomasse darf nur in KWK-Anlagen oder Brennwertkesseln "
      L"erfolgen.");
  const CString gas(
      L"GEG 2020, § 40 Absatz 2: Der Einsatz von gasförmiger Biomasse darf nur in KWK-Anlagen oder Brennwertkesseln "
      L"erfolgen.");
  struct Fall {
    const char* name;
    int regelwerk, art, traeger, typ;
    const CString* meldung;
  } const faelle[] = {
      {"liquid biomass in a low-temperature boiler", 2, 2, kBioOel, 0x8, &fluessig},
      {"liquid biomass in a condensing boiler", 2, 2, kBioOel, 0x4, nullptr},
      {"liquid biomass, edition 2014", 1, 2, kBioOel, 0x8, nullptr},
      {"pellets in a table generator", 2, 0, kPellets, 0x1, &fest},
      {"pellets in a biomass generator", 2, 3, kPellets, 0x1, nullptr},
      {"biogas in a low-temperature boiler", 2, 2, kBiogas, 0x8, &gas},
      {"biogas in CHP", 2, 2, kBiogas, 0x4000, nullptr},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    kalm::host::ClearRecords();
    v_->ResetFehler();
    v_->enRegelwerk = f.regelwerk;
    Hz().ErzeugerWaerme[0] = Teil(1000.0, f.art, 1, f.traeger, f.typ);
    v_->BuildErzeugerWaerme();
    ASSERT_EQ(Zeilen().size(), f.meldung != nullptr ? 1u : 0u);
    EXPECT_EQ(v_->GetFehler(), f.meldung != nullptr ? 1 : 0);
    if (f.meldung == nullptr) continue;
    EXPECT_EQ(Zeilen()[0].kind, kalm::host::OutputKind::Error);
    EXPECT_EQ(Zeilen()[0].text, *f.meldung);
    EXPECT_EQ(Zeilen()[0].page, 0);
    EXPECT_EQ(Zeilen()[0].control, 0);
  }
}

TEST_F(RegenerativTest, PruefeBiomasseFlags) {
  bool fest = true, fluessig = true, gas = true, festOk = false, fluessigOk = false, gasOk = false;
  CKalmVariante::ErzeugerWaermeListe teile;
  EXPECT_FALSE(v_->PruefeBiomasse(teile, fest, fluessig, gas, festOk, fluessigOk, gasOk));
  EXPECT_FALSE(fest || fluessig || gas);
  EXPECT_TRUE(festOk && fluessigOk && gasOk);

  teile.Add(Teil(100.0, 2, 0, kBioOel, 0x8));  // no use: not looked at
  teile.Add(Teil(0.0, 2, 1, kBiogas, 0x8));    // no heat: not looked at
  teile.Add(Teil(100.0, 2, 1, kErdgas, 0x8));
  EXPECT_FALSE(v_->PruefeBiomasse(teile, fest, fluessig, gas, festOk, fluessigOk, gasOk));
  v_->SetPVVorhanden(true);  // PV in use counts as well
  EXPECT_TRUE(v_->PruefeBiomasse(teile, fest, fluessig, gas, festOk, fluessigOk, gasOk));
  EXPECT_FALSE(fest || fluessig || gas);

  teile.Add(Teil(100.0, 2, 2, kPellets, 0x1));  // a boiler may burn solid biomass
  EXPECT_TRUE(v_->PruefeBiomasse(teile, fest, fluessig, gas, festOk, fluessigOk, gasOk));
  EXPECT_TRUE(fest);
  EXPECT_TRUE(festOk);
}

}  // namespace
}  // namespace kalm::test
