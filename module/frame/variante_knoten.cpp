// CKalmVariante: its node "Kalm".
#include "frame/variante.h"

CProNodeBase* CKalmVariante::getProNode() const { return CProElement::getProNode(); }

bool CKalmVariante::setProNode(const wchar_t* name, const wchar_t* value, bool flag) {
  return CProElement::setProNode(name, value, flag);
}

bool CKalmVariante::setProNode(CProNodeBase* node, bool flag) { return CProElement::setProNode(node, flag); }
