// CKalmAllgemeineAnlagendatenPage: the variant's page "Anlagentechnik". Registered with the host by its
// runtime class.
#pragma once

#include "afx.h"
#include "host/quoformview.h"

class CKalmAllgemeineAnlagendatenPage : public CQuoformView {
  DECLARE_DYNCREATE(CKalmAllgemeineAnlagendatenPage)

 public:
  enum { IDD = 6041 };
  CKalmAllgemeineAnlagendatenPage();
};
