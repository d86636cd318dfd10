// CKalmHTElex: the module's extension of the host's project element (type 0); it holds
// nothing of its own and reads old single-certificate data.
#pragma once

#include "QHTBase.h"

class CKalmHTElex : public CProElex {
  DECLARE_DYNCREATE(CKalmHTElex)

 public:
  CKalmHTElex();

  int ReservedVirtual5() override;
  bool ReservedVirtual6() override;
  bool ReservedVirtual7() override;
  // The node of an old single-certificate project: converted into a variant of the
  // building's certificate project (konvertierung.h). Refused, and left with the host, only
  // when the variant cannot read it.
  bool setProNode(CProNodeBase* node, bool flag) override;
  // Stores nothing: a converted project is saved in the new form only.
  CProNodeBase* getProNode() const override;
  bool ReservedVirtual13() override;
};
