// CWaermeUebergang: exchange with the range check, OK into the project item, "Standard",
// and Enter as Tab.
#include "pages/waermeuebergang_dlg.h"

#include <cstdio>
#include <cwchar>

#include "afxwin.h"
#include "frame/globals.h"
#include "frame/projekt_item.h"
#include "frame/projekt_zugriff.h"
#include "frame/uebersetzen.h"
#include "mfc/ddx.h"
#include "mfc/input.h"
#include "mfc/msgbox.h"

namespace {

constexpr double kRsiStandard[3] = {0.10, 0.13, 0.17};
constexpr double kRseStandard[3] = {0.04, 0.04, 0.04};

constexpr struct {
  int id;
  const char* text;
} kBeschriftungen[] = {
    {1014, "Richtung des W\u00e4rmestroms"}, {1003, "Aufw\u00e4rts"}, {1010, "Horizontal"},
    {1009, "Abw\u00e4rts"},                  {1011, "R_si"},          {1012, "R_se"},
};

}  // namespace

IMPLEMENT_DYNCREATE(CWaermeUebergang, CDialogExt)

BEGIN_MESSAGE_MAP(CWaermeUebergang, CDialogExt)
ON_BN_CLICKED(IDOK, OnOK)
ON_BN_CLICKED(131, OnStandard)
END_MESSAGE_MAP()

CWaermeUebergang::CWaermeUebergang(CWnd* pParent) : CDialogExt(IDD, pParent) {}

CWaermeUebergang::~CWaermeUebergang() = default;

// Tries 2 to 9 decimals and stops at the first text that reads back as the same float. 0.13 stays
// "0.13", while 0.125 needs a third decimal. If none matches, the text with nine decimals is used.
CString CWaermeUebergang::Anzeige(double wert) {
  const float soll = static_cast<float>(wert);
  char text[64] = {};
  for (int stellen = 2; stellen <= 9; ++stellen) {
    std::snprintf(text, sizeof text, "%.*f", stellen, wert);
    if (static_cast<float>(std::strtod(text, nullptr)) == soll) break;
  }
  return CString(text);
}

BOOL CWaermeUebergang::OnInitDialog() {
  m_pOk = GetDlgItem(IDOK);
  m_pAbbrechen = GetDlgItem(IDCANCEL);
  m_pStandard = GetDlgItem(131);
  // The texts must be filled before the base class call, whose first exchange already shows and
  // checks them.
  if (const CKalmProjektItem* projekt = GetProjektItem()) {
    for (int i = 0; i < 3; ++i) {
      m_Rsi[i] = Anzeige(projekt->m_dRsi[i]);
      m_Rse[i] = Anzeige(projekt->m_dRse[i]);
    }
  }
  // The suite's initialisation runs the first load exchange.
  const BOOL ergebnis = DialogEx::OnInitDialog(static_cast<DWORD>(IDD) << 16, g_pTranslation);
  for (const auto& b : kBeschriftungen) SetDlgItemText(b.id, KalmText(b.text));
  return ergebnis;
}

void CWaermeUebergang::DoDataExchange(CDataExchange* pDX) {
  CDialogExt::DoDataExchange(pDX);
  const struct {
    int id;
    CValString& wert;
  } felder[] = {{1002, m_Rse[2]}, {1007, m_Rsi[2]}, {1005, m_Rse[0]},
                {1004, m_Rsi[0]}, {1008, m_Rse[1]}, {1006, m_Rsi[1]}};
  // The range check runs when loading as well as when saving. On saving, DDX_Text has put the
  // typed text into the member before it is checked.
  for (const auto& f : felder) {
    DDX_Text(pDX, f.id, f.wert);
    if (f.wert.ValidateFloat(0, 0.0, 1.0) == 0) {
      AfxMessageBox(KalmText("Es sind nur Zahlen im Bereich von\n 0.0 bis 1.0 erlaubt."), MB_OK);
      pDX->Fail();
    }
  }
}

void CWaermeUebergang::OnOK() {
  // A failed exchange keeps the dialog open and the project item unchanged; values are written
  // only when all six have passed.
  if (!UpdateData(TRUE)) return;
  if (CKalmProjektItem* projekt = GetProjektItem()) {
    for (int i = 0; i < 3; ++i) {
      projekt->m_dRsi[i] = static_cast<double>(m_Rsi[i].Float());
      projekt->m_dRse[i] = static_cast<double>(m_Rse[i].Float());
    }
  }
  CDialogExt::OnOK();
}

void CWaermeUebergang::OnStandard() {
  // Fills just the fields. The project item gets the standard values only when OK is pressed
  // afterwards.
  for (int i = 0; i < 3; ++i) {
    m_Rsi[i] = Anzeige(kRsiStandard[i]);
    m_Rse[i] = Anzeige(kRseStandard[i]);
  }
  UpdateData(FALSE);
}

BOOL CWaermeUebergang::PreTranslateMessage(MSG* pMsg) {
  if (pMsg != nullptr && pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_RETURN) {
    const CWnd* fokus = CWnd::GetFocus();
    const HWND h = fokus != nullptr ? fokus->GetSafeHwnd() : nullptr;
    const auto ist = [h](const CWnd* knopf) { return knopf != nullptr && h != nullptr && knopf->GetSafeHwnd() == h; };
    // The key is rewritten in the message itself, so the base class handles it as Tab. On the
    // three buttons Enter keeps its usual effect.
    if (!ist(m_pOk) && !ist(m_pAbbrechen) && !ist(m_pStandard)) pMsg->wParam = VK_TAB;
  }
  return CDialogExt::PreTranslateMessage(pMsg);
}
