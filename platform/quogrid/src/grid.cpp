// CQuoGridCtrl: the cache of owner answers, the row bookkeeping and the user actions.
#include <algorithm>
#include <cstdlib>
#include <cwchar>

#include "QuorelGL.h"
#include "grid_edit.h"
#include "mfc/crt.h"
#include "mfc/ddx.h"
#include "win/oledate.h"
#include "win/registry.h"

using namespace kalm::win;

namespace {

// The function-local static makes one observer serve all grids of the process. The reference it
// returns lets SetObserver replace the pointer in place.
CQuoGridObserver*& observer() {
  static CQuoGridObserver* p = nullptr;
  return p;
}

// Frees the texts of a value record: the one the owner wrote and the grid's own, if it
// was replaced.
void FreeTexts(QUOGRIDVALUE& v, wchar_t* own) {
  // The receiver of a notification may put another buffer in pszText. The pointers are compared so
  // that an unchanged buffer is freed once and a replaced one is freed along with the grid's own.
  // Both must come from the malloc family, since std::free releases them.
  if (v.pszText && v.pszText != own) std::free(v.pszText);
  std::free(own);
  v.pszText = nullptr;
}

// "value|a|b": the value and the choices; no bar: the value alone.
void SplitChoices(const CString& text, CString& value, std::vector<CString>& choices) {
  // Only the first bar separates the value. "A|A|B" has it at index 1, which gives the value "A"
  // and the choices "A" and "B". "A|" gives "A" and one empty choice, so a trailing bar still
  // counts as a list.
  const int bar = text.Find(L'|');
  choices.clear();
  if (bar < 0) {
    value = text;
    return;
  }
  value = text.Left(bar);
  int start = bar + 1;
  for (;;) {
    const int next = text.Find(L'|', start);
    if (next < 0) {
      choices.push_back(text.Mid(start));
      break;
    }
    choices.push_back(text.Mid(start, next - start));
    start = next + 1;
  }
}

constexpr int kCharPx = 7;      // average character width of the dialog font [px]
constexpr int kLinePx = 18;     // one text line of a row [px]
constexpr int kRowNumberPx = 40;
constexpr int kAidMarkerPx = 14;

}  // namespace

// Marks an owner's call: the observer it triggers reads the cache and asks nothing.
struct OwnerCall {
  // Counting instead of setting a flag lets these calls nest: the mark lasts until the outermost
  // one returns, also when an exception unwinds the stack.
  explicit OwnerCall(CQuoGridCtrl& g) : grid(g) { ++grid.m_ownerCalls; }
  ~OwnerCall() { --grid.m_ownerCalls; }
  OwnerCall(const OwnerCall&) = delete;
  OwnerCall& operator=(const OwnerCall&) = delete;
  CQuoGridCtrl& grid;
};

CQuoGridCtrl::CQuoGridCtrl() = default;

// The editor's window procedure reads the grid's m_edit, so its window has to go while the grid's
// members still exist.
CQuoGridCtrl::~CQuoGridCtrl() {
  if (m_editor && m_editor->m_hWnd) m_editor->DestroyWindow();
}

// Replaces the observer for all grids and hands back the previous one, so that a caller can
// restore it. The pointer is only stored; its owner must unset it before the object dies.
CQuoGridObserver* CQuoGridCtrl::SetObserver(CQuoGridObserver* pObserver) {
  CQuoGridObserver* previous = observer();
  observer() = pObserver;
  return previous;
}

void CQuoGridCtrl::Notify(QuoGridChange what, int col, int row) {
  if (CQuoGridObserver* o = observer()) o->GridChanged(this, what, col, row);
}

// ---- columns --------------------------------------------------------------------------

void CQuoGridCtrl::ReleaseColumns() {
  OwnerCall call(*this);
  // Closed without a commit: the columns are about to go, and text typed into one of them would
  // have no cell to belong to.
  CloseEditor();
  m_list = ListState{};
  m_columns.clear();
  m_rows.clear();
  m_countStale = true;
  // With the key gone, the AddColumn calls that build the next set do not pull in the widths
  // stored for this one.
  m_settingsKey.Empty();
  Notify(QuoGridChange::Columns);
}

// Appends a column and returns its index. A type outside QGT_INT to QGT_DATE becomes text, null
// strings become empty, and the width is held within kMinWidth and kMaxWidth.
int CQuoGridCtrl::AddColumn(int type, LPCTSTR title, LPCTSTR format, int width, DWORD style, DWORD style2) {
  OwnerCall call(*this);
  QuoGridColumn c;
  c.type = (type >= QGT_INT && type <= QGT_DATE) ? type : QGT_TEXT;
  c.title = title ? title : L"";
  c.format = format ? format : L"";
  c.width = std::clamp(width, kMinWidth, kMaxWidth);
  c.style = style;
  c.style2 = style2;
  m_columns.push_back(c);
  // Rows already cached get a cell for the new column, so that a valid column index is also valid
  // in their cells.
  for (Row& r : m_rows) r.cells.resize(m_columns.size());
  // Stored widths apply only when their number equals the number of columns. With the key set
  // before the columns are added, they take effect at the AddColumn call that reaches that number.
  if (!m_settingsKey.IsEmpty()) ApplyStoredWidths();
  Notify(QuoGridChange::Columns);
  return static_cast<int>(m_columns.size()) - 1;
}

const QuoGridColumn* CQuoGridCtrl::GetColumn(int col) const {
  return col >= 0 && col < GetColumnCount() ? &m_columns[static_cast<std::size_t>(col)] : nullptr;
}

// Keeps the bare pointer, so the lists must live as long as the column refers to them. A null
// pointer forces the count to 0, and GetCell then yields no image for the column.
void CQuoGridCtrl::SetImageList(int col, int /*index*/, CImageList* pLists, int count) {
  OwnerCall call(*this);
  if (col < 0 || col >= GetColumnCount()) return;
  m_columns[static_cast<std::size_t>(col)].pImages = pLists;
  m_columns[static_cast<std::size_t>(col)].imageCount = pLists ? std::max(count, 0) : 0;
  Notify(QuoGridChange::Cells, col, -1);
}

// Names the registry value that holds the widths and applies it at once. TRUE means that storing
// is on, not that widths were found; a null or empty key or mode 0 turns it off.
BOOL CQuoGridCtrl::ColumnSettings(LPCTSTR key, int mode) {
  OwnerCall call(*this);
  if (!key || !*key || mode == 0) {
    m_settingsKey.Empty();
    return FALSE;
  }
  m_settingsKey = key;
  ApplyStoredWidths();
  return TRUE;
}

