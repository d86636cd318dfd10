// CCalculatorDlg: the input aid "Mittelwert - Taschenrechner" of the economy dialog. Six rows
// in a grid: the share-weighted mean of six values (mode 0 specific costs, 1 rates) or the sum
// of six named investment amounts (mode 2). The caller's arrays are edited in place; the
// caller takes the result (and in mode 2 the names) on OK only.
#pragma once

#include "QuorelGL.h"
#include "afx.h"
#include "mfc/array.h"
#include "trav/dialogext.h"

class CCalculatorDlg : public CDialogExt {
  DECLARE_DYNCREATE(CCalculatorDlg)

 public:
  enum { IDD = 132 };
  enum { kZeilen = 6 };
  enum Modus : int { SpezKosten = 0, Raten = 1, Investitionen = 2 };

  explicit CCalculatorDlg(CWnd* pParent = nullptr);
  ~CCalculatorDlg() override;

  BOOL OnInitDialog() override;
  // Load only: OK enabled with the shares at 100 %, the result and its label.
  void DoDataExchange(CDataExchange* pDX) override;
  // A negative investment sum keeps the dialog open.
  void OnOK() override;

  void OnGridGetText(NMHDR* pNotifyStruct, LRESULT* pResult);
  void OnGridCellEdited(NMHDR* pNotifyStruct, LRESULT* pResult);

  // The mean (0 unless the shares add up to exactly 100) or the sum; then a load.
  void Berechne();
  bool IsSumme100() const;

  int m_nModus = Raten;
  double m_dErgebnis = 0.0;
  double* m_pWerte = nullptr;   // [kZeilen], not owned
  int* m_pAnteile = nullptr;    // [kZeilen] in %, not owned; null in mode 2
  CStringArray m_Namen;         // mode 2: the rows' names
  CQuoGridCtrl m_Grid;          // 5273

 protected:
  DECLARE_MESSAGE_MAP()

 private:
  bool MitAnteilen() const { return m_nModus != Investitionen && m_pAnteile != nullptr; }
  // The arrays the mode needs are there.
  bool HatDaten() const { return m_pWerte != nullptr && (m_nModus == Investitionen || m_pAnteile != nullptr); }
};
