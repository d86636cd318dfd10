// The heat-transfer systems of DIN V 4701-10 and the thermostat catalogue, built by
// BuildUebergabeCatalogue: order, values, texts, the tree of items, translation and a
// rebuild after freeing.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "calc/uebergabesystem.h"
#include "catalogues/containers.h"
#include "catalogues/din_faktoren.h"
#include "din_tabellen_fixture.h"
#include "model/pritem.h"

namespace {

class Uebergabe : public TabellenTest {};

// Position and id are two different things here. Id 16 stands fourth, after 3, and id 17 eighth,
// after 6, so the array must not be sorted by id, and code that holds an id has to look it up.
TEST_F(Uebergabe, SystemsInDisplayOrderWithKindWaterFlagAndLoss) {
  BuildUebergabeCatalogue();
  // Id, emitter kind, water-based, q(ce) [kWh/(m²a)], from the catalogue's table.
  struct Zeile {
    int id, art, wasser;
    double qce;
  } const erwartet[] = {
      {1, 1, 1, 3.3},  {2, 1, 1, 1.1},  {3, 1, 1, 0.7},  {16, 1, 1, 0.4}, {4, 1, 1, 4.4},  {5, 1, 1, 2.2},
      {6, 1, 1, 1.8},  {17, 1, 1, 1.5}, {7, 2, 1, 3.3},  {8, 2, 1, 1.1},  {9, 2, 1, 0.7},  {10, 2, 1, 0.4},
      {12, 4, 0, 0.7}, {13, 8, 0, 4.4}, {14, 4, 0, 1.8}, {15, 8, 0, 5.5}, {18, 16, 0, 0.0},
  };
  // Asserted because the loop and the text checks below index up to position 16.
  ASSERT_EQ(g_UebergabeSysteme.GetSize(), 17);
  double summe = 0;
  for (int i = 0; i < 17; ++i) {
    SCOPED_TRACE(i);
    const CWaermeuebergabeSystem& s = g_UebergabeSysteme[i];
    EXPECT_EQ(s.Id, erwartet[i].id);
    EXPECT_EQ(s.Art, erwartet[i].art);
    EXPECT_EQ(s.Zentral, erwartet[i].wasser);
    EXPECT_DOUBLE_EQ(s.qce, erwartet[i].qce);
    summe += s.qce;
  }
  // The rows add up to 5.5 + 9.9 + 5.5 + 12.4 = 33.3. As each loss was already compared with its
  // row, this mainly catches a slip in the expected table itself.
  EXPECT_NEAR(summe, 33.3, 1e-9);  // the sum of the printed losses
  // An unknown id yields the first system and not null. The addresses are compared, so the result
  // points into the global array and becomes invalid when that array is freed or rebuilt.
  EXPECT_EQ(GetWaermeuebergabeSystem(11), &g_UebergabeSysteme[0]);  // there is no id 11

  const CWaermeuebergabeSystem& erstes = g_UebergabeSysteme[0];
  EXPECT_EQ(erstes.System, L"Wasserheizung");
  EXPECT_EQ(erstes.Flaeche, L"Freie Heizflächen");
  EXPECT_EQ(erstes.Anordnung, L"Überwiegende Anordnung im Außenwandbereich");
  EXPECT_EQ(erstes.Regelung, L"Regelventile mit Auslegungsproportionalbereich: 2 Kelvin");
  const CWaermeuebergabeSystem& letztes = g_UebergabeSysteme[16];
  EXPECT_EQ(letztes.System, L"Elektroheizung");
  EXPECT_EQ(letztes.Flaeche, L"Speicherheizung");
  EXPECT_EQ(letztes.Anordnung, L"In einer Zu-/Abluftanlage");
  EXPECT_EQ(letztes.Regelung, L"Über Lüftungsanlage (Zuluft >20°C)");
  // These are positions, not ids: position 8 holds id 7 and position 9 holds id 8.
  EXPECT_EQ(g_UebergabeSysteme[8].Flaeche, L"Integrierte Heizflächen ( z.B. Fußbodenheizung )");
  EXPECT_EQ(g_UebergabeSysteme[9].Regelung, L"Einzelraumregelung mit Zweipunktregler Schaltdifferenz 0,5 Kelvin");
}

// The rows are grouped by comparing their texts, so a difference of one space or letter between
// two rows would split a group. That is why equality of the strings is tested and not just their
// wording.
TEST_F(Uebergabe, RepeatedTextsMatchSoThePageCanCascade) {
  BuildUebergabeCatalogue();
  // Exactly positions 0 to 3 carry the first three texts of row 0.
  std::vector<int> gleich;
  for (int i = 0; i < g_UebergabeSysteme.GetSize(); ++i) {
    const CWaermeuebergabeSystem& s = g_UebergabeSysteme[i];
    if (s.System == g_UebergabeSysteme[0].System && s.Flaeche == g_UebergabeSysteme[0].Flaeche &&
        s.Anordnung == g_UebergabeSysteme[0].Anordnung) {
      gleich.push_back(i);
    }
  }
  EXPECT_EQ(gleich, (std::vector<int>{0, 1, 2, 3}));
  // Controls of the outer and inner wall rows are the same four texts in the same order.
  for (int i = 0; i < 4; ++i) EXPECT_EQ(g_UebergabeSysteme[i].Regelung, g_UebergabeSysteme[i + 4].Regelung) << i;

  // Electric storage heating: three distinct arrangements, in this order.
  std::vector<CString> anordnungen;
  // Collects an arrangement per matching row without removing repeats. A list of three therefore
  // also shows that no arrangement stands twice.
  for (const CWaermeuebergabeSystem& s : g_UebergabeSysteme) {
    if (s.System == L"Elektroheizung" && s.Flaeche == L"Speicherheizung") anordnungen.push_back(s.Anordnung);
  }
  EXPECT_EQ(anordnungen, (std::vector<CString>{L"Überwiegende Anordnung im Außenwandbereich",
                                               L"Überwiegende Anordnung im Innenwandbereich",
                                               L"In einer Zu-/Abluftanlage"}));
}

TEST_F(Uebergabe, ThermostatTreeOfGroupsValvesAndOwnHeads) {
  BuildUebergabeCatalogue();
  ASSERT_EQ(g_ThermostatGruppen.GetSize(), 4);
  struct Gruppe {
    const wchar_t* name;
    // The heads are counted over the valves of a group, so a head model offered with several
    // valves counts once for each. The rows add up to 2 + 8 + 8 + 8 = 26 valves and 2 + 32 + 28 +
    // 8 = 70 heads.
    int id, ventile, koepfe;
  } const gruppen[] = {{L"nach DIN", 0, 2, 2}, {L"Oventrop", 5, 8, 32}, {L"Danfoss", 6, 8, 28}, {L"Kermi/Arbonia", 7, 8, 8}};
  int ventile = 0, koepfe = 0;
  // Holds addresses. A head object hung under two valves would be counted twice in koepfe but
  // stored once here, and the set would end below 70.
  std::set<const CKalmPrItem*> objekte;
  for (int g = 0; g < 4; ++g) {
    SCOPED_TRACE(g);
    const CKalmPrItem* gruppe = g_ThermostatGruppen[g];
    EXPECT_EQ(gruppe->Name, gruppen[g].name);
    EXPECT_EQ(gruppe->Id, gruppen[g].id);
    EXPECT_EQ(gruppe->Kinder.GetSize(), gruppen[g].ventile);
    int k = 0;
    for (int v = 0; v < gruppe->Kinder.GetSize(); ++v) {
      // The children are stored as pointers to the base class, which has no Xp, so the cast both
      // checks the class and gives access to the value.
      const auto* ventil = dynamic_cast<const CKalmThermostatVentil*>(gruppe->Kinder[v]);
      ASSERT_NE(ventil, nullptr);
      EXPECT_EQ(ventil->Id, v + 1);  // in id order
      // The valves come in pairs: even positions, which are the odd ids, have 1.0 and the others
      // 2.0. Valve 2 of the first group thus has 2.0, as the next test expects.
      EXPECT_DOUBLE_EQ(ventil->Xp, v % 2 == 0 ? 1.0 : 2.0);
      for (const CKalmPrItem* kopf : ventil->Kinder) {
        EXPECT_NE(dynamic_cast<const CKalmThermostatKopf*>(kopf), nullptr);
        EXPECT_TRUE(kopf->Kinder.IsEmpty());
        objekte.insert(kopf);
        ++k;
      }
    }
    EXPECT_EQ(k, gruppen[g].koepfe);
    ventile += static_cast<int>(gruppe->Kinder.GetSize());
    koepfe += k;
  }
  EXPECT_EQ(ventile, 26);
  EXPECT_EQ(koepfe, 70);
  EXPECT_EQ(objekte.size(), 70u);  // no head is shared between valves
}

TEST_F(Uebergabe, ThermostatNamesAndHeadChoices) {
  BuildUebergabeCatalogue();
  const CKalmPrItem* din = g_ThermostatGruppen[0];
  // FindChild takes an id and not a position. Id 2 is the valve at position 1.
  const auto* dinVentil = dynamic_cast<const CKalmThermostatVentil*>(din->FindChild(2));
  ASSERT_NE(dinVentil, nullptr);
  EXPECT_EQ(dinVentil->Name, L"DIN Thermostatventil");
  EXPECT_DOUBLE_EQ(dinVentil->Xp, 2.0);
  ASSERT_EQ(dinVentil->Kinder.GetSize(), 1);
  EXPECT_EQ(dinVentil->Kinder[0]->Id, 1);
  EXPECT_EQ(dinVentil->Kinder[0]->Name, L"DIN Thermostat");
  // What a heating line does: a copy of group 0's valve 2.
  const CKalmThermostatVentil gewaehlt(0, 2);
  EXPECT_DOUBLE_EQ(gewaehlt.Xp, 2.0);
  // The copy brings its head along, so a line that chose a valve also has a head to go with it.
  EXPECT_EQ(gewaehlt.Kinder.GetSize(), 1);

  const CKalmPrItem* oventrop = g_ThermostatGruppen[1];
  EXPECT_EQ(oventrop->Kinder[0]->Name, L"Oventrop Thermostatventil \"Baureihe AV 6\"\nkv-Wert 0.32");
  EXPECT_EQ(oventrop->Kinder[7]->Name, L"Oventrop Ventileinsatz \"GH\" für Ventil-HK\nkv-Wert 0.70");
  EXPECT_EQ(oventrop->Kinder[3]->Kinder[3]->Name, L"Oventrop Thermostat \"Uni LH\" mit Fernfühler");

  const CKalmPrItem* danfoss = g_ThermostatGruppen[2];
  const CKalmPrItem* ventil5 = danfoss->FindChild(5);
  ASSERT_NE(ventil5, nullptr);
  std::vector<int> ids;
  // Head ids do not start again at 1 under each valve. Here position 0 holds id 5, so a stored
  // head id must be looked up with FindChild and never used as an index.
  for (const CKalmPrItem* kopf : ventil5->Kinder) ids.push_back(kopf->Id);
  EXPECT_EQ(ids, (std::vector<int>{5, 6, 7}));
  // For a head this valve does not offer the result is null, unlike the lookup of heat-transfer
  // systems, which falls back to the first entry. Callers have to check before they use it.
  EXPECT_EQ(ventil5->FindChild(1), nullptr);
  EXPECT_EQ(ventil5->FindChild(7)->Name, L"Danfoss programmierbarer HK-Thermostat RA PLUS");

  const CKalmPrItem* kermi = g_ThermostatGruppen[3];
  const CKalmPrItem* ventil4 = kermi->FindChild(4);
  EXPECT_EQ(ventil4->Name, L"Kermi/Arbonia V3K-F (2-K) Feinregulierventil\nRegelbereich kv-Wert 0,06 bis 0,26");
  ASSERT_EQ(ventil4->Kinder.GetSize(), 1);
  // The single head of valve 4 has id 2, while that of valve 7 below has id 1: the id names the
  // head model and not its place under the valve.
  EXPECT_EQ(ventil4->Kinder[0]->Id, 2);
  EXPECT_EQ(ventil4->Kinder[0]->Name, L"Thermostatkopf neutral (2-K) Hub 0,22 mm\nmit M30 x 1,5 mm Innengewinde");
  EXPECT_EQ(kermi->FindChild(7)->Kinder[0]->Id, 1);
}

TEST_F(Uebergabe, EveryTextIsTranslated) {
  // Set before the build, since the texts are translated as the items are made.
  Markieren();
  BuildUebergabeCatalogue();
  for (const CWaermeuebergabeSystem& s : g_UebergabeSysteme) {
    SCOPED_TRACE(s.Id);
    EXPECT_TRUE(Markiert(s.System));
    EXPECT_TRUE(Markiert(s.Flaeche));
    EXPECT_TRUE(Markiert(s.Anordnung));
    EXPECT_TRUE(Markiert(s.Regelung));
  }
  // Also the Kermi/Arbonia heads, so the tree is in one language.
  for (const CKalmPrItem* gruppe : g_ThermostatGruppen) {
    EXPECT_TRUE(Markiert(gruppe->Name)) << gruppe->Name.ToUtf8();
    for (const CKalmPrItem* ventil : gruppe->Kinder) {
      EXPECT_TRUE(Markiert(ventil->Name)) << ventil->Name.ToUtf8();
      for (const CKalmPrItem* kopf : ventil->Kinder) EXPECT_TRUE(Markiert(kopf->Name)) << kopf->Name.ToUtf8();
    }
  }
}

TEST_F(Uebergabe, FreeingAllAndBuildingAgainGivesOneCopy) {
  BuildUebergabeCatalogue();
  FreeAlleKataloge();
  EXPECT_TRUE(g_UebergabeSysteme.IsEmpty());
  EXPECT_TRUE(g_ThermostatGruppen.IsEmpty());
  // The same build also fills these DIN tables, so freeing has to empty them as well. Points left
  // behind could double the 16 entries expected after the rebuild.
  EXPECT_EQ(g_DinTable1dA.GetAnzahl(), 0);
  EXPECT_EQ(g_FDeltaThetaGrid.GetXAnzahl(), 0);
  BuildUebergabeCatalogue();
  EXPECT_EQ(g_UebergabeSysteme.GetSize(), 17);
  EXPECT_EQ(g_ThermostatGruppen.GetSize(), 4);
  EXPECT_EQ(g_DinTable1dA.GetAnzahl(), 16);
  EXPECT_EQ(g_FDeltaThetaGrid.GetXAnzahl(), 13);
  EXPECT_EQ(g_FDeltaThetaGrid.GetYAnzahl(), 8);
  // The sizes alone would also fit a grid of zeros, so one factor is read back from the rebuilt
  // one.
  EXPECT_DOUBLE_EQ(Wert(g_FDeltaThetaGrid, 7, 10), 1.031);
}

}  // namespace
