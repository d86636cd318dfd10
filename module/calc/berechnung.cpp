// The calculation driver of a variant: reset, input normalisation, reference twin, log,
// the demand or consumption calculation, e(P), primary energy, requirement checks and CO2.
#include <cmath>

#include "QHTBase.h"
#include "calc/anlagenkennwerte.h"
#include "calc/berechnung.h"
#include "calc/ergebnis_pruefung.h"
#include "calc/monatsbilanz.h"
#include "calc/plausibilitaet.h"
#include "calc/rechenprotokoll.h"
#include "calc/referenzgebaeude.h"
#include "calc/strang_heizung.h"
#include "calc/strang_lueftung.h"
#include "calc/strang_schleifen.h"
#include "calc/strang_trinkwasser.h"
#include "calc/waermebilanz.h"
#include "calc/wirtschaftlichkeit.h"
#include "consumption/verbrauch.h"
#include "frame/projekt_item.h"
#include "frame/projekt_zugriff.h"
#include "frame/variante.h"
#include "frame/variante_ergebnis.h"
#include "model/bauteil.h"
#include "model/brennstoff.h"
#include "model/usecodes.h"

using namespace kalm::calc;

namespace {

// Runs the calculation of one variant and gathers its results in the variant itself. Calculate
// clears flags and totals, corrects inputs, and then takes either the consumption or the demand
// path. The demand path needs the heat balance first, then CalcEp for the lines and e(P), and only
// then primary energy, limit checks and CO2, since each stage reads what the one before stored.
// Change flags decide whether work is repeated, and the m_nRechenStatus cells tell which results
// hold.
constexpr int kSeiteAllgemein = 0;
constexpr int kTraegerStrom = 512;  // grid electricity, the carrier of cooling and auxiliary energy

// Returned by reference so that callers can assign the outcome of a step directly.
int& Ergebnis(CKalmVariante& v, enRechenStatus s) { return v.m_nRechenStatus[StatusIndex(s)]; }

// The seven result flags of a run; the transmission-only cell is not the driver's.
constexpr enRechenStatus kErgebnisFlags[] = {
    enRechenStatus::Waermebilanz,  enRechenStatus::Anlage,           enRechenStatus::QpMax,
    enRechenStatus::QpMaxAngewandt, enRechenStatus::HTStrichMax, enRechenStatus::HTStrichMaxAngewandt,
    enRechenStatus::Regenerativ,
};

// x / y, or 0 when y is not above 0.
double Anteil(double x, double y) { return y > kNull ? x / y : 0.0; }

double& Summe(double* werte, enStrangSumme s) { return werte[SummenIndex(s)]; }

// Plant procedure 3 works on exactly one heating, one ventilation and one hot-water line, and
// Calculate refuses to start it with one of them unset.
bool DiagrammVollstaendig(const CKalmVariante& v) {
  const CKalmEpDiagramm& d = v.m_Diagramm;
  return d.pHzStrang != nullptr && d.pLuStrang != nullptr && d.pTwStrang != nullptr;
}

// The inputs a calculation may not take as they are entered.
void NormaliereEingaben(CKalmVariante& v) {
  // The corrections overwrite the variant's own fields, so later steps and the user's data see the
  // corrected values. A cooled area of 200 m² with A_N = 150 m² becomes 150 m².
  const double A_N = v.GetAN(true);
  if (v.GetKuehlflaeche() > 0.0 && v.GetKuehlflaeche() > A_N) v.SetKuehlflaeche(A_N);
  if (v.GetLueftungsart() == 2 && v.enGebaeudeZustand == 0) v.SetLueftungsart(0);
  if (v.enAusweisArt == 0 && !v.IsWohngebaeude()) v.m_nBilanzVerfahren = 1;
  // Input procedure 2 holds only for residential buildings in state 2. The fallback to 0 also
  // makes Bedarfsberechnung run CheckFensteranteil, so this has to happen before it.
  if (v.enEingabeVerfahren == 2 && !(v.IsWohngebaeude() && v.enGebaeudeZustand == 2)) v.enEingabeVerfahren = 0;
}

// Every host construction a component names is used by the variant.
void MeldeBenutzteKonstruktionen(CKalmVariante& v) {
  for (POSITION pos = v.m_Bauteile.GetHeadPosition(); pos != nullptr;) {
    const CKalmBauteil* bt = v.m_Bauteile.GetNext(pos);
    // A component whose name matches no host construction is passed over without a message.
    if (CBauteilElement* k = CBauteilElement::findBauteil(CString(bt->GetvkWert())); k != nullptr) {
      htPrj()->usedElesAdd(k, &v);
    }
  }
}

// Expects flags and totals cleared by Calculate: whatever is skipped here after a failure keeps
// its 0.
void Bedarfsberechnung(CKalmVariante& v) {
  v.CheckTWEElektrisch();
  if (v.enEingabeVerfahren == 0) v.CheckFensteranteil();
  const bool qh = CalcQh(v);
  Ergebnis(v, enRechenStatus::Waermebilanz) = qh;
  // Called even when the heat balance failed; CalcEp then still runs the lines but returns false.
  const bool ep = v.CalcEp(qh);
  Ergebnis(v, enRechenStatus::Anlage) = ep;
  const double A_N = v.GetAN(true);
  const double Ve = v.GetVe(true);
  if (qh && ep) {
    const double Q_cP = v.GetKuehlZuschlagPrimaerenergie() * v.GetKuehlflaeche();
    v.m_dKuehlQP = Q_cP;
    v.m_dKuehlQPAN = Anteil(Q_cP, A_N);
    v.m_dKuehlQPVe = Anteil(Q_cP, Ve);
    // Replaces the line sum CalcEp stored in m_dQP, because that sum lacks the cooling surcharge.
    // With 9000 + 1875 kWh, e(P) = 1.2 and 300 kWh for cooling the result is 13350 kWh.
    v.m_dQP = (v.GetQhAbsolut() + v.GetQtwAbsolut()) * v.m_deP + Q_cP;
    // Deducted before the two divisions below, so the values per A_N and per Ve carry the credit
    // as well, while e(P) stays without it.
    if (v.IsEditionGEG()) v.m_dQP -= v.GetPVAnrechnung();
    v.m_dqp = Anteil(v.m_dQP, A_N);
    v.m_dQPVe = Anteil(v.m_dQP, Ve);
  } else {
    // CalcEp's provisional sums of lines that failed are no result.
    v.m_dQP = v.m_dqp = v.m_dQPVe = 0.0;
  }
  Ergebnis(v, enRechenStatus::Regenerativ) = v.BuildErzeugerWaerme();
  if (qh) {
    Ergebnis(v, enRechenStatus::HTStrichMax) = v.GetHTStrichMax();
    Ergebnis(v, enRechenStatus::HTStrichMaxAngewandt) = v.CheckHTStrich();
    // The primary energy limits are tested only with a valid e(P); the transmission limits above
    // need just the heat balance.
    if (ep) {
      Ergebnis(v, enRechenStatus::QpMax) = v.GetQpMax();
      Ergebnis(v, enRechenStatus::QpMaxAngewandt) = v.CheckQp();
    }
  } else {
    v.IncFehler();
  }
  v.MergeEndenergie();
  if (ep) v.m_dCO2 = CalcCO2(v);
  CheckInstallationPlausibility(&v);
  CheckElektroSpeicherheizung(&v);
}

// The end mark has to be written before the log is closed, and only a run that opened the log
// closes it.
void Beende(bool logOffen) {
  WriteCalcLog(L"\nEnde der Berechnung");
  if (logOffen) CloseCalcLog();
}

}  // namespace

