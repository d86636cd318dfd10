// CKalmLuEingabePage: its runtime class.
#include "pages/lu_eingabe_page.h"

IMPLEMENT_DYNCREATE(CKalmLuEingabePage, CQuoformView)

CKalmLuEingabePage::CKalmLuEingabePage() : CQuoformView(IDD) {}
