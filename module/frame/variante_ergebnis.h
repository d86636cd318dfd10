// Named cells of a variant's results: the thirteen monthly arrays of the heat balance and
// the eight entries of the calculation status block.
#pragma once

// Row of CKalmVariante::m_dMonat; each row holds the twelve months, January first [kWh].
enum class enMonatsWert : int {
  Verluste = 0,            // Q(l,j)
  Gewinne = 1,             // Q(g,j)
  Gamma = 2,               // γ(j), gains / losses
  Eta = 3,                 // η(j), utilisation factor of the gains
  Heizwaerme = 4,          // Q(h,j)
  Transmission = 5,        // H(T,j)
  Lueftung = 6,            // H(V,j)
  SolarOpak = 7,           // Q(sop,j), opaque components
  Nachtabsenkung = 8,      // Q(il,j), reduction by night set-back
  Intern = 9,              // Q(i,j)
  Solar = 10,              // Q(s,j), through glazing
  SolarTWD = 11,           // Q(sTWD,j), transparent thermal insulation
  SolarWintergarten = 12,  // Q(se,j), sun spaces
};
inline constexpr int kMonatsWerte = 13;
inline constexpr int kMonate = 12;

constexpr int MonatsZeile(enMonatsWert wert) { return static_cast<int>(wert); }

// Entry of CKalmVariante::m_nRechenStatus; 1 yes, 0 no.
enum class enRechenStatus : int {
  Waermebilanz = 0,         // heat balance valid
  Anlage = 1,               // installation valid
  NurTransmission = 2,      // transmission calculated: proof by H_T' alone
  QpMax = 3,                // q_p within its maximum
  QpMaxAngewandt = 4,       // q_p within the applied maximum
  HTStrichMax = 5,          // H_T' within its maximum
  HTStrichMaxAngewandt = 6, // H_T' within the applied maximum
  Regenerativ = 7,          // renewable requirement met
};
inline constexpr int kRechenStatusEintraege = 8;

constexpr int StatusIndex(enRechenStatus eintrag) { return static_cast<int>(eintrag); }

// Whether the last run could check q_p against its maximum (CKalmVariante::m_QpPruefung).
// The maximum needs the reference twin's q_p and the variant's own: while either is missing
// the check is not made, and its status entries say "not met", never "met".
enum class enPruefung : int {
  KeineAnforderung = 0,  // no maximum applies (non-residential, short procedure, consumption)
  NichtGeprueft = 1,     // a maximum applies but could not be formed
  Geprueft = 2,          // QpMax and QpMaxAngewandt say met or not met
};
