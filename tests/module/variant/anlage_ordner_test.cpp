// The installation folders of a variant: the default subtree, and how adding and removing
// lines keeps the variant's line arrays and the relation lists in step.
#include <gtest/gtest.h>

#include "calc/strang_heizung.h"
#include "calc/strang_lueftung.h"
#include "calc/strang_trinkwasser.h"
#include "frame/anlage_ordner.h"
#include "frame/projekt_zugriff.h"
#include "frame/variante.h"

namespace {

// Builds a fresh variant with its default installation subtree for each test, then changes it
// through the folders' AddChild, RemoveChild and PostLoad. The fixture finds the folders by
// element type with Kind, which returns the first child of that type, or null when there is none
// or the cast fails. The tests compare three views of the same lines that have to agree: the
// folder's children, the variant's arrays and the relation lists, which know a line by its pin and
// not by its pointer.
template <class T>
T* Kind(CProElement* e, int typ) {
  POSITION pos = e->GetFirstChild(typ);
  return pos != nullptr ? dynamic_cast<T*>(e->GetNextChild(pos, typ)) : nullptr;
}

class AnlageOrdnerTest : public testing::Test {
 protected:
  // The project comes first because htPrj() is asked for the variant's pin, and the variant has
  // its pin before the default data is created. A failed ASSERT here makes gtest skip the test
  // body but still run TearDown, so the variant is deleted in that case too.
  void SetUp() override {
    kalm::host::NewProject();
    variante_ = new CKalmVariante;
    htPrj()->DefinePin(variante_);
    CreateVariantenDaten(variante_);
    anlage_ = Kind<CKalmAnlageDaten>(variante_, kTypAnlageDaten);
    ASSERT_NE(anlage_, nullptr);
    hz_ = Kind<CKalmHeizungDaten>(anlage_, kTypHeizungDaten);
    lu_ = Kind<CKalmLueftungDaten>(anlage_, kTypLueftungDaten);
    tw_ = Kind<CKalmTrinkwasserDaten>(anlage_, kTypTrinkwasserDaten);
    ASSERT_TRUE(hz_ != nullptr && lu_ != nullptr && tw_ != nullptr);
  }
  void TearDown() override { delete variante_; }

