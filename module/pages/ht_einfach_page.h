// CKalmHtEinfachPage: the variant's page "Schnelleingabe". Registered with the host by its
// runtime class.
#pragma once

#include "afx.h"
#include "host/quoformview.h"

class CKalmHtEinfachPage : public CQuoformView {
  DECLARE_DYNCREATE(CKalmHtEinfachPage)

 public:
  enum { IDD = 6002 };
  CKalmHtEinfachPage();
};
