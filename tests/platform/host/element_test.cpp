// Elements: numbers from DefinePin, the child list and its filters, walking the project,
// the calculation run, copies through the node, and what a node reader keeps.
#include <algorithm>
#include <functional>
#include <memory>

#include "host_test_util.h"
#include "trav/nodefile.h"

namespace {

using namespace host_test;

using Element = HostTest;

TEST_F(Element, DefinePinKeepsAFreePositiveNumberAndGivesTheNextOneOtherwise) {
  CProjekt* projekt = htPrj();
  CProElement taken(42);
  taken.SetPin(40);
  ASSERT_EQ(projekt->DefinePin(&taken), 40);
  struct Case {
    int stored;
    int expected;
  };
  const Case cases[] = {
      {0, 41},   // new element: one above the highest number
      {-5, 42},  // not positive: likewise
      {40, 43},  // taken by another element
      {7, 7},    // free: kept
  };
  std::vector<std::unique_ptr<CProElement>> elements;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    elements.push_back(std::make_unique<CProElement>(42));
    elements.back()->SetPin(c.stored);
    EXPECT_EQ(projekt->DefinePin(elements.back().get()), c.expected);
    EXPECT_EQ(projekt->GetPinel(c.expected), elements.back().get());
    // Registering again changes nothing.
    EXPECT_EQ(projekt->DefinePin(elements.back().get()), c.expected);
  }
  EXPECT_EQ(projekt->GetPinel(40), &taken);
  elements.pop_back();  // a deleted element leaves the lookup
  EXPECT_EQ(projekt->GetPinel(7), nullptr);
}

TEST_F(Element, ChildListFiltersByTypeOnTheFirstStepOrOnEveryStep) {
  CProElement parent(50);
  for (int type : {6, 1, 5, 1, 6}) parent.AddChild(new CProElement(type));
  auto types = [](const std::vector<CProElement*>& list) {
    std::vector<int> t;
    for (CProElement* e : list) t.push_back(e->GetEleTyp());
    return t;
  };
  EXPECT_EQ(types(Children(&parent)), (std::vector<int>{6, 1, 5, 1, 6}));
  EXPECT_EQ(types(Children(&parent, 1)), (std::vector<int>{1, 1}));
  // A filter on GetFirstChild only: the walk starts at the first of the type and goes on unfiltered.
  std::vector<int> fromFirst;
  for (POSITION pos = parent.GetFirstChild(5); pos != nullptr;) fromFirst.push_back(parent.GetNextChild(pos)->GetEleTyp());
  EXPECT_EQ(fromFirst, (std::vector<int>{5, 1, 6}));
  EXPECT_EQ(parent.GetFirstChild(9), nullptr);

  // Insertion at a position, removal with and without deleting.
  auto* first = parent.AddChild(new CProElement(2), 0, 0);
  EXPECT_EQ(Children(&parent).front(), first);
  EXPECT_EQ(first->GetOwner(), &parent);
  EXPECT_TRUE(parent.RemoveChild(first, false));
  EXPECT_EQ(first->GetOwner(), nullptr);
  EXPECT_FALSE(parent.RemoveChild(first, false));
  delete first;
  EXPECT_EQ(parent.GetChildCount(), 5);
  parent.neunummerierung();
  EXPECT_EQ(parent.nextFreeChildNummer(), 6);
}

TEST_F(Element, GetFirstProEleWalksTheWholeProjectInTreeOrder) {
  CProjekt* projekt = htPrj();
  CProElement* erstes = projekt->getCurGebaeude();
  CProElement* zweites = projekt->NewGebaeude(L"Zwei");
  auto* raum = erstes->AddChild(new CProElement(5));
  raum->AddChild(new CProElement(6));
  zweites->AddChild(new CProElement(5));
  std::vector<CProElement*> raeume;
  for (POSITION pos = projekt->GetFirstProEle(5); pos != nullptr;) raeume.push_back(projekt->GetNextProEle(5, pos));
  ASSERT_EQ(raeume.size(), 2u);
  EXPECT_EQ(raeume[0], raum);
  EXPECT_EQ(raeume[1]->GetOwner(), zweites);
  EXPECT_EQ(projekt->GetFirstProEle(77), nullptr);
}

