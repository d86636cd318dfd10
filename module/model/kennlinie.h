// Characteristic curves of product items: points (A_N, value) and their interpolation.
#pragma once

#include "afxtempl.h"

// One point of a characteristic curve: x the useful floor area A_N [m²], y the value.
struct cAnVal {
  double x = 0.0;
  double y = 0.0;
};

// Ordered by ascending x; an empty curve means there is no curve.
using CAnValArray = CArray<cAnVal, const cAnVal&>;

// The curve's value at x: 0 interpolated inside the curve, 1 at or beyond its last point
// (the last value), -1 below its first point (extrapolated along the first two points) or
// for an empty or one-point curve, which leave y unchanged. A point within 1e-10 of x
// counts as reached; two points with one x give the value of the lower one.
int InterpolateAnVal(const CAnValArray& kurve, double x, double& y);
