// CFileException: the errno -> cause table and the messages naming the file.
#include <cerrno>

#include "mfc/file.h"

// Turns system error numbers into the causes of CFileException and the causes into readable text.
// ThrowOsError derives the cause from the table, while AfxThrowFileException takes it from the
// caller; both throw a new object that keeps the error number and file name. GetErrorMessage later
// builds its sentence from the cause and name alone.
IMPLEMENT_DYNAMIC(CFileException, CException)

CFileException::CFileException(int cause, LONG lOsError, LPCTSTR lpszFileName)
    : m_cause(cause), m_lOsError(lOsError), m_strFileName(lpszFileName) {}

// Many errors share one cause: ENOSPC, EDQUOT and EFBIG all give diskFull. Numbers not listed
// become genericException, so the original is worth keeping in m_lOsError.
int CFileException::OsErrorToException(LONG lOsError) {
  switch (lOsError) {
    case 0: return none;
    // The number alone cannot tell a missing folder from a missing file; CFile's opening code
    // checks the folder and reports badPath itself.
    case ENOENT: return fileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP: return badPath;
    case EACCES:
    case EPERM:
    case EISDIR:
    case EROFS:
    case ETXTBSY:
    case EEXIST: return accessDenied;  // a name that is taken cannot be written over
    case EMFILE:
    case ENFILE: return tooManyOpenFiles;
    case EBADF: return invalidFile;
    case ESPIPE: return badSeek;
    case EIO: return hardIO;
    case EBUSY: return sharingViolation;
    case EDEADLK:
    case ENOLCK: return lockViolation;
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return diskFull;
    default: return genericException;
  }
}

void CFileException::ThrowOsError(LONG lOsError, LPCTSTR lpszFileName) {
  throw new CFileException(OsErrorToException(lOsError), lOsError, lpszFileName);
}

// Lets the caller be more exact than the table: CFile::Seek passes badSeek with EINVAL, which the
// table would turn into genericException.
void AfxThrowFileException(int cause, LONG lOsError, LPCTSTR lpszFileName) {
  throw new CFileException(cause, lOsError, lpszFileName);
}

BOOL CFileException::GetErrorMessage(LPTSTR lpszError, UINT nMaxError, PUINT pnHelpContext) const {
  const CString file = m_strFileName.IsEmpty() ? CString(L"an unnamed file") : m_strFileName;
  CString text;
  switch (m_cause) {
    case none: text = L"No error occurred while accessing " + file + L"."; break;
    case fileNotFound: text = file + L" was not found."; break;
    case badPath: text = file + L" contains an invalid path."; break;
    case tooManyOpenFiles: text = file + L" could not be opened because there are too many open files."; break;
    case accessDenied: text = L"Access to " + file + L" was denied."; break;
    case invalidFile: text = L"An attempt was made to access " + file + L" while it was not open."; break;
    case removeCurrentDir: text = file + L" could not be removed because it is the current folder."; break;
    case directoryFull: text = file + L" could not be created because the folder is full."; break;
    case badSeek: text = L"An error occurred while setting the file position of " + file + L"."; break;
    case hardIO: text = L"A hardware I/O error occurred while accessing " + file + L"."; break;
    case sharingViolation: text = L"A sharing violation occurred while accessing " + file + L"."; break;
    case lockViolation: text = L"A locking violation occurred while accessing " + file + L"."; break;
    case diskFull: text = L"The disk is full while writing " + file + L"."; break;
    case endOfFile: text = L"An attempt was made to read past the end of " + file + L"."; break;
    default: text = L"An unexpected error occurred while accessing " + file + L"."; break;
  }
  // The text is never empty here, so FALSE can only mean a null buffer or a size of zero. A long
  // file name may cut off the sentence.
  return CopyMessage(text, lpszError, nMaxError, pnHelpContext);
}
