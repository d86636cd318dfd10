// CKalmKonfigurationPage: the exchange with the project item, "Standard", the surface
// resistances, help.
#include "pages/konfiguration_page.h"

#include "QHTBase.h"
#include "frame/globals.h"
#include "frame/projekt_item.h"
#include "frame/projekt_zugriff.h"
#include "frame/resource_guard.h"
#include "host/hostui.h"
#include "mfc/ddx.h"
#include "mfc/msgbox.h"
#include "pages/seiten_rahmen.h"
#include "pages/waermeuebergang_dlg.h"
#include "trav/bftext.h"
#include "trav/dialogext.h"
#include "trav/translation.h"

namespace {

// Edits the project item of the current building in place, so the page keeps no copy of the
// values. Each exchange takes a snapshot, moves the controls' values, resets those out of range
// and then compares, which lets one place decide whether to mark and recalculate. "Standard"
// follows the same snapshot and compare, then reloads the controls from the project. The surface
// resistances have their own dialog and take effect on its OK.
constexpr UINT kHilfeBefehl = 57670;
constexpr DWORD kHilfeBasis = 0x20000;  // resource help ids: the base plus the template id
constexpr int kTitel = 30199;

// The defaults of "Standard" and of a reset.
constexpr double kHeiztageVor1995 = 275.0;  // [d/a]
constexpr double kHeiztageAb1995 = 185.0;   // [d/a]
constexpr double kGradtageVor1995 = 3600.0;  // G_t 19/15 [Kd/a]
constexpr double kGradtageAb1995 = 2900.0;   // G_t 19/10 [Kd/a]

}  // namespace

IMPLEMENT_DYNCREATE(CKalmKonfigurationPage, CMFCPropertyPage)

BEGIN_MESSAGE_MAP(CKalmKonfigurationPage, CMFCPropertyPage)
ON_COMMAND(57670, OnHilfe)
ON_BN_CLICKED(1027, OnWaermeuebergang)
ON_BN_CLICKED(5224, OnStandard)
ON_DIALOG_CONTROL_CHANGED(EN_KILLFOCUS, 5065)
ON_DIALOG_CONTROL_CHANGED(EN_KILLFOCUS, 5277)
ON_DIALOG_CONTROL_CHANGED(EN_KILLFOCUS, 5066)
ON_DIALOG_CONTROL_CHANGED(EN_KILLFOCUS, 5278)
END_MESSAGE_MAP()

CKalmKonfigurationPage::CKalmKonfigurationPage() : CMFCPropertyPage(IDD) {}

CKalmKonfigurationPage::~CKalmKonfigurationPage() = default;

CKalmKonfigurationPage::Werte CKalmKonfigurationPage::Lies(const CKalmProjektItem& p) {
  // Uebernommen sees only what is listed here: a project value edited on the page but left out
  // would change without a mark or a recalculation.
  return {p.m_dHeiztageAb1995, p.m_dHeiztageVor1995, p.m_dGradtageAb1995, p.m_dGradtageVor1995,
          p.m_bElektrWarmwasserReferenz};
}

void CKalmKonfigurationPage::Uebernommen(const CKalmProjektItem& p, const Werte& alt) {
  if (Lies(p) == alt) return;
  // The values feed the calculation: without the mark closing would drop them unasked.
  htMarkModified();
  if (CProjekt* projekt = htPrj()) projekt->CalculateAll(false);
}

BOOL CKalmKonfigurationPage::OnInitDialog() {
  BOOL ergebnis = TRUE;
  {
    CModulResourceGuard guard;
    ergebnis = CMFCPropertyPage::OnInitDialog();
  }
  if (CWnd* titel = GetDlgItem(kTitel)) {
    // Created once and reused if the dialog is initialised again. It has to be a member because
    // SetFont does not copy the font, and the title goes on drawing with it.
    if (m_TitelFont.GetSafeHandle() == nullptr)
      m_TitelFont.CreateFont(21, 0, 0, 0, 700, FALSE, FALSE, FALSE, 0, 0, 0, 0, 0, L"ARIAL");
    titel->SetFont(&m_TitelFont);
    CString caption;
    GetWindowText(caption);
    titel->SetWindowText(caption);
  }
  SetWindowContextHelpId(static_cast<DWORD>(IDD) << 16);
  kalm::trav::SetChildHelpIds(*this, static_cast<DWORD>(IDD) << 16);
  // Comes after the title has received its text, so that the title is already filled when the
  // window is translated.
  if (g_pTranslation != nullptr) g_pTranslation->TranslateWindow(this);
  return ergebnis;
}

