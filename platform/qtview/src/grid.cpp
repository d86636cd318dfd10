#include "qtview/grid.h"

#include <QFont>
#include <QImage>
#include <QPixmap>

#include "mfc/driver/driver.h"
#include "qtview/mirror.h"
#include "text.h"

namespace kalm::qtview {

namespace {

// Image k of an image list: cut from its module's picture, the mask colour transparent;
// null when the module carries no picture of the list's bitmap.
QImage ListImage(const CImageList& list, int k) {
  const std::vector<unsigned char>& png = list.GetPng();
  if (png.empty() || k < 0 || k >= list.GetImageCount()) return {};
  const QImage strip = QImage::fromData(png.data(), static_cast<int>(png.size()), "PNG");
  const CSize size = list.GetImageSize();
  if (strip.isNull() || size.cx <= 0) return {};
  QImage image = strip.copy(k * size.cx, 0, size.cx, strip.height()).convertToFormat(QImage::Format_ARGB32);
  const COLORREF m = list.GetMaskColor();
  const QRgb key = qRgb(GetRValue(m), GetGValue(m), GetBValue(m));
  for (int y = 0; y < image.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < image.width(); ++x)
      if ((line[x] | 0xFF000000u) == key) line[x] = 0;
  }
  return image;
}

}  // namespace

QImage GridCellImage(CQuoGridCtrl& grid, int col, int row) {
  const QuoGridColumn* column = grid.GetColumn(col);
  if (column == nullptr || column->pImages == nullptr) return {};
  const QuoGridCell cell = grid.GetCell(col, row);
  if (cell.image < 0) return {};
  // A status column shows image k of its one list; an image choice, list k's picture.
  if (column->type == QGT_STATUSIMAGE) return ListImage(column->pImages[0], cell.image);
  if (column->type == QGT_IMAGECHOICE && cell.image < column->imageCount)
    return ListImage(column->pImages[cell.image], 0);
  return {};
}

GridTableModel::GridTableModel(CQuoGridCtrl& grid, HWND root, QObject* parent)
    : QAbstractTableModel(parent), grid_(grid), root_(root) {}

int GridTableModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : grid_.GetShownRowCount();
}

int GridTableModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : grid_.GetColumnCount();
}

QVariant GridTableModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  const QuoGridCell cell = grid_.GetCell(index.column(), index.row());
  switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
      return Q(cell.text);
    case Qt::DecorationRole: {
      const QImage image = GridCellImage(grid_, index.column(), index.row());
      if (image.isNull()) return {};
      return QPixmap::fromImage(image);
    }
    case Qt::FontRole: {
      // A value the user entered shows in the user font.
      if (!cell.entered) return {};
      QFont f;
      f.setUnderline(true);
      return f;
    }
    default:
      return {};
  }
}

QVariant GridTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole) return {};
  if (orientation == Qt::Vertical) return Q(grid_.GetRowLabel(section));
  const QuoGridColumn* column = grid_.GetColumn(section);
  return column != nullptr ? Q(column->title) : QVariant();
}

Qt::ItemFlags GridTableModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
  if (grid_.GetCell(index.column(), index.row()).editable) f |= Qt::ItemIsEditable;
  return f;
}

bool GridTableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (!index.isValid() || role != Qt::EditRole) return false;
  const int col = index.column(), row = index.row();
  const CString text = C(value.toString());
  const HWND gridHwnd = grid_.GetSafeHwnd();
  const HWND root = root_;
  // Queued as the user's edit: the focus on the grid, the cell, the text, then committed.
  ActionQueue::Post([gridHwnd, root, col, row, text] {
    auto* grid = dynamic_cast<CQuoGridCtrl*>(CWnd::FromHandlePermanent(gridHwnd));
    if (grid == nullptr || kalm::ui::GetState(root) == nullptr) return;
    kalm::ui::Driver driver(root);
    try {
      if (!driver.Focus(kalm::ui::GetState(gridHwnd)->id)) return;
    } catch (const kalm::ui::UserActionError&) {
      return;
    }
    grid->UserMove(col, row);
    if (grid->OpenEditor(col, row, &text)) grid->EndCellInput();
  });
  return false;  // the cell shows what the owner kept once the action ran
}

void GridTableModel::Refresh() {
  beginResetModel();
  endResetModel();
}

}  // namespace kalm::qtview
