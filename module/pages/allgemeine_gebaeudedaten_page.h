// CKalmAllgemeineGebaeudedatenPage: the variant's page "Gebäudedaten". Registered with the host by its
// runtime class.
#pragma once

#include "afx.h"
#include "host/quoformview.h"

class CKalmAllgemeineGebaeudedatenPage : public CQuoformView {
  DECLARE_DYNCREATE(CKalmAllgemeineGebaeudedatenPage)

 public:
  enum { IDD = 6003 };
  CKalmAllgemeineGebaeudedatenPage();
};
