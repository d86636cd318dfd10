// CKalmTWEingabePage: its runtime class.
#include "pages/tw_eingabe_page.h"

IMPLEMENT_DYNCREATE(CKalmTWEingabePage, CQuoformView)

CKalmTWEingabePage::CKalmTWEingabePage() : CQuoformView(IDD) {}
