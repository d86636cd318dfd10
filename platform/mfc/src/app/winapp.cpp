// The application object: registration, profile settings on the settings store,
// and the wait-cursor counter.
#include "mfc/winapp.h"

#include <dlfcn.h>

#include <algorithm>
#include <cstdlib>
#include <cwchar>
#include <mutex>
#include <vector>

#include "mfc/crt.h"
#include "mfc/modulestate.h"

// Registers application objects, stores their profile settings through the registry calls, and
// counts wait cursors. A CWinApp enters a mutex-guarded list when constructed and leaves it when
// destroyed; AfxGetApp falls back on that list when no module state names an application. The
// profile methods reach their values through GetSectionKey, which opens the section below the
// application's key. SetRegistryKey changes that path, so it belongs before the first profile
// call. The wait-cursor entry points share two counters.
IMPLEMENT_DYNAMIC(CCmdTarget, CObject)
IMPLEMENT_DYNAMIC(CWinThread, CCmdTarget)
IMPLEMENT_DYNAMIC(CWinApp, CWinThread)

namespace {

// The pointers are not owned; the CWinApp constructor and destructor keep the list in step with
// the live objects.
struct AppRegistry {
  std::mutex mutex;
  std::vector<CWinApp*> apps;  // construction order
};

// Application objects are often globals, so the list is created on first use rather than relying
// on the order of static initialisation.
AppRegistry& Apps() {
  static AppRegistry registry;
  return registry;
}

int g_waitDepth = 0;
// Counts begins and isn't lowered by WaitEnd, so it tells that a wait cursor was shown even after
// the depth is back at 0.
int g_waitShown = 0;

void WaitBegin() {
  ++g_waitDepth;
  ++g_waitShown;
}

// An unmatched end is ignored, as MFC's cursor count never goes below zero.
void WaitEnd() {
  if (g_waitDepth > 0) --g_waitDepth;
}

// Pairs with CopyText, whose _wcsdup memory must go to free, not delete. Nulling the pointer makes
// a second call harmless.
void FreeText(LPCTSTR& text) {
  std::free(const_cast<wchar_t*>(text));
  text = nullptr;
}

// Null stays null, which keeps "not set" apart from an empty text.
LPCTSTR CopyText(LPCTSTR text) { return text ? _wcsdup(text) : nullptr; }

// The folder of settings below HKEY_CURRENT_USER\Software.
CString AppKeyPath(const CWinApp& app) {
  // Registry key "Vendor" and profile name "Editor" give Software\Vendor\Editor; without the
  // registry key it is Software\Editor. The application name steps in for a missing or empty
  // profile name, and "Application" when both are absent.
  CString path = L"Software\\";
  if (app.m_pszRegistryKey && *app.m_pszRegistryKey) {
    path += app.m_pszRegistryKey;
    path += L"\\";
  }
  if (app.m_pszProfileName && *app.m_pszProfileName) {
    path += app.m_pszProfileName;
  } else if (app.m_pszAppName && *app.m_pszAppName) {
    path += app.m_pszAppName;
  } else {
    path += L"Application";
  }
  return path;
}

// Closes a key when the scope ends.
struct KeyCloser {
  HKEY key;
  ~KeyCloser() {
    if (key) RegCloseKey(key);
  }
};

}  // namespace

// The name is copied, so the caller's buffer need not outlive the call.
CWinApp::CWinApp(LPCTSTR lpszAppName) : m_pszAppName(CopyText(lpszAppName)) {
  AppRegistry& registry = Apps();
  std::lock_guard lock(registry.mutex);
  registry.apps.push_back(this);
}

CWinApp::~CWinApp() {
  {
    // Unregistering comes first, in its own scope, so the lock is released before the module
    // states are touched and AfxGetApp's fallback can no longer pick this object.
    AppRegistry& registry = Apps();
    std::lock_guard lock(registry.mutex);
    std::erase(registry.apps, this);
  }
  for (AFX_MODULE_STATE* state : {AfxGetAppModuleState(), AfxGetModuleState()}) {
    if (state->m_pCurrentWinApp == this) state->m_pCurrentWinApp = nullptr;
  }
  // These four members are freed here, so code that assigns one directly must give it memory from
  // _wcsdup or malloc.
  FreeText(m_pszAppName);
  FreeText(m_pszRegistryKey);
  FreeText(m_pszProfileName);
  FreeText(m_pszExeName);
}

BOOL CWinApp::InitInstance() { return TRUE; }

int CWinApp::ExitInstance() { return 0; }

