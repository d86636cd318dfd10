// CKalmVePage: set-up, load and save exchange, the mode, A_N and room take-over handlers,
// help, hints and the CAD pick. The grid's notifications are in ve_page_grid.cpp.
#include "pages/ve_page.h"

#include <cmath>

#include "QHTBase.h"
#include "frame/globals.h"
#include "frame/projekt_zugriff.h"
#include "frame/resource_guard.h"
#include "frame/uebersetzen.h"
#include "frame/variante.h"
#include "host/hostui.h"
#include "mfc/ddx.h"
#include "mfc/input.h"
#include "mfc/msgbox.h"
#include "model/volumenkoerper.h"
#include "pages/grid_notify.h"
#include "pages/seiten_rahmen.h"

namespace {

// Speichern takes a typed volume or A_N that differs from the stored one by no more than this as
// unchanged, so rounding noise starts no recalculation.
constexpr double kEps = 1e-5;

// The help anchor of each grid column.
constexpr const wchar_t* kSpaltenHilfe[] = {
    L"Koerper2",          L"NP_KALM_GH_Faktor",  L"NP_KALM_GH_L\u00e4nge",       L"NP_KALM_GH_Tiefe",
    L"NP_KALM_GH_H\u00f6he", L"NP_KALM_GH_Durchmesser", L"a2", L"b2", L"c2", L"NP_KALM_GH_Flaeche",
    L"NP_KALM_GH_Volumen", L"NP_KALM_GH_Ausrufezeichen"};

// One grid column as SetupGrid passes it to AddColumn: the cell type, the German title that
// KalmText translates, the width and the style bits.
struct Spalte {
  int typ;
  const char* titel;
  int breite;
  DWORD stil;
};
// The position in this table is the column number that all grid handlers switch on and that
// kSpaltenHilfe is indexed by, so inserting or moving an entry means changing those too. The
// height is a text column because it can hold the name of a variable instead of a number.
constexpr Spalte kSpalten[] = {
    {QGT_IMAGECHOICE, "K\u00f6rper", 10, 0x2A00}, {QGT_NUMBER, "Faktor", 4, 0},
    {QGT_NUMBER, "L\u00e4nge\n[m]", 5, 0},      {QGT_NUMBER, "Breite/Tiefe\n[m]", 5, 0x4000},
    {QGT_TEXT, "H\u00f6he\n[m]", 5, 0x4000},    {QGT_NUMBER, "\u00f8\n[m]", 5, 0x4000},
    {QGT_NUMBER, "a\n[m]", 5, 0x4000},          {QGT_NUMBER, "b\n[m]", 5, 0x4000},
    {QGT_NUMBER, "c\n[m]", 5, 0x4000},          {QGT_NUMBER, "Fl\u00e4che\n[m\u00b2]", 5, 0x4000},
    {QGT_NUMBER, "Volumen\n[m\u00b3]", 5, 0x5000}, {QGT_STATUSIMAGE, "!", 1, 0x1800},
};

// The shape bitmaps in shape order.
constexpr UINT kKoerperBilder[7] = {345, 346, 347, 348, 350, 349, 5035};

// Rounds ties upward, also below zero: with one digit 2.25 becomes floor(22.5 + 0.5) / 10 = 2.3,
// while -2.25 becomes floor(-22.5 + 0.5) / 10 = -2.2.
double RundeHalbAuf(double wert, int stellen) {
  const double f = std::pow(10.0, stellen);
  return std::floor(wert * f + 0.5) / f;
}

}  // namespace

IMPLEMENT_DYNCREATE(CKalmVePage, CQuoformView)

