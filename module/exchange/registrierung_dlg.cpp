// The registration dialog: account, issue date, postcode and state of one variant, and the
// registry's four commands, each on a request record of its own.
#include "exchange/registrierung_dlg.h"

#include "QHTBase.h"
#include "exchange/bundesland.h"
#include "exchange/dibt_anfrage.h"
#include "exchange/dibt_service.h"
#include "exchange/fuehrende_zahl.h"
#include "exchange/schema_pruefung.h"
#include "frame/globals.h"
#include "frame/resource_guard.h"
#include "frame/uebersetzen.h"
#include "frame/variante.h"
#include "mfc/ddx.h"
#include "mfc/msgbox.h"
#include "mfc/winapp.h"
#include "trav/regutil.h"

namespace {

// Edits the account, date, postcode and state of one variant and sends its requests to the
// registry. A command handler reads the controls with UpdateData(TRUE), has FuelleDibtAnfrage fill
// a local request and passes it to FuehreAus, which sends it and shows the answer; the Pruefe
// functions come before that wherever the command has preconditions. The free functions get
// variant and account as parameters and need no dialog. The postcode lives in the host project,
// while state, date and number live in the variant. m_pVariante must be set before DoModal; the
// command handlers stop when it is null.
constexpr int kKeinCode = -2;  // no entry of the state list carries it

void Hinweis(const CString& text) { AfxMessageBox(text, MB_OK | MB_ICONINFORMATION); }

// Read afresh from the host project at each call; without a project it is empty, which the
// five-character checks refuse.
CString Plz() {
  CProjekt* prj = htPrj();
  return prj != nullptr ? prj->GetText(enPrjText::GebPlz) : CString();
}

}  // namespace

int CRegistrierungDlg::s_bSandbox = 0;
int CRegistrierungDlg::s_bAnfrageKopie = 0;

// Needs a successful read and exactly 1; a missing value or a 2 counts as off.
bool IsDibtDebugModus() {
  int wert = 0;
  return CRegUtil::GetProfileIntCurUser(wert, kExchangeSettingsKey, kDebugModeValue) && wert == 1;
}

// The variant is marked before the project calculates. Without a project the marks stay and
// nothing is calculated.
void RecalcVariante(CKalmVariante& v) {
  htMarkModified();
  v.SetModifiedKomplett();
  v.NeedToCalc(0, false, nullptr, nullptr);
  if (CProjekt* prj = htPrj()) prj->Calculate(false);
}

void FuelleBundeslaender(CComboBox& states) {
  states.ResetContent();
  for (int code = kBundeslandUngueltig; code < kBundeslaender; ++code) {
    const int i = states.AddString(GetBundeslandName(code));
    // The code travels as item data, so lookups do not depend on list positions. The step through
    // INT_PTR keeps the sign, so -1 comes back as -1.
    states.SetItemData(i, static_cast<DWORD_PTR>(static_cast<INT_PTR>(code)));
  }
}

// Searches by item data, not by name or position; a code that no entry carries clears the
// selection.
void WaehleBundesland(CComboBox& states, int code) {
  for (int i = 0; i < states.GetCount(); ++i) {
    if (static_cast<int>(static_cast<INT_PTR>(states.GetItemData(i))) == code) {
      states.SetCurSel(i);
      return;
    }
  }
  states.SetCurSel(-1);
}

bool UebernimmPostleitzahl(CKalmVariante& v, const CString& text, CComboBox& states) {
  CProjekt* prj = htPrj();
  // Besides saving work, this stops an echo: DoDataExchange writes the stored postcode into the
  // field, which can raise the change notification that leads here. Without the test such a
  // refresh would replace a state chosen by hand with the one derived from the postcode.
  if (prj == nullptr || text == prj->GetText(enPrjText::GebPlz)) return false;
  CString plz = text;
  plz.Trim();
  prj->SetText(enPrjText::GebPlz, plz);
  // The state follows from the number, not the text: " 01067" is stored as "01067" and looked up
  // as 1067.
  v.m_nBundesland = GetBundeslandAusPlz(GetFuehrendeZahl(plz));
  WaehleBundesland(states, v.m_nBundesland);
  htMarkModified();
  return true;
}

