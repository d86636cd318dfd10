// CKalmAllgemeineAngabenPage: load and save exchange, the combo, date, registration and
// reference handlers, and the special-rules dialog.
#include "pages/allgemeine_angaben_page.h"

#include "QHTBase.h"
#include "afxwin.h"
#include "mfc/ddx.h"
#include "mfc/msgbox.h"
#include "calc/berechnung.h"
#include "exchange/registrierung_dlg.h"
#include "frame/projekt_item.h"
#include "frame/projekt_zugriff.h"
#include "frame/resource_guard.h"
#include "frame/uebersetzen.h"
#include "frame/variante.h"
#include "model/anforderungswerte.h"
#include "model/textfunktionen.h"
#include "pages/seiten_rahmen.h"
#include "pages/sonderregelungen_page.h"

namespace {

// The edition entries, shown untranslated, with the edition as item data.
constexpr struct {
  const wchar_t* text;
  // Travels as item data, so OnRegelwerk and Laden find an edition by its number and not by its
  // place in the combo.
  int regelwerk;
} kRegelwerke[] = {
    {L"Energieausweis nach Kalm 2009", 0},
    {L"Energieausweis nach Kalm 2014 / 2016", 1},
    {L"Energieausweis nach GEG 2020", 2},
};

// The position entries (untranslated formats) with the maximum H_T' [W/(m²K)].
constexpr const wchar_t* kLagen[] = {
    L"Freistehendes Wohngeb\u00e4ude\nHT'max = %.2f W/(m\u00b2K)",
    L"Einseitig angebautes Wohngeb\u00e4ude\nHT'max = %.2f W/(m\u00b2K)",
    L"Alle anderen Wohngeb\u00e4ude\nHT'max = %.2f W/(m\u00b2K)",
    L"Erweiterungen und Ausbauten gem\u00e4\u00df \u00a79 Abs. 5\nHT'max = %.2f W/(m\u00b2K)",
};

// Control ids that Laden switches as groups: the first set is enabled for residential buildings,
// the second for all others, so only one of the two state groups can be used at a time.
constexpr int kStatusWohnen[] = {5004, 5005, 5011};
constexpr int kStatusNichtWohnen[] = {5009, 5010, 5013};
constexpr int kRechtsstand[] = {5206, 5204, 5370, 5371, 5372};

}  // namespace

IMPLEMENT_DYNCREATE(CKalmAllgemeineAngabenPage, CQuoformView)

BEGIN_MESSAGE_MAP(CKalmAllgemeineAngabenPage, CQuoformView)
ON_CONTROL_CHANGED_CHECKED(BN_CLICKED, 5283)
ON_CONTROL_CHANGED_CHECKED(BN_CLICKED, 5284)
ON_CONTROL_CHANGED_CHECKED(BN_CLICKED, 5205)
ON_CONTROL_CHANGED_CHECKED(BN_CLICKED, 5203)
ON_CONTROL_CHANGED_CHECKED(BN_CLICKED, 5012)
ON_CONTROL_CHANGED_CHECKED(BN_CLICKED, 5004)
ON_CONTROL_CHANGED_CHECKED(BN_CLICKED, 5005)
ON_CONTROL_CHANGED_CHECKED(BN_CLICKED, 5009)
ON_CONTROL_CHANGED_CHECKED(BN_CLICKED, 5010)
ON_CONTROL_CHANGED_CHECKED(BN_CLICKED, 5013)
ON_CONTROL_CHANGED_CHECKED(BN_CLICKED, 5363)
ON_CONTROL_CHANGED_CHECKED(BN_CLICKED, 5206)
ON_CONTROL_CHANGED_CHECKED(BN_CLICKED, 5204)
ON_CONTROL_CHANGED_CHECKED(BN_CLICKED, 5370)
ON_CONTROL_CHANGED_CHECKED(BN_CLICKED, 5371)
ON_CONTROL_CHANGED_CHECKED(BN_CLICKED, 5372)
ON_CONTROL_CHANGED_CHECKED(EN_KILLFOCUS, 5279)
ON_BN_CLICKED(5011, OnBestandVor1995)
ON_BN_CLICKED(5280, OnBasisvariante)
ON_BN_CLICKED(5281, OnReferenzgebaeude)
ON_CBN_SELCHANGE(5307, OnRegelwerk)
ON_CBN_SELCHANGE(5306, OnGebaeudeLage)
ON_NOTIFY(DTN_DATETIMECHANGE, 5311, OnAusstellungsdatum)
ON_BN_CLICKED(5224, OnGebaeudetyp)
ON_BN_CLICKED(5316, OnRegistrierung)
ON_BN_CLICKED(5209, OnSonderregelungen)
ON_MESSAGE(WM_HT_HELPTOPIC, OnHelpTopic)
ON_VIEW_CREATE()
ON_WM_SHOWWINDOW()
END_MESSAGE_MAP()