void CWinApp::SetRegistryKey(LPCTSTR lpszRegistryKey) {
  FreeText(m_pszRegistryKey);
  m_pszRegistryKey = CopyText(lpszRegistryKey);
  // The profile name is reset to the application name, so a custom one must be set after this
  // call.
  FreeText(m_pszProfileName);
  m_pszProfileName = CopyText(m_pszAppName);
}

void CWinApp::SetRegistryKey(UINT nIDRegistryKey) {
  CString key;
  key.LoadString(nIDRegistryKey);
  SetRegistryKey(key);
}

// Creates the key when it is missing. The caller owns the handle and must close it.
HKEY CWinApp::GetAppRegistryKey() {
  HKEY key = nullptr;
  DWORD disposition = 0;
  const CString path = AppKeyPath(*this);
  if (RegCreateKeyExW(HKEY_CURRENT_USER, path, 0, nullptr, REG_OPTION_NON_VOLATILE,
                      KEY_READ | KEY_WRITE, nullptr, &key, &disposition) != ERROR_SUCCESS) {
    return nullptr;
  }
  return key;
}

HKEY CWinApp::GetSectionKey(LPCTSTR lpszSection) {
  HKEY app = GetAppRegistryKey();
  if (!app) return nullptr;
  // Only the parent key is closed on return; the section handle stays valid by itself and passes
  // to the caller, who closes it. Since the section is opened with a create call, even a profile
  // read makes it exist.
  KeyCloser closer{app};
  HKEY section = nullptr;
  DWORD disposition = 0;
  if (RegCreateKeyExW(app, lpszSection, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_READ | KEY_WRITE,
                      nullptr, &section, &disposition) != ERROR_SUCCESS) {
    return nullptr;
  }
  return section;
}

UINT CWinApp::GetProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nDefault) {
  HKEY key = GetSectionKey(lpszSection);
  if (!key) return static_cast<UINT>(nDefault);
  KeyCloser closer{key};
  DWORD value = 0;
  DWORD type = 0;
  DWORD size = sizeof(value);
  // A value that is missing, of another type or larger than a DWORD yields the default.
  if (RegQueryValueExW(key, lpszEntry, nullptr, &type, reinterpret_cast<LPBYTE>(&value), &size) !=
          ERROR_SUCCESS ||
      type != REG_DWORD) {
    return static_cast<UINT>(nDefault);
  }
  return value;
}

BOOL CWinApp::WriteProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nValue) {
  HKEY key = GetSectionKey(lpszSection);
  if (!key) return FALSE;
  KeyCloser closer{key};
  // Negative numbers survive the round trip: -5 is stored as 0xFFFFFFFB, and GetProfileInt's
  // result cast to int is -5 again.
  const DWORD value = static_cast<DWORD>(nValue);
  return RegSetValueExW(key, lpszEntry, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value),
                        sizeof(value)) == ERROR_SUCCESS;
}

CString CWinApp::GetProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszDefault) {
  const CString fallback(lpszDefault ? lpszDefault : L"");
  HKEY key = GetSectionKey(lpszSection);
  if (!key) return fallback;
  KeyCloser closer{key};
  DWORD type = 0;
  DWORD size = 0;
  // The first query asks only for type and size in bytes, so that the buffer can be sized before
  // the text is read.
  if (RegQueryValueExW(key, lpszEntry, nullptr, &type, nullptr, &size) != ERROR_SUCCESS ||
      (type != REG_SZ && type != REG_EXPAND_SZ)) {
    return fallback;
  }
  // Registry strings may be stored without a terminator, hence the extra element: "abc" stored
  // with its null takes 4 characters and gets 5. The last element is nulled again after the read,
  // which may have filled the whole buffer.
  std::vector<wchar_t> buffer(size / sizeof(wchar_t) + 1, L'\0');
  DWORD got = static_cast<DWORD>(buffer.size() * sizeof(wchar_t));
  if (RegQueryValueExW(key, lpszEntry, nullptr, &type, reinterpret_cast<LPBYTE>(buffer.data()),
                       &got) != ERROR_SUCCESS) {
    return fallback;
  }
  buffer.back() = L'\0';
  return CString(buffer.data());
}

