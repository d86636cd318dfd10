// CKalmAllgemeineAnlagendatenPage: its runtime class.
#include "pages/allgemeine_anlagendaten_page.h"

IMPLEMENT_DYNCREATE(CKalmAllgemeineAnlagendatenPage, CQuoformView)

CKalmAllgemeineAnlagendatenPage::CKalmAllgemeineAnlagendatenPage() : CQuoformView(IDD) {}