bool UebernimmBundesland(CKalmVariante& v, CComboBox& states) {
  const int i = states.GetCurSel();
  // GetCurSel answers a negative index when nothing is selected.
  if (i < 0) return false;
  const int code = static_cast<int>(static_cast<INT_PTR>(states.GetItemData(i)));
  // Recalculates only on a real change. The answer is true either way, since it tells that a state
  // is selected, not that it changed.
  if (code != v.m_nBundesland) {
    v.m_nBundesland = code;
    RecalcVariante(v);
  }
  return true;
}

int UebernimmAusstellungsdatum(CKalmVariante& v, const NMDATETIMECHANGE& change) {
  const COleDateTime datum(change.st.wYear, change.st.wMonth, change.st.wDay, 0, 0, 0);
  // An invalid date also ends without storing or recalculating, but answers 0 and not the 2 of a
  // cancelled question.
  if (datum.GetStatus() != COleDateTime::valid) return 0;
  const int antwort = v.SetDatumMitRegelwerk(datum);
  if (antwort != 2) RecalcVariante(v);
  return antwort;
}

IMPLEMENT_DYNCREATE(CRegistrierungDlg, CDialogExt)

BEGIN_MESSAGE_MAP(CRegistrierungDlg, CDialogExt)
  ON_EN_KILLFOCUS(5313, OnDialogControlChangedChecked)
  ON_EN_KILLFOCUS(5312, OnDialogControlChangedChecked)
  ON_BN_CLICKED(5314, OnDialogControlChangedChecked)
  ON_BN_CLICKED(5322, OnDialogControlChangedChecked)
  ON_EN_KILLFOCUS(5318, OnKillfocusRegistrierschluessel)
  ON_EN_CHANGE(5320, OnChangePostleitzahl)
  ON_CBN_SELCHANGE(5319, OnSelchangeBundesland)
  ON_NOTIFY(DTN_DATETIMECHANGE, 5311, OnDatetimechangeAusstellungsdatum)
  ON_BN_CLICKED(5315, OnRegistrierungAnfordern)
  ON_BN_CLICKED(5316, OnKontrolldatenUebermitteln)
  ON_BN_CLICKED(5317, OnKontingentAbfragen)
  ON_BN_CLICKED(5364, OnKontrolldatenPruefen)
END_MESSAGE_MAP()

CRegistrierungDlg::CRegistrierungDlg(CWnd* pParent) : CDialogExt(IDD, pParent) {
  // Cleared first, so that a field the load does not fill has a defined value.
  LoescheBenutzerdaten(m_Benutzerdaten);
  LadeBenutzerdaten(m_Benutzerdaten);
}

CRegistrierungDlg::~CRegistrierungDlg() {
  // A failed write is on the output pane already.
  SpeichereBenutzerdaten(m_Benutzerdaten);
}

INT_PTR CRegistrierungDlg::DoModal() {
  // Must live for the whole modal loop, hence a named local: its destructor restores the resources
  // when DoModal returns.
  CModulResourceGuard guard;
  return CDialogExt::DoModal();
}

BOOL CRegistrierungDlg::OnInitDialog() {
  DialogEx::OnInitDialog(static_cast<DWORD>(IDD) << 16, g_pTranslation);
  // Filling comes before selecting, since the selection searches the entries. Both need the combo
  // box attached to its window, which the data exchange does.
  FuelleBundeslaender(m_Bundesland);
  // Without a variant nothing is selected; -1 would not do here, because the list has an entry
  // with that code.
  WaehleBundesland(m_Bundesland, m_pVariante != nullptr ? m_pVariante->m_nBundesland : kKeinCode);
  SetReadOnly(5318, false);
  const bool debug = IsDibtDebugModus();
  // The switches are static and outlive the dialog. Once the debug mode is off their boxes are
  // hidden, so a value left set would keep steering requests unseen.
  if (!debug) s_bSandbox = s_bAnfrageKopie = 0;
  for (int id : {5322, 5323, 5364}) ShowDlgItem(id, debug);
  UpdateData(FALSE);
  return TRUE;
}