BEGIN_MESSAGE_MAP(CKalmVePage, CQuoformView)
ON_WM_SHOWWINDOW()
ON_VIEW_CREATE()
ON_GRID_SIZE()
ON_CONTROL_CHANGED(EN_KILLFOCUS, 5016)
ON_CONTROL_CHANGED(EN_KILLFOCUS, 5010)
ON_EN_KILLFOCUS(5013, OnANChanged)
ON_BN_CLICKED(5011, OnManuellesVolumen)
ON_BN_CLICKED(5012, OnVolumenKoerper)
ON_BN_CLICKED(5178, OnCalcNutzflaeche)
ON_BN_CLICKED(5224, ImportRoomVolumes)
ON_MESSAGE(WM_HT_HELPTOPIC, OnHelpTopic)
ON_MESSAGE(WM_HT_HINTTEXT, OnHintText)
ON_COMMAND(12110, OnCadPickDistanz)
ON_COMMAND(30210, OnCadPick)
ON_UPDATE_COMMAND_UI(12110, OnUpdateCadPick)
ON_UPDATE_COMMAND_UI(30210, OnUpdateCadPick)
ON_NOTIFY(QGN_GETVALUE, 1370, OnGridGetText)
ON_NOTIFY(QGN_CELLEDITED, 1370, OnGridCellEdited)
ON_NOTIFY(QGN_LEAVEROW, 1370, OnGridLeaveRow)
ON_NOTIFY(QGN_INSERTROW, 1370, OnGridInsertRow)
ON_NOTIFY(QGN_CELLCHANGED, 1370, OnGridCellChanged)
ON_NOTIFY(QGN_INPUTAID, 1370, OnGridInputAid)
ON_NOTIFY(QGN_DELETEROWS, 1370, OnGridDeleteRows)
ON_NOTIFY(QGN_COPYROW, 1370, OnGridCopyRow)
ON_NOTIFY(QGN_PASTEROW, 1370, OnGridPaste)
ON_GRID_NOTIFY_ALLOW(QGN_INFO903, 1370)
ON_GRID_NOTIFY_ALLOW(QGN_INFO908, 1370)
ON_GRID_NOTIFY_ALLOW(QGN_INFO910, 1370)
END_MESSAGE_MAP()

CKalmVePage::CKalmVePage() : CQuoformView(IDD) {}

CKalmVePage::~CKalmVePage() = default;

void CKalmVePage::OnInitialUpdate() {
  m_pVariante = GetAktuelleVariante();
  {
    CModulResourceGuard guard;
    CQuoformView::OnInitialUpdate();
    // The handle test keeps a repeated call from subclassing a button that is already attached.
    if (m_btnAN.GetSafeHwnd() == nullptr && m_btnAN.SubclassDlgItem(5178, this)) m_btnAN.LoadBitmapW(329, RGB(255, 0, 255));
    EnableToolTips(TRUE);
    SetupGrid();
    kalm::pages::SetContextHelpIds(*this, true);
  }
  // The stored mode picks the handler, which saves, recalculates and loads the page once more.
  // That further load is needed for the A_N field, whose control is not yet bound when Laden first
  // runs.
  if (m_pVariante != nullptr && m_pVariante->m_nVolumenModus != 0)
    OnVolumenKoerper();
  else
    OnManuellesVolumen();
}

void CKalmVePage::SetupGrid() {
  if (m_Grid.GetSafeHwnd() == nullptr) return;
  m_Grid.EnableRowNumber(3);
  m_Grid.enableCopyOptionsButton();
  // Dropping the old columns first lets the set-up run again without appending a second set.
  m_Grid.ReleaseColumns();
  for (const Spalte& s : kSpalten) m_Grid.AddColumn(s.typ, KalmText(s.titel), nullptr, s.breite, s.stil);
  // An image list may be created only once; a count of zero tells that none of them exists yet.
  if (m_Koerper[0].GetImageCount() == 0) {
    for (int i = 0; i < 7; ++i) m_Koerper[i].Create(kKoerperBilder[i], 32, 0, RGB(255, 255, 255));
    m_Status.Create(342, 16, 0, RGB(255, 255, 255));
  }
  m_Grid.SetImageList(0, -1, m_Koerper, 7);
  m_Grid.SetImageList(11, -1, &m_Status, 2);
  m_Grid.setTreeMode(true, 1);
  m_Grid.UpdateValues(-1, -1);
  m_Grid.SetRowHigh(-1, 2);
  m_Grid.UseClipboardFormat(L"QHT_KalmVepage");
  kalm::pages::SetContextHelpIds(*this, true);
  m_Grid.ColumnSettings(L"V5KalmVePage", 1);
  m_Grid.UseClipboardFormat(L"QHT_KALM_VE_PAGE");
}

