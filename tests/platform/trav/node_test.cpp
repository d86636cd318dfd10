// The node tree: ordered lists with repeated names, look-ups, deep copies, and ownership
// as the module's readers and writers hand nodes over.
#include <gtest/gtest.h>

#include "trav/node.h"

namespace {

// Counts the nodes alive, so a test sees who freed what.
struct CountedNode : CProNodeBase {
  explicit CountedNode(const CString& name, int& alive) : CProNodeBase(name), alive_(alive) { ++alive_; }
  ~CountedNode() override { --alive_; }
  int& alive_;
};

// A reader in the module's form: another name is refused and stays with the caller; its
// own node is taken over and destroyed, after its children were handed on.
bool ReadBrennstoffkosten(CProNodeBase* node, CProNodeBase& keep) {
  if (node->GetName() != L"Brennstoffkosten") return false;
  for (int i = 0; i < node->GetChildCount(); ++i) keep.AddChild(node->GetChild(i));
  node->RemoveAll();
  delete node;
  return true;
}

TEST(Node, AttributesKeepOrderAndRepeatedNames) {
  CProNodeBase node(L"STATION");
  node.AddAttribut(new CProNodeAttribut(L"Name", L"Potsdam"));
  CProNodeAttribut* x1 = node.AddAttribut(new CProNodeAttribut(L"X", L"1;"));
  node.AddAttribut(new CProNodeAttribut(L"PLZ", L"14467;"));
  CProNodeAttribut* x2 = node.AddAttribut(new CProNodeAttribut(L"X", L"2;"));
  EXPECT_EQ(node.AddAttribut(nullptr), nullptr);

  ASSERT_EQ(node.GetAttributCount(), 4);
  const wchar_t* order[] = {L"Name", L"X", L"PLZ", L"X"};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(node.GetAttribut(i)->GetName(), order[i]);
  EXPECT_EQ(node.GetAttribut(4), nullptr);
  EXPECT_EQ(node.GetAttribut(-1), nullptr);

  EXPECT_EQ(node.findAttr(L"X", nullptr), x1);
  EXPECT_EQ(node.findAttr(L"X", x1), x2);
  EXPECT_EQ(node.findAttr(L"X", x2), nullptr);
  EXPECT_EQ(node.findAttr(L"x", nullptr), nullptr) << "names compare exactly";
}

// The variant's reader offers the head attribute to the host base, destroys it and
// goes on with the next first attribute.
TEST(Node, RemovingTheHeadAttribute) {
  CProNodeBase node(L"Kalm");
  node.AddAttribut(new CProNodeAttribut(L"ProEl", L"a"));
  node.AddAttribut(new CProNodeAttribut(L"ProEl", L"b"));
  node.AddAttribut(new CProNodeAttribut(L"DataVersion", L"5;"));
  while (node.GetAttributCount() > 0 && node.GetAttribut(0)->GetName() == L"ProEl") delete node.RemoveAttribut(0);
  ASSERT_EQ(node.GetAttributCount(), 1);
  EXPECT_EQ(node.GetAttribut(0)->GetName(), L"DataVersion");
  EXPECT_EQ(node.RemoveAttribut(3), nullptr);
}

TEST(Node, ChildrenKeepOrderAndFindByName) {
  CProNodeBase root(L"GRP");
  CProNodeBase* a = root.AddChild(new CProNodeBase(L"GRP"));
  CProNodeBase* b = root.AddChild(new CProNodeBase(L"KESSEL"));
  CProNodeBase* c = root.AddChild(new CProNodeBase(L"GRP"));
  EXPECT_EQ(root.AddChild(nullptr), nullptr);
  EXPECT_EQ(root.AddChild(&root), nullptr) << "a node cannot hold itself";

  ASSERT_EQ(root.GetChildCount(), 3);
  EXPECT_EQ(root.GetChild(0), a);
  EXPECT_EQ(root.GetChild(1), b);
  EXPECT_EQ(root.GetChild(2), c);
  EXPECT_EQ(root.GetChild(3), nullptr);
  EXPECT_EQ(root.findChild(L"GRP", 0), a);
  EXPECT_EQ(root.findChild(L"GRP", 1), c);
  EXPECT_EQ(root.findChild(L"GRP", 3), nullptr);
  EXPECT_EQ(root.findChild(L"DATA", 0), nullptr);

  b->SetName(L"HzStrang");  // lines rename the node the host gave them
  EXPECT_EQ(root.findChild(L"HzStrang"), b);
  CProNodeBase* taken = root.RemoveChild(1);
  EXPECT_EQ(taken, b);
  EXPECT_EQ(root.GetChildCount(), 2);
  delete taken;
}

TEST(Node, OwnershipAcrossReaders) {
  int alive = 0;
  {
    CProNodeBase keep(L"UnbekannteKnoten");

    // Refused: the caller still owns it and frees it.
    CProNodeBase* other = new CountedNode(L"Verbrauch", alive);
    EXPECT_FALSE(ReadBrennstoffkosten(other, keep));
    EXPECT_EQ(alive, 1);
    delete other;
    EXPECT_EQ(alive, 0);

    // Accepted: the reader frees the node, the children it handed on live in keep.
    CProNodeBase* mine = new CountedNode(L"Brennstoffkosten", alive);
    mine->AddChild(new CountedNode(L"Data", alive));
    mine->AddChild(new CountedNode(L"Data", alive));
    EXPECT_EQ(alive, 3);
    EXPECT_TRUE(ReadBrennstoffkosten(mine, keep));
    EXPECT_EQ(alive, 2);
    EXPECT_EQ(keep.GetChildCount(), 2);
  }
  EXPECT_EQ(alive, 0) << "the destructor frees the children still attached";
}

TEST(Node, RemoveAllDetachesWithoutFreeing) {
  int alive = 0;
  CProNodeBase* child = new CountedNode(L"Diagramm", alive);
  {
    CProNodeBase parent(L"Anlage");
    parent.AddChild(child);
    parent.RemoveAll();
    EXPECT_EQ(parent.GetChildCount(), 0);
  }
  EXPECT_EQ(alive, 1);
  delete child;
  EXPECT_EQ(alive, 0);
}

TEST(Node, CopiesAreDeep) {
  CProNodeBase original(L"Diagramm");
  original.AddAttribut(new CProNodeAttribut(L"Allgemein", L"1;2;"));
  CProNodeBase* line = original.AddChild(new CProNodeBase(L"HzStrang"));
  line->AddAttribut(new CProNodeAttribut(L"Data", L"x;"));
  line->AddChild(new CProNodeBase(L"Kessel"));

  CProNodeBase copy(original);
  CProNodeBase assigned(L"old");
  assigned.AddChild(new CProNodeBase(L"dropped"));
  assigned = original;

  for (const CProNodeBase* c : {&copy, &assigned}) {
    ASSERT_EQ(c->GetName(), L"Diagramm");
    ASSERT_EQ(c->GetAttributCount(), 1);
    EXPECT_NE(c->GetAttribut(0), original.GetAttribut(0));
    EXPECT_EQ(c->GetAttribut(0)->GetValue(), L"1;2;");
    ASSERT_EQ(c->GetChildCount(), 1);
    EXPECT_NE(c->GetChild(0), line);
    EXPECT_EQ(c->GetChild(0)->GetAttribut(0)->GetValue(), L"x;");
    EXPECT_EQ(c->GetChild(0)->GetChild(0)->GetName(), L"Kessel");
  }
  // Changing the original leaves the copies as they were.
  line->SetName(L"LuStrang");
  original.GetAttribut(0)->SetValue(L"changed");
  EXPECT_EQ(copy.GetChild(0)->GetName(), L"HzStrang");
  EXPECT_EQ(assigned.GetAttribut(0)->GetValue(), L"1;2;");

  // A kept attribute is copied on its own, too.
  CProNodeAttribut attrCopy(*original.GetAttribut(0));
  EXPECT_EQ(attrCopy.GetName(), L"Allgemein");
  EXPECT_EQ(attrCopy.GetValue(), L"changed");
}

}  // namespace
