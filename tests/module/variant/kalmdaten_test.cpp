// The certificate project's attribute "KALMDATEN": round trip, short lists from older or
// damaged files, and the climate defaults applied on reading.
#include <gtest/gtest.h>

#include <memory>

#include "frame/projekt_item.h"

namespace {

// A fresh project comes before each test, as the items are created inside the current project.
class KalmdatenTest : public testing::Test {
 protected:
  void SetUp() override { kalm::host::NewProject(); }

  // The attribute value with the given values, in order.
  template <class... T>
  static CString Liste(T... werte) {
    // The list is encoded by the project's own class, so an expected string follows the same
    // format rules as a written one. Position alone identifies a value; there are no keys.
    CProAttBase liste;
    liste.setSubStringReset();
    (liste.setSubString(werte), ...);
    liste.setSubStringFlush();
    return liste.GetValue();
  }
};

TEST_F(KalmdatenTest, RundreiseUeberDenKnoten) {
  CKalmProjektItem quelle;
  // Apart from the base index, the values set here differ from the defaults, so a field that is
  // not written or not read shows up in the target.
  quelle.m_nBasisIndex = 0;
  quelle.m_nZeitraum = 25;
  quelle.m_dRsi[0] = 0.11, quelle.m_dRse[0] = 0.05;
  quelle.m_dRsi[1] = 0.14, quelle.m_dRse[1] = 0.06;
  quelle.m_dRsi[2] = 0.18, quelle.m_dRse[2] = 0.07;
  quelle.m_dHeiztageVor1995 = 270.5;
  quelle.m_dHeiztageAb1995 = 180.25;
  quelle.m_dGradtageVor1995 = 3500.0;
  quelle.m_dGradtageAb1995 = 2800.1;
  quelle.m_dPreisHeizung = 0.1;
  quelle.m_dPreisLueftung = 0.2;
  quelle.m_dPreisWarmwasser = 0.3;
  // A third has no finite decimal form. The exact comparison below holds only if enough digits are
  // written to recover the same double.
  quelle.m_dPreisStrom = 1.0 / 3.0;
  // The text mixes separators, quotes and an umlaut, which must neither split the list nor shift
  // the value after it.
  quelle.m_strWetterstation = L"Potsdam; \"Süd\"|1";
  quelle.m_bElektrWarmwasserReferenz = 0;

  std::unique_ptr<CProNodeBase> knoten(quelle.getProNode());
  // The attribute belongs to the node, so knoten has to live until its value has been read.
  const CProNodeAttribut* attribut = knoten->findAttr(kAttributKalmdaten);
  ASSERT_NE(attribut, nullptr);
  CKalmProjektItem ziel;
  // This form takes the attribute's name and text and returns true when the item has used it.
  ASSERT_TRUE(ziel.setProNode(kAttributKalmdaten, attribut->GetValue().GetString(), true));
  EXPECT_EQ(ziel.m_nZeitraum, 25);
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(ziel.m_dRsi[i], quelle.m_dRsi[i]);
    EXPECT_EQ(ziel.m_dRse[i], quelle.m_dRse[i]);
  }
  EXPECT_EQ(ziel.m_dHeiztageVor1995, 270.5);
  EXPECT_EQ(ziel.m_dHeiztageAb1995, 180.25);
  EXPECT_EQ(ziel.m_dGradtageVor1995, 3500.0);
  EXPECT_EQ(ziel.m_dGradtageAb1995, 2800.1);
  EXPECT_EQ(ziel.m_dPreisHeizung, 0.1);
  EXPECT_EQ(ziel.m_dPreisLueftung, 0.2);
  EXPECT_EQ(ziel.m_dPreisWarmwasser, 0.3);
  EXPECT_EQ(ziel.m_dPreisStrom, 1.0 / 3.0);
  EXPECT_EQ(ziel.m_strWetterstation, quelle.m_strWetterstation);
  EXPECT_EQ(ziel.m_bElektrWarmwasserReferenz, 0);
  // The older economy values are always written as not given, and so become it.
  for (double d : ziel.m_dAltWirtschaft) EXPECT_EQ(d, -1.0);
  for (double d : quelle.m_dAltWirtschaft) EXPECT_EQ(d, -1.0);
}

