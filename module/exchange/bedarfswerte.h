// The demand section "Bedarfswerte-4108-4701" of the control-data document.
#pragma once

#include "mfc/cstring.h"
#include "msxml2.h"

class CEnergieausweisXML;

// Appends the section's whole sequence below section; called once per document by
// WriteEnergieausweisDaten, which ignores the result. A failure of the document service
// leaves the section as far as it was written and goes to the caller.
bool WriteBedarfswerte(CEnergieausweisXML& xml, IXMLDOMNodePtr section);

// A new element of that name and text, appended below parent; the section's blocks share it.
IXMLDOMNodePtr AddTextElement(CEnergieausweisXML& xml, IXMLDOMNodePtr parent, const wchar_t* name,
                              const CString& text);
