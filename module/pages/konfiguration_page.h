// CKalmKonfigurationPage: the module's settings page in the host's options. Registered with the host by its
// runtime class.
#pragma once

#include "afx.h"

class CKalmKonfigurationPage : public CObject {
  DECLARE_DYNCREATE(CKalmKonfigurationPage)
};
