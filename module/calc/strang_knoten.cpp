// The node helpers of the line classes.
#include "calc/strang_knoten.h"

namespace kalm::calc::detail {

void BehalteneKnoten::Free() {
  for (POSITION pos = m_Attribute.GetHeadPosition(); pos != nullptr;) delete m_Attribute.GetNext(pos);
  m_Attribute.RemoveAll();
  for (POSITION pos = m_Knoten.GetHeadPosition(); pos != nullptr;) delete m_Knoten.GetNext(pos);
  m_Knoten.RemoveAll();
}

void BehalteneKnoten::WriteAttribute(CProNodeBase& knoten) const {
  for (POSITION pos = m_Attribute.GetHeadPosition(); pos != nullptr;) {
    knoten.AddAttribut(new CProNodeAttribut(*m_Attribute.GetNext(pos)));
  }
}

void BehalteneKnoten::WriteKnoten(CProNodeBase& knoten) const {
  for (POSITION pos = m_Knoten.GetHeadPosition(); pos != nullptr;) {
    knoten.AddChild(new CProNodeBase(*m_Knoten.GetNext(pos)));
  }
}

std::vector<CProNodeBase*> LoeseKinder(CProNodeBase& knoten) {
  std::vector<CProNodeBase*> kinder;
  for (int i = 0; i < knoten.GetChildCount(); ++i) kinder.push_back(knoten.GetChild(i));
  knoten.RemoveAll();
  return kinder;
}

bool LiesAnzahl(CProAttBase& leser, int& anzahl) {
  anzahl = 0;
  if (!leser.getSubString(anzahl, false)) return false;
  return anzahl >= 0;
}

}  // namespace kalm::calc::detail
