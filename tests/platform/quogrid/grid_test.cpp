// The grid against a fixture owner: rows, cache, edits, cursor, keys, clipboard, settings.
#include "grid_fixture.h"

#include <cmath>

#include "mfc/dialog.h"
#include "mfc/driver/harness.h"
#include "pages/grid_notify.h"
#include "win/registry.h"

// Grid 1371's notifications: the shared allow and refuse answers.
BEGIN_MESSAGE_MAP(GridOwner, CWnd)
ON_GRID_NOTIFY_ALLOW(QGN_LEAVEROW, 1371)
ON_GRID_NOTIFY_REFUSE(QGN_INSERTROW, 1371)
END_MESSAGE_MAP()

namespace {

// OLE dates by hand: 1.1.2006 is day 38718 (30.12.1899 is day 0); 15.3.2006 is
// 38718 + 31 (January) + 28 (February) + 14 = 38791.
constexpr DATE k15Mar2006 = 38791.0;

}  // namespace

// The grid has no row count of its own to start from: it asks row after row until one is not
// accepted. Three accepted rows plus the append row give 4 shown rows, and DoNotUseF5F6 takes the
// append row away again.
TEST_F(GridTest, CountsRowsAndShowsOneAppendRow) {
  EXPECT_EQ(grid.GetRowCount(), 3);
  EXPECT_EQ(grid.GetShownRowCount(), 4);
  // Still 1 after both count calls, so the second one used the stored count instead of probing
  // again.
  EXPECT_EQ(owner.probesPastEnd, 1);  // the first unaccepted row ends the count
  EXPECT_EQ(grid.GetRowLabel(0), L"1");
  EXPECT_EQ(grid.GetRowLabel(2), L"3");
  EXPECT_EQ(grid.GetRowLabel(3), L"");  // the append row has no number
  EXPECT_FALSE(grid.GetCell(kName, 3).hasValue);
  grid.DoNotUseF5F6();
  EXPECT_EQ(grid.GetShownRowCount(), 3);
}

// The count's probe of column 0 must fill the cache as well. If it did not, the cells of column 0
// would show two queries after the first full read instead of one.
TEST_F(GridTest, AFullRefreshAsksEachCellOnce) {
  // The loop includes the append row, which leaves asks unchanged because the owner counts only
  // rows in its list.
  auto readAll = [&] {
    for (int r = 0; r < grid.GetShownRowCount(); ++r)
      for (int c = 0; c < kColumns; ++c) grid.GetCell(c, r);
  };
  readAll();
  readAll();  // the cache answers the second time
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < kColumns; ++c) EXPECT_EQ((owner.asks[{c, r}]), 1) << c << "," << r;
  grid.UpdateValues(-1, -1);
  EXPECT_EQ((owner.asks[{0, 0}]), 1);  // marked only, asked when read
  readAll();
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < kColumns; ++c) EXPECT_EQ((owner.asks[{c, r}]), 2) << c << "," << r;
  // Marks a single cell: (2, 1) rises from 2 queries to 3, while its neighbour (2, 0) stays at 2.
  grid.UpdateValues(kCount, 1);
  readAll();
  EXPECT_EQ((owner.asks[{kCount, 1}]), 3);
  EXPECT_EQ((owner.asks[{kCount, 0}]), 2);
}

TEST_F(GridTest, ShowsEachTypeAndLeavesUnsetValuesEmpty) {
  // No UpdateValues is needed after these changes, because they come before the test's first read
  // of these cells.
  owner.rows[0].date = k15Mar2006;
  owner.rows[0].shape = 2;
  owner.rows[0].status = 1;
  owner.rows[1].status = 7;  // outside the status list of two images
  owner.rows[1].shape = 5;   // outside the three shapes
  owner.rows[1].kind = L"";
  EXPECT_EQ(Text(kName, 0), L"Wand");
  EXPECT_EQ(Text(kNumber, 0), L"1.50");
  EXPECT_EQ(Text(kCount, 0), L"2");
  EXPECT_EQ(Text(kDate, 0), L"15.03.2006");
  // Row 1 keeps date 0, which Answer does not write. The cell then has no value at all, rather
  // than showing day 0 as a date.
  EXPECT_FALSE(grid.GetCell(kDate, 1).hasValue);  // the owner left the DATE at "no value"
  EXPECT_EQ(Text(kDate, 1), L"");
  EXPECT_EQ(grid.GetCell(kShape, 0).image, 2);  // 2 * 16 sent
  EXPECT_EQ(grid.GetCell(kStatus, 0).image, 1);
  // An index outside the image list becomes -1, no image. Status 7 exceeds 0..1, and shape 5, sent
  // as 80, exceeds 0..2.
  EXPECT_EQ(grid.GetCell(kStatus, 1).image, -1);
  EXPECT_EQ(grid.GetCell(kShape, 1).image, -1);
  const QuoGridCell kind = grid.GetCell(kKind, 0);
  EXPECT_TRUE(kind.dropDown);
  EXPECT_EQ(kind.text, L"Heizung");
  // Only the parts after the first bar are choices, so the current value Heizung is not counted a
  // second time.
  ASSERT_EQ(kind.choices.size(), 2u);
  EXPECT_EQ(kind.choices[0], L"Heizung/WW");
  // "|Heizung/WW|Heizung": an empty value with its choices.
  const QuoGridCell empty = grid.GetCell(kKind, 1);
  EXPECT_TRUE(empty.dropDown);
  EXPECT_EQ(empty.text, L"");
  EXPECT_EQ(empty.choices.size(), 2u);
}

