// The consumption page's three modal dialogs: the weather station by postcode (6057), the
// usage mix of a non-residential building (6059) and a loaded climate period for a record
// (6058). Callers set the fields, run them under the module's resources and read the fields
// after OK.
#pragma once

#include "afx.h"
#include "consumption/verbrauchsdaten.h"
#include "trav/dbllist.h"
#include "trav/dialogext.h"

// The station of the project: the postcode list (loaded by the caller) filtered by station
// name or postcode; the current postcode is the choice.
class CWetterDlg : public CDialogExt {
  DECLARE_DYNCREATE(CWetterDlg)

 public:
  enum { IDD = 6057 };
  explicit CWetterDlg(CWnd* pParent = nullptr);
  ~CWetterDlg() override;

  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;

  void OnFilterPlz();
  void OnFilterStation();
  void OnSelChange();
  void OnZuruecksetzen();
  // The list of every entry whose station name (bNachName) or postcode holds the filter.
  void FillList(bool bNachName, const CString& filter);

  CDblListBox m_Liste;  // 5063
  CString m_strPlz;     // the current postcode; empty: no station

 protected:
  DECLARE_MESSAGE_MAP()
};

// The usage mix: categories of the catalogue (5065) and the others (5289) are added to the
// mix (5290), each entry with its area share; OK only when the shares make 100 %.
class CNutzungstypDlg : public CDialogExt {
  DECLARE_DYNCREATE(CNutzungstypDlg)

 public:
  enum { IDD = 6059 };
  explicit CNutzungstypDlg(CWnd* pParent = nullptr);
  ~CNutzungstypDlg() override;

  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  void OnOK() override;

  void OnKategorie();
  void OnAndere();
  void OnUebernehmen();
  void OnEntfernen();
  void OnEintrag();
  void OnProzent();
  // Sorted by share, the entries listed again, the selected one selected again.
  void RefreshNutzung();

  CDblListBox m_Kategorien;  // 5065
  CDblListBox m_Andere;      // 5289
  CDblListBox m_Nutzung;     // 5290
  int m_nKategorie = -1;     // running number chosen, -1 none
  int m_nEintrag = -1;       // entry of the mix selected, -1 none
  int m_nProzent = 1;        // its share [%]
  CNutzungsanteile m_Anteile;

 protected:
  DECLARE_MESSAGE_MAP()

 private:
  void Waehle(CDblListBox& liste, CDblListBox& andere);
};

// A loaded climate period of the chosen station; m_nZeitraum indexes the loaded periods.
class CZeitraumDlg : public CDialogExt {
  DECLARE_DYNCREATE(CZeitraumDlg)

 public:
  enum { IDD = 6058 };
  explicit CZeitraumDlg(CWnd* pParent = nullptr);
  ~CZeitraumDlg() override;

  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  void OnSelChange();

  // "Jan" ... "Dez"; empty outside 1 to 12.
  static CString Monat(int monat);

  CDblListBox m_Liste;  // 5063
  int m_nZeitraum = -1;

 protected:
  DECLARE_MESSAGE_MAP()
};