// The current building is known without a search while the building list is unchanged
// (opening made each building current in turn and searched the list at every question);
// once the list changes, a building taken out is no longer current.
TEST_F(Element, CurrentBuildingAfterChangesOfTheList) {
  struct Fall {
    const char* name;
    // Changes the list of buildings a, b, c with b current; answers the current one then.
    std::function<CProElement*(CProjekt*, CProElement* a, CProElement* b)> aendere;
  } const faelle[] = {
      {"unchanged", [](CProjekt*, CProElement*, CProElement* b) { return b; }},
      {"another building added", [](CProjekt* p, CProElement*, CProElement* b) {
         p->NewGebaeude(L"d");
         return b;
       }},
      {"b taken out and deleted", [](CProjekt* p, CProElement* a, CProElement* b) {
         p->RemoveChild(b, true);
         return a;
       }},
      {"b taken out, then put back", [](CProjekt* p, CProElement*, CProElement* b) {
         p->RemoveChild(b, false);
         p->AddChild(b);
         return b;
       }},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    CProjekt* projekt = kalm::host::NewProject();
    CProElement* a = projekt->getCurGebaeude();
    CProElement* b = projekt->NewGebaeude(L"b");
    projekt->NewGebaeude(L"c");
    projekt->setCurGebaeude(b);
    ASSERT_EQ(projekt->getCurGebaeude(), b);
    CProElement* erwartet = f.aendere(projekt, a, b);
    EXPECT_EQ(projekt->getCurGebaeude(), erwartet);
  }
}

// A walk through GetNextProEle keeps its place between steps (each step searched the tree
// from its start before: 5 000 buildings took a minute); a change of the tree between two
// steps is seen as a walk from the start would see it.
TEST_F(Element, GetNextProEleAfterChangesBetweenSteps) {
  struct Fall {
    const char* name;
    // Changes the tree once the walk has answered the first room of building a; answers the
    // names the rest of the walk gives, as a search from the start finds them.
    std::function<std::vector<CString>(CProjekt*, CProElement* a, CProElement* b)> aendere;
  } const faelle[] = {
      {"unchanged", [](CProjekt*, CProElement*, CProElement*) { return std::vector<CString>{L"a2", L"B", L"b1"}; }},
      {"a room added to the room",
       [](CProjekt*, CProElement* a, CProElement*) {
         Children(a).front()->AddChild(new CProElement(5))->setBezeichnung(L"a1x");
         return std::vector<CString>{L"a2", L"B", L"b1"};  // the walk is past a1's children
       }},
      // The element the walk holds as its next left the tree: the walk ends.
      {"the next room taken out",
       [](CProjekt*, CProElement* a, CProElement*) {
         a->RemoveChild(Children(a).back(), true);
         return std::vector<CString>{};
       }},
      {"building b taken out",
       [](CProjekt* p, CProElement*, CProElement* b) {
         p->RemoveChild(b, true);
         return std::vector<CString>{L"a2"};
       }},
      {"a building put in after a",
       [](CProjekt* p, CProElement*, CProElement*) {
         p->AddChild(new CGebaeude, 0, 2)->setBezeichnung(L"N");
         return std::vector<CString>{L"a2", L"N", L"B", L"b1"};
       }},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    CProjekt* projekt = kalm::host::NewProject();
    CProElement* a = projekt->getCurGebaeude();
    a->setBezeichnung(L"A");
    a->AddChild(new CProElement(5))->setBezeichnung(L"a1");
    a->AddChild(new CProElement(5))->setBezeichnung(L"a2");
    CProElement* b = projekt->NewGebaeude(L"B");
    b->AddChild(new CProElement(5))->setBezeichnung(L"b1");
    // Elements of types 1 (buildings) and 5 (rooms) only: the catalogue root is left out.
    auto gesucht = [](CProElement* e) { return e->GetEleTyp() == 1 || e->GetEleTyp() == 5; };
    POSITION pos = projekt->GetFirstProEle(0);
    CProElement* e = nullptr;
    do {
      e = projekt->GetNextProEle(0, pos);
    } while (e != nullptr && e->Bezeichnung() != L"a1");
    ASSERT_NE(e, nullptr);
    // The walk has answered a1 and holds a2 as its next; the change comes now.
    const std::vector<CString> erwartet = f.aendere(projekt, a, b);
    std::vector<CString> rest;
    while (pos != nullptr) {
      CProElement* y = projekt->GetNextProEle(0, pos);
      if (y != nullptr && gesucht(y)) rest.push_back(y->Bezeichnung());
    }
    EXPECT_EQ(rest, erwartet);
  }
}