// Each case types into row 1 after resetting it to Dach, 2.25, 1 and no date. A refused text must
// therefore show exactly those values again: 2.25, 1 or an empty date.
TEST_F(GridTest, EditsEachTypeAndRefusesWhatDoesNotParse) {
  struct Case {
    int col;
    const wchar_t* typed;
    bool sent;  // -901 reached the owner
    const wchar_t* shown;
  } cases[] = {
      {kName, L"Fenster", true, L"Fenster"},
      {kNumber, L"12,5", true, L"12.50"},  // a comma is a decimal mark
      {kNumber, L"3.25", true, L"3.25"},
      {kNumber, L"abc", false, L"2.25"},
      {kNumber, L"1.234,5", false, L"2.25"},  // both marks
      {kCount, L"7", true, L"7"},
      {kCount, L"2.5", false, L"1"},
      {kDate, L"15.03.2006", true, L"15.03.2006"},
      {kDate, L"1.2.2006", true, L"01.02.2006"},
      {kDate, L"31.02.2006", false, L""},  // February has no 31st
      {kDate, L"15.03.06", false, L""},
  };
  for (const Case& c : cases) {
    // The case number is the distance of c from the start of the array, which works only because c
    // is a reference into it and not a copy.
    SCOPED_TRACE(testing::Message() << "column " << c.col << " typed case " << (&c - cases));
    owner.rows[1] = Row(L"Dach", 2.25, 1);
    // Marks row 1 as changed. Without this the cache would still show what the previous case
    // stored.
    grid.UpdateValues(-1, 1);
    ClearLog();
    Type(c.col, 1, c.typed);
    // The log is searched rather than compared whole, because the cursor moves made by typing are
    // logged as well.
    const bool sent = std::find(owner.log.begin(), owner.log.end(), "-901 " + std::to_string(c.col) + " 1") !=
                      owner.log.end();
    EXPECT_EQ(sent, c.sent);
    EXPECT_FALSE(grid.IsEditing());
    EXPECT_EQ(Text(c.col, 1), c.shown);
  }
  // The last case, 15.03.06, was refused after the reset, so the stored date is still 0. The lines
  // below check the stored values and not only the shown text: the date arrives as 38791 and
  // "12,5" as 12.5.
  EXPECT_EQ(owner.rows[1].date, 0.0);
  Type(kDate, 1, L"15.03.2006");
  EXPECT_EQ(owner.rows[1].date, k15Mar2006);
  Type(kNumber, 1, L"12,5");
  EXPECT_EQ(owner.rows[1].number, 12.5);
}

// With accept left at 0 the grid has to drop the typed text and ask the owner again. The third
// query shows that it did not merely restore its earlier copy.
TEST_F(GridTest, ARefusedEditShowsTheOwnersValue) {
  owner.refuseEdits = true;
  Type(kName, 0, L"Fenster");
  EXPECT_EQ(owner.rows[0].name, L"Wand");
  EXPECT_EQ(Text(kName, 0), L"Wand");
  EXPECT_EQ((owner.asks[{kName, 0}]), 3);  // probe, before the edit, after it
}

TEST_F(GridTest, ReadOnlyByStyleUntilEnableEditOpensTheCell) {
  Click(kNote, 0);
  Key(VK_F2);
  EXPECT_FALSE(grid.IsEditing());
  // The setting for one cell overrides the read-only style of its column, so F2 now opens the
  // editor.
  grid.EnableEdit(kNote, 0, true);
  Key(VK_F2);
  EXPECT_TRUE(grid.IsEditing());
  Key(VK_ESCAPE);
  EXPECT_FALSE(grid.IsEditing());
  // Locked by the owner while answering the cell: the answer's state holds.
  owner.hook = [&](NMQUOGRID* n) {
    if (n->hdr.code == QGN_GETVALUE && n->col == kCount) grid.EnableEdit(kCount, n->row, false);
    return false;
  };
  ClearLog();
  // The typed 9 must neither reach the owner as -901 nor change the count of 2.
  Type(kCount, 0, L"9");
  EXPECT_EQ(owner.rows[0].count, 2);
  EXPECT_EQ(std::count(owner.log.begin(), owner.log.end(), "-901 2 0"), 0);
  // Status images are never typed into.
  Click(kStatus, 0);
  Char(L'1');
  EXPECT_FALSE(grid.IsEditing());
}

TEST_F(GridTest, EscapeAndCancelEditDropTheEdit) {
  Click(kName, 0);
  // A character typed on a closed cell starts the edit with that character alone: the text is "X",
  // not "WandX". F2 keeps the old text instead.
  Char(L'X');
  ASSERT_TRUE(grid.IsEditing());
  EXPECT_EQ(grid.GetEditText(), L"X");
  Key(VK_ESCAPE);
  EXPECT_EQ(owner.rows[0].name, L"Wand");
  Char(L'Y');
  grid.CancelEdit();
  EXPECT_FALSE(grid.IsEditing());
  Char(L'Z');
  // Commits where CancelEdit drops: of X, Y and Z only Z reaches the owner's row.
  grid.EndCellInput();
  EXPECT_EQ(owner.rows[0].name, L"Z");
}

