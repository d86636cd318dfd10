// The requirement checks of a variant: H_T' and q_p against their maxima, tightened by the
// renewable shortfall of a new building; the window share and the electric hot water.
#include "../support/musterhaus.h"
#include "energie_fixture.h"
#include "frame/geb_elex.h"
#include "frame/projekt_item.h"
#include "frame/variante_ergebnis.h"
#include "model/erzeuger.h"
#include "model/regenerativ.h"

namespace kalm::test {
namespace {

using A = enRegenerativArt;

// A detached residential building of edition 2009 with A_N 100 m² (quick entry): the H_T'
// maximum of the table is 0.40 W/(m²K) (EnEV 2009, Anlage 1 Tabelle 2).
class PruefungenTest : public EnergieTest {
 protected:
  void SetUp() override {
    // The base set-up has to run first: it creates v_, which the next lines write to, and sets the
    // residential type and the A_N of 100 m² the expected maxima rest on.
    EnergieTest::SetUp();
    v_->enRegelwerk = 0;
    v_->m_nGebaeudeLage = 0;
    v_->enGebaeudeZustand = 0;
  }
  // The renewable record and status as the driver leaves them before the checks.
  void Regenerativ(double erfuellung, bool erfuellt) {
    // After the reset only the geothermal entry is written, so this one number is the total
    // fulfilment: 60 gives a tightening of 0.15 · (1 - 0.6) = 0.06.
    v_->m_Regenerativ.Reset();
    Erfuellung(v_->m_Regenerativ, A::Geothermie) = erfuellung;
    // The status is set apart from the percentage and is not derived from it, so a row has to pass
    // a pair that agrees, such as 60 with false.
    v_->m_nRechenStatus[StatusIndex(enRechenStatus::Regenerativ)] = erfuellt ? 1 : 0;
  }
  // A hand-made reference twin with its q_p, as its own run left it.
  CKalmVariante* Zwilling(double qp, bool berechnet = true) {
    // The returned pointer is good only until the next call, which deletes this twin and puts a
    // new one in its place.
    auto* twin = new CKalmVariante;
    twin->m_bIstReferenz = 1;
    twin->m_dqp = qp;
    // The heat balance counts as done in either case; with berechnet false only the plant
    // calculation is missing, which is how a failed twin looks to the checks.
    twin->m_nRechenStatus[StatusIndex(enRechenStatus::Waermebilanz)] = 1;
    twin->m_nRechenStatus[StatusIndex(enRechenStatus::Anlage)] = berechnet ? 1 : 0;
    // On the first call the pointer is still null and the delete does nothing; on later calls it
    // frees the twin of the call before.
    delete v_->m_pReferenz;
    v_->m_pReferenz = twin;
    return twin;
  }
};

TEST_F(PruefungenTest, HTStrichAgainstItsMaximumAndTheTightenedOne) {
  struct Fall {
    const char* name;
    int zustand;
    double erfuellung;
    bool erfuellt;
    double HT;
    // max is the table value after the relief for existing buildings, angewandt the same value
    // after the tightening. With 60 % fulfilled, H_T' 0.38 keeps 0.40 but misses 0.376, so the two
    // verdicts can differ.
    double max, angewandt;
    bool maxOk, angewandtOk;
  } const faelle[] = {
      {"renewables met", 0, 100.0, true, 0.40, 0.40, 0.40, true, true},
      {"equal within 1e-10", 0, 100.0, true, 0.40 + 5e-11, 0.40, 0.40, true, true},
      {"above the maximum", 0, 100.0, true, 0.41, 0.40, 0.40, false, false},
      // 60 % fulfilled: 0.40 · (1 - 0.15 · 0.4) = 0.376.
      {"new building short of renewables", 0, 60.0, false, 0.38, 0.40, 0.376, true, false},
      {"new building short of renewables, kept", 0, 60.0, false, 0.376, 0.40, 0.376, true, true},
      // An existing building: relief 0.40 · 1.4 = 0.56, never tightened.
      {"existing building", 1, 60.0, false, 0.55, 0.56, 0.56, true, true},
      {"no H_T'", 0, 100.0, true, 0.0, 0.40, 0.40, false, false},
  };
  // The rows share one variant, so each sets the building state, H_T' and the renewable record
  // anew and inherits nothing from the row before.
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    v_->enGebaeudeZustand = f.zustand;
    v_->m_dSeHT = f.HT;
    Regenerativ(f.erfuellung, f.erfuellt);
    EXPECT_EQ(v_->GetHTStrichMax(), f.maxOk);
    EXPECT_NEAR(v_->m_dHTMaxTabelle, f.max, 1e-12);
    EXPECT_EQ(v_->CheckHTStrich(), f.angewandtOk);
    // Asked a second time because CheckHTStrich works out the tightened value: that value belongs
    // in m_dHTMax, and the table maximum has to stay as it was.
    EXPECT_NEAR(v_->m_dHTMaxTabelle, f.max, 1e-12);
    EXPECT_NEAR(v_->m_dHTMax, f.angewandt, 1e-12);
  }
}

TEST_F(PruefungenTest, HTStrichOfNonResidentialBuildingsAndOfTheTwin) {
  // H_T' is above zero and below 0.40, so the failures that follow come from the building type; an
  // H_T' of 0 would fail on a residential building too.
  v_->m_dSeHT = 0.30;
  htPrj()->setGebTyp(4);
  EXPECT_FALSE(v_->GetHTStrichMax());
  EXPECT_EQ(v_->m_dHTMaxTabelle, 0.0);
  EXPECT_FALSE(v_->CheckHTStrich());
  EXPECT_EQ(v_->m_dHTMax, 0.0);

  htPrj()->setGebTyp(0);
  // The twin is its own yardstick: its H_T' of 0.30 becomes the applied maximum in place of the
  // table's 0.40, so it passes.
  v_->m_bIstReferenz = 1;
  EXPECT_TRUE(v_->CheckHTStrich());
  EXPECT_DOUBLE_EQ(v_->m_dHTMax, 0.30);
}

TEST_F(PruefungenTest, QpAgainstTheTwinsQp) {
  // The twin's q_p 100.004 is taken as 100.00.
  struct Fall {
    const char* name;
    int regelwerk, zustand, verfahren;
    COleDateTime datum;
    double erfuellung;
    bool erfuellt;
    double qp, max, angewandt;
    bool maxOk, angewandtOk;
  } const faelle[] = {
      {"2009", 0, 0, 1, COleDateTime(2012, 1, 1, 0, 0, 0), 100, true, 100.0, 100.0, 100.0, true, true},
      {"2009, above", 0, 0, 1, COleDateTime(2012, 1, 1, 0, 0, 0), 100, true, 100.01, 100.0, 100.0, false, false},
      {"2014 before 2016", 1, 0, 1, COleDateTime(2015, 12, 31, 0, 0, 0), 100, true, 90.0, 100.0, 100.0, true, true},
      // From 01.01.2016 and under GEG 2020 0.75 of the twin's.
      {"2014 from 2016", 1, 0, 1, COleDateTime(2016, 1, 1, 0, 0, 0), 100, true, 75.0, 75.0, 75.0, true, true},
      {"GEG", 2, 0, 1, COleDateTime(2024, 1, 1, 0, 0, 0), 100, true, 75.01, 75.0, 75.0, false, false},
      {"existing: relief 1.4", 0, 1, 1, COleDateTime(2012, 1, 1, 0, 0, 0), 60, false, 130.0, 140.0, 140.0, true, true},
      // 60 % fulfilled: 100 · (1 - 0.06) = 94.
      {"new, short of renewables", 0, 0, 1, COleDateTime(2012, 1, 1, 0, 0, 0), 60, false, 95.0, 100.0, 94.0, true,
       false},
      {"short procedure", 0, 0, 2, COleDateTime(2012, 1, 1, 0, 0, 0), 100, true, 10.0, 0.0, 0.0, false, false},
  };
  // One twin serves all the rows. Its third decimal shows that rounding comes before the factors:
  // 0.75 · 100.004 would be 75.003, outside the tolerance around 75.0.
  Zwilling(100.004);
  v_->m_dKvAN = 100.0;
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    v_->enRegelwerk = f.regelwerk;
    v_->enGebaeudeZustand = f.zustand;
    v_->enEingabeVerfahren = f.verfahren;
    v_->m_Ausstellungsdatum = f.datum;
    v_->m_dqp = f.qp;
    Regenerativ(f.erfuellung, f.erfuellt);
    // The maximum goes through up to three steps: the twin's q_p, the factor 0.75 or the relief
    // 1.4, then the tightening for new buildings only. The existing building keeps 140 in spite of
    // its 60 %, while the new one drops from 100 to 94 and fails with 95.
    EXPECT_EQ(v_->GetQpMax(), f.maxOk);
    EXPECT_NEAR(v_->m_dqpMax, f.max, 1e-9);
    EXPECT_EQ(v_->CheckQp(), f.angewandtOk);
    EXPECT_NEAR(v_->m_dqpMaxAngewandt, f.angewandt, 1e-9);
  }
}

