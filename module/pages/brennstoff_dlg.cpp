// CBrennstoffDlg: the initialisation of both modes.
#include "pages/brennstoff_dlg.h"

#include "frame/globals.h"
#include "frame/uebersetzen.h"

IMPLEMENT_DYNCREATE(CBrennstoffDlg, CDialogExt)

CBrennstoffDlg::CBrennstoffDlg(CWnd* pParent, CKalmProjektItem* pProjekt)
    : CDialogExt(IDD, pParent), m_pProjekt(pProjekt), m_strTitel(L"Brennstofftabelle") {}

CBrennstoffDlg::~CBrennstoffDlg() = default;

BOOL CBrennstoffDlg::OnInitDialog() {
  const BOOL ergebnis = DialogEx::OnInitDialog(static_cast<DWORD>(IDD) << 16, g_pTranslation);
  SetWindowText(m_strTitel);
  if (m_bAuswahl != 0) {
    SetDlgItemText(5274, CString());
    SetDlgItemText(IDOK, KalmText("Einf\u00fcgen"));
    m_nAuswahl = 0;
  } else {
    SetDlgItemText(5274, KalmText("F5 Zeile einf\u00fcgen, F6 Zeile l\u00f6schen"));
    SetDlgItemText(IDOK, KalmText("Speichern"));
  }
  return ergebnis;
}
