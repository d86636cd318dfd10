// CKalmVerbrauchPage: set-up, load and save exchange, the area derivations, the cooling
// check, the station, usage-mix and fuel-table dialogs, sort, the climate import and
// show/hide. The grid's notifications are in verbrauch_page_grid.cpp.
#include "pages/verbrauch_page.h"

#include <cmath>

#include "QHTBase.h"
#include "consumption/klima_import.h"
#include "consumption/verbrauch.h"
#include "frame/brennstoffkosten_datei.h"
#include "frame/globals.h"
#include "frame/projekt_item.h"
#include "frame/projekt_zugriff.h"
#include "frame/resource_guard.h"
#include "frame/uebersetzen.h"
#include "frame/variante.h"
#include "host/functions.h"
#include "host/hostui.h"
#include "mfc/ddx.h"
#include "mfc/input.h"
#include "mfc/msgbox.h"
#include "pages/brennstoff_dlg.h"
#include "pages/grid_notify.h"
#include "pages/seiten_rahmen.h"
#include "pages/verbrauch_dialoge.h"
#include "trav/valstring.h"

namespace {

// Moves the areas and switches of the consumption page between the controls, the page's members
// and the current variant, and starts a recalculation when something changed. UpdateData(FALSE)
// runs Laden, which reads the variant, sets which controls are open or visible and refreshes
// report and grid; UpdateData(TRUE) runs Speichern, which writes differences back. Most handlers
// therefore save first, change the variant or project, call ApplyPageChanges and load again. An
// area of -1 means "not given" throughout and appears as an empty edit.
constexpr double kEps = 1e-10;

// Zero counts as entered; only a negative value such as -1 marks an area as not given.
bool Eingegeben(double wert) { return wert >= 0.0; }

// An area as the edit shows it: empty for a value not given.
CString FlaechenText(double wert) {
  CString text;
  if (wert >= 0.0) text.Format(L"%.1f", wert);
  return text;
}

// The edit's area: empty is -1 (not given); false for a text that is no number.
bool LiesFlaeche(CWnd& seite, int id, double& wert) {
  CString text;
  seite.GetDlgItemText(id, text);
  text.Trim();
  // An empty edit is valid input and must be caught before the number test, which would otherwise
  // have to judge an empty text.
  if (text.IsEmpty()) {
    wert = -1.0;
    return true;
  }
  // A decimal comma is accepted: "120,5" becomes "120.5" and gives 120.5.
  text.Replace(L",", L".");
  const CValString zahl(text);
  if (!zahl.isNumber()) return false;
  wert = zahl.Value();
  // A number too large for a double is refused like a text, so infinity does not get into the
  // variant.
  return std::isfinite(wert);
}

}  // namespace

IMPLEMENT_DYNCREATE(CKalmVerbrauchPage, CQuoformView)

BEGIN_MESSAGE_MAP(CKalmVerbrauchPage, CQuoformView)
ON_WM_SHOWWINDOW()
ON_VIEW_CREATE()
ON_GRID_SIZE()
ON_BN_CLICKED(5281, OnWetterstation)
ON_BN_CLICKED(5282, OnBrennstoffe)
ON_BN_CLICKED(5283, OnNutzungsart)
ON_BN_CLICKED(5284, OnSortieren)
ON_BN_CLICKED(5303, OnKlimafaktoren)
ON_BN_CLICKED(5287, OnErsteAusZweiter)
ON_BN_CLICKED(5179, OnZweiteAusErster)
ON_BN_CLICKED(5347, OnKuehlung)
ON_CONTROL_CHANGED_CHECKED(EN_KILLFOCUS, 5014)
ON_CONTROL_CHANGED_CHECKED(EN_KILLFOCUS, 5015)
ON_CONTROL_CHANGED_CHECKED(EN_KILLFOCUS, 5253)
ON_CONTROL_CHANGED_CHECKED(BN_CLICKED, 5295)
ON_CONTROL_CHANGED_CHECKED(BN_CLICKED, 5294)
ON_CONTROL_CHANGED_CHECKED(BN_CLICKED, 5153)
ON_CONTROL_CHANGED_CHECKED(BN_CLICKED, 5348)
ON_COMMAND(12130, OnEingabehilfe)
ON_NOTIFY(QGN_GETVALUE, 1370, OnGridGetText)
ON_NOTIFY(QGN_CELLEDITED, 1370, OnGridCellEdited)
ON_NOTIFY(QGN_INSERTROW, 1370, OnGridInsertRow)
ON_NOTIFY(QGN_INPUTAID, 1370, OnGridInputAid)
ON_NOTIFY(QGN_DELETEROWS, 1370, OnGridDeleteRows)
ON_NOTIFY(QGN_COPYROW, 1370, OnGridCopyRow)
ON_NOTIFY(QGN_PASTEROW, 1370, OnGridPaste)
ON_GRID_NOTIFY_ALLOW(QGN_LEAVEROW, 1370)
ON_GRID_NOTIFY_ALLOW(QGN_CELLCHANGED, 1370)
END_MESSAGE_MAP()

