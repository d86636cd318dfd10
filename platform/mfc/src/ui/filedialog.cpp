// CFileDialog: the filter, the default extension and the scripted answer.
#include "mfc/filedialog.h"

#include <stdexcept>
#include <utility>

#include "services_internal.h"

// Runs a file dialog without a window: DoModal describes the request in a record, gets a path from
// the installed handler or else from the script, and keeps it in m_strPath. The getters for name,
// extension, title and folder cut their answers out of that path, so they give empty text until
// DoModal has had an answer. The records and the handler are function statics shared by all
// dialogs.
IMPLEMENT_DYNAMIC(CFileDialog, CDialog)

namespace kalm::ui {
namespace {

std::vector<FileDialogRecord>& Records() {
  static std::vector<FileDialogRecord> records;
  return records;
}

// The part after the last separator.
int NameStart(const CString& path) {
  // ReverseFind gives -1 for a missing separator, so a bare name starts at 0. In C:\a/b.txt the
  // separators are at 2 and 4, so the name starts at 5.
  const int slash = path.ReverseFind(L'\\');
  const int fwd = path.ReverseFind(L'/');
  return (slash > fwd ? slash : fwd) + 1;
}

FileDialogHandler& Handler() {
  static FileDialogHandler handler;
  return handler;
}

}  // namespace

const std::vector<FileDialogRecord>& FileDialogs() { return Records(); }

FileDialogHandler SetFileDialogHandler(FileDialogHandler handler) {
  FileDialogHandler previous = std::move(Handler());
  Handler() = std::move(handler);
  return previous;
}

namespace detail {
void ClearFileDialogRecords() { Records().clear(); }
}  // namespace detail

std::vector<FileFilter> ParseFileFilter(const CString& filter) {
  std::vector<CString> fields;
  CString rest = filter;
  // Fields end with '|'; the list ends at an empty field or the end of the text.
  while (!rest.IsEmpty()) {
    // "Text|*.txt||" gives the fields Text and *.txt, then stops at the empty field. Without any
    // closing bar, *.txt is left with no bar and throws.
    const int bar = rest.Find(L'|');
    if (bar < 0) throw std::invalid_argument("file filter \"" + filter.ToUtf8() + "\" does not end with '|'");
    if (bar == 0) break;
    fields.push_back(rest.Left(bar));
    rest = rest.Mid(bar + 1);
  }
  if (fields.size() % 2 != 0) {
    throw std::invalid_argument("file filter \"" + filter.ToUtf8() + "\" has a text without patterns");
  }
  std::vector<FileFilter> out;
  for (std::size_t i = 0; i < fields.size(); i += 2) out.push_back({fields[i], fields[i + 1]});
  return out;
}

}  // namespace kalm::ui

CFileDialog::CFileDialog(BOOL bOpenFileDialog, LPCTSTR lpszDefExt, LPCTSTR lpszFileName, DWORD dwFlags,
                         LPCTSTR lpszFilter, CWnd* pParentWnd, DWORD, BOOL)
    : CDialog(0, pParentWnd),
      m_bOpen(bOpenFileDialog != FALSE),
      m_strDefExt(lpszDefExt ? lpszDefExt : L""),
      m_strFileName(lpszFileName ? lpszFileName : L"") {
  m_ofn.Flags = dwFlags;
  if (lpszFilter) m_filters = kalm::ui::ParseFileFilter(CString(lpszFilter));
}

INT_PTR CFileDialog::DoModal() {
  kalm::ui::FileDialogRecord record{m_bOpen, m_strDefExt, m_strFileName, m_ofn.Flags, m_filters, CString()};
  std::string what = std::string(m_bOpen ? "open" : "save") + " file dialog";
  if (!m_strFileName.IsEmpty()) what += " for \"" + m_strFileName.ToUtf8() + "\"";
  CString chosen;
  // A copy is called, so a handler that installs another one does not destroy itself while it
  // runs.
  if (const kalm::ui::FileDialogHandler handler = kalm::ui::Handler()) {
    chosen = handler(record);
  } else {
    const std::optional<kalm::ui::Step> step = kalm::ui::Script::Current().Take(kalm::ui::StepKind::FileDialog, what);
    if (step) chosen = step->path;
  }
  // Clears the path of an earlier run, so a cancelled dialog leaves none behind.
  m_strPath.Empty();
  if (!chosen.IsEmpty()) {
    m_strPath = chosen;
    const CString name = m_strPath.Mid(kalm::ui::NameStart(m_strPath));
    // Only the name is searched for a dot: with the default txt, C:\v1.2\report becomes
    // C:\v1.2\report.txt, while notes.md stays as it is.
    if (!m_strDefExt.IsEmpty() && name.Find(L'.') < 0) m_strPath += L"." + m_strDefExt;
  }
  record.answer = m_strPath;
  // Cancelled dialogs are recorded too, with an empty answer.
  kalm::ui::Records().push_back(std::move(record));
  return m_strPath.IsEmpty() ? IDCANCEL : IDOK;
}

CString CFileDialog::GetFileName() const { return m_strPath.Mid(kalm::ui::NameStart(m_strPath)); }

CString CFileDialog::GetFileExt() const {
  const CString name = GetFileName();
  const int dot = name.ReverseFind(L'.');
  return dot < 0 ? CString() : name.Mid(dot + 1);
}

CString CFileDialog::GetFileTitle() const {
  const CString name = GetFileName();
  // The last dot splits the name, as in GetFileExt: a.tar.gz has the title a.tar and the extension
  // gz.
  const int dot = name.ReverseFind(L'.');
  return dot < 0 ? name : name.Left(dot);
}

CString CFileDialog::GetFolderPath() const {
  const int start = kalm::ui::NameStart(m_strPath);
  // The separator is left out, so C:\a.txt gives C: without a backslash.
  return start > 0 ? m_strPath.Left(start - 1) : CString();
}
