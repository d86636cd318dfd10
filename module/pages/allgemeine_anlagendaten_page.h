// CKalmAllgemeineAnlagendatenPage: the variant's page "Anlagentechnik": how the installation
// is entered, its age and hydraulic balancing, the hot-water kind, cooling of a new
// residential building (2009), the free district-heating carrier, and for GEG 2020 the
// on-site electricity from renewables with its battery and the number of storeys.
#pragma once

#include "afx.h"
#include "afxwin.h"
#include "host/quoformview.h"

class CKalmVariante;

class CKalmAllgemeineAnlagendatenPage : public CQuoformView {
  DECLARE_DYNCREATE(CKalmAllgemeineAnlagendatenPage)

 public:
  enum { IDD = 6041 };
  CKalmAllgemeineAnlagendatenPage();
  ~CKalmAllgemeineAnlagendatenPage() override;

  void OnInitialUpdate() override;
  void DoDataExchange(CDataExchange* pDX) override;

  // Marks, fully invalidates and calculates the variant owning the change; the report.
  void ApplyPageChanges();
  void RefreshPageReport();

  void OnAnlageNeuBestand();
  void OnHydraulischerAbgleich();
  void OnFernwaermeArt();
  LRESULT OnHelpTopic(WPARAM wParam, LPARAM lParam);

  CKalmVariante* m_pVariante = nullptr;  // not owned; refreshed by each load

  int m_nAnlagenVerfahren = 0;  // 0 installation diagram, 1 detailed lines
  int m_bMehrereStraenge = 0;
  int m_nBestandsanlage = 0;  // 0 new (from 1995), 1 existing (until 1994)
  int m_nBaujahr = 0;
  int m_bHydraulischAbgeglichen = 0;
  int m_nTWEArt = 0;   // 0 conventional, 1 mostly electric
  int m_nKuehlArt = 0;  // 0 none .. 4 other
  double m_dKuehlflaeche = 0.0;  // [m²]
  int m_bBenutzerTraeger = 0;
  CString m_strTraegerName;
  double m_dTraegerFp = 0.0;
  double m_dTraegerCO2 = 0.0;  // [g/kWh]
  bool m_bPV = false;
  double m_dPVLeistung = 0.0;        // [kW]
  double m_dElektrBedarf = 0.0;      // [kWh/a], shown only
  bool m_bBatterie = false;
  double m_dBatterieKapazitaet = 0.0;  // [kWh]
  int m_nGeschosse = 1;

  CComboBox m_cbTWEArt;      // 5045
  CComboBox m_cbKuehlung;    // 5046
  CComboBox m_cbFernwaerme;  // 5047, the energy type as item data

  // The calendar year a new installation's year becomes (UTC system time), at least 1995.
  static int AktuellesJahrNeuanlage();

 protected:
  DECLARE_MESSAGE_MAP()

 private:
  void Laden();
  void Speichern();
  void TraegerZustand();
  void PVZustand();
};
