// CKalmAllgemeineAngabenPage: the variant's page "Allgemeine Daten". Registered with the host by its
// runtime class.
#pragma once

#include "afx.h"
#include "host/quoformview.h"

class CKalmAllgemeineAngabenPage : public CQuoformView {
  DECLARE_DYNCREATE(CKalmAllgemeineAngabenPage)

 public:
  enum { IDD = 6040 };
  CKalmAllgemeineAngabenPage();
};