CKalmVerbrauchPage::CKalmVerbrauchPage() : CQuoformView(IDD) {}

CKalmVerbrauchPage::~CKalmVerbrauchPage() = default;

// Without a variant the page behaves as for a residential building, so tooltips can be chosen
// before one is set.
bool CKalmVerbrauchPage::IsWohnen() const { return m_pVariante == nullptr || m_pVariante->IsWohngebaeude(); }

// Returns a pointer to a list inside the variant, valid only as long as that variant; null when
// the page has none.
CVerbrauchsdatenListe* CKalmVerbrauchPage::Liste() const {
  if (m_pVariante == nullptr) return nullptr;
  return IsWohnen() ? &m_pVariante->m_VerbrauchWohnen : &m_pVariante->m_VerbrauchNichtwohnen;
}

// Null for a row outside the records, so callers can pass a grid row without checking it first,
// but must test the result.
CVerbrauchsdaten* CKalmVerbrauchPage::DatenAt(int row) const {
  CVerbrauchsdatenListe* liste = Liste();
  if (liste == nullptr || row < 0 || row >= liste->GetSize()) return nullptr;
  return (*liste)[row];
}

bool CKalmVerbrauchPage::HatStation() {
  const CKalmProjektItem* projekt = GetProjektItem();
  return projekt != nullptr && !projekt->m_strWetterstation.IsEmpty();
}

void CKalmVerbrauchPage::OnInitialUpdate() {
  m_pVariante = GetAktuelleVariante();
  // Held to the end of the method, since the image list and the button bitmaps below are loaded by
  // resource number.
  CModulResourceGuard guard;
  CQuoformView::OnInitialUpdate();
  if (m_Status.GetImageCount() == 0) m_Status.Create(342, 16, 0, RGB(255, 255, 255));
  // A window may be subclassed only once, so the handle test, like those for the two buttons,
  // allows the method to run again on the same page.
  if (m_Grid.GetSafeHwnd() == nullptr) m_Grid.SubclassDlgItem(1370, this);
  SetupGrid();
  EnableToolTips(TRUE);
  if (m_btnErsteAusZweiter.GetSafeHwnd() == nullptr && m_btnErsteAusZweiter.SubclassDlgItem(5287, this))
    m_btnErsteAusZweiter.LoadBitmapW(329, RGB(255, 0, 255));
  if (m_btnZweiteAusErster.GetSafeHwnd() == nullptr && m_btnZweiteAusErster.SubclassDlgItem(5179, this))
    m_btnZweiteAusErster.LoadBitmapW(329, RGB(255, 0, 255));
  UpdateData(FALSE);
}

// Answers tooltip requests for four buttons; other notifications and ids go to the base class. The
// two area buttons have different texts for residential and other buildings, because the areas
// they convert differ.
BOOL CKalmVerbrauchPage::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  auto* hdr = reinterpret_cast<NMHDR*>(lParam);
  if (hdr != nullptr && hdr->code == TTN_NEEDTEXT) {
    auto* info = reinterpret_cast<NMTTDISPINFO*>(lParam);
    const bool wohnen = IsWohnen();
    const char* text = nullptr;
    switch (hdr->idFrom) {
      case 5281: text = "Wetterstation einstellen"; break;
      case 5283: text = "Nutzungsart des Geb\u00e4udes ausw\u00e4hlen"; break;
      case 5179:
        text = wohnen ? "Wohnfl\u00e4che aus Nutzfl\u00e4che ermitteln" : "HNF, NF oder BGF aus Nettogrundfl\u00e4che ermitteln";
        break;
      case 5287:
        text = wohnen ? "Nutzfl\u00e4che aus Wohnfl\u00e4che ermitteln" : "Nettogrundfl\u00e4che aus HNF, NF oder BGF ermitteln";
        break;
      default: break;
    }
    if (text != nullptr) {
      // Static because the tooltip reads the pointer after this method has returned; a local
      // string would be gone by then. The next request overwrites it.
      static CString s_text;
      s_text = KalmText(text);
      info->lpszText = const_cast<LPTSTR>(s_text.GetString());
      if (pResult != nullptr) *pResult = 0;
      return TRUE;
    }
  }
  return CQuoformView::OnNotify(wParam, lParam, pResult);
}

