// The node "Kalm" of a variant and its child nodes. Each writer returns a new node the
// caller owns; each reader answers false, leaving the node with the caller, when the name
// is not its own, else reads it, frees it and answers true.
#pragma once

#include "QHTBase.h"
#include "mfc/datetime.h"
#include "model/knoten_werkzeug.h"

class CKalmVariante;
enum class enKnotenBereich : int;

inline constexpr int kVarianteDatenVersion = 5;

CProNodeBase* WriteGebaeudedatenNode(const CKalmVariante& variante);
CProNodeBase* WriteDruckdatenNode(const CKalmVariante& variante);
CProNodeBase* WriteVolumenhuelleNode(const CKalmVariante& variante);
CProNodeBase* WriteFlaechenhuelleNode(const CKalmVariante& variante);
CProNodeBase* WriteAnlageNode(const CKalmVariante& variante);
CProNodeBase* WriteVerbrauchNode(const CKalmVariante& variante);

bool ReadGebaeudedatenNode(CKalmVariante& variante, CProNodeBase* node, bool flag);
bool ReadDruckdatenNode(CKalmVariante& variante, CProNodeBase* node, bool flag);
bool ReadVolumenhuelleNode(CKalmVariante& variante, CProNodeBase* node, bool flag);
bool ReadFlaechenhuelleNode(CKalmVariante& variante, CProNodeBase* node, bool flag);
bool ReadAnlageNode(CKalmVariante& variante, CProNodeBase* node, bool flag);
bool ReadVerbrauchNode(CKalmVariante& variante, CProNodeBase* node, bool flag);

// Takes the certificate project's older economy values over after reading print data.
void UebernehmeAlteWirtschaftswerte(CKalmVariante& variante);

// Whether a reader took a node over (and freed it) or left it, untouched, with the caller.
enum class enKnotenErgebnis : int {
  Gelassen = 0,
  Genommen = 1,
};

// The reader of the node "Kalm" behind CKalmVariante::setProNode. Data version 5 is read
// and taken; data version 1 is imported and taken, or left unchanged when the user takes
// none of its buildings; any other is refused with a message and left unchanged, so the
// host keeps it and writes it back on saving.
enKnotenErgebnis LiesVarianteKnoten(CKalmVariante& variante, CProNodeBase* node, bool flag);

// Names the node "Kalm" and appends "DataVersion", the kept attributes, the six child nodes
// and the kept child nodes.
bool WriteKalmNode(const CKalmVariante& variante, CProNodeBase& node);
// False, the node untouched, unless it is "Kalm"; otherwise reads it, frees it and answers true.
bool ReadKalmNode(CKalmVariante& variante, CProNodeBase* node, bool flag);

// Older data with several buildings: tells the user that one building is taken and offers
// each in turn. The index of the building taken, -1 when none (or none present); with one
// building it is taken without asking.
int WaehleAltesGebaeude(int anzahl);

namespace kalm::frame::detail {

// The kept lists of one node of the variant: Behalte keeps a copy of the attribute or takes
// the node over; the writers append copies after their own items.
void Behalte(CKalmVariante& v, enKnotenBereich bereich, const CProNodeAttribut& attr);
void Behalte(CKalmVariante& v, enKnotenBereich bereich, CProNodeBase* knoten);
void VergissBehaltene(CKalmVariante& v, enKnotenBereich bereich);
void SchreibeBehalteneAttribute(const CKalmVariante& v, enKnotenBereich bereich, CProNodeBase& knoten);
void SchreibeBehalteneKnoten(const CKalmVariante& v, enKnotenBereich bereich, CProNodeBase& knoten);

// A date is stored as its value and, after the other values of its attribute, its status,
// so that a date that is not valid stays so; files without the status read as valid dates.
double DatumWert(const COleDateTime& datum);
// The variant's installation data folder, made with its four folders (schemata, hot
// water, ventilation, heating) when missing.
CProElement& AnlageDaten(CKalmVariante& v);
// Makes the current diagram's missing lines and numbers those that have no number yet.
void NummeriereDiagrammStraenge(CKalmVariante& v);
// The folder of one line kind (kTyp...Daten) below the installation data; made when missing.
CProElement& StrangOrdner(CProElement& anlage, int typ);

// Reads positions von to bis (counting from 1) of a layout from a value that starts at
// position von; a read of another position leaves its field as it is. Older print data
// hold a range of the current attributes' positions. A number that is not finite counts as
// not given.
class PositionsLeser {
 public:
  PositionsLeser(CProAttBase& leser, int von, int bis) : m_Leser(leser), m_nVon(von), m_nBis(bis) {}
  template <class T>
  bool getSubString(T& wert, bool /*flag*/ = true) {
    ++m_nPos;
    if (m_nPos < m_nVon || m_nPos > m_nBis) return false;
    return kalm::model::LiesWert(m_Leser, wert);
  }

 private:
  CProAttBase& m_Leser;
  int m_nVon;
  int m_nBis;
  int m_nPos = 0;
};
// The print data's "Allgemein" and "Unternehmer" positions of the reader's range.
void LiesDruckAllgemein(CKalmVariante& v, PositionsLeser& r);
void LiesDruckUnternehmer(CKalmVariante& v, PositionsLeser& r);
void LiesDatum(CProAttBase& leser, COleDateTime& datum, bool flag);
void LiesDatumStatus(CProAttBase& leser, COleDateTime& datum);

}  // namespace kalm::frame::detail
