// CKalmTWEingabePage: the variant's page "Trinkwasser". Registered with the host by its
// runtime class; the page's view comes with the window layer.
#pragma once

#include "afx.h"

class CKalmTWEingabePage : public CObject {
  DECLARE_DYNCREATE(CKalmTWEingabePage)
};