// Reads the widths as comma-separated numbers, "10,25,8" for three columns. They are gathered
// first and applied only after every check has passed, so a bad or foreign value leaves the
// columns as they were.
void CQuoGridCtrl::ApplyStoredWidths() {
  HKEY h = nullptr;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, kalm::quogrid::kSettingsKey, 0, KEY_READ, &h) != ERROR_SUCCESS) return;
  wchar_t buffer[2048] = {};
  // One character less than the buffer is offered. The registry may return a string without its
  // terminator, and the last zero of the buffer then ends it.
  DWORD bytes = sizeof(buffer) - sizeof(wchar_t);
  DWORD type = 0;
  const LONG rc = RegQueryValueExW(h, m_settingsKey, nullptr, &type, reinterpret_cast<LPBYTE>(buffer), &bytes);
  RegCloseKey(h);
  if (rc != ERROR_SUCCESS || type != REG_SZ) return;
  std::vector<int> widths;
  const CString text(buffer);
  int start = 0;
  // The comparison includes the length itself, so the part after a last comma is parsed too: "10,"
  // ends in an empty part instead of passing as one width.
  while (start <= text.GetLength()) {
    int next = text.Find(L',', start);
    if (next < 0) next = text.GetLength();
    const auto w = kalm::ui::ParseInt(text.Mid(start, next - start));
    if (!w) return;  // not ours: ignored whole
    widths.push_back(*w);
    start = next + 1;
  }
  // Widths stored for another set of columns are not these columns'.
  if (widths.size() != m_columns.size()) return;
  // Clamped again because the registry can hold numbers that UserResizeColumn would not have
  // written.
  for (std::size_t i = 0; i < widths.size(); ++i) m_columns[i].width = std::clamp(widths[i], kMinWidth, kMaxWidth);
  Notify(QuoGridChange::Layout);
}

void CQuoGridCtrl::StoreWidths() {
  if (m_settingsKey.IsEmpty()) return;
  CString text;
  for (std::size_t i = 0; i < m_columns.size(); ++i) {
    if (i) text += L",";
    CString one;
    one.Format(L"%d", m_columns[i].width);
    text += one;
  }
  HKEY h = nullptr;
  if (RegCreateKeyExW(HKEY_CURRENT_USER, kalm::quogrid::kSettingsKey, 0, nullptr, 0, KEY_WRITE, nullptr, &h,
                      nullptr) != ERROR_SUCCESS)
    return;
  // The byte count includes the terminating zero, as REG_SZ data requires.
  RegSetValueExW(h, m_settingsKey, 0, REG_SZ, reinterpret_cast<const BYTE*>(static_cast<LPCTSTR>(text)),
                 static_cast<DWORD>((text.GetLength() + 1) * sizeof(wchar_t)));
  RegCloseKey(h);
}

// The user's counterpart of AddColumn's width: it is the change that gets written to the registry,
// while widths set by the program are not.
void CQuoGridCtrl::UserResizeColumn(int col, int widthChars) {
  if (col < 0 || col >= GetColumnCount()) return;
  m_columns[static_cast<std::size_t>(col)].width = std::clamp(widthChars, kMinWidth, kMaxWidth);
  StoreWidths();
  Notify(QuoGridChange::Layout);
}

// ---- settings kept for the renderer ------------------------------------------------------

void CQuoGridCtrl::EnableRowNumber(int mode) {
  OwnerCall call(*this);
  m_rowNumbers = mode;
  Notify(QuoGridChange::Layout);
}

void CQuoGridCtrl::SetContextMenu(int a, int b, int c) {
  m_menu[0] = a;
  m_menu[1] = b;
  m_menu[2] = c;
}

void CQuoGridCtrl::GetContextMenu(int& a, int& b, int& c) const {
  a = m_menu[0];
  b = m_menu[1];
  c = m_menu[2];
}

void CQuoGridCtrl::UseClipboardFormat(LPCTSTR name) { m_clipFormat = name ? name : L""; }

void CQuoGridCtrl::DoNotUseF5F6(bool on) {
  OwnerCall call(*this);
  m_noF5F6 = on;
  Notify(QuoGridChange::Rows);
}

void CQuoGridCtrl::setTreeMode(bool on, int mode) {
  m_treeMode = on;
  m_treeModeArg = mode;
}

void CQuoGridCtrl::setTreeDepth(int row, int depth) {
  OwnerCall call(*this);
  // The upper bound comes before EnsureRow, which would otherwise grow the cache to whatever row
  // number is passed.
  if (row < 0 || row >= kMaxRows) return;
  EnsureRow(row).depth = std::max(depth, 0);
  Notify(QuoGridChange::Cells, -1, row);
}

int CQuoGridCtrl::GetTreeDepth(int row) const {
  return row >= 0 && row < static_cast<int>(m_rows.size()) ? m_rows[static_cast<std::size_t>(row)].depth : 0;
}

// A negative row sets the default height, any other row its own. Heights are text lines from 1 to
// 20, so a stored 0 can mean that the row has none and GetRowHigh falls back to the default.
void CQuoGridCtrl::SetRowHigh(int row, int lines) {
  OwnerCall call(*this);
  lines = std::clamp(lines, 1, 20);
  if (row < 0) m_defaultLines = lines;
  else if (row < kMaxRows) EnsureRow(row).lines = lines;
  Notify(QuoGridChange::Layout);
}

int CQuoGridCtrl::GetRowHigh(int row) const {
  if (row >= 0 && row < static_cast<int>(m_rows.size()) && m_rows[static_cast<std::size_t>(row)].lines > 0)
    return m_rows[static_cast<std::size_t>(row)].lines;
  return m_defaultLines;
}

// ---- the cache ----------------------------------------------------------------------------

CQuoGridCtrl::Row& CQuoGridCtrl::EnsureRow(int row) {
  // Rows come into being when first touched, so the cache can be shorter than m_count. Callers
  // check that row is not negative. The reference holds only until m_rows grows or shrinks again.
  if (row >= static_cast<int>(m_rows.size())) m_rows.resize(static_cast<std::size_t>(row) + 1);
  Row& r = m_rows[static_cast<std::size_t>(row)];
  if (r.cells.size() < m_columns.size()) r.cells.resize(m_columns.size());
  return r;
}

// Null for a column that does not exist or a row outside 0 to kMaxRows - 1. A valid row past
// m_count is still created, which is how the append row gets cells. Do not keep the pointer across
// a Send: the receiver can resize the cache.
CQuoGridCtrl::Cell* CQuoGridCtrl::CellAt(int col, int row) {
  if (col < 0 || col >= GetColumnCount() || row < 0 || row >= kMaxRows) return nullptr;
  return &EnsureRow(row).cells[static_cast<std::size_t>(col)];
}