void CKalmVerbrauchPage::RefreshPageReport() { kalm::pages::ShowVariantReport(m_pVariante); }

void CKalmVerbrauchPage::ApplyPageChanges() {
  kalm::pages::ApplyVariantChanges(m_pVariante, kalm::pages::Invalidierung::Komplett);
  RefreshPageReport();
}

void CKalmVerbrauchPage::Laden() {
  // Follows a change of the current variant; if there is none at the moment, the page keeps the
  // one it had.
  if (CKalmVariante* aktuell = GetAktuelleVariante()) m_pVariante = aktuell;
  CKalmVariante* v = m_pVariante;
  const CKalmProjektItem* projekt = GetProjektItem();
  CString text;
  if (projekt != nullptr && !projekt->m_strWetterstation.IsEmpty())
    text = KalmText("Wetterstation: ") + projekt->m_strWetterstation;
  else
    text = KalmText("Wetterstation: nicht gew\u00e4hlt");
  SetDlgItemText(5286, text);
  const CKalmVerbrauch* verbrauch = GetKalmVerbrauch();
  // The period is shown only if the loaded factors belong to the project's station. HatStation
  // comes first in the condition because it also ensures that projekt is not null.
  const CString zeitraum = HatStation() && verbrauch->m_strPlz == projekt->m_strWetterstation
                               ? verbrauch->FormatKlimaZeitraum()
                               : CString();
  SetDlgItemText(5071, zeitraum.IsEmpty() ? KalmText("manuelle Klimafaktoreneingabe") : KalmText("Zeitraum: ") + zeitraum);
  if (v == nullptr) return;
  // The result of the call with true decides whether the sort button is open; the sorting itself
  // is done in OnSortieren with false.
  EnableDlgItem(5284, Liste() != nullptr && SortVerbrauchsdaten(*Liste(), true));

  const bool wohnen = v->IsWohngebaeude();
  const double zweite = v->GetWohnflaeche();
  const double erste = v->GetAN(false);
  // Zero or less from the variant becomes -1, so the edit stays empty. Speichern applies the same
  // rule when it compares, otherwise an empty edit would count as a change from 0.
  m_dZweiteFlaeche = zweite > 0.0 ? zweite : -1.0;
  m_dFlaeche = erste > 0.0 ? erste : -1.0;
  m_dKuehlflaeche = v->m_dKuehlflaeche;
  m_nBasis = v->m_Verbrauch.FlaecheBasis;
  m_nKuehlung = v->m_Druckdaten.Kuehlung != 0 ? 1 : 0;
  m_nDezentral = v->m_Verbrauch.DezentralWarmwasser != 0 ? 1 : 0;

  // Looks at the stored fields and not at the getters used above: the fields tell whether the user
  // gave the area, which decides the font and the derive buttons.
  const bool zweiteEingegeben = wohnen ? Eingegeben(v->m_dWohnflaeche) : Eingegeben(v->m_Verbrauch.Flaeche);
  const bool ersteEingegeben = wohnen ? Eingegeben(v->m_Verbrauch.AnWohnen) : Eingegeben(v->m_Verbrauch.NgfNichtwohnen);
  bool flaechenOffen = true;
  // For a non-residential building the second area needs a positive factor of the usage mix for
  // the chosen basis. Without it the edit, both derive buttons and the basis choice are closed and
  // the area is shown empty.
  if (!wohnen) flaechenOffen = v->m_Verbrauch.Nutzung.GetFlaechenfaktor(m_nBasis) > 0.0;
  EnableDlgItem(5015, flaechenOffen);
  // A derive button is open while its target area is itself an entered value, since it replaces
  // that entry by a derived one.
  EnableDlgItem(5179, flaechenOffen && zweiteEingegeben);
  EnableDlgItem(5287, flaechenOffen && ersteEingegeben);
  for (int id : {5295, 5294, 5153}) EnableDlgItem(id, wohnen || flaechenOffen);
  if (!flaechenOffen) m_dZweiteFlaeche = -1.0;
  if (CWnd* e = GetDlgItem(5015)) e->SetFont(zweiteEingegeben && flaechenOffen ? htGetUserFont() : htGetNormalFont());
  if (CWnd* e = GetDlgItem(5014)) e->SetFont(ersteEingegeben ? htGetUserFont() : htGetNormalFont());

  for (int id : {5283, 5295, 5294, 5153}) ShowDlgItem(id, !wohnen);
  for (int id : {5292, 5348, 5347, 5253, 5325, 5326}) ShowDlgItem(id, wohnen);
  const bool neu = v->IsEdition2014() || v->IsEditionGEG();
  EnableDlgItem(5348, neu);
  // The cooling area needs both one of the newer editions and cooling switched on; the decentral
  // hot water switch above needs only the edition.
  for (int id : {5253, 5325, 5326}) EnableDlgItem(id, neu && m_nKuehlung != 0);
  ShowDlgItem(5303, htIsQuorelInternMode());
  SetDlgItemText(5293, wohnen ? KalmText("Nutzfl\u00e4che") : KalmText("Nettogrundfl\u00e4che"));

  RefreshPageReport();
  if (m_Grid.GetSafeHwnd() != nullptr) m_Grid.UpdateValues(-1, -1);
}

