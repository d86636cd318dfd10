// Print-data dialog stand-ins.
#include "print/druckdaten_dlg.h"

#include "frame/projekt_zugriff.h"
#include "mfc/ddx.h"

IMPLEMENT_DYNCREATE(CKalmDruckdatenDlg, CDialogExt)
IMPLEMENT_DYNCREATE(CKalmDruckdatenVbDlg, CDialogExt)
IMPLEMENT_DYNCREATE(CKalmDruckdatenVbNWGDlg, CDialogExt)

namespace {
void AktuelleVarianteBeimLaden(const CDataExchange* pDX, CKalmVariante*& variante) {
  if (pDX->m_bSaveAndValidate) return;
  if (CKalmVariante* aktuell = GetAktuelleVariante()) variante = aktuell;
}
}  // namespace

CKalmDruckdatenDlg::CKalmDruckdatenDlg() : CDialogExt(IDD) {}
void CKalmDruckdatenDlg::DoDataExchange(CDataExchange* pDX) { AktuelleVarianteBeimLaden(pDX, m_pVariante); }

CKalmDruckdatenVbDlg::CKalmDruckdatenVbDlg() : CDialogExt(IDD) {}
void CKalmDruckdatenVbDlg::DoDataExchange(CDataExchange* pDX) { AktuelleVarianteBeimLaden(pDX, m_pVariante); }

CKalmDruckdatenVbNWGDlg::CKalmDruckdatenVbNWGDlg() : CDialogExt(IDD) {}
void CKalmDruckdatenVbNWGDlg::DoDataExchange(CDataExchange* pDX) { AktuelleVarianteBeimLaden(pDX, m_pVariante); }
