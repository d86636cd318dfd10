// Temporary folder and the unscrambled copies of table files.
#include "model/tempdatei.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "model/tabellen_substitution.h"
#include "windows.h"

namespace {

// Table files are a few kilobytes of text; anything far larger is not one of them.
constexpr off_t kMaxTabellengroesse = 64 * 1024 * 1024;  // [bytes]

// The system's temporary path is shared by every user, so the module works in a folder of
// its own below it. One already there counts only when it is a real folder (not a link),
// the user's, and closed to everyone else.
bool IstEigenerOrdner(const std::string& pfad) {
  struct stat st {};
  if (lstat(pfad.c_str(), &st) != 0) return false;
  return S_ISDIR(st.st_mode) && st.st_uid == geteuid() && (st.st_mode & 077) == 0;
}

bool LiesGanz(const std::string& pfad, std::string& inhalt) {
  const int fd = open(pfad.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st {};
  bool ok = fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size <= kMaxTabellengroesse;
  if (ok) {
    inhalt.resize(static_cast<std::size_t>(st.st_size));
    std::size_t gelesen = 0;
    while (ok && gelesen < inhalt.size()) {
      const ssize_t n = read(fd, inhalt.data() + gelesen, inhalt.size() - gelesen);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        ok = n == 0;  // shorter than fstat said: it shrank while we read
        inhalt.resize(gelesen);
        break;
      }
      gelesen += static_cast<std::size_t>(n);
    }
  }
  close(fd);
  return ok;
}

}  // namespace

std::uint8_t ScrambleByte(std::uint8_t klar) { return kalm::tabellen::Verschluessele(klar); }

std::uint8_t UnscrambleByte(std::uint8_t verschluesselt) { return kalm::tabellen::Entschluessele(verschluesselt); }

CString GetTempOrdner() {
  wchar_t puffer[MAX_PATH] = {};
  const DWORD n = GetTempPathW(MAX_PATH, puffer);
  if (n == 0 || n >= MAX_PATH) return CString();
  const std::string basis = kalm::win::PosixPath(puffer);
  if (!kalm::win::CreateDirectories(basis)) return CString();

  std::string ordner = basis;
  if (ordner.empty() || ordner.back() != '/') ordner += '/';
  ordner += "kalm-" + std::to_string(geteuid());
  if (mkdir(ordner.c_str(), 0700) != 0 && errno != EEXIST) return CString();
  if (!IstEigenerOrdner(ordner)) return CString();
  return CString(kalm::win::WidePath(ordner + '/').c_str());
}

bool ReadTableFile(const wchar_t* quelle, std::string& inhalt) {
  inhalt.clear();
  if (quelle == nullptr || !LiesGanz(kalm::win::PosixPath(quelle), inhalt)) {
    inhalt.clear();
    return false;
  }
  return true;
}

bool ReadUnscrambledFile(const wchar_t* quelle, std::string& klar) {
  if (!ReadTableFile(quelle, klar)) return false;
  for (char& c : klar) c = static_cast<char>(UnscrambleByte(static_cast<std::uint8_t>(c)));
  return true;
}

bool CopyUnscrambledFile(const wchar_t* quelle, const wchar_t* ziel) {
  if (quelle == nullptr || ziel == nullptr) return false;
  std::string inhalt;
  if (!ReadUnscrambledFile(quelle, inhalt)) return false;
  return kalm::win::WriteFileAtomic(kalm::win::PosixPath(ziel), inhalt, nullptr, 0600);
}

bool CUnscrambledTempFile::Create(const wchar_t* quelle) {
  Remove();
  const CString ordner = GetTempOrdner();
  if (ordner.IsEmpty()) return false;
  wchar_t name[MAX_PATH] = {};
  if (GetTempFileNameW(ordner, L"kal", 0, name) == 0) return false;
  m_Pfad = name;
  if (!CopyUnscrambledFile(quelle, m_Pfad)) {
    Remove();
    return false;
  }
  return true;
}

void CUnscrambledTempFile::Remove() {
  if (m_Pfad.IsEmpty()) return;
  DeleteFileW(m_Pfad);
  m_Pfad.Empty();
}
