// A workbook reader in place of spreadsheet automation: one sheet of an Excel 97-2003 file
// (.xls), its cells as empty, text, number or date. The file is read in a child process, so
// a damaged file can at worst make that child fail; the caller gets the sheet or a reason.
#pragma once

#include <cstddef>
#include <map>
#include <utility>

#include "mfc/cstring.h"

namespace kalm::trav {

struct WorkbookCell {
  enum class Kind { Empty, Text, Number, Date };
  Kind kind = Kind::Empty;
  // Text: the text; Date: the ISO text ("2005-01-31", with " HH:MM:SS" for a date and
  // time); Number: the number in its shortest round-trip form; Empty: empty.
  CString text;
  double number = 0.0;  // Number only, else 0
};

// One sheet: the cells that hold anything, by (row, column), both from 0.
class WorkbookSheet {
 public:
  // An empty cell outside what the sheet holds.
  const WorkbookCell& GetCell(int column, int row) const;
  void SetCell(int column, int row, const WorkbookCell& cell) { m_cells[{row, column}] = cell; }
  std::size_t CellCount() const { return m_cells.size(); }

 private:
  std::map<std::pair<int, int>, WorkbookCell> m_cells;
};

// What a workbook may hold before it is refused; they bound the child's work and answer.
struct WorkbookLimits {
  std::size_t maxFileBytes = 32u << 20;   // bytes of the file
  std::size_t maxCells = 1u << 20;        // non-empty cells of the sheet
  std::size_t maxTextBytes = 1u << 16;    // UTF-8 bytes of one cell's text
  std::size_t maxAnswerBytes = 64u << 20; // bytes the child may send back
  int timeoutSeconds = 20;                // for the whole read
  std::size_t maxMemoryBytes = 512u << 20; // address space of the child (not under ASan)
};

enum class WorkbookStatus {
  Ok,       // the sheet was read
  NoSheet,  // the file was read but has no sheet of that name
  Refused,  // the file could not be read; the reason says why
};

struct WorkbookResult {
  WorkbookStatus status = WorkbookStatus::Refused;
  CString reason;  // Refused only: why, in plain words
  WorkbookSheet sheet;
};

// Reads the sheet of that name (exact, case-sensitive) from the workbook at path (either
// separator). Never throws; a file that is missing, too large, not a workbook, damaged or
// too slow to read is Refused with its reason.
WorkbookResult ReadWorkbookSheet(const CString& path, const CString& sheetName,
                                 const WorkbookLimits& limits = WorkbookLimits());

}  // namespace kalm::trav
