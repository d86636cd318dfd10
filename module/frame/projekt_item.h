// CKalmProjektItem: the certificate project of a building, holding its variants as children.
#pragma once

#include "QHTBase.h"

inline constexpr int kTypProjektItem = 6001;

class CKalmProjektItem : public CProElement {
  DECLARE_DYNCREATE(CKalmProjektItem)

 public:
  CKalmProjektItem();

  // "KalmProjekt": the node's name and the child-class key below the building.
  LPCTSTR getProKennung() const override;
  // The first of the module's own icons.
  int GetIconIndex() override;
};
