// CKalmAPage: the page frame, the summary fields, the views, the building orientation, keys,
// help and hint texts. The grid's cells and row operations are in a_page_gitter.cpp.
#include "pages/a_page.h"

#include "QHTBase.h"
#include "afxwin.h"
#include "frame/globals.h"
#include "frame/projekt_item.h"
#include "frame/projekt_zugriff.h"
#include "frame/resource_guard.h"
#include "frame/uebersetzen.h"
#include "frame/variante.h"
#include "mfc/ddx.h"
#include "mfc/input.h"
#include "model/bauteil.h"
#include "model/textfunktionen.h"
#include "pages/grid_notify.h"
#include "pages/seiten_rahmen.h"

namespace {

// Runs the envelope page of the current variant: summary fields, component grid, view choice,
// orientation, keys, help and hints. UpdateData(FALSE) is the one way to fill the page;
// DoDataExchange then picks up the current variant, has the project calculated once if needed and
// writes the fields. UpdateData(TRUE) reads nothing but the chosen view. Edits go to the variant
// first, then through ApplyPageChanges, and the page is refilled last. The chosen view is shared
// by all instances of the page.
constexpr int kGrid = kalm::pages::kGridPlatzhalter;

// The combo's orientations in the order the page lists them.
constexpr int kAusrichtungen[] = {1, 5, 7, 3, 8, 2, 6, 4};

// The help anchors of the grid's columns; null: none.
constexpr const wchar_t* kAnker[24] = {
    L"NP_KALM_GH_KurzZeichen", L"NP_KALM_GH_HR",     L"NP_KALM_GH_Fx",     L"NP_KALM_GH_NG",
    L"NP_KALM_GH_Az",          L"NP_KALM_GH_Breite", L"NP_KALM_GH_H\u00f6he2", L"NP_KALM_GH_Fl\u00e4che",
    L"NP_KALM_GH_Umfang",      nullptr,              L"NP_KALM_GH_iRechnung", L"NP_KALM_GH_Uwert",
    L"NP_KALM_GH_FxUA",        nullptr,              L"NP_KALM_GH_gs",     L"NP_KALM_GH_Abminderungsfaktoren",
    L"NP_KALM_GH_Abminderungsfaktoren", L"NP_KALM_GH_Abminderungsfaktoren", L"NP_KALM_GH_Uewert",
    L"NP_KALM_GH_Alpha",       L"NP_KALM_GH_Qi2",    nullptr,              nullptr,
    L"NP_KALM_GH_Ausrufez2",
};

// The format must take exactly one double.
CString Format1(const wchar_t* format, double value) {
  CString text;
  text.Format(format, value);
  return text;
}

// Without an open project the text is empty.
CString UWertText(double U) {
  CString text;
  if (CProjekt* projekt = htPrj()) projekt->uWertToString(text, U);
  return text;
}

}  // namespace

IMPLEMENT_DYNCREATE(CKalmAPage, CQuoformView)

