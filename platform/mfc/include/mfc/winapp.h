// The application object, its profile settings and the wait cursor.
#pragma once

#include "mfc/cstring.h"
#include "mfc/msgmap.h"
#include "mfc/object.h"
#include "win/error.h"
#include "win/registry.h"
#include "win/types.h"

class CCmdTarget : public CObject {
  DECLARE_DYNAMIC(CCmdTarget)

 public:
  CCmdTarget() = default;

  // The wait cursor is a counter here: BeginWaitCursor shows it, the matching
  // EndWaitCursor hides it again; nesting is allowed.
  void BeginWaitCursor();
  void EndWaitCursor();
  void RestoreWaitCursor() {}

  // Runs the first entry of this object's message maps (its class's, then each base's)
  // for WM_COMMAND with that id and code; TRUE when one ran. An update query (code
  // CN_UPDATE_COMMAND_UI) gets its CCmdUI as pExtra.
  virtual BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo);

  static const AFX_MSGMAP* GetThisMessageMap();
  virtual const AFX_MSGMAP* GetMessageMap() const;
};

namespace kalm::ui::detail {
// The first entry of pTarget's maps for message (and, for WM_COMMAND and WM_NOTIFY, code
// and id); null when none.
const AFX_MSGMAP_ENTRY* FindEntry(const CCmdTarget* pTarget, UINT message, UINT code, UINT id);
}  // namespace kalm::ui::detail

class CWinThread : public CCmdTarget {
  DECLARE_DYNAMIC(CWinThread)

 public:
  CWinThread() = default;
  virtual BOOL InitInstance() { return TRUE; }
  virtual int ExitInstance() { return 0; }
};

class CWinApp : public CWinThread {
  DECLARE_DYNAMIC(CWinApp)

 public:
  // The name is copied with malloc, as MFC does, so a derived class may free it and
  // put a copy of its own in its place.
  explicit CWinApp(LPCTSTR lpszAppName = nullptr);
  ~CWinApp() override;
  CWinApp(const CWinApp&) = delete;
  CWinApp& operator=(const CWinApp&) = delete;

  BOOL InitInstance() override;
  int ExitInstance() override;

  // Settings go to HKEY_CURRENT_USER\Software\<key>\<profile name>\<section>.
  void SetRegistryKey(LPCTSTR lpszRegistryKey);
  void SetRegistryKey(UINT nIDRegistryKey);

  UINT GetProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nDefault);
  BOOL WriteProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nValue);
  CString GetProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszDefault = nullptr);
  BOOL WriteProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszValue);
  // The data is allocated with new[]; the caller frees it with delete[].
  BOOL GetProfileBinary(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPBYTE* ppData, UINT* pBytes);
  BOOL WriteProfileBinary(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPBYTE pData, UINT nBytes);

  // Open keys the caller closes with RegCloseKey; null when the key cannot be made.
  HKEY GetAppRegistryKey();
  HKEY GetSectionKey(LPCTSTR lpszSection);

  void DoWaitCursor(int nCode);  // 1 begin, -1 end, 0 restore

  LPCTSTR m_pszAppName = nullptr;
  LPCTSTR m_pszRegistryKey = nullptr;
  LPCTSTR m_pszProfileName = nullptr;
  LPCTSTR m_pszExeName = nullptr;
  HINSTANCE m_hInstance = nullptr;
};

// The current module's application, or the last one constructed that still lives.
CWinApp* AfxGetApp();
HINSTANCE AfxGetInstanceHandle();
LPCTSTR AfxGetAppName();

class CWaitCursor {
 public:
  CWaitCursor();
  ~CWaitCursor();
  CWaitCursor(const CWaitCursor&) = delete;
  CWaitCursor& operator=(const CWaitCursor&) = delete;
  void Restore() {}
};

namespace kalm::mfc {

// How deep the wait cursor is nested now, and how often it was shown in all.
int WaitCursorDepth();
int WaitCursorShownCount();

// The live application whose object lies in the module loaded at hModule, or null.
CWinApp* FindAppInModule(HINSTANCE hModule);

}  // namespace kalm::mfc
