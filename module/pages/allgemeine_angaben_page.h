// CKalmAllgemeineAngabenPage: the variant's page "Allgemeine Daten". Registered with the host by its
// runtime class; the page's view comes with the window layer.
#pragma once

#include "afx.h"

class CKalmAllgemeineAngabenPage : public CObject {
  DECLARE_DYNCREATE(CKalmAllgemeineAngabenPage)
};
