// Stand-in until the demand section is written: the section stays empty (docs/stand-ins.md).
#include "exchange/bedarfswerte.h"

bool WriteBedarfswerte(CEnergieausweisXML&, IXMLDOMNodePtr) { return true; }
