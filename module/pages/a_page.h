// CKalmAPage: the variant's page "Hüllfläche". Registered with the host by its
// runtime class.
#pragma once

#include "afx.h"
#include "host/quoformview.h"

class CKalmAPage : public CQuoformView {
  DECLARE_DYNCREATE(CKalmAPage)

 public:
  enum { IDD = 6004 };
  CKalmAPage();
};
