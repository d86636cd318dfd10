// The DIN V 4701-10 factor tables of the heating calculation: F(Δθ) of heat pumps and the
// share an exhaust-air/water heat pump covers beside an electric peak generator.
#pragma once

#include "model/interpolation.h"

// F(Δθ) over x = the spread at the test bench Δθ(M) [K] and y = the spread in operation
// Δθ(B) [K], both ascending.
extern CInterpolationGrid g_FDeltaThetaGrid;
// The heat pump's share of the heat demand (0..1) over the dimensionless ratio the heating
// line forms from air change and heat demand; the peak generator takes the rest.
extern CInterpolationTable g_DinTable1dA;

// Appends the points of g_DinTable1dA, then the axes and rows of g_FDeltaThetaGrid. Called
// once by BuildUebergabeCatalogue; a second call would append every point again.
void FillDinFaktoren();
// Empties both tables.
void FreeDinFaktoren();