// Works in two passes: first the edits are read into the members, then the members are compared
// with the variant. A text that is no number ends the first pass with a message and the focus on
// that edit, before anything is written to the variant.
bool CKalmVerbrauchPage::Speichern() {
  CKalmVariante* v = m_pVariante;
  if (v == nullptr) return true;
  const struct {
    int id;
    double* wert;
  } felder[] = {{5014, &m_dFlaeche}, {5015, &m_dZweiteFlaeche}, {5253, &m_dKuehlflaeche}};
  for (const auto& f : felder) {
    CWnd* edit = GetDlgItem(f.id);
    // A closed edit is not read, so its member keeps the value from Laden.
    if (edit == nullptr || !edit->IsWindowEnabled()) continue;
    double wert = 0.0;
    if (!LiesFlaeche(*this, f.id, wert)) {
      AfxMessageBox(KalmText("Bitte geben Sie eine Zahl ein."), MB_OK | MB_ICONEXCLAMATION);
      if (CWnd* e = GetDlgItem(f.id)) e->SetFocus();
      return false;
    }
    *f.wert = wert;
  }
  bool geaendert = false;
  const bool wohnen = v->IsWohngebaeude();
  // Laden sets the second area to -1 while its edit is closed. Without this test a stored area of
  // 80 would differ from -1 and be overwritten just by saving.
  const bool zweiteOffen = GetDlgItem(5015) != nullptr && GetDlgItem(5015)->IsWindowEnabled();
  const double zweite = v->GetWohnflaeche();
  if (zweiteOffen && std::fabs(m_dZweiteFlaeche - (zweite > 0.0 ? zweite : -1.0)) > kEps) {
    v->SetWohnflaeche(m_dZweiteFlaeche);
    geaendert = true;
  }
  // An emptied cooling area means 0 here, not "not given".
  const double kuehl = m_dKuehlflaeche < 0.0 ? 0.0 : m_dKuehlflaeche;
  if (wohnen && std::fabs(kuehl - v->m_dKuehlflaeche) > kEps) {
    v->SetKuehlflaeche(kuehl);
    geaendert = true;
  }
  const double erste = v->GetAN(true);
  if (std::fabs(m_dFlaeche - (erste > 0.0 ? erste : -1.0)) > kEps) {
    v->SetAN(m_dFlaeche);
    geaendert = true;
  }
  // DDX_Radio gives -1 when no button of the group is checked; that must not replace the stored
  // basis.
  if (!wohnen && m_nBasis >= 0 && m_nBasis != v->m_Verbrauch.FlaecheBasis) {
    v->m_Verbrauch.FlaecheBasis = m_nBasis;
    geaendert = true;
  }
  // The stored flag is reduced to 0 or 1 before comparing, because any non-zero value counts as
  // on.
  if (wohnen && m_nKuehlung != (v->m_Druckdaten.Kuehlung != 0 ? 1 : 0)) {
    v->m_Druckdaten.Kuehlung = m_nKuehlung;
    geaendert = true;
  }
  if (wohnen && m_nDezentral != (v->m_Verbrauch.DezentralWarmwasser != 0 ? 1 : 0)) {
    v->m_Verbrauch.DezentralWarmwasser = m_nDezentral;
    geaendert = true;
  }
  // One recalculation covers all changes of this save; without a change none is started.
  if (geaendert) ApplyPageChanges();
  return true;
}

