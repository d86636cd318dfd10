// CLocalizer: "<name>_<lang>.<ext>" beside the given file, when it exists.
#include "trav/localizer.h"

#include <sys/stat.h>

#include "trav/translation.h"
#include "win/path.h"

CLocalizer& CLocalizer::instance() {
  static CLocalizer localizer;
  return localizer;
}

CString CLocalizer::GetLocalizedFileEx(const CString& path, int, int, int, int, const CString&) const {
  const int nameStart = path.FindOneOf(L"\\/") < 0 ? 0 : std::max(path.ReverseFind(L'\\'), path.ReverseFind(L'/')) + 1;
  if (nameStart >= path.GetLength()) return path;
  // The extension starts at the name's last dot; a name's leading dot is not one.
  int dot = path.ReverseFind(L'.');
  if (dot <= nameStart) dot = path.GetLength();
  const CString localized =
      path.Left(dot) + L"_" + CTranslationManager::GetInstance()->GetLanguage() + path.Mid(dot);
  struct stat info {};
  const std::string posix = kalm::win::PosixPath(std::wstring_view(localized.GetString(), localized.GetLength()));
  if (::stat(posix.c_str(), &info) == 0 && S_ISREG(info.st_mode)) return localized;
  return path;
}
