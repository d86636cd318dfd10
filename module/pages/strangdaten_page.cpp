// CKalmStrangdatenPage: its runtime class.
#include "pages/strangdaten_page.h"

IMPLEMENT_DYNCREATE(CKalmStrangdatenPage, CQuoformView)

CKalmStrangdatenPage::CKalmStrangdatenPage() : CQuoformView(IDD) {}