// The same for a long list of buildings, whose walk steps along a copy of the list kept
// across walks: 100 buildings H0..H99, a walk stopped once it answered H9 (holding H10).
TEST_F(Element, GetNextProEleThroughALongListAfterChangesBetweenSteps) {
  auto namen = [](int von, int bis) {
    std::vector<CString> n;
    for (int i = von; i < bis; ++i) n.push_back(L"H" + CString(std::to_wstring(i).c_str()));
    return n;
  };
  struct Fall {
    const char* name;
    std::function<std::vector<CString>(CProjekt*)> aendere;
  } const faelle[] = {
      {"unchanged", [&](CProjekt*) { return namen(10, 100); }},
      // H10 is the walk's next already: N comes after it.
      {"a building put in after H10",
       [&](CProjekt* p) {
         const std::vector<CProElement*> alle = Children(p);
         const auto h10 = std::find_if(alle.begin(), alle.end(), [](CProElement* c) { return c->Bezeichnung() == L"H10"; });
         p->AddChild(new CGebaeude, 0, static_cast<int>(h10 - alle.begin()) + 1)->setBezeichnung(L"N");
         std::vector<CString> n{L"H10", L"N"};
         for (const CString& h : namen(11, 100)) n.push_back(h);
         return n;
       }},
      {"the next building taken out",
       [&](CProjekt* p) {
         p->RemoveChild(Children(p, 1)[10], true);
         return std::vector<CString>{};
       }},
      {"the last building taken out",
       [&](CProjekt* p) {
         p->RemoveChild(Children(p, 1).back(), true);
         return namen(10, 99);
       }},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    CProjekt* projekt = kalm::host::NewProject();
    projekt->getCurGebaeude()->setBezeichnung(L"H0");
    for (int i = 1; i < 100; ++i) projekt->NewGebaeude(L"H" + CString(std::to_wstring(i).c_str()));
    auto gebaeude = [](CProElement* e) { return e != nullptr && e->GetEleTyp() == 1; };
    // A whole walk first, so that the second one finds the kept copy.
    std::vector<CString> ganz;
    for (POSITION pos = projekt->GetFirstProEle(0); pos != nullptr;) {
      CProElement* e = projekt->GetNextProEle(0, pos);
      if (gebaeude(e)) ganz.push_back(e->Bezeichnung());
    }
    ASSERT_EQ(ganz, namen(0, 100));
    POSITION pos = projekt->GetFirstProEle(0);
    CProElement* e = nullptr;
    do {
      e = projekt->GetNextProEle(0, pos);
    } while (e != nullptr && e->Bezeichnung() != L"H9");
    ASSERT_NE(e, nullptr);
    const std::vector<CString> erwartet = f.aendere(projekt);
    std::vector<CString> rest;
    while (pos != nullptr) {
      CProElement* y = projekt->GetNextProEle(0, pos);
      if (gebaeude(y)) rest.push_back(y->Bezeichnung());
    }
    EXPECT_EQ(rest, erwartet);
  }
}

