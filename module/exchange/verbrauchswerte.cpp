// Stand-in until the residential consumption section is written: the section stays empty
// (docs/stand-ins.md).
#include "exchange/verbrauchswerte.h"

bool WriteVerbrauchswerte(CEnergieausweisXML&, IXMLDOMNodePtr) { return true; }
