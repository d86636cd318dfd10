// The heating buffer storage and the auxiliary energy of heating generators.
#include "calc/speicher_verluste.h"

#include <cmath>
#include <functional>
#include <vector>

#include "calc/anlagenkennwerte.h"
#include "calc/aufteilung.h"
#include "calc/aufwandszahl_heizung.h"
#include "calc/erzeuger_korrektur.h"
#include "calc/rechenprotokoll.h"
#include "calc/strang_heizung.h"
#include "frame/calclog.h"
#include "frame/variante.h"
#include "model/erzeuger.h"
#include "model/speicher.h"

using kalm::calc::enMeldeArt;
using kalm::calc::MeldeBerechnungWerte;

namespace kalm::calc {

// Works out the yearly heat loss and pump energy of a heating buffer and the auxiliary energy of a
// heating generator, related to the floor area A. The free functions hold the bare formulas; those
// that divide by A return 0 when A is not above 0. The class members choose the inputs, with a
// product value taking precedence over a standard value, call the formulas and write the
// calculation steps to the log. CalcQHS also stores its result in the storage, while the other
// members only return theirs. Each member that raises the log depth lowers it again before its
// single return.
double BereitschaftsverlustPuffer(double V) { return 0.5 + 0.25 * std::pow(std::max(V, 0.0), 0.4); }

// The temperature term scales the daily standby loss, which belongs to a difference of 45 K. With
// 55 and 10 °C it is 1, so 185 heating days, q(B,S) = 4.46 and A = 200 give 1.2 * 185 * 4.46 / 200
// = 4.95.
double PufferVerlust(double thetaHK, double thetaU, double t_HP, double qBS, double A) {
  return A > 0.0 ? 1.2 * (thetaHK - thetaU) / 45.0 * t_HP * qBS / A : 0.0;
}

double PufferPumpenleistung(double A) { return 40.0 + 0.03 * A; }
double PufferPumpenlaufzeit(double t_HP) { return 0.33 * 24.0 * t_HP; }
// Watts times hours give Wh, hence the 1000. For A = 200 the pump has 46 W and with 185 heating
// days runs 1465.2 h, which gives about 0.337.
double SpezifischeHilfsenergie(double P, double t, double A) { return A > 0.0 ? P * t / (1000.0 * A) : 0.0; }

// For A = 200 the power is about 40.8, so the volume is about 163 l, or about 428 l behind a
// biomass generator.
double PufferVolumenStandard(double A, bool biomasse) {
  return A > 0.0 ? (biomasse ? 10.5 : 4.0) * std::pow(A, 0.7) : 0.0;
}

// The caller supplies the curve for the condensing boilers because heating and hot water use
// different ones. The -1 of the default branch makes KesselHilfsleistung fall back to the standard
// value.
int KesselAb1995Kurve(int katalogId, int kurveBrennwert) {
  switch (katalogId) {
    case 1:
      return 3;
    case 2:
    case 4:
      return 7;
    case 3:
    case 5:
    case 20:
    case 21:
    case 22:
    case 35:
    case 36:
    case 37:
      return kurveBrennwert;
    default:
      return -1;
  }
}

// The guard keeps a negative base away from std::pow, which would return NaN for the fractional
// exponent. Q_N = 20 gives about 0.063 kW.
double HilfsleistungKesselStandard(double Q_N) { return Q_N > 0.0 ? 0.015 * std::pow(Q_N, 0.48) : 0.0; }

// P_HE must be in kW, so there is no division by 1000 as in SpezifischeHilfsenergie; passing watts
// would give a result 1000 times too large.
double HilfsenergieKessel(double Phi_H, double t_HP, double P_HE, double A) {
  return A > 0.0 ? Phi_H / 0.3 * t_HP * 24.0 * P_HE / A : 0.0;
}

double HilfsenergieWaermepumpe(double P_HE, double A) { return A > 0.0 ? P_HE * 1600.0 / A : 0.0; }

// The result has two daily parts, Chi * Q_HEgz and the standby power over t_sb hours, multiplied
// by the heating days. With h = 92.5, t_HP = 185, x2 = 35, Chi = 1, g = 0.2 and b = 0.1, t_sb is
// (0.5 + 0.1 - 0.2) / 0.1 = 4. Q_HEgz = 0.3 and P_elsb = 100 W then give (0.3 + 0.4) * 185 / 200 =
// 0.65 for A = 200.
double HilfsenergieBiomasse(double Chi, double Q_HEgz, double P_elsb, double h, double x2, double g, double b,
                            double t_HP, double A, double* pTsb) {
  // Both b and t_HP are divisors, so t_sb is 0 unless both are positive. It is handed out through
  // pTsb even when A is 0, so the caller can log it.
  const double t_sb = b > 0.0 && t_HP > 0.0 ? (h / t_HP + x2 / 350.0 - Chi * g) / b : 0.0;
  if (pTsb != nullptr) *pTsb = t_sb;
  return A > 0.0 ? (Chi * Q_HEgz + 0.001 * P_elsb * t_sb) * t_HP / A : 0.0;
}

}  // namespace kalm::calc

