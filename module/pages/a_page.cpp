// CKalmAPage: its runtime class.
#include "pages/a_page.h"

IMPLEMENT_DYNCREATE(CKalmAPage, CQuoformView)

CKalmAPage::CKalmAPage() : CQuoformView(IDD) {}
