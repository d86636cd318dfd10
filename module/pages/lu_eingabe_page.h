// CKalmLuEingabePage: the variant's page "Lüftung". Registered with the host by its
// runtime class; the page's view comes with the window layer.
#pragma once

#include "afx.h"

class CKalmLuEingabePage : public CObject {
  DECLARE_DYNCREATE(CKalmLuEingabePage)
};