CKalmAllgemeineAngabenPage::CKalmAllgemeineAngabenPage() : CQuoformView(IDD) {}

CKalmAllgemeineAngabenPage::~CKalmAllgemeineAngabenPage() = default;

// Calls CWnd directly, so an OnNotify in CQuoformView would be passed over. The message map is
// still searched, which the date handler depends on.
BOOL CKalmAllgemeineAngabenPage::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  return CWnd::OnNotify(wParam, lParam, pResult);
}

void CKalmAllgemeineAngabenPage::OnShowWindow(BOOL bShow, UINT nStatus) { CQuoformView::OnShowWindow(bShow, nStatus); }

LRESULT CKalmAllgemeineAngabenPage::OnHelpTopic(WPARAM wParam, LPARAM lParam) {
  return kalm::pages::AnswerHelpStart(wParam, lParam, kalm::pages::kHilfeStartBackslash);
}

// The edition combo can be filled only after the base class has run the first exchange, as
// DDX_Control binds it there. That exchange found no entries to select, so a second one at the end
// sets the selections.
void CKalmAllgemeineAngabenPage::OnInitialUpdate() {
  m_pVariante = GetAktuelleVariante();
  CQuoformView::OnInitialUpdate();
  m_cbRegelwerk.ResetContent();
  for (const auto& r : kRegelwerke) {
    const int i = m_cbRegelwerk.AddString(r.text);
    if (i >= 0) m_cbRegelwerk.SetItemData(i, static_cast<DWORD_PTR>(r.regelwerk));
  }
  FillGebaeudeLageCombo();
  UpdateData(FALSE);
}

// Rebuilds the position entries with the limit value for the present A_N. The loop index is at
// once the table row, the combo position and the stored m_nGebaeudeLage, so kLagen must keep its
// order. ResetContent loses the selection, which Laden sets again.
void CKalmAllgemeineAngabenPage::FillGebaeudeLageCombo() {
  // On the first load the combo is not bound yet, because Laden runs before the DDX calls; then
  // there is nothing to fill.
  if (m_cbGebaeudeLage.GetSafeHwnd() == nullptr || m_pVariante == nullptr) return;
  m_cbGebaeudeLage.ResetContent();
  const double A_N = m_pVariante->GetAN(false);
  for (int lage = 0; lage < static_cast<int>(std::size(kLagen)); ++lage) {
    CString text;
    text.Format(kLagen[lage], GetHTStrichMaxTabelle(lage, A_N));
    m_cbGebaeudeLage.AddString(text);
  }
}

void CKalmAllgemeineAngabenPage::RefreshPageReport() { kalm::pages::ShowVariantReport(m_pVariante); }

// Declares the whole variant out of date and then shows its report again. The handlers call it
// after writing to the variant, so the report reflects the new input.
void CKalmAllgemeineAngabenPage::ApplyPageChanges() {
  kalm::pages::ApplyVariantChanges(m_pVariante, kalm::pages::Invalidierung::Komplett);
  RefreshPageReport();
}