// Puts the question on the stack and sends it synchronously, so pValue need only live for this
// call. Without a window, or when the receiver leaves accept at 0, the answer is a refusal.
bool CQuoGridCtrl::Send(UINT code, int col, int row, QUOGRIDVALUE* pValue) {
  if (!IsWindow()) return false;
  NMQUOGRID record{};
  record.hdr.code = code;
  record.accept = 0;
  record.col = col;
  record.row = row;
  record.pValue = pValue;
  // m_sendDepth tells how many notifications are under way. The destructor takes it back even when
  // the handler throws.
  struct Depth {
    int& d;
    explicit Depth(int& x) : d(x) { ++d; }
    ~Depth() { --d; }
    Depth(const Depth&) = delete;
    Depth& operator=(const Depth&) = delete;
  } depth(m_sendDepth);
  kalm::ui::SendNotify(m_hWnd, &record.hdr);
  return record.accept != 0;
}

// Fetches one cell from the owner with QGN_GETVALUE and returns whether the owner knows the row,
// which is what ProbeCount counts by. A refusal leaves the cached cell untouched.
bool CQuoGridCtrl::AskCell(int col, int row) {
  if (col < 0 || col >= GetColumnCount()) return false;
  QUOGRIDVALUE v;
  const bool accepted = Send(QGN_GETVALUE, col, row, &v);
  // The owner may have changed anything meanwhile: look the cell up again.
  Cell* c = accepted ? CellAt(col, row) : nullptr;
  if (c) {
    // CellAt has just checked col against the current columns, so this index is valid even if the
    // owner rebuilt them while it was being asked.
    const int type = m_columns[static_cast<std::size_t>(col)].type;
    c->state = CellState::Fresh;
    // All the fields are overwritten, whatever the type, so nothing of an earlier answer survives
    // in a field that the type does not use.
    c->text.Empty();
    c->dValue = v.dValue;
    c->nValue = v.nValue;
    c->date = v.date;
    switch (type) {
      case QGT_TEXT:
        c->has = v.pszText != nullptr;
        if (v.pszText) c->text = v.pszText;
        break;
      case QGT_NUMBER:
        c->has = std::isfinite(v.dValue);
        break;
      case QGT_DATE:
        c->has = std::isfinite(v.date) && IsValidOleDate(v.date);
        break;
      default:
        // INT_MIN stands for "no value" in the integer and image types, as a non-finite number
        // does in QGT_NUMBER. The row exists, but the cell is shown empty.
        c->has = v.nValue != INT_MIN;
        break;
    }
  }
  FreeTexts(v, nullptr);
  return accepted;
}

void CQuoGridCtrl::ProbeCount() {
  if (!IsWindow()) return;  // no owner to ask yet: counted once bound
  // The owner is never asked for a number of rows. Rows 0, 1, 2 and on are requested in column 0
  // until one is refused, and that index is the count: with three rows, 3 is refused and n is 3.
  // The answers fill column 0 on the way.
  int n = 0;
  if (!m_columns.empty()) {
    for (;;) {
      // Ends the loop for an owner that refuses nothing; the rows counted so far stay usable and
      // the fault is noted.
      if (n >= kMaxRows) {
        m_faults.push_back(L"the owner accepts every row: counting stopped at 100000 rows");
        break;
      }
      if (!AskCell(0, n)) break;
      ++n;
    }
  }
  m_count = n;
  // Cleared before Notify, so an observer that reads the count now does not start another one.
  m_countStale = false;
  // Rows past the end keep nothing.
  if (static_cast<int>(m_rows.size()) > n + 1) m_rows.resize(static_cast<std::size_t>(n) + 1);
  // Entry n is the append row. It is reset so that attributes, edit states or depth left by a row
  // that used to stand there do not show up on it.
  if (static_cast<int>(m_rows.size()) == n + 1) m_rows.back() = Row{};
  Notify(QuoGridChange::Rows);
}

void CQuoGridCtrl::Freshen(int col, int row) {
  if (!CanAsk()) return;
  // The count comes first because it decides whether the row exists, and because the probe may
  // already have refreshed the cell.
  if (m_countStale) ProbeCount();
  if (row < 0 || row >= m_count) return;
  const Cell* c = CellAt(col, row);
  if (c && c->state != CellState::Fresh) AskCell(col, row);
}

// A negative col or row means all of them. Nothing is asked here: fresh cells turn stale and are
// fetched when next read. Their old contents stay, so GetCell can still show them while the owner
// cannot be asked.
void CQuoGridCtrl::UpdateValues(int col, int row) {
  OwnerCall call(*this);
  // Only a refresh of all rows doubts the count; one for a single row takes the number of rows as
  // unchanged.
  if (row < 0) m_countStale = true;
  for (std::size_t r = 0; r < m_rows.size(); ++r) {
    if (row >= 0 && static_cast<int>(r) != row) continue;
    for (std::size_t c = 0; c < m_rows[r].cells.size(); ++c) {
      if (col >= 0 && static_cast<int>(c) != col) continue;
      Cell& cell = m_rows[r].cells[c];
      if (cell.state == CellState::Fresh) cell.state = CellState::Stale;
    }
  }
  Notify(QuoGridChange::Cells, col, row);
}

void CQuoGridCtrl::InsertCacheRow(int row) {
  // Mirrors an insertion that the owner has already made. The position may equal m_count, which
  // appends.
  row = std::clamp(row, 0, m_count);
  // The cache may end before the insertion point. With two cached rows and an insertion at 5 it is
  // first padded to five, so that the new row lands on index 5.
  if (static_cast<int>(m_rows.size()) < row) m_rows.resize(static_cast<std::size_t>(row));
  Row fresh;
  fresh.cells.resize(m_columns.size());
  m_rows.insert(m_rows.begin() + row, std::move(fresh));
  ++m_count;
  // A target waiting in UserMove moves down with the row it names.
  if (m_pending.active && m_pending.row >= row) ++m_pending.row;
  Notify(QuoGridChange::Rows, -1, row);
}

void CQuoGridCtrl::RemoveCacheRows(int first, int count) {
  // Cuts the range at the end: first 8 and count 5 with ten rows leave 2. A first at or past the
  // end leaves nothing, and the call returns.
  count = std::min(count, m_count - first);
  if (first < 0 || count <= 0) return;
  // The cached part is cut separately, since m_rows can be shorter than m_count. The count drops
  // by all removed rows, cached or not.
  const int end = std::min(first + count, static_cast<int>(m_rows.size()));
  if (first < end) m_rows.erase(m_rows.begin() + first, m_rows.begin() + end);
  m_count -= count;
  ShiftCursorForRemoval(first, count);
  Notify(QuoGridChange::Rows, -1, first);
}

void CQuoGridCtrl::ShiftCursorForRemoval(int first, int count) {
  // Rows behind the gap move up by its size, and rows inside it go to its start. Removing rows 2
  // and 3 takes row 5 to 3 and row 3 to 2.
  auto shift = [&](int& r) {
    if (r >= first + count) r -= count;
    else if (r >= first) r = first;
  };
  shift(m_curRow);
  if (m_pending.active) shift(m_pending.row);
  // The editor and the list are closed, not moved, if their row was removed or has changed its
  // number.
  if (m_edit.open && m_edit.row >= first) CloseEditor();
  if (m_list.open && m_list.row >= first) m_list = ListState{};
  m_selFirst = m_selLast = -1;
  // Comes last, because it needs the m_count that RemoveCacheRows has already lowered. It catches
  // a cursor left behind the new end.
  m_curRow = ClampRow(m_curRow);
}

