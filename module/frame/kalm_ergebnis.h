// What the host program reads of a calculated variant: a plain record the module fills
// through its exported function, so that kalm needs none of the module's classes.
#pragma once

// The module's export; kalm looks it up with GetProcAddress.
inline constexpr const char* kKalmErgebnisFunktion = "KalmVariantenErgebnis";
inline constexpr int kKalmErgebnisVersion = 4;
inline constexpr int kKalmErgebnisTraeger = 16;

struct sKalmEndenergie {
  char traeger[64];  // the carrier's name, UTF-8
  double kwh;        // [kWh/a]
};

struct sKalmErgebnis {
  int version;        // kKalmErgebnisVersion
  char name[256];     // the variant's name, UTF-8
  int ausweisArt;     // 0 demand, 1 consumption
  int fehler;         // the errors the last run counted
  int heizwaermeOk;   // q(h) step succeeded
  int anlageOk;       // e(P) step succeeded
  int verbrauchOk;    // consumption results valid
  int htOk, hvOk, qiOk, qsOk;  // the balance steps' successes
  double A, Ve, A_N;           // [m²], [m³], [m²]
  double H_T, H_T_strich, H_V;  // [W/K], [W/(m²K)], [W/K]
  double Q_i, Q_s, Q_h, q_h;    // [kWh/a], q_h [kWh/(m²a)]
  double e_P, Q_P, q_P;         // [-], [kWh/a], [kWh/(m²a)]
  int anzahlEndenergie;
  sKalmEndenergie endenergie[kKalmErgebnisTraeger];
  double HT_max;   // [W/(m²K)], 0: no maximum
  int HT_erfuellt;
  double qp_max;   // [kWh/(m²a)], 0: no maximum
  int qp_erfuellt;
  // The maxima before the renewable shortfall tightens them (GetHTStrichMax, GetQpMax).
  double HT_max_anforderung;  // [W/(m²K)], 0: no maximum
  int HT_anforderung_erfuellt;
  double qp_max_anforderung;  // [kWh/(m²a)], 0: no maximum
  int qp_anforderung_erfuellt;
  // Both q_p checks: 0 no maximum applies, 1 not checked (no twin, the twin's run or the
  // variant's q_p failed: neither met nor not met), 2 checked.
  int qp_pruefung;
  int regenerativ_erfuellt;   // the renewable duty is met
  double CO2;                 // [kg/(m²a)]
  // The economy results, cells as the variant keeps them (docs/economy.md), and the
  // project's observation period [a].
  double wirtschaft[10];
  int zeitraum;
};

// Fills `out` with the index-th variant of the current certificate project; 0 when there is
// no such variant, else 1.
using KalmVariantenErgebnisProc = int (*)(int index, sKalmErgebnis* out);
