// The values by which the ordinance editions bound and adjust a demand certificate of a
// residential building: H_T' maxima, the electric hot-water allowance, the PV credit, the
// cooling surcharges, the thermal-bridge surcharge and the hot-water heat demand.
#pragma once

#include <limits>

// EnEV 2009, Anlage 1 Tabelle 2: maximum H_T' of residential buildings by position.
struct sHTStrichMaxZeile {
  int Lage;         // 0 detached, 1 attached on one side, -1 any other position
  double ANBis;     // [m²] the row holds up to and including this A_N
  double HTStrich;  // [W/(m²K)]
};
inline constexpr sHTStrichMaxZeile kHTStrichMaxTabelle[] = {
    {0, 350.0, 0.40},
    {0, std::numeric_limits<double>::max(), 0.50},
    {1, std::numeric_limits<double>::max(), 0.45},
    {-1, std::numeric_limits<double>::max(), 0.65},
};
// [W/(m²K)] by building position (0 detached, 1 attached on one side, other) and A_N [m²].
double GetHTStrichMaxTabelle(int lage, double A_N);

// EnEV 2009 and EnEV 2014, Anlage 1 Nr. 1.1: allowance on the maximum q_p for mostly
// electric hot-water heating [kWh/(m²a)], by edition (Kalm 2009, Kalm 2014, GEG 2020).
inline constexpr double kTWEElektrischZuschlag[] = {10.9, 10.0, 10.0};

// GEG 2020 § 23 Abs. 2 to 4: credit for electricity from a photovoltaic installation near
// the building, with and without a battery of at least 1 kWh per kW of nominal power.
struct sPVAnrechnungsWerte {
  double ErtragJeKW;         // [kWh/(kW a)] specific credit per kW of nominal power
  double AnteilStrombedarf;  // share of the installation's electrical demand
  double AnteilDeckel;       // cap: share of the reference building's Q_p
};
inline constexpr sPVAnrechnungsWerte kPVOhneSpeicher{150.0, 0.7, 0.3};
inline constexpr sPVAnrechnungsWerte kPVMitSpeicher{200.0, 1.0, 0.45};
// [kWh/kW] battery capacity per kW of nominal power from which the battery values apply.
inline constexpr double kPVSpeicherJeKW = 1.0;
// [kW/m²] minimum nominal power per m² A_N and storey for the share of the electrical demand.
inline constexpr double kPVMindestleistungJeAN = 0.03;

// GEG 2020 § 23 Abs. 2 to 4: the credit [kWh/a] of nominal power P [kW] against the
// electrical demand Q_el [kWh/a], capped by the reference building's Q_p,ref [kWh/a]. The
// share of the demand counts only when P exceeds the minimum power P_min [kW].
double PVAnrechnung(double P, double P_min, double Q_el, double Q_p_ref, const sPVAnrechnungsWerte& werte);

// EnEV 2009, Anlage 1 (cooling of residential buildings): the surcharges on final and
// primary energy [kWh/(m²a) of cooled area] by cooling kind 0 to 4, with the kind's text.
struct sKuehlung {
  const char* Text;       // German source text
  double Endenergie;      // [kWh/(m²a)]
  double Primaerenergie;  // [kWh/(m²a)], 2.7 × the final-energy surcharge
};
inline constexpr sKuehlung kKuehlungen[] = {
    {"keine Kühlung", 0.0, 0.0},
    {"fest installiertes Raumklimagerät (Effizienz A,B,C)", 6.0, 16.2},
    {"Kühlflächen über el. Kälteerzeugung", 4.0, 10.8},
    {"aus erneuerbarer Wärmesenke (Erdsonde, etc.)", 1.0, 2.7},
    {"sonstige Kühlung", 7.0, 18.9},
};

// Thermal-bridge surcharge ΔU_WB [W/(m²K)] on the envelope area (DIN V 4108-6:2003-06):
// by the choice on the page, 0 the own value, 1 and 2 the fixed values the page offers,
// every other choice the last value; one set for new, one for existing buildings.
struct sWBZuschlagWahl {
  double Wahl1;
  double Wahl2;
  double Sonst;
};
inline constexpr sWBZuschlagWahl kWBZuschlagNeubau{0.05, 0.10, 0.05};
inline constexpr sWBZuschlagWahl kWBZuschlagBestand{0.10, 0.15, 0.05};
// [W/(m²K)] of a new building under the heating-period balance, whatever the choice.
inline constexpr double kWBZuschlagHeizperiode = 0.05;

// DIN V 4701-10:2003-08: hot-water heat demand q_tw of residential buildings [kWh/(m²a)].
inline constexpr double kQtwWohngebaeude = 12.5;
