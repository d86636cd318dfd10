// Node helpers the line classes share: writing an attribute's sub-strings in order, the
// node items a reader did not know, and taking a node's children over.
#pragma once

#include <vector>

#include "model/attribut_schreiber.h"
#include "model/produktkopf.h"

namespace kalm::calc::detail {

using kalm::model::AttributSchreiber;

// Attributes and child nodes a reader did not know; written back unchanged.
class BehalteneKnoten {
 public:
  BehalteneKnoten() = default;
  ~BehalteneKnoten() { Free(); }
  BehalteneKnoten(const BehalteneKnoten&) = delete;
  BehalteneKnoten& operator=(const BehalteneKnoten&) = delete;

  void Free();
  // Keeps a copy of the attribute.
  void AddAttribut(const CProNodeAttribut& attr) { m_Attribute.AddTail(new CProNodeAttribut(attr)); }
  // Takes the node over.
  void AddKnoten(CProNodeBase* knoten) { m_Knoten.AddTail(knoten); }
  // Copies appended to the node; the kept ones stay.
  void WriteAttribute(CProNodeBase& knoten) const;
  void WriteKnoten(CProNodeBase& knoten) const;

  int GetAttributCount() const { return static_cast<int>(m_Attribute.GetCount()); }
  int GetKnotenCount() const { return static_cast<int>(m_Knoten.GetCount()); }

 private:
  CProNodeAttributList m_Attribute;
  CProNodeList m_Knoten;
};

// Detaches every child of the node; the caller owns them from then on.
std::vector<CProNodeBase*> LoeseKinder(CProNodeBase& knoten);

// Reads a count; a negative one is refused (false), so a damaged file cannot ask for a
// huge list. Entries beyond the values present are not read.
bool LiesAnzahl(CProAttBase& leser, int& anzahl);

}  // namespace kalm::calc::detail
