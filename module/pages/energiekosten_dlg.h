// CEnergiekostenDlg: an end-energy price [€/kWh] mixed by shares from up to three carriers of
// the project's fuel-cost table, stored as the project's preset of a use (mode 1, one tab per
// use) or handed to the economy dialog (mode 0, read with GetEndenergiepreis after OK). The
// fuel-cost table is filled while the dialog exists.
#pragma once

#include "afx.h"
#include "afxwin.h"
#include "trav/dialogext.h"

class CKalmProjektItem;

class CEnergiekostenDlg : public CDialogExt {
  DECLARE_DYNAMIC(CEnergiekostenDlg)

 public:
  enum { IDD = 6053 };
  // Fills the project's fuel-cost table ("Kosten.dat", else the default table).
  CEnergiekostenDlg(CKalmProjektItem* projekt, unsigned mode);
  // Empties the table again.
  ~CEnergiekostenDlg() override;

  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  void OnOK() override;

  // share/100 × energy price summed over the rows, half up to three decimals [€/kWh].
  double GetEndenergiepreis() const;

  void OnTraeger(UINT nID);       // 5026, 5036, 5043
  void OnFeldVerlassen(UINT nID);  // the edits' focus loss
  void OnBrennstoffe();            // 5284
  void OnTabWechsel(NMHDR* pNotifyStruct, LRESULT* pResult);
  void OnVorschlag();  // 5290

  // The use of the current tab: 0 heating, 1 hot water, 2 ventilation, 3 electricity.
  int GetVerwendung() const;

  CKalmProjektItem* m_pProjekt = nullptr;  // not owned
  unsigned m_bVorschlag = 0;               // 1 project presets, 0 variant determination
  // Per row: 0 "nicht gewählt", k record k-1 of the fuel-cost table.
  int m_nAuswahl[3] = {0, 0, 0};
  int m_nAnteil[3] = {100, 0, 0};       // [%]
  double m_dHeizwert[3] = {0, 0, 0};    // [kWh per unit]
  double m_dPreis[3] = {0, 0, 0};       // [€ per unit]
  double m_dEnergiepreis[3] = {0, 0, 0};  // [€/kWh]
  CString m_strEnergieEinheit[3];
  CString m_strPreisEinheit[3];
  CTabCtrl m_Tab;           // 5169
  CComboBox m_Traeger[3];   // 5026, 5036, 5043

 protected:
  DECLARE_MESSAGE_MAP()

 private:
  void FillListen();
  void BerechneEnergiepreise();
  void SetEinheiten();
  void Reset();
  // The save exchange; false, with the members as they were, when a check failed.
  bool Speichern();
  int m_nTab = 0;
};
