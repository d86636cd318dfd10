// CUebergabeDlg: the dialog "Äquivalentes Gebäude", in which the user confirms the storeys,
// the window share and U-value and the target q_h of the equivalent building.
#pragma once

#include "afx.h"
#include "trav/dialogext.h"

class CKalmVariante;

class CUebergabeDlg : public CDialogExt {
  DECLARE_DYNCREATE(CUebergabeDlg)

 public:
  enum { IDD = 6051 };
  explicit CUebergabeDlg(CWnd* pParent = nullptr, CKalmVariante* pVariante = nullptr);
  // Under the module's resources.
  INT_PTR DoModal() override;
  BOOL OnInitDialog() override;

  // Load: the geometry texts from the variant's A_N and A/Ve and the storeys. Both ways:
  // q_h 5280 (20..1000), storeys 5272 (1..1000), the window U text 5275 (a number of
  // 0.01..5.8 or a window construction the host knows) and the window share 5273 (0..70).
  void DoDataExchange(CDataExchange* pDX) override;
  // "...": a window construction from the host's catalogue.
  void OnBauteilAuswahl();
  // Leaving an edit: the exchange both ways, stopping where the check fails.
  void OnDialogControlChangedChecked();

  int m_nAN = 100;         // [m²], shown only
  int m_nQh = 100;         // [kWh/(m²a)], the target
  int m_nGeschosse = 1;
  int m_nFensteranteil = 15;  // [%] of the facade
  CString m_strUFenster = L"5.00";
  double m_dVe = 0.0, m_dA = 0.0, m_dHoehe = 0.0, m_dKante = 0.0;  // [m³], [m²], [m], [m]
  CKalmVariante* m_pVariante = nullptr;

 protected:
  DECLARE_MESSAGE_MAP()
};
