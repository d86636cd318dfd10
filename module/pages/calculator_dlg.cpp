// CCalculatorDlg: the six rows, their mean or sum, the share check.
#include "pages/calculator_dlg.h"

#include <cmath>
#include <cwchar>

#include "frame/globals.h"
#include "frame/uebersetzen.h"
#include "mfc/ddx.h"
#include "mfc/msgbox.h"
#include "pages/grid_notify.h"

namespace {

// The grid reads and writes the caller's arrays through its notifications, and each accepted edit
// runs Berechne. That forms the sum or the weighted mean in m_dErgebnis and triggers a load, in
// which DoDataExchange shows the result and enables OK or shows the hint. The arrays must be set
// before the dialog opens and outlive it, since edits go into them at once.
constexpr int kGrid = 5273;
constexpr int kHinweis = 5275;
constexpr int kErgebnisText = 5274;
constexpr int kErgebnis = 5064;

constexpr double kMaxRate = 30.0;  // [%/a] and, for mode 0, [€/kWh]: the bound of the value column
constexpr int kMaxAnteil = 100;    // [%]

NMQUOGRID* Record(NMHDR* p) { return reinterpret_cast<NMQUOGRID*>(p); }

}  // namespace

IMPLEMENT_DYNCREATE(CCalculatorDlg, CDialogExt)

BEGIN_MESSAGE_MAP(CCalculatorDlg, CDialogExt)
ON_NOTIFY(QGN_GETVALUE, 5273, OnGridGetText)
ON_NOTIFY(QGN_CELLEDITED, 5273, OnGridCellEdited)
ON_GRID_NOTIFY_ALLOW(QGN_CELLCHANGED, 5273)
END_MESSAGE_MAP()

CCalculatorDlg::CCalculatorDlg(CWnd* pParent) : CDialogExt(IDD, pParent) {}

CCalculatorDlg::~CCalculatorDlg() = default;

BOOL CCalculatorDlg::OnInitDialog() {
  const BOOL ergebnis = DialogEx::OnInitDialog(static_cast<DWORD>(IDD) << 16, g_pTranslation);
  if (m_Grid.GetSafeHwnd() == nullptr) m_Grid.SubclassDlgItem(kGrid, this);
  m_Grid.SetContextMenu(0, 0, 0);
  m_Grid.DoNotUseF5F6();
  if (m_nModus == Investitionen) {
    SetWindowText(L"Investitionssumme - Eingabehilfe");
  } else {
    SetWindowText(L"Mittelwert - Eingabehilfe");
  }
  m_Grid.ReleaseColumns();
  // The layout decides what a column number means in the handlers: with amounts column 1 is the
  // value, otherwise column 1 is the share and column 2 the value.
  if (m_nModus == Investitionen) {
    m_Grid.AddColumn(QGT_TEXT, KalmText("Beschreibung"), nullptr, 40, 0);
    m_Grid.AddColumn(QGT_NUMBER, KalmText("Investition\n\u20ac"), L"%.2f", 30, 16384);
  } else {
    m_Grid.AddColumn(QGT_TEXT, KalmText("Beschreibung"), nullptr, 40, 4096);
    m_Grid.AddColumn(QGT_INT, KalmText("Anteil\n%"), nullptr, 30, 16384);
    if (m_nModus == Raten)
      m_Grid.AddColumn(QGT_NUMBER, KalmText("Steigerung\n%/a"), L"%.2f", 30, 16384);
    else
      m_Grid.AddColumn(QGT_NUMBER, KalmText("Kosten\n\u20ac/kWh"), L"%.3f", 30, 16384);
  }
  while (m_Namen.GetSize() < kZeilen) m_Namen.Add(CString());
  // Called last, since its load also sets OK and the hint for the values the dialog starts with.
  Berechne();
  return ergebnis;
}

bool CCalculatorDlg::IsSumme100() const {
  // Without shares there is nothing to check, so OK stays enabled in the investment mode.
  if (!MitAnteilen()) return true;
  int summe = 0;
  for (int i = 0; i < kZeilen; ++i) summe += m_pAnteile[i];
  return summe == 100;
}

void CCalculatorDlg::Berechne() {
  m_dErgebnis = 0.0;
  if (m_pWerte != nullptr) {
    // Shares of 50 and 50 with values 2 and 4 give 1 + 2 = 3. Shares of 60 and 30 add up to 90, so
    // the result stays 0 instead of a mean with part of the weight missing.
    if (MitAnteilen()) {
      if (IsSumme100())
        for (int i = 0; i < kZeilen; ++i) m_dErgebnis += m_pAnteile[i] / 100.0 * m_pWerte[i];
    } else {
      for (int i = 0; i < kZeilen; ++i) m_dErgebnis += m_pWerte[i];
    }
  }
  // The calculation also works before the window exists; then there are no controls to load.
  if (GetSafeHwnd() != nullptr) UpdateData(FALSE);
}

