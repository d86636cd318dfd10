// The topics' availability for the base variant and its twin, the layout each chooses, and
// what a preparation leaves in the topic's tree. Expected topics are written out from the
// rules of the print dialog's topic table, row by row.
#include <algorithm>
#include <vector>

#include "calc/lu_erzeuger.h"
#include "calc/luftkanal.h"
#include "calc/referenzgebaeude.h"
#include "calc/strang_lueftung.h"
#include "catalogues/ep_diagramm.h"
#include "druck_fixture.h"
#include "frame/variante_ergebnis.h"
#include "../support/musterhaus.h"

namespace kalm::test {
namespace {

constexpr int k2009 = 0, k2014 = 1, kGEG = 2;
constexpr int kBedarf = 0, kVerbrauch = 1;

// How the installation is entered.
enum class Anlage {
  Diagramm,              // method 3, the diagram's ventilation part active
  DiagrammOhneLueftung,  // method 3, its ventilation part switched off
  Straenge,              // method 2, the one ventilation line switched off
  StraengeLueftung,      // method 2, the ventilation line on, no duct sections
  StraengeKanal,         // method 2, on, one duct section, a unit with heat recovery
  StraengeKanalAbluft,   // method 2, on, one duct section, an exhaust-air unit (kind 1)
};

struct Fall {
  const char* name;
  int gebTyp;  // host building type: 0 one-family house, 4 office
  int art;     // certificate kind
  int regelwerk;
  bool flaeche;  // Ve and A_N given
  int tipps;     // further recommendations of the base: the comparison list
  int eingabe;   // input method: 0 envelope, 1 quick entry
  Anlage anlage;
  bool zwilling;  // a reference twin exists (demand, envelope input, lines without ventilation)
  bool aktiv;
  std::vector<int> erwartet;
};

// The first ventilation unit of the catalogue whose kind is (or is not) an exhaust-air system.
int Geraet(bool abluft) {
  for (INT_PTR i = 0; i < g_LuErzeuger.GetSize(); ++i) {
    if ((g_LuErzeuger[i]->Art == CluErzeuger::kAbluft) == abluft) return g_LuErzeuger[i]->Id;
  }
  return -1;
}

class Verfuegbarkeit : public DruckTest {
 protected:
  void Richte(const Fall& f) {
    htPrj()->setGebTyp(f.gebTyp);
    CKalmVariante& v = *b_;
    v.enAusweisArt = f.art;
    v.enRegelwerk = f.regelwerk;
    v.enEingabeVerfahren = f.eingabe;
    v.m_nVolumenModus = 0;
    v.m_dGeschosshoehe = 2.5;
    v.m_dVeManuell = f.flaeche ? 480.0 : 0.0;
    v.m_dSeAN = f.flaeche ? 150.0 : 0.0;
    v.m_Verbrauch.AnWohnen = f.flaeche ? 150.0 : 0.0;
    v.m_Verbrauch.NgfNichtwohnen = f.flaeche ? 150.0 : 0.0;
    v.m_dANEingabe = f.flaeche ? 150.0 : 0.0;
    for (int i = 0; i < f.tipps; ++i) v.m_Tipps.Add(sTipp());
    RichteAnlage(v, f.anlage);
    if (f.zwilling) {
      CreateReferenceVariant(v.m_pReferenz, v);
      CKalmVariante& t = *v.m_pReferenz;
      t.enAusweisArt = kBedarf;
      t.enRegelwerk = f.regelwerk;
      t.enEingabeVerfahren = 0;
      t.m_nVolumenModus = 0;
      t.m_dGeschosshoehe = 2.5;
      t.m_dVeManuell = 480.0;
      RichteAnlage(t, Anlage::Straenge);
    }
    myExtensionModule.m_ModulItem.setIsAktiv(f.aktiv ? 1 : 0);
  }