void CKalmVePage::RefreshPageReport() { kalm::pages::ShowVariantReport(m_pVariante); }

void CKalmVePage::ApplyPageChanges() {
  kalm::pages::ApplyVariantChanges(m_pVariante, kalm::pages::Invalidierung::Geometrie);
  RefreshPageReport();
}

// Runs before the DDX calls of the same exchange. The mode, A_N and storey height go into members
// that DDX then writes to the controls; 5010, 5014 and 5015 have no DDX entry and are filled here
// directly.
void CKalmVePage::Laden() {
  // Fetched on each load so that the page follows a change of the current variant.
  if (CKalmVariante* aktuell = GetAktuelleVariante()) m_pVariante = aktuell;
  CKalmVariante* v = m_pVariante;
  if (v == nullptr) return;
  CString text;
  text.Format(L"%.1f", v->GetVe(true));
  SetDlgItemText(5010, text);
  m_nVolumenModus = v->m_nVolumenModus;
  m_strAN = v->GetAN(true);
  m_strHg = v->m_dGeschosshoehe;
  text.Format(L"%.1f", RundeHalbAuf(v->m_dBilanz1, 1));
  SetDlgItemText(5014, text);
  text.Format(L"%.0f", RundeHalbAuf(v->m_dBilanz2, 0));
  SetDlgItemText(5015, text);
  // The volume can be typed only in mode 0. The room take-over is offered only in mode 1, because
  // it adds to the list of bodies.
  SetReadOnly(5010, m_nVolumenModus != 0);
  EnableDlgItem(5224, m_nVolumenModus == 1);
  // DDX_Control binds this edit after Laden has returned, so the first load skips the block and a
  // later one sets the state.
  if (m_edAN.GetSafeHwnd() != nullptr) {
    if (v->IsWohngebaeude()) {
      SetReadOnly(5013, true);
      m_edAN.SetNormalFont();
      EnableDlgItem(5178, false);
    } else {
      SetReadOnly(5013, false);
      // Underlined means that the user gave A_N, plain that it is derived from the volume.
      if (v->m_bANausVe != 0)
        m_edAN.SetNormalFont();
      else
        m_edAN.SetUnderlinedFont();
      EnableDlgItem(5178, true);
    }
  }
  RefreshPageReport();
  if (m_Grid.GetSafeHwnd() != nullptr) m_Grid.UpdateValues(-1, -1);
}

// Writes the page to the variant and returns false only when the typed volume is not a number or
// is negative; nothing has been stored by then. Without a variant there is nothing to save, which
// counts as success.
bool CKalmVePage::Speichern() {
  CKalmVariante* v = m_pVariante;
  if (v == nullptr) return true;
  bool geaendert = false;
  if (m_nVolumenModus == 0) {
    CString text;
    GetDlgItemText(5010, text);
    const CValString wert(text);
    if (!wert.isNumber() || wert.Value() < 0.0) {
      AfxMessageBox(KalmText("Geben Sie bitte eine positive Zahl ein."), MB_OK);
      return false;
    }
    // The variant still holds its old mode here. On a switch from bodies to manual input the field
    // shows the volume of the body mode, and storing that would overwrite the manual value kept in
    // the variant.
    if (v->m_nVolumenModus == 0 && std::fabs(wert.Value() - v->m_dVeManuell) > kEps) {
      v->SetVolumen(wert.Value());
      geaendert = true;
    }
  }
  const float hg = m_strHg.Float();
  // Compared as floats because the field yields a float: a stored double 2.7 and the float 2.7
  // differ by about 5e-8 and would otherwise count as a change.
  if (static_cast<float>(v->m_dGeschosshoehe) != hg) {
    v->m_dGeschosshoehe = hg;
    v->SetModifiedGeometrie();
    geaendert = true;
  }
  // DDX_Radio gives -1 when no button is checked; the variant then keeps its mode.
  if (m_nVolumenModus >= 0) v->SetVolumenModus(m_nVolumenModus);
  if (!v->IsWohngebaeude() && std::fabs(v->GetAN(true) - m_strAN.Value()) > kEps) {
    // The model's SetAN keeps no A_N of the envelope input; the entered one is the field its
    // GetAN answers while A_N counts as the user's.
    if (v->enEingabeVerfahren == 0) {
      v->m_dANEingabe = m_strAN.Value();
      v->SetModifiedGeometrie();
    } else {
      v->SetAN(m_strAN.Value());
    }
    ApplyPageChanges();
  } else if (geaendert) {
    // A change of mode alone does not set the flag, since OnManuellesVolumen and OnVolumenKoerper
    // recalculate themselves after the save.
    ApplyPageChanges();
  }
  return true;
}

