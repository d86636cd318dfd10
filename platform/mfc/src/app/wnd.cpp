// The window base before the window layer exists.
#include "mfc/wnd.h"

#include "mfc/msgbox.h"

IMPLEMENT_DYNAMIC(CWnd, CCmdTarget)

int CWnd::MessageBox(LPCTSTR lpszText, LPCTSTR lpszCaption, UINT nType) {
  LPCTSTR caption = lpszCaption ? lpszCaption : AfxGetAppName();
  return kalm::mfc::ShowMessageBox(CString(lpszText ? lpszText : L""),
                                   CString(caption ? caption : L""), nType);
}
