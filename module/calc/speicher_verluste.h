// Heating buffer storage losses and auxiliary energy, and the auxiliary energy of heating
// generators, after DIN V 4701-10 (the members of CKalmSpeicher and CKalmErzeuger are in
// speicher_verluste.cpp).
#pragma once

namespace kalm::calc {

// The largest buffer the loss formula holds for [l]; larger volumes are split.
inline constexpr double kPufferTeilvolumen = 1000.0;

// DIN V 4701-10:2003-08, 5.3.3 (Pufferspeicher): q(B,S) = 0.5 + 0.25 · V^0.4 [kWh/d], V [l].
double BereitschaftsverlustPuffer(double V);
// DIN V 4701-10:2003-08, 5.3.3: q(H,S) = 1.2 · (θ(HK,m) − θ(U,m)) / 45 · t(HP) · q(B,S) / A;
// 0 for A not above 0.
double PufferVerlust(double thetaHK, double thetaU, double t_HP, double qBS, double A);
// DIN V 4701-10:2003-08, 5.3.3: buffer loading pump P = 40 + 0.03 · A [W] and its running
// time t(P) = 0.33 · 24 · t(HP) [h/a].
double PufferPumpenleistung(double A);
double PufferPumpenlaufzeit(double t_HP);
// P [W] · t [h/a] / (1000 · A) [kWh/(m²a)]; 0 for A not above 0.
double SpezifischeHilfsenergie(double P, double t, double A);
// DIN V 4701-10:2003-08, 5.3.3: V(puffer) = 10.5 · A^0.7 behind a biomass generator, else
// 4 · A^0.7 [l].
double PufferVolumenStandard(double A, bool biomasse);

// DIN V 4701-12:2004-02, Anhang C: the auxiliary-power curve of the built-in boilers from
// 1995 (catalogue ids 1 to 5, 20 to 22, 35 to 37) in an installation before 1995; the
// condensing boilers take the heating curve 10 or the hot-water curve 9. -1 for another id.
inline constexpr int kKurveBrennwertHeizung = 10;
inline constexpr int kKurveBrennwertTW = 9;
int KesselAb1995Kurve(int katalogId, int kurveBrennwert);
// DIN V 4701-10:2003-08, 5.4.3: P(HE) = 0.015 · Q(N)^0.48 [kW] of a boiler without product value.
double HilfsleistungKesselStandard(double Q_N);
// DIN V 4701-10:2003-08, 5.4.3: q(g,HE) = Φ(H) / 0.3 · t(HP) · 24 · P(HE) / A, P(HE) [kW].
double HilfsenergieKessel(double Phi_H, double t_HP, double P_HE, double A);
// DIN V 4701-10:2003-08, 5.4.3: q(g,HE) = P(HE) · 1600 / A of a brine or water heat pump.
double HilfsenergieWaermepumpe(double P_HE, double A);
// DIN V 4701-10:2003-08, 5.4.3 (Biomasse): t(sb) = (h / t(HP) + x2 / 350 − Χ · g) / b and
// q(g,HE) = (Χ · Q(HE,g,z) + 0.001 · P(el,sb) · t(sb)) · t(HP) / A.
double HilfsenergieBiomasse(double Chi, double Q_HEgz, double P_elsb, double h, double x2, double g, double b,
                            double t_HP, double A, double* pTsb = nullptr);

}  // namespace kalm::calc
