// CErgebnisViewDlg stand-in.
#include "print/ergebnis_view_dlg.h"

#include "frame/resource_guard.h"
#include "frame/uebersetzen.h"

IMPLEMENT_DYNAMIC(CErgebnisViewDlg, CDialogExt)

CErgebnisViewDlg::CErgebnisViewDlg(CWnd* pParent) : CDialogExt(IDD, pParent), m_sCaption(KalmText("Ergebnis")) {}

INT_PTR CErgebnisViewDlg::DoModal() {
  CModulResourceGuard guard;
  return CDialogExt::DoModal();
}
