// CKalmHzEingabePage: the variant's page "Heizung": one heating line at a time, its
// transfer system in four cascading lists, temperatures, pump, distribution, storage and
// the three generation parts with their generators and coverage shares.
#pragma once

#include "afx.h"
#include "afxwin.h"
#include "host/quoformview.h"
#include "mfc/combobox.h"
#include "mfc/controls.h"
#include "pages/user_edit.h"
#include "trav/coolbutton.h"

class CKalmHeizungStrang;
class CKalmVariante;

class CKalmHzEingabePage : public CQuoformView {
  DECLARE_DYNCREATE(CKalmHzEingabePage)

 public:
  enum { IDD = 6025 };
  CKalmHzEingabePage();
  ~CKalmHzEingabePage() override;

  void OnInitialUpdate() override;
  void DoDataExchange(CDataExchange* pDX) override;
  // The plain window's handling: the host view's is bypassed.
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

  // Marks and calculates the variant owning the change; the report.
  void ApplyPageChanges();

  void OnSelchangeUebergabe1();
  void OnSelchangeUebergabe2();
  void OnSelchangeUebergabe3();
  void OnSelchangeUebergabe4();
  void OnSelchangeSystemtemperatur();
  void OnTabChange(NMHDR* pNMHDR, LRESULT* pResult);
  void OnChangeAnteil();
  void OnKillfocusSpitzenAnteil();
  void OnKillfocusSolarAnteil();
  void OnAutomatischeAnteile();
  void OnErzeugerAuswahl();
  void OnSpeicherAuswahl();
  void OnThermostatAuswahl();
  void OnSelchangeName();
  void OnKillfocusName();
  void OnStrangErgebnis();
  void OnUpdateNaechster(CCmdUI* pCmdUI);
  void OnUpdateVorheriger(CCmdUI* pCmdUI);
  LRESULT OnHelpTopic(WPARAM wParam, LPARAM lParam);

  CKalmVariante* m_pVariante = nullptr;  // not owned; refreshed by each load
  CKalmHeizungStrang* m_pStrang = nullptr;
  int m_nStrang = -1;
  bool m_bInitialisiert = false;

  CString m_strName;
  int m_nVerteilungHorizontal = 0;
  int m_nVerteilungVertikal = 0;
  int m_bZusatzVentilatoren = 0;
  int m_nPumpenRegelung = 0;
  double m_dGrundAnteil = 0.0;  // [%]
  double m_dSpitzenAnteil = 0.0;
  double m_dSolarAnteil = 0.0;
  int m_nSpeicherAufstellung = -1;
  int m_bGrundInnerhalb = 0;
  int m_bSpitzeInnerhalb = 0;
  int m_bSolar = 0;
  CString m_strErzeuger;
  CString m_strSpeicher;
  CString m_strThermostat;
  int m_nSystemtemperatur = 4;
  double m_dVorlauf = 0.0;    // [°C]
  double m_dRuecklauf = 0.0;  // [°C]

  CTabCtrl m_tabErzeugung;  // 5037
  CComboBox m_cbUebergabe[4];  // 5026 to 5029
  CComboBox m_cbName;          // 5038
  CComboBox m_cbSystemtemperatur;  // 5043
  CUserEdit m_edGrund;    // 5045
  CUserEdit m_edSpitze;   // 5049
  CUserEdit m_edSolar;    // 5050
  CCoolButton m_btnAutomatisch;  // 5178

 protected:
  DECLARE_MESSAGE_MAP()

 private:
  void Laden();
  void Speichern();
  void ZeigeTab();
  int AktuellerTab() const;
  // The cascade from level `ab` (1 to 3) down, for the texts chosen above it.
  void FuelleUebergabeAb(int ab);
  void FuelleUebergabe(int id);
};
