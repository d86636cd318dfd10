// The grid's cell editor: an edit window, a child of the grid, so that the focus tells
// the grid and its editor apart.
#pragma once

#include "QuorelGL.h"

class CQuoGridEdit : public CEdit {
 public:
  explicit CQuoGridEdit(CQuoGridCtrl& grid) : m_grid(grid) {}
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  BOOL PreTranslateMessage(MSG* pMsg) override { return m_grid.PreTranslateMessage(pMsg); }

 private:
  CQuoGridCtrl& m_grid;
};