TEST_F(KalmdatenTest, PositionenStehenInFesterReihenfolge) {
  CKalmProjektItem p;
  // The resistance pairs are stored in the order 0, 2, 1, which the values 1 to 6 make visible.
  // The round trip cannot guard this, since the same swap in writing and reading would cancel out.
  p.m_dRsi[0] = 1, p.m_dRse[0] = 2, p.m_dRsi[2] = 3, p.m_dRse[2] = 4, p.m_dRsi[1] = 5, p.m_dRse[1] = 6;
  std::unique_ptr<CProNodeBase> knoten(p.getProNode());
  // The first value is the base index, then come seven older economy values, the period of 20, the
  // six resistances, the climate values, the prices, the station name and the flag. Inserting a
  // value in the middle would shift all later ones in stored projects.
  const CString erwartet = Liste(0, -1.0, -1.0, -1.0, -1.0, -1.0, -1.0, -1.0, 20, 1.0, 2.0, 3.0, 4.0, 5.0, 6.0, 275.0,
                                 185.0, 3600.0, 2900.0, 0.04, 0.04, 0.04, 0.16, CString(), 1);
  EXPECT_EQ(knoten->findAttr(kAttributKalmdaten)->GetValue(), erwartet);
}

// A list cut short (older files) sets what it holds and leaves the rest at its default.
TEST_F(KalmdatenTest, KurzeListeSetztNurWasSieHat) {
  CKalmProjektItem p;
  // The list stops after nine values: the index, seven economy values and the period. The
  // resistances and all that follows are absent.
  ASSERT_TRUE(p.setProNode(kAttributKalmdaten, Liste(1, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 30).GetString(), true));
  EXPECT_EQ(p.m_nBasisIndex, 1);
  EXPECT_EQ(p.m_dAltWirtschaft[6], 0.5);
  EXPECT_EQ(p.m_nZeitraum, 30);
  EXPECT_EQ(p.m_dRsi[0], 0.10);
  EXPECT_EQ(p.m_dHeiztageVor1995, 275.0);
  EXPECT_EQ(p.m_dPreisStrom, 0.16);
  EXPECT_EQ(p.m_bElektrWarmwasserReferenz, 1);
}

TEST_F(KalmdatenTest, KlimaVorgabenBeimLesen) {
  // A climate value of 0 or less counts as missing. One missing value replaces both of its pair,
  // so {270, -1} becomes {185, 185} and the valid 270 is dropped. Heating days and degree days are
  // judged separately.
  struct Fall {
    const char* name;
    double heiztage[2], gradtage[2];
    double heiztageDanach[2], gradtageDanach[2];
  } const faelle[] = {
      {"both given", {270, 180}, {3500, 2800}, {270, 180}, {3500, 2800}},
      // Both of a pair become the values from 1995 on, not 275 and 3600.
      {"heating period before 1995 zero", {0, 180}, {3500, 2800}, {185, 185}, {3500, 2800}},
      {"heating period from 1995 negative", {270, -1}, {3500, 2800}, {185, 185}, {3500, 2800}},
      {"degree days before 1995 zero", {270, 180}, {0, 2800}, {270, 180}, {2900, 2900}},
      {"everything zero", {0, 0}, {0, 0}, {185, 185}, {2900, 2900}},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    CKalmProjektItem p;
    // The list ends with the degree days; prices, station and flag keep their defaults and do not
    // matter here.
    const CString wert = Liste(0, -1.0, -1.0, -1.0, -1.0, -1.0, -1.0, -1.0, 20, 0.1, 0.04, 0.17, 0.04, 0.13, 0.04,
                               f.heiztage[0], f.heiztage[1], f.gradtage[0], f.gradtage[1]);
    ASSERT_TRUE(p.setProNode(kAttributKalmdaten, wert.GetString(), true));
    EXPECT_EQ(p.m_dHeiztageVor1995, f.heiztageDanach[0]);
    EXPECT_EQ(p.m_dHeiztageAb1995, f.heiztageDanach[1]);
    EXPECT_EQ(p.m_dGradtageVor1995, f.gradtageDanach[0]);
    EXPECT_EQ(p.m_dGradtageAb1995, f.gradtageDanach[1]);
  }
}

TEST_F(KalmdatenTest, NegativerBasisindexWirdNull) {
  CKalmProjektItem p;
  // A one-value list is enough to reach the base index, and a negative one is raised to 0.
  ASSERT_TRUE(p.setProNode(kAttributKalmdaten, Liste(-7).GetString(), true));
  EXPECT_EQ(p.m_nBasisIndex, 0);
}

TEST_F(KalmdatenTest, AndereNamenGehenAnDieBasis) {
  CKalmProjektItem p;
  // The name has to match in case and in full length: lower case and an added digit are both
  // refused.
  EXPECT_FALSE(p.setProNode(L"kalmdaten", Liste(3).GetString(), true));
  EXPECT_FALSE(p.setProNode(L"KALMDATEN2", Liste(3).GetString(), true));
  // Had either list been read, the index would be 3.
  EXPECT_EQ(p.m_nBasisIndex, 0);
}

}  // namespace