void CRegistrierungDlg::DoDataExchange(CDataExchange* pDX) {
  CDialogExt::DoDataExchange(pDX);
  // Runs only when loading the controls, and before the DDX calls below. On the first pass the
  // date picker is therefore not attached yet, which the window test catches; a later
  // UpdateData(FALSE) sets the date.
  if (!pDX->m_bSaveAndValidate && m_pVariante != nullptr) {
    // Other editions cannot be registered, so the request button, the postcode and the state are
    // disabled for them.
    const bool registrierbar = m_pVariante->IsEdition2014() || m_pVariante->IsEditionGEG();
    for (int id : {5315, 5320, 5319}) EnableDlgItem(id, registrierbar);
    SetDlgItemText(5320, Plz());
    SetDlgItemText(5321, m_strAntwort);
    if (m_Ausstellungsdatum.GetSafeHwnd() != nullptr) m_Ausstellungsdatum.SetTime(m_pVariante->m_Ausstellungsdatum);
    // Trimmed before the test, so a number of blanks counts as none and keeps upload and check
    // disabled.
    m_pVariante->m_strRegistriernummer.Trim();
    const bool nummer = !m_pVariante->m_strRegistriernummer.IsEmpty();
    EnableDlgItem(5316, nummer);
    EnableDlgItem(5364, nummer);
  }
  DDX_Control(pDX, 5311, m_Ausstellungsdatum);
  DDX_Control(pDX, 5319, m_Bundesland);
  DDX_Check(pDX, 5314, m_Benutzerdaten.m_bSpeichern);
  DDX_Check(pDX, 5322, s_bSandbox);
  DDX_Check(pDX, 5323, s_bAnfrageKopie);
  DDX_Text(pDX, 5313, m_Benutzerdaten.m_strBenutzername);
  DDX_Text(pDX, 5312, m_Benutzerdaten.m_strPasswort);
  // Bound straight to the variant: every UpdateData(TRUE) overwrites its number. Code that needs
  // the old one must copy it beforehand.
  if (m_pVariante != nullptr) DDX_Text(pDX, 5318, m_pVariante->m_strRegistriernummer);
}

void CRegistrierungDlg::OnDialogControlChangedChecked() {
  // Reading and then writing back refreshes the enabled states. When validation fails the write is
  // skipped, so the user's input stays in the controls.
  if (UpdateData(TRUE)) UpdateData(FALSE);
}

namespace {

// Restricts only certificates of kind 0, which need procedure 0 and a residential building; other
// kinds pass.
bool PruefeVerfahren(const CKalmVariante& v) {
  if (v.enAusweisArt == 0 && v.enEingabeVerfahren != 0) {
    Hinweis(KalmText("Die Registrierung eines Energieausweises nach Bedarfsverfahren ist nur mit detailliertem "
                     "Hüllverfahren möglich."));
    return false;
  }
  if (v.enAusweisArt == 0 && !v.IsWohngebaeude()) {
    Hinweis(KalmText("Die Registrierung eines Energieausweises nach Bedarfsverfahren wird nur für Wohngebäude "
                     "unterstützt."));
    return false;
  }
  return true;
}

bool PruefeBenutzerdaten(const DibtBenutzerdaten& konto) {
  // A stored digest counts as a given password.
  if (konto.m_strBenutzername.IsEmpty() || !HatPasswort(konto)) {
    Hinweis(KalmText("Die Benutzerdaten müssen zuvor eingegeben werden."));
    return false;
  }
  return true;
}

bool PruefeBundeslandUndPlz(const CKalmVariante& v) {
  // Two separate tests: the state stored in the variant must be valid, and the postcode must lead
  // to a valid one.
  if (v.m_nBundesland == kBundeslandUngueltig || GetBundeslandAusPlz(GetFuehrendeZahl(Plz())) == kBundeslandUngueltig) {
    Hinweis(KalmText("Das Bundesland und die Postleitzahl müssen gültig eingestellt werden."));
    return false;
  }
  return true;
}

}  // namespace