  CKalmVariante* variante_ = nullptr;
  // These four point into the tree below variante_ and are not deleted by the fixture.
  CKalmAnlageDaten* anlage_ = nullptr;
  CKalmHeizungDaten* hz_ = nullptr;
  CKalmLueftungDaten* lu_ = nullptr;
  CKalmTrinkwasserDaten* tw_ = nullptr;
};

TEST_F(AnlageOrdnerTest, VorgabeTeilbaum) {
  std::vector<int> typen;
  // GetNextChild moves pos on to the following child and leaves it null after the last one, which
  // is why the loop header has no step of its own.
  for (POSITION pos = anlage_->GetFirstChild(); pos != nullptr;) typen.push_back(anlage_->GetNextChild(pos)->GetEleTyp());
  // Comparing whole vectors pins down the order of the folders as well as their types.
  EXPECT_EQ(typen, (std::vector<int>{kTypTrinkwasserDaten, kTypLueftungDaten, kTypHeizungDaten, kTypDPDaten}));

  // One row per folder with its expected values. imArray is filled when the table is built, so it
  // holds the array sizes as the default data left them.
  struct Ordner {
    CProElement* ordner;
    const wchar_t* name;
    int nummer, icon;
    const wchar_t* strang;
    INT_PTR imArray;
  } const ordner[] = {
      {tw_, L"Trinkwasser", 1, 74, L"TW-Strang 1", variante_->m_TwStraenge.GetSize()},
      {lu_, L"Lüftung", 2, 76, L"LU-Strang 1", variante_->m_LuStraenge.GetSize()},
      {hz_, L"Heizung", 3, 72, L"HZ-Strang 1", variante_->m_HzStraenge.GetSize()},
  };
  for (const Ordner& o : ordner) {
    SCOPED_TRACE(CString(o.name).ToUtf8());
    EXPECT_EQ(o.ordner->Bezeichnung(), CString(o.name));
    EXPECT_EQ(o.ordner->GetNummer(), o.nummer);
    // Both bits of 0x30 have to be set; comparing with the mask rejects a folder that has just one
    // of them.
    EXPECT_EQ(o.ordner->GetFlags() & 0x30, 0x30);
    EXPECT_EQ(o.ordner->GetIconIndex(), o.icon);
    EXPECT_FALSE(o.ordner->UserWantToDelete());
    // Fatal, because the next lines fetch the first child and use it without a null check.
    ASSERT_EQ(o.ordner->GetChildCount(), 1);
    POSITION pos = o.ordner->GetFirstChild();
    CProElement* strang = o.ordner->GetNextChild(pos);
    EXPECT_EQ(strang->Bezeichnung(), CString(o.strang));
    EXPECT_EQ(strang->GetNummer(), 1);
    EXPECT_GT(strang->GetPin(), 0);
    EXPECT_EQ(o.imArray, 1);
  }
  EXPECT_EQ(anlage_->GetIconIndex(), 80);
  EXPECT_EQ(anlage_->getProNode(), nullptr);
  CKalmDPDaten* schemata = Kind<CKalmDPDaten>(anlage_, kTypDPDaten);
  ASSERT_NE(schemata, nullptr);
  EXPECT_EQ(schemata->GetIconIndex(), 82);
  EXPECT_EQ(schemata->GetChildCount(), 3);
  EXPECT_EQ(schemata->Notify(kNotifyNeuBerechnen), 0);
  // The given default lines are not related to each other when they are added (asked
  // without filling: a filling read relates the last line, which is the line's own rule).
  EXPECT_EQ(variante_->m_HzStraenge[0]->GetTwBeziehungen(false).GetCount(), 0);
}

TEST_F(AnlageOrdnerTest, NeuerHeizungsstrangBekommtDieNaechsteNummer) {
  hz_->AddChild(nullptr);
  // The second line has already raised the flags, so they are cleared here. What is checked
  // further down can then come only from adding the third line.
  variante_->m_bAnlageGeaendert = variante_->m_bErgebnisGeaendert = 0;
  variante_->ResetNeedToCalc();
  variante_->m_HzStraenge[0]->ResetNeedToCalc();
  auto* dritter = dynamic_cast<CKalmHeizungStrang*>(hz_->AddChild(nullptr));
  ASSERT_NE(dritter, nullptr);
  // The default line is number 1 and the one added at the top of the test number 2, so this one
  // gets 3 in both its name and its number.
  EXPECT_EQ(dritter->Bezeichnung(), CString(L"HZ-Strang 3"));
  EXPECT_EQ(dritter->GetNummer(), 3);
  EXPECT_EQ(dritter->GetOwner(), hz_);
  EXPECT_EQ(dritter->GetFlags() & 0x10, 0);
  ASSERT_EQ(variante_->m_HzStraenge.GetSize(), 3);
  EXPECT_EQ(variante_->m_HzStraenge[2], dritter);
  // The installation invalidation: flags, the host's state, and the lines marked.
  EXPECT_EQ(variante_->m_bAnlageGeaendert, 1);
  EXPECT_EQ(variante_->m_bErgebnisGeaendert, 1);
  EXPECT_TRUE(variante_->IsNeedToCalc());
  EXPECT_TRUE(variante_->m_HzStraenge[0]->IsNeedToCalc());

  // With the copy flag the folder makes a new line from the given one.
  auto* kopie = dynamic_cast<CKalmHeizungStrang*>(hz_->AddChild(dritter, 1));
  ASSERT_NE(kopie, nullptr);
  EXPECT_NE(kopie, dritter);
  EXPECT_NE(kopie->GetPin(), dritter->GetPin());
  EXPECT_EQ(kopie->GetOwner(), hz_);
  EXPECT_EQ(kopie->GetNummer(), 4);
  EXPECT_EQ(variante_->m_HzStraenge.GetSize(), 4);
  // The source line keeps its place in the folder: the copy flag adds a line and moves none.
  EXPECT_EQ(dritter->GetOwner(), hz_);
}

TEST_F(AnlageOrdnerTest, NeueStraengeBeziehenSichAufDenEinzigenHeizungsstrang) {
  // The default data holds exactly one heating line, which is the condition for the automatic
  // relation checked below.
  CKalmHeizungStrang* heizung = variante_->m_HzStraenge[0];
  CProElement* lu = lu_->AddChild(nullptr);
  CProElement* tw = tw_->AddChild(nullptr);
  EXPECT_TRUE(heizung->GetLuBeziehungen().Contains(lu->GetPin()));
  EXPECT_TRUE(heizung->GetTwBeziehungen(false).Contains(tw->GetPin()));

  // A given line is never related automatically.
  auto* gegeben = new CKalmLueftungStrang(variante_);
  // The relation lists are searched by pin, so the line gets its own before it is added and looked
  // up.
  htPrj()->DefinePin(gegeben);
  lu_->AddChild(gegeben);
  EXPECT_FALSE(heizung->GetLuBeziehungen().Contains(gegeben->GetPin()));

  // With two heating lines nothing is related.
  hz_->AddChild(nullptr);
  CProElement* lu2 = lu_->AddChild(nullptr);
  EXPECT_FALSE(heizung->GetLuBeziehungen().Contains(lu2->GetPin()));
  tw_->AddChild(nullptr);
  // The one entry is the line added at the top of the test, while there was a single heating line.
  // The drinking water line just added is in neither heating line's list.
  EXPECT_EQ(heizung->GetTwBeziehungen(false).GetCount(), 1);
  EXPECT_EQ(variante_->m_HzStraenge[1]->GetTwBeziehungen(false).GetCount(), 0);
}

TEST_F(AnlageOrdnerTest, EntfernenHaeltArraysUndBeziehungenGleich) {
  CKalmHeizungStrang* heizung = variante_->m_HzStraenge[0];
  CKalmLueftungStrang* lueftung = variante_->m_LuStraenge[0];
  // The default lines start unrelated, so this relation is entered by hand. Without it the check
  // after removing the heating line would pass even if nothing were cleaned up.
  lueftung->GetHzBeziehungen().Add(heizung->GetPin(), 1.0);
  auto* lu2 = dynamic_cast<CKalmLueftungStrang*>(lu_->AddChild(nullptr));
  ASSERT_TRUE(heizung->GetLuBeziehungen().Contains(lu2->GetPin()));
  // Taken after lu2 was related, so the count includes lu2; an equal count after the removal means
  // that its entry stays in the list.
  const int luVorher = heizung->GetLuBeziehungen().GetCount();

  // Removing a ventilation line leaves the heating line's list as it is.
  EXPECT_TRUE(lu_->RemoveChild(lu2, true));
  EXPECT_EQ(variante_->m_LuStraenge.GetSize(), 1);
  EXPECT_EQ(heizung->GetLuBeziehungen().GetCount(), luVorher);

  // Removing the heating line drops its number from the ventilation line's relations.
  const int pin = heizung->GetPin();
  EXPECT_TRUE(hz_->RemoveChild(heizung, true));
  EXPECT_FALSE(lueftung->GetHzBeziehungen().Contains(pin));
  EXPECT_EQ(variante_->m_HzStraenge.GetSize(), 0);

  // This line was never added to the folder. RemoveChild has to answer false for an element that
  // is not its child, and also for null.
  CKalmHeizungStrang fremd;
  EXPECT_FALSE(hz_->RemoveChild(&fremd, false));
  EXPECT_FALSE(hz_->RemoveChild(nullptr, false));
}

TEST_F(AnlageOrdnerTest, LeererOrdnerBekommtBeimLadenEinenStrang) {
  POSITION pos = lu_->GetFirstChild();
  lu_->RemoveChild(lu_->GetNextChild(pos), true);
  ASSERT_EQ(lu_->GetChildCount(), 0);
  // PostLoad fills an empty folder with one line, and the variant's array has to follow.
  lu_->PostLoad();
  EXPECT_EQ(lu_->GetChildCount(), 1);
  EXPECT_EQ(variante_->m_LuStraenge.GetSize(), 1);
  // A second call finds a child and adds nothing, so loading repeatedly does not pile up lines.
  lu_->PostLoad();
  EXPECT_EQ(lu_->GetChildCount(), 1);
}

}  // namespace
