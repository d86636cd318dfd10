// Small tools every node reader and writer of the module shares: the kept lists of node
// items a reader did not know, detaching a node's children, and reading a count.
#pragma once

#include <cmath>
#include <vector>

#include "TravV1.h"
#include "afxtempl.h"

using CProNodeList = CTypedPtrList<CPtrList, CProNodeBase*>;
using CProNodeAttributList = CTypedPtrList<CPtrList, CProNodeAttribut*>;

namespace kalm::model {

// Frees every entry of an owning list and empties it.
template <class Liste>
void FreeListe(Liste& liste) {
  for (POSITION pos = liste.GetHeadPosition(); pos != nullptr;) delete liste.GetNext(pos);
  liste.RemoveAll();
}

// Appends copies of the kept items to the node; the list keeps its own.
void KopienAnhaengen(const CProNodeAttributList& attribute, CProNodeBase& knoten);
void KopienAnhaengen(const CProNodeList& kinder, CProNodeBase& knoten);

// Detaches every child of the node; the caller owns them from then on.
std::vector<CProNodeBase*> LoeseKinder(CProNodeBase& knoten);

// Reads a count. A negative one is refused (false), so a damaged file cannot ask for a huge
// list; the caller reads only the entries actually present.
bool LiesAnzahl(CProAttBase& leser, int& anzahl);

// Reads the next value of the list into wert; false, with wert untouched, when there is none.
// A number that is not finite (a damaged file's inf, NaN or 1e400) counts as not given, so
// the model keeps its default as for a missing value.
template <class T>
bool LiesWert(CProAttBase& leser, T& wert) {
  return leser.getSubString(wert, false);
}
inline bool LiesWert(CProAttBase& leser, double& wert) {
  double gelesen = 0.0;
  if (!leser.getSubString(gelesen, false) || !std::isfinite(gelesen)) return false;
  wert = gelesen;
  return true;
}

// Attributes and child nodes a reader did not know; written back unchanged.
class BehalteneKnoten {
 public:
  BehalteneKnoten() = default;
  ~BehalteneKnoten() { Free(); }
  BehalteneKnoten(const BehalteneKnoten&) = delete;
  BehalteneKnoten& operator=(const BehalteneKnoten&) = delete;

  void Free() {
    FreeListe(m_Attribute);
    FreeListe(m_Knoten);
  }
  // Keeps a copy of the attribute.
  void AddAttribut(const CProNodeAttribut& attr) { m_Attribute.AddTail(new CProNodeAttribut(attr)); }
  // Takes the node over.
  void AddKnoten(CProNodeBase* knoten) { m_Knoten.AddTail(knoten); }
  // Copies appended to the node; the kept ones stay.
  void WriteAttribute(CProNodeBase& knoten) const { KopienAnhaengen(m_Attribute, knoten); }
  void WriteKnoten(CProNodeBase& knoten) const { KopienAnhaengen(m_Knoten, knoten); }

  int GetAttributCount() const { return static_cast<int>(m_Attribute.GetCount()); }
  int GetKnotenCount() const { return static_cast<int>(m_Knoten.GetCount()); }

 private:
  CProNodeAttributList m_Attribute;
  CProNodeList m_Knoten;
};

}  // namespace kalm::model
