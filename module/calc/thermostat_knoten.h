// The nodes of a heating line's thermostat valve ("TermV") and head ("TermK"). The items'
// child products are not written.
#pragma once

#include "model/pritem.h"

// A new node the caller owns: "Tvdata" name, id, product key, Xp; then the kept node items.
CProNodeBase* WriteThermostatVentilNode(const CKalmThermostatVentil& ventil);
// "Tkdata" name, id, product key; then the kept node items.
CProNodeBase* WriteThermostatKopfNode(const CKalmThermostatKopf& kopf);

// False, the node untouched, for another name. Otherwise the item's kept node items and
// child products are destroyed, the data attribute read, every other attribute and every
// child node kept, and the node taken over and freed: true.
bool ReadThermostatVentilNode(CKalmThermostatVentil& ventil, CProNodeBase* knoten);
bool ReadThermostatKopfNode(CKalmThermostatKopf& kopf, CProNodeBase* knoten);
