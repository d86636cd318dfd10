// The thread's last error, the errno mapping and the system texts of the Win32 codes.
#include "win/error.h"

#include <cerrno>
#include <cwchar>

namespace {

// Each thread has its own copy, starting at ERROR_SUCCESS, so a failure in one thread never shows
// in another. FormatMessageW leaves it alone when it succeeds, so the value means something only
// after a call has reported failure.
thread_local DWORD t_lastError = ERROR_SUCCESS;

// The texts are string literals that live as long as the program, which lets FindText hand out the
// pointer without copying. They carry no line ending: FormatMessageW adds one, ErrorText does not.
struct CodeText {
  DWORD code;
  const wchar_t* text;
};

// Windows' English system texts for the codes the tree sets.
constexpr CodeText kTexts[] = {
    {ERROR_SUCCESS, L"The operation completed successfully."},
    {ERROR_FILE_NOT_FOUND, L"The system cannot find the file specified."},
    {ERROR_PATH_NOT_FOUND, L"The system cannot find the path specified."},
    {ERROR_TOO_MANY_OPEN_FILES, L"The system cannot open the file."},
    {ERROR_ACCESS_DENIED, L"Access is denied."},
    {ERROR_INVALID_HANDLE, L"The handle is invalid."},
    {ERROR_NOT_ENOUGH_MEMORY,
     L"Not enough memory resources are available to process this command."},
    {ERROR_INVALID_DATA, L"The data is invalid."},
    {ERROR_NOT_SAME_DEVICE, L"The system cannot move the file to a different disk drive."},
    {ERROR_NO_MORE_FILES, L"There are no more files."},
    {ERROR_WRITE_PROTECT, L"The media is write protected."},
    {ERROR_GEN_FAILURE, L"A device attached to the system is not functioning."},
    {ERROR_SHARING_VIOLATION,
     L"The process cannot access the file because it is being used by another process."},
    {ERROR_HANDLE_EOF, L"Reached the end of the file."},
    {ERROR_NOT_SUPPORTED, L"The request is not supported."},
    {ERROR_FILE_EXISTS, L"The file exists."},
    {ERROR_INVALID_PARAMETER, L"The parameter is incorrect."},
    {ERROR_BUFFER_OVERFLOW, L"The file name is too long."},
    {ERROR_DISK_FULL, L"There is not enough space on the disk."},
    {ERROR_INSUFFICIENT_BUFFER, L"The data area passed to a system call is too small."},
    {ERROR_INVALID_NAME, L"The filename, directory name, or volume label syntax is incorrect."},
    {ERROR_MOD_NOT_FOUND, L"The specified module could not be found."},
    {ERROR_PROC_NOT_FOUND, L"The specified procedure could not be found."},
    {ERROR_DIR_NOT_EMPTY, L"The directory is not empty."},
    {ERROR_BAD_PATHNAME, L"The specified path is invalid."},
    {ERROR_ALREADY_EXISTS, L"Cannot create a file when that file already exists."},
    {ERROR_FILENAME_EXCED_RANGE, L"The filename or extension is too long."},
    {ERROR_FILE_TOO_LARGE, L"The file size exceeds the limit allowed and cannot be saved."},
    {ERROR_MORE_DATA, L"More data is available."},
    {ERROR_NO_MORE_ITEMS, L"No more data is available."},
    {ERROR_DIRECTORY, L"The directory name is invalid."},
    {ERROR_NOACCESS, L"Invalid access to memory location."},
    {ERROR_BADDB, L"The configuration registry database is corrupt."},
    {ERROR_KEY_DELETED,
     L"Illegal operation attempted on a registry key that has been marked for deletion."},
    {ERROR_DLL_INIT_FAILED, L"A dynamic link library (DLL) initialization routine failed."},
    {ERROR_NOT_ENOUGH_QUOTA, L"Not enough quota is available to process this command."},
    {ERROR_CANT_RESOLVE_FILENAME, L"The name of the file cannot be resolved by the system."},
};

// A linear scan of the table. Null means the code is not listed, and each caller decides what that
// means: FormatMessageW fails, ErrorText builds a text from the number.
const wchar_t* FindText(DWORD code) {
  for (const CodeText& entry : kTexts) {
    if (entry.code == code) return entry.text;
  }
  return nullptr;
}

}  // namespace

