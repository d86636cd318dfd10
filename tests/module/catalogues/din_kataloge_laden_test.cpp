// The reference tables under the start-up loading: a load that fails after they were
// built frees them all, and the retry builds exactly one copy of each.
#include <gtest/gtest.h>

#include <stdexcept>

#include "calc/lu_erzeuger.h"
#include "calc/uebergabesystem.h"
#include "catalogues/containers.h"
#include "catalogues/din_faktoren.h"
#include "catalogues/einstrahlung.h"
#include "catalogues/solar_katalog.h"
#include "catalogues/tw_verteilung.h"
#include "din_tabellen_fixture.h"
#include "frame/kataloge_laden.h"

namespace {

class KatalogeLaden : public TabellenTest {
 protected:
  // LoadKataloge's builders in their order, then one that may fail.
  bool Laden(bool& fertig, bool scheitern) {
    g_scheitern = scheitern;
    CString grund;
    return kalm::frame::BaueKatalogeEinmal(
        fertig, {&BuildIrradianceTables, &BuildSolarCatalogue, &BuildUebergabeCatalogue, &BuildLueftungCatalogue,
                 &Danach},
        &FreeAlleKataloge, grund);
  }
  static void Danach() {
    if (g_scheitern) throw std::runtime_error("Katalogdatei unlesbar");
  }
  static inline bool g_scheitern = false;

  static void EineKopie() {
    EXPECT_EQ(g_IrradianceTables2009[0].GetAnzahl(), 2);
    EXPECT_EQ(g_IrradianceTables2014[1].GetAnzahl(), 4);
    EXPECT_EQ(g_TwVerteilungTabellen.qTWd[sTwVerteilungTabellen::kMitZirkulation][sTwVerteilungTabellen::kInnerhalb]
                  .GetSize(),
              11);
    EXPECT_EQ(g_SolarOrientationGrid.GetXAnzahl(), 9);
    int dinSolar = 0;
    for (const CKalmSolarGruppe* g : g_SolarGruppen) dinSolar += g->GruppenId == kGruppeDinProdukte ? 1 : 0;
    EXPECT_EQ(dinSolar, 1);
    EXPECT_EQ(g_DinTable1dA.GetAnzahl(), 16);
    EXPECT_EQ(g_FDeltaThetaGrid.GetXAnzahl(), 13);
    EXPECT_EQ(g_UebergabeSysteme.GetSize(), 17);
    EXPECT_EQ(g_ThermostatGruppen.GetSize(), 4);
    EXPECT_EQ(g_LuErzeuger.GetSize(), 37);
    EXPECT_EQ(g_LuErzeugerWahlRoot.Kinder.GetSize(), 3);
  }
};

TEST_F(KatalogeLaden, AFailedLoadFreesTheTablesAndTheRetryBuildsOneCopy) {
  bool fertig = false;
  EXPECT_FALSE(Laden(fertig, true));
  EXPECT_FALSE(fertig);
  EXPECT_FALSE(g_IrradianceTables2009[0].HasPoints());
  EXPECT_TRUE(g_TwVerteilungTabellen.qTWdHEOhneZirkulation.IsEmpty());
  EXPECT_TRUE(g_SolarGruppen.IsEmpty());
  EXPECT_EQ(g_DinTable1dA.GetAnzahl(), 0);
  EXPECT_TRUE(g_UebergabeSysteme.IsEmpty());
  EXPECT_TRUE(g_LuErzeuger.IsEmpty());

  EXPECT_TRUE(Laden(fertig, false));
  EXPECT_TRUE(fertig);
  EineKopie();
  EXPECT_TRUE(Laden(fertig, false));  // loaded: nothing more
  EineKopie();
  // The DHW page's own call adds nothing either.
  BuildSolarCatalogue();
  EineKopie();
}

}  // namespace