// True does not mean that the results are valid or the limits met: a failed heat balance still
// ends in true. Callers read m_nRechenStatus and the error count for that.
bool CKalmVariante::Calculate(bool full) {
  CKalmProjektItem* projekt = GetProjekt();
  CKalmVariante* basis = projekt != nullptr ? projekt->GetBasisVariante() : nullptr;
  ResetFehler();
  for (enRechenStatus s : kErgebnisFlags) Ergebnis(*this, s) = 0;
  m_QpPruefung = QpAnforderung();
  // Restricted to the base variant; without a project basis is null and the check is left out.
  if (basis == this) CheckDruckdatenDateien(this);
  if (full) SetModifiedKomplett();
  NormaliereEingaben(*this);
  // Stands before the log is opened, so this exit has nothing to close.
  if (enAnlagenVerfahren == 3 && !DiagrammVollstaendig(*this)) return false;
  if (!m_bErgebnisGeaendert) return true;
  CheckHzLuBeziehungen(this);
  UpdateReferenceVariant(*this);
  const double A_N = GetAN(true);
  // Set to 1 when the entered living area equals the one derived from A_N within kNull, otherwise
  // 0.
  m_byWohnflaecheAusAN =
      std::fabs(m_dWohnflaeche - WohnflaecheAusNutzflaeche(A_N, IsKellerBeheizt())) > kNull ? 0 : 1;
  // Each exit below has to honour logOffen, or the log opened here stays open.
  const bool logOffen = full && htIsQuorelInternMode();
  if (logOffen) OpenCalcLog(GetCalcLogPfad(), this);
  WriteCalcLog(L"Start der Kalm - Berechnung\n\n");
  // Totals are cleared before the branches, so a path that does not compute them, such as the
  // consumption certificate, shows 0 instead of the previous run's figures.
  m_dKuehlQP = m_dKuehlQPAN = m_dKuehlQPVe = 0.0;
  m_dQP = m_dqp = m_dQPVe = m_deP = m_dQE = m_dHilfsenergie = m_dCO2 = 0.0;
  Summe(m_dTwWert, enStrangSumme::Endenergie) = 0.0;
  Summe(m_dHzWert, enStrangSumme::Endenergie) = 0.0;
  Summe(m_dLuWert, enStrangSumme::Endenergie) = 0.0;
  MeldeBenutzteKonstruktionen(*this);

  if (enAusweisArt == 1) {
    // Reported as an error only; the consumption calculation below still runs.
    if (enGebaeudeZustand == 0) {
      MeldeBerechnung(*this, enMeldeArt::Fehler, kSeiteAllgemein,
                      " (%s) Der verbrauchsorientierte Energieausweis ist für Neubauten nicht geeignet. Bitte "
                      "Bestandsgebäude einstellen.");
    }
    CKalmVerbrauch* verbrauch = GetKalmVerbrauch();
    verbrauch->LoadKlimafaktoren(htGetRootPath() + L"Kalm\\User-Standards\\Klimafaktoren.kldx");
    // The flag is cleared only on success. KalmVariantenErgebnis derives verbrauchOk from it, so a
    // failed calculation is exported as not valid.
    m_bVerbrauchGeaendert = verbrauch->CalcVerbrauch(this) ? 0 : 1;
  } else if (enAusweisArt == 0) {
    // The reference twin is exempt and goes on to the heat balance, although CalcEp returns false
    // for a non-residential building.
    if (!IsWohngebaeude() && !m_bIstReferenz) {
      MeldeBerechnung(*this, enMeldeArt::Fehler, kSeiteAllgemein,
                      " (%s) Der Nachweis für Nichtwohngebäude ist nach Kalm 2009 / DIN V 18599 zu erbringen");
      if (logOffen) CloseCalcLog();
      return false;
    }
    Bedarfsberechnung(*this);
  }
  if (!m_bIstReferenz) CWirtschaftlichkeitsRechnung(this).Calculate();
  // Placed after the economic calculation so that it comes behind the last step producing results.
  PruefeErgebnisseEndlich(*this);
  Beende(logOffen);
  return true;
}

