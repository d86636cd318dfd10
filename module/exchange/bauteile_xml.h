// The envelope components of the demand section: one record per component with its
// category code, written as opaque components, windows and roofs.
#pragma once

#include "afxtempl.h"
#include "mfc/cstring.h"
#include "msxml2.h"

class CEnergieausweisXML;

// A component as the document describes it.
struct xmlBauteil {
  CString Name;
  int Code = 0;         // category 0 to 23, the fallback designations of GetFlaechenbezeichnung
  int Ausrichtung = 0;  // 1 N .. 8 NW, 9 horizontal; 10 when no main component gave one
  int Grenze = 0;       // boundary medium: 0 outside air, 2 and 16 to 19 ground
  double U = 0.0;       // [W/(m²K)]
  double Flaeche = 0.0;  // net [m²]
  double g = 0.0;       // gs as a fraction (gs [%] / 100) for codes 15 and above, else 0
};
using xmlBauteilListe = CArray<xmlBauteil, const xmlBauteil&>;

// Appends a record for every component the document describes, in the order of the
// category code (components of one code in list order); answers the count.
int CollectBauteile(CEnergieausweisXML& xml, xmlBauteilListe& liste);
int CompareXmlBauteil(const xmlBauteil& a, const xmlBauteil& b);
// "Bauteil-Opak" (codes 1 to 14), then "Bauteil-Transparent" (15 to 23), then
// "Bauteil-Dach" (0), each appended below section.
void WriteBauteile(CEnergieausweisXML& xml, IXMLDOMNodePtr section);

CString GetFlaechenbezeichnung(const xmlBauteil& bauteil);
CString GetAusrichtungText(int ausrichtung);
CString GetGrenztAnText(int grenze);
