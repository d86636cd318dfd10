// QuorelGL: the owner-data grid CQuoGridCtrl. It keeps no cell values of its own: it asks
// its owner for every cell by WM_NOTIFY and reports every user action the same way
// (docs/grid.md).
#pragma once

#include <climits>
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "mfc/controls.h"
#include "mfc/cstring.h"
#include "mfc/input.h"
#include "mfc/wnd.h"

// Notification codes (WM_NOTIFY to the owner, the record NMQUOGRID).
#define QGN_GETVALUE (0u - 900)     // cell value wanted: answer in the value record
#define QGN_CELLEDITED (0u - 901)   // cell edited: the new value in the value record
#define QGN_LEAVEROW (0u - 902)     // the current row is left
#define QGN_INFO903 (0u - 903)      // never sent by the grid; answered accept
#define QGN_INSERTROW (0u - 904)    // insert before row; row = count appends
#define QGN_CELLCHANGED (0u - 905)  // the current cell moved to (column, row)
#define QGN_INPUTAID (0u - 906)     // input aid (F8, the aid marker)
#define QGN_ROWCHANGED (0u - 907)   // the current row changed
#define QGN_INFO908 (0u - 908)
#define QGN_INFO910 (0u - 910)
#define QGN_DELETEROWS (0u - 911)   // delete rows: column = count, row = first
#define QGN_COPYROW (0u - 912)      // copy one row: the owner writes the text
#define QGN_PASTEROW (0u - 913)     // paste one row: the text in the value record
#define QGN_INPUTAID2 (0u - 918)    // second request for the cell (double click)

// Column types.
#define QGT_INT 0
#define QGT_IMAGECHOICE 1  // an int: entry k is k * 16
#define QGT_NUMBER 2       // a double shown with the column's printf format
#define QGT_TEXT 3
#define QGT_STATUSIMAGE 4  // an int: the image index
#define QGT_DATE 5         // a DATE shown "TT.MM.JJJJ"

// Column style bits the grid acts on; the others are kept.
#define QGS_READONLY 0x1000u      // read-only unless EnableEdit opens a cell
#define QGS_INPUTAID 0x4000000u   // the current cell shows an aid marker; a click sends -906

// Cell attribute: a value the user entered (shown in the user font).
#define QGA_ENTERED 0x400000u

#ifndef MK_SHIFT
#define MK_LBUTTON 0x0001
#define MK_SHIFT 0x0004
#define MK_CONTROL 0x0008
#endif

// The value of one cell. The grid presets every field to "no value" before it asks; a
// cell whose field for its column type is left so shows empty.
struct QUOGRIDVALUE {
  wchar_t* pszText = nullptr;  // _wcsdup'ed; the grid frees it, whichever column it came for
  double dValue = std::numeric_limits<double>::quiet_NaN();
  int nValue = INT_MIN;
  DATE date = std::numeric_limits<double>::quiet_NaN();
};

// The record after the NMHDR. The owner returns 0 and answers through accept (preset 0).
struct NMQUOGRID {
  NMHDR hdr;
  int accept;
  int col;
  int row;
  QUOGRIDVALUE* pValue;  // -900, -901, -912, -913; null otherwise
};

// What a reader of the grid sees of one cell.
struct QuoGridCell {
  bool hasValue = false;
  CString text;                  // as shown (a drop-down cell: its value)
  std::vector<CString> choices;  // a drop-down cell's choices
  bool dropDown = false;
  int image = -1;                // image columns: the index shown, -1 for none
  int nValue = INT_MIN;
  double dValue = std::numeric_limits<double>::quiet_NaN();
  DATE date = std::numeric_limits<double>::quiet_NaN();
  bool editable = false;
  DWORD attr = 0;
  bool entered = false;  // QGA_ENTERED: shown in the user font
  bool aidMarker = false;
};

struct QuoGridColumn {
  int type = QGT_TEXT;
  CString title;
  CString format;
  int width = 10;  // in character widths
  DWORD style = 0;
  DWORD style2 = 0;
  CImageList* pImages = nullptr;  // SetImageList: the lists and their count
  int imageCount = 0;
};

class CQuoGridCtrl;

enum class QuoGridChange { Columns, Rows, Cells, Cursor, Selection, Editor, List, Layout };

