// CProElex: the base behaviour of an extension's operations.
#include "host/extension.h"

// The base extension takes no node, writes none and ignores recalculation marks; a node it refuses
// stays with the element, which keeps it as unknown.
IMPLEMENT_DYNAMIC(CProElex, CObject)

int CProElex::ReservedVirtual5() { return 0; }
bool CProElex::ReservedVirtual6() { return false; }
bool CProElex::ReservedVirtual7() { return false; }
bool CProElex::setProNode(CProNodeBase*, bool) { return false; }
CProNodeBase* CProElex::getProNode() const { return nullptr; }
void CProElex::PostLoad() {}
bool CProElex::ReservedVirtual13() { return false; }
void CProElex::NeedToCalc(int, bool, CPtrList*) {}