using namespace kalm::calc;

namespace {

// The kind affects only the log text; CalcQHS and CalcQHSHE apply the same buffer formulas to
// whatever storage they are given.
void SchreibeSpeicherArt(const CKalmSpeicher& s) {
  const int art = s.GetArtCode();
  if (art == CKalmSpeicher::kPuffer) {
    WriteCalcLog(L"Heizungs-Pufferspeicher");
  } else if (art == CKalmSpeicher::kIndirekt) {
    WriteCalcLog(L"Indirekt beheizter Speicher");
  } else {
    WriteCalcLog(L"Unbekannter Speicher");
  }
}

bool SpeicherVorhanden(const CKalmSpeicher* s) { return s != nullptr && s->Id > 0; }

}  // namespace

// A product value for q(B,S) is applied once to the whole storage; without one the volume is split
// and the losses of the parts are summed. Verlust is written only when a storage is present.
double CKalmSpeicher::CalcQHS(CKalmSpeicher* speicher, CKalmVariante& variante, const double& A, int lage,
                              const double& vorlauf, const double& ruecklauf, int systemArt,
                              CKalmHeizungStrang& strang) {
  WriteCalcLog(L"q(H,S) wird ermittelt:");
  IncLogTiefe();
  double q = 0.0;
  if (!SpeicherVorhanden(speicher)) {
    WriteCalcLog(L"Kein Speicher vorhanden (keine Verlustenergie)");
  } else {
    SchreibeSpeicherArt(*speicher);
    const double theta = CKalmHeizungStrang::CalcHeizkreistemperatur(variante, vorlauf, ruecklauf, systemArt);
    const double thetaU = variante.GetUmgebungstemperatur(lage);
    const double t_HP = variante.GetHeiztage();
    const double qBSProdukt = speicher->GetBereitschaftsverlust();
    // Zero is accepted as a product value and yields no loss, whereas a volume must be positive to
    // count as given.
    if (IstAngegeben(qBSProdukt) && qBSProdukt >= 0.0) {
      WriteCalcLog(L"q(B,S) nach Herstellerangabe");
      WriteCalcLog(L"q(B,S) =  %.5g", qBSProdukt);
      q = PufferVerlust(theta, thetaU, t_HP, qBSProdukt, A);
      WriteCalcLog(L"q(H,S) = q(H,S,>1000) + 1.2 * (θ(HK,m) - θ(U,m)) / 45 * t(HP) * q(B,S) / A(N,Strang)");
      // The leading 0.0 fills the place of q(H,S,>1000), since a product value is never split into
      // parts.
      WriteCalcLog(L"q(H,S) = %.5g + 1.2 * (%.5g - %.5g)/45 * %.5g * %.5g / %.5g", 0.0, theta, thetaU, t_HP, qBSProdukt,
                   A);
    } else {
      const double V = IstPositivAngegeben(speicher->Volumen)
                           ? speicher->Volumen
                           : strang.CalcPufferspeicherVolumen(A, strang.GetGrundErzeuger()->BerechnungsTyp);
      // Splitting raises the loss because the formula grows less than linearly and has a fixed 0.5
      // per part. 1500 l as one piece would give 5.16 kWh/d, but parts of 1000 and 500 l give 4.46
      // + 3.50 = 7.96.
      const std::vector<double> teile = TeileVolumen(V, kPufferTeilvolumen);
      // Each part as a storage of its own; the rest's loss is added to the part before it.
      std::function<double(std::size_t)> teilVerlust = [&](std::size_t i) -> double {
        const double Vi = i < teile.size() ? teile[i] : 0.0;
        WriteCalcLog(L"q(B,S) wird berechnet");
        const double qBS = BereitschaftsverlustPuffer(Vi);
        WriteCalcLog(L"q(B,S) = 0.5 + 0.25 * V(speicher)^0.4");
        WriteCalcLog(L"q(B,S) = 0.5 + 0.25 * %.5g^0.4", Vi);
        double R = 0.0;
        if (i + 1 < teile.size()) {
          double rest = 0.0;
          for (std::size_t k = i + 1; k < teile.size(); ++k) rest += teile[k];
          WriteCalcLog(L"Rest-Speichervolumen = %.5g", rest);
          // The recursion runs before this part's own result is logged, so the steps of the
          // remaining parts appear in between. R is already a yearly loss per area, not kWh/d, and
          // must therefore be added to q(H,S) and not to q(B,S).
          R = teilVerlust(i + 1);
          WriteCalcLog(L"q(H,S,>1000) = %.5g", R);
        }
        WriteCalcLog(L"q(B,S) =  %.5g", qBS);
        const double qi = R + PufferVerlust(theta, thetaU, t_HP, qBS, A);
        WriteCalcLog(L"q(H,S) = q(H,S,>1000) + 1.2 * (θ(HK,m) - θ(U,m)) / 45 * t(HP) * q(B,S) / A(N,Strang)");
        WriteCalcLog(L"q(H,S) = %.5g + 1.2 * (%.5g - %.5g)/45 * %.5g * %.5g / %.5g", R, theta, thetaU, t_HP, qBS, A);
        return qi;
      };
      // An empty list has to bypass the formula, which would still return the fixed 0.5 kWh/d for
      // a volume of 0.
      q = teile.empty() ? 0.0 : teilVerlust(0);
    }
    speicher->Verlust = q;
  }
  WriteCalcLog(L"q(H,S) =  %.5g", q);
  DecLogTiefe();
  return q;
}

