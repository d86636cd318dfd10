// CKalmKurzverfahrenPage: its runtime class.
#include "pages/kurzverfahren_page.h"

IMPLEMENT_DYNCREATE(CKalmKurzverfahrenPage, CObject)
