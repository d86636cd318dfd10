// CKalmVerbrauchPage: the variant's page "Verbrauch". Registered with the host by its
// runtime class; the page's view comes with the window layer.
#pragma once

#include "afx.h"

class CKalmVerbrauchPage : public CObject {
  DECLARE_DYNCREATE(CKalmVerbrauchPage)
};
