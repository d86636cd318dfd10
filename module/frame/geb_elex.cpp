// CKalmGebElex.
#include "frame/geb_elex.h"

#include "frame/globals.h"
#include "frame/kalm_modul.h"
#include "frame/projekt_item.h"
#include "frame/projekt_zugriff.h"

IMPLEMENT_DYNCREATE(CKalmGebElex, CProElex)

CKalmGebElex::CKalmGebElex() : CProElex(kKennungGebElex, kKalmModulId) {}

CKalmGebElex::~CKalmGebElex() { delete m_pProjektItem; }

int CKalmGebElex::ReservedVirtual5() { return 0; }
bool CKalmGebElex::ReservedVirtual6() { return false; }
bool CKalmGebElex::ReservedVirtual7() { return false; }
bool CKalmGebElex::ReservedVirtual13() { return false; }

bool CKalmGebElex::setProNode(CProNodeBase* node, bool flag) {
  myExtensionModule.LoadKataloge();
  // A node that is no certificate project stays with the caller and changes nothing.
  if (node == nullptr || node->GetName() != kKennungProjektItem) return false;
  // The node is the building's whole certificate project. A project made before it was
  // read (asked for early, with its default variant) gives way to it, so no default variant
  // stands beside the stored ones. It goes first: its element numbers must not push the
  // stored ones aside, which the lines' relations refer to.
  delete m_pProjektItem;
  m_pProjektItem = new CKalmProjektItem;
  m_pProjektItem->SetOwner(&myExtensionModule.m_Root);
  return m_pProjektItem->setProNode(node, flag);
}

CProNodeBase* CKalmGebElex::getProNode() const {
  return m_pProjektItem != nullptr ? m_pProjektItem->getProNode() : nullptr;
}

void CKalmGebElex::PostLoad() {
  myExtensionModule.LoadKataloge();
  if (m_pProjektItem == nullptr) CreateProjektItem();
}

void CKalmGebElex::NeedToCalc(int mask, bool flag, CPtrList*) {
  CProElex::NeedToCalc(mask, flag, nullptr);
  if (m_pProjektItem != nullptr) m_pProjektItem->NeedToCalc(32, true);
}

CKalmGebElex* GetGebElex() {
  CProElement* gebaeude = htCurGeb();
  return gebaeude != nullptr ? dynamic_cast<CKalmGebElex*>(gebaeude->FindElex(kKennungGebElex)) : nullptr;
}