// The row being left is reported first, while its index is still valid, since the owner may delete
// rows in answer to it. Only then come the new row and the new cell. Each entry reads code,
// column, row, so "-902 0 0" names the old position and "-907 2 1" the new one.
TEST_F(GridTest, AMoveReportsLeaveRowChangeThenCell) {
  grid.SetCursor(0, 0, 1);
  owner.deleteBlankRowsOnLeave = false;
  ClearLog();
  Click(2, 1);
  EXPECT_EQ(owner.log, (std::vector<std::string>{"-902 0 0", "-907 2 1", "-905 2 1"}));
  ClearLog();
  Key(VK_RIGHT);  // same row: the cell only
  EXPECT_EQ(owner.log, (std::vector<std::string>{"-905 3 1"}));
  ClearLog();
  grid.SetCursor(0, 2, 1);  // the owner's moves are silent
  grid.SelectRow(0);
  EXPECT_TRUE(owner.log.empty());
  EXPECT_EQ(grid.GetCurrentRow(), 0);
  // With three rows the append row has index 3, so (99, 99) ends at column 7, row 3.
  grid.SetCursor(99, 99, 1);  // clamped to the last column and the append row
  EXPECT_EQ(grid.GetCurrentCol(), kColumns - 1);
  EXPECT_EQ(grid.GetCurrentRow(), 3);
}

// The click aims at row 4, C, while blank row 1 is being left. The owner deletes rows 1 and 1
// again, so the target moves from 4 to 2 and the later notifications must name row 2.
TEST_F(GridTest, LeaveRowDeletingTwoBlankRowsLandsOnTheMovedRow) {
  owner.rows = {Row(L"A", 1, 1), Row(L"", 0, 0), Row(L"", 0, 0), Row(L"B", 1, 1), Row(L"C", 1, 1)};
  // The list was replaced behind the grid's back. This call makes it count the rows again as well
  // as reread the cells.
  grid.UpdateValues(-1, -1);
  grid.SetCursor(0, 1, 1);
  ClearLog();
  Click(0, 4);
  EXPECT_EQ(owner.log, (std::vector<std::string>{"-902 0 1", "-911 1 1", "-911 1 1", "-907 0 2", "-905 0 2"}));
  EXPECT_EQ(grid.GetRowCount(), 3);
  EXPECT_EQ(grid.GetCurrentRow(), 2);
  EXPECT_EQ(Text(0, grid.GetCurrentRow()), L"C");
  // Onto a deleted row: the one that took its place.
  owner.rows = {Row(L"A", 1, 1), Row(L"", 0, 0), Row(L"B", 1, 1)};
  grid.UpdateValues(-1, -1);
  grid.SetCursor(0, 1, 1);
  // Leaving blank row 1 deletes it, which moves B from row 2 to row 1, and the cursor has to
  // follow.
  Click(0, 2);
  EXPECT_EQ(grid.GetCurrentRow(), 1);
  EXPECT_EQ(Text(0, 1), L"B");
}

// The new blank row takes index 1 and pushes Dach from 1 to 2. The cursor does not leave its row,
// so no -902 is sent and the owner does not delete the blank row at once.
TEST_F(GridTest, F5InsertsAtTheRowAndAppendsOnTheAppendRow) {
  grid.SetCursor(0, 1, 1);
  ClearLog();
  Key(VK_F5);
  EXPECT_EQ(owner.log, (std::vector<std::string>{"-904 0 1"}));
  EXPECT_EQ(owner.rows.size(), 4u);
  EXPECT_EQ(grid.GetRowCount(), 4);
  EXPECT_EQ(Text(0, 2), L"Dach");  // the cached rows moved down with the insert
  // Four rows now, so index 4 is the append row. The owner's insert at 4 equals the list size and
  // appends, giving five rows, and the refused F5 afterwards leaves them at five.
  grid.SetCursor(0, 4, 1);
  ClearLog();
  Key(VK_F5);
  EXPECT_EQ(owner.log, (std::vector<std::string>{"-904 0 4"}));
  owner.refuseInsert = true;
  Key(VK_F5);
  EXPECT_EQ(grid.GetRowCount(), 5);
}

// In -911 the column field carries the number of rows: "-911 3 0" deletes three rows from row 0
// and leaves only Fenster. The selection must be gone after that, so the next F6 falls back to the
// current row and sends "-911 1 0".
TEST_F(GridTest, F6DeletesTheSelectedRowsElseTheCurrentOne) {
  owner.rows.push_back(Row(L"Fenster", 1, 1));
  grid.UpdateValues(-1, -1);
  gd->SelectRows(0, 2);
  EXPECT_EQ(grid.GetSelectedRows(), (std::vector<int>{0, 1, 2}));
  ClearLog();
  Key(VK_F6);
  EXPECT_EQ(owner.log, (std::vector<std::string>{"-911 3 0"}));
  EXPECT_EQ(grid.GetRowCount(), 1);
  EXPECT_EQ(Text(0, 0), L"Fenster");
  ClearLog();
  Key(VK_F6);
  EXPECT_EQ(owner.log, (std::vector<std::string>{"-911 1 0"}));
  ClearLog();
  Key(VK_F6);  // on the append row: nothing to delete
  EXPECT_TRUE(owner.log.empty());
}

