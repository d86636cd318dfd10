// CKalmVerbrauchPage: the variant's page "Verbrauch". Registered with the host by its
// runtime class.
#pragma once

#include "afx.h"
#include "host/quoformview.h"

class CKalmVerbrauchPage : public CQuoformView {
  DECLARE_DYNCREATE(CKalmVerbrauchPage)

 public:
  enum { IDD = 6056 };
  CKalmVerbrauchPage();
};