// Stops at the first refusal, so the user sees one message at a time. The flag is cleared at the
// start and set only for an existing number, which lets the caller tell that refusal from the
// others.
bool PruefeVorRegistrierung(CKalmVariante& v, const DibtBenutzerdaten& konto, bool* nummerVorhanden) {
  if (nummerVorhanden != nullptr) *nummerVorhanden = false;
  if (!PruefeVerfahren(v)) return false;
  v.m_strRegistriernummer.Trim();
  if (!v.m_strRegistriernummer.IsEmpty()) {
    Hinweis(KalmText("Es ist bereits ein Registrierschlüssel ermittelt worden.") + L"\n\n" +
            KalmText("Eine neue Registrierung kann nur angefordert werden, wenn der existierende Schlüssel gelöscht "
                     "wird.") +
            L"\n\n" + KalmText("Hinweis: Der Registrierschlüssel ist nach dem Löschen unwiderruflich verloren."));
    if (nummerVorhanden != nullptr) *nummerVorhanden = true;
    return false;
  }
  if (!PruefeBenutzerdaten(konto) || !PruefeBundeslandUndPlz(v)) return false;
  // Counts characters because the number cannot show a lost zero: "1067" and "01067" both read as
  // 1067, and only the second passes.
  if (Plz().GetLength() != 5) {
    Hinweis(KalmText("Die Postleitzahl muss fünfstellig sein. Ggf muss mit einer Null vervollständigt werden."));
    return false;
  }
  return true;
}

// The counterpart of PruefeVorRegistrierung: here the number must exist. Trimming it changes the
// variant, hence the non-const reference.
bool PruefeVorUebermittlung(CKalmVariante& v, const DibtBenutzerdaten& konto) {
  if (!PruefeVerfahren(v)) return false;
  v.m_strRegistriernummer.Trim();
  if (v.m_strRegistriernummer.IsEmpty()) {
    Hinweis(KalmText("Es muss zuerst die Registrierung ermittelt werden."));
    return false;
  }
  // Asked of kind 0 only; other kinds pass without a four-character year of construction.
  if (v.enAusweisArt == 0 && v.m_Druckdaten.Baujahr.GetLength() != 4) {
    Hinweis(KalmText("Das Baujahr muss vierstellig eingegeben werden."));
    return false;
  }
  if (!PruefeBenutzerdaten(konto) || !PruefeBundeslandUndPlz(v)) return false;
  if (Plz().GetLength() != 5) {
    Hinweis(KalmText("Die Postleitzahl muss fünfstellig sein.\nGgf. muss mit einer Null auf 5 Stellen vervollständigt "
                     "werden."));
    return false;
  }
  return true;
}

bool PruefeKontingentAbfrage(const DibtBenutzerdaten& konto) { return PruefeBenutzerdaten(konto); }

int FrageUebermittlung(bool vollstaendig) {
  const CString hinweis =
      KalmText("Hinweis: Der Energieausweis kann kein zweites Mal zu einer Registriernummer übertragen werden.");
  // Both wordings ask whether to look over the data again, so Yes and Cancel hold the upload back
  // and No lets it go. Rewording the question would turn the meaning of the answers in the caller.
  if (vollstaendig) {
    return AfxMessageBox(KalmText("Der Energieausweis weist keine besonderen Fehlermeldungen auf.") + L"\n" +
                             KalmText("Möchten Sie Ihre Eingabedaten noch einmal überprüfen?") + L"\n\n" + hinweis,
                         MB_YESNOCANCEL | MB_ICONQUESTION);
  }
  return AfxMessageBox(KalmText("Der Energieausweis weist Fehlermeldungen auf (Reports beachten).") + L"\n" +
                           KalmText("Möchten Sie Ihre Daten noch einmal Überprüfen? (Empfehlung: "
                                    "Energieausweis-Voransicht ansehen)") +
                           L"\n\n" + hinweis,
                       MB_YESNOCANCEL | MB_ICONERROR);
}