// The keys have to be swallowed before anything reaches the owner, so both the log and the three
// rows stay as they were.
TEST_F(GridTest, F5AndF6OffWithDoNotUseF5F6) {
  grid.DoNotUseF5F6();
  ClearLog();
  Key(VK_F5);
  Key(VK_F6);
  EXPECT_TRUE(owner.log.empty());
  EXPECT_EQ(owner.rows.size(), 3u);
}

// The insert must come before the edit. The owner refuses a -901 for a row outside its list, so
// "-901 0 3" can succeed only once -904 has made row 3.
TEST_F(GridTest, TypingIntoTheAppendRowAppendsFirst) {
  ClearLog();
  Type(kName, 3, L"Tür");
  EXPECT_EQ(owner.log, (std::vector<std::string>{"-902 0 0", "-907 0 3", "-905 0 3", "-904 0 3", "-901 0 3"}));
  EXPECT_EQ(owner.rows[3].name, L"Tür");
  EXPECT_EQ(grid.GetShownRowCount(), 5);
  // Rows 0 to 3 exist now and the append row is 4. When the owner refuses it, the typed text has
  // no row to go to and is dropped.
  owner.refuseInsert = true;
  ClearLog();
  Type(kName, 4, L"Tor");
  EXPECT_EQ(owner.log.back(), "-904 0 4");  // refused: no edit follows
  EXPECT_EQ(owner.rows.size(), 4u);
}

TEST_F(GridTest, DropDownCellsAndImageChoicesSendThePick) {
  Click(kKind, 0);
  Key(VK_F4);
  ASSERT_TRUE(grid.IsListOpen());
  // The list shows the owner's choices without the leading value.
  EXPECT_EQ(grid.GetListChoices(), (std::vector<CString>{L"Heizung/WW", L"Heizung"}));
  EXPECT_TRUE(grid.PickFromList(0));
  EXPECT_EQ(owner.rows[0].kind, L"Heizung/WW");
  EXPECT_EQ(Text(kKind, 0), L"Heizung/WW");
  AltKey(VK_DOWN);
  EXPECT_TRUE(grid.IsListOpen());
  Key(VK_ESCAPE);
  EXPECT_FALSE(grid.IsListOpen());
  // Warmwasser is not among the choices, so the list only offers values and does not limit them.
  Type(kKind, 0, L"Warmwasser");  // typed text goes as it is
  EXPECT_EQ(owner.rows[0].kind, L"Warmwasser");
  // The owner's list for the current cell.
  grid.ChoseFromList(_wcsdup(L"N|--|N|S"));
  EXPECT_EQ(grid.GetListChoices(), (std::vector<CString>{L"--", L"N", L"S"}));
  grid.CloseList();
  // Image choice: entry k is k * 16.
  Click(kShape, 1);
  Key(VK_F4);
  // The owner sends no choices for this column; the three entries come from the three shape lists
  // given in SetUp. Picking entry 2 sends 32, which Store turns back into shape 2.
  ASSERT_EQ(grid.GetListChoices().size(), 3u);
  ClearLog();
  grid.PickFromList(2);
  EXPECT_EQ(owner.rows[1].shape, 2);
  EXPECT_EQ(grid.GetCell(kShape, 1).image, 2);
}

// Copying asks the owner for one text per selected row, in row order. Pasting gives the texts back
// one by one from the cursor row, overwriting rows that exist and appending where the list ends.
TEST_F(GridTest, CopiesSelectedRowsAndPastesOnlyItsOwnFormat) {
  grid.UseClipboardFormat(L"QHT_Erstes");
  grid.UseClipboardFormat(L"QHT_Test");  // the last call holds
  gd->SelectRows(0, 1);
  ClearLog();
  Ctrl('C');
  EXPECT_EQ(owner.log, (std::vector<std::string>{"-912 0 0", "-912 0 1"}));
  ASSERT_NE(kalm::quogrid::ClipboardEntry(L"QHT_Test"), nullptr);
  EXPECT_EQ(kalm::quogrid::ClipboardEntry(L"QHT_Erstes"), nullptr);

  CQuoGridCtrl other;
  ASSERT_TRUE(other.SubclassDlgItem(1371, &owner));
  other.AddColumn(QGT_TEXT, L"Name", nullptr, 10, 0);
  other.UseClipboardFormat(L"QHT_Anderes");
  // The clipboard holds QHT_Test only, so a grid that uses another format finds nothing and stops
  // before it notifies its owner.
  EXPECT_FALSE(other.Paste());
  EXPECT_TRUE(owner.other.empty());  // not even a count asked for a paste of nothing

  grid.SetCursor(0, 2, 1);
  ClearLog();
  Ctrl('V');
  // The first text overwrites Boden in row 2. Row 3 does not exist yet, so -904 has to create it
  // before the second text can go there.
  EXPECT_EQ(owner.log, (std::vector<std::string>{"-913 0 2", "-904 0 3", "-913 0 3"}));
  EXPECT_EQ(owner.rows[2].name, L"Wand");
  EXPECT_EQ(owner.rows[3].name, L"Dach");
  // Past the end a refused append stops the paste.
  owner.refuseInsert = true;
  // Row 3 is now the last row. It takes the first text, then the insert at row 4 is refused and
  // the second text is left out.
  grid.SetCursor(0, 3, 1);
  ClearLog();
  Ctrl('V');
  EXPECT_EQ(owner.log, (std::vector<std::string>{"-913 0 3", "-904 0 4"}));
  other.DestroyWindow();
}

