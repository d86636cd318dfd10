// The economy calculation of a variant against the base variant. Not part of this build:
// Calculate stores nothing.
#pragma once

class CKalmProjektItem;
class CKalmVariante;

class CWirtschaftlichkeitsRechnung {
 public:
  explicit CWirtschaftlichkeitsRechnung(CKalmVariante* variante);
  void Calculate();

 private:
  CKalmVariante* m_pVariante;
  CKalmProjektItem* m_pProjekt;
};