// Brings the variant's values into the page's members and controls, and enables what fits its
// category, certificate kind and edition. DoDataExchange calls it before the DDX calls, which then
// carry the members to the screen.
void CKalmAllgemeineAngabenPage::Laden() {
  // The current variant is asked for on every load, so the page follows a switch. If there is
  // none, the page stays with the one it had.
  if (CKalmVariante* aktuell = GetAktuelleVariante()) m_pVariante = aktuell;
  CKalmVariante* v = m_pVariante;
  if (v == nullptr) return;
  v->UpdateEingabeSeiten();

  bool basis = IsBasisVariante(v);
  // For a reference variant the base tick follows the variant it belongs to, as the reference is
  // looked up through its owner.
  if (v->m_bIstReferenz) {
    CKalmVariante* owner = FindVarianteZuReferenz(v);
    basis = owner != nullptr && IsBasisVariante(owner);
  }
  FillGebaeudeLageCombo();
  CheckDlgButton(5280, basis ? BST_CHECKED : BST_UNCHECKED);
  ShowDlgItem(5281, v->m_pReferenz != nullptr || v->m_bIstReferenz);
  CheckDlgButton(5281, v->m_bIstReferenz ? BST_CHECKED : BST_UNCHECKED);

  m_nGebaeudeZustand = v->enGebaeudeZustand;
  m_nGebaeudeKategorie = v->GetGebaeudeKategorie();
  m_nAusweisArt = v->enAusweisArt;
  m_nEingabeVerfahren = v->enEingabeVerfahren;
  m_strBezeichnung = v->Bezeichnung();
  m_bKellerBeheizt = v->m_bKellerBeheizt;
  m_nRechtsstand = v->GetRechtsstand();

  m_dtDatum.SetTime(v->m_Ausstellungsdatum);
  EnableDlgItem(5311, true);
  CString typ = KalmText("Geb\u00e4udetyp: ");
  if (CProjekt* projekt = htPrj()) typ += projekt->getGebTypName();
  SetDlgItemText(5223, typ);
  SetDlgItemText(5318, v->m_strRegistriernummer);

  // Stored values no entry stands for select nothing.
  if (m_cbGebaeudeLage.GetSafeHwnd() != nullptr) {
    const int lage = v->m_nGebaeudeLage;
    m_cbGebaeudeLage.SetCurSel(lage >= 0 && lage < m_cbGebaeudeLage.GetCount() ? lage : -1);
  }
  // Selects by item data, the edition number stored in OnInitialUpdate.
  SelectComboItemByData(&m_cbRegelwerk, v->enRegelwerk);
  EnableDlgItem(5307, true);

  const bool wohnen = v->IsWohngebaeude();
  const bool bedarf = v->enAusweisArt == 0;
  EnableDlgItem(5316, v->IsEdition2014() || v->IsEditionGEG());
  EnableDlgItem(5283, true);
  EnableDlgItem(5284, true);
  // The position counts only for a residential building with enAusweisArt 0 and an edition before
  // GEG; in any other case the combo is locked but still shows the stored position.
  EnableDlgItem(5306, wohnen && bedarf && !v->IsEditionGEG());
  for (int id : kStatusWohnen) EnableDlgItem(id, wohnen);
  EnableDlgItem(5363, v->IsEinZweifamilienhaus());
  for (int id : kStatusNichtWohnen) EnableDlgItem(id, !wohnen);
  EnableDlgItem(5205, bedarf);
  EnableDlgItem(5203, bedarf);
  EnableDlgItem(5012, bedarf && wohnen && v->enGebaeudeZustand == 2);
  EnableDlgItem(5209, bedarf);
  SetDlgItemText(5212, v->enAusweisArt == 1
                           ? CString()
                           : KalmText("Ausschlaggebende Sonderregel:\r\n\r\nKeine Sonderregelung zutreffend."));
  // The radios for the legal status are hidden on every load, whatever the edition. The exchange
  // still reads and writes their group, so the controls must stay in the dialog.
  for (int id : kRechtsstand) {
    EnableDlgItem(id, v->IsEditionGEG());
    ShowDlgItem(id, false);
  }
  ShowDlgItem(5373, false);
  RefreshPageReport();
}