void CKalmKonfigurationPage::DoDataExchange(CDataExchange* pDX) {
  CMFCPropertyPage::DoDataExchange(pDX);
  CKalmProjektItem* p = GetProjektItem();
  if (p == nullptr) return;
  // Must be read before the first DDX call, since on a save those calls write straight into the
  // project.
  const Werte alt = Lies(*p);
  DDX_BFText(pDX, 5277, p->m_dHeiztageAb1995);
  DDX_BFText(pDX, 5278, p->m_dGradtageAb1995);
  DDX_BFText(pDX, 5065, p->m_dHeiztageVor1995);
  // 10 and 365 themselves pass. An entry of 400 is reported and becomes 275.
  if (p->m_dHeiztageVor1995 < 10.0 || p->m_dHeiztageVor1995 > 365.0) {
    AfxMessageBox(L"Geben Sie eine Zahl zwischen 10 und 365 ein!", MB_OK);
    p->m_dHeiztageVor1995 = kHeiztageVor1995;
  }
  DDX_BFText(pDX, 5066, p->m_dGradtageVor1995);
  if (p->m_dGradtageVor1995 < 10.0 || p->m_dGradtageVor1995 > 10000.0) {
    AfxMessageBox(L"Geben Sie eine Zahl zwischen 10 und 10000 ein!", MB_OK);
    p->m_dGradtageVor1995 = kGradtageVor1995;
  }
  DDX_Check(pDX, 5307, p->m_bElektrWarmwasserReferenz);
  // Compares after the resets: with 275 stored, an entry of 400 ends as 275 again, equals the
  // snapshot and causes no recalculation.
  Uebernommen(*p, alt);
}

BOOL CKalmKonfigurationPage::OnApply() { return UpdateData(TRUE); }

void CKalmKonfigurationPage::OnStandard() {
  if (CKalmProjektItem* p = GetProjektItem()) {
    // The electric hot water flag is in the snapshot but is not set here, so it keeps the user's
    // choice. If the four numbers already have their defaults, nothing is marked or recalculated.
    const Werte alt = Lies(*p);
    p->m_dHeiztageVor1995 = kHeiztageVor1995;
    p->m_dHeiztageAb1995 = kHeiztageAb1995;
    p->m_dGradtageVor1995 = kGradtageVor1995;
    p->m_dGradtageAb1995 = kGradtageAb1995;
    Uebernommen(*p, alt);
  }
  UpdateData(FALSE);
}

void CKalmKonfigurationPage::OnWaermeuebergang() {
  INT_PTR ergebnis = IDCANCEL;
  {
    CModulResourceGuard guard;
    CWaermeUebergang dlg(nullptr);
    ergebnis = dlg.DoModal();
  }
  // Recalculates on every OK without a comparison, because the surface resistances are not part of
  // Werte. Cancel leaves the project unmarked.
  if (ergebnis == IDOK) {
    if (CProjekt* projekt = htPrj()) projekt->CalculateAll(false);
    htMarkModified();
  }
  UpdateData(FALSE);
}

void CKalmKonfigurationPage::OnHilfe() {
  if (!htIsVersion(0, 128)) {
    // The context number is the base plus the template id: 131072 + 6049 = 137121. The 1 is
    // WinHelp's command for showing a topic by its context number.
    WinHelp(kHilfeBasis + static_cast<DWORD>(IDD), 1);
    return;
  }
  if (CWnd* haupt = AfxGetMainWnd()) haupt->SendMessage(WM_COMMAND, kHilfeBefehl);
}
