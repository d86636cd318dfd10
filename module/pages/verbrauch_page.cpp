// CKalmVerbrauchPage: its runtime class and the refresh of the report area.
#include "pages/verbrauch_page.h"

#include "consumption/verbrauch_report.h"
#include "frame/variante.h"
#include "print/nachweis_report.h"

IMPLEMENT_DYNCREATE(CKalmVerbrauchPage, CQuoformView)

CKalmVerbrauchPage::CKalmVerbrauchPage() : CQuoformView(IDD) {}

void CKalmVerbrauchPage::RefreshPageReport() {
  if (m_pVariante == nullptr) return;
  if (m_pVariante->enAusweisArt != 0) {
    FillVerbrauchReport(m_pVariante);
  } else {
    ShowNachweisReport(m_pVariante);
  }
}
