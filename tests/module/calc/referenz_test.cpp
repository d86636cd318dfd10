// The reference building: the reference values of each component, the twin's diagram, the
// electric hot water, the twin's life with its variant and the variant built like its twin.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "berechnung_fixture.h"
#include "calc/referenzgebaeude.h"
#include "calc/strang_trinkwasser.h"
#include "frame/projekt_item.h"
#include "frame/variante_ergebnis.h"
#include "model/bauteil.h"

namespace {

// GEG 2020 Anlage 1 / EnEV 2014 Anlage 1 Tabelle 1, as the twin's components take them.
TEST(ReferenzWerte, NachBauteilart) {
  struct Fall {
    int art, angrenzung;
    double neigung;
    bool gs;
    double U, g, Ff, Fs, Fc;
  } faelle[] = {
      {2, 0, 90, false, 1.8, 0, 0, 0, 0},       // door
      {1, 0, 90, true, 1.3, 0.60, 0.6, 0.9, 1.0},  // window
      {5, 0, 90, true, 1.3, 0.60, 0.6, 0.9, 1.0},
      {1, 0, 90, false, 0, 0, 0, 0, 0},          // a window without gs keeps its values
      {12, 0, 5, true, 2.7, 0.64, 0.6, 0.9, 1.0},  // roof light at 5° counts as flat
      {12, 0, 6, true, 1.4, 0.60, 0.6, 0.9, 1.0},
      {4, 0, 0, false, 0.2, 0, 0, 0, 0},         // roof
      {3, 0, 90, false, 0.28, 0, 0, 0, 0},       // wall to outdoor air
      {3, 6, 90, false, 0.2, 0, 0, 0, 0},
      {3, 9, 90, false, 0.2, 0, 0, 0, 0},
      {3, 2, 90, false, 0.35, 0, 0, 0, 0},       // wall to the ground
      {8, 16, 0, false, 0.35, 0, 0, 0, 0},
      {13, 0, 0, false, 0, 0, 0, 0, 0},          // any other kind
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(testing::Message() << "kind " << f.art << " boundary " << f.angrenzung << " at " << f.neigung);
    const sReferenzWerte w = ReferenzWerte(f.art, f.angrenzung, f.neigung, f.gs);
    EXPECT_DOUBLE_EQ(w.U, f.U);
    EXPECT_DOUBLE_EQ(w.gs, f.g);
    EXPECT_DOUBLE_EQ(w.Ff, f.Ff);
    EXPECT_DOUBLE_EQ(w.Fs, f.Fs);
    EXPECT_DOUBLE_EQ(w.Fc, f.Fc);
  }
  EXPECT_DOUBLE_EQ(ReferenzAlpha(4, 0.7), 0.8);  // dark roof
  EXPECT_DOUBLE_EQ(ReferenzAlpha(4, 0.5), 0.5);
  EXPECT_DOUBLE_EQ(ReferenzAlpha(3, 0.7), 0.5);  // dark wall
}

int Status(const CKalmVariante& v, enRechenStatus s) { return v.m_nRechenStatus[StatusIndex(s)]; }

// The sample's twin: reference U-values on its components, diagram 100, calculated without
// messages of its own.
TEST_F(BerechnungTest, ZwillingDesMusterhauses) {
  CKalmVariante& v = Musterhaus();
  ASSERT_TRUE(v.Calculate(true));
  ASSERT_NE(v.m_pReferenz, nullptr);
  CKalmVariante& t = *v.m_pReferenz;
  EXPECT_EQ(t.m_bIstReferenz, 1);
  EXPECT_EQ(t.Bezeichnung(), v.Bezeichnung() + L" <REFERENZ>");
  EXPECT_EQ(t.GetAktuellesDiagramm()->Nummer, 100);
  EXPECT_EQ(t.enAnlagenVerfahren, 3);
  EXPECT_EQ(t.m_Bauteile.GetCount(), v.m_Bauteile.GetCount());
  const sUebergangswiderstaende r = sUebergangswiderstaende::Von(t.GetProjekt());
  const double erwartet[] = {0.28, 1.3, 0.28, 1.3, 0.28, 1.3, 0.28, 1.3, 1.8, 0.2, 0.35};
  int i = 0;
  for (POSITION pos = t.m_Bauteile.GetHeadPosition(); pos != nullptr; ++i) {
    const CKalmBauteil* b = t.m_Bauteile.GetNext(pos);
    EXPECT_NEAR(b->GetUWert(r), erwartet[i], 1e-12) << "component " << i;
  }
  // The roof of α 0.8 stays dark (0.8); the walls become 0.5.
  EXPECT_DOUBLE_EQ(t.m_Bauteile.GetHead()->GetAlpha(), 0.5);
  EXPECT_EQ(Status(t, enRechenStatus::Anlage), 1);
  EXPECT_GT(t.GetQp(), 0.0);
  // GEG 2020: q_p,max = 0.75 · the twin's q_p; H_T',max the twin's H_T'.
  EXPECT_NEAR(v.m_dqpMax, 0.75 * t.GetQp(), 1e-9);
  EXPECT_NEAR(v.m_dHTMaxTabelle, t.GetHTStrich(), 1e-12);
}

TEST_F(BerechnungTest, MehrfamilienhausNimmtDiagramm101) {
  nlohmann::json b = MusterBeschreibung();
  b["variant"]["building_type"] = 3;
  CKalmVariante& v = Baue(b);
  ASSERT_TRUE(v.Calculate(true));
  ASSERT_NE(v.m_pReferenz, nullptr);
  EXPECT_EQ(v.m_pReferenz->GetAktuellesDiagramm()->Nummer, 101);
}

TEST_F(BerechnungTest, VerbrauchsausweisLoeschtDenZwilling) {
  CKalmVariante& v = Musterhaus();
  ASSERT_TRUE(v.Calculate(true));
  ASSERT_NE(v.m_pReferenz, nullptr);
  v.enAusweisArt = 1;
  v.SetModifiedKomplett();
  v.Calculate(true);
  EXPECT_EQ(v.m_pReferenz, nullptr);
}

// Mostly electric hot water under Kalm 2009: with the allowance the twin gets detailed lines
// and the electric instantaneous heater; without it the reference diagram stays.
TEST_F(BerechnungTest, ElektrischesWarmwasserImZwilling) {
  nlohmann::json b = MusterBeschreibung();
  b["variant"]["edition"] = 0;
  for (bool zuschlag : {true, false}) {
    SCOPED_TRACE(zuschlag);
    CKalmVariante& v = Baue(b);
    v.m_nWarmwasserArt = 1;
    v.GetProjekt()->m_bElektrWarmwasserReferenz = zuschlag ? 1 : 0;
    ASSERT_EQ(v.IsTWEElektrischZuschlag(), zuschlag);
    v.SetModifiedKomplett();
    ASSERT_TRUE(v.Calculate(true));
    ASSERT_NE(v.m_pReferenz, nullptr);
    CKalmVariante& t = *v.m_pReferenz;
    if (!zuschlag) {
      EXPECT_EQ(t.enAnlagenVerfahren, 3);
      continue;
    }
    EXPECT_EQ(t.enAnlagenVerfahren, 2);
    ASSERT_EQ(t.GetTrinkwasserStrangAnzahl(), 1);
    const CKalmTrinkwasserStrang* tw = t.GetTrinkwasserStrang(0);
    EXPECT_EQ(tw->GrundErzeuger.Id, 47);
    EXPECT_EQ(tw->GrundEnergietraeger, 512);
    EXPECT_EQ(t.GetHeizungStrangAnzahl(), 1);
    EXPECT_EQ(t.GetLueftungStrangAnzahl(), 1);
  }
}

}  // namespace

namespace {

// Without the reference diagrams the real variant gets a counted error and no twin, so its
// q_p check fails rather than read a twin on another diagram.
TEST_F(BerechnungTest, OhneReferenzdiagrammKeinZwilling) {
  CKalmVariante& v = Musterhaus();
  namespace fs = std::filesystem;
  const fs::path leer = fs::path(testing::TempDir()) / "kalm-ohne-diagramme";
  fs::create_directories(leer);
  const char* alt = std::getenv("KALM_ROOT");
  const std::string altWert = alt != nullptr ? alt : "";
  setenv("KALM_ROOT", (leer.string() + "/").c_str(), 1);
  v.SetModifiedKomplett();
  v.Calculate(true);
  if (alt != nullptr) setenv("KALM_ROOT", altWert.c_str(), 1); else unsetenv("KALM_ROOT");
  EXPECT_EQ(v.m_pReferenz, nullptr);
  EXPECT_EQ(Mit("Das Referenzgebäude kann nicht gebildet werden").size(), 1u);
  EXPECT_GE(v.GetFehler(), 1);
  EXPECT_EQ(Status(v, enRechenStatus::QpMax), 0);
}

}  // namespace
