// A fixture owner for the grid tests: a page window from template 6901 whose grid 1370
// shows a small list of rows, answering every notification as the pages do, and logging
// each one.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "QuorelGL.h"
#include "quogrid_driver.h"
#include "mfc/crt.h"
#include "mfc/dlgtemplate.h"
#include "mfc/modulestate.h"
#include "mfc/msgbox.h"
#include "mfc/ui.h"
#include "mfc/wnd.h"
#include "win/module.h"

// One row of the owner's list.
struct OwnerRow {
  CString name;      // column 0, text ("" = a blank row the owner deletes when left)
  double number = 0;  // column 1, number "%.2f"
  int count = 0;      // column 2, int
  DATE date = 0;      // column 3, date
  int shape = 0;      // column 4, image choice (sent as shape * 16)
  int status = 0;     // column 5, status image
  CString kind;       // column 6, drop-down value
  CString note;       // column 7, read-only by style
};

// These values are the column numbers the grid sends in n->col, so their order must match the
// AddColumn calls in SetUp. kColumns comes last and equals the column count, 8.
enum Col { kName, kNumber, kCount, kDate, kShape, kStatus, kKind, kNote, kColumns };

class GridOwner : public CWnd {
 public:
  std::vector<OwnerRow> rows;
  // Written before the hook runs, so notifications a hook answers itself are logged too.
  std::vector<std::string> log;  // "-902 0 1": code, column, row (not -900)
  // Counts only queries for rows in the list that no hook answered. A query past the end goes to
  // probesPastEnd instead.
  std::map<std::pair<int, int>, int> asks;  // -900 per (column, row)
  int probesPastEnd = 0;
  bool deleteBlankRowsOnLeave = true;
  bool refuseInsert = false;
  bool refuseEdits = false;
  CQuoGridCtrl* grid = nullptr;
  // Run at the start of a notification, before the owner's answer; may answer itself by
  // returning true.
  std::function<bool(NMQUOGRID*)> hook;

  // The answer travels in n->accept, not in the return value: a refusal returns TRUE as well and
  // simply leaves accept as it came. WPARAM is ignored because the id is read from the header.
  BOOL OnNotify(WPARAM, LPARAM lParam, LRESULT* pResult) override {
    auto* n = reinterpret_cast<NMQUOGRID*>(lParam);
    if (pResult) *pResult = 0;
    if (n->hdr.idFrom != 1370) {  // the second grid: through the message map
      other.push_back(static_cast<int>(n->hdr.code));
      return CWnd::OnNotify(0, lParam, pResult);
    }
    const int code = static_cast<int>(n->hdr.code);
    if (code != -900) log.push_back(std::to_string(code) + " " + std::to_string(n->col) + " " + std::to_string(n->row));
    if (hook && hook(n)) return TRUE;
    // Worked out after the hook, since a hook may have added or removed rows. The append row has
    // row == rows.size() and so counts as outside.
    const bool inList = n->row >= 0 && n->row < static_cast<int>(rows.size());
    switch (code) {
      case -900:
        // Leaving accept unset here is how the grid finds the end of the list: with three rows, 0
        // to 2 are accepted and row 3 is not.
        if (!inList) {
          ++probesPastEnd;
          return TRUE;
        }
        ++asks[{n->col, n->row}];
        Answer(n->col, rows[static_cast<std::size_t>(n->row)], *n->pValue);
        n->accept = 1;
        return TRUE;
      case -901:
        if (!inList || refuseEdits) return TRUE;
        Store(n->col, rows[static_cast<std::size_t>(n->row)], *n->pValue);
        n->accept = 1;
        return TRUE;
      case -902:
        n->accept = 1;
        // DeleteZeile comes back into this method as -911, which erases the row, so the next row
        // slides into the same index and is tested in turn. The break matters: a refused delete
        // leaves the blank row in place and the loop would never end.
        while (deleteBlankRowsOnLeave && n->row < static_cast<int>(rows.size()) &&
               rows[static_cast<std::size_t>(n->row)].name.IsEmpty())
          if (!grid->DeleteZeile(n->row)) break;
        return TRUE;
      case -904:
        if (refuseInsert) return TRUE;
        // The index is clamped to 0..size, so row -1 inserts at the front and row 3 of a three-row
        // list appends.
        rows.insert(rows.begin() + std::min<std::size_t>(static_cast<std::size_t>(std::max(n->row, 0)), rows.size()),
                    OwnerRow{});
        n->accept = 1;
        return TRUE;
      case -911:
        // For this code n->col carries the number of rows and n->row the first one. Erasing stays
        // at the same index because the rest move up, and it stops at the end of the list.
        for (int i = 0; i < n->col && n->row < static_cast<int>(rows.size()); ++i) rows.erase(rows.begin() + n->row);
        n->accept = 1;
        grid->UpdateValues(-1, -1);
        return TRUE;
      case -912:
        if (!inList) return TRUE;
        // The row is copied as its name and a colon, "Wand:", which -913 cuts again at the first
        // colon to get "Wand".
        n->pValue->pszText = _wcsdup(rows[static_cast<std::size_t>(n->row)].name + L":");
        n->accept = 1;
        return TRUE;
      case -913:
        if (!inList) return TRUE;
        rows[static_cast<std::size_t>(n->row)].name = CString(n->pValue->pszText).SpanExcluding(L":");
        n->accept = 1;
        return TRUE;
      default:
        n->accept = 1;
        return TRUE;
    }
  }

