// The steps of the heat balance of a variant: each gathers its inputs from the variant,
// calls the formulas of waermebilanz.h, writes its results and the log, and answers its
// success. CalcQh runs the others; the cached steps keep their success in the variant's
// step-status flags and compute nothing while their dirty flag is clear.
#pragma once

class CKalmVariante;

// Cells of CKalmVariante::m_nSchrittStatus: the success of each step's last run.
enum class enSchrittStatus : int {
  NettoFlaechen = 0,
  Heizwaerme = 1,    // q(h)
  Lueftung = 2,      // H(V)
  Intern = 3,        // Q(i)
  Transmission = 4,  // H(T)
  Solar = 5,         // Q(s)
  Anlage = 6,        // e(P)
};
constexpr int SchrittIndex(enSchrittStatus s) { return static_cast<int>(s); }

// The annual results of the balance in CKalmVariante (their fields are shared with other
// figures of the data model): H_V in m_dBilanz1, Q_i in m_dBilanz2, Q_s in m_dSolar1,
// Q_sop in m_dSolar2, Σ Fx·U·A in m_dHTSumme, H_T in m_dHT, H_W in m_dHTTyp12.

bool CalcQh(CKalmVariante& v);
bool CalcQGains(CKalmVariante& v);
bool CalcQLosses(CKalmVariante& v);
bool CalcEta(CKalmVariante& v);
bool CalcHT(CKalmVariante& v);
bool CalcHV(CKalmVariante& v);
bool CalcQInternal(CKalmVariante& v);
bool CalcQSolar(CKalmVariante& v);
bool CalcQNightSetback(CKalmVariante& v);