// Runs the lines of the chosen plant procedure, sums their end, auxiliary and primary energy and
// divides by the heat demand to get e(P). While m_bAnlageGeaendert is 0 nothing is recalculated
// and the stored status answers. Only residential buildings get past the first line.
bool CKalmVariante::CalcEp(bool qhOk) {
  if (!IsWohngebaeude()) return false;
  int& status = m_nSchrittStatus[SchrittIndex(enSchrittStatus::Anlage)];
  if (!m_bAnlageGeaendert) return status != 0;
  m_bAnlageGeaendert = 0;
  // The lines enter their end energy anew on each pass; without this a repeated pass would add to
  // the entries of the last one.
  ClearEndenergie();
  bool linien = true;
  switch (enAnlagenVerfahren) {
    case 2: {
      // Each outcome goes into its own variable so that a failing line does not keep the following
      // ones from running, as a chain of && would.
      const bool anteile = CheckStrandShares(this);
      // Ventilation is split in two: this part precedes hot water and heating, the rest follows
      // them. Keep the order when changing a line.
      const bool luWaerme = BeginneLueftungStraenge(*this, qhOk);
      const bool tw = CalcTrinkwasserStraenge(*this, qhOk);
      const bool hz = CalcHeizungStraenge(*this, qhOk);
      // The call stands left of &&, so it runs even when luWaerme is false.
      const bool lu = CalcLueftungStraenge(*this, qhOk) && luWaerme;
      linien = anteile && lu && tw && hz;
      break;
    }
    case 3: {
      CheckDiagrammAnlagenEinstellung(this, false);
      const bool luWaerme = BeginneLueftungDiagramm(*this, qhOk, m_Diagramm);
      const bool tw = CalcTrinkwasserDiagramm(*this, qhOk, m_Diagramm);
      const bool hz = CalcHeizungDiagramm(*this, qhOk, m_Diagramm);
      const bool lu = CalcLueftungDiagramm(*this, qhOk, m_Diagramm) && luWaerme;
      linien = lu && tw && hz;
      break;
    }
    default: break;
  }
  CLogSchritt schritt(L"Ermittlung der Aufwandszahl e(P)");
  // Tested only after the lines have run, so their results exist, but without a heat demand there
  // is no e(P).
  if (!qhOk) {
    status = 0;
    return false;
  }
  const double Q_Ec = GetKuehlZuschlagEndenergie() * GetKuehlflaeche();
  // Cooling is booked as grid electricity and enters m_dQE below. Its primary energy is left out
  // of m_dQP here and added in Bedarfsberechnung.
  AddEndenergie(kTraegerStrom, Q_Ec, enEndenergieVerwendung::Kuehlung);
  const double E_tw = Summe(m_dTwWert, enStrangSumme::Endenergie), E_hz = Summe(m_dHzWert, enStrangSumme::Endenergie),
               E_lu = Summe(m_dLuWert, enStrangSumme::Endenergie);
  const double HE_tw = Summe(m_dTwWert, enStrangSumme::Hilfsenergie),
               HE_hz = Summe(m_dHzWert, enStrangSumme::Hilfsenergie),
               HE_lu = Summe(m_dLuWert, enStrangSumme::Hilfsenergie);
  const double P_tw = Summe(m_dTwWert, enStrangSumme::Primaerenergie),
               P_hz = Summe(m_dHzWert, enStrangSumme::Primaerenergie),
               P_lu = Summe(m_dLuWert, enStrangSumme::Primaerenergie);
  m_dQE = E_tw + E_hz + E_lu + Q_Ec;
  m_dHilfsenergie = HE_tw + HE_hz + HE_lu;
  m_dQP = P_tw + P_hz + P_lu;
  WriteCalcLog(L"Q(E) = Q(TW,E) + Q(HZ,E) + Q(LU,E) + Q(E,c)");
  WriteCalcLog(L"Q(E) = %.5g + %.5g + %.5g + %.5g = %.5g", E_tw, E_hz, E_lu, Q_Ec, m_dQE);
  WriteCalcLog(L"Q(HE) = Q(TW,HE) + Q(HZ,HE) + Q(LU,HE)");
  WriteCalcLog(L"Q(HE) = %.5g + %.5g + %.5g = %.5g", HE_tw, HE_hz, HE_lu, m_dHilfsenergie);
  WriteCalcLog(L"Q(P) = Q(TW,P) + Q(HZ,P) + Q(LU,P)");
  WriteCalcLog(L"Q(P) = %.5g + %.5g + %.5g = %.5g", P_tw, P_hz, P_lu, m_dQP);
  const double A_N = GetAN(true);
  const double Q_tw = GetQtwAbsolut(), Q_h = GetQhAbsolut();
  m_dqp = Anteil(m_dQP, A_N);
  m_dQPVe = Anteil(m_dQP, GetVe(true));
  // 13050 kWh of primary energy over 1875 + 9000 kWh of demand gives 1.2. Without demand the
  // result is 0, which makes the status 0 as well.
  m_deP = Anteil(m_dQP, Q_tw + Q_h);
  WriteCalcLog(L"q(P) = Q(P) / A(N) = %.5g / %.5g = %.5g", m_dQP, A_N, m_dqp);
  WriteCalcLog(L"e(P) = Q(P) / (Q(TW) + Q(h)) = %.5g / (%.5g + %.5g)", m_dQP, Q_tw, Q_h);
  WriteCalcLog(L"e(P) = %.5g", m_deP);
  if (m_bEpWiederholung) {
    WriteCalcLog(L"Rekursion: e(P)-Berechnung wiederholt sich");
    // Cleared before the call, otherwise the repetition would request itself again without end.
    // SetModifiedAnlage is needed too, since CalcEp would else return at its change test.
    m_bEpWiederholung = 0;
    SetModifiedAnlage();
    CalcEp(qhOk);
  }
  const bool ok = linien && std::fabs(m_deP) > kNull;
  status = ok ? 1 : 0;
  return ok;
}

