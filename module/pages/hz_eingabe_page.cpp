// CKalmHzEingabePage: its runtime class.
#include "pages/hz_eingabe_page.h"

IMPLEMENT_DYNCREATE(CKalmHzEingabePage, CQuoformView)

CKalmHzEingabePage::CKalmHzEingabePage() : CQuoformView(IDD) {}