TEST_F(GridTest, CopyLeavesOutUnacceptedRowsAndRefusesOverTheCap) {
  grid.UseClipboardFormat(L"QHT_Test");
  owner.hook = [](NMQUOGRID* n) {
    // For row 0 this returns false, so the owner's own answer "Wand:" is the one text that gets
    // copied.
    if (n->hdr.code != QGN_COPYROW) return false;
    if (n->row == 1) {  // refused, with a text the grid must still free
      n->pValue->pszText = _wcsdup(L"ignored");
      return true;
    }
    if (n->row == 2) {
      // Room for one character over the cap plus the terminator. It comes from malloc, like the
      // _wcsdup texts, because the grid frees it the same way.
      n->pValue->pszText = static_cast<wchar_t*>(std::malloc((CQuoGridCtrl::kMaxClipChars + 2) * sizeof(wchar_t)));
      std::wmemset(n->pValue->pszText, L'x', CQuoGridCtrl::kMaxClipChars + 1);
      n->pValue->pszText[CQuoGridCtrl::kMaxClipChars + 1] = 0;
      n->accept = 1;
      return true;
    }
    return false;
  };
  grid.UserSelectRows(0, 1);
  EXPECT_TRUE(grid.Copy());
  ASSERT_NE(kalm::quogrid::ClipboardEntry(L"QHT_Test"), nullptr);
  EXPECT_EQ(kalm::quogrid::ClipboardEntry(L"QHT_Test")->size(), 1u);
  // Row 2 is over the cap, which fails the whole copy instead of just skipping that row as a
  // refusal does.
  grid.UserSelectRows(0, 2);
  EXPECT_FALSE(grid.Copy());
  EXPECT_EQ(kalm::quogrid::ClipboardEntry(L"QHT_Test")->size(), 1u);  // the old entry stays
}

TEST_F(GridTest, UserWidthsComeBackUnderTheirKey) {
  // The key has to be known before the user resizes anything, since the new widths are stored
  // under it.
  grid.ColumnSettings(L"V5Test_0", 1);
  grid.UserResizeColumn(1, 20);
  grid.UserResizeColumn(2, 100000);  // clamped
  EXPECT_EQ(grid.GetColumn(2)->width, CQuoGridCtrl::kMaxWidth);
  CString stored;
  {
    HKEY h = nullptr;
    ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, kalm::quogrid::kSettingsKey, 0, KEY_READ, &h),
              ERROR_SUCCESS);
    wchar_t buffer[256] = {};
    // Keeps one character back. The buffer starts zeroed, so the text ends properly even if the
    // stored value has no terminator.
    DWORD bytes = sizeof(buffer) - sizeof(wchar_t);
    ASSERT_EQ(RegQueryValueExW(h, L"V5Test_0", nullptr, nullptr, reinterpret_cast<LPBYTE>(buffer), &bytes),
              ERROR_SUCCESS);
    RegCloseKey(h);
    stored = buffer;
  }
  // All eight widths are stored, not just the changed ones. Column 1 went from 9 to 20, and column
  // 2 asked for 100000 and was held at the maximum of 200.
  EXPECT_EQ(stored, L"9,20,200,10,10,2,10,10");
  // Rebuilt with as many columns: the user's widths come back.
  grid.ReleaseColumns();
  for (int i = 0; i < kColumns; ++i) grid.AddColumn(QGT_TEXT, L"c", nullptr, 4, 0);
  // Has to follow the AddColumn calls, because stored widths apply only to columns that exist. The
  // new width of 4 in column 1 gives way to the stored 20.
  grid.ColumnSettings(L"V5Test_0", 1);
  EXPECT_EQ(grid.GetColumn(1)->width, 20);
  // Stored by hand out of range: clamped.
  {
    HKEY h = nullptr;
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, kalm::quogrid::kSettingsKey, 0, nullptr, 0, KEY_WRITE, nullptr, &h,
                              nullptr),
              ERROR_SUCCESS);
    const wchar_t absurd[] = L"0,5000,-3,4,4,4,4,4";
    // sizeof counts bytes and includes the terminator, as a REG_SZ value needs.
    RegSetValueExW(h, L"V5Test_1", 0, REG_SZ, reinterpret_cast<const BYTE*>(absurd), sizeof(absurd));
    RegCloseKey(h);
  }
  grid.ColumnSettings(L"V5Test_1", 1);
  EXPECT_EQ(grid.GetColumn(0)->width, CQuoGridCtrl::kMinWidth);
  EXPECT_EQ(grid.GetColumn(1)->width, CQuoGridCtrl::kMaxWidth);
  EXPECT_EQ(grid.GetColumn(2)->width, CQuoGridCtrl::kMinWidth);
  // Another count of columns ignores them; another key has none.
  grid.ReleaseColumns();
  for (int i = 0; i < 3; ++i) grid.AddColumn(QGT_TEXT, L"c", nullptr, 4, 0);
  // Eight widths are stored but only three columns exist, so none is applied and column 1 keeps
  // its 4.
  grid.ColumnSettings(L"V5Test_0", 1);
  EXPECT_EQ(grid.GetColumn(1)->width, 4);
}

