// The grid on Qt: a table model over the owner-data grid. Cells come from the grid's cell
// requests; an edit is queued as the user's and the cell then shows what the owner kept.
#pragma once

#include <QAbstractTableModel>
#include <QImage>

#include "QuorelGL.h"

namespace kalm::qtview {

// The picture an image cell shows (status or image choice, from the column's image lists);
// null for other cells and for lists whose module carries no picture.
QImage GridCellImage(CQuoGridCtrl& grid, int col, int row);

class GridTableModel : public QAbstractTableModel {
 public:
  GridTableModel(CQuoGridCtrl& grid, HWND root, QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role) override;
  // The grid changed: everything is read again.
  void Refresh();

 private:
  CQuoGridCtrl& grid_;
  HWND root_;
};

}  // namespace kalm::qtview
