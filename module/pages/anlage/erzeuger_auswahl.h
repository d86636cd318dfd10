// CErzeugerAuswahlDetail: the modal dialog "Erzeugerauswahl", one heat-generator product of
// the generator catalogue picked for a line, filtered by what the line needs.
#pragma once

#include "afx.h"
#include "catalogues/containers.h"
#include "mfc/combobox.h"
#include "mfc/gdiobj.h"
#include "model/arrayex.h"
#include "trav/dbllist.h"
#include "trav/dialogext.h"

class CKalmErzeuger;
class CKalmVariante;

class CErzeugerAuswahlDetail : public CDialogExt {
  DECLARE_DYNAMIC(CErzeugerAuswahlDetail)

 public:
  enum { IDD = 6030 };
  // The use code is the caller's; the dialog does not read it.
  CErzeugerAuswahlDetail(int nVerwendungsCode, CWnd* pParent);
  ~CErzeugerAuswahlDetail() override;

  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  // Enter confirms the edit that has the focus; only on the OK button it ends the dialog.
  void OnOK() override;

  // The lists as the handlers rebuild them.
  void FillTypListe();
  void FillProduktListe();

  CKalmErzeugerGruppen* m_pGruppen = nullptr;  // not owned; none: Cancel at once
  int m_nGruppe = 0;
  CKalmErzeuger* m_pErzeuger = nullptr;  // in: the line's; out: the catalogue's
  int m_nEnergietraeger = 0;
  int m_nTyp = -1;  // -1 or 0: all types
  int m_bTypFest = 1;
  CArrayEx<int, int> m_aTypen;
  double m_dVorlauf = 0.0;
  double m_dRuecklauf = 0.0;
  int m_nVerwendung = 0;
  int m_nUebergabe = -1;
  CString m_strUebergabe;
  double m_dAnteil = 1.0;
  int m_bLeistungGesetzt = 0;
  double m_dLeistung = 0.0;        // [kW]
  double m_dAbweichungOben = 0.0;  // [%]
  double m_dAbweichungUnten = 0.0;
  int m_bNurRaumluftunabhaengig = 0;
  CKalmVariante* m_pVariante = nullptr;  // not owned; refreshed at each load
  CString m_strObereGrenze;
  CString m_strUntereGrenze;

  CComboBox m_cbGruppe;
  CComboBox m_cbTyp;
  CComboBox m_cbEnergietraeger;
  CDblListBox m_lbProdukte;

 protected:
  void OnSelchangeGruppe();
  void OnSelchangeTyp();
  void OnKillfocusAbweichung();
  void OnKillfocusLeistung();
  void OnBerechneteLeistung();
  void OnRaumluftunabhaengig();
  DECLARE_MESSAGE_MAP()

 private:
  CKalmErzeugerGruppe* FindGruppe() const;
  CBitmap m_bmpPfeil;
};
