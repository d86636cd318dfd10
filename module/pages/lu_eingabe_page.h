// CKalmLuEingabePage: the variant's page "Lüftung": one ventilation line at a time, its unit
// chosen in up to five cascading lists, air change, air-heating options, the simplified duct
// location and the duct sections in a grid.
#pragma once

#include "QuorelGL.h"
#include "afx.h"
#include "afxwin.h"
#include "host/quoformview.h"
#include "mfc/combobox.h"
#include "mfc/controls.h"

class CKalmLueftungStrang;
class CKalmVariante;
class CluErzeuger;

class CKalmLuEingabePage : public CQuoformView {
  DECLARE_DYNCREATE(CKalmLuEingabePage)

 public:
  enum { IDD = 6026 };
  CKalmLuEingabePage();
  ~CKalmLuEingabePage() override;

  void OnInitialUpdate() override;
  void DoDataExchange(CDataExchange* pDX) override;
  // The plain window's handling: the host view's is bypassed.
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

  void ApplyPageChanges();

  void OnSelchangeEbene1();
  void OnSelchangeEbene2();
  void OnSelchangeEbene3();
  void OnSelchangeEbene4();
  void OnSelchangeEbene5();
  void OnSelchangeName();
  void OnKillfocusName();
  void OnStrangErgebnis();
  void OnUpdateNaechster(CCmdUI* pCmdUI);
  void OnUpdateVorheriger(CCmdUI* pCmdUI);
  void OnGridGetValue(NMHDR* pNMHDR, LRESULT* pResult);
  void OnGridCellEdited(NMHDR* pNMHDR, LRESULT* pResult);
  void OnGridInsertRow(NMHDR* pNMHDR, LRESULT* pResult);
  void OnGridDeleteRows(NMHDR* pNMHDR, LRESULT* pResult);
  void OnGridReset(NMHDR* pNMHDR, LRESULT* pResult);

  CKalmVariante* m_pVariante = nullptr;  // not owned; refreshed by each load
  CKalmLueftungStrang* m_pStrang = nullptr;
  int m_nStrang = -1;

  CString m_strName;
  int m_bAktiv = 0;
  int m_nLuErzeugerId = -1;
  CString m_strBeschreibung;
  double m_dLuftwechsel = 0.0;  // [1/h]
  int m_nKanalLage = -1;        // radio: 0 inside, 1 cellar, 2 roof
  int m_bUeber20 = 0;
  int m_bAussenwand = 0;
  int m_bOhneEinzelraumregelung = 0;
  int m_bZentraleVorregelung = 0;
  int m_bZusatzVentilatoren = 0;

  CComboBox m_cbEbene[5];     // 5026, 5032, 5033, 5034, 5035
  CComboBox m_cbName;         // 5231
  CComboBox m_cbLuftwechsel;  // 5036
  CQuoGridCtrl m_Grid;        // 1370
  CImageList m_Status;        // 342

 protected:
  DECLARE_MESSAGE_MAP()

 private:
  void Laden();
  void Speichern();
  void FuelleListen(int id);
  // A pick in list `ebene` (0 to 4): the first unit below the chosen entry.
  void WaehleEbene(int ebene);
  void SetupGrid();
  // The unit of the shown line when edits of the duct grid are allowed, else null.
  const CluErzeuger* KanalEinheit() const;
  void KanaeleGeaendert();
};
