// CKalmVerbrauchPage: the variant's page "Verbrauch". Registered with the host by its
// runtime class.
#pragma once

#include "afx.h"
#include "host/quoformview.h"

class CKalmVariante;

class CKalmVerbrauchPage : public CQuoformView {
  DECLARE_DYNCREATE(CKalmVerbrauchPage)

 public:
  enum { IDD = 6056 };
  CKalmVerbrauchPage();

  // The report area for the page's variant: the consumption report of a consumption
  // certificate, else the proof report.
  void RefreshPageReport();

  CKalmVariante* m_pVariante = nullptr;  // not owned
};
