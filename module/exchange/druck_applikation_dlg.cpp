// The print-application dialog: the mode, the registration number, and for the registering
// mode the account, issue date, postcode and state, checked before the hand-over.
#include "exchange/druck_applikation_dlg.h"

#include "QHTBase.h"
#include "exchange/bundesland.h"
#include "exchange/druck_applikation.h"
#include "exchange/energieausweis_xml.h"
#include "exchange/fuehrende_zahl.h"
#include "exchange/registrierung_dlg.h"
#include "frame/globals.h"
#include "frame/resource_guard.h"
#include "frame/uebersetzen.h"
#include "frame/variante.h"
#include "mfc/ddx.h"
#include "mfc/msgbox.h"

namespace {

constexpr int kKeinCode = -2;  // no entry of the state list carries it

void Hinweis(const char* text) { AfxMessageBox(KalmText(text), MB_OK | MB_ICONINFORMATION); }

// Read from the project at each call, so the checks and the dialog see the current postcode;
// without a project it is empty.
CString Plz() {
  CProjekt* prj = htPrj();
  return prj != nullptr ? prj->GetText(enPrjText::GebPlz) : CString();
}

}  // namespace

bool PruefeVorDruckApplikation(const CKalmVariante* v, const DibtBenutzerdaten& konto, int modus) {
  if (modus != 2) return true;
  // A stored digest counts as a given password, as in the registration dialog.
  if (konto.m_strBenutzername.IsEmpty() || !HatPasswort(konto)) {
    Hinweis("Die Benutzerdaten müssen zuvor eingegeben werden.");
    return false;
  }
  // The chosen state and the state derived from the postcode must each be valid, but they are not
  // compared: a postcode belonging to another state passes.
  if (v == nullptr || v->m_nBundesland == kBundeslandUngueltig ||
      GetBundeslandAusPlz(GetFuehrendeZahl(Plz())) == kBundeslandUngueltig) {
    Hinweis("Das Bundesland und die Postleitzahl müssen gültig eingestellt werden.");
    return false;
  }
  // Looks at the text, not the number, so that a lost leading zero is noticed: "1067" has four
  // characters and is refused, "01067" passes.
  if (Plz().GetLength() != 5) {
    Hinweis("Die Postleitzahl muss fünfstellig sein. Ggf muss mit einer Null vervollständigt werden.");
    return false;
  }
  return true;
}

IMPLEMENT_DYNCREATE(CDruckApplikationDlg, CDialogExt)

BEGIN_MESSAGE_MAP(CDruckApplikationDlg, CDialogExt)
  ON_EN_KILLFOCUS(5312, OnDialogControlChangedChecked)
  ON_EN_KILLFOCUS(5313, OnDialogControlChangedChecked)
  ON_BN_CLICKED(5314, OnDialogControlChangedChecked)
  ON_EN_CHANGE(5318, OnChangeRegistrierschluessel)
  ON_EN_CHANGE(5320, OnChangePostleitzahl)
  ON_BN_CLICKED(5350, OnModus)
  ON_BN_CLICKED(5351, OnModus)
  ON_BN_CLICKED(5352, OnModus)
  ON_BN_CLICKED(5349, OnDruckapplikationAusfuehren)
  ON_NOTIFY(DTN_DATETIMECHANGE, 5311, OnDatetimechangeAusstellungsdatum)
  ON_CBN_SELCHANGE(5319, OnSelchangeBundesland)
END_MESSAGE_MAP()

CDruckApplikationDlg::CDruckApplikationDlg(CWnd* pParent) : CDialogExt(IDD, pParent) {
  // The order matters: clearing after the load would discard the stored account.
  LoescheBenutzerdaten(m_Benutzerdaten);
  LadeBenutzerdaten(m_Benutzerdaten);
}

// The account is stored when the dialog object ends, however the dialog was closed, and with the
// values of the last successful UpdateData(TRUE).
CDruckApplikationDlg::~CDruckApplikationDlg() {
  // A failed write is on the output pane already.
  SpeichereBenutzerdaten(m_Benutzerdaten);
}

INT_PTR CDruckApplikationDlg::DoModal() {
  // Lives until the modal loop has returned, so the dialog's whole run falls under the guard.
  CModulResourceGuard guard;
  return CDialogExt::DoModal();
}

BOOL CDruckApplikationDlg::OnInitDialog() {
  // The dialog's id goes into the high word. This first step also attaches the controls through
  // the data exchange, which the state list needs before it is filled.
  DialogEx::OnInitDialog(static_cast<DWORD>(IDD) << 16, g_pTranslation);
  FuelleBundeslaender(m_Bundesland);
  // The list must be filled before an entry can be selected. Without a variant a code is passed
  // that matches none.
  WaehleBundesland(m_Bundesland, m_pVariante != nullptr ? m_pVariante->m_nBundesland : kKeinCode);
  UpdateControls();
  // A second load is needed for the date: during the first one the date control is not yet
  // attached when its turn comes, and DoDataExchange skips it.
  UpdateData(FALSE);
  return TRUE;
}

