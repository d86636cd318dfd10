// Characteristic values of heat generators, storages, pumps and heating circuits where no
// product data are given: design output, the defaults of installations built before 1995
// by construction year, and the conversion between useful floor area and living area.
#pragma once

// Years: the construction year of the installation. Powers P in kW, areas in m², volumes in
// litres. Efficiencies and stand-by losses are fractions. A power P of 0 or less gives 0
// from the curves over lg P or P^-x (no value, as for curve 9).

// Design heating output [kW] from the reference area A [m²].
double CalcHeizleistung(double A);
// Design heating output of an installation built before 1995 [kW]; 0 from 1995 on.
double CalcHeizleistungBestand(double A, int year);

// Heating boilers by age, curve 0..11; the year is capped at 1994. Other curves give 0.
double GeneratorEfficiencyByAge(int year, int curve, double P);
// Hot-water generators by age, curve 0..9.
double HotWaterEfficiencyByAge(int year, int curve, double P);
// Stand-by loss q(B,70) by age, curve 0..11.
double StandbyLossByAge(int year, int curve, double P);
// Auxiliary power [W] of a heating generator by kind 0..11, of a hot-water generator by
// kind 0..9. Other kinds give 0.
double AuxPowerByKind(int kind, double P);
double HotWaterAuxPowerByKind(int kind, double P);

double OldStorageHeatingExpenditure();
double OldDirectHeatingExpenditure();
// -1.0 (no value) from 1995 on.
double OldElectricWaterHeaterExpenditure(int year);
double OldDistrictHeatWaterExpenditure();
// -1.0 (no value) from 1995 on.
double OldWaterHeatPumpCop(int year);
double OldAirHeatPumpCop();
double OldGasWaterHeaterEfficiency();

// Storage volume of an installation before 1995 [l]: V when it is above 10 l, else from A;
// from 1995 on the given V.
double CalcSpeichervolumenBestand(int year, double A, double V);
// Stand-by losses of storages before 1995 [kWh/d]; 0 from 1995 (gas from 1995 as well).
double OldElectricStorageLoss(int year, double V, double A);
double OldGasStorageLoss(int year, double V);
double OldIndirectStorageLoss(int year, double V, double A);
// Storage loading pump of an installation before 1995: power [W] and run time [h/a].
double OldLoadingPumpPower(int year, double V, double A);
double OldLoadingPumpRunTime(int year, double V, double A);

// Design heat load [W] of the envelope input from H_T and H_V [W/K].
double DesignHeatLoadHuelle(double H_T, double H_V);
// Design heat load [W] of the quick entry or the short procedure from their q_h
// [kWh/(m²a)] and A_N [m²].
double DesignHeatLoadKennwert(double q_h, double A_N);
// By the variant's building input method: 0 envelope input, 1 quick entry, 2 short
// procedure (each with its own q_h and A_N); 0 for any other method.
double DesignHeatLoad(int eingabeVerfahren, double H_T, double H_V, double q_h, double A_N);

// Oversizing factor f(Ü,HK) of old heating circuits.
double OldCircuitOversizing();
// Distribution pump power [W] of an installation before 1995 for the heat load Phi [W].
double OldDistributionPumpPower(int year, double Phi);
double RaisedReturnTemperature(double a, double b);
double UnbalancedBaseTemperature(double theta);
// Transfer-loss surcharge [kWh/(m²a)].
double OldTransferSurcharge(bool flag);
// Circulation pump power [W] and the run-time factor for the area A [m²].
double OldCirculationPumpPower(double A);
double OldCirculationRunTimeFactor(double A);

// A_N from the living area (factor 1.35 with bFaktor135, else 1.2) and back, each rounded
// half up to a whole m²; 0 when the given area is not above 0.
double NutzflaecheAusWohnflaeche(double wohnflaeche, bool bFaktor135);
double WohnflaecheAusNutzflaeche(double A_N, bool bFaktor135);

// Standard collector area [m²] of a solar system for drinking water over the reference
// area A [m²]: tube collectors (bRoehre) and flat-plate collectors.
double KollektorflaecheTrinkwasser(bool bRoehre, double A);
// The same with heating support.
double KollektorflaecheHeizung(bool bRoehre, double A);