BOOL CWinApp::WriteProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszValue) {
  if (lpszEntry == nullptr) {
    // MFC: a null entry removes the whole section.
    HKEY app = GetAppRegistryKey();
    if (!app) return FALSE;
    KeyCloser closer{app};
    // Removing something that isn't there counts as success, here and for a single value below, so
    // deletes can be repeated.
    const LONG rc = RegDeleteKeyW(app, lpszSection);
    return rc == ERROR_SUCCESS || rc == ERROR_FILE_NOT_FOUND;
  }
  HKEY key = GetSectionKey(lpszSection);
  if (!key) return FALSE;
  KeyCloser closer{key};
  if (lpszValue == nullptr) {
    const LONG rc = RegDeleteValueW(key, lpszEntry);
    return rc == ERROR_SUCCESS || rc == ERROR_FILE_NOT_FOUND;
  }
  // The size is in bytes and includes the terminator: "abc" counts as 4 characters times
  // sizeof(wchar_t).
  const DWORD bytes = static_cast<DWORD>((std::wcslen(lpszValue) + 1) * sizeof(wchar_t));
  return RegSetValueExW(key, lpszEntry, 0, REG_SZ, reinterpret_cast<const BYTE*>(lpszValue),
                        bytes) == ERROR_SUCCESS;
}

// On success the caller owns *ppData and must release it with delete[]. Both outputs are cleared
// first, so a failure leaves null and 0.
BOOL CWinApp::GetProfileBinary(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPBYTE* ppData,
                               UINT* pBytes) {
  *ppData = nullptr;
  *pBytes = 0;
  HKEY key = GetSectionKey(lpszSection);
  if (!key) return FALSE;
  KeyCloser closer{key};
  DWORD type = 0;
  DWORD size = 0;
  if (RegQueryValueExW(key, lpszEntry, nullptr, &type, nullptr, &size) != ERROR_SUCCESS ||
      type != REG_BINARY) {
    return FALSE;
  }
  // An empty value still gets a one-byte buffer, so success comes with a pointer to release even
  // when *pBytes is 0.
  auto* data = new BYTE[size ? size : 1];
  if (RegQueryValueExW(key, lpszEntry, nullptr, &type, data, &size) != ERROR_SUCCESS) {
    delete[] data;
    return FALSE;
  }
  *ppData = data;
  *pBytes = size;
  return TRUE;
}

BOOL CWinApp::WriteProfileBinary(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPBYTE pData,
                                 UINT nBytes) {
  HKEY key = GetSectionKey(lpszSection);
  if (!key) return FALSE;
  KeyCloser closer{key};
  // The REG_BINARY type matters: GetProfileBinary refuses a value of any other type.
  return RegSetValueExW(key, lpszEntry, 0, REG_BINARY, pData, nBytes) == ERROR_SUCCESS;
}

// Just the sign of nCode counts; 0 changes nothing.
void CWinApp::DoWaitCursor(int nCode) {
  if (nCode > 0) {
    WaitBegin();
  } else if (nCode < 0) {
    WaitEnd();
  }
}

void CCmdTarget::BeginWaitCursor() { WaitBegin(); }
void CCmdTarget::EndWaitCursor() { WaitEnd(); }

// Ties one begin and end to a scope, so early returns and exceptions stay balanced.
CWaitCursor::CWaitCursor() { WaitBegin(); }
CWaitCursor::~CWaitCursor() { WaitEnd(); }

// The current module's application wins, then the program's, and last the most recently
// constructed one still alive, which covers an object that no state points to yet.
CWinApp* AfxGetApp() {
  if (CWinApp* app = AfxGetModuleState()->m_pCurrentWinApp) return app;
  if (CWinApp* app = AfxGetAppModuleState()->m_pCurrentWinApp) return app;
  AppRegistry& registry = Apps();
  std::lock_guard lock(registry.mutex);
  return registry.apps.empty() ? nullptr : registry.apps.back();
}

HINSTANCE AfxGetInstanceHandle() { return AfxGetModuleState()->m_hCurrentInstanceHandle; }

// The text belongs to the application object, so the pointer is good until that object changes or
// frees it. Null means no application or one without a name.
LPCTSTR AfxGetAppName() {
  CWinApp* app = AfxGetApp();
  return app ? app->m_pszAppName : nullptr;
}

namespace kalm::mfc {

int WaitCursorDepth() { return g_waitDepth; }
int WaitCursorShownCount() { return g_waitShown; }

CWinApp* FindAppInModule(HINSTANCE hModule) {
  AppRegistry& registry = Apps();
  std::lock_guard lock(registry.mutex);
  for (auto it = registry.apps.rbegin(); it != registry.apps.rend(); ++it) {
    Dl_info info{};
    // dladdr gives the load address of the module whose image contains the object, so this finds
    // applications that are static objects of the module; one on the heap doesn't match. The
    // reverse walk prefers the newest.
    if (dladdr(*it, &info) != 0 && info.dli_fbase == static_cast<void*>(hModule)) return *it;
  }
  return nullptr;
}

}  // namespace kalm::mfc
