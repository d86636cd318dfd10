// CKalmProjektRoot: the root of the module's workbench tree; it shows the current
// building's certificate project.
#pragma once

#include "QHTBase.h"

inline constexpr int kTypProjektRoot = 6000;

class CKalmProjektRoot : public CProElement {
 public:
  CKalmProjektRoot();

  LPCTSTR getProKennung() const override;
  int ReservedVirtual11() override;
  int ReservedVirtual20() override;
  // Deletes the current building's certificate project when it, or null (the one child),
  // is named; false for any other element.
  bool RemoveChild(CProElement* child, bool bDelete = false) override;
  CString Bezeichnung() const override;
  bool ReservedVirtual32() override;
  int GetIconIndex() override;
  bool ReservedVirtual38() override;
  // At most one child: the current building's certificate project.
  POSITION GetFirstChild(int type = 0) override;
  CProElement* GetNextChild(POSITION& pos, int type = 0) override;
};
