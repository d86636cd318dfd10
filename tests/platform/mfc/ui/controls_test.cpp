// Control state the pages rely on: list entries and selection, tab strips, edits, pictures.
#include <gtest/gtest.h>

#include "mfc/controls.h"
#include "ui_fixture.h"

namespace {

// Drives list boxes, tab strips, edits, pictures and a maximised child through their public calls
// and checks the state they keep. SetUp makes one visible 400 by 300 parent for each test, and the
// controls are created as its children. The return values matter as much as the state, since they
// differ from call to call: a new index, the previous selection, a remaining count or an error
// code.
class Controls : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    ASSERT_TRUE(parent.Create(nullptr, nullptr, WS_VISIBLE, CRect(0, 0, 400, 300), nullptr, 0));
  }
  CWnd parent;
};

TEST_F(Controls, ListBoxEntriesAndSelection) {
  CListBox list;
  ASSERT_TRUE(list.Create(WS_CHILD | LBS_NOTIFY, CRect(), &parent, 1158));
  EXPECT_EQ(list.AddString(L"Einfamilienhaus"), 0);
  EXPECT_EQ(list.AddString(L"Reihenhaus"), 1);
  int data = 0;
  list.SetItemDataPtr(1, &data);
  EXPECT_EQ(list.GetItemDataPtr(1), &data);
  EXPECT_EQ(list.SetCurSel(1), 1);
  // Inserting at the front moves "Reihenhaus" from index 1 to 2, and the selection has to follow
  // the entry, not the number.
  EXPECT_EQ(list.InsertString(0, L"Mehrfamilienhaus"), 0);
  EXPECT_EQ(list.GetCurSel(), 2);  // the selected entry moves with the list
  // Starting at -1 searches from the first entry, and the match ignores case.
  EXPECT_EQ(list.FindStringExact(-1, L"reihenhaus"), 2);
  list.SetItemHeight(2, 39);
  EXPECT_EQ(list.GetItemHeight(2), 39);
  // The result is the number of entries left, which only happens to equal the deleted index here.
  // Deleting the selected entry leaves nothing selected.
  EXPECT_EQ(list.DeleteString(2), 2);
  EXPECT_EQ(list.GetCurSel(), LB_ERR);
  CString text;
  list.GetText(1, text);
  EXPECT_EQ(text, CString(L"Einfamilienhaus"));
  // text still holds the entry read before, so the empty result shows that a bad index clears it.
  list.GetText(7, text);
  EXPECT_TRUE(text.IsEmpty());
  EXPECT_EQ(list.SetCurSel(5), LB_ERR);
}

TEST_F(Controls, TabStripSelectsItsFirstTab) {
  CTabCtrl tabs;
  ASSERT_TRUE(tabs.Create(WS_CHILD, CRect(), &parent, 5037));
  EXPECT_EQ(tabs.GetCurSel(), -1);
  tabs.InsertItem(0, L"1. Erzeuger");
  tabs.InsertItem(1, L"2. Erzeuger");
  EXPECT_EQ(tabs.GetCurSel(), 0);
  // A tab strip returns the tab selected before, whereas the list box above returns the new index.
  EXPECT_EQ(tabs.SetCurSel(1), 0);
  EXPECT_EQ(tabs.SetCurSel(4), -1);  // refused, the selection stays
  EXPECT_EQ(tabs.GetCurSel(), 1);
  TCITEM item{};
  wchar_t buf[32];
  item.mask = TCIF_TEXT;
  // The text is copied into the caller's buffer, so its size must be given in characters.
  item.pszText = buf;
  item.cchTextMax = 32;
  ASSERT_TRUE(tabs.GetItem(1, &item));
  EXPECT_STREQ(buf, L"2. Erzeuger");
}

TEST_F(Controls, EditStylesAtRunTime) {
  CEdit edit;
  ASSERT_TRUE(edit.Create(WS_CHILD | ES_PASSWORD, CRect(), &parent, 5313));
  EXPECT_FALSE(kalm::ui::GetState(edit)->ReadOnly());
  edit.SetReadOnly(TRUE);
  EXPECT_TRUE(kalm::ui::GetState(edit)->ReadOnly());
  EXPECT_NE(edit.GetStyle() & ES_PASSWORD, 0u);
  edit.SetWindowText(L"Zeile 1\r\nZeile 2");
  // Positions 0 to 5 cover "Zeile" in the first line only; the second line must stay as it is.
  edit.SetSel(0, 5);
  edit.ReplaceSel(L"Absatz");
  CString text;
  edit.GetWindowText(text);
  EXPECT_EQ(text, CString(L"Absatz 1\r\nZeile 2"));
}

TEST_F(Controls, PicturesAndMaximisedChildren) {
  CStatic warning;
  ASSERT_TRUE(warning.Create(L"", WS_CHILD | SS_BITMAP, CRect(), &parent, 5085));
  CBitmap bmp;
  ASSERT_TRUE(bmp.LoadBitmap(5030));
  EXPECT_EQ(warning.SetBitmap(bmp), nullptr);
  EXPECT_EQ(warning.GetBitmap(), static_cast<HBITMAP>(bmp));
  CImageList images;
  ASSERT_TRUE(images.Create(342, 16, 1, RGB(255, 255, 255)));
  EXPECT_EQ(images.GetImageSize(), CSize(16, 16));
  EXPECT_FALSE(images.Create(342, 16, 1, 0));  // made once

  CWnd scale;
  ASSERT_TRUE(scale.Create(nullptr, nullptr, WS_CHILD, CRect(5, 5, 10, 10), &parent, 123));
  // Maximising a child fills the client area of its parent, replacing the 5 by 5 rectangle it was
  // created with, and also shows it.
  scale.ShowWindow(SW_SHOWMAXIMIZED);
  CRect r;
  scale.GetClientRect(r);
  EXPECT_EQ(r, CRect(0, 0, 400, 300));
  EXPECT_TRUE(scale.IsWindowVisible());
}

}  // namespace
