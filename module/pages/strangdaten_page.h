// CKalmStrangdatenPage: the variant's page "Strang anlegen". Registered with the host by its
// runtime class; the page's view comes with the window layer.
#pragma once

#include "afx.h"

class CKalmStrangdatenPage : public CObject {
  DECLARE_DYNCREATE(CKalmStrangdatenPage)
};
