// CKalmGebElex: the module's extension of a host building; owns its certificate project.
#pragma once

#include "QHTBase.h"

class CKalmProjektItem;

class CKalmGebElex : public CProElex {
  DECLARE_DYNCREATE(CKalmGebElex)

 public:
  CKalmGebElex();
  ~CKalmGebElex() override;

  int ReservedVirtual5() override;
  bool ReservedVirtual6() override;
  bool ReservedVirtual7() override;
  // Reads the building's module data into a new, empty certificate project that replaces
  // any project the extension had.
  bool setProNode(CProNodeBase* node, bool flag) override;
  // The certificate project's node, or null without a project.
  CProNodeBase* getProNode() const override;
  // A building without module data gets its certificate project with a first variant.
  void PostLoad() override;
  bool ReservedVirtual13() override;
  void NeedToCalc(int mask, bool flag, CPtrList* pListe) override;

  CKalmProjektItem* m_pProjektItem = nullptr;
};

// The extension of the current building, or null while the project has no building.
CKalmGebElex* GetGebElex();