// The pump energy depends only on A and the heating days; neither the volume nor the product data
// of the storage enters.
double CKalmSpeicher::CalcQHSHE(CKalmSpeicher* speicher, CKalmVariante& variante, const double& A) {
  WriteCalcLog(L"q(H,S,HE) wird ermittelt:");
  IncLogTiefe();
  double q = 0.0;
  if (!SpeicherVorhanden(speicher)) {
    WriteCalcLog(L"Kein Speicher vorhanden (keine Hilfsenergie)");
  } else {
    SchreibeSpeicherArt(*speicher);
    const double P = PufferPumpenleistung(A);
    WriteCalcLog(L"P(Pumpe) = 40 + 0.03 * A(N,Strang)");
    WriteCalcLog(L"P(Pumpe) = 40 + 0.03 * %.5g", A);
    WriteCalcLog(L"P(Pumpe) = %.5g", P);
    const double t_HP = variante.GetHeiztage();
    const double tP = PufferPumpenlaufzeit(t_HP);
    WriteCalcLog(L"t(P) = 0.33 * 24 * t(HP)");
    WriteCalcLog(L"t(P) = 0.33 * 24 * %.5g", t_HP);
    q = SpezifischeHilfsenergie(P, tP, A);
    WriteCalcLog(L"q(H,S,HE) = P(Pumpe) * t(P) / ( 1000 * A(N,Strang) )");
    WriteCalcLog(L"q(H,S,HE) = %.5g * %.5g / ( 1000 * %.5g )", P, tP, A);
  }
  WriteCalcLog(L"q(H,S,HE) = %.5g", q);
  DecLogTiefe();
  return q;
}

// A positive stated volume wins over the standard value. The storage may be null, and then the
// calculation type alone picks the factor.
double CKalmSpeicher::CalcPufferVolumen(const CKalmSpeicher* speicher, const double& A, int berechnungsTyp) {
  WriteCalcLog(L"V(puffer) wird ermittelt:");
  IncLogTiefe();
  double V = 0.0;
  if (speicher != nullptr && speicher->Volumen > 0.0) {
    WriteCalcLog(L"Herstellerangabe");
    V = speicher->Volumen;
  } else if (berechnungsTyp == static_cast<int>(enBerechnungsTyp::Biomasse)) {
    WriteCalcLog(L"- Biomasseerzeuger");
    WriteCalcLog(L"V(puffer) = 10.5 * A(N,Strang)^0.7");
    WriteCalcLog(L"V(puffer) = 10.5 * %.5g^0.7", A);
    V = PufferVolumenStandard(A, true);
  } else {
    WriteCalcLog(L"- kein Biomasseerzeuger");
    WriteCalcLog(L"V(puffer) = 4 * A(N,Strang)^0.7");
    WriteCalcLog(L"V(puffer) = 4 * %.5g^0.7", A);
    V = PufferVolumenStandard(A, false);
  }
  WriteCalcLog(L"V(puffer) = %.5g", V);
  DecLogTiefe();
  return V;
}

