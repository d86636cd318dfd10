// CKalmVariante.
#include "frame/variante.h"

#include "frame/kalm_modul.h"

IMPLEMENT_DYNCREATE(CKalmVariante, CProElement)

CKalmVariante::CKalmVariante() : CProElement(kTypVariante) {}

LPCTSTR CKalmVariante::getProKennung() const { return kKennungVariante; }
