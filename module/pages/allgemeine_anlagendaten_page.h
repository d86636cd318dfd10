// CKalmAllgemeineAnlagendatenPage: the variant's page "Anlagentechnik". Registered with the host by its
// runtime class; the page's view comes with the window layer.
#pragma once

#include "afx.h"

class CKalmAllgemeineAnlagendatenPage : public CObject {
  DECLARE_DYNCREATE(CKalmAllgemeineAnlagendatenPage)
};