// The editor is a window of its own, so during an edit GetFocus names the editor while HasFocus
// still speaks for the grid as a whole. Code that asks whether the user is in the grid needs
// HasFocus.
TEST_F(GridTest, HasFocusCoversTheEditorWhichGetFocusTellsApart) {
  Click(kName, 0);
  EXPECT_TRUE(grid.HasFocus());
  EXPECT_EQ(CWnd::GetFocus(), &grid);
  Key(VK_F2);
  ASSERT_TRUE(grid.IsEditing());
  EXPECT_TRUE(grid.HasFocus());
  EXPECT_NE(CWnd::GetFocus()->m_hWnd, grid.m_hWnd);
  EXPECT_EQ(CWnd::GetFocus()->m_hWnd, grid.GetEditorHwnd());
  // F2 opened the editor with the old text, so this character is added to it and gives "Wand!".
  Char(L'!');
  ClearLog();
  driver->Focus(5001);  // leaving the cell commits
  EXPECT_EQ(owner.log, (std::vector<std::string>{"-901 0 0"}));
  EXPECT_EQ(owner.rows[0].name, L"Wand!");
  EXPECT_FALSE(grid.HasFocus());
  EXPECT_FALSE(grid.IsEditing());
}

TEST_F(GridTest, HoverGivesTheCellUnderTheMouse) {
  int col = 0;
  int row = 0;
  // SetUp put the mouse at (-1000, -1000), so no cell is under it yet.
  EXPECT_FALSE(grid.GetColRowAtCursor(col, row));
  gd->Hover(3, 1);
  EXPECT_TRUE(grid.GetColRowAtCursor(col, row));
  EXPECT_EQ(col, 3);
  EXPECT_EQ(row, 1);
  // A point inside column 3 but two pixels below the top edge, which is in the titles. It is in
  // client coordinates and must be converted, as the cursor is set in screen coordinates. Over no
  // cell both outputs become -1, so the earlier 3 and 1 do not linger.
  CPoint title(grid.GetCellRect(3, 1).left + 3, 2);  // the column titles
  grid.ClientToScreen(&title);
  kalm::ui::SetCursorPoint(title);
  EXPECT_FALSE(grid.GetColRowAtCursor(col, row));
  EXPECT_EQ(col, -1);
  EXPECT_EQ(row, -1);
}

TEST_F(GridTest, AidsDoubleClickAndF8) {
  Click(kName, 1);
  ClearLog();
  Key(VK_F8);
  EXPECT_TRUE(grid.GetCell(kName, 1).aidMarker);
  EXPECT_FALSE(grid.GetCell(kName, 2).aidMarker);  // only on the current cell
  gd->ClickAid(kName, 1);
  // F8 and a click on the marker send the same -906, hence two equal entries.
  EXPECT_EQ(owner.log, (std::vector<std::string>{"-906 0 1", "-906 0 1"}));
  gd->DoubleClick(kCount, 1);
  EXPECT_EQ(owner.log.back(), "-918 2 1");
  // The result is the owner's accept, which the default branch of OnNotify sets for codes it does
  // not handle itself.
  EXPECT_TRUE(gd->SendNotify(QGN_INFO903, 0, 1));  // the driver's, answered accept
}

TEST_F(GridTest, AMessageBoxInsideAnEditLeavesTheGridConsistent) {
  // Must exist before the box opens, as it supplies the IDOK. Remaining() == 0 later proves that
  // the box was really shown.
  kalm::mfc::MessageBoxScript answers({IDOK});
  owner.hook = [&](NMQUOGRID* n) {
    if (n->hdr.code != QGN_CELLEDITED) return false;
    AfxMessageBox(L"Ein Leerstandsfaktor zwischen 0...5% wird rechnerisch nicht ber\u00fccksichtigt.");
    // The owner stores 5 where the user typed 3 and marks everything as changed from inside the
    // notification. Returning true skips Store, which would put the 3 back. The grid then has to
    // reread the cell instead of showing the typed text.
    owner.rows[static_cast<std::size_t>(n->row)].count = 5;  // adjusted, as the owner does
    grid.UpdateValues(-1, -1);
    n->accept = 1;
    return true;
  };
  Type(kCount, 1, L"3");
  EXPECT_EQ(answers.Remaining(), 0u);
  EXPECT_FALSE(grid.IsEditing());
  EXPECT_EQ(Text(kCount, 1), L"5");
  EXPECT_EQ(grid.GetCurrentRow(), 1);
  EXPECT_EQ(grid.GetRowCount(), 3);
}

// Entered marks and tree depths are kept by the grid per row index, so each insert or delete has
// to shift them. F5 on row 0 moves them from row 1 to row 2, and deleting row 0 brings them back
// to row 1.
TEST_F(GridTest, EnteredCellsAndPerRowStatesMoveWithTheirRows) {
  grid.SetColAttr(kNumber, 1, QGA_ENTERED);
  grid.setTreeDepth(1, 1);
  EXPECT_TRUE(grid.GetCell(kNumber, 1).entered);
  grid.ResColAttr(kNumber, 1, QGA_ENTERED);
  EXPECT_FALSE(grid.GetCell(kNumber, 1).entered);
  grid.SetColAttr(kNumber, 1, QGA_ENTERED);
  grid.SetCursor(0, 0, 1);
  Key(VK_F5);  // a row before it
  EXPECT_TRUE(grid.GetCell(kNumber, 2).entered);
  EXPECT_EQ(grid.GetTreeDepth(2), 1);
  EXPECT_EQ(grid.GetTreeDepth(1), 0);
  EXPECT_TRUE(grid.DeleteZeile(0));
  EXPECT_TRUE(grid.GetCell(kNumber, 1).entered);
}

