// Node helpers the line classes share: the common node tools (attribute writer, kept items,
// detached children, counts) and the attribute every line begins with.
#pragma once

#include "QHTBase.h"
#include "model/attribut_schreiber.h"
#include "model/knoten_werkzeug.h"
#include "model/produktkopf.h"

namespace kalm::calc::detail {

using kalm::model::AttributSchreiber;
using kalm::model::BehalteneKnoten;
using kalm::model::LiesAnzahl;
using kalm::model::LoeseKinder;

// The "Itemdata" attribute every line writes first: element number, running number, name
// and count of identical lines.
void WriteItemdata(const CProElement& strang, int anzahl, CProNodeBase& knoten);
// Reads it back. With bNummer the stored element number is taken over (a non-positive one
// gives none); the line is then registered with the host project in either case.
void ReadItemdata(CProElement& strang, CProAttBase& leser, bool bNummer, int& anzahl);

}  // namespace kalm::calc::detail
