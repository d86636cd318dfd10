// CKALMApp: initialisation and exit of the module.
#include "frame/app.h"

#include <cstdlib>

#include "TravV1.h"
#include "catalogues/builders.h"
#include "consumption/verbrauch.h"
#include "frame/globals.h"
#include "frame/kalm_modul.h"
#include "mfc/crt.h"

BOOL CKALMApp::InitInstance() {
  g_hInstance = m_hInstance;
  g_hResource = m_hInstance;
  g_pTranslation = CTranslationManager::GetInstance()->AddModule(g_hInstance);

  std::free(const_cast<wchar_t*>(m_pszAppName));
  m_pszAppName = _wcsdup(Edition::GetEditionName());
  // The library entry took the name before it was set; the module's state names it now.
  AfxGetModuleState()->m_lpszCurrentAppName = m_pszAppName;

  SetRegistryKey(CRegUtil::getRegCompany());
  return TRUE;
}

int CKALMApp::ExitInstance() {
  FreeExitKataloge();
  DeleteKalmVerbrauch();
  DeletePlzListe();
  if (m_pszAppName != nullptr) {
    if (AfxGetModuleState()->m_lpszCurrentAppName == m_pszAppName) AfxGetModuleState()->m_lpszCurrentAppName = nullptr;
    std::free(const_cast<wchar_t*>(m_pszAppName));
    m_pszAppName = nullptr;
  }
  // Deletes the module's dynamic-link-library record with it.
  AfxTermExtensionModule(g_KalmExtensionState);
  g_pDynLinkLibrary = nullptr;
  return CWinApp::ExitInstance();
}
