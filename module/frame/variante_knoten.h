// The node "Kalm" of a variant and its child nodes. Each writer returns a new node the
// caller owns; each reader answers false, leaving the node with the caller, when the name
// is not its own, else reads it, frees it and answers true.
#pragma once

#include "QHTBase.h"

class CKalmVariante;

inline constexpr int kVarianteDatenVersion = 5;

CProNodeBase* WriteGebaeudedatenNode(const CKalmVariante& variante);
CProNodeBase* WriteDruckdatenNode(const CKalmVariante& variante);
CProNodeBase* WriteVolumenhuelleNode(const CKalmVariante& variante);
CProNodeBase* WriteFlaechenhuelleNode(const CKalmVariante& variante);
CProNodeBase* WriteAnlageNode(const CKalmVariante& variante);
CProNodeBase* WriteVerbrauchNode(const CKalmVariante& variante);

bool ReadGebaeudedatenNode(CKalmVariante& variante, CProNodeBase* node, bool flag);
bool ReadDruckdatenNode(CKalmVariante& variante, CProNodeBase* node, bool flag);
bool ReadVolumenhuelleNode(CKalmVariante& variante, CProNodeBase* node, bool flag);
bool ReadFlaechenhuelleNode(CKalmVariante& variante, CProNodeBase* node, bool flag);
bool ReadAnlageNode(CKalmVariante& variante, CProNodeBase* node, bool flag);
bool ReadVerbrauchNode(CKalmVariante& variante, CProNodeBase* node, bool flag);

// Takes the certificate project's older economy values over after reading print data.
void UebernehmeAlteWirtschaftswerte(CKalmVariante& variante);