void CDruckApplikationDlg::DoDataExchange(CDataExchange* pDX) {
  CDialogExt::DoDataExchange(pDX);
  if (!pDX->m_bSaveAndValidate && m_pVariante != nullptr) {
    // The postcode belongs to the project and is only displayed here. Postcode, date and state are
    // not read back by this exchange; their own change handlers take them over.
    SetDlgItemText(5320, Plz());
    if (m_Ausstellungsdatum.GetSafeHwnd() != nullptr) m_Ausstellungsdatum.SetTime(m_pVariante->m_Ausstellungsdatum);
    // A certificate with a number is registered already.
    if (!m_pVariante->m_strRegistriernummer.IsEmpty() && m_nModus == 2) m_nModus = 0;
  }
  DDX_Control(pDX, 5311, m_Ausstellungsdatum);
  DDX_Control(pDX, 5319, m_Bundesland);
  DDX_Check(pDX, 5314, m_Benutzerdaten.m_bSpeichern);
  // The radio group starts at 5350, so 5352 is mode 2. This has to follow the correction above, or
  // the buttons would show the mode from before it.
  DDX_Radio(pDX, 5350, m_nModus);
  DDX_Text(pDX, 5313, m_Benutzerdaten.m_strBenutzername);
  DDX_Text(pDX, 5312, m_Benutzerdaten.m_strPasswort);
  // Bound directly to the variant, so saving the dialog's data writes the number straight into the
  // certificate.
  if (m_pVariante != nullptr) DDX_Text(pDX, 5318, m_pVariante->m_strRegistriernummer);
}

void CDruckApplikationDlg::UpdateControls() {
  const bool registrieren = m_nModus == 2;
  for (int id : {5067, 5068, 5069, 5070, 5071, 5311, 5312, 5313, 5314, 5320, 5319}) EnableDlgItem(id, registrieren);
  // 5352 is the button of mode 2: it can be chosen only while there is a variant without a
  // registration number.
  EnableDlgItem(5352, m_pVariante != nullptr && m_pVariante->m_strRegistriernummer.IsEmpty());
}

void CDruckApplikationDlg::OnDialogControlChangedChecked() {
  // Loads back only after a successful read; otherwise the reload would overwrite the input that
  // was refused.
  if (UpdateData(TRUE)) UpdateData(FALSE);
}

void CDruckApplikationDlg::OnModus() {
  // The clicked button reaches m_nModus only through this read, and UpdateControls decides by
  // m_nModus.
  if (!UpdateData(TRUE)) return;
  UpdateControls();
  UpdateData(FALSE);
}

void CDruckApplikationDlg::OnChangeRegistrierschluessel() {
  if (m_pVariante == nullptr) return;
  const CString text = GetDlgItemTextW(5318);
  // The change message can also come without a new value, for instance when the dialog sets the
  // field itself. The comparison keeps that from marking the project as modified.
  if (text != m_pVariante->m_strRegistriernummer) {
    m_pVariante->m_strRegistriernummer = text;
    UpdateControls();
    htMarkModified();
  }
  // With a number in mode 2 this load chooses the preview; the enabled states stay until the
  // next mode click.
  UpdateData(FALSE);
}

void CDruckApplikationDlg::OnChangePostleitzahl() {
  if (m_pVariante == nullptr) return;
  UebernimmPostleitzahl(*m_pVariante, GetDlgItemTextW(5320), m_Bundesland);
}

void CDruckApplikationDlg::OnSelchangeBundesland() {
  // Evaluated from left to right: the variant is tested before it is dereferenced, and a state
  // that is not taken over causes no reload.
  if (!UpdateData(TRUE) || m_pVariante == nullptr || !UebernimmBundesland(*m_pVariante, m_Bundesland)) return;
  UpdateData(FALSE);
}

void CDruckApplikationDlg::OnDatetimechangeAusstellungsdatum(NMHDR* pNMHDR, LRESULT* pResult) {
  // The notification's header is the first member of NMDATETIMECHANGE, which makes the cast valid
  // for this message.
  if (m_pVariante != nullptr) UebernimmAusstellungsdatum(*m_pVariante, *reinterpret_cast<NMDATETIMECHANGE*>(pNMHDR));
  *pResult = 0;
  UpdateData(FALSE);
}

void CDruckApplikationDlg::OnDruckapplikationAusfuehren() {
  // Brings the fields into the members first, so the checks and the hand-over work on what the
  // user sees.
  if (!UpdateData(TRUE)) return;
  if (!PruefeVorDruckApplikation(m_pVariante, m_Benutzerdaten, m_nModus)) return;
  // A fresh object for each click: it borrows the variant and takes the mode, and nothing of an
  // earlier hand-over remains in it.
  CEnergieausweisXML xml;
  xml.m_pVariante = m_pVariante;
  xml.m_nModus = m_nModus;
  // The hand-over reports its own outcome.
  StartDruckApplikation(xml, false);
}