void CCalculatorDlg::DoDataExchange(CDataExchange* pDX) {
  CDialogExt::DoDataExchange(pDX);
  if (pDX->m_bSaveAndValidate) return;
  if (IsSumme100()) {
    EnableDlgItem(IDOK, true);
    SetDlgItemText(kHinweis, CString());
  } else {
    EnableDlgItem(IDOK, false);
    SetDlgItemText(kHinweis, KalmText("Hinweis: Die Anteile m\u00fcssen in der Summe 100% betragen"));
  }
  CString text;
  text.Format(m_nModus == SpezKosten ? L"%.3f" : L"%.2f", m_dErgebnis);
  SetDlgItemText(kErgebnis, text);
  SetDlgItemText(kErgebnisText, m_nModus == Raten       ? KalmText("Mittlere Steigerung")
                                : m_nModus == SpezKosten ? KalmText("Mittlere spez. Kosten")
                                                         : KalmText("Investitionen"));
}

void CCalculatorDlg::OnGridGetText(NMHDR* pNotifyStruct, LRESULT* pResult) {
  *pResult = 0;
  NMQUOGRID* r = Record(pNotifyStruct);
  if (r->row < 0 || r->row >= kZeilen || !HatDaten() || r->pValue == nullptr) return;
  QUOGRIDVALUE& w = *r->pValue;
  if (m_nModus == Investitionen) {
    if (r->col == 0)
      w.pszText = _wcsdup(r->row < m_Namen.GetSize() ? m_Namen[r->row].GetString() : L"");
    else if (r->col == 1)
      w.dValue = m_pWerte[r->row];
  } else {
    if (r->col == 0) {
      CString name;
      // These names are made from the row number and stored nowhere, which is why OnGridCellEdited
      // refuses column 0 in both mean modes.
      name.Format(m_nModus == Raten ? L"Steigerung %d" : L"Spez. Kosten %d", r->row + 1);
      w.pszText = _wcsdup(name.GetString());
    } else if (r->col == 1) {
      w.nValue = m_pAnteile[r->row];
    } else if (r->col == 2) {
      w.dValue = m_pWerte[r->row];
    }
  }
  r->accept = 1;
}

void CCalculatorDlg::OnGridCellEdited(NMHDR* pNotifyStruct, LRESULT* pResult) {
  *pResult = 0;
  NMQUOGRID* r = Record(pNotifyStruct);
  if (r->row < 0 || r->row >= kZeilen || !HatDaten() || r->pValue == nullptr) return;
  const QUOGRIDVALUE& w = *r->pValue;
  if (m_nModus == Investitionen) {
    if (r->col == 0) {
      while (m_Namen.GetSize() < kZeilen) m_Namen.Add(CString());
      m_Namen[r->row] = w.pszText != nullptr ? CString(w.pszText) : CString();
    } else if (r->col == 1) {
      if (std::isnan(w.dValue)) return;
      m_pWerte[r->row] = w.dValue;
    } else {
      return;
    }
  } else if (r->col == 2) {
    // Written as a negated range so that NaN, which fails both comparisons, is refused as well.
    if (!(w.dValue >= 0.0 && w.dValue <= kMaxRate)) {
      AfxMessageBox(KalmText("Geben Sie eine Zahl von 0...30 ein!"), MB_OK);
      return;
    }
    m_pWerte[r->row] = w.dValue;
  } else if (r->col == 1) {
    // Read as unsigned: a negative share is out of range too.
    if (w.nValue == INT_MIN || static_cast<unsigned>(w.nValue) > static_cast<unsigned>(kMaxAnteil)) {
      AfxMessageBox(KalmText("Geben Sie eine Zahl von 0...100 ein!"), MB_OK);
      return;
    }
    m_pAnteile[r->row] = w.nValue;
  } else {
    return;
  }
  // Berechne runs after the shares too: while they are being changed the sum is often not 100, and
  // OK stays disabled until it is.
  Berechne();
  r->accept = 1;
}

void CCalculatorDlg::OnOK() {
  Berechne();
  // Just the sum is checked, so single amounts may be negative: 1000 and -200 give 800 and pass.
  if (m_nModus == Investitionen && m_dErgebnis < 0.0) {
    AfxMessageBox(L"Die Investitionssumme darf nicht kleiner Null sein!", MB_OK);
    return;
  }
  CDialogExt::OnOK();
}
