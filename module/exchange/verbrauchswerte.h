// The consumption sections of the control-data document: "Verbrauchswerte" of a residential
// and "Verbrauchswerte-NWG" of a non-residential building.
#pragma once

#include "msxml2.h"

class CEnergieausweisXML;

// Each appends its section's sequence below section; called once per document by
// WriteEnergieausweisDaten, which ignores the result.
bool WriteVerbrauchswerte(CEnergieausweisXML& xml, IXMLDOMNodePtr section);
bool WriteVerbrauchswerteNWG(CEnergieausweisXML& xml, IXMLDOMNodePtr section);
