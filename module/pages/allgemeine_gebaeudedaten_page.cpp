// CKalmAllgemeineGebaeudedatenPage: its runtime class.
#include "pages/allgemeine_gebaeudedaten_page.h"

IMPLEMENT_DYNCREATE(CKalmAllgemeineGebaeudedatenPage, CQuoformView)

CKalmAllgemeineGebaeudedatenPage::CKalmAllgemeineGebaeudedatenPage() : CQuoformView(IDD) {}