// The order matters in both directions: Laden fills the members before DDX shows them, and
// Speichern reads them after DDX has fetched the input.
void CKalmVePage::DoDataExchange(CDataExchange* pDX) {
  CQuoformView::DoDataExchange(pDX);
  if (!pDX->m_bSaveAndValidate) Laden();
  DDX_Control(pDX, 1370, m_Grid);
  DDX_Radio(pDX, 5011, m_nVolumenModus);
  DDX_Text(pDX, 5013, m_strAN);
  DDX_Text(pDX, 5016, m_strHg);
  DDX_Control(pDX, 5013, m_edAN);
  // Field 5010 bypasses DDX, so its error is raised by hand: PrepareEditCtrl names the edit that
  // gets the focus back, and Fail ends the exchange by an exception, which makes UpdateData return
  // FALSE.
  if (pDX->m_bSaveAndValidate && !Speichern()) {
    pDX->PrepareEditCtrl(5010);
    pDX->Fail();
  }
}

// The first UpdateData stores the newly checked mode, then the variant is calculated and the last
// one shows the result. The grid is read again because OnGridGetText delivers values only in mode
// 1.
void CKalmVePage::OnManuellesVolumen() {
  UpdateData(TRUE);
  SetReadOnly(5010, false);
  ApplyPageChanges();
  if (m_Grid.GetSafeHwnd() != nullptr) m_Grid.UpdateValues(-1, -1);
  UpdateData(FALSE);
}

void CKalmVePage::OnVolumenKoerper() {
  UpdateData(TRUE);
  SetReadOnly(5010, true);
  if (m_Grid.GetSafeHwnd() != nullptr) m_Grid.UpdateValues(-1, -1);
  ApplyPageChanges();
  UpdateData(FALSE);
}

// The flag is cleared before the save so that Speichern compares the input with the user's A_N and
// not with the derived one. The load afterwards sets the underlined font.
void CKalmVePage::OnANChanged() {
  if (m_pVariante != nullptr && !m_pVariante->IsWohngebaeude()) m_pVariante->m_bANausVe = 0;
  UpdateData(TRUE);
  UpdateData(FALSE);
}

// Goes back to the derived A_N. The input is not saved first, as the number in the field is about
// to be replaced; the calculation has to precede the load that shows the new value.
void CKalmVePage::OnCalcNutzflaeche() {
  if (m_pVariante == nullptr) return;
  m_pVariante->m_bANausVe = 1;
  m_pVariante->SetModifiedGeometrie();
  ApplyPageChanges();
  UpdateData(FALSE);
}

// The variant may have changed while the page was hidden, so showing it loads everything again.
void CKalmVePage::OnShowWindow(BOOL bShow, UINT nStatus) {
  CQuoformView::OnShowWindow(bShow, nStatus);
  if (!bShow) return;
  UpdateData(FALSE);
  if (m_Grid.GetSafeHwnd() != nullptr) m_Grid.UpdateValues(-1, -1);
}

