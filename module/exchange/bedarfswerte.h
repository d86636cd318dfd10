// The demand section "Bedarfswerte-4108-4701" of the control-data document.
#pragma once

#include "msxml2.h"

class CEnergieausweisXML;

// Appends the section's whole sequence below section; called once per document by
// WriteEnergieausweisDaten, which ignores the result.
bool WriteBedarfswerte(CEnergieausweisXML& xml, IXMLDOMNodePtr section);
