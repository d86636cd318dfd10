// CKalmAllgemeineGebaeudedatenPage: the variant's page "Gebäudedaten". Registered with the host by its
// runtime class; the page's view comes with the window layer.
#pragma once

#include "afx.h"

class CKalmAllgemeineGebaeudedatenPage : public CObject {
  DECLARE_DYNCREATE(CKalmAllgemeineGebaeudedatenPage)
};
