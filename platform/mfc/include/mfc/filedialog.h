// The common file dialog, answered from the modal script (a path or Cancel).
#pragma once

#include <functional>
#include <vector>

#include "mfc/cstring.h"
#include "mfc/dialog.h"

#define OFN_READONLY 0x00000001u
#define OFN_OVERWRITEPROMPT 0x00000002u
#define OFN_HIDEREADONLY 0x00000004u
#define OFN_NOCHANGEDIR 0x00000008u
#define OFN_ALLOWMULTISELECT 0x00000200u
#define OFN_PATHMUSTEXIST 0x00000800u
#define OFN_FILEMUSTEXIST 0x00001000u
#define OFN_EXPLORER 0x00080000u

struct OPENFILENAME {
  DWORD Flags = 0;
  LPCTSTR lpstrTitle = nullptr;
  LPCTSTR lpstrInitialDir = nullptr;
};

namespace kalm::ui {

// One entry of a filter: "Signatur (*.bmp)" and "*.bmp; *.jpg".
struct FileFilter {
  CString text;
  CString patterns;
};
// "text|patterns|text|patterns|...|" (a trailing "||" too); an odd number of fields or an
// empty text or pattern throws std::invalid_argument.
std::vector<FileFilter> ParseFileFilter(const CString& filter);

struct FileDialogRecord {
  bool open = true;
  CString defaultExt;
  CString fileName;  // the initial name
  DWORD flags = 0;
  std::vector<FileFilter> filters;
  CString answer;  // the path chosen, empty for Cancel
};
const std::vector<FileDialogRecord>& FileDialogs();

// Answers a file dialog (its answer field still empty): the path chosen, empty for Cancel.
using FileDialogHandler = std::function<CString(const FileDialogRecord& request)>;
// Installs the handler every file dialog goes to instead of the modal script and returns
// the previous one; an empty handler restores the script.
FileDialogHandler SetFileDialogHandler(FileDialogHandler handler);

}  // namespace kalm::ui

class CFileDialog : public CDialog {
  DECLARE_DYNAMIC(CFileDialog)

 public:
  // A bad filter throws std::invalid_argument.
  explicit CFileDialog(BOOL bOpenFileDialog, LPCTSTR lpszDefExt = nullptr, LPCTSTR lpszFileName = nullptr,
                       DWORD dwFlags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, LPCTSTR lpszFilter = nullptr,
                       CWnd* pParentWnd = nullptr, DWORD dwSize = 0, BOOL bVistaStyle = TRUE);

  // IDOK with the path (the default extension added to a name without one), or IDCANCEL.
  INT_PTR DoModal() override;
  CString GetPathName() const { return m_strPath; }
  CString GetFileName() const;
  CString GetFileExt() const;
  CString GetFileTitle() const;
  CString GetFolderPath() const;

  OPENFILENAME m_ofn;

 private:
  bool m_bOpen;
  CString m_strDefExt;
  CString m_strFileName;
  std::vector<kalm::ui::FileFilter> m_filters;
  CString m_strPath;
};