BEGIN_MESSAGE_MAP(CKalmAPage, CQuoformView)
ON_WM_SHOWWINDOW()
ON_GRID_SIZE()
ON_VIEW_CREATE()
ON_NOTIFY(QGN_GETVALUE, kGrid, OnGridGetText)
ON_NOTIFY(QGN_CELLEDITED, kGrid, OnGridCellEdited)
ON_NOTIFY(QGN_LEAVEROW, kGrid, OnGridLeaveRow)
ON_NOTIFY(QGN_INSERTROW, kGrid, OnGridInsertRow)
ON_NOTIFY(QGN_DELETEROWS, kGrid, OnGridDeleteRows)
ON_NOTIFY(QGN_COPYROW, kGrid, OnGridCopyRow)
ON_NOTIFY(QGN_PASTEROW, kGrid, OnGridPaste)
ON_NOTIFY(QGN_INPUTAID, kGrid, OnGridInputAid)
ON_NOTIFY(QGN_INPUTAID2, kGrid, OnGridInputAidAlt)
ON_GRID_NOTIFY_ALLOW(QGN_INFO903, kGrid)
ON_GRID_NOTIFY_ALLOW(QGN_CELLCHANGED, kGrid)
ON_GRID_NOTIFY_ALLOW(QGN_INFO908, kGrid)
ON_GRID_NOTIFY_ALLOW(QGN_INFO910, kGrid)
ON_BN_CLICKED(5131, OnAnsicht)
ON_BN_CLICKED(5132, OnAnsicht)
ON_BN_CLICKED(5133, OnAnsicht)
ON_CBN_SELCHANGE(1096, OnAusrichtung)
ON_BN_CLICKED(5224, ImportRoomAreas)
ON_BN_CLICKED(5225, OnUWertTausch)
ON_COMMAND(1431, OnSelectInHostTree)
ON_COMMAND(1432, OnVariableTable)
ON_COMMAND_RANGE(12110, 12110, OnCadPick)
ON_UPDATE_COMMAND_UI(12110, OnUpdateCadPick)
ON_COMMAND_RANGE(30210, 30210, OnCadPick)
ON_UPDATE_COMMAND_UI(30210, OnUpdateCadPick)
ON_COMMAND(30203, OnCommand30203)
ON_UPDATE_COMMAND_UI(30203, OnUpdateCommand30203)
ON_MESSAGE(WM_HT_HELPTOPIC, OnHelpTopic)
ON_MESSAGE(WM_HT_HINTTEXT, OnHintText)
END_MESSAGE_MAP()

CKalmAPage::CKalmAPage() : CQuoformView(IDD) {}

CKalmAPage::~CKalmAPage() = default;

// A function static, so the choice survives closing the page. It starts with view 2.
int& CKalmAPage::Ansicht() {
  static int ansicht = 2;
  return ansicht;
}

void CKalmAPage::RefreshPageReport() { kalm::pages::ShowVariantReport(m_pVariante); }

// The changes are applied first, so that the report shows the new state.
void CKalmAPage::ApplyPageChanges() {
  kalm::pages::ApplyVariantChanges(m_pVariante, kalm::pages::Invalidierung::Bauteile);
  RefreshPageReport();
}

// No variant counts as not a new building.
bool CKalmAPage::IstNeubau() const { return m_pVariante != nullptr && m_pVariante->enGebaeudeZustand == 0; }

void CKalmAPage::OnInitialUpdate() {
  m_pVariante = GetAktuelleVariante();
  if (m_pVariante != nullptr && m_pVariante->enEingabeVerfahren != 0) {
    // The page is the envelope input: opening it switches the method, and that is a change.
    m_pVariante->SetEingabeVerfahren(0);
    htMarkModified();
  }
  // Lives until the function returns, so the base class call and the image list are covered by it.
  CModulResourceGuard guard;
  // Both controls are attached only while they have no window, since a window must not be
  // subclassed twice if this function runs again.
  if (m_Grid.m_hWnd == nullptr) m_Grid.SubclassDlgItem(kGrid, this);
  if (m_cbAusrichtung.m_hWnd == nullptr) m_cbAusrichtung.SubclassDlgItem(1096, this);
  CQuoformView::OnInitialUpdate();
  EnableToolTips(TRUE);
  // A strip of images 16 pixels wide, with white as the transparent colour.
  if (!m_Images.IsCreated()) m_Images.Create(342, 16, 1, RGB(255, 255, 255));
  SetupColumns(Ansicht());
  m_Grid.UseClipboardFormat(L"QHT_KalmApage");
  kalm::pages::SetContextHelpIds(*this, true);
  ShowDlgItem(5225, true);
  // Keeps a repeated call from listing the orientations twice.
  m_cbAusrichtung.ResetContent();
  for (int richtung : kAusrichtungen) {
    const int i = m_cbAusrichtung.AddString(CHtBauteil::HimmelrichtungName(richtung));
    // The code travels as item data because position and code differ: the second entry stands for
    // 5.
    if (i >= 0) m_cbAusrichtung.SetItemData(i, static_cast<DWORD_PTR>(richtung));
  }
  // Comes last, because selecting the orientation needs the filled list.
  UpdateData(FALSE);
}

