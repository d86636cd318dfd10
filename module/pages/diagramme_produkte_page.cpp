// CKalmDiagrammeProduktePage: its runtime class.
#include "pages/diagramme_produkte_page.h"

IMPLEMENT_DYNCREATE(CKalmDiagrammeProduktePage, CQuoformView)

CKalmDiagrammeProduktePage::CKalmDiagrammeProduktePage() : CQuoformView(IDD) {}