  // Texts are handed over as _wcsdup copies that the grid frees, so they must never point into the
  // row itself.
  static void Answer(int col, const OwnerRow& r, QUOGRIDVALUE& v) {
    switch (col) {
      case kName: v.pszText = r.name.IsEmpty() ? nullptr : _wcsdup(r.name); break;
      case kNumber: v.dValue = r.number; break;
      case kCount: v.nValue = r.count; break;
      // A zero date is not written, so v.date keeps the "no value" it arrived with and the cell
      // shows empty.
      case kDate: if (r.date != 0) v.date = r.date; break;
      case kShape: v.nValue = r.shape * 16; break;
      case kStatus: v.nValue = r.status; break;
      // The part before the first bar is the value and the rest are the choices:
      // "Heizung|Heizung/WW|Heizung" shows Heizung and offers two entries.
      case kKind: v.pszText = _wcsdup(r.kind + L"|Heizung/WW|Heizung"); break;
      case kNote: v.pszText = _wcsdup(r.note); break;
      default: break;
    }
  }
  // The texts are copied into the row's CStrings, so the grid keeps ownership of v. The status
  // column has no case, as its cells are not typed into.
  static void Store(int col, OwnerRow& r, const QUOGRIDVALUE& v) {
    switch (col) {
      case kName: r.name = v.pszText; break;
      case kNumber: r.number = v.dValue; break;
      case kCount: r.count = v.nValue; break;
      case kDate: r.date = v.date; break;
      // Undoes the factor from Answer: shape 2 goes out as 32 and comes back as 32 / 16 = 2.
      case kShape: r.shape = v.nValue / 16; break;
      case kKind: r.kind = v.pszText; break;
      case kNote: r.note = v.pszText; break;
      default: break;
    }
  }

  std::vector<int> other;  // codes from grid 1371

  DECLARE_MESSAGE_MAP()
};

class GridTest : public ::testing::Test {
 protected:
  GridOwner owner;
  CQuoGridCtrl grid;
  CImageList shapes[3];
  CImageList status;
  std::unique_ptr<kalm::ui::Driver> driver;
  // Built on *driver and therefore declared after it, so that it is destroyed first.
  std::unique_ptr<kalm::ui::GridDriver> gd;

