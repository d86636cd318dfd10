// CKalmKurzverfahrenPage: the variant's page "Gebäude-Kurzverfahren". Registered with the host by its
// runtime class; the page's view comes with the window layer.
#pragma once

#include "afx.h"

class CKalmKurzverfahrenPage : public CObject {
  DECLARE_DYNCREATE(CKalmKurzverfahrenPage)
};
