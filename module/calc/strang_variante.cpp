// Reaching a line's variant through its owners, and the element lookup of the lines.
#include "calc/strang_variante.h"

#include "frame/variante.h"

CStrangVariante* StrangVariante(CKalmVariante* variante) { return dynamic_cast<CStrangVariante*>(variante); }

CStrangVariante* StrangVariante(const CProElement* element) {
  // Bounded: an owner loop in a damaged tree must not hang the walk.
  constexpr int kMaxTiefe = 64;
  const CProElement* e = element;
  for (int i = 0; e != nullptr && i < kMaxTiefe; ++i, e = e->GetOwner()) {
    if (e->GetEleTyp() == kTypVariante) return dynamic_cast<CStrangVariante*>(const_cast<CProElement*>(e));
  }
  return nullptr;
}

CProElement* FindElement(int nummer, int eleTyp) {
  if (nummer <= 0) return nullptr;
  CProElement* e = htPrj()->GetPinel(nummer);
  return e != nullptr && e->GetEleTyp() == eleTyp ? e : nullptr;
}

int ZaehleStraengeBeimOwner(CProElement* strang) {
  CProElement* owner = strang != nullptr ? strang->GetOwner() : nullptr;
  if (owner == nullptr) return 0;
  int anzahl = 0;
  const int typ = strang->GetEleTyp();
  for (POSITION pos = owner->GetFirstChild(typ); pos != nullptr;) {
    if (owner->GetNextChild(pos, typ) != nullptr) ++anzahl;
  }
  return anzahl;
}
