// CKalmHTElex.
#include "frame/ht_elex.h"

#include "frame/kalm_modul.h"
#include "frame/konvertierung.h"

IMPLEMENT_DYNCREATE(CKalmHTElex, CProElex)

CKalmHTElex::CKalmHTElex() : CProElex(kKennungHTElex, kKalmModulId) {}

int CKalmHTElex::ReservedVirtual5() { return 0; }
bool CKalmHTElex::ReservedVirtual6() { return false; }
bool CKalmHTElex::ReservedVirtual7() { return false; }

bool CKalmHTElex::setProNode(CProNodeBase* node, bool flag) {
  // A null node is refused here, before the conversion is given it.
  if (node == nullptr) return false;
  // The conversion gets the host element this extension belongs to, and its result goes back to
  // the caller unchanged.
  return KonvertiereEinzelausweis(GetElement(), node, flag);
}

CProNodeBase* CKalmHTElex::getProNode() const { return nullptr; }
bool CKalmHTElex::ReservedVirtual13() { return false; }
