/*
 * Makes an installation line a leaf of the project tree, which takes and reports no children, and
 * routes a change of its inputs to the variant that owns it. The two free functions at the end
 * work on element numbers: after the host has copied elements, they redirect a relation list to
 * the copies.
 */
#include "calc/strang_element.h"

#include "calc/strang_beziehungen.h"
#include "calc/strang_variante.h"

IMPLEMENT_DYNAMIC(CKalmStrangElement, CProElement)

namespace {
constexpr int kElementFlags = 0x31;
}

CKalmStrangElement::CKalmStrangElement(int eleTyp, CProElement* owner) : CProElement(eleTyp) {
  SetOwner(owner);
  SetFlags(GetFlags() | kElementFlags);
}

CProElement* CKalmStrangElement::AddChild(CProElement* /*child*/, int /*copy*/, int /*pos*/) { return nullptr; }

bool CKalmStrangElement::RemoveChild(CProElement* /*child*/, bool /*bDelete*/) { return false; }

bool CKalmStrangElement::UserWantToDelete() { return ZaehleStraengeBeimOwner(this) >= 2; }

POSITION CKalmStrangElement::GetFirstChild(int /*type*/) { return nullptr; }

CProElement* CKalmStrangElement::GetNextChild(POSITION& pos, int /*type*/) {
  pos = nullptr;
  return nullptr;
}

void CKalmStrangElement::UebernimmKnoten(CProNodeBase* knoten) {
  // setProNode returns true once it has consumed the node, so the delete is reached for a refused
  // node alone; false as its argument keeps this element's own number.
  if (knoten != nullptr && !setProNode(knoten, false)) delete knoten;
}

void CKalmStrangElement::MeldeAnlageGeaendert() {
  if (CStrangVariante* v = StrangVariante(this)) v->SetModifiedAnlage();
}

int NummerDerKopie(int nummer) {
  const CProElement* e = htPrj()->GetPinel(nummer);
  return e != nullptr && e->GetJustCopy() != nullptr ? e->GetJustCopy()->GetPin() : nummer;
}

void NummernDerKopien(CStrangBeziehungen& liste) {
  for (int i = 0; i < liste.GetCount(); ++i) {
    int nummer = 0;
    double anteil = 0.0;
    liste.Get(i, nummer, anteil);
    // Written in place with the same share, so order and count stay. A relation to a line that was
    // not copied gets its old number back.
    liste.Set(i, NummerDerKopie(nummer), anteil);
  }
}
