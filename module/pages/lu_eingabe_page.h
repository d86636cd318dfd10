// CKalmLuEingabePage: the variant's page "Lüftung". Registered with the host by its
// runtime class.
#pragma once

#include "afx.h"
#include "host/quoformview.h"

class CKalmLuEingabePage : public CQuoformView {
  DECLARE_DYNCREATE(CKalmLuEingabePage)

 public:
  enum { IDD = 6026 };
  CKalmLuEingabePage();
};
