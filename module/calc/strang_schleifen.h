// The line loops of the expenditure step, one per line kind and installation method. Each
// sets its kind's sums to 0, runs its lines and books their final energy (times the line's
// count, as its Q(x,E) is); each fails when any of its lines failed. Values run one way, so
// CalcEp starts the ventilation lines' heat parts (Beginne...) before hot water and heating,
// and the ventilation loops then finish them on this run's heating results.
#pragma once

class CKalmEpDiagramm;
class CKalmVariante;

bool CalcHeizungStraenge(CKalmVariante& v, bool qhOk);
bool CalcHeizungDiagramm(CKalmVariante& v, bool qhOk, CKalmEpDiagramm& diagramm);
bool CalcTrinkwasserStraenge(CKalmVariante& v, bool qhOk);
bool CalcTrinkwasserDiagramm(CKalmVariante& v, bool qhOk, CKalmEpDiagramm& diagramm);
bool BeginneLueftungStraenge(CKalmVariante& v, bool qhOk);
bool BeginneLueftungDiagramm(CKalmVariante& v, bool qhOk, CKalmEpDiagramm& diagramm);
bool CalcLueftungStraenge(CKalmVariante& v, bool qhOk);
bool CalcLueftungDiagramm(CKalmVariante& v, bool qhOk, CKalmEpDiagramm& diagramm);

// The per-kind sums of the loops in the variant's result cells (m_dHzWert, m_dTwWert,
// m_dLuWert): final energy Q(x,E), auxiliary energy Q(x,HE), primary energy Q(x,P) [kWh/a]
// and the share-weighted heat-demand figure [kWh/(m²a)].
enum class enStrangSumme : int { Endenergie = 0, Hilfsenergie = 1, Primaerenergie = 2, Waermebedarf = 3 };
constexpr int SummenIndex(enStrangSumme s) { return static_cast<int>(s); }