DWORD GetLastError() { return t_lastError; }

void SetLastError(DWORD code) { t_lastError = code; }

// Writes the whole text or nothing. Returns the length without the terminator, or 0 with the last
// error set. The source, language and insert arguments are ignored.
DWORD FormatMessageW(DWORD dwFlags, LPCVOID lpSource, DWORD dwMessageId, DWORD dwLanguageId,
                     LPWSTR lpBuffer, DWORD nSize, va_list* Arguments) {
  constexpr DWORD kSupported = FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS;
  // Other flags change what the arguments mean: with FORMAT_MESSAGE_ALLOCATE_BUFFER, for one,
  // lpBuffer is really the address of a pointer. They are refused, not ignored. The IGNORE_INSERTS
  // flag is optional because no text in the table has inserts.
  if ((dwFlags & FORMAT_MESSAGE_FROM_SYSTEM) == 0 || (dwFlags & ~kSupported) != 0 ||
      lpBuffer == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  const wchar_t* text = FindText(dwMessageId);
  if (text == nullptr) {
    SetLastError(ERROR_MR_MID_NOT_FOUND);
    return 0;
  }
  // System messages on Windows end in a line break, and callers may count on it or strip it.
  const std::wstring full = std::wstring(text) + L"\r\n";
  // The extra one is the terminator. "Access is denied." has 17 characters, 19 with the line
  // break, so nSize must be at least 20 and the call then returns 19.
  if (full.size() + 1 > nSize) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  std::wmemcpy(lpBuffer, full.c_str(), full.size() + 1);
  return static_cast<DWORD>(full.size());
}

namespace kalm::win {

// Several errno values share one code, so the way back is lossy. ENOENT always becomes
// ERROR_FILE_NOT_FOUND here, since no path is at hand to tell a missing folder from a missing
// file.
DWORD ErrorFromErrno(int err) {
  switch (err) {
    case 0:
      return ERROR_SUCCESS;
    case ENOENT:
      return ERROR_FILE_NOT_FOUND;
    case ENOTDIR:
      return ERROR_PATH_NOT_FOUND;
    case EMFILE:
    case ENFILE:
      return ERROR_TOO_MANY_OPEN_FILES;
    case EACCES:
    case EPERM:
    case EISDIR:
      return ERROR_ACCESS_DENIED;  // what Windows answers for a folder opened as a file
    case EBADF:
      return ERROR_INVALID_HANDLE;
    case ENOMEM:
      return ERROR_NOT_ENOUGH_MEMORY;
    case EXDEV:
      return ERROR_NOT_SAME_DEVICE;
    case EROFS:
      return ERROR_WRITE_PROTECT;
    case EIO:
      return ERROR_GEN_FAILURE;
    case EBUSY:
    case ETXTBSY:
      return ERROR_SHARING_VIOLATION;
    case EEXIST:
      return ERROR_FILE_EXISTS;
    case EINVAL:
      return ERROR_INVALID_PARAMETER;
    case ENOSPC:
    case EDQUOT:
      return ERROR_DISK_FULL;
    case ENAMETOOLONG:
      return ERROR_FILENAME_EXCED_RANGE;
    case EFBIG:
      return ERROR_FILE_TOO_LARGE;
    case ENOTEMPTY:
      return ERROR_DIR_NOT_EMPTY;
    case ELOOP:
      return ERROR_CANT_RESOLVE_FILENAME;
    case EFAULT:
      return ERROR_NOACCESS;
    case ENOSYS:
    case EOPNOTSUPP:
      return ERROR_NOT_SUPPORTED;
    // An errno without a mapping still becomes an error code, so a failure can never be taken for
    // ERROR_SUCCESS.
    default:
      return ERROR_GEN_FAILURE;
  }
}

// Never fails and leaves the last error as it is. There is no line break at the end, so the text
// can close a longer message; an unlisted 12345 gives "Unknown error 12345".
std::wstring ErrorText(DWORD code) {
  if (const wchar_t* text = FindText(code)) return text;
  return L"Unknown error " + std::to_wstring(code);
}

}  // namespace kalm::win
