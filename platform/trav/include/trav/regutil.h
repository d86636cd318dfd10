// CRegUtil: the company key, the manufacturers' data folders, and values of the current
// user's settings (HKEY_CURRENT_USER on the settings store, win/registry.h).
#pragma once

#include "mfc/cstring.h"
#include "mfc/list.h"

class CRegUtil {
 public:
  // The maker's company key name, as in HKCU\Software\<company>\<application>.
  static CString getRegCompany();

  // The manufacturers' data folders: the sub-folders of <data root>Hersteller/ in reverse
  // order of their names (compared by character code), each ending with a separator when
  // withSeparator is true. The list is emptied first; no folder leaves it empty.
  static void getAllHerstellerDirsReversed(CStringList& list, bool withSeparator);

  // Values of HKEY_CURRENT_USER\<keyPath>. Reads answer false and leave the output as it
  // was when the key or value is missing or of another type. Writes create a missing key.
  static bool GetProfileStringCurUser(CString& value, const CString& keyPath, const CString& valueName);
  static bool GetProfileIntCurUser(int& value, const CString& keyPath, const CString& valueName);
  static bool WriteProfileStringCurUser(const CString& value, const CString& keyPath, const CString& valueName);
  static bool WriteProfileIntCurUser(int value, const CString& keyPath, const CString& valueName);
};
