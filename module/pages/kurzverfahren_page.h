// CKalmKurzverfahrenPage: the variant's page "Gebäude-Kurzverfahren". Registered with the host by its
// runtime class.
#pragma once

#include "afx.h"
#include "host/quoformview.h"

class CKalmKurzverfahrenPage : public CQuoformView {
  DECLARE_DYNCREATE(CKalmKurzverfahrenPage)

 public:
  enum { IDD = 6042 };
  CKalmKurzverfahrenPage();
};