// Adds the gross volumes of the project's rooms up into a single body of the shape Raumvolumen,
// not one body per room. Rooms of 100, 50 and 0 m³ give a body of 150 m³ and the message that 2 of
// 3 were inserted and 1 is invalid.
void CKalmVePage::ImportRoomVolumes() {
  CModulResourceGuard guard;
  CKalmVariante* v = m_pVariante;
  CProjekt* projekt = htPrj();
  if (v == nullptr || projekt == nullptr) return;
  int anzahl = 0, ungueltig = 0;
  double summe = 0.0;
  for (POSITION pos = projekt->GetFirstProEle(kalm::host::kTypRaum); pos != nullptr;) {
    // GetNextProEle moves the position on before the type is tested, so skipping an element cannot
    // stall the loop.
    const auto* raum = dynamic_cast<const Raum*>(projekt->GetNextProEle(kalm::host::kTypRaum, pos));
    if (raum == nullptr) continue;
    ++anzahl;
    const double volumen = raum->GetfVolumenBru();
    if (volumen > 0.0)
      summe += volumen;
    else
      ++ungueltig;
  }
  if (anzahl == 0) {
    AfxMessageBox(KalmText("Es sind keine Raumvolumina vorhanden!"), MB_OK);
    return;
  }
  CString frage;
  frage.Format(KalmText("Es existieren %d g\u00fcltige Raumvolumina f\u00fcr die Kalm.\nM\u00f6chten Sie die Volumina einf\u00fcgen?")
                   .GetString(),
               anzahl);
  if (AfxMessageBox(frage, MB_OKCANCEL) == IDCANCEL) return;
  // Asked only when there are bodies already: No destroys them first, Yes leaves them and appends
  // the new one.
  if (!v->m_VolumenKoerper.IsEmpty() &&
      AfxMessageBox(KalmText("Es sind bereits Volumina in der Kalm-Volumenliste vorhanden.\nM\u00f6chten die vorhandenen "
                             "Volumina behalten?"),
                    MB_YESNO) == IDNO) {
    // The variant owns its bodies: those dropped are destroyed.
    for (POSITION pos = v->m_VolumenKoerper.GetHeadPosition(); pos != nullptr;) delete v->m_VolumenKoerper.GetNext(pos);
    v->m_VolumenKoerper.RemoveAll();
  }
  // The variant's list takes over this object; OnGridDeleteRows or a later import destroys it.
  auto* koerper = new CKalmVolumenKoerper(static_cast<int>(enKoerperArt::Raumvolumen), v);
  koerper->SetRaumvolumen(summe);
  v->m_VolumenKoerper.AddTail(koerper);
  ApplyPageChanges();
  if (m_Grid.GetSafeHwnd() != nullptr) m_Grid.UpdateValues(-1, -1);
  UpdateData(FALSE);
  CString info;
  info.Format(KalmText("Es werden %d von %d Raumvolumina eingef\u00fcgt.\n%d Volumina sind ung\u00fcltig!").GetString(),
              anzahl - ungueltig, anzahl, ungueltig);
  AfxMessageBox(info, MB_OK | MB_ICONINFORMATION);
}

// A wParam of 0 asks for the topic of the page, the grid's placeholder id for that of the column
// under the cursor; other ids are left unanswered with 0.
LRESULT CKalmVePage::OnHelpTopic(WPARAM wParam, LPARAM lParam) {
  auto* record = reinterpret_cast<CHtHelpRecord*>(lParam);
  if (wParam == 0) {
    if (record != nullptr) record->m_strText = L"Kalm.chm#beheiztesGebaeudevolumen";
    return 1;
  }
  if (wParam != static_cast<WPARAM>(kalm::pages::kGridPlatzhalter)) return 0;
  int col = -1, row = -1;
  // Off the known columns the anchor found last stays in use.
  if (m_Grid.GetSafeHwnd() != nullptr && m_Grid.GetColRowAtCursor(col, row) && col >= 0 &&
      col < static_cast<int>(std::size(kSpaltenHilfe)))
    m_strLetzteHilfe = CString(L"Kalm.chm#") + kSpaltenHilfe[col];
  if (record != nullptr) record->m_strText = m_strLetzteHilfe;
  return 1;
}