// Writes back only what differs from the variant, so that an exchange without a change triggers no
// recalculation. DoDataExchange calls it after the DDX calls, when the members hold the screen's
// values. All changes are gathered first and applied once.
void CKalmAllgemeineAngabenPage::Speichern() {
  CKalmVariante* v = m_pVariante;
  if (v == nullptr) return;
  bool geaendert = false;
  // A group with no radio checked gives -1: nothing chosen, nothing written.
  if (m_bKellerBeheizt != v->m_bKellerBeheizt) {
    v->m_bKellerBeheizt = m_bKellerBeheizt;
    geaendert = true;
  }
  if (m_nGebaeudeZustand >= 0 && m_nGebaeudeZustand != v->enGebaeudeZustand) {
    v->SetGebaeudeZustand(m_nGebaeudeZustand);
    geaendert = true;
  }
  if (m_nAusweisArt >= 0 && m_nAusweisArt != v->enAusweisArt) {
    v->enAusweisArt = m_nAusweisArt;
    geaendert = true;
  }
  if (m_nEingabeVerfahren >= 0 && m_nEingabeVerfahren != v->enEingabeVerfahren) {
    v->SetEingabeVerfahren(m_nEingabeVerfahren);
    geaendert = true;
  }
  if (m_strBezeichnung != v->Bezeichnung()) {
    v->setBezeichnung(m_strBezeichnung);
    geaendert = true;
  }
  if (m_nRechtsstand >= 0 && m_nRechtsstand != v->GetRechtsstand()) v->SetRechtsstand(m_nRechtsstand);
  if (geaendert) ApplyPageChanges();
}

// Loading runs before the DDX calls and saving after them; the other order would show or store the
// values of the previous exchange. Each UpdateData of the handlers thus passes through Laden or
// Speichern.
void CKalmAllgemeineAngabenPage::DoDataExchange(CDataExchange* pDX) {
  if (!pDX->m_bSaveAndValidate) Laden();
  CQuoformView::DoDataExchange(pDX);
  DDX_Radio(pDX, 5283, m_nAusweisArt);
  // The group of the building's category as it is at this exchange.
  const bool wohnen = m_pVariante != nullptr ? m_pVariante->IsWohngebaeude() : m_nGebaeudeKategorie < 2;
  DDX_Radio(pDX, wohnen ? 5004 : 5009, m_nGebaeudeZustand);
  DDX_Check(pDX, 5363, m_bKellerBeheizt);
  DDX_Radio(pDX, 5205, m_nEingabeVerfahren);
  DDX_Text(pDX, 5279, m_strBezeichnung);
  DDX_Control(pDX, 5306, m_cbGebaeudeLage);
  DDX_Control(pDX, 5307, m_cbRegelwerk);
  DDX_Control(pDX, 5311, m_dtDatum);
  DDX_Radio(pDX, 5206, m_nRechtsstand);
  if (pDX->m_bSaveAndValidate) Speichern();
}

// The first exchange saves the newly chosen building state. The procedure is set to 2 only after
// that, because Speichern would otherwise put the old radio choice back; the last exchange shows
// the result.
void CKalmAllgemeineAngabenPage::OnBestandVor1995() {
  if (!UpdateData(TRUE)) return;
  if (m_pVariante != nullptr) m_pVariante->SetEingabeVerfahren(2);
  UpdateData(FALSE);
}

// Makes the shown variant the base of the project. A reference variant is refused, and the present
// base cannot be switched off, only replaced by ticking another one. The final exchange resets the
// tick after a refusal.
void CKalmAllgemeineAngabenPage::OnBasisvariante() {
  UpdateData(TRUE);
  CKalmVariante* v = m_pVariante;
  if (v == nullptr) return;
  if (v->m_bIstReferenz) {
    AfxMessageBox(KalmText("Die Referenzvariante kann nicht ver\u00e4ndert werden!"), MB_OK);
  } else if (IsBasisVariante(v)) {
    AfxMessageBox(KalmText("Die Basisvariante kann nur \u00fcber das Einschalten\neiner anderen Variante umgestellt werden!"),
                  MB_OK);
  } else if (CKalmProjektItem* projekt = GetProjektItem()) {
    // The old base is fetched before the index changes, since afterwards GetBasisVariante would
    // deliver the new one. Both then rename their references, as both have changed their role.
    CKalmVariante* alt = GetBasisVariante();
    projekt->m_nBasisIndex = GetVarianteIndex(v);
    if (alt != nullptr) alt->RenameRefs();
    v->RenameRefs();
    // The index is saved with the project, and economy and scale relate to the base.
    htMarkModified();
    CalculateAlleVarianten(projekt, true);
  }
  UpdateData(FALSE);
}

