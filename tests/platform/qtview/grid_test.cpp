// The grid on Qt: cells from the owner, edits queued as the user's, keys to the grid.
#include <QTableView>
#include <QTest>

#include <string>
#include <vector>

#include "QuorelGL.h"
#include "afxwin.h"
#include "mfc/crt.h"
#include "mfc/driver/harness.h"
#include "qt_app.h"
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

  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override {
    auto* n = reinterpret_cast<NMQUOGRID*>(lParam);
    if (n->hdr.idFrom != 1370) return CFormView::OnNotify(wParam, lParam, pResult);
    if (pResult != nullptr) *pResult = 0;
    const int code = static_cast<int>(n->hdr.code);
    if (code != -900) codes.push_back(code);
    const bool inList = n->row >= 0 && n->row < static_cast<int>(names.size());
    if (code == -900 && inList) {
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

class QtGridTest : public kalm::ui::Harness {
 protected:
  void SetUp() override {
    TestApp();
    Harness::SetUp();
    MakeHostedPage(frame, page);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(grid.SubclassDlgItem(1370, &page));
    grid.ReleaseColumns();
    grid.AddColumn(QGT_TEXT, L"Bauteil", nullptr, 20, 0);
    mirror = ShowMirror(page);
    Mirror::SyncAll();
    view = qobject_cast<QTableView*>(mirror->WidgetFor(1370));
    ASSERT_NE(view, nullptr);
  }
  void TearDown() override {
    mirror.reset();
    Harness::TearDown();
  }
  CWnd frame;
  Owner page;
  CQuoGridCtrl grid;
  std::unique_ptr<Mirror> mirror;
  QTableView* view = nullptr;
};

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

}  // namespace
