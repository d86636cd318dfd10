// CKalmDiagrammeProduktePage: the variant's page "Anlagen-Auswahl". Registered with the host by its
// runtime class.
#pragma once

#include "afx.h"
#include "host/quoformview.h"

class CKalmDiagrammeProduktePage : public CQuoformView {
  DECLARE_DYNCREATE(CKalmDiagrammeProduktePage)

 public:
  enum { IDD = 6027 };
  CKalmDiagrammeProduktePage();
};
