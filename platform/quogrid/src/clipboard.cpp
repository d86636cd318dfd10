// Copy and paste of whole rows through an in-memory clipboard, one entry per format name.
#include <cstdlib>
#include <map>
#include <string>

#include "QuorelGL.h"
#include "mfc/crt.h"

namespace {

std::map<std::wstring, std::vector<CString>>& clipboard() {
  static std::map<std::wstring, std::vector<CString>> entries;
  return entries;
}

// A grid without a format of its own still copies and pastes among its kind.
CString FormatName(const CString& format) { return format.IsEmpty() ? CString(L"QuorelGL") : format; }

}  // namespace

namespace kalm::quogrid {

const std::vector<CString>* ClipboardEntry(const CString& format) {
  const auto it = clipboard().find(static_cast<LPCTSTR>(FormatName(format)));
  return it == clipboard().end() ? nullptr : &it->second;
}

void ClearClipboard() { clipboard().clear(); }

}  // namespace kalm::quogrid

bool CQuoGridCtrl::Copy() {
  const int current = GetCurrentRow();
  std::vector<int> rows = GetSelectedRows();
  if (rows.empty() && current < m_count) rows.push_back(current);
  std::vector<CString> texts;
  long long chars = 0;
  for (const int row : rows) {
    QUOGRIDVALUE v;
    const bool accepted = Send(QGN_COPYROW, m_curCol, row, &v);
    CString text;
    if (v.pszText) text = v.pszText;
    std::free(v.pszText);
    if (!accepted || !v.pszText) continue;  // rows the owner does not give are left out
    chars += text.GetLength();
    // One over a cap refuses the copy whole; the clipboard keeps what it had.
    if (static_cast<int>(texts.size()) >= kMaxClipRows || chars > kMaxClipChars) {
      m_faults.push_back(L"copy refused: more rows or characters than the clipboard takes");
      return false;
    }
    texts.push_back(text);
  }
  if (texts.empty()) return false;
  clipboard()[static_cast<LPCTSTR>(FormatName(m_clipFormat))] = std::move(texts);
  return true;
}

bool CQuoGridCtrl::Paste() {
  const std::vector<CString>* entry = kalm::quogrid::ClipboardEntry(m_clipFormat);
  if (!entry || entry->empty()) return false;
  const std::vector<CString> texts = *entry;  // a handler may copy meanwhile
  if (m_edit.open) Commit();
  int row = GetCurrentRow();
  for (const CString& text : texts) {
    if (row >= m_count) {
      const int before = m_count;
      if (!Send(QGN_INSERTROW, m_curCol, before, nullptr)) {
        m_countStale = true;
        break;
      }
      InsertCacheRow(before);
      row = before;
    }
    QUOGRIDVALUE v;
    wchar_t* own = _wcsdup(text);
    v.pszText = own;
    const bool accepted = Send(QGN_PASTEROW, m_curCol, row, &v);
    if (v.pszText != own) std::free(v.pszText);
    std::free(own);
    UpdateValues(-1, row);
    if (!accepted) break;
    ++row;
  }
  Notify(QuoGridChange::Cells);
  return true;
}