// ---- states per cell ----------------------------------------------------------------------

void CQuoGridCtrl::EnableEdit(int col, int row, bool on) {
  OwnerCall call(*this);
  // A negative col runs over all columns, otherwise the range holds just that one. The state goes
  // to the cell and from then on outranks the column's style in IsEditable.
  for (int c = (col < 0 ? 0 : col); c < (col < 0 ? GetColumnCount() : col + 1); ++c)
    if (Cell* cell = CellAt(c, row)) cell->edit = on ? 1 : 0;
  Notify(QuoGridChange::Cells, col, row);
}

void CQuoGridCtrl::SetColAttr(int col, int row, DWORD bit) {
  OwnerCall call(*this);
  if (Cell* cell = CellAt(col, row)) cell->attr |= bit;
  Notify(QuoGridChange::Cells, col, row);
}

void CQuoGridCtrl::ResColAttr(int col, int row, DWORD bit) {
  OwnerCall call(*this);
  if (Cell* cell = CellAt(col, row)) cell->attr &= ~bit;
  Notify(QuoGridChange::Cells, col, row);
}

// Status images are never editable. For the rest the cell's own state decides, and QGS_READONLY of
// the column counts only while that state is negative, meaning unset. The append row is included,
// so that typing there can create a row.
bool CQuoGridCtrl::IsEditable(int col, int row) {
  const QuoGridColumn* column = GetColumn(col);
  if (!column || column->type == QGT_STATUSIMAGE) return false;
  if (row < 0 || row >= GetShownRowCount()) return false;
  const Cell* c = CellAt(col, row);
  if (c && c->edit >= 0) return c->edit == 1;
  return (column->style & QGS_READONLY) == 0;
}

// ---- reading ------------------------------------------------------------------------------

int CQuoGridCtrl::GetRowCount() {
  // The count is repaired lazily: callers that change rows only set m_countStale. When the owner
  // cannot be asked, the last known count is returned.
  if (m_countStale && CanAsk()) ProbeCount();
  return m_count;
}

// Adds the append row, which exists only while F5 and F6 are in use.
int CQuoGridCtrl::GetShownRowCount() { return GetRowCount() + (m_noF5F6 ? 0 : 1); }

// Works from the count at hand and asks nobody, so it can run while a notification is being
// handled. With no rows at all it gives 0.
int CQuoGridCtrl::ClampRow(int row) {
  const int shown = m_count + (m_noF5F6 ? 0 : 1);
  if (shown <= 0) return 0;
  return std::clamp(row, 0, shown - 1);
}

// Builds what is shown of a cell, refreshing it first if need be. Invalid positions give an empty
// record; the append row carries only the editable flag and the aid marker.
QuoGridCell CQuoGridCtrl::GetCell(int col, int row) {
  QuoGridCell out;
  const QuoGridColumn* column = GetColumn(col);
  if (!column || row < 0) return out;
  Freshen(col, row);
  out.editable = row < GetShownRowCount() && IsEditable(col, row);
  out.aidMarker = (column->style & QGS_INPUTAID) != 0 && col == m_curCol && row == m_curRow;
  if (row >= m_count) return out;  // the append row shows nothing
  const Cell* c = CellAt(col, row);
  if (!c) return out;
  out.attr = c->attr;
  out.entered = (c->attr & QGA_ENTERED) != 0;
  // Stale cells pass on purpose and show their last value; only cells never answered, or answered
  // without a value, stay blank.
  if (c->state == CellState::Unasked || !c->has) return out;
  out.hasValue = true;
  out.nValue = c->nValue;
  out.dValue = c->dValue;
  out.date = c->date;
  switch (column->type) {
    case QGT_TEXT:
      SplitChoices(c->text, out.text, out.choices);
      out.dropDown = c->text.Find(L'|') >= 0;
      break;
    case QGT_NUMBER:
      // The column's format is applied to a double, so it must hold exactly one conversion that
      // takes one, such as "%.2f".
      out.text.Format(column->format.IsEmpty() ? L"%g" : static_cast<LPCTSTR>(column->format), c->dValue);
      break;
    case QGT_INT:
      out.text.Format(L"%d", c->nValue);
      break;
    case QGT_DATE:
      out.text = kalm::quogrid::FormatGridDate(c->date);
      break;
    case QGT_IMAGECHOICE: {
      // The image index is the value divided by 16, the reverse of PickFromList: 32 gives image 2,
      // and so does 35. Negative values and indexes past the list become -1, no image.
      const int entry = c->nValue >= 0 ? c->nValue / 16 : -1;
      out.image = entry < column->imageCount ? entry : -1;
      break;
    }
    case QGT_STATUSIMAGE:
      out.image = c->nValue >= 0 && c->nValue < column->imageCount ? c->nValue : -1;
      break;
    default:
      break;
  }
  return out;
}

CString CQuoGridCtrl::GetRowLabel(int row) {
  CString label;
  if (m_rowNumbers > 0 && row >= 0 && row < GetRowCount()) label.Format(L"%d", row + 1);
  return label;
}

std::vector<int> CQuoGridCtrl::GetSelectedRows() const {
  std::vector<int> rows;
  if (m_selFirst < 0) return rows;
  // Also stops at m_count, as the selection may reach past the end after a recount.
  for (int r = m_selFirst; r <= m_selLast && r < m_count; ++r) rows.push_back(r);
  return rows;
}

// ---- cursor -------------------------------------------------------------------------------

void CQuoGridCtrl::SetCursor(int col, int row, int /*flag*/) {
  OwnerCall call(*this);
  // Clamped when read: the count may be stale inside an owner's call.
  m_curCol = std::max(col, 0);
  m_curRow = std::max(row, 0);
  // Inside QGN_LEAVEROW this redirects the move under way, because UserMove reads its target back
  // from m_pending.
  if (m_pending.active) m_pending.row = m_curRow;
  ScrollToCursor();
  Notify(QuoGridChange::Cursor, m_curCol, m_curRow);
}

void CQuoGridCtrl::SelectRow(int row) {
  OwnerCall call(*this);
  m_curRow = std::max(row, 0);
  if (m_pending.active) m_pending.row = m_curRow;
  m_selFirst = m_selLast = m_curRow;
  Notify(QuoGridChange::Selection, -1, m_curRow);
}

// Brings the count up to date and stores the clamped row, so a position that SetCursor took
// unchecked becomes valid here at the latest.
int CQuoGridCtrl::GetCurrentRow() {
  GetRowCount();
  m_curRow = ClampRow(m_curRow);
  return m_curRow;
}

