// Node helpers the line classes share: the common node tools (attribute writer, kept items,
// detached children, counts) and the attribute every line begins with.
#pragma once

#include "QHTBase.h"
#include "model/attribut_schreiber.h"
#include "model/knoten_werkzeug.h"
#include "model/produktkopf.h"

class CStrangBeziehungen;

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

// A relation list: its count, then number and share of each relation.
void WriteBeziehungen(AttributSchreiber& a, const CStrangBeziehungen& liste);
// Appends the relations read; a count beyond the pairs present reads those there are.
void ReadBeziehungen(CProAttBase& leser, CStrangBeziehungen& liste);

// Reads a line's node (whose name the caller has checked): the host attribute and "Itemdata"
// here, every other attribute through liesAttribut(name, leser) and every child through
// liesKind(kind), each answering whether it took it; the rest goes to behalten, which is
// emptied first. Frees the node.
template <class LiesAttribut, class LiesKind>
void LiesStrangKnoten(CProElement& strang, CProNodeBase* node, bool bNummer, int& anzahl, BehalteneKnoten& behalten,
                      LiesAttribut&& liesAttribut, LiesKind&& liesKind) {
  behalten.Free();
  for (int i = 0; i < node->GetAttributCount(); ++i) {
    const CProNodeAttribut* attr = node->GetAttribut(i);
    const CString& name = attr->GetName();
    CProAttBase leser;
    leser.getSubStringReset(attr->GetValue());
    if (name == kalm::host::kHostAttribut) {
      strang.CProElement::setProNode(name, attr->GetValue(), bNummer);
    } else if (name == L"Itemdata") {
      ReadItemdata(strang, leser, bNummer, anzahl);
    } else if (!liesAttribut(name, leser)) {
      behalten.AddAttribut(*attr);
    }
  }
  for (CProNodeBase* kind : LoeseKinder(*node)) {
    if (!liesKind(kind)) behalten.AddKnoten(kind);
  }
  delete node;
}

}  // namespace kalm::calc::detail