TEST_F(PruefungenTest, QpWithoutTwinAndOfTheTwinItself) {
  // A q_p above zero makes sure that the refusal stems from the missing twin and not from an empty
  // result.
  v_->m_dqp = 50.0;
  EXPECT_FALSE(v_->GetQpMax());
  EXPECT_EQ(v_->m_dqpMax, 0.0);

  CKalmVariante* twin = Zwilling(100.004);
  // The twin passes although its raw 100.004 lies above the rounded 100.00 it takes as its applied
  // maximum; m_dqpMax is left at 0.
  EXPECT_TRUE(twin->CheckQp());
  EXPECT_DOUBLE_EQ(twin->m_dqpMaxAngewandt, 100.0);
  EXPECT_DOUBLE_EQ(twin->m_dqpMax, 0.0);

  // The calculated twin is still attached to v_, so only the building type can make the maximum 0
  // here.
  htPrj()->setGebTyp(5);
  EXPECT_FALSE(v_->GetQpMax());
  EXPECT_EQ(v_->m_dqpMax, 0.0);
}

// A maximum that could not be formed is "not checked", never "met": an uncalculated q_p of 0
// passed against the maximum 0 of a missing twin.
TEST_F(PruefungenTest, QpNotCheckedWithoutACalculatedTwinOrQp) {
  enum class Zw { Da, Fehlt, Gescheitert };
  struct Fall {
    const char* name;
    Zw zwilling;
    bool qpBerechnet;
    enPruefung pruefung;
    bool erfuellt;
  } const faelle[] = {
      // 2009: the maximum is the twin's q_p 100, kept by 80.
      {"twin, q_p calculated", Zw::Da, true, enPruefung::Geprueft, true},
      {"twin, q_p not calculated", Zw::Da, false, enPruefung::NichtGeprueft, false},
      {"no twin, q_p calculated", Zw::Fehlt, true, enPruefung::NichtGeprueft, false},
      {"no twin, q_p not calculated", Zw::Fehlt, false, enPruefung::NichtGeprueft, false},
      {"twin failed, q_p calculated", Zw::Gescheitert, true, enPruefung::NichtGeprueft, false},
      {"twin failed, q_p not calculated", Zw::Gescheitert, false, enPruefung::NichtGeprueft, false},
  };
  v_->enEingabeVerfahren = 1;
  // Edition 2009, an early date and met renewables keep every factor at 1. The plain and the
  // applied maximum are then both 100, which is why one expected verdict serves both checks.
  v_->m_Ausstellungsdatum = COleDateTime(2012, 1, 1, 0, 0, 0);
  Regenerativ(100.0, true);
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    // Each row starts without a twin. The pointer must be set to null after the delete, since
    // Zwilling deletes whatever it finds there and would free the old twin twice.
    delete v_->m_pReferenz;
    v_->m_pReferenz = nullptr;
    // The failed twin's run left its q_p at 0, as the driver does.
    if (f.zwilling == Zw::Da) Zwilling(100.0);
    if (f.zwilling == Zw::Gescheitert) Zwilling(0.0, false);
    // The driver checks only a calculated q_p; an uncalculated one is 0 and stays unchecked.
    v_->m_dqp = f.qpBerechnet ? 80.0 : 0.0;
    // QpAnforderung only returns the starting state, and the caller stores it. The later change to
    // Geprueft comes from the checks themselves, once they have a maximum to compare with.
    v_->m_QpPruefung = v_->QpAnforderung();
    EXPECT_EQ(v_->m_QpPruefung, enPruefung::NichtGeprueft);
    // Both verdicts start as false because a row without a calculated q_p never calls the checks,
    // and unchecked must not read as met.
    bool maxOk = false, angewandtOk = false;
    if (f.qpBerechnet) {
      maxOk = v_->GetQpMax();
      angewandtOk = v_->CheckQp();
    }
    EXPECT_EQ(v_->m_QpPruefung, f.pruefung);
    EXPECT_EQ(maxOk, f.erfuellt);
    EXPECT_EQ(angewandtOk, f.erfuellt);
  }
  // Non-residential buildings and the short procedure have no maximum to miss.
  v_->enEingabeVerfahren = 2;
  EXPECT_EQ(v_->QpAnforderung(), enPruefung::KeineAnforderung);
  // Back to the procedure that does have a requirement, so that the next result rests on the
  // building type alone.
  v_->enEingabeVerfahren = 1;
  htPrj()->setGebTyp(5);
  EXPECT_EQ(v_->QpAnforderung(), enPruefung::KeineAnforderung);
}

