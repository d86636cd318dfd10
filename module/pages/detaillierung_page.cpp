// CKalmDetaillierungPage: its runtime class.
#include "pages/detaillierung_page.h"

IMPLEMENT_DYNCREATE(CKalmDetaillierungPage, CQuoformView)

CKalmDetaillierungPage::CKalmDetaillierungPage() : CQuoformView(IDD) {}
