// CKalmDetaillierungPage: the variant's page "Ergebnis". Registered with the host by its
// runtime class.
#pragma once

#include "afx.h"
#include "host/quoformview.h"

class CKalmDetaillierungPage : public CQuoformView {
  DECLARE_DYNCREATE(CKalmDetaillierungPage)

 public:
  enum { IDD = 6022 };
  CKalmDetaillierungPage();
};
