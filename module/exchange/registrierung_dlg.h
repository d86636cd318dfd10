// CRegistrierungDlg: the dialog "Energieausweis-Registrierung". The issuer requests a
// registration number for one variant, uploads its control data, asks for the remaining
// quota and, in the debug mode, has the registry check the control data.
#pragma once

#include "afx.h"
#include "exchange/dibt_benutzerdaten.h"
#include "mfc/combobox.h"
#include "mfc/controls.h"
#include "trav/dialogext.h"

class CKalmVariante;
class DibtAnfrage;

// DebugMode (dword, 1 on) of the exchange settings key: shows the sandbox and copy switches
// and the check command.
inline constexpr wchar_t kDebugModeValue[] = L"DebugMode";
bool IsDibtDebugModus();

// The handlers both registry dialogs share: the project marked modified, the variant
// marked and the project recalculated.
void RecalcVariante(CKalmVariante& v);
// A postcode typed into the dialog's field: stored trimmed in the host project, the state
// that follows from it set and selected in states. False when the text equals the stored one.
bool UebernimmPostleitzahl(CKalmVariante& v, const CString& text, CComboBox& states);
// The state list: codes -1 to 15, their names, the code as item data.
void FuelleBundeslaender(CComboBox& states);
void WaehleBundesland(CComboBox& states, int code);
// The state chosen in states: stored and recalculated when it differs. False when none is chosen.
bool UebernimmBundesland(CKalmVariante& v, CComboBox& states);
// The date a date picker reported: stored through the edition question; 2 when the user
// cancelled it (the old date stays), else recalculated.
int UebernimmAusstellungsdatum(CKalmVariante& v, const NMDATETIMECHANGE& change);

// The checks of the commands, each refusal a message box; true when the request may go.
// nummerVorhanden: the refusal was the number that is there already.
bool PruefeVorRegistrierung(CKalmVariante& v, const DibtBenutzerdaten& konto, bool* nummerVorhanden = nullptr);
bool PruefeVorUebermittlung(CKalmVariante& v, const DibtBenutzerdaten& konto);
bool PruefeKontingentAbfrage(const DibtBenutzerdaten& konto);
// The upload's Yes/No/Cancel question; only IDNO sends.
int FrageUebermittlung(bool vollstaendig);
bool IsAusweisVollstaendig(CKalmVariante* v);
// A request of that operation from the variant, the host project and the account.
void FuelleDibtAnfrage(DibtAnfrage& anfrage, CKalmVariante& v, const DibtBenutzerdaten& konto, int operation);
// The number a registration returned, stored trimmed with the project marked modified;
// false, after its message, when none came back.
bool UebernimmRegistriernummer(CKalmVariante& v, const DibtAnfrage& anfrage);

class CRegistrierungDlg : public CDialogExt {
  DECLARE_DYNCREATE(CRegistrierungDlg)

 public:
  enum { IDD = 6063 };
  explicit CRegistrierungDlg(CWnd* pParent = nullptr);
  // Stores the account, or erases it when its keep flag is off.
  ~CRegistrierungDlg() override;
  // Runs under the module's resources and restores the previous ones.
  INT_PTR DoModal() override;
  BOOL OnInitDialog() override;

  // Demand-based: residential with volume and floor area; consumption-based: the
  // consumption figures complete. Reports a missing volume or area.
  bool IsAusweisVollstaendig();

  // The certificate being registered, not owned; set by the opener before DoModal.
  CKalmVariante* m_pVariante = nullptr;
  CDateTimeCtrl m_Ausstellungsdatum;
  CComboBox m_Bundesland;
  DibtBenutzerdaten m_Benutzerdaten;
  CString m_strAntwort;

  // Process-wide debug switches, 0 at load: the sandbox server and the request copy.
  static int s_bSandbox;
  static int s_bAnfrageKopie;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;

  void OnDialogControlChangedChecked();
  void OnKillfocusRegistrierschluessel();
  void OnChangePostleitzahl();
  void OnSelchangeBundesland();
  void OnDatetimechangeAusstellungsdatum(NMHDR* pNMHDR, LRESULT* pResult);
  void OnRegistrierungAnfordern();
  void OnKontrolldatenUebermitteln();
  void OnKontingentAbfragen();
  void OnKontrolldatenPruefen();

  DECLARE_MESSAGE_MAP()

 private:
  // Carries out the request; answers what DibtServiceAufruf answered.
  bool FuehreAus(DibtAnfrage& anfrage, bool* registriert = nullptr);
};
