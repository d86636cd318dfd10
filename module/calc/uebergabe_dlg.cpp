// CUebergabeDlg: exchange with the geometry texts and the window U-value check, the
// construction pick and the kill-focus exchange.
#include "calc/uebergabe_dlg.h"

#include "QHTBase.h"
#include "calc/anlagenkennwerte.h"
#include "calc/ersatzgebaeude.h"
#include "frame/globals.h"
#include "frame/resource_guard.h"
#include "frame/uebersetzen.h"
#include "frame/variante.h"
#include "mfc/ddx.h"
#include "mfc/msgbox.h"
#include "trav/valstring.h"

// Lets the user enter the data of an equivalent building and keeps the derived texts in step with
// the entries. Everything runs through DoDataExchange: saving checks the fields and stops at the
// first bad one, loading recomputes geometry and texts from the members. Leaving an edit or
// picking a construction does a save followed by a load.
IMPLEMENT_DYNCREATE(CUebergabeDlg, CDialogExt)

BEGIN_MESSAGE_MAP(CUebergabeDlg, CDialogExt)
  ON_BN_CLICKED(5279, OnBauteilAuswahl)
  ON_EN_KILLFOCUS(5272, OnDialogControlChangedChecked)
  ON_EN_KILLFOCUS(5273, OnDialogControlChangedChecked)
  ON_EN_KILLFOCUS(5275, OnDialogControlChangedChecked)
  ON_EN_KILLFOCUS(5280, OnDialogControlChangedChecked)
END_MESSAGE_MAP()

CUebergabeDlg::CUebergabeDlg(CWnd* pParent, CKalmVariante* pVariante) : CDialogExt(IDD, pParent), m_pVariante(pVariante) {}

// The guard must live until the dialog closes, so it spans the whole modal call.
INT_PTR CUebergabeDlg::DoModal() {
  CModulResourceGuard guard;
  return CDialogExt::DoModal();
}

BOOL CUebergabeDlg::OnInitDialog() {
  DialogEx::OnInitDialog(static_cast<DWORD>(IDD) << 16, g_pTranslation);
  return TRUE;
}

void CUebergabeDlg::DoDataExchange(CDataExchange* pDX) {
  CDialogExt::DoDataExchange(pDX);
  if (!pDX->m_bSaveAndValidate) {
    if (m_pVariante != nullptr) {
      // Runs on every load, hence the quiet GetAN(true). Without a variant the geometry members
      // keep their values.
      ErsatzGeometrie(m_pVariante->GetAN(true), m_pVariante->GetAVe(), m_nGeschosse, m_dVe, m_dA, m_dHoehe, m_dKante);
    }
    CString text;
    text.Format(L"Kantenlänge = %.1f m", m_dKante);
    SetDlgItemText(5277, text);
    text.Format(L"Gebäudehöhe = %.1f m", m_dHoehe);
    SetDlgItemText(5278, text);
    const bool keller = m_pVariante != nullptr && m_pVariante->IsKellerBeheizt();
    text.Format(L"Nutzfläche / Wohnfläche = %d m² / %.0f m²", m_nAN, WohnflaecheAusNutzflaeche(m_nAN, keller));
    SetDlgItemText(5282, text);
    // In double: q_h up to 1000 times an A_N up to 1e8 leaves the int range.
    text.Format(L"kum. Heizwärmebedarf = %.0f kWh/a", static_cast<double>(m_nQh) * m_nAN);
    SetDlgItemText(5281, text);
  }
  // Each range check directly follows its field's transfer, so that a failure puts the focus on
  // that field.
  DDX_Text(pDX, 5280, m_nQh);
  DDV_MinMaxInt(pDX, m_nQh, 20, 1000);
  DDX_Text(pDX, 5272, m_nGeschosse);
  DDV_MinMaxInt(pDX, m_nGeschosse, 1, 1000);
  DDX_Text(pDX, 5275, m_strUFenster);
  if (pDX->m_bSaveAndValidate) {
    const CValString u(m_strUFenster);
    // A number is checked against the range, so "1.3" passes and "6" fails; other text must be a
    // construction the project accepts. Fail throws, so nothing after it runs.
    if (u.isNumber()) {
      if (u.ValidateFloat(0, 0.01, 5.8) == 0) {
        AfxMessageBox(KalmText("Es sind nur Werte zwischen 0.01...5.8 zulässig!"), MB_OK);
        pDX->Fail();
      }
    } else if (!htPrj()->checkUwert(m_strUFenster, 1, 1)) {
      AfxMessageBox(KalmText("Die Variable ist nicht gültig!"), MB_OK);
      pDX->Fail();
    }
    SetDlgItemText(5275, m_strUFenster);
  }
  DDX_Text(pDX, 5273, m_nFensteranteil);
  DDV_MinMaxInt(pDX, m_nFensteranteil, 0, 70);
}

void CUebergabeDlg::OnBauteilAuswahl() {
  // Saves first, because the closing load would otherwise overwrite entries just typed. An invalid
  // field prevents the pick.
  if (!UpdateData(TRUE)) return;
  const CString name = htPrj()->DialogBauteil(1, true, nullptr);
  if (!name.IsEmpty()) m_strUFenster = name;
  UpdateData(FALSE);
}

void CUebergabeDlg::OnDialogControlChangedChecked() {
  // The load refreshes the dependent texts: q_h = 80 with 100 m² shows 8000 kWh/a.
  if (UpdateData(TRUE)) UpdateData(FALSE);
}
