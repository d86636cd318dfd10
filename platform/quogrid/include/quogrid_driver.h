// The driver's grid actions: a user reading, clicking, typing into and picking from the
// cells of a CQuoGridCtrl, through the same keys and mouse the driver plays elsewhere.
#pragma once

#include "QuorelGL.h"
#include "mfc/driver/driver.h"

namespace kalm::ui {

class GridDriver {
 public:
  // The grid bound to the root's control gridId.
  GridDriver(Driver& driver, UINT gridId);

  CQuoGridCtrl& Grid() const;
  // What the user sees of a cell.
  QuoGridCell Read(int col, int row) const;
  CString Text(int col, int row) const { return Read(col, row).text; }

  // The mouse on a cell (col -1: its row number); false when the click did not land.
  bool Click(int col, int row);
  bool DoubleClick(int col, int row);
  // The aid marker of the current cell's column.
  bool ClickAid(int col, int row);
  // Click, the characters typed (the first opens the editor), Enter.
  bool Type(int col, int row, const CString& text);
  // Click, F4, the entry picked from the list.
  bool Pick(int col, int row, int index);
  bool Pick(int col, int row, const CString& choice);
  void Key(UINT vk, unsigned modifiers = kNoModifier);
  void Chars(const CString& text);
  // Rows first to last selected on the row numbers (a click, then a shift-click).
  void SelectRows(int first, int last);
  void Hover(int col, int row);
  // A column border dragged to a width in character widths.
  void Resize(int col, int widthChars);
  void Copy() { Key('C', kControl); }
  void Paste() { Key('V', kControl); }
  // Notifications the grid itself never sends (-903, -908, -910): answers accept.
  bool SendNotify(UINT code, int col, int row);

 private:
  CPoint RootPoint(const CRect& cellRect) const;
  Driver& driver_;
  UINT id_;
};

}  // namespace kalm::ui
