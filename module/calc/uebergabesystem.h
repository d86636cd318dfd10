// CWaermeuebergabeSystem: a heat-transfer system (emitters and their control) of the
// heat-transfer catalogue, which a heating line names by id; the catalogue container.
#pragma once

#include "afxtempl.h"

class CWaermeuebergabeSystem {
 public:
  // Emitter kinds.
  static constexpr int kFreieHeizflaechen = 1;
  static constexpr int kIntegrierteHeizflaechen = 2;
  static constexpr int kElektroDirekt = 4;
  static constexpr int kElektroSpeicher = 8;
  static constexpr int kElektroSpeicherLueftung = 16;

  CWaermeuebergabeSystem() = default;
  CWaermeuebergabeSystem(int id, int art, const CString& system, const CString& flaeche, const CString& anordnung,
                         const CString& regelung, int zentral, double qce)
      : Id(id), Art(art), System(system), Flaeche(flaeche), Anordnung(anordnung), Regelung(regelung),
        Zentral(zentral), qce(qce) {}

  int Id = 0;
  int Art = 0;          // emitter kind
  CString System;       // e.g. "Wasserheizung"
  CString Flaeche;      // e.g. "Freie Heizflächen"
  CString Anordnung;
  CString Regelung;     // e.g. "Regelventile mit Auslegungsproportionalbereich: 2 Kelvin"
  int Zentral = 0;      // non-zero: water-based central system
  double qce = 0.0;     // transfer loss q(ce) [kWh/(m²a)]
};

// The heat-transfer catalogue, in display order; filled once at start-up.
extern CArray<CWaermeuebergabeSystem, const CWaermeuebergabeSystem&> g_UebergabeSysteme;

// The record with that id; the first record when no id matches; null only while the
// catalogue is empty.
CWaermeuebergabeSystem* GetWaermeuebergabeSystem(int id);
