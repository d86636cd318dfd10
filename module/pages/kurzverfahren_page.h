// CKalmKurzverfahrenPage: the variant's page "Gebäude-Kurzverfahren", the building input of
// the short procedure for existing residential buildings: region, house type and age class
// of the building typology with its q_h and picture, A_N or the living area, A/Ve with the
// quick entry's house-type list and slider, and the equivalent building. Registered with
// the host by its runtime class.
#pragma once

#include "afx.h"
#include "afxcmn.h"
#include "afxwin.h"
#include "host/quoformview.h"
#include "trav/imagewnd.h"

class CKalmVariante;

class CKalmKurzverfahrenPage : public CQuoformView {
  DECLARE_DYNCREATE(CKalmKurzverfahrenPage)

 public:
  enum { IDD = 6042 };
  CKalmKurzverfahrenPage();
  ~CKalmKurzverfahrenPage() override;

  void OnInitialUpdate() override;
  void DoDataExchange(CDataExchange* pDX) override;

  void ApplyPageChanges();
  void RefreshPageReport();

  void OnSliderCustomDraw(NMHDR* pNMHDR, LRESULT* pResult);
  void OnAVeSliderReleased(NMHDR* pNMHDR, LRESULT* pResult);
  void OnHaustyp();
  void OnAltersklasse();
  void OnHaustypSelected();
  void OnANKillFocus();
  void OnErsatzgebaeude();
  void OnShowWindow(BOOL bShow, UINT nStatus);
  LRESULT OnHelpTopic(WPARAM wParam, LPARAM lParam);

  // The picture of the typology entry: the error picture above the last index.
  static constexpr int kBildIndexMax = 45;
  // The path the picture of an index is loaded from.
  static CString BildPfad(int bildIndex);

  CKalmVariante* m_pVariante = nullptr;  // not owned; refreshed by each load

  int m_nRegion = 0;       // 0 old, 1 new federal states
  int m_nHaustyp = 0;      // 0..4
  int m_nFlaecheAls = 0;   // 0 A_N entered, 1 living area entered
  double m_dQh = 0.0;      // [kWh/(m²a)], the age class's
  double m_dAN = 0.0;      // [m²]
  double m_dWohnflaeche = 0.0;  // [m²]
  double m_dAVe = 0.0;     // [1/m]
  CString m_strBaujahr;
  int m_nBildIndex = 0;

  CListBox m_lbAltersklasse;  // 5026
  CListBox m_lbHaustyp;       // 1158
  CSliderCtrl m_Slider;       // 5065
  CquoImageWnd m_Bild;        // 5243

 protected:
  DECLARE_MESSAGE_MAP()

 private:
  void Laden();
  void Speichern();
  void LadeBild();
};
