// CKalmVariante: one certificate variant of a certificate project.
#pragma once

#include "QHTBase.h"

inline constexpr int kTypVariante = 6002;

class CKalmVariante : public CProElement {
  DECLARE_DYNCREATE(CKalmVariante)

 public:
  CKalmVariante();

  // "Kalm": the node's name and the child-class key below the certificate project.
  LPCTSTR getProKennung() const override;
};
