// CKalmTWEingabePage: the variant's page "Trinkwasser": one hot-water line at a time, its
// supply kind and counts, circulation, pipes, storage and the three generation parts with
// their generators, solar system and coverage shares.
#pragma once

#include "afx.h"
#include "afxwin.h"
#include "host/quoformview.h"
#include "mfc/combobox.h"
#include "mfc/controls.h"
#include "pages/user_edit.h"
#include "trav/coolbutton.h"

class CKalmTrinkwasserStrang;
class CKalmVariante;

class CKalmTWEingabePage : public CQuoformView {
  DECLARE_DYNCREATE(CKalmTWEingabePage)

 public:
  enum { IDD = 6024 };
  CKalmTWEingabePage();
  ~CKalmTWEingabePage() override;

  // Created while the module's resources are current.
  BOOL Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
              UINT nID, CCreateContext* pContext = nullptr) override;
  void OnInitialUpdate() override;
  void DoDataExchange(CDataExchange* pDX) override;
  // The plain window's handling: the host view's is bypassed; tool tips get no text.
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

  void ApplyPageChanges();

  void OnShowWindow(BOOL bShow, UINT nStatus);
  void OnTabChange(NMHDR* pNMHDR, LRESULT* pResult);
  void OnVersorgungsart();
  void OnChangeAnteil();
  void OnKillfocusSpitzenAnteil();
  void OnKillfocusSolarAnteil();
  void OnAutomatischeAnteile();
  void OnErzeugerAuswahl();
  void OnSpeicherAuswahl();
  void OnSelchangeName();
  void OnKillfocusName();
  void OnStrangErgebnis();
  void OnUpdateNaechster(CCmdUI* pCmdUI);
  void OnUpdateVorheriger(CCmdUI* pCmdUI);

  CKalmVariante* m_pVariante = nullptr;  // not owned; refreshed by each load
  CKalmTrinkwasserStrang* m_pStrang = nullptr;
  int m_nStrang = -1;

  CString m_strName;
  int m_nAnzahlTyp1 = 0;
  int m_nAnzahlTyp2 = 0;
  int m_nAnzahlTyp3 = 0;
  int m_nZirkulation = 0;
  int m_nLeitungsverlegung = 0;
  int m_nVersorgungsart = 0;
  int m_nSpeicherAufstellung = -1;
  int m_bPumpeImErzeuger = 0;
  double m_dGrundAnteil = 0.0;  // [%]
  double m_dSpitzenAnteil = 0.0;
  double m_dSolarAnteil = 0.0;
  CString m_strErzeuger;
  CString m_strSpeicher;

  CTabCtrl m_tabErzeugung;  // 5037
  CComboBox m_cbQuelle;     // 5026
  CComboBox m_cbName;       // 5042
  CUserEdit m_edGrund;      // 5045
  CUserEdit m_edSpitze;     // 5049
  CUserEdit m_edSolar;      // 5050
  CCoolButton m_btnAutomatisch;  // 5178

 protected:
  DECLARE_MESSAGE_MAP()

 private:
  void Laden();
  void Speichern();
  void ZeigeTab();
  int AktuellerTab() const;
  // 5025 and the three count edits by the supply kind.
  void ZeigeVersorgung(int versorgungsart);
  void SolarAuswahl();
};
