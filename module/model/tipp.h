// sTipp: one modernisation recommendation, a value record copied whole.
#pragma once

#include "mfc/cstring.h"

struct sTipp {
  // Tag of the constructor that fills in the example a user starts from.
  struct Beispiel {};

  sTipp() = default;
  // The default record with the example component and the translated example description.
  explicit sTipp(Beispiel);

  CString Beschreibung;   // "Maßnahmenbeschreibung"
  CString Name;           // "Tipp %d" for recommendations added by the user
  CString Bauteil;        // "Bau- oder Anlagenteil"
  int Art = 0;            // 0 larger modernisation, 1 single measure
  double Amortisation = 0.0;          // [a]
  double KostenProKWh = 0.0;          // [€] per saved kWh
  double EndenergieGeschaetzt = 0.0;  // [kWh/(m²a)] after the measure (older editions)
};