int CQuoGridCtrl::GetCurrentCol() {
  if (m_columns.empty()) return 0;
  m_curCol = std::clamp(m_curCol, 0, GetColumnCount() - 1);
  return m_curCol;
}

// The cell editor counts as part of the grid, so a click while editing does not take the focus
// away first.
BOOL CQuoGridCtrl::HasFocus() const {
  const HWND focus = kalm::ui::GetFocusWindow();
  if (!focus) return FALSE;
  return focus == m_hWnd || (m_editor && focus == m_editor->m_hWnd) ? TRUE : FALSE;
}

void CQuoGridCtrl::UserMove(int col, int row) {
  if (m_columns.empty()) return;
  // Committed before anything is clamped: the commit can append a row, which then belongs to the
  // range of the move.
  if (m_edit.open) Commit();
  m_list = ListState{};
  GetRowCount();
  col = std::clamp(col, 0, GetColumnCount() - 1);
  row = ClampRow(row);
  const int oldRow = GetCurrentRow();
  const int oldCol = GetCurrentCol();
  const bool rowChange = row != oldRow;
  if (rowChange) {
    // The owner may delete rows while the old one is left; the move follows its row.
    const Pending saved = m_pending;
    // The target is parked where insertions and removals can shift it. Going from row 2 to 5 while
    // the owner deletes row 2 makes it 4, the same record. The previous value is put back
    // afterwards, since a handler may start a move of its own.
    m_pending = Pending{true, row};
    Send(QGN_LEAVEROW, oldCol, oldRow, nullptr);
    row = m_pending.row;
    m_pending = saved;
    row = ClampRow(row);
  }
  m_curCol = col;
  m_curRow = row;
  m_selFirst = m_selLast = -1;
  ScrollToCursor();
  Notify(QuoGridChange::Cursor, col, row);
  // Sent after the cursor is in place, so the owner sees the new position. The row message comes
  // before the cell message, and both read the members again in case a handler moved the cursor.
  if (rowChange) Send(QGN_ROWCHANGED, m_curCol, m_curRow, nullptr);
  Send(QGN_CELLCHANGED, m_curCol, m_curRow, nullptr);
}

// Takes the ends in either order and cuts them to the real rows; the append row cannot be
// selected. The cursor goes to the first row without the leave and change messages of UserMove.
void CQuoGridCtrl::UserSelectRows(int first, int last) {
  GetRowCount();
  if (first > last) std::swap(first, last);
  first = std::max(first, 0);
  last = std::min(last, m_count - 1);
  if (first > last) {
    m_selFirst = m_selLast = -1;
  } else {
    m_selFirst = first;
    m_selLast = last;
    m_curRow = first;
  }
  Notify(QuoGridChange::Selection);
}

// ---- rows ---------------------------------------------------------------------------------

void CQuoGridCtrl::InsertAtCurrent() {
  // On the append row the position equals the count, so the new row goes to the end. The cache
  // changes only after the owner accepts; after a refusal the rows are counted anew.
  const int row = GetCurrentRow();
  const int count = m_count;
  if (Send(QGN_INSERTROW, GetCurrentCol(), std::min(row, count), nullptr)) InsertCacheRow(std::min(row, count));
  else m_countStale = true;
}

void CQuoGridCtrl::DeleteSelected() {
  int first = GetCurrentRow();
  int n = 1;
  if (m_selFirst >= 0 && m_selFirst < m_count) {
    first = m_selFirst;
    // A selection of rows 3 to 9 with eight rows left gives min(9, 7) - 3 + 1 = 5 rows.
    n = std::min(m_selLast, m_count - 1) - m_selFirst + 1;
  }
  if (first < 0 || first >= m_count) return;
  // QGN_DELETEROWS carries the number of rows in the column field and the first one in the row
  // field.
  if (Send(QGN_DELETEROWS, n, first, nullptr)) RemoveCacheRows(first, n);
  else m_countStale = true;
}

// Lets the program delete a row through the same question the user's F6 asks. TRUE means that the
// owner accepted and the cache has followed.
BOOL CQuoGridCtrl::DeleteZeile(int row) {
  OwnerCall call(*this);
  // The handler of the message may call this method again, and the limit keeps such a chain from
  // running without end.
  if (m_deleteDepth >= kMaxDeleteDepth) {
    m_faults.push_back(L"DeleteZeile nested too deep: refused");
    return FALSE;
  }
  if (row < 0) return FALSE;
  ++m_deleteDepth;
  bool accepted = false;
  try {
    accepted = Send(QGN_DELETEROWS, 1, row, nullptr);
  } catch (...) {
    // Taken back before the exception goes on; otherwise every throw would use up one level for
    // good.
    --m_deleteDepth;
    throw;
  }
  --m_deleteDepth;
  if (!accepted) {
    m_countStale = true;
    return FALSE;
  }
  RemoveCacheRows(row, 1);
  return TRUE;
}

// ---- editing ------------------------------------------------------------------------------

CString CQuoGridCtrl::GetEditText() const {
  CString text;
  if (m_edit.open && m_editor) m_editor->GetWindowText(text);
  return text;
}

HWND CQuoGridCtrl::GetEditorHwnd() const { return m_editor ? m_editor->m_hWnd : nullptr; }

bool CQuoGridCtrl::OpenEditor(int col, int row, const CString* initial) {
  // One editor at a time: a second request is refused, it does not commit the first.
  if (!IsWindow() || m_edit.open) return false;
  const QuoGridColumn* column = GetColumn(col);
  if (!column || column->type == QGT_IMAGECHOICE || column->type == QGT_STATUSIMAGE) return false;
  // Asked afresh, so an edit state its answer sets holds.
  if (CanAsk()) {
    GetRowCount();
    if (row < m_count) AskCell(col, row);
  }
  if (!IsEditable(col, row)) return false;
  CString text;
  if (initial) {
    text = *initial;
  } else {
    const QuoGridCell cell = GetCell(col, row);
    text = cell.text;
  }
  if (!m_editor) m_editor = std::make_unique<CQuoGridEdit>(*this);
  // The control is created on first use and afterwards only moved and shown again.
  if (!m_editor->m_hWnd) {
    CRect r = GetCellRect(col, row);
    if (!m_editor->Create(WS_CHILD | ES_AUTOHSCROLL, r, this, 0xFFFE)) return false;
  } else {
    CRect r = GetCellRect(col, row);
    m_editor->MoveWindow(&r, FALSE);
  }
  // Set before the focus moves, because the editor's window procedure treats its messages as cell
  // input only while m_edit.open is true.
  m_edit = EditState{true, col, row};
  m_editor->SetWindowText(text);
  m_editor->SetSel(0, -1);
  m_editor->ShowWindow(SW_SHOW);
  m_editor->SetFocus();
  Notify(QuoGridChange::Editor, col, row);
  return true;
}