TEST(PruefungenProjekt, QpAllowanceForElectricHotWaterAfterTheRelief) {
  // The allowance is the certificate project's setting: a variant of the current building.
  kalm::host::NewProject()->DefProElementElex(kalm::host::kTypGebaeude, RUNTIME_CLASS(CKalmGebElex));
  kalm::host::NewProject();
  CKalmVariante* v = GetVarianteAt(0);
  // The lines below dereference the variant, so the test has to stop here if the project holds
  // none.
  ASSERT_NE(v, nullptr);
  v->GetProjekt()->m_bElektrWarmwasserReferenz = 1;
  v->m_nWarmwasserArt = 1;
  v->enRegelwerk = 1;
  v->enEingabeVerfahren = 1;
  v->m_dSeAN = 100.0;
  auto* twin = new CKalmVariante;
  twin->m_bIstReferenz = 1;
  // The order of the steps shows in the existing building: 100.00 · 1.4 - 10.0 = 130, whereas
  // taking the allowance off first would give 90 · 1.4 = 126.
  twin->m_dqp = 100.004;
  twin->m_nRechenStatus[StatusIndex(enRechenStatus::Waermebilanz)] = 1;
  twin->m_nRechenStatus[StatusIndex(enRechenStatus::Anlage)] = 1;
  v->m_pReferenz = twin;
  struct Fall {
    const char* name;
    int zustand;
    COleDateTime datum;
    double max;
  } const faelle[] = {
      {"2015: 100.00 - 10.0", 0, COleDateTime(2015, 6, 1, 0, 0, 0), 90.0},
      {"2016: 0.75 · 100.00, no allowance", 0, COleDateTime(2016, 1, 1, 0, 0, 0), 75.0},
      {"existing 2015: 100.00 · 1.4 - 10.0", 1, COleDateTime(2015, 6, 1, 0, 0, 0), 130.0},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    v->enGebaeudeZustand = f.zustand;
    v->m_Ausstellungsdatum = f.datum;
    // The verdict is ignored, as this test gives v no q_p of its own; only the stored maximum
    // matters.
    v->GetQpMax();
    EXPECT_NEAR(v->m_dqpMax, f.max, 1e-9);
  }
}

