// CKalmVePage: its runtime class.
#include "pages/ve_page.h"

IMPLEMENT_DYNCREATE(CKalmVePage, CQuoformView)

CKalmVePage::CKalmVePage() : CQuoformView(IDD) {}
