// CKalmZusModTippDlg stand-in.
#include "print/zus_mod_tipp_dlg.h"

#include "frame/resource_guard.h"

IMPLEMENT_DYNCREATE(CKalmZusModTippDlg, CDialogExt)

CKalmZusModTippDlg::CKalmZusModTippDlg() : CDialogExt(IDD) {}

INT_PTR CKalmZusModTippDlg::DoModal() {
  CModulResourceGuard guard;
  return CDialogExt::DoModal();
}
