// CKalmProjektPage: the certificate project's page "GEG/Kalm-Projekt". Registered with the host by its
// runtime class; the page's view comes with the window layer.
#pragma once

#include "afx.h"

class CKalmProjektPage : public CObject {
  DECLARE_DYNCREATE(CKalmProjektPage)
};