void CKalmAPage::DoDataExchange(CDataExchange* pDX) {
  CQuoformView::DoDataExchange(pDX);
  if (pDX->m_bSaveAndValidate) {
    // Only the view is read; nothing goes to the model.
    DDX_Radio(pDX, 5131, m_nAnsicht);
    // DDX_Radio gives -1 when no button is set; the remembered view then stays.
    if (m_nAnsicht >= 0 && m_nAnsicht <= 2) Ansicht() = m_nAnsicht;
    return;
  }
  // With no current variant the page goes on showing the last one it had.
  if (CKalmVariante* aktuell = GetAktuelleVariante()) m_pVariante = aktuell;
  CKalmVariante* v = m_pVariante;
  if (v == nullptr) return;
  if (m_cbAusrichtung.m_hWnd != nullptr) {
    // Stays -1 when no entry carries the variant's orientation, which clears the selection.
    int gefunden = -1;
    for (int i = 0; i < m_cbAusrichtung.GetCount(); ++i)
      if (static_cast<int>(m_cbAusrichtung.GetItemData(i)) == v->m_nOrientierung) gefunden = i;
    m_cbAusrichtung.SetCurSel(gefunden);
  }
  CString fenster;
  // The share is a fraction: 0.153 is shown as 15.3%.
  fenster.Format(KalmText("A(Fenster): %.1f m\u00b2 (%.1f%%)"), v->GetFensterflaeche(),
                 100.0 * v->GetFensterflaechenanteil());
  SetDlgItemText(5008, fenster);
  // Under another input method only the orientation and the window area are refreshed; sums,
  // report, grid and view buttons stay as they are.
  if (v->enEingabeVerfahren != 0) return;

  // The sums are the calculation's: a variant read from a file and not calculated since
  // would show 0. Once per variant the page shows, when it has components to sum; the
  // page's own changes calculate as they apply.
  if (m_pBerechnet != v && v->m_Bauteile.GetCount() > 0) {
    // Set before calculating, so an update of the page that arrives during Calculate does not
    // start another one.
    m_pBerechnet = v;
    if (CProjekt* projekt = htPrj()) projekt->Calculate(false);
  }
  SetDlgItemText(1155, Format1(L"%.1f", v->GetHuellflaeche(true)));
  SetDlgItemText(1158, Format1(L"%.2f", v->GetAVe()));
  SetDlgItemText(1157, Format1(L"%.1f", v->m_dSolar1));
  SetDlgItemText(1161, Format1(L"%.1f", v->m_dSolar2));
  SetDlgItemText(1159, Format1(L"%.1f", v->m_dHTSumme));
  SetDlgItemText(1160, UWertText(v->GetWBZuschlag()));
  SetDlgItemText(1156, Format1(L"%.1f", v->m_dHT));
  RefreshPageReport();
  if (m_Grid.m_hWnd != nullptr) m_Grid.UpdateValues(-1, -1);

  // Taken from the shared value, as another instance of the page may have changed it.
  m_nAnsicht = Ansicht();
  DDX_Radio(pDX, 5131, m_nAnsicht);
  DDX_Control(pDX, kGrid, m_Grid);
  DDX_Control(pDX, 1096, m_cbAusrichtung);
}

// The hint arguments are ignored; each update refills the page.
void CKalmAPage::OnUpdate(CView*, LPARAM, CObject*) { UpdateData(FALSE); }

void CKalmAPage::OnAnsicht() {
  // Stores the chosen view in Ansicht(), which the next line reads; the other way round the grid
  // would get the columns of the previous view.
  UpdateData(TRUE);
  SetupColumns(Ansicht());
  UpdateData(FALSE);
}

