// The host selection request, through the host's one selection record.
#include "model/hostauswahl.h"

#include "QHTBase.h"

void SelectProElementInHost(CProElement* element, int modulId, int seite) {
  if (element == nullptr) return;
  // One record for the whole process, as the host expects it to outlive the call.
  static CAusgabePageHelper helper;
  helper.m_nModulId = modulId;
  helper.m_nSeite = seite;
  helper.m_nPin = element->GetNummer();
  htSelectProElement(&helper);
}
