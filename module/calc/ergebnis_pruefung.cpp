// PruefeErgebnisseEndlich: the results of a run that overflowed are counted, not shown.
#include "calc/ergebnis_pruefung.h"

#include <cmath>
#include <initializer_list>

#include "calc/monatsbilanz.h"
#include "calc/rechenprotokoll.h"
#include "calc/wirtschaftlichkeit.h"
#include "frame/variante.h"
#include "frame/variante_ergebnis.h"
#include "model/brennstoff.h"

using namespace kalm::calc;

namespace {

// Goes through the results a variant holds after a run and takes out the ones that are infinite or
// not a number. Which results are read depends on the kind of certificate: either the consumption
// values, or the balance, the installation and the final energies. The economy cells are tested in
// both cases. PruefeGruppe reports and overwrites single values through their addresses, while
// Loesche zeroes the status flags that belong to them. A failed balance also invalidates the
// installation, even where its figures stayed finite.
constexpr int kSeiteAllgemein = 0;
constexpr int kSeiteVerbrauch = 1;

// Holds the address of the variant's own member, so that PruefeGruppe can overwrite the result in
// place.
struct Ergebniswert {
  const char* name;  // as the results page names it
  double* wert;
};

// Names and clears every value of the group that is not finite; true when all were.
bool PruefeGruppe(CKalmVariante& v, int seite, std::initializer_list<Ergebniswert> werte, double ersatz = 0.0) {
  bool endlich = true;
  for (const Ergebniswert& w : werte) {
    // NaN fails this test as well as both infinities. The loop goes on after a hit, so one call
    // reports each bad value of the group.
    if (std::isfinite(*w.wert)) continue;
    MeldeBerechnungWerte(v, enMeldeArt::Fehler, seite, true,
                         " (%s) Das Ergebnis %s ist keine endliche Zahl (ein Eingabewert ist zu groß oder ungültig); "
                         "es wird nicht ausgewiesen.",
                         CString(w.name).GetString());
    *w.wert = ersatz;
    endlich = false;
  }
  return endlich;
}

void Loesche(CKalmVariante& v, std::initializer_list<enRechenStatus> flags) {
  for (enRechenStatus s : flags) v.m_nRechenStatus[StatusIndex(s)] = 0;
}

}  // namespace

