// The sample building of the tests: a one-family box house, 12 m wide (south, north) × 8 m
// (east, west) × 5 m high, with its walls, windows and door, flat roof and floor slab.
// Tests that need the whole sample build it here; later tests add the installation.
#pragma once

#include "QHTBase.h"
#include "frame/variante.h"
#include "mfc/datetime.h"
#include "model/bauteil.h"

namespace kalm::test {

// Orientation codes of the components.
inline constexpr int kNord = 1, kOst = 3, kSued = 5, kWest = 7, kHorizontal = 9, kTeilbauteil = 10;

// One component of the sample, as the envelope page would enter it.
struct MusterBauteil {
  int typ, angrenzung, richtung;
  double breite, hoehe;  // [m]
  double anzahl;
  const wchar_t* u;      // U-value text [W/(m²K)]
  double gsProzent, ff, fs, fc, alpha, neigung;
};

// Appends a component to the variant's list and answers it.
inline CKalmBauteil* FuegeBauteilHinzu(CKalmVariante& v, const MusterBauteil& b) {
  auto* bt = new CKalmBauteil(b.typ, b.angrenzung, b.richtung, b.breite, b.hoehe, 0.0, b.neigung, b.gsProzent, b.ff,
                              b.fs, b.fc, b.alpha);
  bt->SetvkWert(CValString(b.u));
  bt->m_fAnzahl = b.anzahl;
  bt->m_pVariante = &v;
  v.m_Bauteile.AddTail(bt);
  return bt;
}

// Walls (type 3) U 0.24, alpha 0.5, each followed by its windows as sub-components (type 1,
// U 1.1, gs 60 %, Ff 0.7, Fs 0.9, Fc 1.0): south 4 of 1.5 × 1.5 m, east and west 2 of
// 1.0 × 1.5 m, north 2 of 1.0 × 1.0 m and a door (type 2) 1.0 × 2.0 m, U 1.3, alpha 0.5;
// flat roof (type 4) U 0.20, alpha 0.8; floor slab (type 8) on boundary 16 (no edge
// insulation), U 0.30, its perimeter from its size.
inline constexpr MusterBauteil kMusterhausBauteile[] = {
    {3, 0, kSued, 12.0, 5.0, 1, L"0.24", 0, 0, 0, 0, 0.5, 90},
    {1, 0, kTeilbauteil, 1.5, 1.5, 4, L"1.1", 60, 0.7, 0.9, 1.0, 0, 90},
    {3, 0, kOst, 8.0, 5.0, 1, L"0.24", 0, 0, 0, 0, 0.5, 90},
    {1, 0, kTeilbauteil, 1.0, 1.5, 2, L"1.1", 60, 0.7, 0.9, 1.0, 0, 90},
    {3, 0, kWest, 8.0, 5.0, 1, L"0.24", 0, 0, 0, 0, 0.5, 90},
    {1, 0, kTeilbauteil, 1.0, 1.5, 2, L"1.1", 60, 0.7, 0.9, 1.0, 0, 90},
    {3, 0, kNord, 12.0, 5.0, 1, L"0.24", 0, 0, 0, 0, 0.5, 90},
    {1, 0, kTeilbauteil, 1.0, 1.0, 2, L"1.1", 60, 0.7, 0.9, 1.0, 0, 90},
    {2, 0, kTeilbauteil, 1.0, 2.0, 1, L"1.3", 0, 0, 0, 0, 0.5, 90},
    {4, 0, kHorizontal, 12.0, 8.0, 1, L"0.20", 0, 0, 0, 0, 0.8, 0},
    {8, 16, kHorizontal, 12.0, 8.0, 1, L"0.30", 0, 0, 0, 0, 0, 0},
};

// The host project becomes a one-family house; the variant a new GEG 2020 demand certificate
// of 15.01.2024 with envelope input, the monthly balance, window ventilation, no night
// set-back, heavy construction, the default thermal bridges, a manual Ve of 480 m³ and a
// storey height of 2.5 m, and the components above.
inline void BaueMusterhaus(CKalmVariante& v) {
  htPrj()->setGebTyp(0);
  v.enAusweisArt = 0;
  v.SetRegelwerk(2);
  v.m_Ausstellungsdatum = COleDateTime(2024, 1, 15, 0, 0, 0);
  v.SetGebaeudeZustand(0);
  v.SetGebaeudeLage(0);
  v.SetEingabeVerfahren(0);
  v.SetMonatsbilanz(1);
  v.SetLueftungsart(0);
  v.SetNachtabsenkung(0);
  v.SetBauweise(1);
  v.SetVolumenModus(0);
  v.SetVolumen(480.0);
  v.m_dGeschosshoehe = 2.5;
  for (const MusterBauteil& b : kMusterhausBauteile) FuegeBauteilHinzu(v, b);
  v.SetModifiedKomplett();
}

}  // namespace kalm::test