namespace {

// P(HE) [kW] of a boiler: the product's value, else the curve or the standard value.
double KesselHilfsleistung(CKalmErzeuger& gen, CKalmVariante& var, double Phi_n, int kurve, const char* meldung) {
  if (IstPositivAngegeben(gen.GetHilfsleistungKessel())) {
    WriteCalcLog(L"P(HE) -> aus Herstellerangabe");
    return gen.GetHilfsleistungKessel() / 1000.0;
  }
  WriteCalcLog(L"P(HE) -> wird berechnet");
  if (kurve >= 0) return AuxPowerByKind(kurve, Phi_n) / 1000.0;
  if (meldung != nullptr) MeldeBerechnungWerte(var, enMeldeArt::Hinweis, kSeiteAnlagentechnik, true, meldung);
  return HilfsleistungKesselStandard(gen.GetRechenQN());
}


}  // namespace

// The calculation type of the generator selects the formula; q starts at 0 and keeps that value in
// branches that assign nothing, such as the air-source heat pumps.
double CKalmErzeuger::CalcQgHE(CKalmErzeuger& gen, CKalmVariante& var, CKalmHeizungStrang& strang, const double& A) {
  WriteCalcLog(L"Berechnung von q(g,HE) von Erzeuger %s", gen.Name.GetString());
  IncLogTiefe();
  const bool vor1995 = var.IsAnlageVor1995();
  // Phi_n only feeds the auxiliary-power curve; the standard value is based on GetRechenQN
  // instead.
  const double Phi_n = vor1995 ? CalcHeizleistungBestand(A, var.GetBaujahrAnlage()) : CalcHeizleistung(A);
  const double t_HP = var.GetHeiztage();
  double q = 0.0;
  // Shared by both boiler cases; it writes q through the reference capture and expects P_HE in kW.
  auto kessel = [&](double P_HE) {
    q = HilfsenergieKessel(gen.GetRechenPhiH(), t_HP, P_HE, A);
    WriteCalcLog(L"q(g,HE) = Φ(H) / 0.3 * t(HP) * 24 * P(HE) / A(N,Strang)");
    WriteCalcLog(L"q(g,HE) = %.5g / 0.3 * %.5g * 24 * %.5g / %.5g", gen.GetRechenPhiH(), t_HP, P_HE, A);
  };
  switch (static_cast<enBerechnungsTyp>(gen.BerechnungsTyp)) {
    case enBerechnungsTyp::Tabelle:
      // The fixed value is set first, so it stands when the product has no table over A.
      q = gen.qgHE;
      if (gen.qgHEAn.GetSize() > 0) InterpolateAnVal(gen.qgHEAn, A, q);
      break;
    case enBerechnungsTyp::KesselVor1995:
      // The message does not stop the calculation; the boiler is still computed with its curve or
      // the standard value.
      if (!vor1995) {
        MeldeBerechnungWerte(
            var, enMeldeArt::Hinweis, kSeiteAnlagentechnik, true,
            " (%s) Erzeuger-Hilfsenergie: Der Wärmeerzeuger im Heizungsstrang ist ein Kesseltyp vor 1995");
      }
      kessel(KesselHilfsleistung(
          gen, var, Phi_n, KesselVor1995Kurve(gen.Id),
          " (%s) Erzeuger-Hilfsenergie: Der Wärmeerzeuger im Heizungsstrang ist kein Kesseltyp vor 1995"));
      break;
    // From 1995 the curve is -1 and the message null, so the standard value is taken silently.
    // Before 1995 an id without a curve reports the message first and then uses the same standard
    // value.
    case enBerechnungsTyp::Kessel:
      // From 1995 the standard value; before 1995 the curve of the product id.
      kessel(KesselHilfsleistung(gen, var, Phi_n, vor1995 ? KesselAb1995Kurve(gen.Id, kKurveBrennwertHeizung) : -1,
                                 vor1995 ? " (%s) Erzeuger-Hilfsenergie: Der ausgewählte Wärmeerzeuger im "
                                           "Heizungsstrang ist kein Kesseltyp vor 1995"
                                         : nullptr));
      break;
    case enBerechnungsTyp::Biomasse: {
      if (vor1995) {
        MeldeBerechnungWerte(
            var, enMeldeArt::Hinweis, kSeiteAnlagentechnik, true,
            " (%s) Wirkungsgradberechnung: Der Wärmeerzeuger im Heizungsstrang ist kein Kesseltyp vor 1995");
      }
      const bool flag = gen.GetMitVentilatorZuendhilfe() == 1;
      const double P = gen.GetRechenP();
      // With fan or ignition aid the default grows with P: for P = 15 it is 0.02 + 0.3 = 0.32,
      // otherwise a flat 0.05.
      const double Q_HEgz = IstPositivAngegeben(gen.GetBiomasseQHEgz()) ? gen.GetBiomasseQHEgz()
                            : flag                                      ? 0.02 + 0.02 * P
                                                                        : 0.05;
      double P_elsb = IstPositivAngegeben(gen.GetBiomassePelSb()) ? gen.GetBiomassePelSb()
                      : flag                                      ? 10.0 + 10.0 * P
                                                                  : 10.0;
      // The additional power comes on top of either source, so it must follow the choice above.
      // With the aid, P = 15 and 20 W extra, P_elsb is 160 + 20 = 180 W.
      if (IstPositivAngegeben(gen.GetBiomasseZusatzleistung())) P_elsb += gen.GetBiomasseZusatzleistung();
      double t_sb = 0.0;
      q = HilfsenergieBiomasse(gen.GetRechenChi(), Q_HEgz, P_elsb, gen.GetRechenH(), gen.GetRechenX2(),
                               gen.GetRechenG(), gen.GetRechenB(), t_HP, A, &t_sb);
      WriteCalcLog(L"q(g,HE) = (( Χ(Z) * Q(HE,g,z) + 0.001 * P(el,sb) * t(sb) ) * t(HP) ) / A(N,Strang)");
      WriteCalcLog(L"q(g,HE) = (( %.5g * %.5g + 0.001 * %.5g * %.5g ) * %.5g ) / %.5g", gen.GetRechenChi(), Q_HEgz,
                   P_elsb, t_sb, t_HP, A);
      break;
    }
    case enBerechnungsTyp::WpSoleWasser:
    case enBerechnungsTyp::WpWasserWasser: {
      double P_HE = 0.0;
      if (IstPositivAngegeben(gen.GetHilfsleistungWaermepumpe())) {
        WriteCalcLog(L"P(HE) -> aus Herstellerangabe");
        P_HE = gen.GetHilfsleistungWaermepumpe() / 1000.0;
      } else {
        WriteCalcLog(L"P(HE) -> wird berechnet");
        const double c = gen.BerechnungsTyp == static_cast<int>(enBerechnungsTyp::WpSoleWasser) ? 1.2 : 2.0;
        // The formula yields watts and HilfsenergieWaermepumpe needs kW. A brine heat pump with A
        // = 200 gets about 141 W, or 0.141 kW, and so q(g,HE) of about 1.13.
        P_HE = A > 0.0 ? c * std::pow(A, 0.9) / 1000.0 : 0.0;
      }
      q = HilfsenergieWaermepumpe(P_HE, A);
      WriteCalcLog(L"q(g,HE) = P(HE) * 1600 / A(N,Strang)");
      WriteCalcLog(L"q(g,HE) = %.5g * 1600 / %.5g", P_HE, A);
      break;
    }
    case enBerechnungsTyp::WpLuftWasser:
    case enBerechnungsTyp::WpAbluftWasser:
      WriteCalcLog(L"Wärmepumpen ohne Hilfsenergie (Luft/Wasser und Abluft/Wasser)");
      break;
    default:
      WriteCalcLog(L"Fehler: Unbekannnter Erzeugertyp");
      break;
  }
  // Turns a NaN or infinite result of any branch into 0 so that it cannot spread into later sums.
  if (!std::isfinite(q)) q = 0.0;
  WriteCalcLog(L"q(g,HE) = %.5g", q);
  DecLogTiefe();
  return q;
}
