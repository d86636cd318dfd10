// Drinking-water storage losses and auxiliary energy, the standby loss of a bivalent solar
// storage and the auxiliary energy of hot-water generators after DIN V 4701-10 (the members
// of CKalmSpeicher and CKalmErzeuger are in speicher_tw.cpp).
#pragma once

namespace kalm::calc {

// One row of the drinking-water storage kinds: standard volume a · A^x [l], the largest
// part S [l] a loss formula holds for (0: no volume), q(B,S) = b + c · V^y [kWh/d] from
// 1995, and the storage temperature of the loss factor (θs − θu) / 45 with its weight.
struct sTWSpeicherArt {
  int Art;
  const wchar_t* Name;
  double VolumenFaktor, VolumenExponent;
  double Teilvolumen;
  double qB_b, qB_c, qB_Exponent;
  double Temperatur;  // θs [°C]
  double Gewicht;     // 1.2 for the indirectly heated kinds
};
// DIN V 4701-10:2003-08, 5.1.3, Tabelle 5.1-6 and Anhang C.1, Tabelle C.1-3; null for
// another kind.
const sTWSpeicherArt* FindTWSpeicherArt(int art);

// q(B,S) [kWh/d] of a part of V [l] from 1995 by the row.
double BereitschaftsverlustTWSpeicher(const sTWSpeicherArt& art, double V);
// DIN V 4701-10:2003-08, 5.1.3: q(B,S) = 0.0045 · A of an electric small storage [kWh/d].
double BereitschaftsverlustKleinspeicher(double A);
// DIN V 4701-10:2003-08, 5.1.3, Gl. (5.1-6): q(TW,S) = f · (θs − θu) / 45 · 350 · q(B,S) / A
// [kWh/(m²a)]; 0 for A not above 0.
double TWSpeicherverlust(double gewicht, double theta_s, double theta_u, double qBS, double A);
// DIN V 4701-10:2003-08, 5.1.3: the loading pump P = 44 + 0.059 · A [W] and its running
// time t(P) = 170 + 5 · A^0.5 [h/a].
double LadepumpenleistungTW(double A);
double LadepumpenlaufzeitTW(double A);
// DIN V 4701-10:2003-08, 5.1.3: q(h,TW,S) = t(HP) / 350 · (1 − 0.15) · q(TW,S) of a storage
// inside the envelope.
double HeizwaermegutschriftTWSpeicher(double t_HP, double qTWS);
// DIN V 4701-10/A1:2012-07, 5.1.4.6: q(B,S) of a bivalent solar storage
// (0.4 + 0.2 · (V(aux) + V(sol))^0.4) · V(aux) / (V(aux) + V(sol)) [kWh/d]; 0 without volume.
double BereitschaftsverlustBivalent(double V_aux, double V_sol);

// DIN V 4701-10:2003-08, 5.1.4.2: q(TW,g,HE) = Φ(TW) · 350 · 24 · P(HE) / A of a boiler,
// P(HE) [kW]; 0 for A not above 0.
double HilfsenergieKesselTW(double Phi_TW, double P_HE, double A);
// DIN V 4701-10:2003-08, 5.1.4.2: P(HE) = 0.045 · Q(N)^0.48 [kW] of a boiler from 1995.
double HilfsleistungKesselTWStandard(double Q_N);
// DIN V 4701-10:2003-08, 5.1.4.4: the running time t(P) = min(400, Q(TW) / P(N)) [h/a] of a
// heat pump, 400 without output; and its P(HE) = 1.2 · A^0.9 (brine) or 2.0 · A^0.9 [W].
double LaufzeitWaermepumpeTW(double Q_TW, double P_N);
double HilfsleistungWaermepumpeTWStandard(double A, bool wasserWasser);
// DIN V 4701-10:2003-08, 5.1.4.6: the solar pump P = 0.05 · A + 30 [W] and
// q(TW,g,HE) = P · 1750 / (1000 · A · α(solar)); 0 for A or α not above 0.
double SolarpumpenleistungStandard(double A);
double HilfsenergieSolarpumpe(double P, double A, double alpha);
// DIN V 4701-10:2003-08, 5.1.4.3: the biomass generator's share of its auxiliary energy for
// hot water, f(QTW) · q(g,HE) · x2 / (x2 + h − f(QTW) · x2); 0 without load.
double HilfsenergieBiomasseTW(double fQTW, double qgHE, double x2, double h);

}  // namespace kalm::calc
