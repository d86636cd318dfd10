// CKalmHtEinfachPage: its runtime class.
#include "pages/ht_einfach_page.h"

IMPLEMENT_DYNCREATE(CKalmHtEinfachPage, CQuoformView)

CKalmHtEinfachPage::CKalmHtEinfachPage() : CQuoformView(IDD) {}
