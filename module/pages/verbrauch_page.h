// CKalmVerbrauchPage: the variant's page "Verbrauch". Registered with the host by its
// runtime class; the page's view comes with the window layer.
#pragma once

#include "afx.h"

class CKalmVariante;

class CKalmVerbrauchPage : public CObject {
  DECLARE_DYNCREATE(CKalmVerbrauchPage)

 public:
  // The report area for the page's variant: the consumption report of a consumption
  // certificate, else the proof report.
  void RefreshPageReport();

  CKalmVariante* m_pVariante = nullptr;  // not owned
};
