// CKalmProjektPage: its runtime class.
#include "pages/projekt_page.h"

IMPLEMENT_DYNCREATE(CKalmProjektPage, CQuoformView)

CKalmProjektPage::CKalmProjektPage() : CQuoformView(IDD) {}
