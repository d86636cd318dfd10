// Stand-in until the non-residential consumption section is written: the section stays empty
// (docs/stand-ins.md).
#include "exchange/verbrauchswerte.h"

bool WriteVerbrauchswerteNWG(CEnergieausweisXML&, IXMLDOMNodePtr) { return true; }
