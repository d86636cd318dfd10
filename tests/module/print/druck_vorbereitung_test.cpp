// The preparation of a topic: the layout file by topic, edition, building kind, the older
// consumption pages' second sheet and the installation diagram; one record set however
// often a topic is prepared; a refused layout that leaves the tree alone.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "calc/referenzgebaeude.h"
#include "calc/strang_heizung.h"
#include "calc/strang_lueftung.h"
#include "calc/strang_trinkwasser.h"
#include "catalogues/ep_diagramm.h"
#include "consumption/verbrauchsdaten.h"
#include "frame/anlage_ordner.h"
#include "druck_fixture.h"

namespace kalm::test {
namespace {

constexpr int k2009 = 0, k2014 = 1, kGEG = 2;
constexpr int kBedarf = 0, kVerbrauch = 1;

struct Wahl {
  int thema;
  int gebTyp;
  int art;
  int regelwerk;
  int strom, andere;  // consumption records of an electricity kind and of another kind
  int anlage;         // installation method: 3 diagram, 2 lines (two heating lines)
  const char* datei;  // the layout chosen; null: not prepared
  int saetze;         // records of the topic's tree; -1 the filler owns it
};

constexpr int WG = kEinfamilienhaus, NWG = kBuero;

const Wahl kWahlen[] = {
    {1, WG, kBedarf, kGEG, 0, 0, 3, "GEGEnergieAusweis2020_WG1.prx", 1},
    {1, WG, kBedarf, k2014, 0, 0, 3, "KalmEnergieAusweis2014_WG1.prx", 1},
    {1, WG, kBedarf, k2009, 0, 0, 3, "KalmEnergieAusweisWG1.prx", 1},
    {2, NWG, kVerbrauch, kGEG, 0, 0, 3, "KalmEnergieAusweis2014_NWG1.prx", 1},
    {2, NWG, kVerbrauch, k2014, 0, 0, 3, "KalmEnergieAusweis2014_NWG1.prx", 1},
    {2, NWG, kVerbrauch, k2009, 0, 0, 3, "KalmEnergieAusweisNWG1.prx", 1},
    {3, WG, kBedarf, kGEG, 0, 0, 3, "GEGEnergieAusweis2020_WG2.prx", 1},
    {3, WG, kBedarf, k2014, 0, 0, 3, "KalmEnergieAusweis2014_WG2.prx", 1},
    {3, WG, kBedarf, k2009, 0, 0, 3, "KalmEnergieAusweisWG2.prx", 1},
    {4, NWG, kVerbrauch, kGEG, 0, 0, 3, "KalmEnergieAusweis2014_NWG2.prx", 1},
    {4, NWG, kVerbrauch, k2014, 0, 0, 3, "KalmEnergieAusweis2014_NWG2.prx", 1},
    {4, NWG, kVerbrauch, k2009, 0, 0, 3, nullptr, 0},  // not offered in 2009
    {5, WG, kVerbrauch, kGEG, 0, 6, 3, "GEGEnergieAusweis2020_WG3.prx", 1},
    {5, WG, kVerbrauch, k2014, 0, 6, 3, "KalmEnergieAusweis2014_WG3.prx", 1},
    // Residential 2009: five records or more need the second sheet, filled as a second record.
    {5, WG, kVerbrauch, k2009, 0, 4, 3, "KalmEnergieAusweisWG3.prx", 1},
    {5, WG, kVerbrauch, k2009, 0, 5, 3, "KalmEnergieAusweisWG3A.prx", 2},
    {5, WG, kBedarf, k2009, 0, 0, 3, "KalmEnergieAusweisWG3.prx", 1},
    {6, NWG, kVerbrauch, kGEG, 4, 4, 3, "KalmEnergieAusweis2014_NWG3.prx", 1},
    {6, NWG, kVerbrauch, k2014, 0, 0, 3, "KalmEnergieAusweis2014_NWG3.prx", 1},
    // Non-residential 2009: more than three electricity or four other records.
    {6, NWG, kVerbrauch, k2009, 3, 3, 3, "KalmEnergieAusweisNWG3.prx", 1},
    {6, NWG, kVerbrauch, k2009, 4, 0, 3, "KalmEnergieAusweisNWG3A.prx", 2},
    {6, NWG, kVerbrauch, k2009, 0, 4, 3, "KalmEnergieAusweisNWG3A.prx", 2},
    {7, WG, kBedarf, kGEG, 0, 0, 3, "GEGEnergieAusweis2020_WG4.prx", 1},
    {7, NWG, kVerbrauch, kGEG, 0, 0, 3, "KalmEnergieAusweis2014_NWG4.prx", 1},
    {7, WG, kBedarf, k2014, 0, 0, 3, "KalmEnergieAusweis2014_WG4.prx", 1},
    {7, NWG, kVerbrauch, k2014, 0, 0, 3, "KalmEnergieAusweis2014_NWG4.prx", 1},
    {7, WG, kBedarf, k2009, 0, 0, 3, "KalmEnergieAusweisModern1.prx", 1},
    {8, WG, kBedarf, k2009, 0, 0, 3, "KalmEnergieAusweisModern2.prx", 1},
    {8, WG, kBedarf, kGEG, 0, 0, 3, nullptr, 0},
    {8, WG, kBedarf, k2014, 0, 0, 3, nullptr, 0},
    {9, WG, kBedarf, kGEG, 0, 0, 3, "GEGEnergieAusweis2020_WG5.prx", 1},
    {9, WG, kBedarf, k2014, 0, 0, 3, "KalmEnergieAusweis2014_WG5.prx", 1},
    {9, WG, kBedarf, k2009, 0, 0, 3, "KalmEnergieAusweisWG4.prx", 1},
    {10, NWG, kVerbrauch, kGEG, 0, 0, 3, "KalmEnergieAusweis2014_NWG5.prx", 1},
    {10, NWG, kVerbrauch, k2014, 0, 0, 3, "KalmEnergieAusweis2014_NWG5.prx", 1},
    {10, NWG, kVerbrauch, k2009, 0, 0, 3, "KalmEnergieAusweisNWG4.prx", 1},
    {11, NWG, kVerbrauch, kGEG, 0, 0, 3, "KalmEnergieAusweis2014_NWGAushang.prx", 1},
    {11, NWG, kVerbrauch, k2014, 0, 0, 3, "KalmEnergieAusweis2014_NWGAushang.prx", 1},
    {11, NWG, kVerbrauch, k2009, 0, 0, 3, "KalmEnergieAusweisNWGAushang.prx", 1},
    {12, WG, kBedarf, kGEG, 0, 0, 3, "GEGErgebnisse.prx", -1},
    {12, WG, kBedarf, k2014, 0, 0, 3, "KalmErgebnisse.prx", -1},
    {12, WG, kBedarf, k2009, 0, 0, 3, "KalmErgebnisse.prx", -1},
    {13, WG, kBedarf, kGEG, 0, 0, 3, "GEGGebaeudehuelle.prx", -1},
    {13, WG, kBedarf, k2014, 0, 0, 3, "KalmGebaeudehuelle.prx", -1},
    {13, WG, kBedarf, k2009, 0, 0, 3, "KalmGebaeudehuelle.prx", -1},
    // The current diagram of method 3 is always one; two heating lines match none.
    {14, WG, kBedarf, kGEG, 0, 0, 3, "KalmAnlageGrafik.prx", 1},
    {14, WG, kBedarf, k2009, 0, 0, 2, "KalmAnlage.prx", 1},
    {15, WG, kBedarf, kGEG, 0, 0, 2, "KalmHeizung.prx", 1},
    {16, WG, kBedarf, k2014, 0, 0, 2, "KalmTrinkwasser.prx", 1},
    {17, WG, kBedarf, k2009, 0, 0, 2, "KalmLueftung.prx", 1},
    {18, WG, kBedarf, kGEG, 0, 0, 2, "GEGLueftungWaermeverlust.prx", 1},
    {18, WG, kBedarf, k2014, 0, 0, 2, "KalmLueftungWaermeverlust.prx", 1},
    {18, WG, kBedarf, k2009, 0, 0, 2, "KalmLueftungWaermeverlust.prx", 1},
    // The reference topics take the twin's edition, which is the base's.
    {19, WG, kBedarf, kGEG, 0, 0, 3, "GEGErgebnisse.prx", -1},
    {20, WG, kBedarf, k2014, 0, 0, 3, "KalmGebaeudehuelle.prx", -1},
    {21, WG, kBedarf, kGEG, 0, 0, 3, "KalmAnlageGrafik.prx", 1},
    {22, WG, kBedarf, kGEG, 0, 0, 3, "KalmHeizung.prx", 1},
    {23, WG, kBedarf, kGEG, 0, 0, 3, "KalmTrinkwasser.prx", 1},
    {24, WG, kBedarf, kGEG, 0, 0, 3, "KalmLueftung.prx", 1},
    {25, WG, kBedarf, kGEG, 0, 0, 3, nullptr, 0},  // not offered under the GEG
    {25, WG, kBedarf, k2014, 0, 0, 3, "KalmUnternehmererklaerung2014.prx", -1},
    {25, WG, kBedarf, k2009, 0, 0, 3, "KalmUnternehmererklaerung.prx", -1},
    {26, WG, kBedarf, kGEG, 0, 0, 3, "KalmWirtschaftlichkeit.prx", -1},
    {26, WG, kBedarf, k2009, 0, 0, 3, "KalmWirtschaftlichkeit.prx", -1},
    {27, WG, kBedarf, kGEG, 0, 0, 3, "GEGKfWNachweis.prx", 1},
    {27, WG, kBedarf, k2014, 0, 0, 3, "KfWNachweis.prx", 1},
    {27, WG, kBedarf, k2009, 0, 0, 3, "KfWNachweis.prx", 1},
};

class Vorbereitung : public DruckTest {
 protected:
  void Richte(const Wahl& w) {
    htPrj()->setGebTyp(w.gebTyp);
    b_->enAusweisArt = w.art;
    b_->enRegelwerk = w.regelwerk;
    b_->enEingabeVerfahren = 0;
    b_->enAnlagenVerfahren = w.anlage;
    if (w.anlage == 2) {
      auto* zweite = new CKalmHeizungStrang(b_);
      htPrj()->DefinePin(zweite);
      GetHeizungDaten(b_)->AddChild(zweite, 0, -1);
    }
    const bool wohnen = b_->IsWohngebaeude();
    auto& liste = wohnen ? b_->m_VerbrauchWohnen : b_->m_VerbrauchNichtwohnen;
    for (int i = 0; i < w.strom + w.andere; ++i) {
      auto* d = new CVerbrauchsdaten(b_, wohnen);
      d->Art = i < w.strom ? 3 : 0;
      liste.Add(d);
    }
    CreateReferenceVariant(b_->m_pReferenz, *b_);
    b_->m_pReferenz->enRegelwerk = w.regelwerk;
    b_->m_pReferenz->enAnlagenVerfahren = w.anlage;
  }
};

TEST_F(Vorbereitung, LayoutByTopicEditionKindSecondSheetAndDiagram) {
  for (const Wahl& w : kWahlen) {
    SCOPED_TRACE(testing::Message() << "topic " << w.thema << ", edition " << w.regelwerk << ", "
                                    << (w.datei != nullptr ? w.datei : "none"));
    TearDown();
    SetUp();
    Richte(w);
    ASSERT_EQ(Vorbereiten(w.thema), w.datei != nullptr);
    if (w.datei == nullptr) {
      EXPECT_EQ(Baum(), nullptr);
      continue;
    }
    EXPECT_EQ(Layout(), w.datei);
    const std::string pfad = engine_->GetLayoutPath().ToUtf8();
    EXPECT_EQ(pfad, htGetRootPath().ToUtf8() + "Kalm\\User-Standards\\PrintLayouts\\" + w.datei);
    if (w.saetze >= 0) {
      ASSERT_NE(Baum(), nullptr);
      EXPECT_EQ(Baum()->GetChildCount(), w.saetze);
    }
  }
}

// Detailed lines equal to a catalogue diagram's parts, one of each kind: the graphic layout
// of the installation overview, as for a diagram.
TEST_F(Vorbereitung, LinesMatchingACatalogueDiagramChooseTheGraphicLayout) {
  CKalmVariante& v = *b_;
  v.enAnlagenVerfahren = 2;
  CKalmEpDiagramm* passend = nullptr;
  for (INT_PTR i = 0; i < v.m_EpDiagramme.GetSize() && passend == nullptr; ++i) {
    CKalmEpDiagramm* d = v.m_EpDiagramme[i];
    if (d->pHzStrang != nullptr && d->pTwStrang != nullptr && d->pLuStrang != nullptr) passend = d;
  }
  ASSERT_NE(passend, nullptr) << "the catalogue has no diagram with all three parts";
  CopyProElementByNode(v.m_HzStraenge[0], passend->pHzStrang);
  CopyProElementByNode(v.m_TwStraenge[0], passend->pTwStrang);
  CopyProElementByNode(v.m_LuStraenge[0], passend->pLuStrang);
  ASSERT_TRUE(Vorbereiten(14));
  EXPECT_EQ(Layout(), "KalmAnlageGrafik.prx");
  // A second heating line matches no diagram.
  auto* zweite = new CKalmHeizungStrang(b_);
  htPrj()->DefinePin(zweite);
  GetHeizungDaten(b_)->AddChild(zweite, 0, -1);
  ASSERT_TRUE(Vorbereiten(14));
  EXPECT_EQ(Layout(), "KalmAnlage.prx");
}

// Prepared twice, a certificate page and a strand topic hold one record set: each
// preparation empties the tree first. The six strand topics share one tree.
TEST_F(Vorbereitung, PreparedTwiceOneRecordSet) {
  b_->enRegelwerk = kGEG;
  b_->m_strRegistriernummer = L"BY-2024-000123";
  for (int thema : {9, 15}) {
    SCOPED_TRACE(thema);
    ASSERT_TRUE(Vorbereiten(thema));
    const CDataTree* erster = Baum();
    ASSERT_TRUE(Vorbereiten(thema));
    EXPECT_EQ(Baum(), erster);
    ASSERT_EQ(Baum()->GetChildCount(), 1);
    EXPECT_EQ(Baum()->GetValueCount(), 0);
  }
  // The explanations record: the four head variables and the placeholder, once each.
  ASSERT_TRUE(Vorbereiten(9));
  EXPECT_EQ(Baum()->GetChild(0)->GetValueCount(), 5);
  ASSERT_TRUE(Vorbereiten(15));
  const CDataTree* strang = Baum();
  ASSERT_TRUE(Vorbereiten(16));
  EXPECT_EQ(Baum(), strang);
  EXPECT_EQ(Baum()->GetChildCount(), 1);
}

// Pages printed with their head only: the demand page of a consumption certificate, the
// consumption page of a demand certificate and the non-residential demand page.
TEST_F(Vorbereitung, HeadOnlyPages) {
  b_->m_strRegistriernummer = L"BY-2024-000123";
  struct Fall {
    int thema, gebTyp, art, regelwerk;
    const char* dat;
  } const faelle[] = {
      {3, WG, kVerbrauch, kGEG, "01.11.2020 (GEG 2020)"},
      {5, WG, kBedarf, k2014, "01.05.2014 (Kalm 2014)"},
      {4, NWG, kVerbrauch, k2014, "01.05.2014 (Kalm 2014)"},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.thema);
    htPrj()->setGebTyp(f.gebTyp);
    b_->enAusweisArt = f.art;
    b_->enRegelwerk = f.regelwerk;
    ASSERT_TRUE(Vorbereiten(f.thema));
    ASSERT_EQ(Baum()->GetChildCount(), 1);
    const CDataTree* r = Baum()->GetChild(0);
    ASSERT_EQ(r->GetValueCount(), 2);
    EXPECT_EQ(r->GetValues()[0].Name, L"VAR_REG");
    EXPECT_EQ(Wert(r, L"VAR_REG"), "BY-2024-000123");
    EXPECT_EQ(r->GetValues()[1].Name, L"VAR_DAT");
    EXPECT_EQ(Wert(r, L"VAR_DAT"), f.dat);
  }
}

// A layout the engine refuses: every topic answers false and leaves its tree as the last
// preparation left it (the head-only page 4 and the additional page 8 included).
TEST_F(Vorbereitung, RefusedLayoutAnswersFalseAndTouchesNoTree) {
  const std::filesystem::path leer =
      std::filesystem::temp_directory_path() / ("kalm_druck_" + std::to_string(::getpid()));
  std::filesystem::create_directories(leer / "Kalm" / "User-Standards" / "PrintLayouts");
  std::ofstream(leer / "Kalm" / "User-Standards" / "PrintLayouts" / "GEGEnergieAusweis2020_WG5.prx") << "<layout";
  const char* alt = std::getenv("KALM_ROOT");
  const std::string altRoot = alt != nullptr ? alt : "";
  struct Fall {
    int thema, gebTyp, art, regelwerk;
  } const faelle[] = {{9, WG, kBedarf, kGEG}, {4, NWG, kVerbrauch, k2014}, {8, WG, kBedarf, k2009},
                      {15, WG, kBedarf, kGEG}, {12, WG, kBedarf, kGEG}, {26, WG, kBedarf, kGEG}};
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.thema);
    htPrj()->setGebTyp(f.gebTyp);
    b_->enAusweisArt = f.art;
    b_->enRegelwerk = f.regelwerk;
    CPrintEngine::SetDataMode(true);
    ASSERT_TRUE(Vorbereiten(f.thema));
    const CDataTree* vorher = Baum();
    const int saetze = vorher != nullptr ? vorher->GetChildCount() : 0;
    CPrintEngine::SetDataMode(false);
    setenv("KALM_ROOT", leer.c_str(), 1);
    EXPECT_FALSE(Vorbereiten(f.thema));
    EXPECT_FALSE(engine_->HasLayout());
    EXPECT_EQ(Baum(), vorher);
    if (vorher != nullptr) {
      EXPECT_EQ(vorher->GetChildCount(), saetze);
    }
    if (alt != nullptr) {
      setenv("KALM_ROOT", altRoot.c_str(), 1);
    } else {
      unsetenv("KALM_ROOT");
    }
  }
  std::filesystem::remove_all(leer);
}

// The reference topics 19 and 21 to 24 and the KfW page need the twin also when asked to
// prepare; without it they answer false and touch nothing.
TEST_F(Vorbereitung, ReferenceTopicsWithoutTwin) {
  ASSERT_EQ(b_->m_pReferenz, nullptr);
  for (int thema : {19, 20, 21, 22, 23, 24, 27}) {
    SCOPED_TRACE(thema);
    EXPECT_FALSE(Vorbereiten(thema));
    EXPECT_TRUE(engine_->GetLayoutPath().IsEmpty());
    EXPECT_EQ(Baum(), nullptr);
  }
  // Quick entry: the guard refuses even with a twin.
  CreateReferenceVariant(b_->m_pReferenz, *b_);
  b_->enEingabeVerfahren = 1;
  for (int thema : {19, 21, 22, 23, 24}) EXPECT_FALSE(Vorbereiten(thema)) << thema;
  EXPECT_TRUE(Vorbereiten(20));
}

}  // namespace
}  // namespace kalm::test
