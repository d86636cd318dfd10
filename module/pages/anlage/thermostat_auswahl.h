// CThermostatVentilAuswahl: the modal dialog "Thermostatventilauswahl", a valve of the
// line's proportional band and one of its heads from the thermostat catalogue.
#pragma once

#include "afx.h"
#include "catalogues/containers.h"
#include "mfc/combobox.h"
#include "trav/dbllist.h"
#include "trav/dialogext.h"

class CKalmPrItem;

class CThermostatVentilAuswahl : public CDialogExt {
  DECLARE_DYNAMIC(CThermostatVentilAuswahl)

 public:
  enum { IDD = 6037 };
  explicit CThermostatVentilAuswahl(CWnd* pParent);
  ~CThermostatVentilAuswahl() override;

  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;

  void FillVentilListe();
  void FillKopfListe();

  // The valve whose heads were listed last, across all runs; only ever compared (it may
  // outlive its catalogue). Tests start from none.
  static const CKalmPrItem* LetztesVentil();
  static void ResetLetztesVentil();

  CKalmPrItemListe* m_pGruppen = nullptr;  // not owned
  int m_nProportionalbereich = 2;          // [K], 1 or 2
  int m_nGruppe = 0;
  CKalmPrItem* m_pVentil = nullptr;  // in: the line's; out: the catalogue's
  CKalmPrItem* m_pKopf = nullptr;

  CComboBox m_cbGruppe;
  CDblListBox m_lbVentile;
  CDblListBox m_lbKoepfe;

 protected:
  void OnSelchangeGruppe();
  void OnSelchangeVentil();
  void OnSelchangeKopf();
  DECLARE_MESSAGE_MAP()

 private:
  // The valve the head list was filled from in this run.
  const CKalmPrItem* m_pKopfListeVon = nullptr;
};
