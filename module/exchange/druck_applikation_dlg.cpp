// CDruckApplikationDlg stand-in.
#include "exchange/druck_applikation_dlg.h"

#include "frame/resource_guard.h"

IMPLEMENT_DYNCREATE(CDruckApplikationDlg, CDialogExt)

CDruckApplikationDlg::CDruckApplikationDlg(CWnd* pParent) : CDialogExt(IDD, pParent) {}

INT_PTR CDruckApplikationDlg::DoModal() {
  CModulResourceGuard guard;
  return CDialogExt::DoModal();
}