  void SetUp() override {
    kalm::ui::ResetForTests();
    kalm::mfc::ClearMessageBoxes();
    kalm::quogrid::ClearClipboard();
    kalm::ui::SetCursorPoint(CPoint(-1000, -1000));  // away from every window
    previous_ = AfxGetResourceHandle();
    // Template 6901 is looked up in the test executable itself. The handle in use before is kept
    // and put back by TearDown.
    AfxSetResourceHandle(GetModuleHandleW(nullptr));
    ASSERT_TRUE(owner.Create(nullptr, L"Seite", WS_VISIBLE | WS_OVERLAPPEDWINDOW, CRect(0, 0, 800, 600), nullptr, 0));
    ASSERT_TRUE(kalm::ui::CreateControlsFromTemplate(6901, &owner));
    // The control exists only once the template has been created on the owner, so the subclassing
    // has to follow it.
    ASSERT_TRUE(grid.SubclassDlgItem(1370, &owner));
    grid.MoveWindow(8, 40, 780, 500);
    owner.grid = &grid;
    driver = std::make_unique<kalm::ui::Driver>(owner);
    gd = std::make_unique<kalm::ui::GridDriver>(*driver, 1370);
    owner.rows = {Row(L"Wand", 1.5, 2), Row(L"Dach", 2.25, 1), Row(L"Boden", 0, 3)};
    // Column numbers come from the order of the AddColumn calls below. Inserting one in the middle
    // shifts the later columns away from Col.
    grid.ReleaseColumns();
    grid.AddColumn(QGT_TEXT, L"Kz-Nr.", nullptr, 9, 0x4000080);
    grid.AddColumn(QGT_NUMBER, L"Fl\u00e4che\nm\u00b2", L"%.2f", 9, 0);
    grid.AddColumn(QGT_INT, L"Anzahl", nullptr, 5, 0);
    grid.AddColumn(QGT_DATE, L"Datum", nullptr, 10, 0);
    grid.AddColumn(QGT_IMAGECHOICE, L"K\u00f6rper", nullptr, 10, 0x2A00);
    grid.AddColumn(QGT_STATUSIMAGE, L"!", nullptr, 2, 0x1800);
    grid.AddColumn(QGT_TEXT, L"Art", nullptr, 10, 0);
    grid.AddColumn(QGT_TEXT, L"Raum", nullptr, 10, 0x1000);
    // Three shapes and two status images set the valid ranges 0..2 and 0..1 that the tests step
    // over.
    grid.SetImageList(kShape, -1, shapes, 3);
    grid.SetImageList(kStatus, -1, &status, 2);
    grid.EnableRowNumber(3);
    grid.SetFocus();
  }
  void TearDown() override {
    grid.DestroyWindow();
    owner.DestroyWindow();
    kalm::ui::ResetForTests();
    kalm::quogrid::ClearClipboard();
    AfxSetResourceHandle(previous_);
  }

  // Date, shape and status stay 0 and the note stays empty, so a test sets those itself.
  static OwnerRow Row(const wchar_t* name, double number, int count) {
    OwnerRow r;
    r.name = name;
    r.number = number;
    r.count = count;
    r.kind = L"Heizung";
    return r;
  }

  // The user's actions, through the driver.
  void Key(UINT vk) { gd->Key(vk); }
  void AltKey(UINT vk) { gd->Key(vk, kalm::ui::kAlt); }
  void Ctrl(UINT vk) { gd->Key(vk, kalm::ui::kControl); }
  void Char(wchar_t ch) { gd->Chars(CString(ch)); }
  // A failed ASSERT_TRUE returns from this helper only; the calling test records the failure but
  // runs on.
  void Click(int col, int row) { ASSERT_TRUE(gd->Click(col, row)); }
  void Type(int col, int row, const wchar_t* text) { gd->Type(col, row, text); }
  // Reads through the grid's cache, so a test that changes owner.rows after a read must call
  // UpdateValues first.
  CString Text(int col, int row) { return grid.GetCell(col, row).text; }
  void ClearLog() { owner.log.clear(); }

 private:
  HINSTANCE previous_ = nullptr;
};
