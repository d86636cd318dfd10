// CKalmStrangdatenPage: the variant's page "Strang anlegen". Registered with the host by its
// runtime class.
#pragma once

#include "afx.h"
#include "host/quoformview.h"

class CKalmStrangdatenPage : public CQuoformView {
  DECLARE_DYNCREATE(CKalmStrangdatenPage)

 public:
  enum { IDD = 6044 };
  CKalmStrangdatenPage();
};
