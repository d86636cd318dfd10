// The line loops of the expenditure step, one per line kind and installation method. Each
// sets its kind's sums to 0, runs its lines and books their final energy. The line
// calculations are not part of this build: every loop answers false and books nothing,
// so no e(P) is ever made of lines that were not computed.
#pragma once

class CKalmEpDiagramm;
class CKalmVariante;

bool CalcHeizungStraenge(CKalmVariante& v, bool qhOk);
bool CalcHeizungDiagramm(CKalmVariante& v, bool qhOk, CKalmEpDiagramm& diagramm);
bool CalcTrinkwasserStraenge(CKalmVariante& v, bool qhOk);
bool CalcTrinkwasserDiagramm(CKalmVariante& v, bool qhOk, CKalmEpDiagramm& diagramm);
bool CalcLueftungStraenge(CKalmVariante& v, bool qhOk);
bool CalcLueftungDiagramm(CKalmVariante& v, bool qhOk, CKalmEpDiagramm& diagramm);

// The per-kind sums of the loops in the variant's result cells (m_dHzWert, m_dTwWert,
// m_dLuWert): final energy Q(x,E), auxiliary energy Q(x,HE), primary energy Q(x,P) [kWh/a]
// and the share-weighted heat-demand figure [kWh/(m²a)].
enum class enStrangSumme : int { Endenergie = 0, Hilfsenergie = 1, Primaerenergie = 2, Waermebedarf = 3 };
constexpr int SummenIndex(enStrangSumme s) { return static_cast<int>(s); }
