// Node tools shared by the module's readers and writers.
#include "model/knoten_werkzeug.h"

namespace kalm::model {

// Copies kept node items into a node, detaches a node's children for a reader and reads counts.
void KopienAnhaengen(const CProNodeAttributList& attribute, CProNodeBase& knoten) {
  for (POSITION pos = attribute.GetHeadPosition(); pos != nullptr;) {
    knoten.AddAttribut(new CProNodeAttribut(*attribute.GetNext(pos)));
  }
}

void KopienAnhaengen(const CProNodeList& kinder, CProNodeBase& knoten) {
  for (POSITION pos = kinder.GetHeadPosition(); pos != nullptr;) {
    knoten.AddChild(new CProNodeBase(*kinder.GetNext(pos)));
  }
}

std::vector<CProNodeBase*> LoeseKinder(CProNodeBase& knoten) {
  std::vector<CProNodeBase*> kinder;
  kinder.reserve(static_cast<std::size_t>(knoten.GetChildCount()));
  for (int i = 0; i < knoten.GetChildCount(); ++i) kinder.push_back(knoten.GetChild(i));
  // The pointers are collected before this call, as the node no longer lists its children
  // afterwards.
  knoten.RemoveAll();
  return kinder;
}

// A refused negative count, say -3, is still left in anzahl, so the value counts only when the
// result is true.
bool LiesAnzahl(CProAttBase& leser, int& anzahl) {
  anzahl = 0;
  if (!leser.getSubString(anzahl, false)) return false;
  return anzahl >= 0;
}

}  // namespace kalm::model
