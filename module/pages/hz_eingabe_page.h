// CKalmHzEingabePage: the variant's page "Heizung". Registered with the host by its
// runtime class; the page's view comes with the window layer.
#pragma once

#include "afx.h"

class CKalmHzEingabePage : public CObject {
  DECLARE_DYNCREATE(CKalmHzEingabePage)
};
