// The heat-transfer catalogue container and its lookup by id.
#include "calc/uebergabesystem.h"

// The container is defined with the module's other start-up objects (frame/entry.cpp).

CWaermeuebergabeSystem* GetWaermeuebergabeSystem(int id) {
  if (g_UebergabeSysteme.IsEmpty()) return nullptr;
  for (CWaermeuebergabeSystem& s : g_UebergabeSysteme) {
    if (s.Id == id) return &s;
  }
  return &g_UebergabeSysteme[0];
}
