// CKalmAllgemeineGebaeudedatenPage: the variant's page "Gebäudedaten" of a demand
// certificate entered by envelope or quick entry: construction weight, airtightness, thermal
// bridges, integrated heating surfaces, night setback, the year and building-part texts, the
// dwelling units and the living area.
#pragma once

#include "afx.h"
#include "afxwin.h"
#include "host/quoformview.h"
#include "trav/coolbutton.h"
#include "trav/valstring.h"

class CKalmVariante;

class CKalmAllgemeineGebaeudedatenPage : public CQuoformView {
  DECLARE_DYNCREATE(CKalmAllgemeineGebaeudedatenPage)

 public:
  enum { IDD = 6003 };
  CKalmAllgemeineGebaeudedatenPage();
  ~CKalmAllgemeineGebaeudedatenPage() override;

  void OnInitialUpdate() override;
  void DoDataExchange(CDataExchange* pDX) override;
  // The plain window's handling: the host view's is bypassed.
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

  // Marks and calculates the variant owning the change (the setters invalidated); the report.
  void ApplyPageChanges();
  void RefreshPageReport();
  // The airtightness and thermal-bridge entries for the variant's procedure and status.
  void FillCombos();

  void OnCalcWohnflaeche();
  void OnWaermeUebergang();
  LRESULT OnHelpTopic(WPARAM wParam, LPARAM lParam);

  CKalmVariante* m_pVariante = nullptr;  // not owned; refreshed by each load

  int m_nBauweise = 0;  // 0 light, 1 heavy
  int m_nDichtheit = 0;
  int m_nWBZuschlagArt = 0;
  CValString m_strWBZuschlag;
  int m_bIntegrierteHeizflaechen = 0;
  double m_dDeltaHTFH = 0.0;  // [W/K]
  int m_bNachtabsenkung = 0;
  double m_dAbschaltdauer = 0.0;     // [h]
  double m_dAbsenkTemperatur = 0.0;  // [°C]
  CString m_strBaujahr;
  CString m_strAenderungsjahr;
  CString m_strGebaeudeteil;
  CValString m_strWohneinheiten;
  CValString m_strWohnflaeche;  // [m²]
  int m_nGebaeudeKategorie = 0;  // copied at each load

  CComboBox m_cbDichtheit;       // 5043
  CComboBox m_cbWaermebruecken;  // 1160
  CCoolButton m_btnWohnflaeche;  // 5178

 protected:
  DECLARE_MESSAGE_MAP()

 private:
  void Laden();
  void Speichern();
};