void CKalmVerbrauchPage::DoDataExchange(CDataExchange* pDX) {
  CQuoformView::DoDataExchange(pDX);
  // Loading must come before the DDX calls, which copy the members to the controls; saving comes
  // after them, when the members hold the user's input. Fail ends the exchange, so
  // UpdateData(TRUE) returns FALSE and the handlers stop.
  if (!pDX->m_bSaveAndValidate) Laden();
  DDX_Radio(pDX, 5295, m_nBasis);
  DDX_Check(pDX, 5347, m_nKuehlung);
  DDX_Check(pDX, 5348, m_nDezentral);
  if (!pDX->m_bSaveAndValidate) {
    SetDlgItemText(5014, FlaechenText(m_dFlaeche));
    SetDlgItemText(5015, FlaechenText(m_dZweiteFlaeche));
    SetDlgItemText(5253, FlaechenText(m_dKuehlflaeche < 0.0 ? 0.0 : m_dKuehlflaeche));
    return;
  }
  if (!Speichern()) pDX->Fail();
}

// Derives the first area from the second: after the edits are saved, the first is set to -1, not
// given, and the second is stored as an entered value. Loading again then shows what the variant
// returns for the first. An invalid edit stops this before either area is touched.
void CKalmVerbrauchPage::OnErsteAusZweiter() {
  if (m_pVariante == nullptr || !UpdateData(TRUE)) return;
  m_pVariante->SetAN(-1.0);
  m_pVariante->SetWohnflaeche(m_dZweiteFlaeche);
  ApplyPageChanges();
  UpdateData(FALSE);
  if (m_Grid.GetSafeHwnd() != nullptr) m_Grid.UpdateValues(-1, -1);
}

// The mirror of OnErsteAusZweiter: here the second area is cleared and the first one kept as the
// entered value.
void CKalmVerbrauchPage::OnZweiteAusErster() {
  if (m_pVariante == nullptr || !UpdateData(TRUE)) return;
  m_pVariante->SetWohnflaeche(-1.0);
  m_pVariante->SetAN(m_dFlaeche);
  ApplyPageChanges();
  UpdateData(FALSE);
  if (m_Grid.GetSafeHwnd() != nullptr) m_Grid.UpdateValues(-1, -1);
}

void CKalmVerbrauchPage::OnKuehlung() {
  if (!UpdateData(TRUE) || m_pVariante == nullptr) return;
  CKalmVariante* v = m_pVariante;
  const double A = v->GetAN(true);
  // Saving has already stored the switch. With cooling on, a missing cooling area or one above the
  // reference area is set to the reference area: for 200 m², both 0 and 250 become 200, while 120
  // stays.
  if (v->m_Druckdaten.Kuehlung != 0 && A > 0.0 && (!(v->m_dKuehlflaeche > 0.0) || v->m_dKuehlflaeche > A)) {
    v->SetKuehlflaeche(A);
    ApplyPageChanges();
  }
  UpdateData(FALSE);
}

