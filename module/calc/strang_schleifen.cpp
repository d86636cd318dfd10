// The line loops. The line calculations are not built yet: every loop fails, so that an
// e(P) is never made of lines that were not computed.
#include "calc/strang_schleifen.h"

#include "frame/variante.h"

namespace {

template <std::size_t N>
bool OhneLinienrechnung(double (&summen)[N]) {
  for (double& s : summen) s = 0.0;
  return false;
}

}  // namespace

bool CalcHeizungStraenge(CKalmVariante& v, bool) { return OhneLinienrechnung(v.m_dHzWert); }
bool CalcHeizungDiagramm(CKalmVariante& v, bool, CKalmEpDiagramm&) { return OhneLinienrechnung(v.m_dHzWert); }
bool CalcTrinkwasserStraenge(CKalmVariante& v, bool) { return OhneLinienrechnung(v.m_dTwWert); }
bool CalcTrinkwasserDiagramm(CKalmVariante& v, bool, CKalmEpDiagramm&) { return OhneLinienrechnung(v.m_dTwWert); }
bool CalcLueftungStraenge(CKalmVariante& v, bool) { return OhneLinienrechnung(v.m_dLuWert); }
bool CalcLueftungDiagramm(CKalmVariante& v, bool, CKalmEpDiagramm&) { return OhneLinienrechnung(v.m_dLuWert); }