bool IsAusweisVollstaendig(CKalmVariante* v) {
  if (v == nullptr) return false;
  constexpr double kNull = 1e-10;
  switch (v->enAusweisArt) {
    case 0: {
      if (!v->IsWohngebaeude()) return false;
      const double ve = v->GetVe(false);
      const double an = v->GetAN(false);
      // Zero within the tolerance means not determined: 1e-11 counts as missing, while 250.0 and
      // even a negative value count as present.
      return (ve > kNull || ve < -kNull) && (an > kNull || an < -kNull);
    }
    case 1: return v->m_Verbrauch.IsVollstaendig();
    default: return false;
  }
}

void FuelleDibtAnfrage(DibtAnfrage& a, CKalmVariante& v, const DibtBenutzerdaten& konto, int operation) {
  // Reset first, so a record used before carries nothing over into this request.
  ResetAnfrage(a);
  a.m_pVariante = &v;
  a.m_nOperation = operation;
  UebernimmBenutzerdaten(konto, a);
  // A quota query needs only the account, so the variant's data stay at their reset values.
  if (operation == DIBT_RESTKONTINGENT) return;
  a.m_bBedarfsausweis = v.enAusweisArt == 0 ? 1 : 0;
  a.m_bNeubau = v.enGebaeudeZustand == 0 ? 1 : 0;
  a.m_nBundesland = v.m_nBundesland;
  a.m_nGebaeudeart = v.IsWohngebaeude() ? 0 : 1;
  // Month and day are padded to two digits: 7 March 2024 becomes "2024-03-07".
  a.m_strAusstellungsdatum.Format(L"%d-%02d-%02d", v.m_Ausstellungsdatum.GetYear(), v.m_Ausstellungsdatum.GetMonth(),
                                  v.m_Ausstellungsdatum.GetDay());
  a.m_strPostleitzahl = Plz();
  if (operation == DIBT_DATENREGISTRATUR) a.m_strGesetzesgrundlage = v.IsEditionGEG() ? L"GEG-2020" : L"ENEV";
}

bool UebernimmRegistriernummer(CKalmVariante& v, const DibtAnfrage& a) {
  CString nummer = a.m_strRegistriernummer;
  nummer.Trim();
  // Without a returned number the variant keeps what it had and the project is not marked.
  if (nummer.IsEmpty()) {
    Hinweis(KalmText("Es konnte keine Registrierung ermittelt werden!\nBeachten Sie die Antwort."));
    return false;
  }
  v.m_strRegistriernummer = nummer;
  htMarkModified();
  return true;
}

// Pass registriert only for a registration; it makes the returned number go into the variant, so
// m_pVariante must not be null then.
bool CRegistrierungDlg::FuehreAus(DibtAnfrage& a, bool* registriert) {
  CWaitCursor warten;
  const bool ok = DibtServiceAufruf(a, s_bSandbox, s_bAnfrageKopie);
  m_strAntwort = a.m_strMeldung;
  // Whether a number came back decides here, independently of ok.
  if (registriert != nullptr) *registriert = UebernimmRegistriernummer(*m_pVariante, a);
  SetDlgItemText(5321, m_strAntwort);
  // Shows a new number and enables the commands that depend on it.
  UpdateData(FALSE);
  return ok;
}

void CRegistrierungDlg::OnRegistrierungAnfordern() {
  if (!UpdateData(TRUE) || m_pVariante == nullptr) return;
  bool nummerVorhanden = false;
  if (!PruefeVorRegistrierung(*m_pVariante, m_Benutzerdaten, &nummerVorhanden)) {
    // Focus goes to the number field, since the existing number must be deleted there before a new
    // request.
    if (nummerVorhanden) GotoDlgCtrl(GetDlgItem(5318));
    return;
  }
  DibtAnfrage a;
  FuelleDibtAnfrage(a, *m_pVariante, m_Benutzerdaten, DIBT_DATENREGISTRATUR);
  bool registriert = false;
  FuehreAus(a, &registriert);
}

