// CKalmKonfigurationPage: the module's settings page in the host's options. Registered with the host by its
// runtime class.
#pragma once

#include "afx.h"
#include "mfc/dialog.h"

class CKalmKonfigurationPage : public CMFCPropertyPage {
  DECLARE_DYNCREATE(CKalmKonfigurationPage)

 public:
  enum { IDD = 6049 };
  CKalmKonfigurationPage();
};
