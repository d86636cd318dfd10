// CDruckApplikationDlg: the dialog "BBSR-Druckapplikation". It hands one variant over to
// the print application in one of three modes: PDF preview, create, or create and register;
// for the last it asks for the account, the issue date, the postcode and the state.
#pragma once

#include "afx.h"
#include "exchange/dibt_benutzerdaten.h"
#include "mfc/combobox.h"
#include "mfc/controls.h"
#include "trav/dialogext.h"

class CKalmVariante;

// The checks before a hand-over in mode 2 (other modes check nothing), each refusal a
// message box in this order: account, state and postcode, five digits.
bool PruefeVorDruckApplikation(const CKalmVariante* v, const DibtBenutzerdaten& konto, int modus);

class CDruckApplikationDlg : public CDialogExt {
  DECLARE_DYNCREATE(CDruckApplikationDlg)

 public:
  enum { IDD = 6064 };
  // The account emptied, then loaded; mode 0.
  explicit CDruckApplikationDlg(CWnd* pParent = nullptr);
  // Stores the account, or erases it when its keep flag is off.
  ~CDruckApplikationDlg() override;
  // Runs under the module's resources and restores the previous ones.
  INT_PTR DoModal() override;
  BOOL OnInitDialog() override;

  // The certificate to hand over, not owned; set by the opener before DoModal.
  CKalmVariante* m_pVariante = nullptr;
  DibtBenutzerdaten m_Benutzerdaten;
  CDateTimeCtrl m_Ausstellungsdatum;
  CComboBox m_Bundesland;
  int m_nModus = 0;  // 0 PDF preview, 1 create, 2 create and register

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  void UpdateControls();

  void OnDialogControlChangedChecked();
  void OnChangeRegistrierschluessel();
  void OnChangePostleitzahl();
  void OnModus();
  void OnDruckapplikationAusfuehren();
  void OnDatetimechangeAusstellungsdatum(NMHDR* pNMHDR, LRESULT* pResult);
  void OnSelchangeBundesland();

  DECLARE_MESSAGE_MAP()
};
