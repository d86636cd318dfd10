// CKalmProjektRoot.
#include "frame/projekt_root.h"

#include "frame/geb_elex.h"
#include "frame/projekt_item.h"

namespace {

// The host's icons of the root, with and without an owner.
constexpr int kIconRootMitOwner = 4;
constexpr int kIconRootOhneOwner = 2;

bool HatGebaeude() {
  CProjekt* projekt = htPrj();
  POSITION pos = projekt->GetFirstProEle(kalm::host::kTypGebaeude);
  return pos != nullptr && projekt->GetNextProEle(kalm::host::kTypGebaeude, pos) != nullptr;
}

}  // namespace

CKalmProjektRoot::CKalmProjektRoot() : CProElement(kTypProjektRoot) {
  m_nFlags |= 0x861;
  m_nPin = -1;
}

LPCTSTR CKalmProjektRoot::getProKennung() const { return nullptr; }
int CKalmProjektRoot::ReservedVirtual11() { return 0; }
int CKalmProjektRoot::ReservedVirtual20() { return 0; }

bool CKalmProjektRoot::RemoveChild(CProElement* child, bool) {
  CKalmGebElex* elex = GetGebElex();
  if (elex == nullptr) return child == nullptr;
  // Only the one child the root shows can go; another element leaves the project alone.
  if (child != nullptr && child != elex->m_pProjektItem) return false;
  delete elex->m_pProjektItem;
  elex->m_pProjektItem = nullptr;
  return true;
}

CString CKalmProjektRoot::Bezeichnung() const { return m_strBezeichnung; }
bool CKalmProjektRoot::ReservedVirtual32() { return false; }
int CKalmProjektRoot::GetIconIndex() { return GetOwner() != nullptr ? kIconRootMitOwner : kIconRootOhneOwner; }
bool CKalmProjektRoot::ReservedVirtual38() { return true; }

POSITION CKalmProjektRoot::GetFirstChild(int) {
  if (!HatGebaeude()) return nullptr;
  CKalmGebElex* elex = GetGebElex();
  // Any non-null position will do: GetNextChild answers the one child.
  return elex != nullptr && elex->m_pProjektItem != nullptr ? reinterpret_cast<POSITION>(this) : nullptr;
}

CProElement* CKalmProjektRoot::GetNextChild(POSITION& pos, int) {
  pos = nullptr;
  CKalmGebElex* elex = GetGebElex();
  return elex != nullptr ? elex->m_pProjektItem : nullptr;
}
