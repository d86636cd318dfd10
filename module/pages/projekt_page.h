// CKalmProjektPage: the certificate project's page "GEG/Kalm-Projekt": the base variant's
// efficiency scale with the comparison of the other variants, every variant's primary
// energy in the output pane, and the project-wide dialogs. Registered with the host by its
// runtime class.
#pragma once

#include <memory>

#include "afx.h"
#include "host/quoformview.h"
#include "mfc/array.h"
#include "mfc/list.h"
#include "print/energie_daten.h"

class CEnergieausweisGDI;
class CKalmProjektItem;
class CKalmVariante;

namespace kalm::pages {

// What a scale shows for a variant: the building record, the comparison list, the mode and
// whether the scale is fixed. gesetzt is false where no SetDaten is made.
struct SkalaDaten {
  bool gesetzt = false;
  EnergieDaten gebaeude{0.0, 0.0, CString(), CString()};
  CArray<EnergieDaten> vergleich;
  int modus = 0;
  bool festeSkala = true;
};

// The scale data of the base variant (the project page's and the results page's scale):
// the comparison of the other variants (mode 1) or the efficiency-house markers (mode 2),
// the demand figures or the consumption figures by label mode and edition.
void BerechneSkala(CKalmProjektItem& projekt, CKalmVariante& basis, SkalaDaten& d);

// Creates the scale window in the static's client rectangle on first use (id 123), hands it
// the data and invalidates it.
void ZeigeSkala(std::unique_ptr<CEnergieausweisGDI>& skala, CWnd& rahmen, const SkalaDaten& daten,
                const CKalmVariante& variante);

// The project report's two columns (emptied first): the heading, then every variant's
// primary-energy line, the base variant last. False, with nothing filled, without a base.
bool ProjektBericht(CKalmProjektItem& projekt, CStringList& links, CStringList& rechts);

}  // namespace kalm::pages

class CKalmProjektPage : public CQuoformView {
  DECLARE_DYNCREATE(CKalmProjektPage)

 public:
  enum { IDD = 6052 };
  CKalmProjektPage();
  ~CKalmProjektPage() override;

  // Load only: the project item, the economy button, the scale and the report.
  void DoDataExchange(CDataExchange* pDX) override;

  void DrawVariantLabel();
  void FillProjectReport();

  void OnEnergiekosten();
  void OnWaermeUebergang();
  void OnWirtschaftlichkeit();
  void OnShowWindow(BOOL bShow, UINT nStatus);

  CKalmProjektItem* m_pProjekt = nullptr;  // not owned
  std::unique_ptr<CEnergieausweisGDI> m_pSkala;
  CStringList m_Links, m_Rechts;  // the report's two columns

 protected:
  DECLARE_MESSAGE_MAP()
};
