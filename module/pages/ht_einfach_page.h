// CKalmHtEinfachPage: the variant's page "Schnelleingabe". Registered with the host by its
// runtime class; the page's view comes with the window layer.
#pragma once

#include "afx.h"

class CKalmHtEinfachPage : public CObject {
  DECLARE_DYNCREATE(CKalmHtEinfachPage)
};
