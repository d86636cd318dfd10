// CKalmAllgemeineAngabenPage: its runtime class.
#include "pages/allgemeine_angaben_page.h"

IMPLEMENT_DYNCREATE(CKalmAllgemeineAngabenPage, CQuoformView)

CKalmAllgemeineAngabenPage::CKalmAllgemeineAngabenPage() : CQuoformView(IDD) {}