void CQuoGridCtrl::CloseEditor() {
  if (!m_edit.open) return;
  // Must come first. Moving the focus or hiding the window sends WM_KILLFOCUS to the editor, which
  // would otherwise commit the text being closed.
  m_edit.open = false;
  if (m_editor && m_editor->m_hWnd) {
    // The focus returns to the grid only if the editor still holds it; when the user has gone to
    // another control it stays there.
    if (kalm::ui::GetFocusWindow() == m_editor->m_hWnd) SetFocus();
    m_editor->ShowWindow(SW_HIDE);
  }
  Notify(QuoGridChange::Editor, m_edit.col, m_edit.row);
}

void CQuoGridCtrl::CancelEdit() {
  OwnerCall call(*this);
  CloseEditor();
  m_list = ListState{};
}

void CQuoGridCtrl::EndCellInput() { Commit(); }

// Typing into the append row: the owner appends first; the edit goes on only when it did.
bool CQuoGridCtrl::AppendForEdit(int row) {
  // An existing row needs nothing. For the append row the owner is asked to insert at the end, and
  // success is judged by whether the count has grown.
  GetRowCount();
  if (row < m_count) return true;
  const int before = m_count;
  if (Send(QGN_INSERTROW, m_curCol, before, nullptr)) {
    InsertCacheRow(before);
  } else {
    // The owner may have added the row without accepting the message, so a refusal is checked by
    // counting again.
    m_countStale = true;
    if (CanAsk()) ProbeCount();
  }
  return m_count > before;
}

// Takes over value.pszText and frees it on every path. The row is appended first if needed, then
// the value is sent with QGN_CELLEDITED.
bool CQuoGridCtrl::SendEdit(int col, int row, QUOGRIDVALUE& value) {
  wchar_t* own = value.pszText;
  if (!AppendForEdit(row)) {
    FreeTexts(value, own);
    return false;
  }
  const bool accepted = Send(QGN_CELLEDITED, col, row, &value);
  FreeTexts(value, own);
  // Asked again, so that a refusal shows the owner's value.
  if (Cell* c = CellAt(col, row); c && c->state == CellState::Fresh) c->state = CellState::Stale;
  if (CanAsk() && row < m_count) AskCell(col, row);
  Notify(QuoGridChange::Cells, col, row);
  return accepted;
}

// Text and position are taken before the editor closes, and the owner hears of the value only
// after that, so its handler finds no open edit. Text that does not parse ends the edit and leaves
// the old value.
void CQuoGridCtrl::Commit() {
  if (!m_edit.open) return;
  const int col = m_edit.col;
  const int row = m_edit.row;
  CString text;
  if (m_editor) m_editor->GetWindowText(text);
  CloseEditor();
  const QuoGridColumn* column = GetColumn(col);
  if (!column) return;
  QUOGRIDVALUE v;
  switch (column->type) {
    case QGT_INT: {
      const auto n = kalm::ui::ParseInt(text);
      if (!n) return;  // refused: no owner gets a value that is none
      v.nValue = *n;
      break;
    }
    case QGT_NUMBER: {
      const auto d = kalm::ui::ParseDouble(text);
      if (!d) return;
      v.dValue = *d;
      break;
    }
    case QGT_DATE: {
      DATE date = 0;
      if (!kalm::quogrid::ParseGridDate(text, date)) return;
      v.date = date;
      break;
    }
    default:
      // Duplicated on the malloc heap, because FreeTexts releases it with std::free.
      v.pszText = _wcsdup(text);
      break;
  }
  SendEdit(col, row, v);
}

// ---- drop-down lists ----------------------------------------------------------------------

bool CQuoGridCtrl::OpenList() {
  const int col = GetCurrentCol();
  const int row = GetCurrentRow();
  const QuoGridColumn* column = GetColumn(col);
  if (!column || m_edit.open) return false;
  // Asked first because the choices are part of the cell's text and the answer may also change
  // whether the cell is editable.
  if (CanAsk() && row < m_count) AskCell(col, row);
  if (!IsEditable(col, row)) return false;
  ListState list{true, col, row, {}};
  if (column->type == QGT_IMAGECHOICE) {
    // One empty string for each image: only the number and the index of the entries matter here.
    list.choices.resize(static_cast<std::size_t>(column->imageCount));
  } else if (column->type == QGT_TEXT) {
    list.choices = GetCell(col, row).choices;
  }
  if (list.choices.empty()) return false;
  m_list = std::move(list);
  Notify(QuoGridChange::List, col, row);
  return true;
}

void CQuoGridCtrl::ChoseFromList(wchar_t* text) {
  const CString all = text ? text : L"";
  // The text belongs to this method from the call on, and it is freed before any early return.
  std::free(text);
  OwnerCall call(*this);
  if (m_edit.open) CloseEditor();
  CString value;
  std::vector<CString> choices;
  SplitChoices(all, value, choices);
  // The part before the first bar is not used; without a bar there is nothing to choose from and
  // no list opens.
  if (choices.empty() || m_columns.empty()) return;
  m_list = ListState{true, GetCurrentCol(), m_curRow, std::move(choices)};
  Notify(QuoGridChange::List, m_list.col, m_list.row);
}

bool CQuoGridCtrl::PickFromList(int index) {
  if (!m_list.open || index < 0 || index >= static_cast<int>(m_list.choices.size())) return false;
  // Copied and closed before the owner is told, since its handler may open another list in m_list.
  const ListState list = m_list;
  m_list = ListState{};
  Notify(QuoGridChange::List, list.col, list.row);
  const QuoGridColumn* column = GetColumn(list.col);
  if (!column) return false;
  QUOGRIDVALUE v;
  // Entry 2 is sent as 32, which GetCell divides back to image 2. Other columns send the chosen
  // text alone, without the bars.
  if (column->type == QGT_IMAGECHOICE) v.nValue = index * 16;
  else v.pszText = _wcsdup(list.choices[static_cast<std::size_t>(index)]);
  return SendEdit(list.col, list.row, v);
}

void CQuoGridCtrl::CloseList() {
  if (!m_list.open) return;
  m_list = ListState{};
  Notify(QuoGridChange::List);
}

// ---- keys ---------------------------------------------------------------------------------

