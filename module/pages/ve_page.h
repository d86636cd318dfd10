// CKalmVePage: the variant's page "Volumen". Registered with the host by its
// runtime class.
#pragma once

#include "afx.h"
#include "host/quoformview.h"

class CKalmVePage : public CQuoformView {
  DECLARE_DYNCREATE(CKalmVePage)

 public:
  enum { IDD = 6013 };
  CKalmVePage();
};
