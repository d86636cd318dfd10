// CKalmProjektPage: the certificate project's page "GEG/Kalm-Projekt". Registered with the host by its
// runtime class.
#pragma once

#include "afx.h"
#include "host/quoformview.h"

class CKalmProjektPage : public CQuoformView {
  DECLARE_DYNCREATE(CKalmProjektPage)

 public:
  enum { IDD = 6052 };
  CKalmProjektPage();
};
