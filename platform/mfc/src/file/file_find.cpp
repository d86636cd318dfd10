// CFileFind on FindFirstFileW/FindNextFileW, with MFC's one-entry look-ahead.
#include <vector>

#include "mfc/file.h"
#include "win/file.h"

// Walks the entries that match a pattern while holding two records: m_next, already fetched from
// the system, and m_found, the one the getters describe. FindFile fills only m_next, so
// FindNextFile must run once before the getters have an entry. FindNextFile copies m_next to
// m_found and fetches ahead; its result tells whether another entry follows, so the last entry is
// current when it returns FALSE.
IMPLEMENT_DYNAMIC(CFileFind, CObject)

CFileFind::~CFileFind() { Close(); }

void CFileFind::Close() {
  if (m_hContext != nullptr) {
    ::FindClose(m_hContext);
    m_hContext = nullptr;
  }
  m_hasFound = m_hasNext = false;
  m_strRoot.Empty();
}

BOOL CFileFind::FindFile(LPCTSTR pstrName, DWORD dwUnused) {
  Close();
  const std::wstring pattern = pstrName != nullptr ? pstrName : L"*.*";
  const HANDLE h = ::FindFirstFileW(pattern.c_str(), &m_next);
  if (h == INVALID_HANDLE_VALUE) return FALSE;
  m_hContext = h;
  m_hasNext = true;

  const std::size_t sep = pattern.find_last_of(L"\\/");
  const std::wstring folder = sep == std::wstring::npos ? std::wstring(L".") : pattern.substr(0, sep + 1);
  std::vector<wchar_t> buffer(MAX_PATH);
  DWORD n = GetFullPathNameW(folder.c_str(), static_cast<DWORD>(buffer.size()), buffer.data(), nullptr);
  // For a buffer that is too small the call returns the size it needs, terminator included, so the
  // second call fits.
  if (n >= buffer.size()) {
    buffer.resize(n);
    n = GetFullPathNameW(folder.c_str(), static_cast<DWORD>(buffer.size()), buffer.data(), nullptr);
  }
  m_strRoot = n > 0 && n < buffer.size() ? CString(buffer.data(), static_cast<int>(n)) : CString(folder.c_str());
  if (m_strRoot.IsEmpty() || (m_strRoot.Right(1) != L"/" && m_strRoot.Right(1) != L"\\")) m_strRoot += L'/';
  return TRUE;
}

BOOL CFileFind::FindNextFile() {
  if (m_hContext == nullptr || !m_hasNext) return FALSE;
  m_found = m_next;
  m_hasFound = true;
  m_hasNext = ::FindNextFileW(m_hContext, &m_next) != FALSE;
  return m_hasNext ? TRUE : FALSE;
}

CString CFileFind::GetFileName() const { return m_hasFound ? CString(m_found.cFileName) : CString(); }

CString CFileFind::GetFilePath() const { return m_hasFound ? m_strRoot + m_found.cFileName : CString(); }

CString CFileFind::GetFileTitle() const {
  const CString name = GetFileName();
  const int dot = name.ReverseFind(L'.');
  // A dot at index 0 starts no extension: ".profile" stays whole, while "a.tar.gz" gives "a.tar".
  return dot > 0 ? name.Left(dot) : name;
}

CString CFileFind::GetRoot() const { return m_strRoot; }

ULONGLONG CFileFind::GetLength() const {
  if (!m_hasFound) return 0;
  // Widened before the shift, as a 32-bit value cannot be shifted by 32: high 1 and low 5 give
  // 4294967301.
  return (static_cast<ULONGLONG>(m_found.nFileSizeHigh) << 32) | m_found.nFileSizeLow;
}

BOOL CFileFind::MatchesMask(DWORD dwMask) const {
  return m_hasFound && (m_found.dwFileAttributes & dwMask) != 0 ? TRUE : FALSE;
}

BOOL CFileFind::IsDots() const {
  if (!IsDirectory()) return FALSE;
  const std::wstring_view name(m_found.cFileName);
  return name == L"." || name == L".." ? TRUE : FALSE;
}