bool CQuoGridCtrl::HandleKey(UINT vk, bool ctrl, bool alt) {
  // The result tells whether the key was used. With Alt only the down arrow means something, and
  // it opens the list.
  if (alt) {
    if (vk == VK_DOWN) return OpenList();
    return false;
  }
  if (ctrl && (vk == 'C' || vk == 'V')) return vk == 'C' ? Copy() : Paste();
  switch (vk) {
    case VK_RETURN:
      if (m_list.open) return false;
      if (m_edit.open) Commit();
      return true;
    // Takes one layer at a time: an open list goes first and leaves an edit alone, the next press
    // drops the edit.
    case VK_ESCAPE:
      if (m_list.open) CloseList();
      else CancelEdit();
      return true;
    case VK_F2:
      return OpenEditor(GetCurrentCol(), GetCurrentRow(), nullptr);
    case VK_F4:
      // OpenList refuses while an edit is open, so the editor is closed first, and its text is
      // dropped.
      if (m_edit.open) CloseEditor();
      return OpenList();
    case VK_F5:
      if (m_noF5F6) return false;
      // The typed text goes to its row before the insertion shifts the row numbers; F6 does the
      // same before deleting.
      if (m_edit.open) Commit();
      InsertAtCurrent();
      return true;
    case VK_F6:
      if (m_noF5F6) return false;
      if (m_edit.open) Commit();
      DeleteSelected();
      return true;
    case VK_F8:
      Send(QGN_INPUTAID, GetCurrentCol(), GetCurrentRow(), nullptr);
      return true;
    case VK_UP:
    case VK_DOWN:
      if (m_list.open) return false;
      UserMove(GetCurrentCol(), GetCurrentRow() + (vk == VK_UP ? -1 : 1));
      return true;
    case VK_LEFT:
    case VK_RIGHT:
      if (m_edit.open) return false;  // the editor's own caret keys
      UserMove(GetCurrentCol() + (vk == VK_LEFT ? -1 : 1), GetCurrentRow());
      return true;
    default:
      return false;
  }
}

// A printable character opens the editor with itself as the text, replacing the cell's contents.
// Other control characters do nothing, and the two clipboard codes work even during an edit.
void CQuoGridCtrl::HandleChar(wchar_t ch) {
  if (ch == 0x03) {  // Ctrl+C
    Copy();
    return;
  }
  if (ch == 0x16) {  // Ctrl+V
    Paste();
    return;
  }
  if (ch < 0x20 || m_edit.open) return;
  const CString first(ch);
  OpenEditor(GetCurrentCol(), GetCurrentRow(), &first);
}

// ---- messages -----------------------------------------------------------------------------

LRESULT CQuoGridCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_KEYDOWN:
      if (wParam == VK_CONTROL) m_ctrlDown = true;
      // Control is tracked by its own messages as well as by the key state, so either source is
      // enough.
      HandleKey(static_cast<UINT>(wParam), m_ctrlDown || GetKeyState(VK_CONTROL) < 0, false);
      return 0;
    case WM_KEYUP:
      if (wParam == VK_CONTROL) m_ctrlDown = false;
      return 0;
    case WM_SYSKEYDOWN:
      HandleKey(static_cast<UINT>(wParam), m_ctrlDown, true);
      return 0;
    case WM_CHAR:
      HandleChar(static_cast<wchar_t>(wParam));
      return 0;
    case WM_LBUTTONDOWN: {
      // The cast to SHORT keeps the sign, since the coordinates can be negative while the mouse is
      // captured.
      const CPoint pt(static_cast<SHORT>(LOWORD(lParam)), static_cast<SHORT>(HIWORD(lParam)));
      if (!HasFocus()) SetFocus();
      // Committed before the hit test, because the owner may add or remove rows and the click must
      // be matched to the rows as they then stand.
      if (m_edit.open) Commit();
      int col = -1;
      int row = -1;
      if (!HitTest(pt, col, row)) return 0;
      if (col < 0) {  // the row numbers: select rows
        if (((wParam & MK_SHIFT) || GetKeyState(VK_SHIFT) < 0) && m_selFirst >= 0) UserSelectRows(m_selFirst, row);
        else UserSelectRows(row, row);
        return 0;
      }
      // The marker reacts only in the cell that is already current; elsewhere the same spot just
      // moves the cursor.
      if (col == GetCurrentCol() && row == GetCurrentRow() && GetAidMarkerRect(col, row).PtInRect(pt)) {
        Send(QGN_INPUTAID, col, row, nullptr);
        return 0;
      }
      UserMove(col, row);
      return 0;
    }
    case WM_LBUTTONDBLCLK: {
      const CPoint pt(static_cast<SHORT>(LOWORD(lParam)), static_cast<SHORT>(HIWORD(lParam)));
      int col = -1;
      int row = -1;
      if (HitTest(pt, col, row) && col >= 0) Send(QGN_INPUTAID2, col, row, nullptr);
      return 0;
    }
    case WM_SIZE:
      ScrollToCursor();
      Notify(QuoGridChange::Layout);
      return 0;
    default:
      return CWnd::WindowProc(message, wParam, lParam);
  }
}

// While an edit or list is open, Enter and Escape are handled here and reported as done, so they
// do not go on to close a surrounding dialog. Other keys pass through.
BOOL CQuoGridCtrl::PreTranslateMessage(MSG* pMsg) {
  if (!pMsg || pMsg->message != WM_KEYDOWN || !(m_edit.open || m_list.open)) return FALSE;
  if (pMsg->wParam != VK_RETURN && pMsg->wParam != VK_ESCAPE) return FALSE;
  HandleKey(static_cast<UINT>(pMsg->wParam), false, false);
  return TRUE;
}

LRESULT CQuoGridEdit::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // With no edit open the control is a plain edit window. This also covers the messages sent while
  // it is being created or closed.
  if (!m_grid.m_edit.open) return CEdit::WindowProc(message, wParam, lParam);
  switch (message) {
    case WM_KEYDOWN:
      switch (wParam) {
        case VK_LEFT:
        case VK_RIGHT:
        case VK_HOME:
        case VK_END:
          return 0;  // caret keys stay in the editor
        default:
          // Other keys go to the grid and not to the edit control; that is how the arrows up and
          // down commit and change the row.
          m_grid.HandleKey(static_cast<UINT>(wParam), m_grid.m_ctrlDown || GetKeyState(VK_CONTROL) < 0, false);
          return 0;
      }
    case WM_SYSKEYDOWN:
      m_grid.HandleKey(static_cast<UINT>(wParam), false, true);
      return 0;
    case WM_CHAR: {
      const auto ch = static_cast<wchar_t>(wParam);
      CString text;
      GetWindowText(text);
      // Tested before the range check, since backspace is itself below 0x20. Input works at the
      // end of the text: backspace takes the last character, others are appended.
      if (ch == VK_BACK) {
        if (!text.IsEmpty()) text = text.Left(text.GetLength() - 1);
      } else if (ch >= 0x20) {
        text += ch;
      } else {
        return 0;
      }
      SetWindowText(text);
      return 0;
    }
    case WM_KILLFOCUS: {
      // Leaving the cell commits; a move into the grid itself is the grid's own doing.
      const LRESULT r = CEdit::WindowProc(message, wParam, lParam);
      m_grid.Commit();
      return r;
    }
    default:
      return CEdit::WindowProc(message, wParam, lParam);
  }
}

