// CKalmTWEingabePage: the variant's page "Trinkwasser". Registered with the host by its
// runtime class.
#pragma once

#include "afx.h"
#include "host/quoformview.h"

class CKalmTWEingabePage : public CQuoformView {
  DECLARE_DYNCREATE(CKalmTWEingabePage)

 public:
  enum { IDD = 6024 };
  CKalmTWEingabePage();
};