TEST_F(GridTest, OwnerFaultsAreBounded) {
  // A -911 handler that deletes again: refused below the nesting cap.
  int nested = 0;
  // Each delete sends a -911, and this hook answers it with another delete, so only the grid's cap
  // ends the chain. Returning false lets the owner still erase its rows on the way back out.
  owner.hook = [&](NMQUOGRID* n) {
    if (n->hdr.code != QGN_DELETEROWS) return false;
    ++nested;
    grid.DeleteZeile(0);
    return false;
  };
  EXPECT_TRUE(grid.DeleteZeile(0));
  EXPECT_EQ(nested, CQuoGridCtrl::kMaxDeleteDepth);
  EXPECT_FALSE(grid.GetFaults().empty());
  // An owner that accepts every row.
  owner.hook = [](NMQUOGRID* n) {
    if (n->hdr.code != QGN_GETVALUE) return false;
    n->accept = 1;
    return true;
  };
  grid.UpdateValues(-1, -1);
  EXPECT_EQ(grid.GetRowCount(), CQuoGridCtrl::kMaxRows);
  EXPECT_EQ(grid.GetFaults().back(), L"the owner accepts every row: counting stopped at 100000 rows");
}

TEST_F(GridTest, TextsInTheWrongFieldAreFreed) {
  // A text for a number column and a null text: nothing leaks (the sanitizer checks).
  owner.hook = [](NMQUOGRID* n) {
    // Only cell (1, 0) gets the misplaced text; all others fall through to the owner, so row 1
    // still shows 2.25. The grid does not parse the text for a number column, and the cell stays
    // without a value.
    if (n->hdr.code != QGN_GETVALUE || n->col != kNumber || n->row != 0) return false;
    n->pValue->pszText = _wcsdup(L"12.5");
    n->accept = 1;
    return true;
  };
  EXPECT_FALSE(grid.GetCell(kNumber, 0).hasValue);
  EXPECT_EQ(Text(kNumber, 1), L"2.25");
}

TEST_F(GridTest, SeveralGridsNotifyUnderTheirOwnIds) {
  CQuoGridCtrl second;
  ASSERT_TRUE(second.SubclassDlgItem(1371, &owner));
  second.AddColumn(QGT_TEXT, L"Name", nullptr, 10, 0);
  ClearLog();
  // Cleared after the setup above, so that only the codes caused by the two keys and the later
  // count remain.
  owner.other.clear();
  // Sent straight to the window, because the fixture's grid driver is tied to grid 1370.
  second.SendMessage(WM_KEYDOWN, VK_F8, 0);
  second.SendMessage(WM_KEYDOWN, VK_F5, 0);  // refused through the map's shared answer
  // Single codes are counted rather than the whole list compared, since other also takes in the
  // cell queries. The message map accepts none of those, so this grid has zero rows.
  EXPECT_EQ(std::count(owner.other.begin(), owner.other.end(), -906), 1);
  EXPECT_EQ(std::count(owner.other.begin(), owner.other.end(), -904), 1);
  EXPECT_EQ(second.GetRowCount(), 0);
  EXPECT_TRUE(owner.log.empty());  // grid 1370 was told nothing
  second.DestroyWindow();
}

TEST(GridNotify, AllowAndRefuseAnswerZeroAndSetAccept) {
  NMQUOGRID record{};
  LRESULT result = 7;
  OnGridNotifyAllow(&record.hdr, &result);
  EXPECT_EQ(result, 0);
  EXPECT_EQ(record.accept, 1);
  // The record is used again with accept still 1 from the allow answer, so the 0 below shows that
  // refusing clears the field. The 7 likewise shows that the result is really written.
  result = 7;
  OnGridNotifyRefuse(&record.hdr, &result);
  EXPECT_EQ(result, 0);
  EXPECT_EQ(record.accept, 0);
}

// The renderer's view: told each change, reading through the cache, asking nothing while
// the owner is in a call or a notification.
TEST_F(GridTest, TheObserverReadsThroughTheCacheButNeverInsideAnOwnersCall) {
  // Reads a cell from inside the callback, as a view would when it redraws, and keeps the text it
  // was given at that moment.
  struct Recorder : CQuoGridObserver {
    std::vector<QuoGridChange> changes;
    std::vector<CString> seen;
    void GridChanged(CQuoGridCtrl* g, QuoGridChange what, int, int) override {
      changes.push_back(what);
      if (what == QuoGridChange::Cells || what == QuoGridChange::Editor) seen.push_back(g->GetCell(kName, 0).text);
    }
  } recorder;
  EXPECT_EQ(Text(kName, 0), L"Wand");
  // The observer is shared by all grids and this one lives on the stack, so the previous one must
  // be put back before the test ends.
  CQuoGridObserver* previous = CQuoGridCtrl::SetObserver(&recorder);
  owner.rows[0].name = L"Tür";
  // The observer is called while the owner is still inside this call. Its read must return the
  // cached Wand and send no query, so the count stays at 1.
  grid.UpdateValues(-1, -1);
  EXPECT_EQ((owner.asks[{kName, 0}]), 1);  // the owner's call: the cached text
  ASSERT_FALSE(recorder.seen.empty());
  EXPECT_EQ(recorder.seen.back(), L"Wand");
  Click(kName, 0);
  Key(VK_F2);  // the user's action: asked afresh
  EXPECT_EQ(recorder.seen.back(), L"Tür");
  EXPECT_NE(std::find(recorder.changes.begin(), recorder.changes.end(), QuoGridChange::Cursor), recorder.changes.end());
  Key(VK_ESCAPE);
  CQuoGridCtrl::SetObserver(previous);
}

