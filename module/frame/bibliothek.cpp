// The library search.
#include "frame/bibliothek.h"

#include <filesystem>
#include <system_error>

#include "mfc/msgbox.h"
#include "win/error.h"
#include "win/module.h"
#include "win/path.h"

namespace {

namespace fs = std::filesystem;

bool IstTrenner(wchar_t c) { return c == L'\\' || c == L'/'; }

fs::path PosixPfad(const CString& text) { return fs::path(kalm::win::PosixPath(static_cast<const wchar_t*>(text))); }

CString WidePfad(const fs::path& pfad) { return CString(kalm::win::WidePath(pfad.string()).c_str()); }

// A name without separators that is no reference to the current or the parent folder.
bool IstDateiname(const CString& name) {
  if (name.IsEmpty() || name == L"." || name == L"..") return false;
  for (int i = 0; i < name.GetLength(); ++i) {
    if (IstTrenner(name[i])) return false;
  }
  return true;
}

// Empty, or relative folders that only go down ("Tools\", "a/b/").
bool IstUnterordner(const CString& unterordner) {
  if (unterordner.IsEmpty()) return true;
  // A leading separator would make the folder start at a root instead of below the module.
  if (IstTrenner(unterordner[0])) return false;
  const fs::path pfad = PosixPfad(unterordner);
  if (pfad.is_absolute()) return false;
  // Whole parts are compared, so "a/../b" is refused while a folder named "..a" passes. The empty
  // last part that "a/b/" yields passes too.
  for (const fs::path& teil : pfad) {
    if (teil == ".." || teil == ".") return false;
  }
  return true;
}

// The error_code overload turns a missing or unreadable path into false instead of an exception. A
// directory of that name does not count.
bool Existiert(const fs::path& pfad) {
  std::error_code fehler;
  return fs::is_regular_file(pfad, fehler);
}

// <prefix>/lib/ for the program in <prefix>/bin/; empty when it cannot be told.
fs::path InstallBibliotheken() {
  std::error_code fehler;
  const fs::path programm = PosixPfad(GetModulPfad(nullptr));
  if (programm.empty()) return {};
  // For /opt/x/bin/prog this gives /opt/x/lib. The weak form also resolves when lib does not
  // exist, leaving that to the later file check.
  const fs::path lib = fs::weakly_canonical(programm.parent_path() / ".." / "lib", fehler);
  return fehler ? fs::path() : lib;
}

}  // namespace

CString GetModulPfad(HMODULE hModul) {
  wchar_t puffer[MAX_PATH] = {};
  const DWORD laenge = GetModuleFileNameW(hModul, puffer, MAX_PATH);
  // A length of MAX_PATH means the name was cut off, and a cut path could name a different file.
  if (laenge == 0 || laenge >= MAX_PATH) return CString();
  std::error_code fehler;
  const fs::path echt = fs::canonical(PosixPfad(puffer), fehler);
  return fehler ? CString(puffer) : WidePfad(echt);
}

CString GetModulVerzeichnis(HMODULE hModul) {
  const CString pfad = GetModulPfad(hModul);
  for (int i = pfad.GetLength() - 1; i >= 0; --i) {
    if (IstTrenner(pfad[i])) return pfad.Left(i + 1);
  }
  return pfad;
}

CString FindDllPfad(const CString& verzeichnis, const CString& name) {
  if (!IstDateiname(name)) return CString();
  const fs::path basis = PosixPfad(verzeichnis);
  // Without an absolute folder the search ends here, so the install's library folder is not tried
  // either. This also catches the empty folder that results when the module's path is unknown.
  if (!basis.is_absolute()) return CString();
  const fs::path datei = PosixPfad(name);
  // The given folder wins when both hold a file of that name.
  if (Existiert(basis / datei)) return WidePfad(basis / datei);
  const fs::path lib = InstallBibliotheken();
  if (!lib.empty() && Existiert(lib / datei)) return WidePfad(lib / datei);
  return CString();
}

HMODULE LoadDllAus(const CString& name, HMODULE hModul, const CString& unterordner, bool bStill) {
  HMODULE geladen = nullptr;
  // A refused subfolder gives an empty path and so ends in the same failure as a library that was
  // not found.
  const CString pfad =
      IstUnterordner(unterordner) ? FindDllPfad(GetModulVerzeichnis(hModul) + unterordner, name) : CString();
  if (pfad.IsEmpty()) {
    // LoadLibraryW does not run in this branch, so the error code is set by hand for the message
    // box and for callers that ask for it.
    SetLastError(ERROR_MOD_NOT_FOUND);
  } else {
    geladen = LoadLibraryW(pfad);
  }
  if (geladen == nullptr && !bStill) {
    CString text;
    text.Format(L"\nError loading module: %s\n%i", name, static_cast<int>(GetLastError()));
    AfxMessageBox(text, MB_OK | MB_ICONERROR);
  }
  return geladen;
}
