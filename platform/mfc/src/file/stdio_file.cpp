// CStdioFile: lines of UTF-8 text on CFile, read without a user-space buffer so Read,
// Seek and ReadString can be mixed freely.
#include <unistd.h>

#include <cerrno>

#include "mfc/file.h"
#include "win/utf8.h"

IMPLEMENT_DYNAMIC(CStdioFile, CFile)

namespace {

// The byte length of the character at s[i] as kalm::win::Utf8ToWide reads it: a valid
// sequence whole, any other byte alone (a Windows-1252 character).
std::size_t CharLength(std::string_view s, std::size_t i) {
  const auto b = static_cast<unsigned char>(s[i]);
  std::size_t n = 1;
  if ((b & 0xE0) == 0xC0) {
    n = 2;
  } else if ((b & 0xF0) == 0xE0) {
    n = 3;
  } else if ((b & 0xF8) == 0xF0) {
    n = 4;
  }
  if (n > 1 && (i + n > s.size() || !kalm::win::IsValidUtf8(s.substr(i, n)))) n = 1;
  return n;
}

}  // namespace

CStdioFile::CStdioFile(LPCTSTR lpszFileName, UINT nOpenFlags) {
  CFileException e;
  if (!Open(lpszFileName, nOpenFlags, &e)) AfxThrowFileException(e.m_cause, e.m_lOsError, e.m_strFileName);
}

BOOL CStdioFile::Open(LPCTSTR lpszFileName, UINT nOpenFlags, CFileException* pError) {
  m_binary = (nOpenFlags & typeBinary) != 0;
  return CFile::Open(lpszFileName, nOpenFlags, pError);
}

bool CStdioFile::ReadLineBytes(std::string& line) {
  CheckOpen();
  if (!CanRead()) ThrowErrno(EACCES);
  line.clear();
  char buffer[1024];
  for (;;) {
    const ssize_t n = ::read(Descriptor(), buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) ThrowErrno(errno);
    if (n == 0) return !line.empty();
    const std::string_view chunk(buffer, static_cast<std::size_t>(n));
    const std::size_t newline = chunk.find('\n');
    if (newline == std::string_view::npos) {
      line.append(chunk);
      continue;
    }
    line.append(chunk.substr(0, newline + 1));
    // Give back what was read past the line, so the file position is the line's end.
    const auto unread = static_cast<off_t>(chunk.size() - newline - 1);
    if (unread > 0 && ::lseek(Descriptor(), -unread, SEEK_CUR) < 0) ThrowErrno(errno);
    return true;
  }
}

BOOL CStdioFile::ReadString(CString& rString) {
  std::string line;
  if (!ReadLineBytes(line)) {
    rString.Empty();
    return FALSE;
  }
  if (!line.empty() && line.back() == '\n') {
    line.pop_back();
    if (!m_binary && !line.empty() && line.back() == '\r') line.pop_back();
  }
  rString = std::wstring_view(kalm::win::Utf8ToWide(line));
  return TRUE;
}

LPTSTR CStdioFile::ReadString(LPTSTR lpsz, UINT nMax) {
  if (lpsz == nullptr || nMax < 2) return nullptr;
  std::string line;
  if (!ReadLineBytes(line)) return nullptr;
  const bool newline = line.back() == '\n';
  std::string_view content(line);
  if (newline) {
    content.remove_suffix(1);
    if (!m_binary && !content.empty() && content.back() == '\r') content.remove_suffix(1);
  }
  const std::size_t room = nMax - 1;
  std::wstring out;
  std::size_t used = 0;  // bytes of content taken
  while (used < content.size() && out.size() < room) {
    const std::size_t n = CharLength(content, used);
    out += kalm::win::Utf8ToWide(content.substr(used, n));
    used += n;
  }
  std::size_t consumed = used;
  if (used == content.size() && newline && out.size() < room) {
    out.push_back(L'\n');
    consumed = line.size();
  }
  // What did not fit is read by the next call.
  const auto unread = static_cast<off_t>(line.size() - consumed);
  if (unread > 0 && ::lseek(Descriptor(), -unread, SEEK_CUR) < 0) ThrowErrno(errno);
  std::copy(out.begin(), out.end(), lpsz);
  lpsz[out.size()] = L'\0';
  return lpsz;
}

void CStdioFile::WriteString(LPCTSTR lpsz) {
  if (lpsz == nullptr) AfxThrowInvalidArgException();
  const std::string bytes = kalm::win::WideToUtf8(lpsz);
  Write(bytes.data(), static_cast<UINT>(bytes.size()));
}
