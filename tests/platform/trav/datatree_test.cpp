// The print-data tree: write order, the last of a repeated name, cleanUp, numbers by format.
#include "trav/datatree.h"

#include <gtest/gtest.h>

// Checks a tree of named texts and child records. AddValue only appends, so a repeated name keeps
// both entries in write order while GetValue answers the last one. A number becomes text when it
// is added, by the format given with it.
TEST(DataTree, KeepsWriteOrderAndReadsTheLastOfARepeatedName) {
  CDataTree baum;
  EXPECT_EQ(baum.GetValueCount(), 0);
  EXPECT_EQ(baum.GetChildCount(), 0);
  baum.AddValue(L"VAR_EINSPARJA", L"X");
  baum.AddValue(L"VAR_ADDRESSE", L"Hauptstraße 1  12345  Köln");
  baum.AddValue(L"VAR_EINSPARJA", L"");  // the second write is the comparison's result

  ASSERT_EQ(baum.GetValueCount(), 3);
  EXPECT_EQ(baum.GetValues()[0].Name, CString(L"VAR_EINSPARJA"));
  EXPECT_EQ(baum.GetValues()[1].Name, CString(L"VAR_ADDRESSE"));
  CString wert = L"vorher";
  ASSERT_TRUE(baum.GetValue(L"VAR_EINSPARJA", wert));
  EXPECT_EQ(wert, CString(L""));
  // Set again so the failed lookup can be seen to leave the caller's text untouched.
  wert = L"vorher";
  EXPECT_FALSE(baum.GetValue(L"var_einsparja", wert));  // names compare exactly
  EXPECT_EQ(wert, CString(L"vorher"));
}

TEST(DataTree, FormatsNumbersByTheGivenFormat) {
  CDataTree baum;
  // 123.456 becomes 123.5; 14.75 without decimals becomes 15, and %% prints one percent sign.
  baum.AddValue(L"VAR_ENDENERGIE", 123.456, L"%.1f");
  baum.AddValue(L"VAR_ANT1", 14.75, L"%.0f %%");
  baum.AddValue(L"N", 2.0, L"%d");  // a format that does not fit its number shows a marker
  CString wert;
  ASSERT_TRUE(baum.GetValue(L"VAR_ENDENERGIE", wert));
  EXPECT_EQ(wert, CString(L"123.5"));
  ASSERT_TRUE(baum.GetValue(L"VAR_ANT1", wert));
  EXPECT_EQ(wert, CString(L"15 %"));
  ASSERT_TRUE(baum.GetValue(L"N", wert));
  EXPECT_NE(wert, CString(L"2"));
}

TEST(DataTree, CleanUpDropsValuesAndRecordsAndACloneOutlivesIt) {
  CDataTree baum;
  CDataTree* a = baum.AddChild();
  CDataTree* b = baum.AddChild();
  a->AddValue(L"x", L"1");
  b->AddChild()->AddValue(L"BEZ", L"Zeile");
  ASSERT_EQ(baum.GetChildCount(), 2);
  EXPECT_EQ(baum.GetChild(0), a);
  EXPECT_EQ(baum.GetChild(-1), nullptr);
  EXPECT_EQ(baum.GetChild(2), nullptr);

  auto kopie = baum.Clone();
  // The copy must be deep: its record two levels down is read after the original's children are
  // gone. The pointers a and b are not used from here on.
  baum.cleanUp();
  EXPECT_EQ(baum.GetChildCount(), 0);
  EXPECT_EQ(baum.GetValueCount(), 0);
  ASSERT_EQ(kopie->GetChildCount(), 2);
  CString wert;
  ASSERT_TRUE(kopie->GetChild(1)->GetChild(0)->GetValue(L"BEZ", wert));
  EXPECT_EQ(wert, CString(L"Zeile"));
}
