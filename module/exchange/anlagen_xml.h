// The heating and hot-water systems of the demand section and its single-valued
// installation elements.
#pragma once

#include "mfc/cstring.h"
#include "msxml2.h"

class CEnergieausweisXML;
class CKalmErzeuger;
class CKalmHeizungStrang;
class CKalmTrinkwasserStrang;

// One "Heizungsanlage" per basic generator, peak generator and solar support of every
// heating line the document describes, appended below section.
void WriteHeizungsanlagen(CEnergieausweisXML& xml, IXMLDOMNodePtr section);
void WriteHeizungsanlage(CEnergieausweisXML& xml, IXMLDOMNodePtr section, CKalmHeizungStrang& strang);
// The same "Trinkwarmwasseranlage" elements of the hot-water lines.
void WriteTrinkwarmwasseranlagen(CEnergieausweisXML& xml, IXMLDOMNodePtr section);
void WriteTrinkwarmwasseranlage(CEnergieausweisXML& xml, IXMLDOMNodePtr section, CKalmTrinkwasserStrang& strang);

// The construction text of DIN V 4701-10 the schema lists for a generator product.
CString GetWaermeerzeugerBauweise(const CEnergieausweisXML& xml, const CKalmErzeuger& erzeuger);
CString GetTrinkwassererzeugerBauweise(const CEnergieausweisXML& xml, const CKalmErzeuger& erzeuger, bool beheizt);

// [l]: the buffer and hot-water storage of all lines; A_N is asked with its messages.
double GetPufferspeicherVolumen(CEnergieausweisXML& xml);
double GetTrinkwasserspeicherVolumen(CEnergieausweisXML& xml);
// The design temperatures of the first heating line's flow temperature, empty above 90 °C
// or without a line.
CString GetAuslegungstemperaturText(CEnergieausweisXML& xml);
// "false" when a present generator of a heating line stands outside the thermal envelope.
CString GetHeizungInnerhalbHuelleText(CEnergieausweisXML& xml);
// "false" when a hot-water line has no circulation.
CString GetZirkulationText(CEnergieausweisXML& xml);
