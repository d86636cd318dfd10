// CKalmDetaillierungPage: the variant's page "Ergebnis". Registered with the host by its
// runtime class; the page's view comes with the window layer.
#pragma once

#include "afx.h"

class CKalmDetaillierungPage : public CObject {
  DECLARE_DYNCREATE(CKalmDetaillierungPage)
};
