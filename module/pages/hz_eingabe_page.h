// CKalmHzEingabePage: the variant's page "Heizung". Registered with the host by its
// runtime class.
#pragma once

#include "afx.h"
#include "host/quoformview.h"

class CKalmHzEingabePage : public CQuoformView {
  DECLARE_DYNCREATE(CKalmHzEingabePage)

 public:
  enum { IDD = 6025 };
  CKalmHzEingabePage();
};
