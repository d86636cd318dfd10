// CKalmKonfigurationPage: its runtime class.
#include "pages/konfiguration_page.h"

IMPLEMENT_DYNCREATE(CKalmKonfigurationPage, CMFCPropertyPage)

CKalmKonfigurationPage::CKalmKonfigurationPage() : CMFCPropertyPage(IDD) {}
