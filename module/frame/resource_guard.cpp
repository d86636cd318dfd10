// CModulResourceGuard.
#include "frame/resource_guard.h"

#include "frame/globals.h"
#include "mfc/modulestate.h"

// Saves MFC's resource handle on construction and restores it in the destructor, so guards can
// nest.
CModulResourceGuard::CModulResourceGuard() : m_hAlt(AfxGetResourceHandle()) {
  if (g_hResource != nullptr) AfxSetResourceHandle(g_hResource);
}

CModulResourceGuard::~CModulResourceGuard() {
  if (m_hAlt != nullptr) AfxSetResourceHandle(m_hAlt);
}