void CKalmAPage::OnAusrichtung() {
  UpdateData(TRUE);
  // Has to be read before UpdateData(FALSE), which sets the selection back to the variant's
  // orientation. -1 means nothing is selected and nothing is rotated.
  const int i = m_cbAusrichtung.GetCurSel();
  if (i >= 0 && m_pVariante != nullptr) {
    m_pVariante->RotateGebaeude(static_cast<int>(m_cbAusrichtung.GetItemData(i)));
    m_pVariante->SetModifiedBauteile();
    // Follows the rotation and the marking, since it also renews the report.
    ApplyPageChanges();
    m_Grid.UpdateValues(-1, -1);
  }
  UpdateData(FALSE);
}

void CKalmAPage::OnShowWindow(BOOL bShow, UINT nStatus) {
  CQuoformView::OnShowWindow(bShow, nStatus);
  if (bShow) {
    // The variant may have changed while the page was hidden.
    UpdateData(FALSE);
    if (m_Grid.m_hWnd != nullptr) m_Grid.UpdateValues(-1, -1);
  }
  // The host's buttons of the two tree commands show only with the page.
  htHideButton(1431, !bShow);
  // The flag means hide, hence the negation.
  htHideButton(1432, !bShow);
}

// With the focus in the grid, F9, F8, F10 and F3 are dealt with here, and other keys are sent
// straight to the grid. Elsewhere on the page Return acts as Tab.
BOOL CKalmAPage::PreTranslateMessage(MSG* pMsg) {
  // Windows reports F10 as WM_SYSKEYDOWN, so both messages are needed.
  if (pMsg->message == WM_KEYDOWN || pMsg->message == WM_SYSKEYDOWN) {
    const UINT key = static_cast<UINT>(pMsg->wParam);
    if (m_Grid.m_hWnd != nullptr && m_Grid.HasFocus()) {
      switch (key) {
        case VK_F9:
          OnCadPick(12110);
          return TRUE;
        case VK_F10:
          MessageBeep(MB_ICONEXCLAMATION);
          return TRUE;
        case VK_F3:
          return TRUE;
        case VK_F8:
          OnCellInputAid(m_Grid.GetCurrentRow(), m_Grid.GetCurrentCol());
          return TRUE;
        default:
          break;
      }
      m_Grid.SendMessage(pMsg->message, pMsg->wParam, pMsg->lParam);
      // Asked only after the grid has handled the key, because the key may have moved the focus.
      const CWnd* focus = GetFocus();
      const bool gridSelbst = focus != nullptr && focus->m_hWnd == m_Grid.m_hWnd;
      // The grid has already had the key, so TRUE stops it from being dispatched a second time. If
      // the focus is in another window, such as a child of the grid, ordinary keys go on to normal
      // handling; Return, Escape, F5 and F6 end here in both cases.
      if (gridSelbst || key == VK_RETURN || key == VK_ESCAPE || key == VK_F5 || key == VK_F6) return TRUE;
    } else if (key == VK_RETURN) {
      pMsg->wParam = VK_TAB;
    }
  }
  return CQuoformView::PreTranslateMessage(pMsg);
}

// Answers 1 and a topic for the page itself (wParam 0) or for the grid column under the cursor,
// otherwise 0. Column 4 gives "Kalm.chm#NP_KALM_GH_Az". The record may be null; then only the
// answer counts.
LRESULT CKalmAPage::OnHelpTopic(WPARAM wParam, LPARAM lParam) {
  auto* record = reinterpret_cast<CHtHelpRecord*>(lParam);
  if (record != nullptr) record->m_hInstance = g_hResource;
  const wchar_t* anker = nullptr;
  if (wParam == 0) {
    anker = L"waermeuebertragendeUmfassungsflaeche";
  } else if (wParam == static_cast<WPARAM>(kGrid) && m_Grid.m_hWnd != nullptr) {
    int spalte = -1, zeile = -1;
    m_Grid.GetColRowAtCursor(spalte, zeile);
    // The bound matches the size of kAnker, and a null entry there leads to the answer 0.
    if (spalte >= 0 && spalte < 24) anker = kAnker[spalte];
  }
  if (anker == nullptr) return 0;
  if (record != nullptr) record->m_strText = CString(L"Kalm.chm#") + anker;
  return 1;
}

