// The economy calculation: empty until it is built.
#include "calc/wirtschaftlichkeit.h"

#include "frame/projekt_zugriff.h"

CWirtschaftlichkeitsRechnung::CWirtschaftlichkeitsRechnung(CKalmVariante* variante)
    : m_pVariante(variante), m_pProjekt(GetProjektItem()) {}

void CWirtschaftlichkeitsRechnung::Calculate() {
  (void)m_pVariante;
  (void)m_pProjekt;
}
