// CKalmKonfigurationPage: the module's page "GEG/Kalm" in the host's options. It edits the
// current building's certificate project directly: the heating period and the degree-day
// number before and from 1995, the reference building's electric hot water, and through a
// button the surface resistances. Registered with the host by its runtime class.
#pragma once

#include "afx.h"
#include "mfc/dialog.h"
#include "mfc/gdiobj.h"

class CKalmProjektItem;

class CKalmKonfigurationPage : public CMFCPropertyPage {
  DECLARE_DYNCREATE(CKalmKonfigurationPage)

 public:
  enum { IDD = 6049 };
  CKalmKonfigurationPage();
  ~CKalmKonfigurationPage() override;

  BOOL OnInitDialog() override;
  // Both directions on the project item; an out-of-range value before 1995 is reported and
  // reset (also on a load). A change marks the project and recalculates it once.
  void DoDataExchange(CDataExchange* pDX) override;
  // The save exchange.
  BOOL OnApply() override;

  void OnHilfe();
  void OnWaermeuebergang();  // 1027
  void OnStandard();         // 5224

 protected:
  DECLARE_MESSAGE_MAP()

 private:
  struct Werte {
    double heiztageAb, heiztageVor, gradtageAb, gradtageVor;
    int elektrWarmwasser;
    bool operator==(const Werte&) const = default;
  };
  static Werte Lies(const CKalmProjektItem& p);
  // Marks the project modified and recalculates it when the values differ from alt.
  static void Uebernommen(const CKalmProjektItem& p, const Werte& alt);

  CFont m_TitelFont;  // the optional title line 30199
};