// Told every change of a grid after it is made (the renderer). It may read the grid; reads
// made inside an owner's call or a notification use the cache and ask nothing.
class CQuoGridObserver {
 public:
  virtual ~CQuoGridObserver() = default;
  virtual void GridChanged(CQuoGridCtrl* pGrid, QuoGridChange what, int col, int row) = 0;
};

class CQuoGridEdit;

class CQuoGridCtrl : public CWnd {
 public:
  CQuoGridCtrl();
  ~CQuoGridCtrl() override;

  // Columns.
  void ReleaseColumns();
  int AddColumn(int type, LPCTSTR title, LPCTSTR format, int width, DWORD style, DWORD style2 = 0);
  // pLists points to count image lists; a status column uses the first, an image choice
  // offers count entries.
  void SetImageList(int col, int index, CImageList* pLists, int count);
  // Stores the user's widths under key and brings them back when as many columns are added.
  BOOL ColumnSettings(LPCTSTR key, int mode);
  int GetColumnCount() const { return static_cast<int>(m_columns.size()); }
  const QuoGridColumn* GetColumn(int col) const;

  // Look and behaviour the renderer shows.
  void EnableRowNumber(int mode);
  int GetRowNumberMode() const { return m_rowNumbers; }
  void enableCopyOptionsButton(bool on = true) { m_copyOptions = on; }
  bool HasCopyOptionsButton() const { return m_copyOptions; }
  void SetContextMenu(int a, int b, int c);
  void GetContextMenu(int& a, int& b, int& c) const;
  void UseClipboardFormat(LPCTSTR name);
  CString GetClipboardFormat() const { return m_clipFormat; }
  void DoNotUseF5F6(bool on = true);
  bool UsesF5F6() const { return !m_noF5F6; }
  void setTreeMode(bool on, int mode);
  void setTreeDepth(int row, int depth);
  int GetTreeDepth(int row) const;
  // row -1: every row's default.
  void SetRowHigh(int row, int lines);
  int GetRowHigh(int row) const;

  // Cache and cell states. -1 stands for every column or row.
  void UpdateValues(int col, int row);
  void EnableEdit(int col, int row, bool on);
  void SetColAttr(int col, int row, DWORD bit);
  void ResColAttr(int col, int row, DWORD bit);

  // Cursor, focus, mouse.
  void SetCursor(int col, int row, int flag);
  void SelectRow(int row);
  int GetCurrentRow();
  int GetCurrentCol();
  BOOL HasFocus() const;
  // The cell under the mouse; -1, -1 (and FALSE) for none.
  BOOL GetColRowAtCursor(int& col, int& row);

  // Editing.
  void CancelEdit();
  void EndCellInput();
  // Opens the current cell's list with the choices of text ("value|a|b"); frees text.
  void ChoseFromList(wchar_t* text);
  // Sends -911 (1, row) at once; FALSE when refused or nested too deep.
  BOOL DeleteZeile(int row);

  // Reading (renderer, driver, tests): through the cache, asking stale cells when allowed.
  int GetRowCount();                 // the owner's rows
  int GetShownRowCount();            // with the append row
  bool HasAppendRow() const { return !m_noF5F6; }
  QuoGridCell GetCell(int col, int row);
  CString GetRowLabel(int row);
  bool IsEditing() const { return m_edit.open; }
  int GetEditCol() const { return m_edit.col; }
  int GetEditRow() const { return m_edit.row; }
  CString GetEditText() const;
  HWND GetEditorHwnd() const;
  bool IsListOpen() const { return m_list.open; }
  const std::vector<CString>& GetListChoices() const { return m_list.choices; }
  std::vector<int> GetSelectedRows() const;
  // What went wrong with an owner (an owner accepting every row).
  const std::vector<CString>& GetFaults() const { return m_faults; }

  // Geometry in client coordinates; an empty rectangle for a cell out of view.
  CRect GetCellRect(int col, int row);
  CRect GetAidMarkerRect(int col, int row);
  CRect GetRowHeaderRect(int row);
  // The cell at a client point; false when none.
  bool HitTest(CPoint point, int& col, int& row);

  // User actions the keys and the mouse lead to (the driver plays them through messages).
  bool OpenEditor(int col, int row, const CString* initial);
  bool OpenList();
  bool PickFromList(int index);
  void CloseList();
  void UserMove(int col, int row);
  void UserSelectRows(int first, int last);
  void UserResizeColumn(int col, int widthChars);
  bool Copy();
  bool Paste();
  bool HandleKey(UINT vk, bool ctrl, bool alt);
  void HandleChar(wchar_t ch);

