// The energy carriers of the demand section: the schema text of a carrier, the GEG carrier
// list with each carrier's primary-energy factor and specific final energy, and the block on
// renewable energy and the obligation it fulfils.
#pragma once

#include "afxtempl.h"
#include "mfc/cstring.h"
#include "msxml2.h"

class CEnergieausweisXML;
class CKalmErzeuger;
class CKalmHeizungStrang;
class CKalmTrinkwasserStrang;
class CBrennstoff;

namespace EnergieausweisDruckApplikation {

// One carrier of the list, keyed by its schema text; final energies in kWh/(m²a).
struct sEnergietraegerXML {
  sEnergietraegerXML(const CString& text, double fp, double heizung, double trinkwasser, double lueftung)
      : Text(text), Heizung(heizung), Trinkwasser(trinkwasser), Lueftung(lueftung), Fp(fp) {}
  CString Text;
  double Heizung;
  double Trinkwasser;
  double Lueftung;
  double Fp;
};

}  // namespace EnergieausweisDruckApplikation

using EnergietraegerListe = CTypedPtrArray<CPtrArray, EnergieausweisDruckApplikation::sEnergietraegerXML*>;
using HeizungsStraenge = CArray<CKalmHeizungStrang*, CKalmHeizungStrang*>;
using TrinkwasserStraenge = CArray<CKalmTrinkwasserStrang*, CKalmTrinkwasserStrang*>;

// The text that the edition's schema lists for a fuel index; "Sonstiges" outside 0 to 25
// (-1: no carrier) and where the edition's list has no such carrier.
CString GetEnergietraegerText(const CEnergieausweisXML& xml, int fuelIndex);
// The carrier text of a line's solar part in the edition's list.
CString GetSolarEnergietraegerText(const CEnergieausweisXML& xml);

// The lines the document describes: detailed lines (method 2) in their order, the
// installation diagram's one line (method 3), none for any other method.
void GetHeizungsStraenge(const CEnergieausweisXML& xml, HeizungsStraenge& out);
void GetTrinkwasserStraenge(const CEnergieausweisXML& xml, TrinkwasserStraenge& out);

// A catalogue entry of class 1 or id 0 stands for "no generator".
bool IsErzeugerVorhanden(const CKalmErzeuger& erzeuger);

// The carriers of the heating lines' basic and peak generators, merged by text; a merged
// carrier keeps the f_p it was first found with.
void CollectEnergietraeger(CEnergieausweisXML& xml, EnergietraegerListe& liste);
void AddStrangEnergietraeger(CEnergieausweisXML& xml, EnergietraegerListe& liste, CKalmHeizungStrang& strang);
void AddEnergietraeger(CEnergieausweisXML& xml, const CBrennstoff& brennstoff, double fp, double heizung,
                       double trinkwasser, double lueftung, EnergietraegerListe& liste);
// The first record of exactly that text (case-sensitive); null for an empty text.
EnergieausweisDruckApplikation::sEnergietraegerXML* FindEnergietraeger(const CEnergieausweisXML& xml,
                                                                      const CString& text,
                                                                      const EnergietraegerListe& liste);
bool ContainsEnergietraeger(const CEnergieausweisXML& xml, const CString& text, const EnergietraegerListe& liste);
void ClearEnergietraegerListe(const CEnergieausweisXML& xml, EnergietraegerListe& liste);

// GEG 2020: one "Energietraeger-Liste" below section per carrier, as the schema has it (at
// most ten; more are written and left to the schema check). Without any carrier one empty
// element, which the check then refuses. False when section is missing or no carrier was
// found.
bool WriteEnergietraegerListe(CEnergieausweisXML& xml, IXMLDOMNodePtr section);

// The renewable kinds in use with their coverage and fulfilment, then the elements saying
// whether the renewable obligation was met or replaced by tightened requirements; in the
// wording of the edition.
void WriteErneuerbareEnergien(CEnergieausweisXML& xml, IXMLDOMNodePtr section);
