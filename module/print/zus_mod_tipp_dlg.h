// CKalmZusModTippDlg: the dialog "Modernisierungsmaßnahmen". It edits the own
// recommendation of a chosen variant (any but the base variant), the base variant's list of
// additional recommendations and two print-data flags of the page's variant.
#pragma once

#include "afx.h"
#include "mfc/combobox.h"
#include "trav/dbllist.h"
#include "trav/dialogext.h"

class CKalmVariante;
struct sTipp;

class CKalmZusModTippDlg : public CDialogExt {
  DECLARE_DYNCREATE(CKalmZusModTippDlg)

 public:
  enum { IDD = 6061 };
  CKalmZusModTippDlg();
  // Runs under the module's resources and restores the previous ones.
  INT_PTR DoModal() override;
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;

  void OnNeu();
  void OnEntfernen();
  void OnSelchangeVariante();
  void OnSelchangeZusatz();
  void OnSelchangeBauteil();
  void OnSelchangeZusatzBauteil();
  // Focus loss of an edit: save, then show what was stored.
  void OnSpeichern();

  // The variant of the page; set by the caller before DoModal. Its edition and print data
  // govern the dialog.
  CKalmVariante* m_pVariante = nullptr;
  // The variant whose own recommendation is shown; null when there is none.
  CKalmVariante* m_pGewaehlt = nullptr;
  // Index into the base variant's additional recommendations; -1 none.
  int m_nZusatz = -1;

  CDblComboBox m_Varianten;  // 5299
  CDblComboBox m_Zusatz;     // 5039
  CComboBox m_Bauteil;       // 5360
  CComboBox m_ZusatzBauteil; // 5361

  DECLARE_MESSAGE_MAP()

 private:
  sTipp* AktuellerZusatz() const;
  void FuelleZusatz();
};
