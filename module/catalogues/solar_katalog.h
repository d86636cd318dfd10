// The solar catalogue's built-in group and the orientation factors of solar collectors;
// BuildSolarCatalogue (builders.h) also fills the DHW distribution tables.
#pragma once

#include "model/interpolation.h"

// The orientation factor over x = the collector's deviation from south [°] (-90 .. 90) and
// y = its tilt [°] (0 .. 90), both ascending.
extern CInterpolationGrid g_SolarOrientationGrid;

// Empties the DHW tables and the orientation grid and clears the builder's once-flag, so
// that the next BuildSolarCatalogue builds again. The solar groups go with the product
// catalogues.
void FreeSolarKatalog();