void CRegistrierungDlg::OnKontrolldatenUebermitteln() {
  if (!UpdateData(TRUE) || m_pVariante == nullptr) return;
  if (!PruefeVorUebermittlung(*m_pVariante, m_Benutzerdaten)) return;
  if (FrageUebermittlung(IsAusweisVollstaendig()) != IDNO) return;
  DibtAnfrage a;
  FuelleDibtAnfrage(a, *m_pVariante, m_Benutzerdaten, DIBT_ZUSATZDATENERFASSUNG);
  if (!FuehreAus(a))
    Hinweis(KalmText("Die Daten des Energieausweises konnten nicht übermittelt werden!\nBeachten Sie die Antwort."));
}

void CRegistrierungDlg::OnKontingentAbfragen() {
  // The variant is needed even for the quota, because FuelleDibtAnfrage takes it by reference.
  if (!UpdateData(TRUE) || m_pVariante == nullptr) return;
  if (!PruefeKontingentAbfrage(m_Benutzerdaten)) return;
  DibtAnfrage a;
  FuelleDibtAnfrage(a, *m_pVariante, m_Benutzerdaten, DIBT_RESTKONTINGENT);
  if (!FuehreAus(a)) Hinweis(KalmText("Das Restkontingent konnte nicht übermittelt werden!\nBeachten Sie die Antwort."));
}

// Goes out without the Pruefe checks or the upload question. Its button is shown only in debug
// mode and enabled only when a number exists.
void CRegistrierungDlg::OnKontrolldatenPruefen() {
  if (!UpdateData(TRUE) || m_pVariante == nullptr) return;
  DibtAnfrage a;
  FuelleDibtAnfrage(a, *m_pVariante, m_Benutzerdaten, DIBT_KONTROLLDATEIPRUEFEN);
  if (!FuehreAus(a))
    Hinweis(KalmText("Die Daten des Energieausweises konnten nicht übermittelt werden!\nBeachten Sie die Antwort."));
}

void CRegistrierungDlg::OnKillfocusRegistrierschluessel() {
  if (m_pVariante == nullptr) return;
  m_pVariante->m_strRegistriernummer.Trim();
  // Copied before UpdateData(TRUE), which overwrites the variant's number with the field's text.
  const CString alt = m_pVariante->m_strRegistriernummer;
  if (!UpdateData(TRUE)) return;
  // Changing or clearing an existing number needs a Yes; a first entry is accepted without asking.
  if (!alt.IsEmpty() && alt != m_pVariante->m_strRegistriernummer) {
    // Shown untranslated.
    if (AfxMessageBox(L"Wollen Sie die bestehende Registrierung wirklich verändern?", MB_YESNOCANCEL | MB_ICONQUESTION) !=
        IDYES)
      m_pVariante->m_strRegistriernummer = alt;
  }
  // A typed number is kept with the project like a returned one.
  CString neu = m_pVariante->m_strRegistriernummer;
  neu.Trim();
  // After a refusal the old number is back, so the two are equal and the project is not marked.
  if (neu != alt) htMarkModified();
  UpdateData(FALSE);
}

void CRegistrierungDlg::OnChangePostleitzahl() {
  if (m_pVariante == nullptr) return;
  // Runs at each change of the text, so typing 10115 looks up 1, 10, 101 and so on. It reads the
  // field directly and leaves the other controls alone.
  UebernimmPostleitzahl(*m_pVariante, GetDlgItemTextW(5320), m_Bundesland);
}

void CRegistrierungDlg::OnSelchangeBundesland() {
  if (!UpdateData(TRUE) || m_pVariante == nullptr || !UebernimmBundesland(*m_pVariante, m_Bundesland)) return;
  UpdateData(FALSE);
}

void CRegistrierungDlg::OnDatetimechangeAusstellungsdatum(NMHDR* pNMHDR, LRESULT* pResult) {
  if (m_pVariante != nullptr) UebernimmAusstellungsdatum(*m_pVariante, *reinterpret_cast<NMDATETIMECHANGE*>(pNMHDR));
  *pResult = 0;
  // Also needed after a cancelled or invalid date: it puts the variant's unchanged date back into
  // the picker.
  UpdateData(FALSE);
}

// The leading :: reaches the free function; without it the name would resolve to this member.
bool CRegistrierungDlg::IsAusweisVollstaendig() { return ::IsAusweisVollstaendig(m_pVariante); }
