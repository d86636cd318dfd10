// The blocks both consumption sections are made of: the grouping of the metered periods
// into energy carriers, the span of a list of periods, the carrier block, the vacancy
// blocks and the weather-correction elements.
#pragma once

#include "afx.h"
#include "consumption/verbrauchsdaten.h"
#include "msxml2.h"

class CEnergieausweisXML;
class CKalmVariante;

// Meter kind, fuel name and unit, fuel index, heating value and primary-energy factor,
// all exactly equal.
bool IsGleicherEnergietraeger(const CVerbrauchsdaten& a, const CVerbrauchsdaten& b);

// Empties gruppe; moves the last record of arbeit and then, from the back, every record of
// its carrier into gruppe. The number of records in gruppe, 0 when arbeit was empty.
int ExtractEnergietraegerGruppe(CVerbrauchsdatenListe& arbeit, CVerbrauchsdatenListe& gruppe);

// The earliest valid start and the latest valid end of the list, starting from
// 01.01.2100 and 01.01.2000 (so without valid dates the start lies after the end).
void GetGesamtzeitraum(const CVerbrauchsdatenListe& liste, COleDateTime& beginn, COleDateTime& ende);

// The spans the carrier loop leaves: the last group of a heating kind (0, 1) and of a
// hot-water kind (0, 2) decides each.
struct sVerbrauchsZeitraeume {
  COleDateTime HeizungBeginn, HeizungEnde;
  COleDateTime WarmwasserBeginn, WarmwasserEnde;
};

// Writes one "Energietraeger" per carrier of liste into section, at most 8, and sets the
// spans. liste is a copy; the records are only read.
void WriteEnergietraegerListe(CEnergieausweisXML& xml, IXMLDOMNodePtr section, const CVerbrauchsdatenListe& liste,
                              bool wohngebaeude, sVerbrauchsZeitraeume& zeitraeume);

// "Leerstandszuschlag-Heizung" with its weather correction under GEG 2020, and
// "Leerstandszuschlag-Warmwasser".
void WriteLeerstandHeizung(CEnergieausweisXML& xml, IXMLDOMNodePtr section, const sVerbrauchsZeitraeume& zeitraeume);
void WriteLeerstandWarmwasser(CEnergieausweisXML& xml, IXMLDOMNodePtr section, const sVerbrauchsZeitraeume& zeitraeume);

// "Zuschlagsfaktor" and "witterungsbereinigter-Endenergieverbrauchsanteil-fuer-Heizung":
// the mean heating part (art 1, and the heating share of kind 0) of the periods of the
// variant's list of its building kind and the factor of that mean; nothing without a
// parent.
void WriteWitterungsbereinigung(CEnergieausweisXML& xml, IXMLDOMNodePtr parent, int art);

// Helpers of both sections.
namespace verbrauchswerte_detail {
// The document's variant; without one _com_error(E_POINTER), as every writer of the document.
CKalmVariante& Variante(const CEnergieausweisXML& xml);
// Appends name to parent with that text; the new element.
IXMLDOMNodePtr AddText(CEnergieausweisXML& xml, IXMLDOMNodePtr parent, const wchar_t* name, const CString& text);
CString Bool(bool wert);
// The leave-nothing-out copy of a record list.
void Kopiere(const CVerbrauchsdatenListe& von, CVerbrauchsdatenListe& nach);
}  // namespace verbrauchswerte_detail
