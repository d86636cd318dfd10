// The node "Druckdaten" of a variant: print data, economy, investments, recommendations.
#include "frame/variante.h"
#include "frame/variante_knoten.h"

CProNodeBase* WriteDruckdatenNode(const CKalmVariante&) { return new CProNodeBase(L"Druckdaten"); }

bool ReadDruckdatenNode(CKalmVariante&, CProNodeBase* node, bool) {
  if (node == nullptr || node->GetName() != L"Druckdaten") return false;
  delete node;
  return true;
}

void UebernehmeAlteWirtschaftswerte(CKalmVariante&) {}
