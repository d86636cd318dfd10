// CKalmSpeicherAuswahl: the modal dialog "Speicherauswahl", one storage tank of the storage
// catalogue picked by group, kind and a volume band.
#pragma once

#include "afx.h"
#include "catalogues/containers.h"
#include "mfc/combobox.h"
#include "mfc/gdiobj.h"
#include "model/arrayex.h"
#include "trav/dbllist.h"
#include "trav/dialogext.h"

class CKalmSpeicher;
class CKalmVariante;

class CKalmSpeicherAuswahl : public CDialogExt {
  DECLARE_DYNAMIC(CKalmSpeicherAuswahl)

 public:
  enum { IDD = 6028 };
  // The use code is the caller's; the dialog does not read it.
  CKalmSpeicherAuswahl(int nVerwendungsCode, CWnd* pParent);
  ~CKalmSpeicherAuswahl() override;

  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  // Enter confirms the edit that has the focus; only on the OK button it ends the dialog.
  void OnOK() override;

  void FillTypListe();
  void FillProduktListe();

  CKalmSpeicherGruppen* m_pGruppen = nullptr;  // not owned; none: Cancel at once
  int m_nGruppe = 0;
  CKalmSpeicher* m_pSpeicher = nullptr;  // in: the line's; out: the catalogue's
  int m_nTyp = -1;                       // kind code, -1 all
  int m_bTypFest = 1;
  CArrayEx<int, int> m_aTypen;
  // 0 hot water, 1 heating buffer, 2 hot water with solar, else none computed.
  int m_nVolumenRegel = -1;
  int m_bVolumenGesetzt = 0;
  double m_dVolumen = 0.0;  // [l]
  double m_dAbweichungOben = 0.0;  // [%]
  double m_dAbweichungUnten = 0.0;
  CKalmVariante* m_pVariante = nullptr;  // not owned; refreshed at each load
  CString m_strObereGrenze;
  CString m_strUntereGrenze;

  CComboBox m_cbGruppe;
  CComboBox m_cbTyp;
  CDblListBox m_lbProdukte;

 protected:
  void OnSelchangeGruppe();
  void OnSelchangeTyp();
  void OnKillfocusAbweichung();
  void OnKillfocusVolumen();
  void OnBerechnetesVolumen();
  DECLARE_MESSAGE_MAP()

 private:
  CKalmSpeicherGruppe* FindGruppe() const;
  double BerechnetesVolumen() const;
  CBitmap m_bmpPfeil;
};
