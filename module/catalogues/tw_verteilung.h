// The DIN V 4701-10 values of DHW distribution: the loss q(TW,d), the part of it that is a
// heat gain for heating q(h,TW,d) and the auxiliary energy q(TW,d,HE), all [kWh/(m²a)].
#pragma once

#include "model/kennlinie.h"

struct sTwVerteilungTabellen {
  // Index of the building-central tables: [circulation][pipe position].
  static constexpr int kOhneZirkulation = 0;
  static constexpr int kMitZirkulation = 1;
  static constexpr int kInnerhalb = 0;   // pipes inside the thermal envelope
  static constexpr int kAusserhalb = 1;  // outside it

  // Building-central supply, over the usable area A(N,Strang) [m²] the line serves.
  CAnValArray qTWd[2][2];
  CAnValArray qhTWd[2][2];
  // Without circulation; with it the line computes q(TW,d,HE) from the pump power.
  CAnValArray qTWdHEOhneZirkulation;
  // Decentral supply, per appliance of type 1, 2, 3.
  double qTWdDezentral[3] = {};
  double qhTWdDezentral[3] = {};
  double qTWdHEDezentral[3] = {};
  // Supply per flat.
  double qTWdWohnung = 0.0;
  double qhTWdWohnung = 0.0;
  double qTWdHEWohnung = 0.0;
};

// Filled once by BuildSolarCatalogue.
extern sTwVerteilungTabellen g_TwVerteilungTabellen;

// Appends the table points in ascending area and sets the per-type and per-flat values.
void FillTwVerteilung();
// Empties the tables and sets the values to 0.
void FreeTwVerteilung();