// Switches between a variant and its reference building by a flag on the owning variant. The
// closing UpdateData makes Laden ask for the current variant again, so the page can move to the
// other one.
void CKalmAllgemeineAngabenPage::OnReferenzgebaeude() {
  if (!UpdateData(TRUE)) return;
  CKalmVariante* v = m_pVariante;
  if (v == nullptr) return;
  if (!v->m_bIstReferenz) {
    v->m_bZeigeReferenz = 1;
    AfxMessageBox(L"Das Referenzgeb\u00e4ude kann in diesem Modus lediglich gesichtet werden.\n"
                  L"\u00c4nderungen am Referenzgeb\u00e4ude werden nicht \u00fcbernommen!",
                  MB_OK);
  } else if (CKalmVariante* owner = FindVarianteZuReferenz(v)) {
    // The flag sits with the owner, so the way back from the reference has to look that variant up
    // first.
    owner->m_bZeigeReferenz = 0;
  }
  UpdateData(FALSE);
}

void CKalmAllgemeineAngabenPage::OnRegelwerk() {
  if (!UpdateData(TRUE)) return;
  const int i = m_cbRegelwerk.GetCurSel();
  if (i >= 0 && m_pVariante != nullptr) {
    const int regelwerk = static_cast<int>(m_cbRegelwerk.GetItemData(i));
    // Choosing the same edition again does nothing, which saves setting it anew and recalculating.
    if (regelwerk != m_pVariante->enRegelwerk) {
      m_pVariante->SetRegelwerk(regelwerk);
      ApplyPageChanges();
    }
  }
  UpdateData(FALSE);
}

void CKalmAllgemeineAngabenPage::OnGebaeudeLage() {
  if (!UpdateData(TRUE)) return;
  const int lage = m_cbGebaeudeLage.GetCurSel();
  if (lage >= 0 && m_pVariante != nullptr && lage != m_pVariante->m_nGebaeudeLage) {
    m_pVariante->SetGebaeudeLage(lage);
    ApplyPageChanges();
  }
  UpdateData(FALSE);
}

// Takes the day from the notification, not from the control. After a cancel nothing is applied,
// and the last exchange puts the variant's stored date back into the control.
void CKalmAllgemeineAngabenPage::OnAusstellungsdatum(NMHDR* pNMHDR, LRESULT* pResult) {
  if (pResult != nullptr) *pResult = 0;
  if (!UpdateData(TRUE)) return;
  const auto* change = reinterpret_cast<const NMDATETIMECHANGE*>(pNMHDR);
  if (change != nullptr && m_pVariante != nullptr) {
    // The picked day at midnight; a day the conversion refuses stays marked invalid.
    const COleDateTime datum(change->st.wYear, change->st.wMonth, change->st.wDay, 0, 0, 0);
    if (m_pVariante->SetDatumMitRegelwerk(datum) != IDCANCEL) ApplyPageChanges();
  }
  UpdateData(FALSE);
}

// Only a dialog result of 1 counts as a change. The load afterwards also renews the building
// type's name, which Laden reads from the project.
void CKalmAllgemeineAngabenPage::OnGebaeudetyp() {
  if (htDialogGebaeudeDaten(true) != 1) return;
  ApplyPageChanges();
  UpdateData(FALSE);
}

void CKalmAllgemeineAngabenPage::OnRegistrierung() {
  if (!UpdateData(TRUE)) return;
  // Checked after the exchange, so other pending input is already saved; for a reference variant
  // the dialog does not open.
  if (kalm::pages::RefuseOnReferenz(m_pVariante)) return;
  {
    // The inner block ends the guard's lifetime before the changes are applied. The guard is
    // declared ahead of the dialog, so the dialog is destroyed first and has it for its whole
    // life.
    CModulResourceGuard guard;
    CRegistrierungDlg dlg(this);
    dlg.m_pVariante = m_pVariante;
    dlg.DoModal();
  }
  ApplyPageChanges();
  UpdateData(FALSE);
}

void CKalmAllgemeineAngabenPage::OnSonderregelungen() {
  // Must stand before the dialog, so that it is in force while the dialog is constructed, shown
  // and destroyed.
  CModulResourceGuard guard;
  CKalmSonderregelungenPage dlg;
  dlg.DoModal();
}