TEST_F(Element, GetFirstProEleGoesOnIntoTheModulesTreesAndEndsAtAnElementTakenOut) {
  const HMODULE handle = LoadTestModule();
  CProjekt* projekt = htPrj();
  CProElement* item = Export<CProElement* (*)(CProElement*)>(handle, "TestItemOf")(htCurGeb());
  ASSERT_NE(item, nullptr);
  CProElement* variante = Children(item).front();
  CProElement* ordner = Children(variante).front();
  constexpr int kTypOrdner = 7003;  // the test module's folder, held by the building's extension
  POSITION pos = projekt->GetFirstProEle(kTypOrdner);
  EXPECT_EQ(projekt->GetNextProEle(kTypOrdner, pos), ordner);
  EXPECT_EQ(pos, nullptr);
  std::vector<CProElement*> alle;
  for (pos = projekt->GetFirstProEle(0); pos != nullptr;) alle.push_back(projekt->GetNextProEle(0, pos));
  EXPECT_EQ(alle.front(), projekt);
  EXPECT_EQ(std::vector<CProElement*>(alle.end() - 3, alle.end()), (std::vector<CProElement*>{item, variante, ordner}));

  // An element taken out between two steps ends the walk.
  auto* raum = htCurGeb()->AddChild(new CProElement(5));
  htCurGeb()->AddChild(new CProElement(5));
  pos = projekt->GetFirstProEle(5);
  ASSERT_EQ(reinterpret_cast<CProElement*>(pos), raum);
  ASSERT_TRUE(htCurGeb()->RemoveChild(raum, false));
  EXPECT_EQ(projekt->GetNextProEle(5, pos), nullptr);
  EXPECT_EQ(pos, nullptr);
  delete raum;

  // Without a building the module's root, which asks for one, shows nothing, and asking ends.
  ASSERT_TRUE(projekt->RemoveChild(htCurGeb(), true));
  EXPECT_EQ(projekt->GetFirstProEle(kalm::host::kTypGebaeude), nullptr);
  EXPECT_EQ(projekt->GetFirstProEle(kTypOrdner), nullptr);
}

TEST_F(Element, CalculateRunsThePhasesInOrderOverProjectAndModuleTreesAndClearsTheMarks) {
  const HMODULE handle = LoadTestModule();
  CProElement* item = Export<CProElement* (*)(CProElement*)>(handle, "TestItemOf")(htCurGeb());
  ASSERT_NE(item, nullptr);
  CProElement* zweite = Export<CProElement* (*)(CProElement*)>(handle, "TestNeueVariante")(item);
  CProElement* erste = Children(item).front();
  // Marking the building reaches the module's data through the extension only when the
  // extension passes it on; mark the variant itself.
  erste->NeedToCalc(0, false, nullptr, nullptr);
  EXPECT_TRUE(erste->IsNeedToCalc());
  EXPECT_FALSE(zweite->IsNeedToCalc());
  Export<void (*)()>(handle, "TestPhasenLeeren")();
  htPrj()->Calculate(false);
  int count = 0;
  const int* phasen = Export<const int* (*)(int*)>(handle, "TestPhasen")(&count);
  EXPECT_EQ(std::vector<int>(phasen, phasen + count), (std::vector<int>{0, 0, 100 + erste->GetPin(), 1, 3, 3}));
  EXPECT_FALSE(erste->IsNeedToCalc());

  // CalculateAll marks everything first.
  Export<void (*)()>(handle, "TestPhasenLeeren")();
  htPrj()->CalculateAll(false);
  phasen = Export<const int* (*)(int*)>(handle, "TestPhasen")(&count);
  EXPECT_EQ(std::vector<int>(phasen, phasen + count),
            (std::vector<int>{0, 0, 100 + erste->GetPin(), 100 + zweite->GetPin(), 3, 3}));
}