TEST_F(PruefungenTest, WindowShareAboveThirtyPercentRulesOutTheSimpleProof) {
  // A wall 10 × 5 m with one window as its sub-component, heating-period balance.
  struct Fall {
    const char* name;
    double fensterBreite;  // × 4 m
    int bilanz, gebTyp, referenz;
    bool ok, warnung;
  } const faelle[] = {
      {"20 of 50 m²: 0.4", 5.0, 0, 0, 0, false, true},
      {"15 of 50 m²: exactly 0.3", 3.75, 0, 0, 0, true, false},
      {"0.4 with the monthly balance", 5.0, 1, 0, 0, true, false},
      {"0.4 on the twin", 5.0, 0, 0, 1, true, false},
      {"non-residential", 5.0, 0, 4, 0, false, false},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    // The building type belongs to the project and outlives the row's variant, so every row has to
    // set it, including back to 0.
    htPrj()->setGebTyp(f.gebTyp);
    // A fresh variant for each row keeps the components from piling up, which would change the
    // wall area the share is based on.
    CKalmVariante v;
    v.enAusweisArt = 0;
    v.enEingabeVerfahren = 0;
    v.m_nBilanzVerfahren = f.bilanz;
    v.m_bIstReferenz = f.referenz;
    v.SetVolumenModus(0);
    v.SetVolumen(250.0);
    FuegeBauteilHinzu(v, {3, 0, kSued, 10.0, 5.0, 1, L"0.24", 0, 0, 0, 0, 0.5, 90});
    // The window is added right after its wall and counts against the wall's 50 m²: 5 · 4 = 20
    // gives 0.4, while 3.75 · 4 = 15 gives 0.3, which is not above the limit.
    FuegeBauteilHinzu(v, {1, 0, kTeilbauteil, f.fensterBreite, 4.0, 1, L"1.1", 60, 0.7, 0.9, 1.0, 0, 90});
    v.SetModifiedKomplett();
    kalm::host::ClearRecords();
    EXPECT_EQ(v.CheckFensteranteil(), f.ok);
    std::vector<kalm::host::OutputLine> warnungen;
    // Only messages on the window share are counted, so other output does not disturb the test.
    // The non-residential row is refused without a warning, hence separate columns for verdict and
    // warning.
    for (const auto& z : Zeilen()) {
      if (z.text.Find(L"Fensteranteil") >= 0) warnungen.push_back(z);
    }
    ASSERT_EQ(warnungen.size(), f.warnung ? 1u : 0u);
    // Unlike the hot-water messages below, this one is a warning and must leave the error count at
    // 0.
    EXPECT_EQ(v.GetFehler(), 0);
    if (!f.warnung) continue;
    EXPECT_EQ(warnungen[0].kind, kalm::host::OutputKind::Warning);
    EXPECT_EQ(warnungen[0].text,
              CString(L" (Variante) Der Fensteranteil liegt über 30 % => vereinfachter Nachweis nicht zugelassen!"));
    EXPECT_EQ(warnungen[0].page, 6);
  }
}

