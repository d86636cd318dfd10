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
  // Stores nothing.
  CProNodeBase* getProNode() const override;
  bool ReservedVirtual13() override;
};
