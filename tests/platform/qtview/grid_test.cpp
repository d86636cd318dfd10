// The grid on Qt: cells from the owner, edits queued as the user's, keys to the grid.
#include <QApplication>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QTableView>
#include <QTest>
#include <QToolTip>

#include <string>
#include <vector>

#include "QuorelGL.h"
#include "afxwin.h"
#include "host/pages.h"
#include "mfc/crt.h"
#include "mfc/driver/harness.h"
#include "hosted_page.h"
#include "qt_app.h"
#include "qtview/grid.h"
#include "qtview/mirror.h"

using kalm::qtview::ActionQueue;
using kalm::qtview::Mirror;

namespace {

// Owns one text column of names; logs every notice but the cell reads.
class Owner : public CFormView {
 public:
  Owner() : CFormView(9610) {}
  std::vector<CString> names{L"Wand", L"Dach"};
  std::vector<int> codes;
  bool refuseEdits = false;

  // The hint for the cell under the cursor, as the envelope page gives one per column.
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message != WM_HT_HINTTEXT) return CFormView::WindowProc(message, wParam, lParam);
    auto* grid = static_cast<CQuoGridCtrl*>(GetDlgItem(static_cast<UINT>(wParam)));
    int col = -1, row = -1;
    if (grid == nullptr || !grid->GetColRowAtCursor(col, row) || row >= static_cast<int>(names.size())) return 0;
    reinterpret_cast<CHtHelpRecord*>(lParam)->m_strText = names[static_cast<std::size_t>(row)] + L": Bauteil";
    return 1;
  }

  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override {
    auto* n = reinterpret_cast<NMQUOGRID*>(lParam);
    if (n->hdr.idFrom != 1370) return CFormView::OnNotify(wParam, lParam, pResult);
    if (pResult != nullptr) *pResult = 0;
    const int code = static_cast<int>(n->hdr.code);
    if (code != -900) codes.push_back(code);
    const bool inList = n->row >= 0 && n->row < static_cast<int>(names.size());
    if (code == -900 && inList && n->col == 1) {
      n->pValue->nValue = n->row;  // status image: the row's index
      n->accept = 1;
    } else if (code == -900 && inList && n->col == 2) {
      n->pValue->nValue = 16 * n->row;  // image choice: entry k is k * 16
      n->accept = 1;
    } else if (code == -900 && inList) {
      n->pValue->pszText = _wcsdup(names[static_cast<std::size_t>(n->row)].GetString());
      n->accept = 1;
    } else if (code == -901 && inList && !refuseEdits && n->pValue->pszText != nullptr) {
      names[static_cast<std::size_t>(n->row)] = n->pValue->pszText;
      n->accept = 1;
    } else if (code == -902 || code == -905 || code == -907) {
      n->accept = 1;
    }
    return TRUE;
  }
};

class QtGridTest : public HostedPageTest<Owner> {
 protected:
  void Prepare() override {
    ASSERT_TRUE(grid.SubclassDlgItem(1370, &page));
    grid.ReleaseColumns();
    grid.AddColumn(QGT_TEXT, L"Bauteil", nullptr, 20, 0);
  }
  void SetUp() override {
    HostedPageTest::SetUp();
    if (HasFatalFailure()) return;
    view = qobject_cast<QTableView*>(mirror->WidgetFor(1370));
    ASSERT_NE(view, nullptr);
  }
  CQuoGridCtrl grid;
  QTableView* view = nullptr;
};

// A status column on the module's bitmap 342 (two 16-pixel marks on white), which this
// program carries as its own resource.
TEST_F(QtGridTest, AStatusCellDrawsItsImage) {
  CImageList marks;
  ASSERT_TRUE(marks.Create(342, 16, 0, RGB(255, 255, 255)));
  EXPECT_EQ(marks.GetImageCount(), 2);
  grid.AddColumn(QGT_STATUSIMAGE, L"!", nullptr, 2, 0);
  grid.SetImageList(1, -1, &marks, 2);
  grid.UpdateValues(-1, -1);
  const QImage valid = kalm::qtview::GridCellImage(grid, 1, 1);
  const QImage invalid = kalm::qtview::GridCellImage(grid, 1, 0);
  ASSERT_EQ(valid.size(), QSize(16, 16));
  ASSERT_EQ(invalid.size(), QSize(16, 16));
  EXPECT_EQ(qAlpha(valid.pixel(0, 0)), 0) << "the white mask is transparent";
  // The check is green, the cross red (their middles).
  EXPECT_GT(qGreen(valid.pixel(6, 11)), 100);
  EXPECT_EQ(qAlpha(valid.pixel(6, 11)), 255);
  EXPECT_GT(qRed(invalid.pixel(8, 8)), 150);
  EXPECT_LT(qGreen(invalid.pixel(8, 8)), 100);
  EXPECT_TRUE(kalm::qtview::GridCellImage(grid, 0, 0).isNull()) << "a text cell has none";
  EXPECT_TRUE(kalm::qtview::GridCellImage(grid, 1, 2).isNull()) << "the append row has none";
  // The table view asks for it as the cell's decoration.
  Settle();
  EXPECT_FALSE(view->model()->data(view->model()->index(1, 1), Qt::DecorationRole).isNull());

  // An image choice shows the picture of list k: here list 0 the marks' first image, list 1
  // (cut 32 wide) both marks side by side.
  CImageList choices[2];
  ASSERT_TRUE(choices[0].Create(342, 16, 0, RGB(255, 255, 255)));
  ASSERT_TRUE(choices[1].Create(342, 32, 0, RGB(255, 255, 255)));
  grid.AddColumn(QGT_IMAGECHOICE, L"K\u00f6rper", nullptr, 4, 0);
  grid.SetImageList(2, -1, choices, 2);
  grid.UpdateValues(-1, -1);
  EXPECT_EQ(kalm::qtview::GridCellImage(grid, 2, 0).size(), QSize(16, 16));
  EXPECT_EQ(kalm::qtview::GridCellImage(grid, 2, 1).size(), QSize(32, 16));

  // A list whose bitmap no module carries draws nothing (the renderer's frame stands for it).
  CImageList none;
  ASSERT_TRUE(none.Create(9999, 16, 0, RGB(255, 255, 255)));
  grid.SetImageList(1, -1, &none, 2);
  EXPECT_TRUE(kalm::qtview::GridCellImage(grid, 1, 1).isNull());
}

