// CKalmVerbrauchPage: its runtime class.
#include "pages/verbrauch_page.h"

IMPLEMENT_DYNCREATE(CKalmVerbrauchPage, CQuoformView)

CKalmVerbrauchPage::CKalmVerbrauchPage() : CQuoformView(IDD) {}