LRESULT CKalmAPage::OnHintText(WPARAM wParam, LPARAM lParam) {
  auto* record = reinterpret_cast<CHtHelpRecord*>(lParam);
  if (record != nullptr) record->m_hInstance = g_hResource;
  if (wParam != static_cast<WPARAM>(kGrid) || m_Grid.m_hWnd == nullptr) return 0;
  int spalte = -1, zeile = -1;
  m_Grid.GetColRowAtCursor(spalte, zeile);
  // A row without a component has no hint.
  CKalmBauteil* b = BauteilAt(zeile);
  if (b == nullptr) return 0;
  const CString text = HintText(spalte, b);
  // An empty text is how HintText says that the column has no hint.
  if (text.IsEmpty()) return 0;
  if (record != nullptr) record->m_strText = text;
  return 1;
}

CString CKalmAPage::HintText(int spalte, CKalmBauteil* b) const {
  const CString f8 = KalmText("siehe auch F8");
  // Brings its own line feed, so it can be appended without a trace when it is empty.
  const CString cad = htAcadAvailable(true, true) ? CString(L"\n") + KalmText("siehe auch F9") : CString();
  CString text;
  switch (spalte) {
    case 0:
      return f8;
    case 2:
      // The text for Fx depends on the variant's balance method, so without a variant there is
      // none.
      if (m_pVariante == nullptr) return CString();
      return b->GetFxText(m_pVariante->m_nBilanzVerfahren, m_pVariante->m_dB) + L"\n" + f8;
    case 5:
      text.Format(L"%s = %.2f%s", KalmText("Breite").GetString(), b->GetfBreite(), cad.GetString());
      return text;
    case 6:
      text.Format(KalmText("H\u00f6he = %.2f\n%s"), b->GetfHoehe(), f8.GetString());
      return text;
    case 7:
      text.Format(L"%s = %.2f%s", KalmText("Fl\u00e4che").GetString(), b->GetfFlaeche(), cad.GetString());
      return text;
    case 11: {
      // With a construction found, its owner and name come above the U value; otherwise the hint
      // holds the U value alone.
      if (CBauteilElement* konstruktion = CBauteilElement::findBauteil(b->GetKWert())) {
        const CProElement* element = konstruktion->GetOwner();
        text.Format(L"%s\n  %s\n\n", element != nullptr ? element->Bezeichnung().GetString() : L"",
                    konstruktion->Bezeichnung().GetString());
      }
      // Read from the project item for each hint, so a change there shows at once.
      const sUebergangswiderstaende r = sUebergangswiderstaende::Von(GetProjektItem());
      CString u;
      u.Format(L"U = %s\n%s", UWertText(b->GetUWert(r)).GetString(), f8.GetString());
      return text + u;
    }
    case 14:
      // The value is stored as a fraction: 0.6 is shown as 60.
      text.Format(KalmText("Energiedurchlassgrad = %.0f\n%s"), 100.0 * b->GetGsWert(), f8.GetString());  // per cent
      return text;
    case 15:
      text.Format(KalmText("Glasanteil des Fensters (0-1)\n%s"), f8.GetString());
      return text;
    case 16:
      return KalmText("Abminderungsfaktor f\u00fcr \u00e4u\u00dfere Verschattung (0-1)");
    case 17:
      text.Format(KalmText("Abminderungsfaktor f\u00fcr Sonnenschutzvorrichtung (0-1)\n%s"), f8.GetString());
      return text;
    case 18: {
      const sUebergangswiderstaende r = sUebergangswiderstaende::Von(GetProjektItem());
      text.Format(KalmText("U-Wert der transparenten W\u00e4rmed\u00e4mmung = %s"),
                  UWertText(b->GetUeWert(r, true)).GetString());
      return text;
    }
    case 19:
      text.Format(KalmText("Absorptionsgrad der Bauteiloberfl\u00e4che\n%s"), f8.GetString());
      return text;
    // The remaining columns have no hint.
    default:
      return CString();
  }
}

void CKalmAPage::OnCommand30203() {}
void CKalmAPage::OnUpdateCommand30203(CCmdUI* pCmdUI) { pCmdUI->Enable(FALSE); }
