// The driver's grid actions.
#include "quogrid_driver.h"

#include "mfc/ui.h"

namespace kalm::ui {

GridDriver::GridDriver(Driver& driver, UINT gridId) : driver_(driver), id_(gridId) {}

// The window is looked up by its id on every call, so no grid pointer is kept between actions. A
// control that is not a CQuoGridCtrl ends in a UserActionError.
CQuoGridCtrl& GridDriver::Grid() const {
  auto* grid = dynamic_cast<CQuoGridCtrl*>(CWnd::FromHandle(driver_.Control(id_)));
  if (!grid) throw UserActionError("control " + std::to_string(id_) + " is no grid");
  return *grid;
}

QuoGridCell GridDriver::Read(int col, int row) const { return Grid().GetCell(col, row); }

// Turns a rectangle in the grid's client coordinates into a point in the root's, by way of the
// screen. A cell at (100, 50), 40 wide and 16 high, gives (103, 58) before the conversion; one
// only 4 wide is hit 2 from its left.
CPoint GridDriver::RootPoint(const CRect& r) const {
  if (r.IsRectNull()) throw UserActionError("grid " + std::to_string(id_) + ": the cell is out of view");
  // Near the left edge: clear of the aid marker at the right.
  CPoint pt(r.left + std::min(3, r.Width() / 2), r.top + r.Height() / 2);
  Grid().ClientToScreen(&pt);
  driver_.Root()->ScreenToClient(&pt);
  return pt;
}

bool GridDriver::Click(int col, int row) {
  CQuoGridCtrl& g = Grid();
  const CRect r = col < 0 ? g.GetRowHeaderRect(row) : g.GetCellRect(col, row);
  return driver_.MouseClick(RootPoint(r)) != nullptr;
}

bool GridDriver::DoubleClick(int col, int row) {
  CQuoGridCtrl& g = Grid();
  const CRect r = g.GetCellRect(col, row);
  if (!Click(col, row)) return false;
  // Sent straight to the grid, so the point stays in the grid's client coordinates. Click has
  // thrown by now if the cell is out of view.
  g.SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELONG(r.left + 3, r.top + r.Height() / 2));
  PumpMessages();
  return true;
}

bool GridDriver::ClickAid(int col, int row) {
  CQuoGridCtrl& g = Grid();
  // The marker shows on the current cell only, so the cell is made current before its marker is
  // located.
  if (g.GetCurrentCol() != col || g.GetCurrentRow() != row) Click(col, row);
  const CRect r = g.GetAidMarkerRect(col, row);
  if (r.IsRectNull()) throw UserActionError("grid " + std::to_string(id_) + ": the column has no aid");
  CPoint pt(r.CenterPoint());
  g.ClientToScreen(&pt);
  driver_.Root()->ScreenToClient(&pt);
  return driver_.MouseClick(pt) != nullptr;
}

void GridDriver::Key(UINT vk, unsigned modifiers) { driver_.Key(vk, modifiers); }

void GridDriver::Chars(const CString& text) {
  for (int i = 0; i < text.GetLength(); ++i) {
    MSG msg{};
    msg.message = WM_CHAR;
    msg.wParam = static_cast<WPARAM>(text[i]);
    msg.lParam = 1;
    // Pumping after each character lets the grid finish with it before the next one arrives.
    DeliverKey(msg);
    PumpMessages();
  }
}

bool GridDriver::Type(int col, int row, const CString& text) {
  if (!Click(col, row)) return false;
  Chars(text);
  // No editor is open if the cell refused the input; Enter is then not sent.
  if (!Grid().IsEditing()) return false;
  Key(VK_RETURN);
  return true;
}

bool GridDriver::Pick(int col, int row, int index) {
  if (!Click(col, row)) return false;
  Key(VK_F4);
  CQuoGridCtrl& g = Grid();
  if (!g.IsListOpen()) return false;
  // A list that stays shut gives false, but a wrong index throws: with three choices, 0 to 2 are
  // valid.
  if (index < 0 || index >= static_cast<int>(g.GetListChoices().size()))
    throw UserActionError("grid " + std::to_string(id_) + ": the list has no entry " + std::to_string(index));
  const bool sent = g.PickFromList(index);
  PumpMessages();
  return sent;
}

bool GridDriver::Pick(int col, int row, const CString& choice) {
  if (!Click(col, row)) return false;
  Key(VK_F4);
  CQuoGridCtrl& g = Grid();
  const std::vector<CString>& choices = g.GetListChoices();
  for (std::size_t i = 0; i < choices.size(); ++i) {
    if (choices[i] != choice) continue;
    // The first equal entry wins. The loop ends with the pick, since choices refers to the grid's
    // own list.
    const bool sent = g.PickFromList(static_cast<int>(i));
    PumpMessages();
    return sent;
  }
  throw UserActionError("grid " + std::to_string(id_) + ": the list holds no such entry");
}

void GridDriver::SelectRows(int first, int last) {
  Click(-1, first);
  // The range is set by a direct call, not by a second click.
  Grid().UserSelectRows(first, last);
  PumpMessages();
}

void GridDriver::Hover(int col, int row) {
  CQuoGridCtrl& g = Grid();
  driver_.MouseMove(RootPoint(g.GetCellRect(col, row)));
}

void GridDriver::Resize(int col, int widthChars) {
  Grid().UserResizeColumn(col, widthChars);
  PumpMessages();
}

bool GridDriver::SendNotify(UINT code, int col, int row) {
  CQuoGridCtrl& g = Grid();
  // Zeroed, so accept stays 0 unless a handler sets it, and pValue is null.
  NMQUOGRID record{};
  record.hdr.code = code;
  record.col = col;
  record.row = row;
  // Qualified because the member of the same name would hide the free function.
  kalm::ui::SendNotify(g.m_hWnd, &record.hdr);
  PumpMessages();
  return record.accept != 0;
}

}  // namespace kalm::ui