  static void RichteAnlage(CKalmVariante& v, Anlage a) {
    const bool diagramm = a == Anlage::Diagramm || a == Anlage::DiagrammOhneLueftung;
    v.enAnlagenVerfahren = diagramm ? 3 : 2;
    if (diagramm) {
      // The diagram's own ventilation part, made when the first catalogue diagram has none.
      if (v.m_Diagramm.pLuStrang == nullptr) v.m_Diagramm.pLuStrang = new CKalmLueftungStrang(&v);
      v.m_Diagramm.pLuStrang->Aktiv = a == Anlage::Diagramm ? 1 : 0;
      return;
    }
    ASSERT_EQ(v.m_LuStraenge.GetSize(), 1);
    CKalmLueftungStrang& lu = *v.m_LuStraenge[0];
    lu.Aktiv = a == Anlage::Straenge ? 0 : 1;
    if (a == Anlage::StraengeKanal || a == Anlage::StraengeKanalAbluft) {
      lu.Kanaele.Add(LuftKanalAbschnitt());
      lu.LuErzeugerId = Geraet(a == Anlage::StraengeKanalAbluft);
      ASSERT_NE(lu.LuErzeugerId, -1);
    }
  }
};

using A = Anlage;
const std::vector<int> kWgBedarf{1, 3, 5, 7, 9, 12, 13, 14, 15, 16, 26};  // without ventilation, GEG

const Fall kFaelle[] = {
    {"residential demand GEG, diagram with ventilation", kEinfamilienhaus, kBedarf, kGEG, true, 0, 0, A::Diagramm, false, true,
     {1, 3, 5, 7, 9, 12, 13, 14, 15, 16, 17, 26}},
    // The contractor declaration exists up to the 2014 edition.
    {"residential demand 2014", kEinfamilienhaus, kBedarf, k2014, true, 0, 0, A::Diagramm, false, true,
     {1, 3, 5, 7, 9, 12, 13, 14, 15, 16, 17, 25, 26}},
    // 2009 without a comparison: no modernisation page.
    {"residential demand 2009, no comparison", kEinfamilienhaus, kBedarf, k2009, true, 0, 0, A::Diagramm, false, true,
     {1, 3, 5, 9, 12, 13, 14, 15, 16, 17, 25, 26}},
    {"residential demand 2009, one recommendation", kEinfamilienhaus, kBedarf, k2009, true, 1, 0, A::Diagramm, false, true,
     {1, 3, 5, 7, 9, 12, 13, 14, 15, 16, 17, 25, 26}},
    {"residential demand 2009, two recommendations", kEinfamilienhaus, kBedarf, k2009, true, 2, 0, A::Diagramm, false, true,
     {1, 3, 5, 7, 8, 9, 12, 13, 14, 15, 16, 17, 25, 26}},
    // GEG never offers the additional modernisation page, whatever the list.
    {"residential demand GEG, two recommendations", kEinfamilienhaus, kBedarf, kGEG, true, 2, 0, A::Diagramm, false, true,
     {1, 3, 5, 7, 9, 12, 13, 14, 15, 16, 17, 26}},
    // A_N 0: page 5 (head only) and the explanations stay.
    {"residential demand, A_N 0", kEinfamilienhaus, kBedarf, kGEG, false, 0, 0, A::Diagramm, false, true, {5, 9}},
    {"residential consumption GEG", kEinfamilienhaus, kVerbrauch, kGEG, true, 0, 0, A::Diagramm, false, true,
     {1, 3, 5, 7, 9}},
    {"residential consumption 2014, Ve 0", kEinfamilienhaus, kVerbrauch, k2014, false, 0, 0, A::Diagramm, false, true,
     {1, 5, 7, 9, 25}},
    {"residential consumption 2009, no comparison", kEinfamilienhaus, kVerbrauch, k2009, false, 0, 0, A::Diagramm, false,
     true, {1, 5, 9, 25}},
    {"residential consumption 2009, two recommendations", kEinfamilienhaus, kVerbrauch, k2009, false, 2, 0, A::Diagramm,
     false, true, {1, 5, 7, 8, 9, 25}},
    {"non-residential consumption GEG", kBuero, kVerbrauch, kGEG, true, 0, 0, A::Diagramm, false, true,
     {2, 4, 6, 7, 10, 11}},
    // 2009 never offers page 4.
    {"non-residential consumption 2009", kBuero, kVerbrauch, k2009, true, 0, 0, A::Diagramm, false, true,
     {2, 6, 10, 11, 25}},
    // No certificate page for a non-residential demand certificate; the heat-loss report
    // asks neither for a residential building nor for the active module.
    {"non-residential demand, qualifying duct", kBuero, kBedarf, k2014, true, 0, 0, A::StraengeKanal, false, true, {18, 25}},
    {"non-residential demand, exhaust-air unit", kBuero, kBedarf, k2014, true, 0, 0, A::StraengeKanalAbluft, false, true,
     {25}},
    {"module off, qualifying duct", kBuero, kBedarf, k2014, true, 0, 0, A::StraengeKanal, false, false, {18}},
    {"module off, residential demand", kEinfamilienhaus, kBedarf, kGEG, true, 0, 0, A::Diagramm, false, false, {}},
    {"lines, ventilation off", kEinfamilienhaus, kBedarf, kGEG, true, 0, 0, A::Straenge, false, true, kWgBedarf},
    // An active line without duct sections: the ventilation report, not the heat loss.
    {"lines, ventilation on, no ducts", kEinfamilienhaus, kBedarf, kGEG, true, 0, 0, A::StraengeLueftung, false, true,
     {1, 3, 5, 7, 9, 12, 13, 14, 15, 16, 17, 26}},
    {"residential demand, duct section", kEinfamilienhaus, kBedarf, kGEG, true, 0, 0, A::StraengeKanal, false, true,
     {1, 3, 5, 7, 9, 12, 13, 14, 15, 16, 17, 18, 26}},
    {"diagram, ventilation off", kEinfamilienhaus, kBedarf, kGEG, true, 0, 0, A::DiagrammOhneLueftung, false, true,
     kWgBedarf},
    // The twin's reports, with its ventilation off; no KfW page without its results.
    {"twin, envelope input", kEinfamilienhaus, kBedarf, kGEG, true, 0, 0, A::Straenge, true, true,
     {1, 3, 5, 7, 9, 12, 13, 14, 15, 16, 19, 20, 21, 22, 23, 26}},
    // Quick entry: the reference guard closes 19 and 21 to 24; 20 has no guard and asks
    // for the twin's own input method.
    {"twin, quick entry", kEinfamilienhaus, kBedarf, kGEG, true, 0, 1, A::Straenge, true, true,
     {1, 3, 5, 7, 9, 12, 14, 15, 16, 20, 26}},
};

TEST_F(Verfuegbarkeit, TopicsOfEachKindOfCertificate) {
  for (const Fall& f : kFaelle) {
    SCOPED_TRACE(f.name);
    TearDown();
    SetUp();
    Richte(f);
    const std::set<int> soll(f.erwartet.begin(), f.erwartet.end());
    EXPECT_EQ(AlleVerfuegbaren(), soll);
  }
}

// The KfW page needs the twin's H_T' and q_p and both success flags of the base's last run.
TEST_F(Verfuegbarkeit, KfWPageWithTheTwinsResultsAndTheBasesFlags) {
  Richte({"", kEinfamilienhaus, kBedarf, kGEG, true, 0, 0, A::Straenge, true, true, {}});
  CKalmVariante& t = *b_->m_pReferenz;
  for (const MusterBauteil& bt : kMusterhausBauteile) FuegeBauteilHinzu(t, bt);
  t.m_dHT = 100.0;
  t.m_dqp = 60.0;
  EXPECT_FALSE(Verfuegbar(27));
  b_->m_nRechenStatus[StatusIndex(enRechenStatus::Waermebilanz)] = 1;
  EXPECT_FALSE(Verfuegbar(27));
  b_->m_nRechenStatus[StatusIndex(enRechenStatus::Anlage)] = 1;
  EXPECT_TRUE(Verfuegbar(27));
  t.m_dqp = 0.0;
  EXPECT_FALSE(Verfuegbar(27));
}

// A project without any variant: nothing offered, nothing prepared, nothing touched.
TEST_F(Verfuegbarkeit, WithoutAVariantEveryTopicAnswersFalse) {
  item_->RemoveChild(b_, true);
  b_ = nullptr;
  ASSERT_EQ(GetBasisVariante(), nullptr);
  for (int t = 1; t <= kAnzahlThemen; ++t) {
    SCOPED_TRACE(t);
    EXPECT_FALSE(Verfuegbar(t));
    EXPECT_FALSE(Vorbereiten(t));
    EXPECT_TRUE(engine_->GetLayoutPath().IsEmpty());
    EXPECT_EQ(Baum(), nullptr);
  }
}

}  // namespace
}  // namespace kalm::test