// ---- geometry -----------------------------------------------------------------------------

int CQuoGridCtrl::RowHeight(int row) const { return GetRowHigh(row) * kLinePx; }

// The tallest title sets the height for all columns: with one line break in it there are two
// lines, 2 * 16 + 4 = 36 pixels.
int CQuoGridCtrl::HeaderHeight() const {
  int lines = 1;
  for (const QuoGridColumn& c : m_columns) {
    int n = 1;
    for (int i = 0; i < c.title.GetLength(); ++i) n += c.title[i] == L'\n' ? 1 : 0;
    lines = std::max(lines, n);
  }
  return lines * 16 + 4;
}

// Widths are kept in characters; 10 of them give 10 * 7 + 8 = 78 pixels. The index is not checked,
// so callers must pass a valid column.
int CQuoGridCtrl::ColumnWidthPx(int col) const {
  return m_columns[static_cast<std::size_t>(col)].width * kCharPx + 8;
}

int CQuoGridCtrl::ColumnLeft(int col) const {
  int x = m_rowNumbers > 0 ? kRowNumberPx : 0;
  for (int c = 0; c < col; ++c) x += ColumnWidthPx(c);
  return x;
}

// Changes m_topRow just enough to show the cursor row. With a header of 20, rows of 18 and a
// height of 100, a cursor on row 5 ends at 128; dropping two rows from the top gives 92, so row 2
// becomes the first. The cursor row itself is never dropped.
void CQuoGridCtrl::ScrollToCursor() {
  CRect client;
  GetClientRect(&client);
  if (m_curRow < m_topRow) m_topRow = m_curRow;
  int y = HeaderHeight();
  for (int r = m_topRow; r <= m_curRow; ++r) y += RowHeight(r);
  while (m_topRow < m_curRow && y > client.Height()) {
    y -= RowHeight(m_topRow);
    ++m_topRow;
  }
}

// Gives an empty rectangle for rows above the scroll position or past the shown ones. A row below
// the visible area still gets its coordinates.
CRect CQuoGridCtrl::GetRowHeaderRect(int row) {
  if (row < m_topRow || row >= GetShownRowCount()) return CRect();
  int y = HeaderHeight();
  for (int r = m_topRow; r < row; ++r) y += RowHeight(r);
  return CRect(0, y, m_rowNumbers > 0 ? kRowNumberPx : 0, y + RowHeight(row));
}

CRect CQuoGridCtrl::GetCellRect(int col, int row) {
  if (col < 0 || col >= GetColumnCount()) return CRect();
  const CRect band = GetRowHeaderRect(row);
  // IsRectNull and not IsRectEmpty: without row numbers the band has no width, but its top and
  // bottom are valid.
  if (band.IsRectNull()) return CRect();
  const int x = ColumnLeft(col);
  return CRect(x, band.top, x + ColumnWidthPx(col), band.bottom);
}

CRect CQuoGridCtrl::GetAidMarkerRect(int col, int row) {
  const QuoGridColumn* column = GetColumn(col);
  if (!column || !(column->style & QGS_INPUTAID)) return CRect();
  CRect r = GetCellRect(col, row);
  if (r.IsRectNull()) return r;
  // In a column narrower than the marker, the marker takes the whole cell and does not reach into
  // its neighbour.
  r.left = std::max(r.left, r.right - kAidMarkerPx);
  return r;
}

// True with col -1 means the row number was hit. The header and the space below the rows or right
// of the columns give false, with both indexes at -1.
bool CQuoGridCtrl::HitTest(CPoint point, int& col, int& row) {
  col = row = -1;
  CRect client;
  GetClientRect(&client);
  if (!client.PtInRect(point) || point.y < HeaderHeight()) return false;
  const int shown = GetShownRowCount();
  int y = HeaderHeight();
  // Rows have different heights, so they are walked from the first visible one; a row cut off by
  // the lower edge still counts.
  for (int r = m_topRow; r < shown && y < client.bottom; ++r) {
    const int h = RowHeight(r);
    if (point.y >= y && point.y < y + h) {
      row = r;
      break;
    }
    y += h;
  }
  if (row < 0) return false;
  if (m_rowNumbers > 0 && point.x < kRowNumberPx) return true;  // col -1: the row number
  for (int c = 0; c < GetColumnCount(); ++c) {
    const int x = ColumnLeft(c);
    if (point.x >= x && point.x < x + ColumnWidthPx(c)) {
      col = c;
      return true;
    }
  }
  row = -1;
  return false;
}

BOOL CQuoGridCtrl::GetColRowAtCursor(int& col, int& row) {
  col = row = -1;
  if (!IsWindow()) return FALSE;
  CPoint pt;
  GetCursorPos(&pt);
  ScreenToClient(&pt);
  int c = -1;
  int r = -1;
  // A row number is no cell, so it gives FALSE as well, and both results stay -1.
  if (!HitTest(pt, c, r) || c < 0) return FALSE;
  col = c;
  row = r;
  return TRUE;
}

// ---- dates --------------------------------------------------------------------------------

namespace kalm::quogrid {

// Accepts day.month.year with one or two digits for day and month and exactly four for the year:
// "7.3.2024" passes, "7.3.24" does not. Surrounding blanks are ignored, anything else that is not
// a digit or a dot is refused.
bool ParseGridDate(const CString& raw, DATE& date) {
  CString text = raw;
  text.Trim();
  int parts[3] = {0, 0, 0};
  int digits[3] = {0, 0, 0};
  int part = 0;
  for (int i = 0; i < text.GetLength(); ++i) {
    const wchar_t ch = text[i];
    if (ch == L'.') {
      if (++part > 2) return false;
    } else if (ch >= L'0' && ch <= L'9') {
      // Digits are counted, not judged by value, so leading zeros add up too. The limit of four
      // also keeps the number from overflowing.
      if (++digits[part] > 4) return false;
      parts[part] = parts[part] * 10 + (ch - L'0');
    } else {
      return false;
    }
  }
  if (part != 2 || digits[0] < 1 || digits[0] > 2 || digits[1] < 1 || digits[1] > 2 || digits[2] != 4) return false;
  const int day = parts[0];
  const int month = parts[1];
  const int year = parts[2];
  // The day is checked against its own month and year, so 29.02.2023 is refused and 29.02.2024
  // accepted.
  if (month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month)) return false;
  return OleDateFromParts(year, month, day, 0, 0, 0, &date);
}

// Writes the form that ParseGridDate reads back, "07.03.2024". A date that cannot be converted
// gives an empty text.
CString FormatGridDate(DATE date) {
  CString text;
  OleDateParts p{};
  if (!std::isfinite(date) || !OleDateToParts(date, &p)) return text;
  text.Format(L"%02d.%02d.%04d", p.day, p.month, p.year);
  return text;
}

}  // namespace kalm::quogrid