namespace {

// A dialog with a grid of one text column over a list of names.
class GridDialog : public CDialog {
  DECLARE_DYNAMIC(GridDialog)

 public:
  // Template 6902 holds the grid control that OnInitDialog binds to m_grid.
  GridDialog() : CDialog(6902) {}
  std::vector<CString> names{L"Wand"};
  CQuoGridCtrl m_grid;

  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    // Comes after the base call, when the dialog's controls exist.
    m_grid.SubclassDlgItem(1370, this);
    m_grid.AddColumn(QGT_TEXT, L"Name", nullptr, 10, 0);
    m_grid.DoNotUseF5F6();
    return TRUE;
  }
  // Codes other than the two handled here return TRUE with accept untouched, so the grid sees them
  // as not accepted.
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override {
    auto* n = reinterpret_cast<NMQUOGRID*>(lParam);
    if (n->hdr.idFrom != 1370) return CDialog::OnNotify(wParam, lParam, pResult);
    if (pResult) *pResult = 0;
    const bool inList = n->row >= 0 && n->row < static_cast<int>(names.size());
    if (n->hdr.code == QGN_GETVALUE && inList) {
      n->pValue->pszText = _wcsdup(names[static_cast<std::size_t>(n->row)]);
      n->accept = 1;
    } else if (n->hdr.code == QGN_CELLEDITED && inList) {
      names[static_cast<std::size_t>(n->row)] = n->pValue->pszText;
      n->accept = 1;
    }
    return TRUE;
  }
};
IMPLEMENT_DYNAMIC(GridDialog, CDialog)

}  // namespace

class GridDialogTest : public kalm::ui::Harness {};

// Enter has two meanings here: in the cell editor it commits the text, and only with no edit open
// does it reach the default button.
TEST_F(GridDialogTest, EnterCommitsTheCellInsteadOfEndingTheDialog) {
  CString typed;
  bool openAfterEdit = false;
  // The lambda runs while DoModal below is open. It saves what it sees in locals, and the checks
  // follow once the dialog has closed.
  script().Dialog(RUNTIME_CLASS(GridDialog), [&](CDialog& dlg) {
    kalm::ui::Driver d(dlg);
    kalm::ui::GridDriver g(d, 1370);
    g.Type(0, 0, L"Dach");  // Enter in the editor
    typed = g.Text(0, 0);
    // Read between the two Enter keys, to show that the first one left the dialog open.
    openAfterEdit = dlg.IsWindowVisible() != FALSE;
    d.Key(VK_RETURN);  // not editing now: the default button
  });
  GridDialog dlg;
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_TRUE(openAfterEdit);
  EXPECT_EQ(typed, L"Dach");
  EXPECT_EQ(dlg.names[0], L"Dach");
}

TEST_F(GridTest, AnAppendTheOwnerMadeWithoutAcceptStillTakesTheEdit) {
  // The owner appends but leaves accept at 0: the count, asked again, shows the new row.
  owner.hook = [&](NMQUOGRID* n) {
    if (n->hdr.code != QGN_INSERTROW) return false;
    owner.rows.push_back(OwnerRow{});
    return true;
  };
  ClearLog();
  Type(kName, 3, L"Tor");
  EXPECT_EQ(owner.log.back(), "-901 0 3");
  EXPECT_EQ(owner.rows[3].name, L"Tor");
  EXPECT_EQ(grid.GetRowCount(), 4);
}

TEST_F(GridTest, AResizedGridKeepsTheCursorRowInView) {
  // Keeps the three rows from SetUp and adds 17 copies, 20 in all.
  owner.rows.resize(20, Row(L"Wand", 1, 1));
  grid.UpdateValues(-1, -1);
  grid.MoveWindow(8, 40, 400, 120);  // a header and about four rows
  grid.SetCursor(0, 15, 1);
  // Row 15 is far below the four that fit, so the grid has to scroll to it. A row out of view
  // gives a null rectangle, as row 0 now does.
  EXPECT_FALSE(grid.GetCellRect(0, 15).IsRectNull());
  EXPECT_TRUE(grid.GetCellRect(0, 0).IsRectNull());
  Click(0, 15);
  EXPECT_EQ(grid.GetCurrentRow(), 15);
}

TEST_F(GridTest, AGridReadBeforeItIsBoundCountsOnceBound) {
  CQuoGridCtrl late;
  late.AddColumn(QGT_TEXT, L"Name", nullptr, 10, 0);
  // A count taken without an owner gives 0 and must not be stored as final, or the 3 below would
  // never appear.
  EXPECT_EQ(late.GetRowCount(), 0);  // nobody to ask
  // Frees the control first, since late takes over the same window 1370.
  grid.UnsubclassWindow();
  ASSERT_TRUE(late.SubclassDlgItem(1370, &owner));
  EXPECT_EQ(late.GetRowCount(), 3);
  late.UnsubclassWindow();
}
