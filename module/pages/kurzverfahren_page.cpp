// CKalmKurzverfahrenPage: its runtime class.
#include "pages/kurzverfahren_page.h"

IMPLEMENT_DYNCREATE(CKalmKurzverfahrenPage, CQuoformView)

CKalmKurzverfahrenPage::CKalmKurzverfahrenPage() : CQuoformView(IDD) {}
