// CLocalizer: the language's own copy of a data file, where one exists (docs/translation.md).
#pragma once

#include "mfc/cstring.h"

class CLocalizer {
 public:
  static CLocalizer& instance();

  // "<folder>\<name>_<lang>.<ext>" when that file exists for the translation language
  // (CTranslationManager::GetLanguage), else path as given. The four numbers and the
  // version name are taken for the callers' form; no file depends on them.
  CString GetLocalizedFileEx(const CString& path, int, int, int, int, const CString& versionName) const;

  CLocalizer(const CLocalizer&) = delete;
  CLocalizer& operator=(const CLocalizer&) = delete;

 private:
  CLocalizer() = default;
};