void CKalmVerbrauchPage::OnWetterstation() {
  CKalmProjektItem* projekt = GetProjektItem();
  if (projekt == nullptr) return;
  CModulResourceGuard guard;
  CPlzListe* liste = GetPlzListe();
  // The list is loaded before the dialog opens, because the dialog fills its rows from it and
  // looks up the chosen postcode in it.
  if (!LoadPlzDatei(liste)) {
    AfxMessageBox(KalmText("Datei \"Postleitzahlen.plzx\" konnte nicht geladen werden!"), MB_OK | MB_ICONERROR);
    return;
  }
  CWetterDlg dlg(this);
  dlg.m_strPlz = projekt->m_strWetterstation;
  if (dlg.DoModal() == IDOK && dlg.m_strPlz != projekt->m_strWetterstation) {
    projekt->m_strWetterstation = dlg.m_strPlz;
    // Climate factors depend on the station, so a new one resets them; clearing the station leaves
    // the records' factors as they are.
    if (!dlg.m_strPlz.IsEmpty() && m_pVariante != nullptr) ResetKlimafaktoren(*m_pVariante);
    ApplyPageChanges();
    UpdateData(FALSE);
  }
  // Must follow DoModal, since the dialog's rows refer to the list by index until it closes.
  DeletePlzListe();
}

void CKalmVerbrauchPage::OnNutzungsart() {
  if (m_pVariante == nullptr) return;
  CModulResourceGuard guard;
  CNutzungstypDlg dlg(this);
  // The dialog edits the mix in its own member and the variant receives it only after OK. The
  // final UpdateData also runs after Cancel; after OK it opens or closes the area controls
  // according to the new mix's factor.
  dlg.m_Anteile = m_pVariante->m_Verbrauch.Nutzung;
  if (dlg.DoModal() == IDOK) {
    m_pVariante->m_Verbrauch.Nutzung = dlg.m_Anteile;
    ApplyPageChanges();
  }
  UpdateData(FALSE);
}

void CKalmVerbrauchPage::OnBrennstoffe() {
  CKalmProjektItem* projekt = GetProjektItem();
  if (projekt == nullptr) return;
  CModulResourceGuard guard;
  CBrennstoffDlg dlg(nullptr, projekt);
  dlg.m_strTitel = KalmText("Energietr\u00e4ger bearbeiten");
  if (dlg.DoModal() == IDOK) SaveBrennstoffkostenFile(kBrennstoffkostenDatei);
  // Initialised again after Cancel as well as after OK; only OK writes the file. The grid then
  // fetches its values anew.
  projekt->InitBrennstoffkosten();
  if (m_Grid.GetSafeHwnd() != nullptr) m_Grid.UpdateValues(-1, -1);
}

void CKalmVerbrauchPage::OnSortieren() {
  // Pending input is saved before the records are reordered, and an invalid edit prevents the
  // sort. Loading afterwards updates the grid and the state of the sort button.
  if (!UpdateData(TRUE) || Liste() == nullptr) return;
  SortVerbrauchsdaten(*Liste(), false);
  UpdateData(FALSE);
}

void CKalmVerbrauchPage::OnKlimafaktoren() {
  CModulResourceGuard guard;
  KlimafaktorenImportieren();
  UpdateData(FALSE);
}

// The project's fuel costs are held only while the page is visible: cleared on hiding, and set up
// on showing before UpdateData makes the grid fetch its values.
void CKalmVerbrauchPage::OnShowWindow(BOOL bShow, UINT nStatus) {
  CQuoformView::OnShowWindow(bShow, nStatus);
  CKalmProjektItem* projekt = GetProjektItem();
  if (!bShow) {
    if (projekt != nullptr) projekt->ClearBrennstoffkosten();
    return;
  }
  if (projekt != nullptr) projekt->InitBrennstoffkosten();
  UpdateData(FALSE);
  SetupGrid();
}

// Returning TRUE consumes F8, so it is not dispatched to the grid as well. Without the focus in
// the grid the key takes its normal way.
BOOL CKalmVerbrauchPage::PreTranslateMessage(MSG* pMsg) {
  if (pMsg != nullptr && pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_F8 && m_Grid.GetSafeHwnd() != nullptr &&
      m_Grid.HasFocus()) {
    OnEingabehilfe();
    return TRUE;
  }
  return CQuoformView::PreTranslateMessage(pMsg);
}

void CKalmVerbrauchPage::OnEingabehilfe() {
  // The focus is tested again because command 12130 also leads here, without the check made for
  // F8.
  if (m_Grid.GetSafeHwnd() == nullptr || !m_Grid.HasFocus()) return;
  OnCellInputAid(m_Grid.GetCurrentCol(), m_Grid.GetCurrentRow());
}
