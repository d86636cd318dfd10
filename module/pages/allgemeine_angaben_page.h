// CKalmAllgemeineAngabenPage: the variant's page "Allgemeine Daten": name, base variant,
// reference view, certificate kind and edition, issue date, building input method, status,
// position and type, registration and the special rule.
#pragma once

#include "afx.h"
#include "host/quoformview.h"
#include "trav/dbllist.h"

class CKalmVariante;

class CKalmAllgemeineAngabenPage : public CQuoformView {
  DECLARE_DYNCREATE(CKalmAllgemeineAngabenPage)

 public:
  enum { IDD = 6040 };
  CKalmAllgemeineAngabenPage();
  ~CKalmAllgemeineAngabenPage() override;

  void OnInitialUpdate() override;
  void DoDataExchange(CDataExchange* pDX) override;
  // The plain window's handling: the host view's is bypassed.
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

  // Marks, invalidates in full and calculates the variant owning the change; the report.
  void ApplyPageChanges();
  // A consumption certificate's consumption report, else the proof report.
  void RefreshPageReport();
  // The four positions with their maximum H_T' at the variant's A_N.
  void FillGebaeudeLageCombo();

  void OnBestandVor1995();
  void OnBasisvariante();
  void OnReferenzgebaeude();
  void OnRegelwerk();
  void OnGebaeudeLage();
  void OnAusstellungsdatum(NMHDR* pNMHDR, LRESULT* pResult);
  void OnGebaeudetyp();
  void OnRegistrierung();
  void OnSonderregelungen();
  LRESULT OnHelpTopic(WPARAM wParam, LPARAM lParam);
  void OnShowWindow(BOOL bShow, UINT nStatus);

  CKalmVariante* m_pVariante = nullptr;  // not owned; refreshed by each load

  // The members the exchange puts into the controls.
  CString m_strBezeichnung;
  int m_nAusweisArt = 0;       // 0 demand, 1 consumption
  int m_nGebaeudeZustand = 0;  // 0 new, 1 existing from 1995, 2 existing before 1995
  int m_bKellerBeheizt = 0;
  int m_nEingabeVerfahren = 0;  // 0 envelope, 1 quick entry, 2 short procedure
  int m_nRechtsstand = 0;       // 0..4
  int m_nGebaeudeKategorie = 0;  // copied at each load, not exchanged

  CDblComboBox m_cbGebaeudeLage;  // 5306
  CComboBox m_cbRegelwerk;        // 5307, item data = edition
  CDateTimeCtrl m_dtDatum;        // 5311

 protected:
  DECLARE_MESSAGE_MAP()

 private:
  void Laden();
  void Speichern();
};