namespace {

// The getter comes in as a member pointer, so one loop serves heating, hot-water and ventilation
// lines. Unset lines add nothing.
template <class Strang>
double SummeCO2(int anzahl, Strang* (CKalmVariante::*get)(int) const, const CKalmVariante& v) {
  double summe = 0.0;
  for (int i = 0; i < anzahl; ++i) {
    if (const Strang* s = (v.*get)(i); s != nullptr) summe += s->Ergebnis.CO2Gesamt;
  }
  return summe;
}

}  // namespace

// The lines' CO2Gesamt values are added unweighted, so they have to be per m² of A_N already, as
// the cooling share is made below. Hot water counts only for residential buildings.
double CalcCO2(CKalmVariante& v) {
  const bool wohnen = v.IsWohngebaeude();
  double summe = 0.0;
  if (v.enAnlagenVerfahren == 2) {
    summe += SummeCO2(v.GetHeizungStrangAnzahl(), &CKalmVariante::GetHeizungStrang, v);
    if (wohnen) summe += SummeCO2(v.GetTrinkwasserStrangAnzahl(), &CKalmVariante::GetTrinkwasserStrang, v);
    summe += SummeCO2(v.GetLueftungStrangAnzahl(), &CKalmVariante::GetLueftungStrang, v);
  } else if (v.enAnlagenVerfahren == 3) {
    const CKalmEpDiagramm& d = v.m_Diagramm;
    if (d.pHzStrang != nullptr) summe += d.pHzStrang->Ergebnis.CO2Gesamt;
    if (d.pLuStrang != nullptr) summe += d.pLuStrang->Ergebnis.CO2Gesamt;
    if (wohnen && d.pTwStrang != nullptr) summe += d.pTwStrang->Ergebnis.CO2Gesamt;
  }
  const double A_N = v.GetAN(true);
  const bool log = IsCalcLogOffen();
  if (A_N > 0.0) {
    // The surcharge applies to the cooled area and is spread over A_N: 10 kWh/m² on 50 m² in a
    // building of 200 m² gives 2.5 kWh/(m²a).
    const double q_ec = v.GetKuehlZuschlagEndenergie() * v.GetKuehlflaeche() / A_N;
    const CBrennstoff* strom = v.GetEnergietraeger(kTraegerStrom);
    // The carrier's figure is in g/kWh: 560 becomes 0.56 kg/kWh, and 2.5 kWh/(m²a) then emits 1.4
    // kg/(m²a). Without the carrier the cooling adds 0.
    const double co2 = strom != nullptr ? strom->CO2 * 0.001 : 0.0;  // [kg/kWh]
    summe += q_ec * co2;
    if (log) {
      WriteCalcLog(L"\n///////////////////Kälteenergie CO2-Emissionen///////////////////////////");
      WriteCalcLog(L"%s", v.Bezeichnung());
      WriteCalcLog(L"");
      WriteCalcLog(L"CO2(Ges) = qeC * CO2(b) = %.2f kWh/(m²a) * %.2f kg/kWh = %.2f kg/(m²a)", q_ec, co2, q_ec * co2);
    }
  }
  if (log) {
    WriteCalcLog(L"\n///////////////////Gesamtergebnis CO2-Emissionen///////////////////////////");
    WriteCalcLog(L"%s", v.Bezeichnung());
    WriteCalcLog(L"");
    WriteCalcLog(L"CO2(Ges) = %.2f kg/(m²a)", summe);
  }
  return summe;
}

bool CalculateAlleVarianten(CKalmProjektItem* projekt, bool full) {
  if (projekt == nullptr) projekt = GetProjektItem();
  bool ergebnis = true;
  if (projekt == nullptr) return ergebnis;
  for (int i = 0; i < projekt->GetVariantenAnzahl(); ++i) {
    // A failing variant does not stop the loop, and an unset entry leaves the result of the one
    // before.
    if (CKalmVariante* v = projekt->GetVariante(i); v != nullptr) ergebnis = v->Calculate(full);
  }
  return ergebnis;
}