  static CQuoGridObserver* SetObserver(CQuoGridObserver* pObserver);

  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  // Enter and Escape while a cell is edited or a list is open are the grid's, in a dialog too.
  BOOL PreTranslateMessage(MSG* pMsg) override;

  // Caps: rows probed, DeleteZeile nesting, clipboard entries.
  static constexpr int kMaxRows = 100000;
  static constexpr int kMaxDeleteDepth = 8;
  static constexpr int kMaxClipRows = 10000;
  static constexpr int kMaxClipChars = 1000000;
  static constexpr int kMinWidth = 1;
  static constexpr int kMaxWidth = 200;  // character widths

 private:
  friend class CQuoGridEdit;
  enum class CellState : unsigned char { Unasked, Fresh, Stale };
  struct Cell {
    CellState state = CellState::Unasked;
    bool has = false;
    CString text;
    double dValue = 0;
    int nValue = 0;
    DATE date = 0;
    signed char edit = -1;  // -1: by the column's style
    DWORD attr = 0;
  };
  struct Row {
    std::vector<Cell> cells;
    int depth = 0;
    int lines = 0;  // 0: the default height
  };
  struct EditState {
    bool open = false;
    int col = -1;
    int row = -1;
  };
  struct ListState {
    bool open = false;
    int col = -1;
    int row = -1;
    std::vector<CString> choices;
  };
  struct Pending {
    bool active = false;
    int row = -1;
  };

  bool CanAsk() const { return m_sendDepth == 0 && m_ownerCalls == 0; }
  bool Send(UINT code, int col, int row, QUOGRIDVALUE* pValue);
  bool AskCell(int col, int row);
  void ProbeCount();
  void Freshen(int col, int row);
  Cell* CellAt(int col, int row);
  Row& EnsureRow(int row);
  void InsertCacheRow(int row);
  void RemoveCacheRows(int first, int count);
  void ShiftCursorForRemoval(int first, int count);
  bool IsEditable(int col, int row);
  bool SendEdit(int col, int row, QUOGRIDVALUE& value);
  bool AppendForEdit(int row);
  void Commit();
  void CloseEditor();
  void InsertAtCurrent();
  void DeleteSelected();
  int ClampRow(int row);
  void Notify(QuoGridChange what, int col = -1, int row = -1);
  void ApplyStoredWidths();
  void StoreWidths();
  int RowHeight(int row) const;
  int HeaderHeight() const;
  int ColumnLeft(int col) const;
  int ColumnWidthPx(int col) const;
  void ScrollToCursor();

  std::vector<QuoGridColumn> m_columns;
  std::vector<Row> m_rows;
  int m_count = 0;
  bool m_countStale = true;
  int m_sendDepth = 0;
  int m_ownerCalls = 0;
  int m_deleteDepth = 0;
  int m_curCol = 0;
  int m_curRow = 0;
  int m_selFirst = -1;
  int m_selLast = -1;
  int m_topRow = 0;
  Pending m_pending;
  EditState m_edit;
  ListState m_list;
  std::unique_ptr<CQuoGridEdit> m_editor;
  int m_rowNumbers = 0;
  bool m_copyOptions = false;
  int m_menu[3] = {0, 0, 0};
  CString m_clipFormat;
  bool m_noF5F6 = false;
  bool m_treeMode = false;
  int m_treeModeArg = 0;
  int m_defaultLines = 1;
  CString m_settingsKey;
  std::vector<CString> m_faults;
  bool m_ctrlDown = false;

  friend struct OwnerCall;
};

namespace kalm::quogrid {

// The in-memory clipboard: one entry (rows of text) per format name.
const std::vector<CString>* ClipboardEntry(const CString& format);
void ClearClipboard();

// Where the user's column widths are kept: HKEY_CURRENT_USER\<kSettingsKey>, one value per key.
inline constexpr const wchar_t* kSettingsKey = L"Software\\Quorel\\QuorelGL\\Spalten";

// Parses "T.M.JJJJ" (day and month of one or two digits, a four-digit year) into a DATE;
// false for a text of another form or a day the calendar lacks.
bool ParseGridDate(const CString& text, DATE& date);
CString FormatGridDate(DATE date);

}  // namespace kalm::quogrid
