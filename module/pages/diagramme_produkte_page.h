// CKalmDiagrammeProduktePage: the variant's page "Anlagen-Auswahl". Registered with the host by its
// runtime class; the page's view comes with the window layer.
#pragma once

#include "afx.h"

class CKalmDiagrammeProduktePage : public CObject {
  DECLARE_DYNCREATE(CKalmDiagrammeProduktePage)
};
