// CKalmVePage: the variant's page "Volumen". Registered with the host by its
// runtime class; the page's view comes with the window layer.
#pragma once

#include "afx.h"

class CKalmVePage : public CObject {
  DECLARE_DYNCREATE(CKalmVePage)
};
