// CFile, CStdioFile, CFileFind and CFileException: files by wide path ('\' or '/').
// Writes are transactional (whole or not at all); see CFile.
#pragma once

#include <string>

#include "mfc/cstring.h"
#include "mfc/datetime.h"
#include "mfc/exception.h"
#include "mfc/object.h"
#include "win/find.h"
#include "win/types.h"

class CFileException : public CException {
  DECLARE_DYNAMIC(CFileException)

 public:
  enum {
    none,
    genericException,
    fileNotFound,
    badPath,
    tooManyOpenFiles,
    accessDenied,
    invalidFile,
    removeCurrentDir,
    directoryFull,
    badSeek,
    hardIO,
    sharingViolation,
    lockViolation,
    diskFull,
    endOfFile
  };

  // lOsError is the errno value of the failing call (-1: none known).
  explicit CFileException(int cause = none, LONG lOsError = -1, LPCTSTR lpszFileName = nullptr);

  // An English sentence for the cause that names the file ("an unnamed file" without one).
  BOOL GetErrorMessage(LPTSTR lpszError, UINT nMaxError, PUINT pnHelpContext = nullptr) const override;

  // The cause for an errno value (the table is in file_exception.cpp); 0 gives none.
  static int OsErrorToException(LONG lOsError);
  // Throws a new CFileException with the cause for the errno value.
  [[noreturn]] static void ThrowOsError(LONG lOsError, LPCTSTR lpszFileName = nullptr);

  int m_cause;
  LONG m_lOsError;
  CString m_strFileName;
};

[[noreturn]] void AfxThrowFileException(int cause, LONG lOsError = -1, LPCTSTR lpszFileName = nullptr);

struct CFileStatus {
  CTime m_ctime;  // no birth time on Linux: the modification time
  CTime m_mtime;
  CTime m_atime;
  ULONGLONG m_size = 0;
  BYTE m_attribute = 0;  // FILE_ATTRIBUTE_* as GetFileAttributesW gives them
  BYTE m_padding = 0;
  TCHAR m_szFullName[MAX_PATH] = {};
};

// A file opened by path. Reading works on the file itself. Opening with modeCreate or for
// writing works on a temporary copy in the same folder (with the old content unless
// modeCreate truncates); Close flushes it to disk and renames it over the target, so
// others see the old file or the new one, never a part. Abort, or the destructor while an
// exception is passing, drops the changes. A read-only target (no owner write bit) is
// refused with accessDenied, as Windows refuses files with the read-only attribute.
// Errors throw CFileException* (Open reports through pError instead).
class CFile : public CObject {
  DECLARE_DYNAMIC(CFile)

 public:
  enum OpenFlags {
    modeRead = 0x00000,
    modeWrite = 0x00001,
    modeReadWrite = 0x00002,
    shareCompat = 0x00000,
    shareExclusive = 0x00010,  // share flags are accepted and have no effect
    shareDenyWrite = 0x00020,
    shareDenyRead = 0x00030,
    shareDenyNone = 0x00040,
    modeNoInherit = 0x00080,  // every file is opened close-on-exec anyway
    modeCreate = 0x01000,
    modeNoTruncate = 0x02000,
    typeText = 0x04000,    // used by CStdioFile
    typeBinary = 0x08000,  // used by CStdioFile
  };
  enum SeekPosition { begin = 0x0, current = 0x1, end = 0x2 };

  static const HANDLE hFileNull;

  CFile();
  // Throws CFileException* when the file cannot be opened.
  CFile(LPCTSTR lpszFileName, UINT nOpenFlags);
  // Closes an open file; a failing Close is swallowed here (the old file stays), so call
  // Close to learn of it.
  ~CFile() override;
  CFile(const CFile&) = delete;
  CFile& operator=(const CFile&) = delete;

  // FALSE on failure, with *pError (when given) filled. A file that is still open is closed first.
  virtual BOOL Open(LPCTSTR lpszFileName, UINT nOpenFlags, CFileException* pError = nullptr);

  // The number of bytes read, fewer than nCount only at the end of the file.
  virtual UINT Read(void* lpBuf, UINT nCount);
  virtual void Write(const void* lpBuf, UINT nCount);
  // The new position; a position before the start throws badSeek.
  virtual ULONGLONG Seek(LONGLONG lOff, UINT nFrom);
  void SeekToBegin() { Seek(0, begin); }
  ULONGLONG SeekToEnd() { return Seek(0, end); }
  virtual ULONGLONG GetLength() const;
  virtual void SetLength(ULONGLONG dwNewLen);
  virtual ULONGLONG GetPosition() const;
  // The data reaches the disk at Close, where the file is synced before it replaces the old one.
  virtual void Flush();
  // Closing a file that is not open does nothing.
  virtual void Close();
  // Closes without throwing and without keeping changes.
  virtual void Abort();

