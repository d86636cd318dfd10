// The window base; here only what is needed before the window layer exists.
#pragma once

#include "mfc/cstring.h"
#include "mfc/winapp.h"

class CWnd : public CCmdTarget {
  DECLARE_DYNAMIC(CWnd)

 public:
  CWnd() = default;

  // Same handler as AfxMessageBox; a null caption is the application's name.
  int MessageBox(LPCTSTR lpszText, LPCTSTR lpszCaption = nullptr, UINT nType = MB_OK);

  HWND m_hWnd = nullptr;
};