TEST_F(PruefungenTest, ElectricHotWaterMustMatchTheLinesGenerators) {
  const CString nurKonventionell(
      L"Die Trinkwassererwärmung ist auf überwiegend elektrisch (Beheizung direkt über Heizdraht) eingestellt.\n"
      L"Bei den Strang-Erzeugern wurden allerdings keine elektrischen WWB ausgewählt.");
  const CString nurElektrisch(
      L"Die Trinkwassererwärmung ist auf konventionelle Trinkwassererwärmung eingestellt.\n"
      L"Bei den Strang-Erzeugern wurden allerdings nur elektrische TWE (Beheizung direkt über Heizdraht) "
      L"ausgewählt.");
  // A second hot-water line; both heat with their own generator.
  Tw().GetOwner()->AddChild(nullptr);
  // The loop below writes to Tw(1), so the second line has to exist before it starts.
  ASSERT_EQ(v_->m_TwStraenge.GetSize(), 2);
  struct Erzeuger {
    int maske, typ;
  };
  constexpr Erzeuger kElektro{kStromMix, 0x20000};       // electric storage water heater
  // The mask names two carriers, yet the generator still counts as electric: the row with both
  // lines electric would otherwise give no message.
  constexpr Erzeuger kDurchlauf{kStromGebaeudenah | kErdgas, 0x800000};  // instantaneous heater
  constexpr Erzeuger kGas{kErdgas, 0x4};                 // condensing boiler
  // If the type bit alone decided, this generator would pass as electric and the first row would
  // stay silent.
  constexpr Erzeuger kGasElektroTyp{kErdgas, 0x20000};   // an electric kind that burns no electricity
  struct Fall {
    const char* name;
    int art;
    Erzeuger a, b;
    const CString* meldung;
  } const faelle[] = {
      {"mostly electric, no electric line", 1, kGas, kGasElektroTyp, &nurKonventionell},
      {"mostly electric, one electric line", 1, kGas, kElektro, nullptr},
      {"conventional, both lines electric", 0, kElektro, kDurchlauf, &nurElektrisch},
      {"conventional, one line electric", 0, kElektro, kGas, nullptr},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    kalm::host::ClearRecords();
    // The error count adds up over calls, so without the reset a later row would not find exactly
    // 1.
    v_->ResetFehler();
    v_->m_nWarmwasserArt = f.art;
    for (int i = 0; i < 2; ++i) {
      const Erzeuger& e = i == 0 ? f.a : f.b;
      Tw(i).HeizungStrangNummer = kHeizungStrangKeiner;
      Tw(i).GrundErzeuger.EnergietraegerMaske = e.maske;
      Tw(i).GrundErzeuger.ErzeugerTyp = e.typ;
    }
    // The two settings are not mirror images: mostly electric needs at least one electric line,
    // while conventional objects only when all lines are electric. One gas and one electric line
    // therefore pass under both.
    v_->CheckTWEElektrisch();
    ASSERT_EQ(Zeilen().size(), f.meldung != nullptr ? 1u : 0u);
    EXPECT_EQ(v_->GetFehler(), f.meldung != nullptr ? 1 : 0);
    if (f.meldung == nullptr) continue;
    EXPECT_EQ(Zeilen()[0].kind, kalm::host::OutputKind::Error);
    EXPECT_EQ(Zeilen()[0].text, *f.meldung);
    EXPECT_EQ(Zeilen()[0].page, 7);
  }
}

