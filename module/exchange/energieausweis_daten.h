// WriteEnergieausweisDaten: the whole control-data document of the writer's variant below
// parent (a null parent: the document itself), in the namespace of the variant's edition.
#pragma once

#include "msxml2.h"

class CEnergieausweisXML;

// False, writing nothing, when the writer has no document or no variant. Failures of the document
// service arrive as _com_error.
bool WriteEnergieausweisDaten(CEnergieausweisXML& xml, IXMLDOMNodePtr parent);
