// CRegistrierungDlg stand-in.
#include "exchange/registrierung_dlg.h"

#include "frame/resource_guard.h"

IMPLEMENT_DYNCREATE(CRegistrierungDlg, CDialogExt)

CRegistrierungDlg::CRegistrierungDlg(CWnd* pParent) : CDialogExt(IDD, pParent) {}

INT_PTR CRegistrierungDlg::DoModal() {
  CModulResourceGuard guard;
  return CDialogExt::DoModal();
}
