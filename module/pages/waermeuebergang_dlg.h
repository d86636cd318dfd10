// CWaermeUebergang: the modal dialog "Wärmeübergangswiderstände", the project's surface
// resistances R_si and R_se for heat flow upwards, horizontally and downwards [m²K/W].
#pragma once

#include "afx.h"
#include "trav/dialogext.h"
#include "trav/valstring.h"

class CWaermeUebergang : public CDialogExt {
  DECLARE_DYNCREATE(CWaermeUebergang)

 public:
  enum { IDD = 6039 };
  explicit CWaermeUebergang(CWnd* pParent = nullptr);
  ~CWaermeUebergang() override;

  BOOL OnInitDialog() override;
  // Both directions: 1002, 1007, 1005, 1004, 1008, 1006, each a number from 0 to 1; the
  // first that is not fails the exchange with the message.
  void DoDataExchange(CDataExchange* pDX) override;
  // Enter on anything but the three buttons moves on as Tab does.
  BOOL PreTranslateMessage(MSG* pMsg) override;
  // Saves into the project item, then the standard OK.
  void OnOK() override;
  void OnStandard();

  // The text a value is shown as: at least two decimals, more where needed for the text to
  // read back the same single-precision number.
  static CString Anzeige(double wert);

  // Indexed upwards, horizontal, downwards.
  CValString m_Rsi[3];
  CValString m_Rse[3];

 protected:
  DECLARE_MESSAGE_MAP()

 private:
  CWnd* m_pOk = nullptr;
  CWnd* m_pAbbrechen = nullptr;
  CWnd* m_pStandard = nullptr;
};
