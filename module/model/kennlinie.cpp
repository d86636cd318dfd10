// Interpolation on the characteristic curves over A_N.
#include "model/kennlinie.h"

namespace {
constexpr double kToleranz = 1e-10;
}

int InterpolateAnVal(const CAnValArray& kurve, double x, double& y) {
  const INT_PTR anzahl = kurve.GetSize();
  if (anzahl == 0) return -1;
  INT_PTR n = 0;
  while (n < anzahl && kurve[n].x - x <= kToleranz) ++n;

  if (n == anzahl) {
    y = kurve[anzahl - 1].y;
    return 1;
  }
  // Below the first point the line through the first two points goes on (n = 0 uses
  // points 0 and 1, as the interior uses n - 1 and n).
  const INT_PTR unten = n == 0 ? 0 : n - 1;
  const INT_PTR oben = n == 0 ? 1 : n;
  if (oben >= anzahl) return -1;  // a single point above x
  const cAnVal& p0 = kurve[unten];
  const cAnVal& p1 = kurve[oben];
  y = p1.x == p0.x ? p0.y : p0.y + (p1.y - p0.y) * (x - p0.x) / (p1.x - p0.x);
  return n == 0 ? -1 : 0;
}
