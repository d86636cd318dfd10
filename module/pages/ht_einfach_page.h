// CKalmHtEinfachPage: the variant's page "Schnelleingabe", the building input of the quick
// entry: A_N, A/Ve with its house-type list and slider, q_h, H_T' and the reference q_h, and
// the equivalent building. The house-type list and the slider serve the short procedure too.
// Registered with the host by its runtime class.
#pragma once

#include "afx.h"
#include "afxcmn.h"
#include "afxwin.h"
#include "host/quoformview.h"

class CKalmVariante;

namespace kalm::pages {

// The house types of the A/Ve list (German source texts, translated when filled) with the
// A/Ve a choice sets.
struct sHaustypAVe {
  const char* text;
  double ave;  // [1/m]
};
inline constexpr int kHaustypen = 7;
inline constexpr sHaustypAVe kHaustypAVe[kHaustypen] = {
    {"Minimaler Wert nach Kalm\n\n", 0.2},
    {"Mehrfamilienwohnhaus gr\u00f6\u00dferer\nBauart ( Hochhaus )", 0.4},
    {"Mehrfamilienwohnhaus kleinerer\nBauart", 0.5},
    {"Reihenhaus in zwei-\ngeschossiger Bauweise", 0.6},
    {"Einfamilienwohnhaus in\nmehr-geschossiger\nBauweise,\noder Zweifamilienhaus", 0.8},
    {"Einfamilienwohnhaus in ein-\ngeschossiger Bauweise", 0.9},
    {"Maximaler Wert nach Kalm\n", 1.05},
};
// The slider's range: A/Ve x 100.
inline constexpr int kSliderMin = 20, kSliderMax = 105;

// A/Ve x 100, truncated: the slider position.
int SliderPosAusAVe(double ave);
// The house type whose band holds the A/Ve.
int HaustypAusAVe(double ave);
// The A/Ve of a house-type choice; any index beyond 5 gives the maximum.
double AVeVonHaustyp(int index);
// The list's seven entries, each as high as its lines.
void FillHaustypListe(CWnd& page, CListBox& liste);
// The custom draw of the A/Ve slider: its position / 100 into the A/Ve edit 5064, as the
// data exchange shows a number.
void ZeigeSliderAVe(CWnd& page, const CSliderCtrl& slider);

}  // namespace kalm::pages

class CKalmHtEinfachPage : public CQuoformView {
  DECLARE_DYNCREATE(CKalmHtEinfachPage)

 public:
  enum { IDD = 6002 };
  CKalmHtEinfachPage();
  ~CKalmHtEinfachPage() override;

  void OnInitialUpdate() override;
  void DoDataExchange(CDataExchange* pDX) override;

  void ApplyPageChanges();
  void RefreshPageReport();

  void OnSliderCustomDraw(NMHDR* pNMHDR, LRESULT* pResult);
  void OnAVeSliderReleased(NMHDR* pNMHDR, LRESULT* pResult);
  void OnHouseTypeSelected();
  void OnANSelected();
  void OnQhSelected();
  void OnANKillFocus();
  void OnErsatzgebaeude();
  LRESULT OnHelpTopic(WPARAM wParam, LPARAM lParam);

  CKalmVariante* m_pVariante = nullptr;  // not owned; refreshed by each load

  double m_dAN = 0.0;     // [m²]
  double m_dAVe = 0.0;    // [1/m]
  double m_dQh = 0.0;     // [kWh/(m²a)]
  double m_dHT = 0.0;     // H_T' [W/(m²K)]
  double m_dQhRef = 0.0;  // [kWh/(m²a)]

  CComboBox m_cbAN;        // 5014
  CComboBox m_cbQh;        // 5036
  CListBox m_lbHaustyp;    // 1158
  CSliderCtrl m_Slider;    // 5065

 protected:
  DECLARE_MESSAGE_MAP()

 private:
  void Laden();
  void Speichern();
  void UebernimmListenText(CComboBox& combo);
};