// The hint appears only where a distance can be picked: columns 2 to 8 of a row that has a body,
// with the CAD link available.
LRESULT CKalmVePage::OnHintText(WPARAM wParam, LPARAM lParam) {
  if (wParam != static_cast<WPARAM>(kalm::pages::kGridPlatzhalter) || m_Grid.GetSafeHwnd() == nullptr) return 0;
  int col = -1, row = -1;
  if (!m_Grid.GetColRowAtCursor(col, row) || col < 2 || col > 8 || KoerperAt(row) == nullptr) return 0;
  if (!htAcadAvailable(true, true)) return 0;
  if (auto* record = reinterpret_cast<CHtHelpRecord*>(lParam)) record->m_strText = KalmText("siehe auch F9");
  return 1;
}

// Both keys are consumed here even when the called method does nothing, as with F8 outside the
// height column. Testing WM_SYSKEYDOWN too makes them work with Alt held.
BOOL CKalmVePage::PreTranslateMessage(MSG* pMsg) {
  if (pMsg != nullptr && (pMsg->message == WM_KEYDOWN || pMsg->message == WM_SYSKEYDOWN) &&
      m_Grid.GetSafeHwnd() != nullptr && m_Grid.HasFocus()) {
    if (pMsg->wParam == VK_F8) {
      OnCellInputAid(m_Grid.GetCurrentCol(), m_Grid.GetCurrentRow());
      return TRUE;
    }
    if (pMsg->wParam == VK_F9) {
      OnCadPickDistanz();
      return TRUE;
    }
  }
  return CQuoformView::PreTranslateMessage(pMsg);
}

void CKalmVePage::OnUpdateCadPick(CCmdUI* pCmdUI) {
  bool an = m_Grid.GetSafeHwnd() != nullptr && m_Grid.HasFocus() && htAcadAvailable(true, true);
  if (an) {
    const int col = m_Grid.GetCurrentCol();
    // Area and distance exclude each other by column: 30210 is enabled only in column 9, 12110
    // only in columns 2 to 8.
    an = pCmdUI->m_nID == 30210 ? col == 9 : col >= 2 && col <= 8;
  }
  pCmdUI->Enable(an);
}

void CKalmVePage::OnCadPick() {
  if (m_Grid.GetSafeHwnd() == nullptr || !m_Grid.HasFocus()) return;
  Geometriepunkt(m_Grid.GetCurrentCol() == 9);
}

// The column and not the command decides what is measured, so F9 in column 9 picks an area.
void CKalmVePage::OnCadPickDistanz() {
  if (m_Grid.GetSafeHwnd() == nullptr || !m_Grid.HasFocus() || !htAcadAvailable(true, true)) return;
  Geometriepunkt(m_Grid.GetCurrentCol() == 9);
}

// Measures in the CAD drawing and writes the result straight into the body, bypassing the cell
// editor. An edit still open is cancelled first so that it cannot compete with the picked value.
void CKalmVePage::Geometriepunkt(bool bFlaeche) {
  m_Grid.CancelEdit();
  const int col = m_Grid.GetCurrentCol();
  const int row = m_Grid.GetCurrentRow();
  CKalmVolumenKoerper* k = KoerperAt(row);
  if (k == nullptr) return;
  double wert = 0.0;
  const int ok = bFlaeche ? CAds::AdsGetArea(wert) : CAds::AdsGetDistance(wert);
  // A pick that yields nothing leaves the body and the cursor as they were.
  if (ok == 0) return;
  k->m_bDirty = 1;
  switch (col) {
    case 2: k->SetLaenge(wert); break;
    case 3: k->SetBreite(wert); break;
    case 4: {
      // The height is kept as text, so the number is converted before it is stored.
      CValString hoehe;
      hoehe = wert;
      k->SetHoeheText(hoehe);
      break;
    }
    case 5: k->SetDurchmesser(wert); break;
    case 6: k->SetSeiteA(wert); break;
    case 7: k->SetSeiteB(wert); break;
    case 8: k->SetSeiteC(wert); break;
    case 9: k->SetFlaeche(wert); break;
    default: break;
  }
  if (m_pVariante != nullptr) m_pVariante->SetModifiedGeometrie();
  ApplyPageChanges();
  m_Grid.UpdateValues(-1, row);
  // Moving one column on lets successive picks fill length, width and height in turn.
  m_Grid.SetCursor(col + 1, row, 0);
  UpdateData(FALSE);
}
