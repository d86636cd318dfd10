// CKalmAPage: the variant's page "Hüllfläche". Registered with the host by its
// runtime class; the page's view comes with the window layer.
#pragma once

#include "afx.h"

class CKalmAPage : public CObject {
  DECLARE_DYNCREATE(CKalmAPage)
};