// A failing group does not end the check: the later ones are still tested, and alle only collects
// the outcome.
bool PruefeErgebnisseEndlich(CKalmVariante& v) {
  bool alle = true;
  if (v.enAusweisArt == 1) {
    sVerbrauchskennwerte& k = v.m_Verbrauch;
    if (!PruefeGruppe(v, kSeiteVerbrauch,
                      {{"Heizung", &k.Heizung}, {"Warmwasser", &k.Warmwasser}, {"Strom", &k.Strom},
                       {"Primärenergie Heizung", &k.PrimaerHeizung}, {"Primärenergie Warmwasser", &k.PrimaerWarmwasser},
                       {"Primärenergie Strom", &k.PrimaerStrom}, {"Kühlzuschlag", &k.ZuschlagKuehlung},
                       {"Primärenergie Kühlzuschlag", &k.PrimaerKuehlung},
                       {"Leerstandszuschlag Heizung", &k.LeerstandSummeHeizung},
                       {"Leerstandszuschlag Warmwasser", &k.LeerstandSummeWarmwasser},
                       {"Leerstandszuschlag Strom", &k.LeerstandSummeStrom}, {"CO2", &k.CO2}},
                      -1.0)) {
      // One bad value invalidates the whole set. If only Strom is infinite, Strom becomes -1 and
      // Heizung keeps its number, but Gueltig drops to 0.
      k.Gueltig = 0;
      v.m_bVerbrauchGeaendert = 1;
      alle = false;
    }
  } else {
    // Each input method stores its q_h in a different member, and the reference variant of method
    // 1 has its own. Only the active one is tested.
    double* qh = nullptr;
    switch (v.enEingabeVerfahren) {
      case 0: qh = &v.m_dqh; break;
      case 1: qh = v.m_bIstReferenz ? &v.m_dSeQhRef : &v.m_dSeQh; break;
      case 2: qh = &v.m_dKvQh; break;
      default: break;
    }
    // The value list has a fixed length. For an unknown method its q_h entry points to this finite
    // 0.0 instead of a null pointer.
    double entbehrlich = 0.0;
    const bool bilanz = PruefeGruppe(v, kSeiteAllgemein,
                                     {{"H_T", &v.m_dHT}, {"H_T'", &v.m_dSeHT}, {"H_V", &v.m_dBilanz1},
                                      {"Q_i", &v.m_dBilanz2}, {"Q_s", &v.m_dSolar1}, {"Q_h", &v.m_dQh},
                                      {"q_h", qh != nullptr ? qh : &entbehrlich}, {"H_T',max", &v.m_dHTMax},
                                      {"H_T',max (Anforderung)", &v.m_dHTMaxTabelle}});
    if (!bilanz) {
      // The installation runs on Q_h: nothing after the balance is a result either.
      Loesche(v, {enRechenStatus::Waermebilanz, enRechenStatus::Anlage, enRechenStatus::HTStrichMax,
                  enRechenStatus::HTStrichMaxAngewandt, enRechenStatus::QpMax, enRechenStatus::QpMaxAngewandt});
      for (enSchrittStatus s : {enSchrittStatus::Heizwaerme, enSchrittStatus::Transmission, enSchrittStatus::Lueftung,
                                enSchrittStatus::Intern, enSchrittStatus::Solar, enSchrittStatus::Anlage}) {
        v.m_nSchrittStatus[SchrittIndex(s)] = 0;
      }
      alle = false;
    }
    // Tested even after a failed balance, so that the overflowed installation figures are named
    // and reset too.
    bool anlage = PruefeGruppe(v, kSeiteAllgemein,
                               {{"e_P", &v.m_deP}, {"Q_P", &v.m_dQP}, {"q_P", &v.m_dqp}, {"Q_P/V_e", &v.m_dQPVe},
                                {"Q_E", &v.m_dQE}, {"Q_HE", &v.m_dHilfsenergie}, {"Q_P,c", &v.m_dKuehlQP},
                                {"CO2", &v.m_dCO2}, {"q_p,max", &v.m_dqpMaxAngewandt},
                                {"q_p,max (Anforderung)", &v.m_dqpMax}});
    bool endenergie = true;
    for (POSITION pos = v.m_Endenergie.GetHeadPosition(); pos != nullptr;) {
      endenergie = endenergie && std::isfinite(v.m_Endenergie.GetNext(pos)->Kwh);
    }
    if (!endenergie) {
      // An infinite local makes PruefeGruppe write a single message for the list as a whole; only
      // this local is overwritten.
      double unendlich = HUGE_VAL;
      PruefeGruppe(v, kSeiteAllgemein, {{"Endenergie", &unendlich}});
      v.ClearEndenergie();
      anlage = false;
    }
    if (!anlage || !bilanz) {
      Loesche(v, {enRechenStatus::Anlage, enRechenStatus::QpMax, enRechenStatus::QpMaxAngewandt});
      v.m_nSchrittStatus[SchrittIndex(enSchrittStatus::Anlage)] = 0;
      alle = false;
    }
  }
  // Economy: a cell that is not finite leaves the whole comparison undetermined ("---").
  // The first cells are the user's inputs and stay.
  constexpr int kErstesErgebnis = WirtIndex(enWirtschaft::EnergiekostenJetzt);
  bool wirtschaft = true;
  // Both ends are included. A result cell added outside this index range would not be tested.
  for (int i = kErstesErgebnis; i <= WirtIndex(enWirtschaft::Differenz); ++i) {
    wirtschaft = wirtschaft && std::isfinite(v.m_dWirtErgebnis[i]);
  }
  if (!wirtschaft) {
    double unendlich = HUGE_VAL;
    PruefeGruppe(v, kSeiteAllgemein, {{"Wirtschaftlichkeit", &unendlich}});
    for (int i = kErstesErgebnis; i <= WirtIndex(enWirtschaft::Differenz); ++i) v.m_dWirtErgebnis[i] = 0.0;
    // Set after the loop, so that the zeroing cannot overwrite it.
    v.m_dWirtErgebnis[WirtIndex(enWirtschaft::Amortisation)] = kAmortisationBasis;  // shown as "---"
    alle = false;
  }
  return alle;
}