TEST_F(PruefungenTest, ElectricHotWaterOfTheDiagramAndWithoutLines) {
  // No hot-water line: conventional hot water has nothing to contradict, mostly electric
  // hot water has no electric line.
  ASSERT_TRUE(Tw().GetOwner()->RemoveChild(&Tw(), true));
  // From here on Tw() must not be called, as it would index an empty list.
  ASSERT_EQ(v_->m_TwStraenge.GetSize(), 0);
  // With no lines, "all lines are electric" would hold trivially; the check must not report it.
  v_->m_nWarmwasserArt = 0;
  v_->CheckTWEElektrisch();
  EXPECT_EQ(Zeilen().size(), 0u);
  v_->m_nWarmwasserArt = 1;
  v_->CheckTWEElektrisch();
  EXPECT_EQ(Zeilen().size(), 1u);
  EXPECT_EQ(v_->GetFehler(), 1);
  kalm::host::ClearRecords();
  v_->ResetFehler();

  // With a diagram only its hot-water line counts.
  v_->enAnlagenVerfahren = 3;
  v_->m_nWarmwasserArt = 0;
  v_->CheckTWEElektrisch();
  EXPECT_EQ(Zeilen().size(), 0u);
  // The set-up left this pointer null, so nothing is overwritten. As the only line that counts, an
  // electric one makes all lines electric and contradicts the conventional setting.
  v_->m_Diagramm.pTwStrang = new CKalmTrinkwasserStrang(v_);
  v_->m_Diagramm.pTwStrang->HeizungStrangNummer = kHeizungStrangKeiner;
  v_->m_Diagramm.pTwStrang->GrundErzeuger.EnergietraegerMaske = kStromMix;
  v_->m_Diagramm.pTwStrang->GrundErzeuger.ErzeugerTyp = 0x8000;
  v_->CheckTWEElektrisch();
  EXPECT_EQ(Zeilen().size(), 1u);
  EXPECT_EQ(v_->GetFehler(), 1);
  // Neither the twin nor a consumption certificate is checked.
  kalm::host::ClearRecords();
  // The contradicting diagram line stays in place, so silence can only come from the twin flag and
  // then from the certificate kind. The flag is taken back in between to test each alone.
  v_->m_bIstReferenz = 1;
  v_->CheckTWEElektrisch();
  v_->m_bIstReferenz = 0;
  v_->enAusweisArt = 1;
  v_->CheckTWEElektrisch();
  EXPECT_EQ(Zeilen().size(), 0u);
}

}  // namespace
}  // namespace kalm::test
