// The print-variable tree: variables set and replaced by exact name, children owned.
#include "trav/datatree.h"

#include <gtest/gtest.h>

TEST(DataTree, VariablesAreSetReplacedAndMissedByExactName) {
  CDataTree baum(L"Druck");
  baum.SetVariable(L"AN", L"120,5");
  baum.SetVariable(L"an", L"1");
  baum.SetVariable(L"AN", L"130");
  EXPECT_EQ(baum.GetVariableCount(), 2);

  CString wert = L"unverändert";
  ASSERT_TRUE(baum.GetVariable(L"AN", wert));
  EXPECT_EQ(wert, CString(L"130"));
  ASSERT_TRUE(baum.GetVariable(L"an", wert));
  EXPECT_EQ(wert, CString(L"1"));

  wert = L"unverändert";
  EXPECT_FALSE(baum.GetVariable(L"Ve", wert));
  EXPECT_EQ(wert, CString(L"unverändert"));
}

TEST(DataTree, ChildrenAreKeptInOrderAndDroppedWithTheTree) {
  CDataTree baum(L"Druck");
  CDataTree* a = baum.AddChild(L"Seite1");
  CDataTree* b = baum.AddChild(L"Seite2");
  a->SetVariable(L"x", L"1");
  b->AddChild(L"Tabelle")->SetVariable(L"y", L"2");

  ASSERT_EQ(baum.GetChildCount(), 2);
  EXPECT_EQ(baum.GetChild(0), a);
  EXPECT_EQ(baum.GetChild(1)->GetName(), CString(L"Seite2"));
  EXPECT_EQ(baum.GetChild(-1), nullptr);
  EXPECT_EQ(baum.GetChild(2), nullptr);

  baum.RemoveAll();
  EXPECT_EQ(baum.GetChildCount(), 0);
  EXPECT_EQ(baum.GetVariableCount(), 0);
  EXPECT_EQ(baum.GetName(), CString(L"Druck"));
}
