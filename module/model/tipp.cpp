// sTipp's example record.
#include "model/tipp.h"

#include "frame/uebersetzen.h"

// Builds the example recommendation: component and translated description are set, the other
// fields keep their defaults.
sTipp::sTipp(Beispiel) {
  Bauteil = L"Fenster/ Decken";
  Beschreibung = KalmText(
      "*********BEISPIELTEXT*********:\r\n1. Austausch der einfachverglasten Fenster\r\n"
      "2. Dämmung der Geschossdecken im Anbau.");
}
