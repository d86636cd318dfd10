// The node "Kalm" of a variant and its child nodes. Each writer returns a new node the
// caller owns; each reader answers false, leaving the node with the caller, when the name
// is not its own, else reads it, frees it and answers true.
#pragma once

#include "QHTBase.h"
#include "mfc/datetime.h"

class CKalmVariante;
enum class enKnotenBereich : int;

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

// Whether a reader took a node over (and freed it) or left it, untouched, with the caller.
enum class enKnotenErgebnis : int {
  Gelassen = 0,
  Genommen = 1,
};

// The reader of the node "Kalm" behind CKalmVariante::setProNode. Data version 5 is read
// and taken; any other (the older layout included, which has no import yet) is refused with
// a message and left unchanged, so the host keeps it and writes it back on saving.
enKnotenErgebnis LiesVarianteKnoten(CKalmVariante& variante, CProNodeBase* node, bool flag);

// Names the node "Kalm" and appends "DataVersion", the kept attributes, the six child nodes
// and the kept child nodes.
bool WriteKalmNode(const CKalmVariante& variante, CProNodeBase& node);
// False, the node untouched, unless it is "Kalm"; otherwise reads it, frees it and answers true.
bool ReadKalmNode(CKalmVariante& variante, CProNodeBase* node, bool flag);

// Older data with several buildings: tells the user that one building is taken and offers
// each in turn. The index of the building taken, -1 when none (or none present); with one
// building it is taken without asking.
int WaehleAltesGebaeude(int anzahl);

namespace kalm::frame::detail {

// The kept lists of one node of the variant: Behalte keeps a copy of the attribute or takes
// the node over; the writers append copies after their own items.
void Behalte(CKalmVariante& v, enKnotenBereich bereich, const CProNodeAttribut& attr);
void Behalte(CKalmVariante& v, enKnotenBereich bereich, CProNodeBase* knoten);
void VergissBehaltene(CKalmVariante& v, enKnotenBereich bereich);
void SchreibeBehalteneAttribute(const CKalmVariante& v, enKnotenBereich bereich, CProNodeBase& knoten);
void SchreibeBehalteneKnoten(const CKalmVariante& v, enKnotenBereich bereich, CProNodeBase& knoten);

// A date is stored as its value and, after the other values of its attribute, its status,
// so that a date that is not valid stays so; files without the status read as valid dates.
double DatumWert(const COleDateTime& datum);
void LiesDatum(CProAttBase& leser, COleDateTime& datum, bool flag);
void LiesDatumStatus(CProAttBase& leser, COleDateTime& datum);

}  // namespace kalm::frame::detail
