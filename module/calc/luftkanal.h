// LuftKanalAbschnitt: one duct section of a ventilation line, with the texts of the duct grid.
#pragma once

#include "afx.h"

class LuftKanalAbschnitt {
 public:
  // Kinds.
  static constexpr int kAbluft = 0;
  static constexpr int kZuluft = 1;
  static constexpr int kAussenFortluft = 2;
  // Locations.
  static constexpr int kInnen = 0;
  static constexpr int kAussenDach = 2;  // 1 reads the same
  static constexpr int kAussenKeller = 3;

  // A length that rounds to more than 0.1 m.
  bool HasLaenge() const;

  static CString GetLageText(int lage);
  static int ParseLage(const CString& text);
  static CString GetArtText(int art);
  static int ParseArt(const CString& text);

  // The section's loss [kWh/(m²a)] of the line's area (lueftung_berechnung.cpp).
  double CalcWaermeverlust(class CKalmLueftungStrang& strang) const;
  double GetUWert() const;                                     // [W/(m·K)]
  double GetLufttemperatur(const class CluErzeuger& unit) const;  // [°C]
  double GetUmgebungstemperatur() const;                       // [°C]
  double GetAnrechnungsfaktor() const;

  double U = -1.0;       // [W/(m·K)]; -1: the default of the calculation
  double Laenge = 0.0;   // [m]
  int Art = kZuluft;
  int Lage = kInnen;
  CString Name;
};