TEST_F(QtGridTest, CellsComeFromTheOwner) {
  // Two rows and the append row below them.
  ASSERT_EQ(view->model()->rowCount(), 3);
  EXPECT_EQ(view->model()->data(view->model()->index(1, 0)).toString(), QStringLiteral("Dach"));
  EXPECT_EQ(view->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Bauteil"));
}

TEST_F(QtGridTest, AnEditShowsWhatTheOwnerKept) {
  view->model()->setData(view->model()->index(0, 0), QStringLiteral("Fenster"));
  Settle();
  EXPECT_EQ(page.names[0], CString(L"Fenster"));
  EXPECT_EQ(view->model()->data(view->model()->index(0, 0)).toString(), QStringLiteral("Fenster"));
  // A refused edit keeps the old text.
  page.refuseEdits = true;
  view->model()->setData(view->model()->index(1, 0), QStringLiteral("Boden"));
  Settle();
  EXPECT_EQ(page.names[1], CString(L"Dach"));
  EXPECT_EQ(view->model()->data(view->model()->index(1, 0)).toString(), QStringLiteral("Dach"));
}

TEST_F(QtGridTest, FunctionKeysReachTheGrid) {
  grid.SetFocus();
  Mirror::SyncAll();
  page.codes.clear();
  for (auto key : {Qt::Key_F5, Qt::Key_F6, Qt::Key_F8}) QTest::keyClick(view, key);
  Settle();
  auto has = [this](int code) { return std::find(page.codes.begin(), page.codes.end(), code) != page.codes.end(); };
  EXPECT_TRUE(has(-904));
  EXPECT_TRUE(has(-911));
  EXPECT_TRUE(has(-906));
}

TEST_F(QtGridTest, TheMousesCellIsTheCursorCellAndItsHintTheTooltip) {
  QWidget* viewport = view->viewport();
  const QPoint second = view->visualRect(view->model()->index(1, 0)).center();
  QMouseEvent move(QEvent::MouseMove, second, viewport->mapToGlobal(second), Qt::NoButton, Qt::NoButton,
                   Qt::NoModifier);
  QApplication::sendEvent(viewport, &move);
  Settle();
  int col = -1, row = -1;
  ASSERT_TRUE(grid.GetColRowAtCursor(col, row));
  EXPECT_EQ(col, 0);
  EXPECT_EQ(row, 1);

  // The page answers 1 with the hint of the cell under the cursor: the tooltip shows it.
  auto tooltipAt = [viewport](QPoint pos) {
    QHelpEvent help(QEvent::ToolTip, pos, viewport->mapToGlobal(pos));
    QApplication::sendEvent(viewport, &help);
    Settle();
  };
  const QPoint first = view->visualRect(view->model()->index(0, 0)).center();
  tooltipAt(first);
  EXPECT_TRUE(QToolTip::isVisible());
  EXPECT_EQ(QToolTip::text(), QStringLiteral("Wand: Bauteil"));
  ASSERT_TRUE(grid.GetColRowAtCursor(col, row));
  EXPECT_EQ(row, 0);
  // The append row has no hint (the page answers 0), and off the cells there is no cell.
  tooltipAt(view->visualRect(view->model()->index(2, 0)).center());
  EXPECT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }, 2000));  // Qt hides it after a moment
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(viewport, &leave);
  Settle();
  EXPECT_FALSE(grid.GetColRowAtCursor(col, row));
}

TEST_F(QtGridTest, AClickOnACellMakesItTheGridsCurrentCell) {
  page.codes.clear();
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(view->model()->index(1, 0)).center());
  Settle();
  EXPECT_EQ(grid.GetCurrentRow(), 1);
  EXPECT_NE(std::find(page.codes.begin(), page.codes.end(), -905), page.codes.end());
  EXPECT_TRUE(grid.HasFocus());
  // The grid moves its cursor itself: the view follows, and nothing comes back.
  page.codes.clear();
  grid.SetCursor(0, 0, 1);
  Mirror::SyncAll();
  EXPECT_EQ(view->currentIndex().row(), 0);
  Settle();
  EXPECT_EQ(grid.GetCurrentRow(), 0);
  EXPECT_EQ(std::count(page.codes.begin(), page.codes.end(), -905), 0);
}

TEST_F(QtGridTest, AClickOnARowTheModelsGridDoesNotShowMovesTheCurrentCellThere) {
  for (int i = 0; i < 10; ++i) page.names.push_back(L"Fenster");
  grid.UpdateValues(-1, -1);
  Mirror::SyncAll();
  ASSERT_EQ(view->model()->rowCount(), 13);
  int col = -1, row = -1;  // the model's grid shows the first rows only
  const CRect cell = grid.GetCellRect(0, 10);
  ASSERT_FALSE(grid.HitTest(CPoint(cell.left + 3, cell.top + cell.Height() / 2), col, row));
  view->scrollTo(view->model()->index(10, 0));
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(view->model()->index(10, 0)).center());
  Settle();
  EXPECT_EQ(grid.GetCurrentRow(), 10);
  EXPECT_EQ(view->currentIndex().row(), 10);
}

}  // namespace