TEST_F(Element, NeedToCalcReachesChildrenWhenAskedAndFillsTheList) {
  CProElement* gebaeude = htCurGeb();
  auto* raum = gebaeude->AddChild(new CProElement(5));
  CPtrList liste;
  gebaeude->NeedToCalc(4, false, &liste);
  EXPECT_EQ(gebaeude->GetNeedToCalc(), 4);
  EXPECT_FALSE(raum->IsNeedToCalc());
  EXPECT_EQ(liste.GetCount(), 1);
  gebaeude->NeedToCalc(0, true, &liste);
  EXPECT_EQ(raum->GetNeedToCalc(), kalm::host::kNeedCalcAlles);
  EXPECT_EQ(liste.GetCount(), 3);
}

TEST_F(Element, CopyThroughTheNodeGetsNewNumbersAndRecordsItsOriginal) {
  const HMODULE handle = LoadTestModule();
  CProElement* item = Export<CProElement* (*)(CProElement*)>(handle, "TestItemOf")(htCurGeb());
  CProElement* original = Children(item).front();
  Export<void (*)(CProElement*, double)>(handle, "TestSetWert")(original, 3.25);
  original->setBezeichnung(L"Basis");

  CProElement* copy = htPrj()->CopyProElement(original, item);
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy->GetPin(), original->GetPin());
  EXPECT_GT(copy->GetPin(), 0);
  EXPECT_EQ(copy->Bezeichnung(), L"Basis");
  EXPECT_EQ(Export<double (*)(CProElement*)>(handle, "TestGetWert")(copy), 3.25);
  EXPECT_EQ(Children(item).back(), copy);
  EXPECT_EQ(original->GetJustCopy(), copy);
  EXPECT_EQ(copy->GetCopyOf(), original);
  EXPECT_EQ(Export<int (*)(CProElement*)>(handle, "TestPostCopyCount")(copy), 1);
  // The folder below came along with a number of its own and knows its original too.
  const auto ordner = Children(copy);
  ASSERT_EQ(ordner.size(), 1u);
  EXPECT_NE(ordner.front()->GetPin(), Children(original).front()->GetPin());
  EXPECT_EQ(Children(original).front()->GetJustCopy(), ordner.front());

  htPrj()->CleanJustCopyPtrs();
  EXPECT_EQ(original->GetJustCopy(), nullptr);
  EXPECT_EQ(copy->GetCopyOf(), nullptr);
  // Deleting a copy leaves no link behind.
  CProElement* second = htPrj()->CopyProElement(original, item);
  ASSERT_NE(second, nullptr);
  EXPECT_TRUE(item->RemoveChild(second, true));
  EXPECT_EQ(original->GetJustCopy(), nullptr);
}

TEST_F(Element, NodeReaderRefusesAForeignNodeAndKeepsWhatItDoesNotKnow) {
  CGebaeude gebaeude;
  CProNodeBase fremd(L"Raum");
  EXPECT_FALSE(gebaeude.setProNode(&fremd, true));  // the node stays with the caller

  CProNodeBase* source = htCurGeb()->getProNode();
  source->AddAttribut(new CProNodeAttribut(L"Neu", L"1;2"));
  source->AddChild(new CProNodeBase(L"Unbekannt"))->AddAttribut(new CProNodeAttribut(L"x", L"y"));
  CProNodeBase copy(*source);
  ASSERT_TRUE(gebaeude.setProNode(source, true));
  EXPECT_EQ(gebaeude.Bezeichnung(), htCurGeb()->Bezeichnung());
  EXPECT_EQ(gebaeude.GetPin(), htCurGeb()->GetPin());
  EXPECT_EQ(gebaeude.GetUnknownAttributes().GetCount(), 1);
  EXPECT_EQ(gebaeude.GetUnknownNodes().GetCount(), 1);
  std::unique_ptr<CProNodeBase> written(gebaeude.getProNode());
  std::string a;
  std::string b;
  ASSERT_TRUE(kalm::trav::WriteNodeTree(*written, a));
  ASSERT_TRUE(kalm::trav::WriteNodeTree(copy, b));
  EXPECT_EQ(a, b);
  gebaeude.DeleteUnknowns();
  EXPECT_TRUE(gebaeude.GetUnknownNodes().IsEmpty());
}

}  // namespace
