// The print topics: one root with 27 children in a fixed order, titles, codes, one engine
// per child that lasts, the list filled once, the root handed over on every call, and
// callbacks that offer nothing while the module holds no certificate project.
#include "frame_fixture.h"
#include "host/druck.h"
#include "trav/printengine.h"

namespace frame_test {
namespace {

// One expected child, in the order of the root's list; code is compared with m_nEleTyp.
struct Thema {
  const wchar_t* titel;
  int code;  // 0: the host's default
};

// Titles after translation with the marking prefix.
const Thema kErwartet[] = {
    {L"T:Energieausweis Deckblatt (Wohngebäude)", 6002},
    {L"T:Energieausweis Deckblatt (Nichtwohngebäude)", 6002},
    {L"T:Energieausweis Bedarf (Wohngebäude)", 6002},
    {L"T:Energieausweis Bedarf (Nichtwohngebäude)", 6002},
    {L"T:Energieausweis Verbrauch (Wohngebäude)", 6002},
    {L"T:Energieausweis Verbrauch (Nichtwohngebäude)", 6002},
    {L"T:Energieausweis Modernisierung", 6002},
    {L"T:Energieausweis Modernisierung (Zusatz)", 6002},
    {L"T:Energieausweis Erläuterungen (Wohngebäude)", 6002},
    {L"T:Energieausweis Erläuterungen (Nichtwohngebäude)", 6002},
    {L"T:Energieausweis Aushang (Nichtwohngebäude)", 6002},
    {L"T:Ergebnisse", 6000},
    {L"T:Gebäude-Daten", 6000},
    {L"T:Anlage: Allgemein", 6000},
    {L"T:Anlage: Heizung", 6000},
    {L"T:Anlage: Trinkwasser", 6000},
    {L"T:Anlage: Lüftung", 6000},
    {L"T:Anlage: Lüftung Wärmeverlust", 6000},
    {L"T:Ergebnisse <Referenzgebäude>", 6000},
    {L"T:Gebäude-Daten <Referenzgebäude>", 6000},
    {L"T:Anlage: Allgemein <Referenzgebäude>", 6000},
    {L"T:Anlage: Heizung <Referenzgebäude>", 6000},
    {L"T:Anlage: Trinkwasser <Referenzgebäude>", 6000},
    {L"T:Anlage: Lüftung <Referenzgebäude>", 6000},
    {L"T:Unternehmererklärung", 0},
    {L"T:Wirtschaftlichkeit", 0},
    {L"T:KfW-Nachweis", 6002},
};

// Turns the host's pointer list into a vector, so that a child can be compared with the row of the
// same index. GetNext hands out the element at pos and moves pos on, which is why the loop head
// has no step.
std::vector<CDruckThema*> Kinder(const CDruckThema& root) {
  std::vector<CDruckThema*> liste;
  for (POSITION pos = root.m_Kinder.GetHeadPosition(); pos != nullptr;) liste.push_back(root.m_Kinder.GetNext(pos));
  return liste;
}

class Druckthemen : public FrameTest {
 protected:
  // The prefix is set before the module loads, so titles made at any later point carry it. The
  // module is loaded undriven, which leaves the first InitDruckThemen call to the test itself.
  void SetUp() override {
    FrameTest::SetUp();
    CTranslationManager::GetInstance()->SetMarkingPrefix(L"T:");
    LadeModul(false);
  }
};

TEST_F(Druckthemen, RootWithTwentySevenChildrenInOrder) {
  modul_->InitDruckThemen();
  const auto roots = kalm::host::PrintTopicRoots();
  ASSERT_EQ(roots.size(), 1u);
  const CDruckThema& root = *roots[0];
  EXPECT_EQ(root.m_strTitel, L"T:GEG/Kalm");
  EXPECT_EQ(root.m_nModulId, 32);
  EXPECT_TRUE(root.m_bRoot);
  EXPECT_EQ(root.m_nRootNummer, 10);
  EXPECT_EQ(root.m_pCallback, nullptr);

  const auto kinder = Kinder(root);
  // The loop below indexes kErwartet with the children's index, so unequal lengths must end the
  // test here.
  ASSERT_EQ(kinder.size(), std::size(kErwartet));
  for (std::size_t i = 0; i < kinder.size(); ++i) {
    SCOPED_TRACE(i + 1);
    const CDruckThema& kind = *kinder[i];
    EXPECT_EQ(kind.m_strTitel, kErwartet[i].titel);
    EXPECT_EQ(kind.m_nEleTyp, kErwartet[i].code);
    EXPECT_EQ(kind.m_nModulId, 32);
    EXPECT_FALSE(kind.m_bRoot);
    ASSERT_NE(kind.m_pEngine, nullptr);
    // Each engine has to use the module's own translation object, the one behind g_pTranslation.
    EXPECT_EQ(kind.m_pEngine->GetTranslation(), Global<CTranslationModule*>(handle_, "g_pTranslation"));
    ASSERT_NE(kind.m_pCallback, nullptr);
    // The module is not driven, so there is no base variant: nothing is available or
    // prepared, with or without contexts.
    EXPECT_FALSE(kind.m_pCallback(0, 0, kind.m_pEngine));
    EXPECT_FALSE(kind.m_pCallback(1, 2, kind.m_pEngine));
    // Comparing with the earlier children alone covers each pair once: 27 children give 351 pairs,
    // and no two may share an engine or a callback.
    for (std::size_t j = 0; j < i; ++j) {
      EXPECT_NE(kinder[j]->m_pEngine, kind.m_pEngine) << j;
      EXPECT_NE(kinder[j]->m_pCallback, kind.m_pCallback) << j;
    }
  }
}

TEST_F(Druckthemen, SecondCallKeepsChildrenAndEnginesAndHandsTheRootOverAgain) {
  modul_->InitDruckThemen();
  CDruckThema* root = kalm::host::PrintTopicRoots().at(0);
  const auto kinder = Kinder(*root);
  std::vector<CPrintEngine*> engines;
  // The engine pointers are copied, because a second call could swap an engine inside the same
  // child and the comparison of the child list would not notice.
  for (CDruckThema* kind : kinder) engines.push_back(kind->m_pEngine);

  modul_->InitDruckThemen();
  ASSERT_EQ(kalm::host::PrintTopicRoots().size(), 1u);
  EXPECT_EQ(kalm::host::PrintTopicRoots()[0], root);
  EXPECT_EQ(Kinder(*root), kinder);
  for (std::size_t i = 0; i < kinder.size(); ++i) EXPECT_EQ(kinder[i]->m_pEngine, engines[i]) << i;

  const auto& uebergaben = kalm::host::GetRecords().topics;
  // The records log both hand-overs, while PrintTopicRoots still lists one root. A second filling
  // of the child list would show here as 54 instead of 27.
  ASSERT_EQ(uebergaben.size(), 2u);
  for (const auto& t : uebergaben) {
    EXPECT_EQ(t.root, root);
    EXPECT_EQ(t.children, 27);
  }
}

}  // namespace
}  // namespace frame_test