  // The full path (absolute, '/' separators), the last component, and that without its extension.
  virtual CString GetFilePath() const;
  virtual CString GetFileName() const;
  virtual CString GetFileTitle() const;

  // Rename does not replace an existing file, as Windows' MoveFile; Remove refuses folders
  // and read-only files. Both throw CFileException* naming the file.
  static void Rename(LPCTSTR lpszOldName, LPCTSTR lpszNewName);
  static void Remove(LPCTSTR lpszFileName);
  // FALSE when the file does not exist.
  static BOOL GetStatus(LPCTSTR lpszFileName, CFileStatus& rStatus);

  // hFileNull while closed.
  HANDLE m_hFile;

 protected:
  // The descriptor (-1 while closed) and whether the open mode allows reading.
  int Descriptor() const { return m_fd; }
  bool CanRead() const { return m_canRead; }
  [[noreturn]] void ThrowErrno(int err) const;
  void CheckOpen() const;

 private:
  bool OpenFile(LPCTSTR lpszFileName, UINT nOpenFlags, int& cause, int& err);
  void Reset();

  int m_fd = -1;
  bool m_canRead = false;
  bool m_canWrite = false;
  std::string m_target;  // POSIX path of the file (links resolved when writing)
  std::string m_temp;    // the temporary copy while writing, else empty
  unsigned m_targetMode = 0;
  bool m_keepMode = false;  // replace an existing file: give the new one its mode
  int m_uncaughtAtOpen = 0;
  CString m_strFileName;
};

// A text file read and written by lines. Bytes are UTF-8 (stray bytes are read as
// Windows-1252); there is no newline translation on writing. In text mode (the default)
// a line read ends at "\n" or "\r\n"; with typeBinary only "\n" ends it and "\r" stays.
class CStdioFile : public CFile {
  DECLARE_DYNAMIC(CStdioFile)

 public:
  CStdioFile() = default;
  CStdioFile(LPCTSTR lpszFileName, UINT nOpenFlags);

  BOOL Open(LPCTSTR lpszFileName, UINT nOpenFlags, CFileException* pError = nullptr) override;

  // The next line without its line end; FALSE at the end of the file.
  virtual BOOL ReadString(CString& rString);
  // As fgets: at most nMax - 1 characters, the line end kept as one "\n" when it fits, the
  // rest of a longer line left for the next call; null at the end of the file.
  virtual LPTSTR ReadString(LPTSTR lpsz, UINT nMax);
  virtual void WriteString(LPCTSTR lpsz);

 private:
  // The bytes of the next line including its "\n" (if any); false at the end of the file.
  bool ReadLineBytes(std::string& line);

  bool m_binary = false;
};

// Searches a folder (wildcards * and ? in the last component, case-insensitive). As in
// MFC, FindFile starts the search and each FindNextFile moves to the next entry; the call
// that reaches the last entry returns FALSE while that entry is still current.
class CFileFind : public CObject {
  DECLARE_DYNAMIC(CFileFind)

 public:
  CFileFind() = default;
  ~CFileFind() override;
  CFileFind(const CFileFind&) = delete;
  CFileFind& operator=(const CFileFind&) = delete;

  // A null pattern is "*.*". FALSE when nothing matches (GetLastError tells why).
  virtual BOOL FindFile(LPCTSTR pstrName = nullptr, DWORD dwUnused = 0);
  virtual BOOL FindNextFile();
  void Close();

  // Empty (or 0 / FALSE) before the first FindNextFile.
  virtual CString GetFileName() const;
  virtual CString GetFilePath() const;  // GetRoot() + GetFileName()
  virtual CString GetFileTitle() const;  // the name without its extension
  // The searched folder as an absolute path ending in a separator.
  virtual CString GetRoot() const;
  ULONGLONG GetLength() const;

  virtual BOOL MatchesMask(DWORD dwMask) const;
  BOOL IsDirectory() const { return MatchesMask(FILE_ATTRIBUTE_DIRECTORY); }
  BOOL IsReadOnly() const { return MatchesMask(FILE_ATTRIBUTE_READONLY); }
  BOOL IsHidden() const { return MatchesMask(FILE_ATTRIBUTE_HIDDEN); }  // a name starting with '.'
  BOOL IsDots() const;  // "." or ".."

 private:
  HANDLE m_hContext = nullptr;
  WIN32_FIND_DATAW m_found{};
  WIN32_FIND_DATAW m_next{};
  bool m_hasFound = false;
  bool m_hasNext = false;
  CString m_strRoot;
};
